#!/usr/bin/env bash
# A private PostgreSQL server for the tests.
#
#   scripts/pg-test-server.sh start DIR   makes and starts a server in DIR
#   scripts/pg-test-server.sh stop DIR    stops it and removes DIR
#
# The server listens only on a Unix socket in DIR (no TCP), trusts every
# local connection there and keeps its data in DIR/data with fsync off: a
# scratch server, never one for real data. Where the server's user cannot
# reach DIR (a build tree in a home folder closed to others) the server's
# folder is a private one under /tmp instead, named in DIR/server. Start writes DIR/conninfo, the
# connection string of the database lumora_test for a superuser named after
# the user running the tests. Without the server programs it writes the
# reason to DIR/skipped instead, and the tests that need the server skip.
#
# The server refuses to run as root: as root it runs as the postgres system
# user (made by the Debian package), otherwise as the caller.
set -euo pipefail

usage() {
  echo "usage: $0 start|stop DIR" >&2
  exit 2
}
[ $# -eq 2 ] || usage
command=$1
dir=$2

# The folder of initdb and pg_ctl, or nothing.
find_bindir() {
  local candidate
  if command -v pg_config >/dev/null 2>&1; then
    candidate=$(pg_config --bindir 2>/dev/null || true)
    if [ -x "$candidate/initdb" ] && [ -x "$candidate/pg_ctl" ]; then
      echo "$candidate"
      return
    fi
  fi
  for candidate in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
    if [ -x "$candidate/initdb" ] && [ -x "$candidate/pg_ctl" ]; then
      echo "$candidate"
      return
    fi
  done
}

# Runs a command as the server's user.
as_server_user() {
  if [ "$server_user" = "$(id -un)" ]; then
    "$@"
  elif command -v runuser >/dev/null 2>&1; then
    runuser -u "$server_user" -- "$@"
  else
    setpriv --reuid="$server_user" --regid="$(id -g "$server_user")" --init-groups -- "$@"
  fi
}

# Writes the reason the tests skip and ends without error.
skip() {
  echo "PostgreSQL tests skipped: $1"
  echo "$1" >"$dir/skipped"
  exit 0
}

port_in_use() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# Stops a server left in DIR (or in the folder DIR/server names) and removes both.
stop_and_remove() {
  local home=$dir
  [ -f "$dir/server" ] && home=$(cat "$dir/server")
  if [ -f "$home/data/postmaster.pid" ] && [ -n "$bindir" ]; then
    as_server_user "$bindir/pg_ctl" -D "$home/data" -m fast -w stop >/dev/null || true
  fi
  rm -rf "$home" "$dir"
}

# A folder only the server's user can enter.
make_private() {
  chown "$server_user" "$1"
  chmod 0700 "$1"
}

[ "$(id -u)" -eq 0 ] && server_user=postgres || server_user=$(id -un)
bindir=$(find_bindir)
dir=$(realpath -m "$dir")

case "$command" in
start)
  # A run killed earlier may have left a server here: stop it and start anew.
  stop_and_remove
  mkdir -p "$dir"
  [ -n "$bindir" ] || skip "no PostgreSQL server programs found (pg_config --bindir, /usr/lib/postgresql/*/bin); install the package postgresql"
  id "$server_user" >/dev/null 2>&1 || skip "the tests run as root and there is no user '$server_user' to run the server as"
  make_private "$dir"
  home=$dir
  # The socket's path must fit a socket address (107 bytes).
  if ! as_server_user test -w "$dir" || [ ${#dir} -gt 80 ]; then
    home=$(mktemp -d /tmp/lumora-pg.XXXXXX)
    make_private "$home"
    echo "$home" >"$dir/server"
  fi

  port=$((20000 + RANDOM % 30000))
  while port_in_use "$port"; do port=$((port + 1)); done

  as_server_user "$bindir/initdb" -D "$home/data" --locale=C.UTF-8 -E UTF8 -A trust \
    -U "$server_user" >"$dir/initdb.log" 2>&1 ||
    { cat "$dir/initdb.log" >&2; exit 1; }
  cat >>"$home/data/postgresql.conf" <<EOF
listen_addresses = ''
unix_socket_directories = '$home'
port = $port
fsync = off
synchronous_commit = off
full_page_writes = off
EOF
  as_server_user "$bindir/pg_ctl" -D "$home/data" -l "$home/server.log" -w -t 60 start >/dev/null ||
    { cat "$home/server.log" >&2; exit 1; }

  user=$(id -un)
  psql=("$bindir/psql" -X -q -v ON_ERROR_STOP=1 -h "$home" -p "$port" -U "$server_user" -d postgres)
  if [ "$user" != "$server_user" ]; then
    as_server_user "${psql[@]}" -c "CREATE ROLE \"$user\" LOGIN SUPERUSER"
  fi
  as_server_user "${psql[@]}" -c "CREATE DATABASE lumora_test OWNER \"$user\""
  echo "host=$home port=$port dbname=lumora_test user=$user" >"$dir/conninfo"
  echo "PostgreSQL test server running: $(cat "$dir/conninfo")"
  ;;
stop)
  stop_and_remove
  ;;
*)
  usage
  ;;
esac
