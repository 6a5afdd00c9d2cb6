"""The fixture as a screen reader follows it: its window and controls with
their roles, names and bounds on the screen, the focus event when the user tabs from the edit box
to the check box, and the edit box's text, caret and change events after
real typing."""
import sys

import pyatspi

from lumora_atspi import (Events, Program, check, children, dump, find, run, shot, states,
                          wait_for)


def test():
    program = Program([sys.argv[1]], "Lumora accessibility check")
    try:
        frame = wait_for(lambda: find(program.app, "frame", "Order entry"), "the frame")
        edit = find(frame, "text")
        check(edit is not None and edit.name == "Customer:", "the edit box is named by its label:\n" + dump(frame))
        check("focused" in states(edit) and "editable" in states(edit), f"edit states {states(edit)}")
        for role, name in [("label", "Customer:"), ("check box", "Rush order"), ("push button", "Save"),
                           ("list", "")]:
            check(find(frame, role, name) is not None, f"no {role} '{name}' in\n" + dump(frame))
        # Bounds on the screen: the form's client area at (40, 40), the box at (100, 12) in it.
        box = edit.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        check((box.x, box.y, box.width, box.height) == (140, 52, 200, 22),
              f"the edit box's bounds {box.x, box.y, box.width, box.height}")
        choices = find(frame, "list")
        check([c.name for c in children(choices)] == ["Standard", "Express", "Overnight"],
              "the list's items")
        check(choices.querySelection().getSelectedChild(0).name == "Express", "the selected item")

        focus = Events("object:state-changed:focused")
        program.keys("Tab")
        focus.wait(lambda e: e[3] == 1 and e[1] == "check box" and e[2] == "Rush order",
                   "the focus event of the check box")
        check("focused" not in states(edit), "the edit box still says focused")
        shot("a11y-focus-after-tab")

        program.keys("shift+Tab")
        wait_for(lambda: "focused" in states(edit), "the focus back on the edit box")
        changes = Events("object:text-changed:insert", "object:text-caret-moved")
        program.type("Ada Lovelace")
        text = edit.queryText()
        wait_for(lambda: text.getText(0, -1) == "Ada Lovelace", "the typed text",
                 timeout=10)
        check(text.caretOffset == 12, f"caret at {text.caretOffset}")
        inserted = "".join(e[4] for e in changes.seen if e[0].startswith("object:text-changed:insert"))
        check(inserted == "Ada Lovelace", f"insert events carried {inserted!r}")
        check(any(e[0] == "object:text-caret-moved" and e[3] == 12 for e in changes.seen),
              "no caret event at the end")
        shot("a11y-edit-typed")
    finally:
        program.stop()


run(test)
