#include "ui/accessibility.h"

#include <QAccessibleWidget>

#include <algorithm>
#include <utility>

#include "ui/box.h"

namespace rzy::ui {
namespace {

// A box as Qt's line edit shows it to screen readers, with three faults mended:
// the text attributes come as one run over the whole text (Qt's empty run at
// every offset makes Orca drop the last character of the line it builds from
// them); a read-only box is not editable and refuses writes from assistive
// technology as it refuses the keyboard; and the box lays out its own
// characters, which Qt keeps private.
class AccessibleBox : public QAccessibleWidget,
                      public QAccessibleTextInterface,
                      public QAccessibleEditableTextInterface {
 public:
  explicit AccessibleBox(Box* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface && !box()->isReadOnly()) {
      return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = box()->isReadOnly();
    state.editable = !state.readOnly;
    state.selectableText = true;
    return state;
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return box()->text();
    return QAccessibleWidget::text(kind);
  }

  void setText(QAccessible::Text kind, const QString& text) override {
    if (kind != QAccessible::Value) {
      QAccessibleWidget::setText(kind, text);
    } else if (!box()->isReadOnly()) {
      box()->setText(text);
    }
  }

  // Text.
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || !box()->hasSelectedText()) return;
    *start = box()->selectionStart();
    *end = box()->selectionEnd();
  }
  int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) box()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    if (index != 0) return;
    const auto [from, to] = Clamped(start, end);
    box()->setSelection(from, to - from);
  }
  int cursorPosition() const override { return box()->cursorPosition(); }
  void setCursorPosition(int position) override { box()->setCursorPosition(position); }
  QString text(int start, int end) const override {
    const auto [from, to] = Clamped(start, end);
    return box()->text().mid(from, to - from);
  }
  int characterCount() const override { return static_cast<int>(box()->text().size()); }
  QRect characterRect(int offset) const override {
    const QRect rect = box()->CharacterRect(offset);
    if (rect.isNull()) return {};
    return {box()->mapToGlobal(rect.topLeft()), rect.size()};
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint inside = box()->mapFromGlobal(point);
    for (int offset = 0; offset < characterCount(); ++offset) {
      if (box()->CharacterRect(offset).contains(inside)) return offset;
    }
    return -1;
  }
  void scrollToSubstring(int, int end) override { box()->setCursorPosition(end); }
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

  // Editable text: only where the keyboard may edit too.
  void deleteText(int start, int end) override { replaceText(start, end, QString()); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int start, int end, const QString& text) override {
    if (box()->isReadOnly()) return;
    const auto [from, to] = Clamped(start, end);
    box()->setText(box()->text().replace(from, to - from, text));
    box()->setCursorPosition(from + static_cast<int>(text.size()));
  }

 private:
  Box* box() const { return static_cast<Box*>(widget()); }

  // A range within the text; an end of -1 means the end of the text.
  std::pair<int, int> Clamped(int start, int end) const {
    const int count = characterCount();
    if (end < 0 || end > count) end = count;
    start = std::clamp(start, 0, end);
    return {start, end};
  }
};

QAccessibleInterface* Interfaces(const QString&, QObject* object) {
  if (auto* box = qobject_cast<Box*>(object)) return new AccessibleBox(box);
  if (auto* announcement = qobject_cast<Announcement*>(object)) {
    return new QAccessibleWidget(announcement, QAccessible::Notification);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
  static const bool installed = [] {
    QAccessible::installFactory(&Interfaces);
    return true;
  }();
  (void)installed;
}

Announcement::Announcement(QWidget* parent) : QWidget(parent) {
  setObjectName("announcement");
  setGeometry(0, 0, 0, 0);
  setFocusPolicy(Qt::NoFocus);
  hide();
}

void Announcement::Say(const QString& phrase) {
  hide();
  setAccessibleName(phrase);
  show();
}

void Announcement::Hush() { hide(); }

}  // namespace rzy::ui
