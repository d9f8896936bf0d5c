#pragma once

#include <QLineEdit>

namespace rzy::ui {

// One of the window's fourteen text boxes. The keypad's decimal key types the
// period whatever the keyboard layout puts on it (a comma on a German one):
// on the keypad it is the decimal point of the number being typed, and the
// number texts read only the period. A comma from the main keyboard stays a
// comma.
//
// A text wider than the box shows its start, cut with an ellipsis at the
// right, while the box has no focus; with the focus it scrolls as any line
// edit does. Its tooltip then holds the whole text.
class Box : public QLineEdit {
  Q_OBJECT

 public:
  using QLineEdit::QLineEdit;

  // Where the character at `offset` is drawn, in the box's coordinates.
  QRect CharacterRect(int offset) const;
  // Whether the text is wider than the box.
  bool IsCut() const;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect LineRect() const;
  int UsedWidth() const;
};

}  // namespace rzy::ui
