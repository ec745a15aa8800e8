#!/usr/bin/env bash
# Configures and builds into the folder given (default build/); extra arguments go to CMake.
# BUILD_TARGET, when set, builds only that target.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$top/build}
shift || true
cmake -S "$top" -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)" ${BUILD_TARGET:+--target "$BUILD_TARGET"}
