"""The grid's context menu as a screen reader reads it: opened by its key
(Shift+F10) on the demo's grid, it is a pop-up menu among the program's
windows, its items menu items by name with separators between; the keys
move the selection, the item reached reporting itself selected, a sub-menu
opens as a second pop-up menu named by its item, and Escape takes the
menus away while the grid keeps the focus."""
import sys

from lumora_atspi import Events, Program, check, children, find, run, shot, states, wait_for


def menus(app):
    return [w for w in children(app) if w.getRoleName() == "popup menu"]


def selected(menu):
    return [c.name for c in children(menu) if "selected" in states(c)]


def test():
    program = Program([sys.argv[1]], "Lumora", cwd=sys.argv[2])
    try:
        frame = wait_for(lambda: find(program.app, "frame"), "the main window")
        grid = wait_for(lambda: find(frame, "table"), "the grid")
        wait_for(lambda: "focused" in states(grid), "the grid focused")
        program.keys("shift+F10")
        menu = wait_for(lambda: (menus(program.app) or [None])[0], "the grid's menu")
        items = [(c.getRoleName(), c.name) for c in children(menu)]
        check(items[:5] == [("menu item", "Copy cell text"), ("menu item", "Insert record"),
                            ("separator", ""), ("menu item", "Sort by this column"),
                            ("menu item", "Row lines")], f"the menu's items {items}")
        check(("menu item", "Go to") in items, f"the menu's items {items}")
        highlight = Events("object:state-changed:selected")
        program.keys("Down", focus=False)
        wait_for(lambda: selected(menu) == ["Copy cell text"], "the first item selected")
        highlight.wait(lambda e: e[1:4] == ("menu item", "Copy cell text", 1),
                       "the event of the item selected")
        highlight.close()
        program.keys("End", "Right", focus=False)  # the last item opens its sub-menu
        sub = wait_for(lambda: (menus(program.app)[1:] or [None])[0], "the sub-menu")
        check(sub.name == selected(menu)[0], f"the sub-menu {sub.name!r} and its item {selected(menu)}")
        check("First record" in [c.name for c in children(sub)], "the sub-menu's items")
        shot("a11y-demo-grid-menu")
        program.keys("Escape", "Escape", focus=False)
        wait_for(lambda: not menus(program.app), "the menus gone")
        check("focused" in states(grid), "the grid keeps the focus")
    finally:
        program.stop()


run(test)
