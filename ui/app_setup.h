#pragma once

#include <memory>

#include <QString>

class QApplication;

namespace rzy::ui {

class Form1;

// The style the user names for the program, read before QApplication takes
// it off the command line: `-style NAME` or `-style=NAME` (with one dash or
// two), else QT_STYLE_OVERRIDE. Empty where the user names none.
QString NamedStyle(int argc, const char* const* argv);

// What the program sets on the application before its window is built: its
// name, version, maker and icon as the desktop shows them, and the classic
// look (sunken text boxes, raised buttons) unless the user named a style
// that is installed.
void SetUpApplication(QApplication& application, const QString& namedStyle = {});

// The main window. While it is built the application's font is the boxes'
// own, so that no box is first laid out in the default font (opening that
// font for nothing) and then again in its own; the window and what opens
// later from it (a warning, a box's menu) keep the default.
std::unique_ptr<Form1> BuildMainWindow();

}  // namespace rzy::ui
