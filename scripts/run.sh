#!/usr/bin/env bash
# Builds the program (only the program: no tests, no benchmarks) when needed and starts it on its
# embedded default data root. The first start installs and compiles, which takes minutes; the
# steps are shown as they happen. Later starts are quick.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -x build/bin/orvela ]; then
  echo "==> First start: installing what is missing and compiling Orvela (about a minute on 4 cores,"
  echo "    up to 5 on 2 cores, plus the package download); later starts take seconds"
fi
scripts/setup.sh build orvela
echo "==> Starting Orvela"
exec build/bin/orvela "$@"
