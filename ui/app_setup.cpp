#include "ui/app_setup.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

#include "ui/fonts.h"
#include "ui/icon/smith_chart.h"

namespace rzy::ui {

void SetUpApplication(QApplication& application) {
  QApplication::setApplicationName(RZY_PROGRAM_NAME);
  QApplication::setApplicationVersion(RZY_DISPLAY_VERSION);
  QApplication::setOrganizationName(RZY_COMPANY);
  QApplication::setOrganizationDomain(RZY_DOMAIN);
  QGuiApplication::setDesktopFileName(RZY_APP_ID);
  QApplication::setStyle("Windows");
  InstallFontSubstitutes();

  // Every size, so that the title bar and the task switcher each find a sharp
  // one; a file is read only when its size is asked for.
  QIcon icon;
  for (const int size : IconSizes()) {
    icon.addFile(QString(":/icons/reflection-zy-%1.png").arg(size), QSize(size, size));
  }
  application.setWindowIcon(icon);
}

}  // namespace rzy::ui
