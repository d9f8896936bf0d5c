#include "ui/app_setup.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include "ui/fonts.h"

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
  InstallFontSubstitutes();
  application.setWindowIcon(WindowIcon());
}

}  // namespace rzy::ui
