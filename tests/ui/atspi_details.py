"""The details window through a real AT-SPI client, as a screen reader finds it.

Run by atspi_test.sh (RZY_ATSPI_CLIENT=atspi_details.py) with the program
started: the Menu key opens the main window's context menu, Return takes its
item, and the details window, its figures and its chart must be found by
their names; a press and a real click on the chart must show in them.
"""

import sys

import pyatspi

from atspi_client import application, check, everything, faults, text_of, wait_until, xdotool

DETAILS = "Details - Reflection - Z - Y"
CAPTIONS = ["VSWR", "Mismatch loss", "Reflected power", "|Z|", "Angle of Z", "z = Z/Zo", "Q",
            "Series L or C", "Parallel R, L or C"]


def named(root, role, name=None):
    return [acc for acc in everything(root) if acc.getRole() == role and (name is None or acc.name == name)]


def windows(app, name):
    return [app.getChildAtIndex(i) for i in range(app.childCount) if app.getChildAtIndex(i).name == name]


def main():
    app = application()
    # A popup menu is no child of the application: a screen reader learns of
    # it as its item takes the focus.
    focused = []

    def took_focus(event):
        if event.detail1 == 1:
            focused.append(event.source)
    pyatspi.Registry.registerEventListener(took_focus, "object:state-changed:focused")
    wait_until(lambda: windows(app, "Reflection - Z - Y"), 5)
    main_window = windows(app, "Reflection - Z - Y")[0]
    boxes = {acc.name: acc for acc in named(main_window, pyatspi.ROLE_TEXT)}

    print("== the Menu key, then Return")
    xdotool("key", "Menu")
    def items():
        return [acc for acc in focused if acc.name == "Details"
                and acc.getRole() in (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM)]
    wait_until(items, 5)
    found = items()
    check(len(found) == 1 and not found[0].getState().contains(pyatspi.STATE_CHECKED),
          "the menu's item Details takes the focus, not checked")
    xdotool("key", "Return")
    wait_until(lambda: named(app, pyatspi.ROLE_FRAME, DETAILS), 5)
    frames = named(app, pyatspi.ROLE_FRAME, DETAILS)
    check(len(frames) == 1, "a window %r is found" % DETAILS)
    if not frames:
        return 1
    details = frames[0]
    figures = {acc.name: acc for acc in named(details, pyatspi.ROLE_TEXT)}
    check(all(caption in figures for caption in CAPTIONS) and "Frequency" in figures,
          "its figures and the frequency box by their captions: %s" % sorted(figures))
    check(all(figures[c].getState().contains(pyatspi.STATE_READ_ONLY) for c in CAPTIONS if c in figures),
          "the figures are read only")
    charts = named(details, pyatspi.ROLE_CHART)
    check(len(charts) == 1 and charts[0].name == "Smith chart: no load yet",
          "the chart, before any press: %s" % [c.name for c in charts])
    if len(charts) != 1:
        return 1
    chart = charts[0]

    print("== a press shows in the details")
    boxes["Reflection Mag"].queryEditableText().setTextContents("0.5")
    boxes["Reflection Angle"].queryEditableText().setTextContents("30")
    named(main_window, pyatspi.ROLE_PUSH_BUTTON, "Calculate from reflection")[0].queryAction().doAction(0)
    stated = "Smith chart: reflection 0.50 at 30.00 degrees, VSWR 3.00"
    wait_until(lambda: chart.name == stated, 5)
    check(chart.name == stated, "the chart's name states the load: %r" % chart.name)
    check(text_of(figures["VSWR"]) == "3.00" and text_of(figures["z = Z/Zo"]) == "1.953 + j1.302",
          "VSWR %r, z %r" % (text_of(figures["VSWR"]), text_of(figures["z = Z/Zo"])))

    print("== a real click in the middle of the chart presses from reflection 0")
    box = chart.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1")
    wait_until(lambda: text_of(boxes["Reflection Mag (result)"]) == " 0.00", 5)
    check(text_of(boxes["Reflection Mag"]) == " 0.00" and text_of(boxes["Reflection Mag (result)"]) == " 0.00",
          "the Reflection boxes and the results say 0.00: %r, %r"
          % (text_of(boxes["Reflection Mag"]), text_of(boxes["Reflection Mag (result)"])))
    check(chart.name.endswith("VSWR 1.00"), "the chart now says %r" % chart.name)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
