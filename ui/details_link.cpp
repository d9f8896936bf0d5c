#include "ui/details_link.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QShortcut>

#include "ui/chart_view.h"
#include "ui/details_window.h"
#include "ui/form1.h"

namespace rzy::ui {
namespace {

const QEvent::Type kShowLoad = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

DetailsLink::DetailsLink(Form1& form) : QObject(&form), form_(form) {
  setObjectName("detailsLink");
  action_ = new QAction("Details", this);
  action_->setObjectName("detailsAction");
  action_->setCheckable(true);
  connect(action_, &QAction::toggled, this, &DetailsLink::SetOpen);

  // Right click and the Menu key reach a widget as a context-menu event; a
  // box shows its own editing menu with the item added, anything else the
  // item alone.
  form.installEventFilter(this);
  for (QLineEdit* box : form.findChildren<QLineEdit*>()) box->installEventFilter(this);
  // Shift+F10, which Qt leaves to the program, opens the same menu.
  auto* shortcut = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), &form);
  connect(shortcut, &QShortcut::activated, this, [this] {
    QWidget* widget = QApplication::focusWidget();
    if (widget == nullptr || widget->window() != &form_) widget = &form_;
    QPoint at = widget->rect().center();
    if (qobject_cast<QLineEdit*>(widget)) at = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
  });
}

DetailsLink::~DetailsLink() = default;

bool DetailsLink::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ContextMenu) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr) return false;
  OpenMenu(widget, static_cast<QContextMenuEvent*>(event));
  return true;
}

void DetailsLink::OpenMenu(QWidget* widget, QContextMenuEvent* event) {
  QMenu* menu = nullptr;
  if (auto* box = qobject_cast<QLineEdit*>(widget)) {
    menu = box->createStandardContextMenu();
    menu->addSeparator();
  } else {
    menu = new QMenu(widget);
  }
  menu->setObjectName("contextMenu");
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->addAction(action_);
  menu_ = menu;
  connect(menu, &QObject::destroyed, this, [this, menu] {
    if (menu_ == menu) menu_ = nullptr;
  });
  menu->popup(event->globalPos());
  // From the keyboard, the item is the one selected, so Enter takes it; a
  // screen reader hears it as it takes the focus.
  if (event->reason() == QContextMenuEvent::Keyboard) menu->setActiveAction(action_);
}

void DetailsLink::SetOpen(bool open) {
  if (!open) {
    if (details_) details_->close();
    return;
  }
  if (!details_) {
    details_ = std::make_unique<DetailsWindow>();
    connect(details_.get(), &DetailsWindow::shown, action_, &QAction::setChecked);
    connect(details_->chart(), &ChartView::picked, this, &DetailsLink::Pick);
  }
  if (details_->isVisible()) return;
  details_->ShowLoad(load_);
  Place();
  details_->show();
}

// Beside the main window on its right, else on its left, within the screen.
void DetailsLink::Place() {
  const QRect frame = form_.frameGeometry();
  const QSize decorations = frame.size() - form_.size();
  const QSize size = details_->size() + decorations;
  const QScreen* screen = form_.screen();
  const QRect room = screen != nullptr ? screen->availableGeometry() : QRect(frame.topLeft(), frame.size() * 3);
  int x = frame.right() + 1;
  if (x + size.width() > room.right() + 1) x = frame.left() - size.width();
  if (x < room.left()) x = std::max(room.left(), room.right() + 1 - size.width());
  const int y = std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height()));
  details_->move(x, y);
}

void DetailsLink::Follow(const Pressed& pressed) {
  if (pressed.ok()) {
    load_ = pressed.sheet;
  } else {
    load_.reset();
  }
  // After the main window has drawn its results: the update its texts asked
  // for was posted first, at the same low priority.
  if (details_ && details_->isVisible() && !pending_) {
    pending_ = true;
    QCoreApplication::postEvent(this, new QEvent(kShowLoad), Qt::LowEventPriority);
  }
}

bool DetailsLink::event(QEvent* event) {
  if (event->type() != kShowLoad) return QObject::event(event);
  pending_ = false;
  if (details_ && details_->isVisible()) details_->ShowLoad(load_);
  return true;
}

// A point picked on the chart, pressed as the Reflection button presses.
void DetailsLink::Pick(const QString& magnitude, const QString& angle) {
  form_.box(Field::RhoMagIn)->setText(magnitude);
  form_.box(Field::RhoAngIn)->setText(angle);
  form_.CalcReflection();
}

}  // namespace rzy::ui
