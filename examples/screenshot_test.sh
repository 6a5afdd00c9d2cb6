#!/bin/sh
# Runs the example on a real SDL2 window under Xvfb and headless, and checks
# that the screen got exactly the pixels the headless capture holds.
# Exit 77 (skipped) when Xvfb is not installed.
set -e
example="$1"
out="$2"
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed: skipped"
  exit 77
fi
mkdir -p "$out"
rm -f "$out/sdl2.png" "$out/headless.png"
. "$(cd "$(dirname "$0")/.." && pwd)/scripts/x-test-display.sh"
x_display_start
env -u WAYLAND_DISPLAY LUMORA_HEADLESS=0 "$example" --screenshot "$out/sdl2.png" |
  tee "$out/sdl2.log"
grep -q "^sdl2 backend" "$out/sdl2.log"
LUMORA_HEADLESS=1 "$example" --screenshot "$out/headless.png"
"$example" --compare "$out/sdl2.png" "$out/headless.png"
echo "SDL2 window and headless capture are equal"
