#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
FEROLT_WITH_TESTS=1 bash scripts/install-deps.sh
bash scripts/build.sh
BUILD_DIR=${FEROLT_BUILD_DIR:-build}
cd "$BUILD_DIR"
ctest --output-on-failure --parallel "$(nproc)" --timeout 1200
