#pragma once

// What the window gives screen readers beyond Qt's defaults: its own
// accessible interface for the text boxes, and a notification that says the
// results of a press.

#include <QWidget>

namespace rzy::ui {

// Puts the window's interfaces before Qt's own; once per process, before the
// first box is built.
void InstallAccessibleInterfaces();

// Draws nothing and takes no room: to a screen reader it is a notification
// whose name is the phrase, and Orca speaks a notification as it appears,
// wherever the focus is. (Qt 6.4 has no announcement event, and Orca passes
// over text changes in boxes that lack the focus.)
class Announcement : public QWidget {
  Q_OBJECT

 public:
  explicit Announcement(QWidget* parent);

  // Shows the notification again with this phrase, also when it is the phrase
  // of the last press.
  void Say(const QString& phrase);
  // Takes it away, so that a warning speaks alone.
  void Hush();
};

}  // namespace rzy::ui
