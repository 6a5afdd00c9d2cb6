#!/usr/bin/env bash
# A private PostgreSQL server for the tests.
#
#   scripts/pg-test-server.sh start DIR   makes and starts a server in DIR
#   scripts/pg-test-server.sh stop DIR    stops it and removes DIR
#   scripts/pg-test-server.sh standby DIR PRIMARY
#                                         makes and starts in DIR a hot standby
#                                         of the server started in PRIMARY
#                                         (pg_basebackup -R, streaming)
#   scripts/pg-test-server.sh halt DIR    stops the server in DIR at once, keeping it
#   scripts/pg-test-server.sh promote DIR makes the standby in DIR a primary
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
  echo "usage: $0 start|stop|halt|promote DIR, or $0 standby DIR PRIMARY" >&2
  exit 2
}
[ $# -ge 2 ] || usage
command=$1
dir=$2
if [ "$command" = standby ]; then [ $# -eq 3 ] || usage; else [ $# -eq 2 ] || usage; fi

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

# The server's folder of DIR: DIR itself or the one DIR/server names.
home_of() {
  if [ -f "$1/server" ]; then cat "$1/server"; else echo "$1"; fi
}

# A run killed earlier may have left a server in DIR: it is stopped, and
# DIR made anew, private; $home is the server's folder.
prepare_dir() {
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
}

choose_port() {
  port=$((20000 + RANDOM % 30000))
  while port_in_use "$port"; do port=$((port + 1)); done
}

# The settings of a scratch server on a socket of its own; then starts it.
configure_and_start() {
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
}

write_conninfo() {
  echo "host=$home port=$port dbname=lumora_test user=$(id -un)" >"$dir/conninfo"
  echo "PostgreSQL test server running: $(cat "$dir/conninfo")"
}

[ "$(id -u)" -eq 0 ] && server_user=postgres || server_user=$(id -un)
bindir=$(find_bindir)
dir=$(realpath -m "$dir")

case "$command" in
start)
  prepare_dir
  choose_port
  as_server_user "$bindir/initdb" -D "$home/data" --locale=C.UTF-8 -E UTF8 -A trust \
    -U "$server_user" >"$dir/initdb.log" 2>&1 ||
    { cat "$dir/initdb.log" >&2; exit 1; }
  configure_and_start

  user=$(id -un)
  psql=("$bindir/psql" -X -q -v ON_ERROR_STOP=1 -h "$home" -p "$port" -U "$server_user" -d postgres)
  if [ "$user" != "$server_user" ]; then
    as_server_user "${psql[@]}" -c "CREATE ROLE \"$user\" LOGIN SUPERUSER"
  fi
  as_server_user "${psql[@]}" -c "CREATE DATABASE lumora_test OWNER \"$user\""
  write_conninfo
  ;;
stop)
  stop_and_remove
  ;;
standby)
  primary=$(realpath -m "$3")
  [ -f "$primary/conninfo" ] || { echo "no server runs in $primary" >&2; exit 1; }
  primary_home=$(home_of "$primary")
  primary_port=$(sed -n 's/.* port=\([0-9]*\) .*/\1/p' "$primary/conninfo")
  prepare_dir
  choose_port
  # -R writes the primary's address and standby.signal: the copy starts as a
  # hot standby streaming from the primary.
  as_server_user "$bindir/pg_basebackup" -D "$home/data" -R -X stream -c fast -h "$primary_home" \
    -p "$primary_port" -U "$server_user" >"$dir/basebackup.log" 2>&1 ||
    { cat "$dir/basebackup.log" >&2; exit 1; }
  configure_and_start
  write_conninfo
  ;;
halt)
  home=$(home_of "$dir")
  as_server_user "$bindir/pg_ctl" -D "$home/data" -m immediate -w stop >/dev/null
  ;;
promote)
  home=$(home_of "$dir")
  as_server_user "$bindir/pg_ctl" -D "$home/data" -w -t 60 promote >/dev/null
  ;;
*)
  usage
  ;;
esac
