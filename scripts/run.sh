#!/usr/bin/env bash
# Sets everything up and starts the game: in a window when there is a display, otherwise a headless run in which
# the autopilot plays the first level and reports how it went (pass your own options to choose).
set -euo pipefail
cd "$(dirname "$0")/.."
PARKWELL_TARGET=parkwell scripts/setup.sh
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && $# -eq 0 ]]; then
  echo "run: no display here; the autopilot plays the first level headless (see README for options)"
  exec build/parkwell --headless --autopilot --mode 0 --level 0
fi
exec build/parkwell "$@"
