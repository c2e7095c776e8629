#!/usr/bin/env bash
# Builds what is needed and runs gamehost on the demo game. Extra arguments go to gamehost
# (for example --screenshot shot.png). Without a display it runs under a virtual X display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc)" --target gamehost demo_bundle
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/gamehost "$@"
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/gamehost "$@"
