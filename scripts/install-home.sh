#!/usr/bin/env bash
# install-home.sh BUILD_DIR HOME_DIR
# Lays out an installation: copies data/ when HOME_DIR holds none yet, and
# always refreshes the programs from BUILD_DIR.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
home=$2
if [ ! -d "$home/SYSTEM" ]; then
    mkdir -p "$home"
    cp -R "$root/data/." "$home/"
    find "$home" -name .keep -delete
fi
mkdir -p "$home/SYSTEM" "$home/POVRAY"
install -m 755 "$build/modeller/modeller" "$home/SYSTEM/MODELLER.OVL"
install -m 755 "$build/launcher/mirdan" "$home/MIRDAN"
install -m 755 "$build/tools/thumbs/galmerin" "$home/GALMERIN"
install -m 755 "$build/tools/tga2gif/tovrask" "$home/TOVRASK"
povray=$(command -v povray || true)
if [ -n "$povray" ]; then
    ln -sf "$povray" "$home/POVRAY/POVRAY"
fi
