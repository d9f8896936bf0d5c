#pragma once

#include <QImage>

#include <vector>

namespace rzy::ui {

// The program's icon: a Smith chart in red lines on a yellow square that
// fills the image, drawn anti-aliased at the given size (32-bit with alpha).
// A `chart` below 1 draws the chart that much smaller on the same square, as
// a maskable icon needs (launchers cut it to a circle or a rounded square).
QImage DrawSmithChart(int size, double chart = 1.0);

// The same picture with a palette of bits (4 or 8) per pixel. Every pixel of
// the drawing is a blend of the red and the yellow, so a palette of such
// blends keeps the anti-aliasing.
QImage WithPalette(const QImage& chart, int bits);

struct IconImage {
  int size;
  int bits;  // 4, 8 or 32
  bool png;  // stored PNG-compressed
};

// The images of the icon file, in their order there.
const std::vector<IconImage>& IconImages();

}  // namespace rzy::ui
