#!/usr/bin/env bash
# The private stand-in host database: a MariaDB server in a folder of its own,
# reached only through a Unix socket.
#
#   db.sh start          init the data folder when new, start the server, wait for it
#   db.sh load           (re)create every host schema from db/ and load the demo data
#   db.sh restart-fresh  stop, wipe the data folder, start and load
#   db.sh stop           stop the server by its pid
#   db.sh socket         print the socket path
#
# KORVO_DB_DIR    folder of the server (default: .db in the checkout)
# KORVO_DB_SOCKET socket path (default: a short path under /tmp derived from the folder;
#                 a socket path may not be longer than about 100 bytes)
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
DIR=${KORVO_DB_DIR:-$ROOT/.db}
mkdir -p "$DIR"
DIR=$(cd "$DIR" && pwd)
if [ -z "${KORVO_DB_SOCKET:-}" ]; then
  hash=$(printf '%s' "$DIR" | md5sum | cut -c1-10)
  KORVO_DB_SOCKET=/tmp/korvo-$hash/db.sock
fi
SOCK=$KORVO_DB_SOCKET
DATA=$DIR/data
PIDFILE=$DIR/server.pid
CNF=$DIR/server.cnf
# Temporary tables of this server only: servers of other checkouts (in other process
# namespaces, with the same pids) would otherwise meet in /tmp under the same file names.
TMP=$DIR/tmp

client() { mariadb --no-defaults -S "$SOCK" -uroot "$@"; }

write_cnf() {
  mkdir -p "$(dirname "$SOCK")"
  chmod 700 "$(dirname "$SOCK")"
  mkdir -p "$TMP"
  sed -e "s#@DATADIR@#$DATA#g" -e "s#@SOCKET@#$SOCK#g" -e "s#@PIDFILE@#$PIDFILE#g" -e "s#@TMPDIR@#$TMP#g" \
    "$ROOT/db/server.cnf" > "$CNF"
  if [ "$(id -u)" -eq 0 ]; then printf 'user=root\n' >> "$CNF"; fi
}

running() {
  [ -f "$PIDFILE" ] && kill -0 "$(cat "$PIDFILE")" 2>/dev/null
}

start() {
  if ! command -v mariadbd >/dev/null 2>&1 && [ ! -x /usr/sbin/mariadbd ]; then
    echo "db.sh: mariadbd not found; run scripts/install-packages.sh" >&2; exit 1
  fi
  if running; then return 0; fi
  write_cnf
  if [ ! -d "$DATA/mysql" ]; then
    # lower_case_table_names is fixed when the data folder is made: it is in the cnf.
    mariadb-install-db --defaults-file="$CNF" --auth-root-authentication-method=normal \
      --skip-test-db --skip-name-resolve --force > "$DIR/install.log" 2>&1 || { cat "$DIR/install.log" >&2; exit 1; }
  fi
  PATH=$PATH:/usr/sbin mariadbd --defaults-file="$CNF" > /dev/null 2>&1 &
  for _ in $(seq 1 300); do
    if client -e 'select 1' >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  echo "db.sh: the server did not start; see $DIR/server.log" >&2
  tail -n 20 "$DIR/server.log" >&2 || true
  exit 1
}

stop() {
  if [ -f "$PIDFILE" ]; then
    pid=$(cat "$PIDFILE")
    if kill "$pid" 2>/dev/null; then
      for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -9 "$pid" 2>/dev/null || true
    fi
    rm -f "$PIDFILE"
  fi
}

load() {
  # The schema folders are loaded in name order, each with its files in name order;
  # then the demo data.
  for f in "$ROOT"/db/schema/*/*.sql "$ROOT"/db/demo/*.sql; do
    [ -f "$f" ] || continue
    client --default-character-set=utf8mb4 < "$f" || { echo "db.sh: loading $f failed" >&2; exit 1; }
  done
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  load) load ;;
  restart-fresh) stop; rm -rf "$DATA"; start; load ;;
  socket) echo "$SOCK" ;;
  *) echo "usage: db.sh start|stop|load|restart-fresh|socket" >&2; exit 2 ;;
esac
