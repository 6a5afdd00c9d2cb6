"""The widget gallery's tree as a screen reader reads it: every kind of
widget with its role, name and the states and interfaces that tell what it
holds (a spin edit's value, a list's items, a page control's tabs with one
selected, the navigator's buttons), a page switched by a real key reported
as the new tab selected, and the colour dialog's cells and entries, a cell
chosen by the client setting the entries and their values reported."""
import sys

from lumora_atspi import (Events, Program, check, children, dump, find, find_all, run, shot,
                          states, wait_for)


def test():
    program = Program([sys.argv[1]], "Lumora widget gallery")
    try:
        frame = wait_for(lambda: find(program.app, "frame", "Lumora widget gallery"), "the frame")
        tree = dump(frame)
        expected = [
            ("label", "A plain label"),
            ("text", "A plain label"),  # the edit box the label names
            ("password text", ""),
            ("push button", "Default"),
            ("push button", "Color dialog..."),
            ("check box", None),
            ("spin button", None),
            ("list", None),
            ("page tab list", None),
            ("panel", "Raised"),
            ("grouping", "Group box"),
            ("image", None),
            ("tool bar", "Record navigator"),
            ("push button", "First choice"),  # a speed button's picture goes by its hint
        ]
        for role, name in expected:
            check(find(frame, role, name) is not None, f"no {role} '{name}' in\n{tree}")

        check("is default" in states(find(frame, "push button", "Default")), "the default button")
        check("enabled" not in states(find(frame, "push button", "Disabled")), "a disabled button")
        password = find(frame, "password text").queryText()
        check(set(password.getText(0, -1)) == {"*"}, "a password reads as its mask")

        spin = find(frame, "spin button").queryValue()
        check(spin.minimumValue <= spin.currentValue <= spin.maximumValue, "the spin edit's value")

        navigator = find(frame, "tool bar", "Record navigator")
        names = [c.name for c in children(navigator)]
        check(names[:4] == ["First record", "Prior record", "Next record", "Last record"],
              f"the navigator's buttons {names}")

        tabs = find(frame, "page tab list")
        pages = [c for c in children(tabs) if c.getRoleName() == "page tab"]
        selected = [p.name for p in pages if "selected" in states(p)]
        check(len(pages) >= 2 and len(selected) == 1, f"the tabs {[p.name for p in pages]}, selected {selected}")
        for box in find_all(frame, "check box"):
            check("checkable" in states(box), f"{box.name} is not checkable")

        # A real key switches the page: the next tab is reported selected.
        changes = Events("object:state-changed:selected")
        tabs.queryComponent().grabFocus()
        wait_for(lambda: "focused" in states(tabs), "the focus on the page control")
        program.keys("Right")
        second = pages[1].name
        changes.wait(lambda e: e[1] == "page tab" and e[2] == second and e[3] == 1,
                     f"the tab '{second}' reported selected")
        check("selected" in states(pages[1]) and "selected" not in states(pages[0]),
              "the tabs' states after the switch")
        shot("a11y-gallery-second-page")

        # The colour dialog: its cells as a colour chooser; a cell chosen through
        # the selection interface sets the entries, whose values are reported.
        find(frame, "push button", "Color dialog...").queryAction().doAction(0)
        dialog = wait_for(lambda: find(program.app, "dialog"), "the colour dialog")
        basic = find(dialog, "color chooser", "Basic colors")
        check(basic is not None and basic.childCount == 48, "the basic colours:\n" + dump(dialog))
        red = find(dialog, "spin button", "Red")
        check(red is not None and find(dialog, "spin button", "Lum") is not None, "the entries")
        values = Events("object:property-change:accessible-value")
        cell = next(i for i, c in enumerate(children(basic)) if c.name.startswith("Red 255, green 0,"))
        check(basic.querySelection().selectChild(cell), "the cell refused the selection")
        wait_for(lambda: red.queryValue().currentValue == 255, "the red entry at 255")
        values.wait(lambda e: e[1] == "spin button" and e[2] == "Red", "the red entry's value event")
        shot("a11y-gallery-colour-dialog")
        find(dialog, "push button", "Cancel").queryAction().doAction(0)
        wait_for(lambda: find(program.app, "dialog") is None, "the dialog closed")
    finally:
        program.stop()


run(test)
