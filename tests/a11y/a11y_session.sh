#!/bin/sh
# Runs a python3 client script as a screen reader's test needs it: on a
# virtual X display of its own with a private D-Bus session bus of its own
# (dbus-run-session), where the accessibility bus (at-spi-bus-launcher) and
# its registry (at-spi2-registryd) start when the program or the client
# first asks for them, and end with the session.
#   a11y_session.sh SCRIPT.py ARGS...
# Exit 77 (skipped) when a part is missing; scripts/setup.sh installs them all.
#
# Each session takes a display number of its own, above the numbers that
# xvfb-run -a and the other tests hand out, and not the one the session
# before it just left (a server still going away keeps its socket for a
# moment, and a client would reach it in place of the new one).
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
work=$(mktemp -d)
xvfb=
trap '[ -z "$xvfb" ] || kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
# Starts Xvfb on display $1; true once it runs there.
start_xvfb() {
  : >"$work/display"
  Xvfb ":$1" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" \
    2>"$work/xvfb.log" &
  xvfb=$!
  while [ ! -s "$work/display" ]; do
    kill -0 $xvfb 2>/dev/null || { xvfb=; return 1; } # the number was taken
    sleep 0.05
  done
}
n=$((1000 + $$ % 2000))
until start_xvfb $n; do
  n=$((n + 1))
  [ $n -lt 4000 ] || { cat "$work/xvfb.log"; echo "FAILED: Xvfb did not start"; exit 1; }
done
DISPLAY=:$(cat "$work/display")
export DISPLAY
# On a busy machine the new server may take a moment to answer; the program
# would start without a display then.
tries=0
until xdotool getdisplaygeometry >/dev/null 2>&1; do
  tries=$((tries + 1))
  [ $tries -lt 200 ] || { echo "FAILED: the display $DISPLAY does not answer"; exit 1; }
  sleep 0.05
done
PYTHONPATH="$here${PYTHONPATH:+:$PYTHONPATH}"
# As examples/run_under_xvfb.sh: the SDL2 backend on, and no leak checks of
# the system libraries under AddressSanitizer.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export PYTHONPATH ASAN_OPTIONS LUMORA_HEADLESS=0 LUMORA_SDL_TEST=1
unset WAYLAND_DISPLAY
dbus-run-session -- "$python" "$@"
