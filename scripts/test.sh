#!/usr/bin/env bash
# Sets everything up and runs every test; render tests get a virtual display from xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
xvfb-run -a -s "-screen 0 1280x720x24" ctest --test-dir build --output-on-failure -j "$jobs"
scripts/sanitize.sh  # the sanitizer build's tests, an autopilot level per mode, and a short run of each fuzzer
scripts/web.sh --test  # the browser build, played in headless chromium (tests/web/run.mjs)
