// Writes the program's icon at build time: the .ico file and one PNG for each
// size asked for, all from the same drawing code.

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

#include "ui/icon/ico_file.h"
#include "ui/icon/smith_chart.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [PNG_SIZE...]\n", argv[0]);
    return 2;
  }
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
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size <= 0) {
      std::fprintf(stderr, "not a size: %s\n", argv[i]);
      return 2;
    }
    const QString name = folder.filePath(QString("reflection-zy-%1.png").arg(size));
    if (!rzy::ui::DrawSmithChart(size).save(name, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
      return 1;
    }
  }
  return 0;
}
