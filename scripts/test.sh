#!/usr/bin/env bash
# Installs what is missing (the test command's packages too), builds the program and the tests
# from nothing if needed (not the benchmarks: scripts/bench.sh), and runs every test headless:
# each test folder once on SQLite and once (the *_pg entries) on a private PostgreSQL server.
set -euo pipefail
cd "$(dirname "$0")/.."
t0=$(date +%s)
scripts/setup.sh --tests build
t1=$(date +%s)
echo "setup and build: $((t1 - t0)) s"
export QT_QPA_PLATFORM=offscreen
# The private servers below are stopped, and their folders removed, however the run ends.
at_exit=()
trap 'for f in "${at_exit[@]}"; do "$f"; done' EXIT

# The private server, removed when the tests end (scripts/privatepg.sh).
. scripts/privatepg.sh
if start_private_server orvela-pg fsync=off synchronous_commit=off full_page_writes=off max_connections=200 \
  autovacuum=off jit=off; then
  at_exit+=(stop_private_server)
  export ORVELA_TEST_PGHOST="$PG_DIR" ORVELA_TEST_PGUSER=postgres
else
  echo "PostgreSQL is not installed: the *_pg tests are skipped."
fi

# The private print scheduler: configuration, spool, logs and printed output in a temporary folder,
# listening only on a socket there; each print test process adds its own queues to it. CUPS_SERVER
# points every program of the run at it, so nothing reaches the machine's own scheduler or printers.
if [ -x /usr/sbin/cupsd ] && command -v lpstat >/dev/null; then
  CUPS_DIR=$(mktemp -d /tmp/orvela-cups.XXXXXX)
  chmod 755 "$CUPS_DIR"
  mkdir -p "$CUPS_DIR/conf/ppd" "$CUPS_DIR/spool/tmp" "$CUPS_DIR/cache" "$CUPS_DIR/state" "$CUPS_DIR/log"
  # Jobs run as lp when the scheduler runs as root, as the user otherwise.
  cups_user=$(id -un) cups_group=$(id -gn)
  if [ "$(id -u)" -eq 0 ]; then cups_user=lp cups_group=lp; fi
  cat >"$CUPS_DIR/conf/cups-files.conf" <<CONF
ServerRoot $CUPS_DIR/conf
StateDir $CUPS_DIR/state
CacheDir $CUPS_DIR/cache
RequestRoot $CUPS_DIR/spool
TempDir $CUPS_DIR/spool/tmp
ErrorLog $CUPS_DIR/log/error_log
AccessLog $CUPS_DIR/log/access_log
PageLog $CUPS_DIR/log/page_log
Printcap $CUPS_DIR/printcap
FileDevice Yes
User $cups_user
Group $cups_group
SystemGroup $(id -gn)
CONF
  # Only this run's programs reach the socket: no authentication, every operation allowed.
  cat >"$CUPS_DIR/conf/cupsd.conf" <<CONF
Listen $CUPS_DIR/cups.sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  /usr/sbin/cupsd -f -c "$CUPS_DIR/conf/cupsd.conf" -s "$CUPS_DIR/conf/cups-files.conf" \
    >"$CUPS_DIR/log/cupsd.out" 2>&1 &
  CUPS_PID=$!
  stop_cups() {
    kill "$CUPS_PID" 2>/dev/null && wait "$CUPS_PID" 2>/dev/null || true
    rm -rf "$CUPS_DIR"
  }
  at_exit+=(stop_cups)
  export CUPS_SERVER="$CUPS_DIR/cups.sock"
  for _ in $(seq 50); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    sleep 0.2
  done
  if lpstat -r 2>/dev/null | grep -q "is running"; then
    export ORVELA_TEST_CUPS_SERVER="$CUPS_SERVER"
  else
    echo "The private print scheduler did not start: the print queue tests are skipped."
    cat "$CUPS_DIR/log/cupsd.out" "$CUPS_DIR/log/error_log" 2>/dev/null || true
  fi
else
  echo "CUPS is not installed: the print queue tests are skipped."
fi

ctest --test-dir build --output-on-failure --parallel "$(nproc)"
t2=$(date +%s)
echo "tests: $((t2 - t1)) s"
