#!/usr/bin/env bash
# Installs every build, test and run dependency from Debian's packages.
# Does nothing when all of them are already there, so every script may call it first.
set -euo pipefail

packages=(
  cmake ninja-build ccache mold g++ pkg-config git
  qt6-base-dev qt6-base-dev-tools libgl-dev libvulkan-dev libxkbcommon-dev
  qcoro-qt6-dev
  qtkeychain-qt6-dev gnome-keyring dbus libsecret-tools
  qt6-svg-dev qt6-multimedia-dev qt6-httpserver-dev qt6-websockets-dev
  qt6-translations-l10n tzdata locales
  fonts-inter fonts-material-design-icons-iconfont fonts-noto-color-emoji
  libzxing-dev libcsv-dev librlottie-dev libcups2-dev cups libsimdjson-dev
  iso-codes python3
  libbenchmark-dev clang libclang-rt-14-dev
  xvfb xauth libxdamage-dev
  stress-ng
  mingw-w64 g++-mingw-w64-x86-64 wine64
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "[install-deps] installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
