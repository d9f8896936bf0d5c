#pragma once

#include <QString>
#include <QStringList>

namespace rzy::ui {

// What the command line asks for. The program's own options are --help and
// --version; Qt's options (-platform, -display, -style, ...) are Qt's to
// take, and anything else is an error.
struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  QString text;  // what to print for Help, Version and Error
};

// From the arguments after the program's name.
CommandLine ReadCommandLine(const QStringList& arguments);

// Exit status for an unusable command line.
inline constexpr int kUsageStatus = 2;

}  // namespace rzy::ui
