#pragma once

class QApplication;

namespace rzy::ui {

// What the program sets on the application before its window is built: its
// name, version, maker and icon as the desktop shows them, the classic look
// of the design (sunken text boxes, raised buttons) and the font stand-ins.
void SetUpApplication(QApplication& application);

}  // namespace rzy::ui
