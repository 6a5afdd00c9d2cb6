"""The demo's grid over a million orders, as a screen reader reads it: the
table's row and column counts, its column titles, the text of a cell far
from the page (checked against the database itself), the current cell after
Down and after a search, and the focus events when Tab takes the user from
the grid to the navigator.

  test_demo_grid.py DEMO_PROGRAM DATABASE
DATABASE holds the orders (lumora-make-orders); the demo reaches it through
an alias file of the test's own."""
import os
import sqlite3
import sys

from lumora_atspi import Events, Program, check, find, run, shot, states, wait_for

DEMO, DATABASE = sys.argv[1], os.path.abspath(sys.argv[2])
TITLES = ["Order No", "Payment & Terms", "Price", "Shipped on", "Ship VIA", "Custom No"]
FAR_ROW, SHIPPED_ON = 500000, 3


def start_demo():
    with open("a11y-grid-aliases.ini", "w") as aliases:
        aliases.write(f"[Aliases]\nDBDEMOS={DATABASE}\n")
    env = dict(os.environ, LUMORA_ALIASES=os.path.abspath("a11y-grid-aliases.ini"))
    return Program([DEMO], "Lumora", env=env)


def current_cell(table):
    """The one cell the table says is selected, as (row, column)."""
    cells = [(row, column) for row in table.getSelectedRows()
             for column in range(table.nColumns) if table.isSelected(row, column)]
    return cells[0] if len(cells) == 1 else None


def move_and_check(program, grid, moved, keys, cell, what):
    """Presses keys; the table reports its new current cell, which reads as
    focused and selected."""
    table = grid.queryTable()
    moved.seen.clear()
    keys()
    moved.wait(lambda e: e[1] == "table", f"the current-cell event after {what}")
    wait_for(lambda: current_cell(table) == cell,
             f"the current cell {cell} after {what} (it is {current_cell(table)})")
    cell_states = states(table.getAccessibleAt(*cell))
    check({"focused", "selected"} <= cell_states, f"the current cell's states {cell_states}")


def test():
    db = sqlite3.connect(DATABASE)
    records = db.execute('SELECT count(*) FROM "ORDERS"').fetchone()[0]
    program = start_demo()
    try:
        grid = wait_for(lambda: find(program.app, "table"), "the grid as a table")
        table = grid.queryTable()
        check(table.nRows == records, f"{table.nRows} rows, the table holds {records}")
        titles = [table.getColumnHeader(c).name for c in range(table.nColumns)]
        check(titles == TITLES, f"the column titles {titles}")

        # The ship date of the 500001st order as the demo's date format shows it.
        shipped = db.execute('SELECT "ShipDate" FROM "ORDERS" ORDER BY "OrderNo" LIMIT 1 OFFSET ?',
                             (FAR_ROW,)).fetchone()[0]
        year, month, day = shipped[:10].split("-")
        # Until the table has numbered its records in the background, a row
        # that far is placed by an estimate (as the scroll bar places it);
        # the reads take the numbering over as soon as it is done.
        shown, read = f"{month}/{day}/{year}", []
        def far_cell_reads_right():
            read.append(table.getAccessibleAt(FAR_ROW, SHIPPED_ON).name)
            return read[-1] == shown
        try:
            wait_for(far_cell_reads_right, f"cell ({FAR_ROW}, {SHIPPED_ON}) to read {shown}",
                     timeout=90)
        except AssertionError as e:  # what it read instead tells a stale text from a wrong row
            after = table.getAccessibleAt(FAR_ROW + 1, SHIPPED_ON).name
            raise AssertionError(f"{e}; it read {sorted(set(read))[:4]}, the cell below it "
                                 f"{after!r}") from None
        check(current_cell(table) == (0, 0), f"the far read moved the current cell: {current_cell(table)}")
        shot("grid-first-page-after-far-read")

        moved = Events("object:active-descendant-changed")
        move_and_check(program, grid, moved, lambda: program.keys("Down"), (1, 0), "Down")
        shot("grid-after-down")

        # Typing opens the search pop-up on the table's index (OrderNo); Return takes the record.
        program.type("5000")
        shot("grid-search-popup")
        found_row = db.execute('SELECT count(*) FROM "ORDERS" WHERE "OrderNo" < 5000').fetchone()[0]
        found_no = db.execute('SELECT min("OrderNo") FROM "ORDERS" WHERE "OrderNo" >= 5000').fetchone()[0]
        # Return goes to the pop-up, which has the keyboard.
        move_and_check(program, grid, moved, lambda: program.keys("Return", focus=False),
                       (found_row, 0), "a search")
        found = table.getAccessibleAt(found_row, 0).name
        check(found == str(found_no), f"the record found reads {found!r}, not {found_no}")
        shot("grid-after-search")

        # Tab by Tab from the grid: the page control's tabs, then the navigator.
        focus = Events("object:state-changed:focused")
        program.keys("Tab")
        focus.wait(lambda e: e[3] == 1 and e[1] == "page tab list", "the tabs' focus event")
        check("focused" not in states(grid), "the grid still says focused")
        program.keys("Tab")
        focus.wait(lambda e: e[3] == 1 and e[1] == "push button" and e[2] == "Last record",
                   "the focus event of the navigator's focused button")
        shot("grid-tab-to-navigator")
    finally:
        program.stop()


run(test)
