#!/usr/bin/env bash
# The README's first command as a player types it: ./scripts/play.sh builds (nothing to do in
# a built tree) and starts the game; frames enough for the start-up chain and a screenshot
# end it instead of a player. It passes when the start-up reached the lobby and the picture
# shows it: the window's size and the lobby's many colours, not a black or one-colour screen.
# Usage: readme_play_command.sh BUILD_DIR BUILD_TYPE OUT_DIR
set -euo pipefail
build_dir="$1" build_type="$2" out="$3"
rm -rf "$out" && mkdir -p "$out"
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here/../.."
BUILD_DIR="$build_dir" BUILD_TYPE="$build_type" BULWARK_DATA_DIR="$out/data" \
  xvfb-run -a -s "-screen 0 1280x720x24" ./scripts/play.sh --frames 600 --verbose \
  --screenshot "$out/play.png" 2> "$out/stderr"
grep -q "^Scene: 3_Lobby" "$out/stderr" || {
  echo "the start-up did not reach the lobby in 600 frames; the log:" >&2
  cat "$out/stderr" >&2
  exit 1
}
read -r size colours dominant < <(python3 "$here/png_colours.py" "$out/play.png")
echo "play.sh ran and wrote $out/play.png: $size, $colours colours, the commonest on $dominant"
[ "$size" = 1280x720 ] || { echo "the screenshot is $size, not the window's 1280x720" >&2; exit 1; }
# The lobby measures about 350 colours with the commonest on 0.16 of the picture; the black
# loading screen and the logo on black have a few dozen at most, the commonest on most of it.
awk -v c="$colours" -v d="$dominant" 'BEGIN { exit !(c >= 40 && d < 0.6) }' || {
  echo "the screenshot has too few colours for the lobby" >&2
  exit 1
}
