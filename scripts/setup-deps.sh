#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the programs need,
# when they are missing. Uses sudo when not run as root.
set -euo pipefail
packages=(
    build-essential cmake pkg-config clang libclang-rt-14-dev
    libsdl2-dev libpng-dev libgtest-dev libgmock-dev libbenchmark-dev
    povray povray-includes imagemagick libgif-dev giflib-tools
    fonts-dejavu-core fonts-liberation2 fonts-freefont-ttf fonts-noto-core fonts-povray fonttools
    xfonts-75dpi xfonts-100dpi xfonts-base libpolyclipping-dev
    xvfb libx11-dev libxtst-dev util-linux
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
