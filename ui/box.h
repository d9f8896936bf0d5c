#pragma once

#include <QLineEdit>

namespace rzy::ui {

// One of the window's fourteen text boxes. The keypad's decimal key types the
// period whatever the keyboard layout puts on it (a comma on a German one):
// on the keypad it is the decimal point of the number being typed, and the
// number texts read only the period. A comma from the main keyboard stays a
// comma.
class Box : public QLineEdit {
  Q_OBJECT

 public:
  using QLineEdit::QLineEdit;

  // Where the character at `offset` is drawn, in the box's coordinates.
  QRect CharacterRect(int offset) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace rzy::ui
