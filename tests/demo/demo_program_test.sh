#!/usr/bin/env bash
# The demo program run as a user runs it, without a display: a database that
# cannot be opened is reported on standard error with a failing exit status
# (and no picture), an X server that does not answer is named instead of
# waited for, a display SDL2 cannot open is named with SDL2's reason, and
# scripts/run-demo.sh writes the screenshot into the caller's
# folder.
#   demo_program_test.sh LUMORA_DEMO REPOSITORY BUILD_FOLDER
set -uo pipefail
demo=$1
repo=$2
build=$3
work=$(mktemp -d)
. "$repo/scripts/x-test-display.sh"
cleanup() {
  x_display_stop
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# Runs the demo in $work with the alias file $1 and the remaining arguments;
# sets $status and $errors.
run_demo() {
  local aliases=$1
  shift
  errors=$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY LUMORA_ALIASES="$aliases" \
    timeout -k 5 60 "$demo" "$@" 2>&1 >/dev/null)
  status=$?
}

# Expects a failing status, the text $1 on standard error and no picture.
expect_failure() {
  local what=$1 text=$2
  [ "$status" -ne 0 ] || fail "$what: exit status 0"
  [ "$status" -ne 124 ] || fail "$what: timed out"
  case "$errors" in *"$text"*) ;; *) fail "$what: standard error lacks '$text': $errors" ;; esac
  [ ! -e "$work/shot.png" ] || fail "$what: a picture was written"
  rm -f "$work/shot.png"
}

printf '[Aliases]\nDBDEMOS=missing.db\n' >"$work/missing.ini"
printf 'not a database at all, only text that fills a page' >"$work/corrupt.db"
printf '[Aliases]\nDBDEMOS=corrupt.db\n' >"$work/corrupt.ini"
printf '[Aliases]\nOTHER=x.db\n' >"$work/neither.ini"

for mode in "--headless --screenshot shot.png" "--screenshot shot.png" "--headless" ""; do
  # shellcheck disable=SC2086 # the mode is words on purpose
  run_demo "$work/missing.ini" $mode
  expect_failure "missing database ($mode)" "Cannot open database file '$work/missing.db'"
done
run_demo "$work/corrupt.ini" --headless --screenshot shot.png
expect_failure "corrupt database" "$work/corrupt.db"
run_demo "$work/neither.ini" --headless --screenshot shot.png
expect_failure "neither alias" "warning: "
case "$errors" in *ORDERS*) ;; *) fail "neither alias: the table is not named: $errors" ;; esac

# A good database still gives a picture and status 0.
printf '[Aliases]\nDBDEMOS=%s\n' "$build/demo/ORDERS.db" >"$work/good.ini"
run_demo "$work/good.ini" --headless --screenshot shot.png
[ "$status" -eq 0 ] || fail "good database: status $status: $errors"
[ -s "$work/shot.png" ] || fail "good database: no picture"
rm -f "$work/shot.png"

# An X server that accepts the connection but never replies: a stopped Xvfb.
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed: the silent display is not tried"
elif ! x_display_start; then
  fail "silent display: Xvfb did not start"
else
  trap cleanup EXIT # in place of the server's own: the work folder goes too
  number=${DISPLAY#:}
  unset DISPLAY
  kill -STOP "$x_display_pid"
  errors=$(cd "$work" && env -u WAYLAND_DISPLAY DISPLAY=":$number" LUMORA_HEADLESS=0 \
    LUMORA_ALIASES="$work/good.ini" timeout -k 5 20 "$demo" 2>&1 >/dev/null)
  status=$?
  # SDL2 turns SIGTERM into a quit event that a hung start never reads: 137 after the KILL.
  [ "$status" -ne 124 ] && [ "$status" -ne 137 ] || fail "silent display: the program hung"
  [ "$status" -ne 0 ] || fail "silent display: exit status 0"
  case "$errors" in *"the display ':$number' does not answer"*) ;; *) fail "silent display: $errors" ;; esac
  kill -CONT "$x_display_pid"
  # A display that answers but that SDL2 cannot open (here: no such video
  # driver) is named with SDL2's reason, not run invisibly.
  errors=$(cd "$work" && env -u WAYLAND_DISPLAY DISPLAY=":$number" LUMORA_HEADLESS=0 \
    SDL_VIDEODRIVER=no-such-driver LUMORA_ALIASES="$work/good.ini" timeout -k 5 20 "$demo" 2>&1 >/dev/null)
  status=$?
  [ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "unopened display: exit status $status"
  case "$errors" in *"SDL2 cannot open the display: "*) ;; *) fail "unopened display: $errors" ;; esac
  x_display_stop
fi

# run-demo.sh builds into the repository's build/; only that build tries it.
if [ "$(cd "$build" && pwd -P)" = "$(cd "$repo/build" 2>/dev/null && pwd -P)" ]; then
  mkdir "$work/caller"
  (cd "$work/caller" && env -u DISPLAY -u WAYLAND_DISPLAY "$repo/scripts/run-demo.sh" --headless \
    --screenshot demo.png >/dev/null 2>&1) || fail "run-demo.sh failed"
  [ -s "$work/caller/demo.png" ] || fail "run-demo.sh did not write the picture into the caller's folder"
fi

[ "$failures" -eq 0 ] && echo "all demo program checks passed"
exit $((failures > 0))
