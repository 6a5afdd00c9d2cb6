#!/usr/bin/env bash
# A private replicated pair of PostgreSQL servers for the tests: a primary
# and a hot standby streaming from it, both scratch servers of
# pg-test-server.sh on Unix sockets of their own.
#
#   scripts/pg-test-pair.sh start DIR   makes and starts the pair in DIR
#   scripts/pg-test-pair.sh stop DIR    stops both and removes DIR
#
# Start writes DIR/primary/conninfo and DIR/standby/conninfo, each naming
# one server, and DIR/conninfo, naming both with the standby preferred for
# reads (target_session_attrs=prefer-standby). Without the server programs
# it writes the reason to DIR/skipped instead, and the tests skip.
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: $0 start|stop DIR" >&2; exit 2; }
server=$(dirname "$(realpath "$0")")/pg-test-server.sh
dir=$(realpath -m "$2")

# host=H port=P … of one server's conninfo: the value of one keyword.
value_of() {
  sed -n "s/.*\\b$2=\\([^ ]*\\).*/\\1/p" "$1/conninfo"
}

case "$1" in
start)
  "$server" stop "$dir/standby"
  "$server" stop "$dir/primary"
  rm -rf "$dir"
  mkdir -p "$dir"
  "$server" start "$dir/primary"
  if [ -f "$dir/primary/skipped" ]; then
    cp "$dir/primary/skipped" "$dir/skipped"
    exit 0
  fi
  "$server" standby "$dir/standby" "$dir/primary"
  hosts=$(value_of "$dir/primary" host),$(value_of "$dir/standby" host)
  ports=$(value_of "$dir/primary" port),$(value_of "$dir/standby" port)
  echo "host=$hosts port=$ports dbname=lumora_test user=$(value_of "$dir/primary" user)" \
    "target_session_attrs=prefer-standby" >"$dir/conninfo"
  echo "PostgreSQL test pair running: $(cat "$dir/conninfo")"
  ;;
stop)
  "$server" stop "$dir/standby"
  "$server" stop "$dir/primary"
  rm -rf "$dir"
  ;;
*)
  echo "usage: $0 start|stop DIR" >&2
  exit 2
  ;;
esac
