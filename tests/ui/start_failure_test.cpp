// The start-up line when no platform starts: what Qt said, and which
// displays were there.

#include <QTest>

#include "ui/start_failure.h"

using rzy::ui::Displays;
using rzy::ui::StartFailure;

namespace {

// What Qt 6.4 says on a Wayland session without qt6-wayland and without XWayland.
const QStringList kWaylandPluginMissing = {
    "Could not find the Qt platform plugin \"wayland\" in \"\"",
    "could not connect to display ",
    "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.",
    "This application failed to start because no Qt platform plugin could be initialized. Reinstalling the "
    "application may fix this problem.\n\nAvailable platform plugins are: minimal, linuxfb, offscreen, xcb, eglfs, "
    "vnc, vkkhrdisplay, minimalegl.\n",
};

// And without any display, with qt6-wayland installed.
const QStringList kNoDisplay = {
    "could not connect to display ",
    "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.",
    "This application failed to start because no Qt platform plugin could be initialized. Reinstalling the "
    "application may fix this problem.\n\nAvailable platform plugins are: wayland-egl, wayland, minimal, xcb.\n",
};

const QString kNoDisplayLine = "no graphical display could be reached (check DISPLAY or WAYLAND_DISPLAY)";

}  // namespace

class StartFailureTest : public QObject {
  Q_OBJECT

 private slots:
  void namesTheRealCause_data() {
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<bool>("running");
    QTest::addColumn<QString>("line");
    const QString missing =
        "the Wayland display wayland-0 is running, but Qt's Wayland platform plugin is not installed "
        "(install the package qt6-wayland)";
    QTest::newRow("compositor, no plugin") << kWaylandPluginMissing << "wayland-0" << true << missing;
    QTest::newRow("compositor, plugin missing from the list only")
        << QStringList{kWaylandPluginMissing.back()} << "wayland-0" << true << missing;
    QTest::newRow("stale WAYLAND_DISPLAY, no plugin") << kWaylandPluginMissing << "wayland-0" << false
                                                      << kNoDisplayLine;
    QTest::newRow("no display at all") << kWaylandPluginMissing << "" << false << kNoDisplayLine;
    QTest::newRow("compositor, plugin there") << kNoDisplay << "wayland-0" << true << kNoDisplayLine;
    QTest::newRow("a plugin Qt lacks")
        << QStringList{"Could not find the Qt platform plugin \"bogus\" in \"\"", kNoDisplay.back()} << "" << false
        << "Qt has no platform plugin \"bogus\" (check QT_QPA_PLATFORM and -platform; it has wayland-egl, "
           "wayland, minimal, xcb)";
    // libwayland's own line, then Qt's.
    const QStringList noRuntimeDir = {"error: XDG_RUNTIME_DIR is invalid or not set in the environment.",
                                      "Failed to create wl_display (No such file or directory)",
                                      kNoDisplay.back()};
    QTest::newRow("Wayland without XDG_RUNTIME_DIR")
        << noRuntimeDir << "wayland-0" << false
        << "the Wayland display wayland-0 cannot be reached, because XDG_RUNTIME_DIR is not set";
    QTest::newRow("no XDG_RUNTIME_DIR, no Wayland display") << noRuntimeDir << "" << false << kNoDisplayLine;
  }
  void namesTheRealCause() {
    QFETCH(QStringList, messages);
    QFETCH(QString, wayland);
    QFETCH(bool, running);
    QTEST(StartFailure(messages, Displays{wayland, running, ":0"}), "line");
  }
};

QTEST_MAIN(StartFailureTest)
#include "start_failure_test.moc"
