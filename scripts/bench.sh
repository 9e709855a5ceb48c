#!/usr/bin/env bash
# Builds the benchmarks (the test command does not) and runs the one named, showing each step.
# Usage: scripts/bench.sh                  builds every benchmark into build/bench/
#        scripts/bench.sh NAME [ARGS...]   builds bench_NAME and runs it with ARGS (NAME may be
#                                          given with or without its "bench_"); bench/README*.md
#                                          say what each one measures and takes. A bench of the
#                                          data server runs on a private one started for it unless
#                                          ORVELA_BENCH_PGHOST names one
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -eq 0 ]; then
  exec scripts/setup.sh --benchmarks build
fi
name="bench_${1#bench_}"
shift
targets=("$name")
[ "$name" = bench_startup ] && targets+=(bench_bare_window)
scripts/setup.sh --benchmarks build "${targets[@]}"

# A bench that measures the data server (it reads ORVELA_BENCH_PGHOST) gets a private one unless a
# server is named (scripts/privatepg.sh), with the settings of an office server: shared_buffers
# 512MB, the rest PostgreSQL's defaults. It is stopped and removed when the bench ends.
if [ -z "${ORVELA_BENCH_PGHOST:-}" ] && grep -q ORVELA_BENCH_PGHOST "bench/$name.cpp"; then
  . scripts/privatepg.sh
  if start_private_server orvela-benchpg shared_buffers=512MB; then
    trap stop_private_server EXIT
    echo "==> Started a private PostgreSQL server in $PG_DIR (shared_buffers 512MB)"
    export ORVELA_BENCH_PGHOST="$PG_DIR" ORVELA_BENCH_PGUSER=postgres
  else
    echo "==> PostgreSQL is not installed (apt-get install postgresql): the server part is skipped"
  fi
fi
echo "==> Running $name $*"
"build/bench/$name" "$@"
