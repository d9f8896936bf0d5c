#include "ui/start_failure.h"

#include <QRegularExpression>

#include <filesystem>
#include <optional>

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

// The first plugin that Qt was asked for and could not find.
std::optional<QString> MissingPlugin(const QStringList& messages) {
  static const QRegularExpression notFound("Could not find the Qt platform plugin \"([^\"]*)\"");
  for (const QString& message : messages) {
    const QRegularExpressionMatch match = notFound.match(message);
    if (match.hasMatch()) return match.captured(1);
  }
  return std::nullopt;
}

bool Says(const QStringList& messages, const QString& words) {
  for (const QString& message : messages) {
    if (message.contains(words)) return true;
  }
  return false;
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
  // A plugin named in QT_QPA_PLATFORM or with -platform that Qt does not
  // have; a missing Wayland plugin without a compositor is no cause.
  const std::optional<QString> missing = MissingPlugin(platformMessages);
  if (missing && *missing != "wayland") {
    const std::optional<QStringList> available = AvailablePlugins(platformMessages);
    return QString("Qt has no platform plugin \"%1\" (check QT_QPA_PLATFORM and -platform%2)")
        .arg(*missing, available ? "; it has " + available->join(", ") : QString());
  }
  if (!displays.wayland.isEmpty() && Says(platformMessages, "XDG_RUNTIME_DIR is invalid or not set")) {
    return QString("the Wayland display %1 cannot be reached, because XDG_RUNTIME_DIR is not set").arg(displays.wayland);
  }
  return "no graphical display could be reached (check DISPLAY or WAYLAND_DISPLAY)";
}

}  // namespace rzy::ui
