#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every test, then runs each fuzz target briefly. Exits non-zero on any failure.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen

"$top/scripts/build.sh" "$top/build-test" -DCMAKE_BUILD_TYPE=Debug -DPAIRLINE_SANITIZE=ON
(cd "$top/build-test" && ctest --output-on-failure -j "$(nproc)" --timeout 300)

# Fuzz targets need clang's libFuzzer; each runs for FUZZ_SECONDS (default 30).
BUILD_TARGET=fuzz_all "$top/scripts/build.sh" "$top/build-fuzz" -DCMAKE_CXX_COMPILER=clang++ -DPAIRLINE_FUZZ=ON \
  -DPAIRLINE_TESTS=OFF -DPAIRLINE_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
"$top/scripts/fuzz.sh" "$top/build-fuzz" "${FUZZ_SECONDS:-30}"
