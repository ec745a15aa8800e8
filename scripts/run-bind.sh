#!/usr/bin/env bash
# Installs what is missing, builds and starts PairlineBind on the current display,
# in station/PairlineBind of the checkout.
exec "$(dirname "$0")/run.sh" PairlineBind "$@"
