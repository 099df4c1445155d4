#!/usr/bin/env bash
# Installs what is missing, builds Ferolt and starts it on its demo company.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
FEROLT_TARGETS=Ferolt bash scripts/build.sh
BUILD_DIR=${FEROLT_BUILD_DIR:-build}
exec "$BUILD_DIR/bin/Ferolt" "$@"
