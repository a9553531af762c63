#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# into build-fuzz/ (or $FUZZ_BUILD_DIR) and runs one of them for SECONDS (default 60).
#   ./scripts/fuzz.sh scene_file 600
# Targets: record_text tables scene_file template_file save_import prefs_line sheet_cells
# promo_manifest replay_file asset_json (fuzz/).
# New inputs go to build-fuzz/fuzz/found/TARGET; a crash is written to the current folder as
# crash-*: copy it into fuzz/corpus/TARGET once it is fixed, so CTest keeps replaying it.
set -euo pipefail
cd "$(dirname "$0")/.."
targets="record_text tables scene_file template_file save_import prefs_line sheet_cells promo_manifest replay_file asset_json"
target="${1:-}"
seconds="${2:-60}"
if [[ -z "$target" || " $targets " != *" $target "* ]]; then
  echo "usage: scripts/fuzz.sh TARGET [SECONDS]   (TARGET: $targets)" >&2
  exit 2
fi
bash scripts/install-deps.sh
# clang and its sanitizer and libFuzzer runtimes are only needed here.
if ! command -v clang++ >/dev/null || ! dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q "ok installed"; then
  SUDO=""; if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev
fi
build="${FUZZ_BUILD_DIR:-build-fuzz}"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBULWARK_SANITIZE=ON -DBULWARK_FUZZ=ON -DBULWARK_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target "fuzz_$target"
found="$build/fuzz/found/$target"
mkdir -p "$found"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
exec "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 \
  "$found" "fuzz/corpus/$target"
