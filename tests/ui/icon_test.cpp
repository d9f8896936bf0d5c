// The icon file as the build wrote it: thirteen images of the Smith chart at
// the sizes and colour depths the icon's table gives.

#include <QFile>
#include <QImage>
#include <QTest>
#include <QtEndian>

#include <vector>

namespace {

struct Entry {
  int size;
  int bits;
  bool png;
};

// The icon's table, in its order.
const std::vector<Entry> kExpected = {
    {32, 4, false},  {16, 4, false},  {48, 8, false},  {32, 8, false},  {16, 8, false},
    {256, 32, true}, {64, 32, false}, {48, 32, false}, {40, 32, false}, {32, 32, false},
    {24, 32, false}, {20, 32, false}, {16, 32, false},
};

quint16 U16(const QByteArray& data, qsizetype at) { return qFromLittleEndian<quint16>(data.constData() + at); }
quint32 U32(const QByteArray& data, qsizetype at) { return qFromLittleEndian<quint32>(data.constData() + at); }

QByteArray ReadIcon() {
  QFile file(RZY_ICON_FILE);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Yellow ground, and red lines across it: the rim and the horizontal axis.
void CheckPicture(const QImage& image, int size) {
  QCOMPARE(image.size(), QSize(size, size));
  const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
  QCOMPARE(rgb.pixelColor(0, 0), QColor(255, 255, 0));
  QCOMPARE(rgb.pixelColor(size - 1, size - 1), QColor(255, 255, 0));
  int red = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const QColor colour = rgb.pixelColor(x, y);
      QCOMPARE(colour.alpha(), 255);
      QCOMPARE(colour.red(), 255);
      QCOMPARE(colour.blue(), 0);
      if (colour.green() < 128) ++red;
    }
  }
  QVERIFY2(red > 3 * size && red < size * size / 2, qPrintable(QString::number(red)));
  int axis = 0;
  for (int y = size / 2 - 2; y <= size / 2 + 1; ++y) axis = std::max(axis, 255 - rgb.pixelColor(size / 4, y).green());
  QVERIFY(axis > 128);
}

}  // namespace

class IconFileTest : public QObject {
  Q_OBJECT

 private slots:
  void holdsTheImagesOfTheTable() {
    const QByteArray data = ReadIcon();
    QVERIFY(data.size() > 6);
    QCOMPARE(U16(data, 0), 0);
    QCOMPARE(U16(data, 2), 1);
    QCOMPARE(int(U16(data, 4)), int(kExpected.size()));
    for (std::size_t i = 0; i < kExpected.size(); ++i) {
      const Entry& expected = kExpected[i];
      const qsizetype entry = 6 + 16 * qsizetype(i);
      const int width = quint8(data[entry]) == 0 ? 256 : quint8(data[entry]);
      const int height = quint8(data[entry + 1]) == 0 ? 256 : quint8(data[entry + 1]);
      QCOMPARE(width, expected.size);
      QCOMPARE(height, expected.size);
      QCOMPARE(int(quint8(data[entry + 2])), expected.bits == 4 ? 16 : 0);
      QCOMPARE(U16(data, entry + 4), 1);
      QCOMPARE(int(U16(data, entry + 6)), expected.bits);
      const quint32 length = U32(data, entry + 8);
      const quint32 offset = U32(data, entry + 12);
      QVERIFY(offset + length <= quint32(data.size()));
      const QByteArray image = data.mid(offset, length);
      if (expected.png) {
        QVERIFY(image.startsWith("\x89PNG\r\n\x1a\n"));
        QCOMPARE(qFromBigEndian<quint32>(image.constData() + 16), quint32(expected.size));
        QCOMPARE(qFromBigEndian<quint32>(image.constData() + 20), quint32(expected.size));
        QCOMPARE(int(image[25]), 6);  // RGBA
        CheckPicture(QImage::fromData(image, "PNG"), expected.size);
        continue;
      }
      QCOMPARE(U32(image, 0), 40u);
      QCOMPARE(int(U32(image, 4)), expected.size);
      QCOMPARE(int(U32(image, 8)), 2 * expected.size);
      QCOMPARE(int(U16(image, 14)), expected.bits);
      const int palette = expected.bits == 32 ? 0 : 4 << expected.bits;
      const int colourRow = (expected.size * expected.bits + 31) / 32 * 4;
      const int maskRow = (expected.size + 31) / 32 * 4;
      QCOMPARE(int(length), 40 + palette + (colourRow + maskRow) * expected.size);
    }
  }

  // An independent reader (Qt's own) decodes every bitmap image to the chart.
  void everyImageShowsTheChart() {
    QByteArray data = ReadIcon();
    for (std::size_t i = 0; i < kExpected.size(); ++i) {
      if (kExpected[i].png) continue;
      // A one-image icon file around image i.
      const qsizetype entry = 6 + 16 * qsizetype(i);
      QByteArray single = data.left(6);
      qToLittleEndian<quint16>(1, single.data() + 4);
      QByteArray directory = data.mid(entry, 16);
      qToLittleEndian<quint32>(22, directory.data() + 12);
      single += directory + data.mid(U32(data, entry + 12), U32(data, entry + 8));
      const QImage image = QImage::fromData(single, "ICO");
      QVERIFY2(!image.isNull(), qPrintable(QString("image %1").arg(i + 1)));
      CheckPicture(image, kExpected[i].size);
    }
  }
};

QTEST_MAIN(IconFileTest)
#include "icon_test.moc"
