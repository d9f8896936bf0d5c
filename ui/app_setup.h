#pragma once

class QApplication;

namespace rzy::ui {

// What the program sets on the application before its window is built: its
// name, version, maker and icon as the desktop shows them, the classic look
// of the design (sunken text boxes, raised buttons) and the font stand-ins.
void SetUpApplication(QApplication& application);

// The sizes of the window's icon: those a window system asks for, title bars
// (22 on Wayland), task bars and switchers up to the 64 that Qt's X11 plugin
// hands on. The icon theme's files, installed with the program, serve the
// larger ones.
inline constexpr int kWindowIconSizes[] = {16, 22, 24, 32, 48, 64};

}  // namespace rzy::ui
