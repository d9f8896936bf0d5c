#pragma once

#include <QObject>

#include <memory>
#include <optional>

#include "commands/press.h"
#include "core/sheet.h"

class QAction;
class QContextMenuEvent;
class QMenu;

namespace rzy::ui {

class DetailsWindow;
class Form1;

// Ties the details window to the main one: the main window's context menu
// (right click, Shift+F10, the Menu key) with its one checkable item, which
// opens and closes the details beside it; every press shown there; and a
// pick on the chart pressed through the main window's own Reflection button
// command. The details window is built the first time it opens.
class DetailsLink : public QObject {
  Q_OBJECT

 public:
  explicit DetailsLink(Form1& form);
  ~DetailsLink() override;

  // The menu's item; checked while the details are open.
  QAction* action() const { return action_; }
  // The menu last opened, while it is open; else null.
  QMenu* menu() const { return menu_; }
  // Null until the details first open.
  DetailsWindow* details() const { return details_.get(); }

  // After each press of the main window. The details show its load once the
  // main window has drawn its results; after a failed press, none.
  void Follow(const Pressed& pressed);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void SetOpen(bool open);
  void Place();
  void OpenMenu(QWidget* widget, QContextMenuEvent* event);
  void Pick(const QString& magnitude, const QString& angle);

  Form1& form_;
  QAction* action_ = nullptr;
  QMenu* menu_ = nullptr;
  std::unique_ptr<DetailsWindow> details_;
  std::optional<Sheet> load_;
  bool pending_ = false;  // the details' update is posted
};

}  // namespace rzy::ui
