#!/usr/bin/env bash
# Builds the benchmarks (the test command does not) and runs the one named, showing each step.
# Usage: scripts/bench.sh                  builds every benchmark into build/bench/
#        scripts/bench.sh NAME [ARGS...]   builds bench_NAME and runs it with ARGS (NAME may be
#                                          given with or without its "bench_"); bench/README*.md
#                                          say what each one measures and takes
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
echo "==> Running $name $*"
exec "build/bench/$name" "$@"
