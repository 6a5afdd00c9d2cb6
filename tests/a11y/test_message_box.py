"""A message box read as a screen reader reads it: an alert among the
application's windows, with its question, its picture and its buttons; the
button's action answers it as a click would."""
import sys

from lumora_atspi import Events, Program, check, children, dump, find, run, shot, wait_for


def test():
    program = Program([sys.argv[1]], "Lumora accessibility check")
    try:
        frame = wait_for(lambda: find(program.app, "frame", "Order entry"), "the frame")
        wait_for(lambda: find(frame, "text").queryText() is not None, "the edit box")
        program.type("Ada")
        windows = Events("object:children-changed:add")
        program.keys("alt+s")  # the Save button's accelerator
        alert = wait_for(lambda: find(program.app, "alert"), "the message box on the bus")
        windows.wait(lambda e: e[1] == "application", "the new window reported")
        question = "Save the order for Ada?"
        check(alert.description == question, f"the alert's description {alert.description!r}")
        check(find(alert, "label", question) is not None, "the question as a label:\n" + dump(alert))
        check(find(alert, "image", "Confirmation") is not None, "the picture:\n" + dump(alert))
        buttons = [c.name for c in children(alert) if c.getRoleName() == "push button"]
        check(buttons == ["Yes", "No"], f"the buttons {buttons}")
        shot("a11y-message-box")

        no = find(alert, "push button", "No")
        action = no.queryAction()
        check(action.nActions == 1 and action.getName(0) == "click", "the button's action")
        check(action.doAction(0), "the action refused")
        wait_for(lambda: find(program.app, "frame", "Order not saved"), "the answer No")
        check(find(program.app, "alert") is None, "the alert is still there")
    finally:
        program.stop()


run(test)
