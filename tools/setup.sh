#!/usr/bin/env bash
# Installs what building, running and testing the game need on Debian 12, when it is missing.
set -euo pipefail
PACKAGES=(build-essential cmake pkg-config git
  liballegro5-dev liballegro-audio5-dev liballegro-acodec5-dev liballegro-image5-dev
  liballegro-ttf5-dev liballegro-physfs5-dev liballegro-dialog5-dev libphysfs-dev
  libvorbis-dev libx11-dev libgtest-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri xdotool x11-utils imagemagick
  fonts-dejavu-core zip sox libsox-fmt-base vorbis-tools xdg-utils
  clang libclang-rt-14-dev)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
