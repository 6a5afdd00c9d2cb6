#!/usr/bin/env bash
# Two demo windows over one database, as two users have them: a price typed
# into the left window and posted by moving down shows in the right window
# without a key pressed there. Real SDL2 windows on an X display (run it
# through examples/run_under_xvfb.sh), real keys through xdotool, and the
# screen read with ImageMagick: the price cell of the right window must
# change, and end up as the left window paints the same cell.
#   live_two_windows_test.sh DEMO_PROGRAM DEMO_FOLDER [SHOTS_FOLDER]
set -euo pipefail
program=$1
demo=$2
shots=${3:-}
for tool in xdotool import compare; do
  command -v $tool >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
cp "$program" "$demo/aliases.ini" "$demo/ORDERS.db" "$work/"
cd "$work"

start() {
  ./lumora-demo >"$1.log" 2>&1 &
  pids+=($!)
  xdotool search --sync --onlyvisible --pid $! | head -1
}
left=$(start left)
right=$(start right)
xdotool windowmove "$left" 0 0
xdotool windowmove "$right" 600 0
sleep 1
shot() { import -window root "$work/$1.png"; [ -z "$shots" ] || cp "$work/$1.png" "$shots/"; }
# The price of the second order (1004) in each window.
cell() { convert "$work/$1.png" -crop "80x28+$2+84" +repage "$work/$1-$3.png"; }
shot live-before
cell live-before 718 right

xdotool windowfocus --sync "$left"
xdotool key Down Right Right F2 End shift+Home
xdotool type --delay 50 "11111"
xdotool key Down
sleep 1.5 # three looks of the right window's table at its 200 ms
shot live-after
cell live-after 118 left
cell live-after 718 right

differs() { ! compare -metric AE "$1" "$2" null: 2>/dev/null; }
if ! differs "$work/live-before-right.png" "$work/live-after-right.png"; then
  echo "the right window still shows the old price"
  exit 1
fi
if differs "$work/live-after-left.png" "$work/live-after-right.png"; then
  echo "the right window shows another price than the left one"
  exit 1
fi
echo "the price posted in the left window shows in the right one"
