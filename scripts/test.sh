#!/usr/bin/env bash
# Builds Bulwark and runs every test (unit tests, the content checker, the smoke tests).
# Any arguments go to CMake: BUILD_DIR=build-asan ./scripts/test.sh -DBULWARK_SANITIZE=ON
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh "$@"
cd "${BUILD_DIR:-build}"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
