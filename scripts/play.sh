#!/usr/bin/env bash
# Builds Bulwark and starts the game; any arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec "${BUILD_DIR:-build}/app/bulwark" "$@"
