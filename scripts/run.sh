#!/usr/bin/env bash
# Installs what is missing, builds and starts one of the programs on the current
# display: scripts/run.sh PairlineBind|PairlineStd [arguments of the program].
# PAIRLINE_BUILD_DIR names the build folder (default build/); a folder configured
# before keeps its build type, a new one is configured as RelWithDebInfo.
# The program runs in a folder of its own, station/<program> of the checkout
# (created when missing; git ignores it), where it keeps its "TX.ini": the two
# programs read SoftISS the opposite way round, so one file cannot serve both.
# Its log (standard error) shows on the terminal and is appended to
# <program>.log there, each line with its date and time, so it outlasts restarts.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
program=${1:?which program: PairlineBind or PairlineStd}
shift
case "$program" in
  PairlineBind|PairlineStd) ;;
  *) echo "no such program: $program (PairlineBind or PairlineStd)" >&2; exit 2 ;;
esac
dir=${PAIRLINE_BUILD_DIR:-$top/build}
case "$dir" in /*) ;; *) dir=$PWD/$dir ;; esac
"$top/scripts/install-deps.sh"
if [ -f "$dir/CMakeCache.txt" ]; then
  cmake --build "$dir" -j "$(nproc)" --target "$program"
else
  BUILD_TARGET=$program "$top/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
station=$top/station/$program
mkdir -p "$station"
cd "$station"
if [ -z "${QT_MESSAGE_PATTERN+set}" ]; then
  export QT_MESSAGE_PATTERN='%{time yyyy-MM-dd hh:mm:ss} %{if-category}%{category}: %{endif}%{message}'
fi
# tee ignores the terminal's Ctrl+C and a reader of the terminal side that went
# away, so the file gets every line up to the program's end.
exec 2> >(tee -a -i -p "$program.log" >&2)
exec "$dir/apps/$program" "$@"
