#!/bin/sh
# Runs a python3 client script as a screen reader's test needs it: on a
# virtual X display of its own with a private D-Bus session bus of its own
# (dbus-run-session), where the accessibility bus (at-spi-bus-launcher) and
# its registry (at-spi2-registryd) start when the program or the client
# first asks for them, and end with the session.
#   a11y_session.sh SCRIPT.py ARGS...
# Exit 77 (skipped) when a part is missing; scripts/setup.sh installs them all.
# The display is the tests' private one (scripts/x-test-display.sh).
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb dbus-run-session xdotool import; do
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
. "$here/../../scripts/x-test-display.sh"
x_display_start || { echo "FAILED: no X display"; exit 1; }
PYTHONPATH="$here${PYTHONPATH:+:$PYTHONPATH}"
# As examples/run_under_xvfb.sh: the SDL2 backend on, and no leak checks of
# the system libraries under AddressSanitizer.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export PYTHONPATH ASAN_OPTIONS LUMORA_HEADLESS=0 LUMORA_SDL_TEST=1
unset WAYLAND_DISPLAY
dbus-run-session -- "$python" "$@"
