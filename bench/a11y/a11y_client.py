"""The screen reader of lumora-bench-a11y-keys: finds the bench's grid on
the accessibility bus, times reading cell (500000, 3) over the bus beside
the bus's own round trip, then listens to the grid's events (the current
cell's moves, scrolls, state changes) and counts them until it is stopped.

  a11y_client.py READY_FILE   (started by lumora-bench-a11y-keys)

Prints "name value unit" lines: far_cell_client_ms (each read a cell of
another far row, so nothing is cached), its floor floor_far_cell_client_ms
(asking the table for its row count: one round trip), and at the end
events_heard."""
import signal
import statistics
import sys
import time

import pyatspi
from gi.repository import GLib

APP = "lumora-bench-a11y-keys"
FAR_ROW, FAR_COLUMN, RUNS = 500000, 3, 31
heard = 0


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def find_table(obj):
    if obj.getRole() == pyatspi.ROLE_TABLE:
        return obj
    for i in range(obj.childCount):
        found = find_table(obj.getChildAtIndex(i))
        if found:
            return found
    return None


def bench_table():
    end = time.monotonic() + 60
    while time.monotonic() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == APP and app.childCount > 0:
                table = find_table(app)
                if table:
                    return table
        time.sleep(0.1)
    sys.exit(f"{APP} shows no table on the bus")


def median_ms(action):
    times = []
    for i in range(RUNS):
        start = time.perf_counter()
        action(i)
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)


def count(event):
    global heard
    heard += 1


def report(name, value, floor, unit):
    print(f"{name:<36} {value:14.3f} {unit}")
    print(f"{'floor_' + name:<36} {floor:14.3f} {unit}")
    print(f"{'ratio_' + name:<36} {value / floor:14.2f} x", flush=True)


def main():
    table = bench_table().queryTable()
    # Rows apart by more than the table keeps near one read: each is read from the file.
    far = median_ms(lambda i: table.getAccessibleAt(FAR_ROW + 997 * i, FAR_COLUMN).name)
    trip = median_ms(lambda i: table.nRows)
    report("far_cell_client_ms", far, trip, "ms")
    print(f"{'far_cell_client_goal_ms':<36} {5:14.3f} ms", flush=True)
    for kind in ("object:active-descendant-changed", "object:state-changed",
                 "object:visible-data-changed"):
        pyatspi.Registry.registerEventListener(count, kind)
    signal.signal(signal.SIGTERM, lambda *_: (print(f"events_heard {heard}", flush=True), sys.exit(0)))
    open(sys.argv[1], "w").close()
    while True:
        pump()
        time.sleep(0.001)


main()
