#include "ui/icon/ico_file.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>

#include <cstdint>

#include "ui/icon/smith_chart.h"

namespace rzy::ui {
namespace {

void Put16(QByteArray& out, std::uint16_t value) {
  char bytes[2];
  qToLittleEndian(value, bytes);
  out.append(bytes, 2);
}

void Put32(QByteArray& out, std::uint32_t value) {
  char bytes[4];
  qToLittleEndian(value, bytes);
  out.append(bytes, 4);
}

int RowBytes(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

// A device-independent bitmap as an icon stores it: the header gives twice the
// height, for the colour rows and the mask rows, both bottom row first.
QByteArray Bitmap(int size, int bits) {
  const QImage chart = DrawSmithChart(size);
  const QImage indexed = bits == 32 ? QImage() : WithPalette(chart, bits);
  const int colourRow = RowBytes(size, bits);
  const int maskRow = RowBytes(size, 1);

  QByteArray out;
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(size));
  Put32(out, static_cast<std::uint32_t>(size * 2));
  Put16(out, 1);
  Put16(out, static_cast<std::uint16_t>(bits));
  Put32(out, 0);  // no compression
  Put32(out, static_cast<std::uint32_t>((colourRow + maskRow) * size));
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  if (bits != 32) {
    for (const QRgb colour : indexed.colorTable()) {
      const char quad[4] = {static_cast<char>(qBlue(colour)), static_cast<char>(qGreen(colour)),
                            static_cast<char>(qRed(colour)), 0};
      out.append(quad, 4);
    }
  }
  for (int y = size - 1; y >= 0; --y) {
    QByteArray row(colourRow, '\0');
    for (int x = 0; x < size; ++x) {
      if (bits == 32) {
        const QRgb pixel = chart.pixel(x, y);
        row[x * 4] = static_cast<char>(qBlue(pixel));
        row[x * 4 + 1] = static_cast<char>(qGreen(pixel));
        row[x * 4 + 2] = static_cast<char>(qRed(pixel));
        row[x * 4 + 3] = static_cast<char>(qAlpha(pixel));
      } else if (bits == 8) {
        row[x] = static_cast<char>(indexed.pixelIndex(x, y));
      } else {
        const int index = indexed.pixelIndex(x, y);
        row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
      }
    }
    out.append(row);
  }
  out.append(QByteArray(maskRow * size, '\0'));  // the square is opaque everywhere
  return out;
}

QByteArray Png(int size) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  DrawSmithChart(size).save(&buffer, "PNG");
  return png;
}

}  // namespace

QByteArray IcoFile() {
  const auto& images = IconImages();
  QList<QByteArray> data;
  for (const IconImage& image : images) data.append(image.png ? Png(image.size) : Bitmap(image.size, image.bits));

  QByteArray out;
  Put16(out, 0);
  Put16(out, 1);  // an icon, not a cursor
  Put16(out, static_cast<std::uint16_t>(images.size()));
  auto offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const IconImage& image = images[i];
    out.append(static_cast<char>(image.size >= 256 ? 0 : image.size));  // 0 stands for 256
    out.append(static_cast<char>(image.size >= 256 ? 0 : image.size));
    out.append(static_cast<char>(image.bits == 4 ? 16 : 0));  // colours, when fewer than 256
    out.append('\0');
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(image.bits));
    Put32(out, static_cast<std::uint32_t>(data[static_cast<qsizetype>(i)].size()));
    Put32(out, offset);
    offset += static_cast<std::uint32_t>(data[static_cast<qsizetype>(i)].size());
  }
  for (const QByteArray& image : data) out.append(image);
  return out;
}

}  // namespace rzy::ui
