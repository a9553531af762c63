#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Bulwark needs.
# Idempotent: packages already present are skipped, so running it twice is harmless.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsqlite3-dev libssl-dev openssl nlohmann-json3-dev libglm-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libepoxy-dev
  libbullet-dev librecast-dev
  libcurl4-openssl-dev libcpp-httplib-dev
  libfontconfig-dev libicu-dev libstb-dev libimgui-dev
  fonts-noto-core fonts-noto-cjk
  xvfb xauth libgl1-mesa-dri python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "install-deps: sudo is not installed; run it once as root: su -c 'bash $(cd "$(dirname "$0")" && pwd)/install-deps.sh'" >&2
    exit 1
  fi
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
