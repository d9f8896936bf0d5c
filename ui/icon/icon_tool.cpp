// Writes the program's icon at build time, all from the same drawing code:
//   rzy_icon_tool OUTPUT_FOLDER [SIZE...]   the .ico file and a PNG per size
//   rzy_icon_tool --pixels FILE SIZE...     C++ source with the window icon's
//                                           pixels at those sizes
//   rzy_icon_tool --web FOLDER              the page's icons: 32, 192 and 512
//                                           pixels, and a maskable 512

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ui/icon/ico_file.h"
#include "ui/icon/smith_chart.h"

namespace {

bool ReadSizes(int argc, char** argv, int first, std::vector<int>& sizes) {
  for (int i = first; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size <= 0) {
      std::fprintf(stderr, "not a size: %s\n", argv[i]);
      return false;
    }
    sizes.push_back(size);
  }
  return true;
}

int WritePixels(const char* path, const std::vector<int>& sizes) {
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "cannot write %s\n", path);
    return 1;
  }
  QTextStream out(&file);
  out << "// Written by rzy_icon_tool at build time.\n\n#include \"ui/icon/window_icon.h\"\n\n"
         "namespace rzy::ui {\nnamespace {\n";
  for (const int size : sizes) {
    const QImage image = rzy::ui::DrawSmithChart(size);
    out << "\nconstexpr std::uint32_t kPixels" << size << "[] = {";
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        out << ((y * size + x) % 8 == 0 ? "\n   " : "") << " 0x" << Qt::hex << image.pixel(x, y) << Qt::dec << ",";
      }
    }
    out << "\n};\n";
  }
  out << "\nconstexpr IconPixels kImages[] = {\n";
  for (const int size : sizes) out << "    {" << size << ", kPixels" << size << "},\n";
  out << "};\n\n}  // namespace\n\nstd::span<const IconPixels> WindowIconPixels() { return kImages; }\n\n"
         "}  // namespace rzy::ui\n";
  out.flush();
  return file.error() == QFile::NoError ? 0 : 1;
}

// Palette PNGs: a third of the size of 32-bit ones, the same pixels.
int WriteWebIcons(const char* path) {
  const QDir folder(QString::fromLocal8Bit(path));
  if (!folder.mkpath(".")) {
    std::fprintf(stderr, "cannot make %s\n", path);
    return 1;
  }
  // The chart within the middle circle of 80 % that every launcher's mask keeps.
  const struct {
    const char* name;
    int size;
    double chart;
  } icons[] = {{"reflection-zy-32.png", 32, 1.0},
               {"reflection-zy-192.png", 192, 1.0},
               {"reflection-zy-512.png", 512, 1.0},
               {"reflection-zy-maskable-512.png", 512, 0.78}};
  for (const auto& icon : icons) {
    const QString name = folder.filePath(icon.name);
    if (!rzy::ui::WithPalette(rzy::ui::DrawSmithChart(icon.size, icon.chart), 8).save(name, "PNG", 0)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  if (argc >= 4 && std::strcmp(argv[1], "--pixels") == 0) {
    return ReadSizes(argc, argv, 3, sizes) ? WritePixels(argv[2], sizes) : 2;
  }
  if (argc == 3 && std::strcmp(argv[1], "--web") == 0) return WriteWebIcons(argv[2]);
  if (argc < 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [SIZE...] | --pixels FILE SIZE... | --web FOLDER\n", argv[0]);
    return 2;
  }
  if (!ReadSizes(argc, argv, 2, sizes)) return 2;
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(".")) {
    std::fprintf(stderr, "cannot make %s\n", argv[1]);
    return 1;
  }
  QFile ico(folder.filePath("reflection-zy.ico"));
  if (!ico.open(QIODevice::WriteOnly) || ico.write(rzy::ui::IcoFile()) < 0) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(ico.fileName()));
    return 1;
  }
  for (const int size : sizes) {
    const QString name = folder.filePath(QString("reflection-zy-%1.png").arg(size));
    if (!rzy::ui::DrawSmithChart(size).save(name, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
      return 1;
    }
  }
  return 0;
}
