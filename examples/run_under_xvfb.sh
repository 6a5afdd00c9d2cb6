#!/bin/sh
# Runs a command on a virtual X display with the SDL2 tests switched on.
# Exit 77 (skipped) when xvfb-run is not installed.
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipped"
  exit 77
fi
# Under AddressSanitizer, the system libraries SDL2 loads (D-Bus for input
# methods, X) leave allocations whose stacks end in those libraries; leak
# checking of this code base is done by the headless runs, so it is off
# here while every other check stays on.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" # last: it wins
export ASAN_OPTIONS
exec env -u WAYLAND_DISPLAY LUMORA_HEADLESS=0 LUMORA_SDL_TEST=1 \
  xvfb-run -a -s "-screen 0 1024x768x24" "$@"
