#!/bin/sh
# Runs a command on a virtual X display with the SDL2 tests switched on.
# Exit 77 (skipped) when xvfb-run is not installed.
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipped"
  exit 77
fi
exec env -u WAYLAND_DISPLAY LUMORA_HEADLESS=0 LUMORA_SDL_TEST=1 \
  xvfb-run -a -s "-screen 0 1024x768x24" "$@"
