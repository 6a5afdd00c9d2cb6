#!/bin/sh
# Runs lumora-bench-a11y-keys as a screen reader's user would have it: on a
# virtual display with a private session bus, where the accessibility bus
# starts when the bench asks for it, and a11y_client.py as the client.
#   run_with_client.sh BENCH_PROGRAM DATABASE
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/../../examples/run_under_xvfb.sh" dbus-run-session -- "$1" "$2" "$here/a11y_client.py"
