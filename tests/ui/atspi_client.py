"""The real window through a real AT-SPI client, as a screen reader finds it.

Run by atspi_test.sh with Debian's python3 (pyatspi), on a private session bus
with the program already started, and given the project's table tool, which
prints the shared press cases and the window's controls: each failing case is
typed and pressed with real keys and clicks (xdotool), the warning must give
its reason, and the focus must then be on the field to mend, its text
selected. Prints what it checks; exits 1 on a fault.
"""

import json
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PHRASE = "R 97.66 ohms, X 65.11 ohms, G 7.09 millisiemens, B -4.73 millisiemens, return loss 6.02 dB, reflection 0.50 at 30.00 degrees, VSWR 3.00"
# What each box's description must say: its quantity and its unit.
MAGNITUDE = ["magnitude", "reflection"]
ANGLE = ["angle", "reflection", "degrees"]
HOLDS = {
    "Reference Z": ["reference impedance", "ohms"],
    "Reflection Mag": MAGNITUDE, "Reflection Mag (result)": MAGNITUDE,
    "Reflection Angle": ANGLE, "Reflection Angle (result)": ANGLE,
    "Resistance": ["resistance", "ohms"], "Resistance (result)": ["resistance", "ohms"],
    "Reactance": ["reactance", "ohms"], "Reactance (result)": ["reactance", "ohms"],
    "Conductance": ["conductance", "millisiemens"],
    "Susceptance": ["susceptance", "millisiemens"],
    "Return Loss": ["return loss", "decibels"], "Return Loss (result)": ["return loss", "decibels"],
    "Reflection Angle of the return loss": ["angle", "return loss", "degrees"],
}
UNITS = ["ohms", "millisiemens", "decibels", "degrees"]

faults = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        faults.append(what)


def application():
    for _ in range(200):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "reflection-zy":
                return app
        time.sleep(0.1)
    sys.exit("FAIL the program never joined the accessibility bus")


def everything(root):
    found = [root]
    for i in range(root.childCount):
        child = root.getChildAtIndex(i)
        if child is not None:
            found.extend(everything(child))
    return found


def relation_targets(acc, kind):
    targets = []
    for relation in acc.getRelationSet():
        if relation.getRelationType() == kind:
            targets += [relation.getTarget(i) for i in range(relation.getNTargets())]
    return targets


def text_of(acc):
    text = acc.queryText()
    return text.getText(0, -1)


def line_from_runs(acc):
    """The line as Orca builds it: run after run of text attributes."""
    text = acc.queryText()
    line, offset = "", 0
    while offset < text.characterCount:
        _, start, end = text.getAttributeRun(offset, False)
        if end <= offset:
            break
        line += text.getText(start, end)
        offset = end
    return line


events = []


def heard(event):
    try:
        role, name = event.source.getRole(), event.source.name
    except Exception:  # the source may be gone already
        role, name = None, ""
    events.append((event.type, event.detail1, role, name))


def wait_until(predicate, seconds):
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        if predicate():
            return True
        time.sleep(0.02)
    return predicate()


def press_table(tool):
    """The press cases, their reasons and the window's controls, as the table tool prints them."""
    table = json.loads(subprocess.run([tool], check=True, capture_output=True, text=True).stdout)
    controls = table["controls"]
    # The fields' and groups' names in the code, and what a screen reader calls them.
    fields = {c["field"]: c["accessibleName"] for c in controls if c["kind"] == "TextBox"}
    results = [c["accessibleName"] for c in controls if c["kind"] == "LockedTextBox"]
    groups = {c["group"]: c["accessibleName"] for c in controls if "group" in c}
    return [c for c in table["cases"] if c["fails"]], fields, results, groups


def alert_texts(app):
    """The texts of the labels in the alerts the program shows."""
    alerts = [acc for acc in everything(app) if acc.getRole() == pyatspi.ROLE_ALERT]
    return [acc.name for alert in alerts for acc in everything(alert)
            if acc.getRole() == pyatspi.ROLE_LABEL and acc.name]


def xdotool(*arguments, typed=None):
    subprocess.run(["xdotool", *arguments], check=True, input=typed, text=True)


def click(acc):
    """A real click in the middle of a control."""
    box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1")


def focused_and_selected(acc):
    text = acc.queryText()
    whole = (0, text.characterCount)
    selected = text.getSelection(0)[:2] if text.getNSelections() == 1 else (0, 0)
    return acc.getState().contains(pyatspi.STATE_FOCUSED) and tuple(selected) == whole


def notifications():
    return [name for (kind, detail, role, name) in events
            if kind.startswith("object:state-changed:showing") and detail == 1
            and role == pyatspi.ROLE_NOTIFICATION]


def main():
    failing, FIELDS, RESULTS, GROUPS = press_table(sys.argv[1])
    app = application()
    for event_type in ("object:state-changed:showing", "window:activate", "object:text-changed"):
        pyatspi.Registry.registerEventListener(heard, event_type)
    wait_until(lambda: False, 0.3)
    nodes = everything(app)
    boxes = {acc.name: acc for acc in nodes if acc.getRole() == pyatspi.ROLE_TEXT}
    buttons = {acc.name: acc for acc in nodes if acc.getRole() == pyatspi.ROLE_PUSH_BUTTON}

    print("== names")
    check(sorted(boxes) == sorted([*FIELDS.values(), *RESULTS]) and len(boxes) == 14,
          "the 14 boxes have their own names: %s" % sorted(boxes))
    check(sorted(buttons) == sorted(GROUPS.values()) and len(buttons) == 4,
          "the 4 buttons have their own names: %s" % sorted(buttons))
    for name, box in sorted(boxes.items()):
        said = box.description.lower()
        wanted = HOLDS.get(name, ["?"])
        check(all(word in said for word in wanted)
              and not any(unit in said for unit in UNITS if unit not in wanted)
              and not ("angle" in said and "magnitude" in said),
              "%s is described as holding %s: %r" % (name, " and ".join(wanted), box.description))
    check(all(name.split()[-1] in b.description.lower() for name, b in buttons.items()),
          "each button's description names its group: %s" % [b.description for b in buttons.values()])

    print("== states")
    for name, box in boxes.items():
        states = box.getState()
        editable, read_only = states.contains(pyatspi.STATE_EDITABLE), states.contains(pyatspi.STATE_READ_ONLY)
        if name in RESULTS:
            check(read_only and not editable, "%s: read only, not editable" % name)
        else:
            check(editable and not read_only, "%s: editable" % name)

    print("== at start")
    check(focused_and_selected(boxes["Reference Z"]), "the focus is on Reference Z, its text selected")

    print("== text, to the last character")
    for name, box in boxes.items():
        text = text_of(box)
        expected = "50.0" if name == "Reference Z" else "0.0"
        check(text == expected and line_from_runs(box) == text,
              "%s: %r, and %r as built from the attribute runs" % (name, text, line_from_runs(box)))
        runs = [tuple(box.queryText().getAttributeRun(i, False)[1:]) for i in range(len(text) + 1)]
        check(all(run == (0, len(text)) for run in runs), "%s: one attribute run at every offset: %s" % (name, runs))

    print("== labels")
    labels = [acc for acc in nodes if acc.getRole() == pyatspi.ROLE_LABEL]
    for name, box in boxes.items():
        captions = relation_targets(box, pyatspi.RELATION_LABELLED_BY)
        ties = [relation_targets(c, pyatspi.RELATION_LABEL_FOR) for c in captions]
        check(len(captions) == 1 and captions[0].name == name and ties == [[box]],
              "%s: labelled by its caption, which is the label for it" % name)
    units = [label for label in labels if label.name in ("ohms", "millisiemens", "decibels")]
    check(len(units) == 8 and all(u.description.endswith(", " + u.name) for u in units),
          "8 unit labels say their unit, described as their box: %s" %
          [(u.name, u.description) for u in units])

    print("== writes through assistive technology")
    r_out = boxes["Resistance (result)"]
    check("EditableText" not in pyatspi.listInterfaces(r_out), "R_Out offers no EditableText")
    try:
        accepted = pyatspi.Atspi.EditableText.set_text_contents(r_out, "123")
    except Exception as error:  # the program refuses the call
        accepted = "refused: %s" % str(error).splitlines()[0]
    check(text_of(r_out) == "0.0", "setTextContents('123') on R_Out (%s) leaves %r" % (accepted, text_of(r_out)))
    for name, value in (("Reflection Mag", "0.5"), ("Reflection Angle", "30")):
        boxes[name].queryEditableText().setTextContents(value)
        check(text_of(boxes[name]) == value, "setTextContents(%r) on %s" % (value, name))

    print("== a press, announced")
    events.clear()
    buttons["Calculate from reflection"].queryAction().doAction(0)
    wait_until(lambda: notifications(), 5)
    check(notifications() == [PHRASE], "a notification comes up saying %s" % notifications())
    check(text_of(r_out) == " 97.66" and line_from_runs(r_out) == " 97.66",
          "R_Out then reads %r to the last character" % text_of(r_out))
    changed_elsewhere = {name for (kind, _, role, name) in events if kind.startswith("object:text-changed")}
    print("     text changes came from: %s" % sorted(changed_elsewhere))

    print("== a failed press warns and announces nothing")
    for name in ("Resistance", "Reactance"):
        boxes[name].queryEditableText().setTextContents("0")
    events.clear()
    buttons["Calculate from impedance"].queryAction().doAction(0)

    def warned():
        return [name for (kind, detail, role, name) in events
                if role == pyatspi.ROLE_ALERT and (kind.startswith("window:activate") or detail == 1)]
    wait_until(warned, 5)
    check(bool(warned()), "the warning comes up as an alert")
    said = alert_texts(app)
    check(len(said) == 1, "the alert gives its reason: %r" % said)
    check(notifications() == [], "no notification: %s" % notifications())
    xdotool("key", "Return")
    wait_until(lambda: focused_and_selected(boxes["Resistance"]), 5)
    check(focused_and_selected(boxes["Resistance"]),
          "Return ends it, and the focus is on Resistance, its text %r selected" % text_of(boxes["Resistance"]))

    print("== every failing press case, by real keys and clicks, leads to its field")
    for case in failing:
        name, group, typed, mend = case["name"], case["button"], case["typed"], case["failField"]
        for field, label in FIELDS.items():
            boxes[label].queryEditableText().setTextContents("50.0" if field == "Zo" else "0.0")
        for field, text in typed:
            click(boxes[FIELDS[field]])
            xdotool("key", "ctrl+a", "BackSpace")
            if text:
                xdotool("type", "--file", "-", typed=text)
        pressed = {label: text_of(box) for label, box in boxes.items()}
        events.clear()
        click(buttons[GROUPS[group]])
        came = wait_until(warned, 5)
        wait_until(lambda: alert_texts(app) == [case["reason"]], 5)
        check(alert_texts(app) == [case["reason"]], "%s: the warning says %r" % (name, alert_texts(app)))
        xdotool("key", "Return")
        target = boxes[FIELDS[mend]]
        wait_until(lambda: focused_and_selected(target), 5)
        focus = [label for label, box in boxes.items() if box.getState().contains(pyatspi.STATE_FOCUSED)]
        check(came and focused_and_selected(target),
              "%s: warned, then focus on %s (%s), %r selected" % (name, mend, focus, text_of(target)))
        changed = {label: text_of(box) for label, box in boxes.items() if text_of(box) != pressed[label]}
        check(not changed, "%s: the failed press changed no box: %s" % (name, changed))

    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
