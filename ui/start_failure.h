#pragma once

#include <QString>
#include <QStringList>

namespace rzy::ui {

// The displays that the environment names.
struct Displays {
  QString wayland;             // WAYLAND_DISPLAY, or empty
  bool waylandRunning = false;  // its socket is there
  QString x11;                 // DISPLAY, or empty
};

Displays CurrentDisplays();

// Why the window could not open, for the one line the user gets: from what Qt
// said while its platform failed to start, and the displays that were there.
// A running compositor whose platform plugin is missing is named as such, not
// as a missing display.
QString StartFailure(const QStringList& platformMessages, const Displays& displays);

}  // namespace rzy::ui
