#!/bin/sh
# Runs a python3 client script as a screen reader's test needs it: on a
# virtual X display (examples/run_under_xvfb.sh) with a private D-Bus session
# bus of its own (dbus-run-session), where the accessibility bus
# (at-spi-bus-launcher) and its registry (at-spi2-registryd) start when the
# program or the client first asks for them, and end with the session.
#   a11y_session.sh SCRIPT.py ARGS...
# Exit 77 (skipped) when a part is missing; scripts/setup.sh installs them all.
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
for tool in dbus-run-session xdotool import; do
  command -v $tool >/dev/null 2>&1 || { echo "$tool is not installed: skipped"; exit 77; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "at-spi2-core is not installed: skipped"; exit 77; }
# The client library is the system's: a python3 of another installation
# earlier on the path would not have it.
python=
for candidate in /usr/bin/python3 python3; do
  if "$candidate" -c "import pyatspi" >/dev/null 2>&1; then python=$candidate; break; fi
done
[ -n "$python" ] || { echo "python3-pyatspi is not installed: skipped"; exit 77; }
PYTHONPATH="$here${PYTHONPATH:+:$PYTHONPATH}"
export PYTHONPATH
exec "$repo/examples/run_under_xvfb.sh" dbus-run-session -- "$python" "$@"
