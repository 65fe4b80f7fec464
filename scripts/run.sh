#!/usr/bin/env bash
# Sets everything up and starts the game: in a window when there is a display, otherwise a headless run that
# drives the first level for a while and exits (pass your own options to choose).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && $# -eq 0 ]]; then
  echo "run: no display here; running the game headless (see README for options)"
  exec build/parkwell --headless --frames 600
fi
exec build/parkwell "$@"
