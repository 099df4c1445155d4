#!/usr/bin/env bash
# Configures and builds Ferolt into build/ (Ninja, ccache where present).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${FEROLT_BUILD_DIR:-build}
# Let a fresh clone in another folder reuse what ccache already holds.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
# Every target compiles with the one precompiled header; without these ccache caches nothing.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${FEROLT_BUILD_TYPE:-Release} "$@" >/dev/null
# FEROLT_TARGETS: build only these (the run command builds just the program);
# CMAKE_BUILD_PARALLEL_LEVEL caps the jobs on a shared machine.
cmake --build "$BUILD_DIR" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" ${FEROLT_TARGETS:+--target $FEROLT_TARGETS}
