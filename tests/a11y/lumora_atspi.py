"""What the accessibility tests share: a program started on the test's
display and found on the accessibility bus, the tree of its objects read as
a screen reader reads it, events recorded while the client's GLib context
turns, real keys through xdotool, and pictures of the screen.

A test script is one ctest case: it raises AssertionError (through `check`)
on the first fault, and its program is stopped on every way out.
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

SHOTS = os.environ.get("LUMORA_SHOTS_DIR", "")


def pump():
    """Dispatches what the client's D-Bus connection received (events, replies)."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(predicate, what, timeout=15.0):
    """Polls predicate (pumping events) until it is true; fails after timeout seconds."""
    end = time.time() + timeout
    last = None
    while time.time() < end:
        pump()
        try:
            value = predicate()
            if value:
                return value
        except Exception as e:  # the object may not exist yet
            last = e
        time.sleep(0.05)
    raise AssertionError(f"timed out waiting for {what}" + (f" ({last})" if last else ""))


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def states(obj):
    return {pyatspi.stateToString(s) for s in obj.getState().getStates()}


def describe(obj):
    return f"{obj.getRoleName()} '{obj.name}'"


def children(obj):
    return [obj.getChildAtIndex(i) for i in range(obj.childCount)]


def walk(obj, depth=0, max_depth=8):
    """Yields (depth, object) for obj and its descendants; a table's cells are
    not walked (a client reads them by row and column)."""
    yield depth, obj
    if depth >= max_depth or obj.getRole() == pyatspi.ROLE_TABLE:
        return
    for child in children(obj):
        if child is not None:
            yield from walk(child, depth + 1, max_depth)


def find(root, role=None, name=None, showing=None):
    """The first object under root with that role name ("push button") and name."""
    for _, obj in walk(root):
        if role is not None and obj.getRoleName() != role:
            continue
        if name is not None and obj.name != name:
            continue
        if showing is not None and ("showing" in states(obj)) != showing:
            continue
        return obj
    return None


def find_all(root, role):
    return [obj for _, obj in walk(root) if obj.getRoleName() == role]


def dump(root):
    """The tree as text, for a failure's message."""
    return "\n".join("  " * d + describe(o) for d, o in walk(root))


class Events:
    """Records the events of the given types ("object:state-changed:focused")
    as (type, role, name, detail1, text)."""

    def __init__(self, *types):
        self.seen = []
        self.types = types
        for t in types:
            pyatspi.Registry.registerEventListener(self._record, t)

    def _record(self, event):
        try:
            source = event.source
            text = event.any_data if isinstance(event.any_data, str) else ""
            self.seen.append((event.type, source.getRoleName(), source.name, event.detail1, text))
        except Exception as e:  # a source gone before it was read
            self.seen.append((event.type, "?", str(e), 0, ""))

    def wait(self, predicate, what, timeout=10.0):
        return wait_for(lambda: [e for e in self.seen if predicate(e)], what, timeout)

    def close(self):
        for t in self.types:
            pyatspi.Registry.deregisterEventListener(self._record, t)


class Program:
    """A program started on the test's display, found on the bus by its
    application name; stopped when the test ends."""

    def __init__(self, argv, app_name, cwd=None, env=None):
        self.app_name = app_name
        self.log = open(os.path.join(cwd or ".", f"{os.path.basename(argv[0])}.log"), "w")
        self.process = subprocess.Popen(argv, cwd=cwd, env=env, stdout=self.log,
                                        stderr=subprocess.STDOUT)
        try:
            self.app = wait_for(self._find_app, f"{app_name} on the accessibility bus")
            self.window = self._window_id()
        except AssertionError:
            self.stop()
            raise

    def _find_app(self):
        check(self.process.poll() is None, f"the program ended ({self.process.returncode})")
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app is not None and app.name == self.app_name and app.childCount > 0:
                return app
        return None

    def _window_id(self):
        """The X window of the first window the bus shows, found by its title."""
        title = self.app.getChildAtIndex(0).name
        pattern = "^" + "".join("\\" + c if not c.isalnum() else c for c in title) + "$"
        out = wait_for(lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                               pattern], capture_output=True, text=True,
                                              timeout=5).stdout.split(),
                       f"the window '{title}' on the display", timeout=10)
        return out[0]

    def keys(self, *keys, focus=True):
        """Real key presses into the program's window ("Tab", "ctrl+a"); with
        focus False into whichever window has the keyboard (a pop-up it opened)."""
        if focus:
            subprocess.run(["xdotool", "windowfocus", "--sync", self.window], check=True)
        subprocess.run(["xdotool", "key", "--delay", "40", *keys], check=True)

    def type(self, text, focus=True):
        if focus:
            subprocess.run(["xdotool", "windowfocus", "--sync", self.window], check=True)
        subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
        self.log.close()


def shot(name):
    """A picture of the whole screen in LUMORA_SHOTS_DIR (when set) as NAME.png."""
    if not SHOTS:
        return
    os.makedirs(SHOTS, exist_ok=True)
    subprocess.run(["import", "-window", "root", os.path.join(SHOTS, name + ".png")], check=True)


def run(test):
    """Runs test(), printing its failure; the script's exit status tells ctest."""
    try:
        test()
    except AssertionError as e:
        print(f"FAILED: {e}", file=sys.stderr)
        sys.exit(1)
    print("passed")
