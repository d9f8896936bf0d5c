#include "ui/command_line.h"

#include <array>
#include <string_view>

namespace rzy::ui {
namespace {

// The options that QGuiApplication, QApplication and the X11 and Wayland
// plugins take, with a value or without one.
constexpr std::array<std::string_view, 16> kQtWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry", "geometry",
    "qwindowicon", "icon",            "qwindowtitle",  "title",   "session",         "display",
    "name",     "style",              "stylesheet",    "visual"};
constexpr std::array<std::string_view, 6> kQtWithoutValue = {"reverse", "widgetcount", "nograb",
                                                             "dograb",  "sync",        "testability"};

template <std::size_t N>
bool Among(const std::array<std::string_view, N>& names, const QString& name) {
  for (const std::string_view known : names) {
    if (name == QLatin1String(known.data(), static_cast<qsizetype>(known.size()))) return true;
  }
  return false;
}

QString Help() {
  return QStringLiteral(
             "Usage: %1 [--help | --version] [Qt's options]\n"
             "Opens the calculator window: reflection coefficient, impedance, admittance\n"
             "and return loss of a load on a line of a given reference impedance.\n"
             "\n"
             "  --help           print this text and exit\n"
             "  --version        print the name and version and exit\n"
             "  -style NAME      draw the window in the installed Qt style NAME\n"
             "                   (also QT_STYLE_OVERRIDE=NAME); by default the classic one\n"
             "  -platform NAME   Qt's platform plugin: xcb (X11) or wayland\n"
             "                   (also QT_QPA_PLATFORM=NAME)\n"
             "  -display DISPLAY the X display to use (also DISPLAY)\n"
             "\n"
             "Qt's other options work as in any Qt program. See the manual page %1(1).\n")
      .arg(RZY_PROGRAM_NAME);
}

}  // namespace

CommandLine ReadCommandLine(const QStringList& arguments) {
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == "--help" || argument == "-h" || argument == "-help") {
      return {CommandLine::Action::Help, Help()};
    }
    if (argument == "--version" || argument == "-version") {
      return {CommandLine::Action::Version, QStringLiteral("%1 %2\n").arg(RZY_PROGRAM_NAME, RZY_DISPLAY_VERSION)};
    }
  }
  const auto error = [](const QString& what) {
    return CommandLine{CommandLine::Action::Error,
                       QStringLiteral("%1: %2 (see %1 --help)\n").arg(RZY_PROGRAM_NAME, what)};
  };
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (!argument.startsWith('-') || argument == "-" || argument == "--") {
      return error(QStringLiteral("unexpected argument '%1': the program takes options only").arg(argument));
    }
    // Qt takes its options with one dash or two, and its value after a
    // blank; -style and -stylesheet after an equals sign too.
    QString name = argument.mid(argument.startsWith("--") ? 2 : 1);
    if (name.startsWith("style=") || name.startsWith("stylesheet=") || name.startsWith("qmljsdebugger=")) continue;
    if (Among(kQtWithValue, name)) {
      if (++i >= arguments.size()) return error(QStringLiteral("option '%1' needs a value").arg(argument));
      continue;
    }
    if (Among(kQtWithoutValue, name)) continue;
    return error(QStringLiteral("unknown option '%1'").arg(argument));
  }
  return {};
}

}  // namespace rzy::ui
