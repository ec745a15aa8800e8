#!/usr/bin/env bash
# Draws the programs' windows that README.md shows and writes them to docs/images/
# (test_docs_images checks that they stay what the programs draw). Builds in the
# folder PAIRLINE_BUILD_DIR names (default build/).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${PAIRLINE_BUILD_DIR:-$top/build}
"$top/scripts/install-deps.sh"
BUILD_TARGET=test_docs_images "$top/scripts/build.sh" "$dir"
PAIRLINE_UPDATE_DOCS_IMAGES=1 QT_QPA_PLATFORM=offscreen "$dir/tests/docs/test_docs_images"
