#!/usr/bin/env bash
# Installs what is missing, builds and starts PairlineBind on the current display.
exec "$(dirname "$0")/run.sh" PairlineBind "$@"
