# A private X server for one test, sourced by the scripts that run tests on
# real windows (POSIX sh). Xvfb is started without a display number and
# picks a free one itself (-displayfd): it takes the number's lock file with
# one atomic link, so tests started together never race for a number, and a
# number whose server is still going away is not handed out. The server
# writes the number only once it accepts connections, and DISPLAY is set
# only then. -noreset: the server keeps its state when its last client
# leaves, so a program that connects while a short-lived client (xdotool,
# the accessibility client's look-up) disconnects finds the server as it was.
#
#   . scripts/x-test-display.sh
#   x_display_start || exit 1   # DISPLAY exported; a stop on every way out
#   ... the test ...
# x_display_start installs a trap that ends the server on exit and on
# INT, TERM and HUP; a caller with cleanup of its own calls x_display_stop
# from its own trap after x_display_start.

x_display_pid=
x_display_dir=

# Ends the server (and with it every client still connected) and removes its
# files; safe to call twice. A test may have stopped the server (SIGSTOP) to
# try a display that never answers: it is continued to take the TERM.
x_display_stop() {
  if [ -n "$x_display_pid" ]; then
    kill "$x_display_pid" 2>/dev/null
    kill -CONT "$x_display_pid" 2>/dev/null
    wait "$x_display_pid" 2>/dev/null
    x_display_pid=
  fi
  [ -z "$x_display_dir" ] || rm -rf "$x_display_dir"
  x_display_dir=
}

# Starts the server and exports DISPLAY; false with the server's log on
# standard error when it does not come up.
x_display_start() {
  command -v Xvfb >/dev/null 2>&1 || {
    echo "Xvfb is not installed" >&2
    return 1
  }
  x_display_dir=$(mktemp -d) || return 1
  trap x_display_stop EXIT
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
    3>"$x_display_dir/display" 2>"$x_display_dir/xvfb.log" &
  x_display_pid=$!
  # The number is written with a newline once the server listens.
  until grep -q '^[0-9][0-9]*$' "$x_display_dir/display" 2>/dev/null; do
    if ! kill -0 "$x_display_pid" 2>/dev/null; then
      cat "$x_display_dir/xvfb.log" >&2
      echo "Xvfb did not start" >&2
      x_display_pid=
      return 1
    fi
    sleep 0.02
  done
  DISPLAY=:$(cat "$x_display_dir/display")
  export DISPLAY
}
