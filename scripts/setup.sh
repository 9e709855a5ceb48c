#!/usr/bin/env bash
# Installs the Debian packages a build needs (once), configures the build and compiles it, showing
# each step.
# Usage: scripts/setup.sh [--program|--tests|--benchmarks] [build-dir [target...]]
#   --program     the packages the program needs to build and run (scripts/run.sh)
#   --tests       those and the test command's: a PostgreSQL server, CUPS with its PDF printer,
#                 googletest, clang-format, pdftotext and an FTP server for Python (scripts/test.sh)
#   --benchmarks  the program's and cairo, the report bench's reference writer (scripts/bench.sh)
#   (none)        all of them: the program, the tests and the benchmarks
#   A new build directory builds what the option names; an existing one gets the tests or the
#   benchmarks added when the option asks for them. No target: everything the build has.
set -euo pipefail
cd "$(dirname "$0")/.."
MODE=all
case "${1:-}" in
  --program | --tests | --benchmarks) MODE="${1#--}"; shift ;;
esac
BUILD_DIR="${1:-build}"
shift || true
TARGETS=("$@")

PACKAGES=(build-essential cmake ninja-build pkg-config ccache python3
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-image-formats-plugins qt6-translations-l10n
  libqt6sql6-sqlite libqt6sql6-psql libgl-dev libsqlite3-dev libsodium-dev libcurl4-openssl-dev
  fonts-liberation cups-client)
TEST_PACKAGES=(postgresql cups printer-driver-cups-pdf poppler-utils python3-pyftpdlib clang-format
  libgtest-dev libgmock-dev googletest)
BENCH_PACKAGES=(libcairo2-dev)
case "$MODE" in
  tests) PACKAGES+=("${TEST_PACKAGES[@]}") ;;
  benchmarks) PACKAGES+=("${BENCH_PACKAGES[@]}") ;;
  all) PACKAGES+=("${TEST_PACKAGES[@]}" "${BENCH_PACKAGES[@]}") ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "==> Installing ${#missing[@]} Debian packages (once): ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# A build made here compiles in bundles (several files as one unit: a first build takes about a
# third of the time). The test build carries line tables only as debug information.
on() { [ "$1" = "$MODE" ] || [ "$MODE" = all ] && echo ON || echo OFF; }
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  echo "==> Configuring the build in $BUILD_DIR/ (once)"
  debug=full
  [ "$MODE" = tests ] && debug=lines
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVELA_BUNDLES=ON \
    -DORVELA_TESTS="$(on tests)" -DORVELA_BENCHMARKS="$(on benchmarks)" -DORVELA_DEBUG_INFO=$debug
else
  for what in tests benchmarks; do
    option=ORVELA_${what^^}
    if [ "$(on $what)" = ON ] && ! grep -q "^$option:BOOL=ON" "$BUILD_DIR/CMakeCache.txt"; then
      echo "==> Adding the $what to the build in $BUILD_DIR/"
      cmake -D$option=ON "$BUILD_DIR"
    fi
  done
fi
# A Q_OBJECT header added to an existing build is not always seen by automoc; a fresh scan
# of each target costs a second and keeps incremental builds honest.
find "$BUILD_DIR" -path '*_autogen/timestamp' -delete 2>/dev/null || true
echo "==> Building ${TARGETS[*]:-everything} with $(nproc) jobs"
cmake --build "$BUILD_DIR" --parallel "$(nproc)" ${TARGETS[@]:+--target "${TARGETS[@]}"}
