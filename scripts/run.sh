#!/usr/bin/env bash
# Builds the program (only the program: no tests, no benchmarks) when needed and starts it on its
# embedded default data root. The first start installs the program's packages and compiles it,
# which takes minutes (README.md, "The two commands", gives the time measured on 2 cores); the
# steps are shown as they happen. Later starts are quick.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -x build/bin/orvela ]; then
  echo "==> First start: installing what is missing and compiling Orvela; this takes minutes,"
  echo "    plus the package download. Later starts take seconds."
fi
scripts/setup.sh --program build orvela
echo "==> Starting Orvela"
exec build/bin/orvela "$@"
