#!/usr/bin/env bash
# make-patterns.sh [TOVRASK]
# Draws the interface background tiles of data/PATTERN as 24-bit Targa
# pictures with ImageMagick and converts them with TOVRASK /i, so that every
# pixel of each GIF is an index into the interface palette. TOVRASK defaults
# to the one of build/release or build/test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tovrask=$("$root/scripts/tovrask-path.sh" "${1:-}")
out="$root/data/PATTERN"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Each tile repeats without a seam: noise is blurred with tiled edges.
tile() { convert -size "$1" xc:gray50 -seed "$2" +noise Random -virtual-pixel tile "${@:3}"; }

# STONE: a grey granite around the interface grey, error-diffused.
tile 64x64 3 -blur 0x1.5 -colorspace Gray -auto-level +level 42%,78% -depth 8 -type TrueColor TGA:STONE.TGA
"$tovrask" STONE /i /f >/dev/null
# BRUSHED: horizontal streaks of brushed metal.
tile 64x32 11 -motion-blur 0x12+0 -motion-blur 0x12+180 -colorspace Gray -auto-level -level -60%,160% \
    -depth 8 -type TrueColor TGA:BRUSHED.TGA
"$tovrask" BRUSHED /i /f >/dev/null
# GRAIN: a fine light grain.
tile 32x32 7 -blur 0x0.8 -colorspace Gray -auto-level +level 55%,80% -depth 8 -type TrueColor TGA:GRAIN.TGA
"$tovrask" GRAIN /i /f >/dev/null
# BLUEPRNT: a blueprint grid in plain palette colours (no dithering).
convert -size 32x32 xc:'#0000aa' -fill none -stroke '#001faa' -draw 'line 0,15 31,15' -draw 'line 15,0 15,31' \
    -stroke '#3f9fff' -draw 'line 0,31 31,31' -draw 'line 31,0 31,31' +antialias -depth 8 -type TrueColor \
    TGA:BLUEPRNT.TGA
"$tovrask" BLUEPRNT /i >/dev/null

mkdir -p "$out"
cp STONE.GIF BRUSHED.GIF GRAIN.GIF BLUEPRNT.GIF "$out/"
echo "patterns written to $out"
