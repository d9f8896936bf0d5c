#include "ui/start_failure.h"

#include <QRegularExpression>

#include <optional>

#include <filesystem>

namespace rzy::ui {
namespace {

// Qt's last word when no platform starts lists the plugins it has.
std::optional<QStringList> AvailablePlugins(const QStringList& messages) {
  static const QRegularExpression list("Available platform plugins are: ([^.]*)\\.");
  for (const QString& message : messages) {
    const QRegularExpressionMatch match = list.match(message);
    if (match.hasMatch()) return match.captured(1).split(", ", Qt::SkipEmptyParts);
  }
  return std::nullopt;
}

bool LacksPlugin(const QStringList& messages, const QString& plugin) {
  const QString notFound = QString("Could not find the Qt platform plugin \"%1\"").arg(plugin);
  for (const QString& message : messages) {
    if (message.contains(notFound)) return true;
  }
  const std::optional<QStringList> available = AvailablePlugins(messages);
  return available && !available->contains(plugin);
}

}  // namespace

Displays CurrentDisplays() {
  Displays displays;
  displays.wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
  displays.x11 = qEnvironmentVariable("DISPLAY");
  if (!displays.wayland.isEmpty()) {
    std::filesystem::path socket = displays.wayland.toStdString();
    if (socket.is_relative()) socket = std::filesystem::path(qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString()) / socket;
    std::error_code error;
    displays.waylandRunning = std::filesystem::is_socket(socket, error);
  }
  return displays;
}

QString StartFailure(const QStringList& platformMessages, const Displays& displays) {
  if (displays.waylandRunning && LacksPlugin(platformMessages, "wayland")) {
    return QString("the Wayland display %1 is running, but Qt's Wayland platform plugin is not installed "
                   "(install the package qt6-wayland)")
        .arg(displays.wayland);
  }
  return "no graphical display could be reached (check DISPLAY or WAYLAND_DISPLAY)";
}

}  // namespace rzy::ui
