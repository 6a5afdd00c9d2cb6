"""The demo's first record navigator (First and Last) as a keyboard and a
screen reader user meets it: Tab from the grid past the page tabs lands on
the navigator, and the focus event names its focused button; Left and Right
move the focus from button to button, each reported by name; Space presses
the focused one, and the grid's current record moves as a click would move it.

  test_demo_navigator.py DEMO_PROGRAM DEMO_DIR"""
import sys

from lumora_atspi import Events, Program, check, find, run, shot, states, wait_for


def current_row(table):
    rows = table.getSelectedRows()
    return rows[0] if len(rows) == 1 else None


def test():
    program = Program([sys.argv[1]], "Lumora", cwd=sys.argv[2])
    try:
        grid = wait_for(lambda: find(program.app, "table"), "the grid as a table")
        table = grid.queryTable()
        wait_for(lambda: "focused" in states(grid), "the grid with the focus")
        # Off the first record, so that First is on as well as Last.
        program.keys("Down")
        wait_for(lambda: current_row(table) == 1, "the second record")

        focus = Events("object:state-changed:focused")
        program.keys("Tab", "Tab")
        # First was off when the demo started, so the focus waits on Last.
        focus.wait(lambda e: e[3] == 1 and e[1:3] == ("push button", "Last record"),
                   "the focus event of the navigator's Last button")
        navigator = find(program.app, "tool bar")
        last = find(navigator, "push button", "Last record")
        check("focused" not in states(navigator), "the bar says focused besides its button")

        focus.seen.clear()
        program.keys("Left")
        focus.wait(lambda e: e[3] == 1 and e[1:3] == ("push button", "First record"),
                   "the focus event of the First button after Left")
        check(any(e[3] == 0 and e[2] == "Last record" for e in focus.seen),
              f"Last still says focused: {focus.seen}")
        focus.seen.clear()
        program.keys("Right")
        focus.wait(lambda e: e[3] == 1 and e[1:3] == ("push button", "Last record"),
                   "the focus event of the Last button after Right")
        check("focused" in states(last), f"the Last button's states {states(last)}")
        shot("navigator-focus-on-last")

        program.keys("space")
        wait_for(lambda: current_row(table) == table.nRows - 1,
                 f"the grid on its last record (on {current_row(table)} of {table.nRows})")
        shot("navigator-after-space-on-last")
    finally:
        program.stop()


run(test)
