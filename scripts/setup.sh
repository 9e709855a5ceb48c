#!/usr/bin/env bash
# Installs the Debian packages Orvela needs (once) and builds it.
# Usage: scripts/setup.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${1:-build}"

PACKAGES=(build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6sql6-sqlite libqt6sql6-psql postgresql libgl-dev
  libsqlite3-dev libsodium-dev libcurl4-openssl-dev
  fonts-liberation poppler-utils python3-pyftpdlib
  libgtest-dev libgmock-dev googletest)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
# A Q_OBJECT header added to an existing build is not always seen by automoc; a fresh scan
# of each target costs a second and keeps incremental builds honest.
find "$BUILD_DIR" -path '*_autogen/timestamp' -delete 2>/dev/null || true
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
