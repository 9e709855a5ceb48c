#!/usr/bin/env bash
# Builds Orvela when needed and starts it on its embedded default data root.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build >/dev/null
exec build/bin/orvela "$@"
