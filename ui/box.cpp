#include "ui/box.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QToolTip>
#include <QtMath>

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

// The box lays its one line out as QLineEdit paints it: inside the frame's
// contents less a margin of 2, centred when it fits, with room for the cursor.
QRect Box::LineRect() const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  constexpr int kMargin = 2;
  return style()
      ->subElementRect(QStyle::SE_LineEditContents, &option, this)
      .marginsRemoved(textMargins())
      .adjusted(kMargin, 0, -kMargin, 0);
}

int Box::UsedWidth() const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, this);
  return qRound(QFontMetricsF(font()).horizontalAdvance(text())) + 1 + cursorWidth;
}

bool Box::IsCut() const { return UsedWidth() > LineRect().width(); }

QRect Box::CharacterRect(int offset) const {
  const QString shown = text();
  if (offset < 0 || offset >= shown.size()) return {};
  const QRect line = LineRect();
  const QFontMetricsF metrics(font());
  const int used = UsedWidth();
  const int start = line.left() - (used <= line.width() ? (used - line.width()) / 2 : 0);
  const int left = start + qRound(metrics.horizontalAdvance(shown.left(offset)));
  const int right = start + qRound(metrics.horizontalAdvance(shown.left(offset + 1)));
  const int height = qCeil(metrics.height());
  const int top = line.top() + (line.height() - height + 1) / 2;
  return {left, top, right - left, height};
}

void Box::paintEvent(QPaintEvent* event) {
  if (hasFocus() || !IsCut()) {
    QLineEdit::paintEvent(event);
    return;
  }
  // The frame as QLineEdit draws it, then the start of the text, where
  // QLineEdit would put it with the cursor at the start, and the ellipsis.
  QPainter painter(this);
  QStyleOptionFrame option;
  initStyleOption(&option);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
  const QRect line = LineRect();
  const QFontMetrics metrics(font());
  const int top = line.top() + (line.height() - metrics.height() + 1) / 2;
  painter.setClipRect(line);
  painter.setPen(palette().text().color());
  // Laid out as QLineEdit lays out its text, so that the pixels are the same.
  QTextLayout layout(metrics.elidedText(text(), Qt::ElideRight, line.width()), font());
  layout.beginLayout();
  const QTextLine laid = layout.createLine();
  layout.endLayout();
  layout.draw(&painter, QPointF(line.left(), top - (qCeil(laid.ascent()) - metrics.ascent())));
}

bool Box::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    // The whole text, where the box cannot show it.
    if (IsCut()) {
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  return QLineEdit::event(event);
}

}  // namespace rzy::ui
