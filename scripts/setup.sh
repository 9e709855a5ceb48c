#!/usr/bin/env bash
# Installs the Debian packages Orvela needs (once) and builds it, showing each step.
# Usage: scripts/setup.sh [build-dir [target...]]   (no target: everything, tests and benchmarks too)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${1:-build}"
shift || true
TARGETS=("$@")

PACKAGES=(build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6sql6-sqlite libqt6sql6-psql postgresql libgl-dev
  qt6-translations-l10n libsqlite3-dev libsodium-dev libcurl4-openssl-dev libcairo2-dev
  fonts-liberation poppler-utils python3 python3-pyftpdlib clang-format
  cups cups-client printer-driver-cups-pdf
  qt6-image-formats-plugins
  libgtest-dev libgmock-dev googletest)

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

if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  echo "==> Configuring the build in $BUILD_DIR/ (once)"
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
# A Q_OBJECT header added to an existing build is not always seen by automoc; a fresh scan
# of each target costs a second and keeps incremental builds honest.
find "$BUILD_DIR" -path '*_autogen/timestamp' -delete 2>/dev/null || true
echo "==> Building ${TARGETS[*]:-everything} with $(nproc) jobs"
cmake --build "$BUILD_DIR" --parallel "$(nproc)" ${TARGETS[@]:+--target "${TARGETS[@]}"}
