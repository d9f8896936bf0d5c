// The style the program starts in, set up as the program sets it up:
//   style_tests EXPECTED [the program's arguments...]
// passes when the application's style is EXPECTED.

#include <QApplication>
#include <QStyle>

#include <cstdio>
#include <vector>

#include "ui/app_setup.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s EXPECTED [arguments...]\n", argv[0]);
    return 2;
  }
  const QString expected = QString::fromLocal8Bit(argv[1]);
  std::vector<char*> arguments = {argv[0]};
  arguments.insert(arguments.end(), argv + 2, argv + argc);
  int count = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);

  const QString named = rzy::ui::NamedStyle(count, arguments.data());
  QApplication application(count, arguments.data());
  rzy::ui::SetUpApplication(application, named);
  const QString style = QApplication::style()->name();
  std::printf("named \"%s\", running in %s\n", qPrintable(named), qPrintable(style));
  return style.compare(expected, Qt::CaseInsensitive) == 0 ? 0 : 1;
}
