#!/usr/bin/env bash
# Runs the start-up benchmark under an Xvfb of its own.
#   startup.sh BIN_FOLDER [RUNS]
set -euo pipefail
bin=$1
. "$(dirname "$0")/../tests/e2e/xvfb-session.sh"
start_xvfb 96
QT_QPA_PLATFORM=xcb "$bin/pk_bench_startup" "$bin/pk_startup_probe" "$bin/pk_bare_window" "${2:-15}"
