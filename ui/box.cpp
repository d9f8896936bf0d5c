#include "ui/box.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QtMath>
#include <QStyle>
#include <QStyleOptionFrame>

namespace rzy::ui {
namespace {

// The keysyms of the keypad's decimal key, as X11 and Wayland report it.
constexpr quint32 kKeypadSeparator = 0xffac;  // XKB_KEY_KP_Separator
constexpr quint32 kKeypadDecimal = 0xffae;    // XKB_KEY_KP_Decimal

bool IsKeypadDecimal(const QKeyEvent& event) {
  if (event.text().isEmpty()) return false;
  // Qt 6.4's Wayland plugin sends keypad keys without the keypad modifier;
  // the keysym still tells the key.
  const quint32 keysym = event.nativeVirtualKey();
  if (keysym == kKeypadSeparator || keysym == kKeypadDecimal) return true;
  if (!(event.modifiers() & Qt::KeypadModifier)) return false;
  // The key is KP_Decimal or KP_Separator, which Qt reports as the period or
  // the comma; the layout decides which text it types.
  return event.key() == Qt::Key_Period || event.key() == Qt::Key_Comma || event.text() == "," ||
         event.text() == ".";
}

}  // namespace

void Box::keyPressEvent(QKeyEvent* event) {
  if (IsKeypadDecimal(*event) && event->text() != ".") {
    QKeyEvent period(event->type(), Qt::Key_Period, event->modifiers(), QStringLiteral("."),
                     event->isAutoRepeat(), static_cast<ushort>(event->count()));
    QLineEdit::keyPressEvent(&period);
    event->setAccepted(period.isAccepted());
    return;
  }
  QLineEdit::keyPressEvent(event);
}

QRect Box::CharacterRect(int offset) const {
  const QString shown = text();
  if (offset < 0 || offset >= shown.size()) return {};
  // The box lays its one line out as QLineEdit paints it: inside the frame's
  // contents less a margin of 2, centred when it fits, with room for the
  // cursor.
  QStyleOptionFrame option;
  initStyleOption(&option);
  constexpr int kMargin = 2;
  const QRect line = style()->subElementRect(QStyle::SE_LineEditContents, &option, this)
                         .marginsRemoved(textMargins())
                         .adjusted(kMargin, 0, -kMargin, 0);
  const QFontMetricsF metrics(font());
  const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, this);
  const int used = qRound(metrics.horizontalAdvance(shown)) + 1 + cursorWidth;
  const int start = line.left() - (used <= line.width() ? (used - line.width()) / 2 : 0);
  const int left = start + qRound(metrics.horizontalAdvance(shown.left(offset)));
  const int right = start + qRound(metrics.horizontalAdvance(shown.left(offset + 1)));
  const int height = qCeil(metrics.height());
  const int top = line.top() + (line.height() - height + 1) / 2;
  return {left, top, right - left, height};
}

}  // namespace rzy::ui
