#!/bin/sh
# Runs a command on a private virtual X display (scripts/x-test-display.sh)
# with the SDL2 tests switched on; its exit status is the command's, and the
# server ends with it on every way out.
# Exit 77 (skipped) when Xvfb is not installed.
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed: skipped"
  exit 77
fi
. "$(cd "$(dirname "$0")/.." && pwd)/scripts/x-test-display.sh"
x_display_start || exit 1
# Under AddressSanitizer, the system libraries SDL2 loads (D-Bus for input
# methods, X) leave allocations whose stacks end in those libraries; leak
# checking of this code base is done by the headless runs, so it is off
# here while every other check stays on.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" # last: it wins
export ASAN_OPTIONS LUMORA_HEADLESS=0 LUMORA_SDL_TEST=1
unset WAYLAND_DISPLAY
"$@"
