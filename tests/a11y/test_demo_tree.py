"""The demo's tree of forms and controls as a screen reader reads it: the
main window with its page tabs, the options' group boxes and check boxes,
the navigators and their buttons, the picture buttons by name, the spin
edits by their labels, the colour lists and the memo; the search pop-up
with its named edit box taking real keys; and the help viewer, opened from
the sixth page, as a second window whose page is a document with the help
text."""
import sys

from lumora_atspi import (Program, check, children, dump, find, find_all, run, shot, states,
                          wait_for)


def test():
    program = Program([sys.argv[1]], "Lumora", cwd=sys.argv[2])
    try:
        frame = wait_for(lambda: find(program.app, "frame"), "the main window")
        check("Demo" in frame.name.replace(" ", ""), f"the main window's name {frame.name!r}")
        tree = dump(frame)
        tabs = find(frame, "page tab list")
        check([c.name for c in children(tabs)] == ["1", "2", "3", "4", "5", "6"],
              "the option pages' tabs:\n" + tree)
        check("selected" in states(children(tabs)[0]), "the first page is selected")
        options = find(frame, "grouping", "Options")
        boxes = [c.name for c in children(options) if c.getRoleName() == "check box"]
        check(boxes[:4] == ["on / off", "Framed", "Col Lines", "Row Lines"],
              f"the options' check boxes {boxes}")
        for name in ["Go", "Back", "Stop", "Search"]:
            check(find(frame, "push button", name) is not None, f"no picture button '{name}'")
        navigators = find_all(frame, "tool bar")
        check(navigators and all(n.name == "Record navigator" for n in navigators), "the navigators")
        check([c.name for c in children(navigators[0])][:2] == ["First record", "Prior record"],
              "a navigator's buttons")
        colours = [c for c in find_all(frame, "list") if c.childCount and children(c)[0].name == "Black"]
        check(colours, "the colour list:\n" + tree)
        check(find(frame, "label", "Memo:") is not None and find(frame, "text") is not None,
              "the memo and its label")
        spins = sorted(c.name for c in find_all(frame, "spin button"))
        check(spins == ["Lines per row", "left", "right", "vertical"],
              f"the spin edits go by their labels: {spins}")
        shot("a11y-demo")

        # The search pop-up: its edit box and button by name, and what is typed into it.
        find(frame, "push button", "Search").queryAction().doAction(0)
        popup = wait_for(lambda: [w for w in children(program.app)
                                  if find(w, "text", "Search") is not None], "the search pop-up")[0]
        check(find(popup, "push button", "Accept") is not None, "the pop-up:\n" + dump(popup))
        search = find(popup, "text", "Search")
        wait_for(lambda: "focused" in states(search), "the focus in the pop-up")
        program.keys("End", "shift+Home", focus=False)  # over the current order's number
        program.type("1010", focus=False)  # the pop-up has the keyboard
        wait_for(lambda: search.queryText().getText(0, -1) == "1010", "the typed search text")
        shot("a11y-demo-search-popup")
        program.keys("Escape", focus=False)
        wait_for(lambda: find(program.app, "text", "Search") is None, "the pop-up closed")

        read_me = find(frame, "push button", "Read me")
        check(read_me is not None, "no Read me button:\n" + tree)
        read_me.queryAction().doAction(0)
        viewer = wait_for(lambda: [w for w in children(program.app) if w.name != frame.name
                                   and find(w, "document text") is not None],
                          "the help viewer's window")[0]
        page = find(viewer, "document text")
        text = page.queryText().getText(0, -1)
        check(len(text) > 40 and page.name and text.startswith(page.name),
              f"the help page's text {text[:80]!r} (name {page.name!r})")
        check("read only" in states(page), "the help page is read-only")
        shot("a11y-demo-help-viewer")
    finally:
        program.stop()


run(test)
