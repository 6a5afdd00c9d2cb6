#!/bin/sh
# Runs the example on a real SDL2 window under Xvfb and headless, and checks
# that the screen got exactly the pixels the headless capture holds.
# Exit 77 (skipped) when xvfb-run is not installed.
set -e
example="$1"
out="$2"
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipped"
  exit 77
fi
mkdir -p "$out"
rm -f "$out/sdl2.png" "$out/headless.png"
env -u WAYLAND_DISPLAY LUMORA_HEADLESS=0 xvfb-run -a -s "-screen 0 1024x768x24" \
  "$example" --screenshot "$out/sdl2.png" | tee "$out/sdl2.log"
grep -q "^sdl2 backend" "$out/sdl2.log"
LUMORA_HEADLESS=1 "$example" --screenshot "$out/headless.png"
"$example" --compare "$out/sdl2.png" "$out/headless.png"
echo "SDL2 window and headless capture are equal"
