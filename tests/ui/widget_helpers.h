#pragma once

// What the window tests share: typing into a box as a user would, and the
// palettes of dark desktops.

#include <QLineEdit>
#include <QPalette>
#include <QTest>

namespace rzy::testing {

// Focus, select all, erase, type.
inline void Type(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, text);
}

// The palettes of dark desktops, as their colour schemes set them.
inline QPalette DarkPalette(QColor window, QColor text, QColor base, QColor button) {
  QPalette palette(button, window);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Base, base);
  return palette;
}

}  // namespace rzy::testing
