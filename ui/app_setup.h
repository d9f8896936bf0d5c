#pragma once

#include <memory>

class QApplication;

namespace rzy::ui {

class Form1;

// What the program sets on the application before its window is built: its
// name, version, maker and icon as the desktop shows them, and the classic
// look of the design (sunken text boxes, raised buttons).
void SetUpApplication(QApplication& application);

// The main window. While it is built the application's font is the boxes'
// own, so that no box is first laid out in the default font (opening that
// font for nothing) and then again in its own; the window and what opens
// later from it (a warning, a box's menu) keep the default.
std::unique_ptr<Form1> BuildMainWindow();

// The sizes of the window's icon: those a window system asks for, title bars
// (22 on Wayland), task bars and switchers up to the 64 that Qt's X11 plugin
// hands on. The icon theme's files, installed with the program, serve the
// larger ones.
inline constexpr int kWindowIconSizes[] = {16, 22, 24, 32, 48, 64};

}  // namespace rzy::ui
