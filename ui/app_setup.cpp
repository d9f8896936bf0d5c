#include "ui/app_setup.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyleFactory>

#include <cstring>

#include "layout/layout.h"
#include "ui/fonts.h"
#include "ui/form1.h"
#include "ui/icon/window_icon.h"

namespace rzy::ui {
namespace {

// Straight from the pixels: QIcon::addFile would read every file at once,
// asking each image plugin before the PNG reader.
QIcon WindowIcon() {
  QIcon icon;
  for (const IconPixels& image : WindowIconPixels()) {
    icon.addPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(image.argb), image.size,
                                             image.size, QImage::Format_ARGB32)));
  }
  return icon;
}

}  // namespace

QString NamedStyle(int argc, const char* const* argv) {
  QString named;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (std::strncmp(argument, "--", 2) == 0) ++argument;
    if (std::strcmp(argument, "-style") == 0 && i + 1 < argc) {
      named = QString::fromLocal8Bit(argv[++i]);
    } else if (std::strncmp(argument, "-style=", 7) == 0) {
      named = QString::fromLocal8Bit(argument + 7);
    }
  }
  return named.isEmpty() ? qEnvironmentVariable("QT_STYLE_OVERRIDE") : named;
}

void SetUpApplication(QApplication& application, const QString& namedStyle) {
  QApplication::setApplicationName(RZY_PROGRAM_NAME);
  QApplication::setApplicationVersion(RZY_DISPLAY_VERSION);
  QApplication::setOrganizationName(RZY_COMPANY);
  QApplication::setOrganizationDomain(RZY_DOMAIN);
  QGuiApplication::setDesktopFileName(RZY_APP_ID);
  // A style the user named wins; one that is not installed gets the
  // classic one, as no style at all would.
  if (!QStyleFactory::keys().contains(namedStyle, Qt::CaseInsensitive)) QApplication::setStyle("Windows");
  application.setWindowIcon(WindowIcon());
}

std::unique_ptr<Form1> BuildMainWindow() {
  const QFont standard = QApplication::font();
  QApplication::setFont(FontFor(kBoxFont));
  auto window = std::make_unique<Form1>();
  QApplication::setFont(standard);
  // Before the event loop runs the change reaches no widget: the window takes
  // the default back itself, its controls keep their own fonts.
  window->setFont(QFont());
  return window;
}

}  // namespace rzy::ui
