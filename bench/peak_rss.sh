#!/usr/bin/env bash
# The windowed game's peak memory in one scene: runs build/app/bulwark under Xvfb on three
# pinned cores (the rasteriser starts a thread for each core it may use, and each holds memory
# of its own), reads /proc/PID/status every 0.1 s and prints the peak resident size (VmHWM),
# its anonymous and shared part (what the game and the driver allocated) and its largest
# file-backed part (library code, mostly Mesa's LLVM; the system takes such pages back when
# memory is short, so that part varies from run to run).
# The run is a counted capture (--frames and --screenshot), so it steps at a fixed 1/60 s; the
# peak before its last three seconds leaves out the screenshot, whose picture and PNG encoding add
# about 20 MB at 2340x1080. The lobby runs 600 frames; a battle (stage 42 of a mission scene,
# the bot playing) 1200.
# Usage: bench/peak_rss.sh SCENE WxH LEVEL [CORES]   e.g. bench/peak_rss.sh 3_Lobby 2340x1080 2 3-5
# (LEVEL is the graphics level, 0 fast to 2 best; BULWARK=path measures another build.)
set -euo pipefail
game="${BULWARK:-$(cd "$(dirname "$0")/.." && pwd)/build/app/bulwark}"

if [ "${1:-}" = --sample ]; then  # under Xvfb: run the game, print "seconds VmHWM anon file shm"
  shift
  "$game" "$@" > /dev/null 2>&1 &
  pid=$! start=$EPOCHREALTIME
  while kill -0 "$pid" 2> /dev/null; do
    status=$(awk '/^VmHWM|^RssAnon|^RssFile|^RssShmem/ { printf "%s ", $2 }' \
      "/proc/$pid/status" 2> /dev/null) || true
    [ -n "$status" ] && awk -v a="$EPOCHREALTIME" -v b="$start" -v s="$status" \
      'BEGIN { print a - b, s }'
    sleep 0.1
  done
  wait "$pid"
  exit
fi

scene="$1" size="$2" level="$3" cores="${4:-0-2}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf '{"key": "QUALITY", "type": "int", "value": %d}\n{"key": "STAGE", "type": "int", "value": 42}\n{"key": "MODE_TYPE", "type": "int", "value": 0}\n' \
  "$level" | "$game" prefs set --data-dir "$work/data" > /dev/null
frames=(--frames 600)
[ "$scene" = 3_Lobby ] || frames=(--autoplay --frames 1200)
taskset -c "$cores" xvfb-run -a -s "-screen 0 ${size}x24" bash "$0" --sample --window "$size" \
  --data-dir "$work/data" --offline --scene "$scene" "${frames[@]}" --screenshot "$work/last.png" \
  > "$work/trace" || { echo "peak_rss: the game failed in $scene" >&2; exit 1; }
awk -v name="$scene $size level $level" '
  NF == 5 { t[NR] = $1; hwm[NR] = $2; anon[NR] = $3 + $5; file[NR] = $4; end = $1; n = NR }
  END {
    for (i = 1; i <= n; ++i) {
      if (hwm[i] > capture) capture = hwm[i]
      if (t[i] > end - 3) continue
      if (hwm[i] > peak) peak = hwm[i]
      if (anon[i] > a) a = anon[i]
      if (file[i] > f) f = file[i]
    }
    printf "%s: peak RSS %.1f MB (%.1f with the screenshot), anonymous and shared %.1f MB, file-backed at most %.1f MB\n",
      name, peak / 1024, capture / 1024, a / 1024, f / 1024
  }' "$work/trace"
