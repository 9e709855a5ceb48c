#!/usr/bin/env bash
# Installs what is missing, builds from nothing if needed, and runs every test headless:
# each test folder once on SQLite and once (the *_pg entries) on a private PostgreSQL server.
set -euo pipefail
cd "$(dirname "$0")/.."
t0=$(date +%s)
scripts/setup.sh build
t1=$(date +%s)
echo "setup and build: $((t1 - t0)) s"
export QT_QPA_PLATFORM=offscreen

# The private server: a cluster in a temporary folder, listening only on a socket there, owned by
# an unprivileged user (the server refuses to run as root), removed when the tests end.
PG_BIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1 || true)
if [ -n "$PG_BIN" ] && [ -x "$PG_BIN/initdb" ]; then
  PG_DIR=$(mktemp -d /tmp/orvela-pg.XXXXXX)
  as_owner=()
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres "$PG_DIR"
    as_owner=(runuser -u postgres --)
  fi
  stop_server() {
    "${as_owner[@]}" "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$PG_DIR"
  }
  trap stop_server EXIT
  "${as_owner[@]}" "$PG_BIN/initdb" -D "$PG_DIR/data" -U postgres -A trust -E UTF8 --locale=C >/dev/null
  "${as_owner[@]}" "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -l "$PG_DIR/server.log" -w \
    -o "-k $PG_DIR -c listen_addresses='' -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
    start >/dev/null
  export ORVELA_TEST_PGHOST="$PG_DIR" ORVELA_TEST_PGUSER=postgres
else
  echo "PostgreSQL is not installed: the *_pg tests are skipped."
fi

ctest --test-dir build --output-on-failure --parallel "$(nproc)"
t2=$(date +%s)
echo "tests: $((t2 - t1)) s"
