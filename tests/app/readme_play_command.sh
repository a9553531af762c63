#!/usr/bin/env bash
# The README's first command as a player types it: ./scripts/play.sh builds (nothing to do in
# a built tree) and starts the game; a few frames and a screenshot end it instead of a player.
# Usage: readme_play_command.sh BUILD_DIR BUILD_TYPE OUT_DIR
set -euo pipefail
build_dir="$1" build_type="$2" out="$3"
rm -rf "$out" && mkdir -p "$out"
cd "$(dirname "$0")/../.."
BUILD_DIR="$build_dir" BUILD_TYPE="$build_type" BULWARK_DATA_DIR="$out/data" \
  xvfb-run -a -s "-screen 0 1280x720x24" ./scripts/play.sh --frames 30 --screenshot "$out/play.png"
test -s "$out/play.png" || { echo "play.sh wrote no screenshot" >&2; exit 1; }
echo "play.sh ran and wrote $out/play.png"
