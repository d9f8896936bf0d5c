#include "ui/app_setup.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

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

void SetUpApplication(QApplication& application) {
  QApplication::setApplicationName(RZY_PROGRAM_NAME);
  QApplication::setApplicationVersion(RZY_DISPLAY_VERSION);
  QApplication::setOrganizationName(RZY_COMPANY);
  QApplication::setOrganizationDomain(RZY_DOMAIN);
  QGuiApplication::setDesktopFileName(RZY_APP_ID);
  QApplication::setStyle("Windows");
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
