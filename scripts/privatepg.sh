# Sourced by scripts/test.sh and scripts/bench.sh: a private PostgreSQL server, a cluster made in a
# temporary folder, listening only on a socket there, owned by an unprivileged user (the server
# refuses to run as root).
#   start_private_server PREFIX [SETTING...]   starts it with the settings given (-c name=value);
#                                              true when started, with its socket folder in PG_DIR
#   stop_private_server                        stops it and removes the folder
start_private_server() {
  local prefix=$1
  shift
  PG_BIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1 || true)
  [ -n "$PG_BIN" ] && [ -x "$PG_BIN/initdb" ] || return 1
  PG_DIR=$(mktemp -d "/tmp/$prefix.XXXXXX")
  PG_OWNER=()
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres "$PG_DIR"
    PG_OWNER=(runuser -u postgres --)
  fi
  local options="-k $PG_DIR -c listen_addresses=''"
  for setting in "$@"; do options+=" -c $setting"; done
  "${PG_OWNER[@]}" "$PG_BIN/initdb" -D "$PG_DIR/data" -U postgres -A trust -E UTF8 --locale=C >/dev/null
  "${PG_OWNER[@]}" "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -l "$PG_DIR/server.log" -w -o "$options" start >/dev/null
}

stop_private_server() {
  "${PG_OWNER[@]}" "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$PG_DIR"
}
