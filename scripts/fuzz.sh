#!/usr/bin/env bash
# Runs every fuzz target found in the build folder for the given number of seconds,
# seeded from tests/data/fuzz/<target>/ when that folder exists.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
seconds=${2:-30}
shopt -s nullglob
targets=("$dir"/fuzz/fuzz_*)
[ ${#targets[@]} -eq 0 ] && { echo "no fuzz targets"; exit 0; }
pids=()
corpora=()
trap 'rm -rf "${corpora[@]}"' EXIT
for t in "${targets[@]}"; do
  # The build folder of fuzz/ is here too: take executable files only.
  [ -f "$t" ] && [ -x "$t" ] || continue
  name=$(basename "$t")
  corpus=$(mktemp -d)
  corpora+=("$corpus")
  seeds=()
  [ -d "$top/tests/data/fuzz/$name" ] && seeds=("$top/tests/data/fuzz/$name")
  echo "fuzzing $name for ${seconds}s"
  "$t" -max_total_time="$seconds" -print_final_stats=0 "$corpus" "${seeds[@]}" >"$dir/$name.log" 2>&1 &
  pids+=("$!:$name")
done
status=0
for entry in "${pids[@]}"; do
  pid=${entry%%:*}; name=${entry#*:}
  if ! wait "$pid"; then
    echo "fuzz target $name failed:"; tail -40 "$dir/$name.log"; status=1
  fi
done
exit $status
