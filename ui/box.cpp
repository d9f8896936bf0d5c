#include "ui/box.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>

namespace rzy::ui {
namespace {

bool IsKeypadDecimal(const QKeyEvent& event) {
  if (!(event.modifiers() & Qt::KeypadModifier) || event.text().isEmpty()) return false;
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
  // The box lays its one line out as QLineEdit does: inside the frame's
  // contents, with its fixed margin, centred when it fits.
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this)
                             .marginsRemoved(textMargins());
  constexpr int kMargin = 2;  // QLineEdit's horizontal margin around its text
  const QFontMetrics metrics = fontMetrics();
  const int width = metrics.horizontalAdvance(shown);
  const int room = contents.width() - 2 * kMargin;
  const int start = contents.left() + kMargin + (width < room ? (room - width) / 2 : 0);
  const int left = start + metrics.horizontalAdvance(shown.left(offset));
  const int top = contents.top() + (contents.height() - metrics.height() + 1) / 2;
  return {left, top, metrics.horizontalAdvance(shown.at(offset)), metrics.height()};
}

}  // namespace rzy::ui
