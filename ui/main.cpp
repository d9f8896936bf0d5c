// Start-up: the window and the event loop, nothing else. --help and --version
// print their text without a display; any option that neither the program nor
// Qt knows ends it with status 2. Should the window not open, the program says
// why in one line instead of Qt's abort and its libraries' own complaints.

#include <QApplication>
#include <QList>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "ui/app_setup.h"
#include "ui/command_line.h"
#include "ui/form1.h"
#include "ui/start_failure.h"

namespace {

// Holds what is written to the standard error while the platform starts,
// Qt's messages and its libraries' lines alike (libwayland writes its own):
// should it fail, the user gets one clear line rather than a page of plugin
// details; should it work, everything is passed on.
struct StartMessages {
  static inline QtMessageHandler previous = nullptr;
  static inline QList<std::pair<QtMsgType, QString>> held;
  static inline bool holding = true;
  static inline int savedError = -1;
  static inline std::FILE* written = nullptr;

  static void Hold() {
    previous = qInstallMessageHandler(&Handle);
    std::fflush(stderr);
    written = std::tmpfile();
    if (written != nullptr) {
      savedError = dup(STDERR_FILENO);
      if (savedError < 0 || dup2(fileno(written), STDERR_FILENO) < 0) savedError = -1;
    }
  }

  // Gives the standard error back, and what was written to it meanwhile.
  static QString TakeWritten() {
    if (savedError < 0) return {};
    std::fflush(stderr);
    dup2(savedError, STDERR_FILENO);
    close(savedError);
    savedError = -1;
    std::string text;
    std::rewind(written);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, written)) > 0;) text.append(buffer, n);
    std::fclose(written);
    written = nullptr;
    return QString::fromLocal8Bit(text);
  }

  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!holding) {
      previous(type, context, message);
      return;
    }
    if (type == QtFatalMsg) {
      QStringList messages = TakeWritten().split('\n', Qt::SkipEmptyParts);
      for (const auto& held_message : std::as_const(held)) messages.append(held_message.second);
      messages.append(message);
      const QString cause = rzy::ui::StartFailure(messages, rzy::ui::CurrentDisplays());
      std::fprintf(stderr, "%s: cannot open the window: %s.\n", RZY_PROGRAM_NAME, qPrintable(cause));
      std::_Exit(EXIT_FAILURE);
    }
    held.append({type, message});
  }

  static void Release() {
    const QByteArray written = TakeWritten().toLocal8Bit();
    std::fwrite(written.constData(), 1, static_cast<std::size_t>(written.size()), stderr);
    holding = false;
    for (const auto& [type, message] : std::as_const(held)) previous(type, QMessageLogContext(), message);
    held.clear();
  }
};

}  // namespace

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  const rzy::ui::CommandLine commandLine = rzy::ui::ReadCommandLine(arguments);
  switch (commandLine.action) {
    case rzy::ui::CommandLine::Action::Help:
    case rzy::ui::CommandLine::Action::Version:
      std::fputs(qPrintable(commandLine.text), stdout);
      return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    case rzy::ui::CommandLine::Action::Error:
      std::fputs(qPrintable(commandLine.text), stderr);
      return rzy::ui::kUsageStatus;
    case rzy::ui::CommandLine::Action::Run:
      break;
  }

  StartMessages::Hold();
  const QString namedStyle = rzy::ui::NamedStyle(argc, argv);
  QApplication application(argc, argv);
  StartMessages::Release();

  rzy::ui::SetUpApplication(application, namedStyle);
  const std::unique_ptr<rzy::ui::Form1> window = rzy::ui::BuildMainWindow();
  window->show();
  return QApplication::exec();
}
