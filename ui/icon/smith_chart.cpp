#include "ui/icon/smith_chart.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace rzy::ui {
namespace {

const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);

}  // namespace

QImage DrawSmithChart(int size, double chart) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(kYellow);

  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Lines of whole pixels, centred on pixel centres when odd and on pixel
  // edges when even, stay sharp at the small sizes.
  const double width = std::max(1.0, std::round(size / 32.0));
  const double centre = size / 2.0 - (static_cast<int>(width) % 2 == 1 ? 0.5 : 0.0);
  const double radius = (centre - width / 2.0) * chart;
  // A point of the reflection-coefficient plane, the unit circle filling the image.
  const auto at = [&](double u, double v) { return QPointF(centre + radius * u, centre - radius * v); };
  const auto circle = [&](double u, double v, double r) {
    painter.drawEllipse(at(u, v), radius * r, radius * r);
  };

  painter.setPen(QPen(kRed, width));
  painter.setBrush(Qt::NoBrush);
  QPainterPath disk;
  disk.addEllipse(at(0, 0), radius, radius);
  painter.setClipPath(disk);

  painter.drawLine(at(-1, 0), at(1, 0));
  circle(0.5, 0, 0.5);  // resistance 1, touching the right end
  for (const double reactance : {1.0, 3.0}) {  // arcs of reactance +-x meet there too
    circle(1, 1 / reactance, 1 / reactance);
    circle(1, -1 / reactance, 1 / reactance);
  }
  painter.setClipping(false);
  circle(0, 0, 1);
  return image;
}

QImage WithPalette(const QImage& chart, int bits) {
  const int colours = 1 << bits;
  const int step = 255 / (colours - 1);
  QList<QRgb> table;
  for (int i = 0; i < colours; ++i) table.append(qRgb(255, i * step, 0));

  QImage indexed(chart.size(), QImage::Format_Indexed8);
  indexed.setColorTable(table);
  for (int y = 0; y < chart.height(); ++y) {
    for (int x = 0; x < chart.width(); ++x) {
      const int green = qGreen(chart.pixel(x, y));
      indexed.setPixel(x, y, static_cast<uint>((green + step / 2) / step));
    }
  }
  return indexed;
}

const std::vector<IconImage>& IconImages() {
  static const std::vector<IconImage> images = {
      {32, 4, false},  {16, 4, false},  {48, 8, false},  {32, 8, false}, {16, 8, false},
      {256, 32, true}, {64, 32, false}, {48, 32, false}, {40, 32, false}, {32, 32, false},
      {24, 32, false}, {20, 32, false}, {16, 32, false},
  };
  return images;
}

}  // namespace rzy::ui
