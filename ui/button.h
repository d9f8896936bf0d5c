#pragma once

#include <QPushButton>

namespace rzy::ui {

// One of the four Calculate buttons. With the focus on it, Enter presses it
// as Space does, although it is no default button: Enter in a box presses
// nothing.
class Button : public QPushButton {
  Q_OBJECT

 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace rzy::ui
