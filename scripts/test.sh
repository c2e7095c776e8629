#!/usr/bin/env bash
# The test command: installs what is missing, builds, and runs the whole suite.
# GAMEHOST_BUILD_DIR picks the build folder (default build); GAMEHOST_SANITIZE=ON builds with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
build=${GAMEHOST_BUILD_DIR:-build}
cmake -S . -B "$build" -DGAMEHOST_SANITIZE="${GAMEHOST_SANITIZE:-OFF}" >/dev/null
cmake --build "$build" -j "$(nproc)"
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600
