#!/usr/bin/env bash
# Builds (if needed) and runs the whole test suite; the GUI tests get a virtual display.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh"
cd "$root/build"
# -noreset: a bare server resets when its last client leaves, and a test program
# connecting at that moment dies of SIGPIPE on its first request; with one
# test program after another, that moment comes again and again.
xvfb-run -a -s "-noreset -screen 0 1280x1024x24" ctest --output-on-failure --parallel "$(nproc)" --timeout 900
