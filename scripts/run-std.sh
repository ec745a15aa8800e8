#!/usr/bin/env bash
# Installs what is missing, builds and starts PairlineStd on the current display,
# in station/PairlineStd of the checkout (any argument starts it in loader mode).
exec "$(dirname "$0")/run.sh" PairlineStd "$@"
