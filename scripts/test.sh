#!/usr/bin/env bash
# Installs what is missing, builds from nothing if needed, and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
t0=$(date +%s)
scripts/setup.sh build
t1=$(date +%s)
echo "setup and build: $((t1 - t0)) s"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
t2=$(date +%s)
echo "tests: $((t2 - t1)) s"
