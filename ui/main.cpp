// Start-up: the window and the event loop, nothing else. Without a display,
// or without the platform plugin that the display needs, the program says so
// in one line instead of Qt's abort.

#include <QApplication>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "ui/app_setup.h"
#include "ui/form1.h"
#include "ui/start_failure.h"

namespace {

// Holds Qt's messages while the platform starts: should it fail, the user
// gets one clear line rather than a page of plugin details.
struct StartMessages {
  static inline QtMessageHandler previous = nullptr;
  static inline QList<std::pair<QtMsgType, QString>> held;
  static inline bool holding = true;

  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!holding) {
      previous(type, context, message);
      return;
    }
    if (type == QtFatalMsg) {
      QStringList messages;
      for (const auto& held_message : std::as_const(held)) messages.append(held_message.second);
      messages.append(message);
      const QString cause = rzy::ui::StartFailure(messages, rzy::ui::CurrentDisplays());
      std::fprintf(stderr, "%s: cannot open the window: %s.\n", RZY_PROGRAM_NAME, qPrintable(cause));
      std::_Exit(EXIT_FAILURE);
    }
    held.append({type, message});
  }

  static void Release() {
    holding = false;
    for (const auto& [type, message] : std::as_const(held)) previous(type, QMessageLogContext(), message);
    held.clear();
  }
};

}  // namespace

int main(int argc, char** argv) {
  StartMessages::previous = qInstallMessageHandler(&StartMessages::Handle);
  const QString namedStyle = rzy::ui::NamedStyle(argc, argv);
  QApplication application(argc, argv);
  StartMessages::Release();

  rzy::ui::SetUpApplication(application, namedStyle);
  const std::unique_ptr<rzy::ui::Form1> window = rzy::ui::BuildMainWindow();
  window->show();
  return QApplication::exec();
}
