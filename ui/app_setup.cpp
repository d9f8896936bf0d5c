#include "ui/app_setup.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include "layout/layout.h"
#include "ui/fonts.h"
#include "ui/form1.h"

namespace rzy::ui {
namespace {

// QIcon::addFile reads its file at once, through a reader that asks every
// image plugin first; the PNG reader alone does it for a fraction of that.
QIcon WindowIcon() {
  QIcon icon;
  for (const int size : kWindowIconSizes) {
    QImageReader reader(QString(":/icons/reflection-zy-%1.png").arg(size), "png");
    reader.setAutoDetectImageFormat(false);
    icon.addPixmap(QPixmap::fromImage(reader.read()));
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
