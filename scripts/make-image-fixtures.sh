#!/usr/bin/env bash
# Remakes the picture fixtures of tests/fixtures/images with POV-Ray,
# ImageMagick and giflib's gifbuild. Needs povray, imagemagick, giflib-tools.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/tests/fixtures/images"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# A tiny render: the same scene as Targa (raw, run-length, 32-bit) and as PPM,
# whose pixels are the oracle for the Targa reader.
cat > scene.pov <<'POV'
camera { location <0,1,-4> look_at <0,0.5,0> }
light_source { <3,5,-4> rgb 1 }
background { rgb <0.2,0.3,0.5> }
sphere { <0,0.7,0>, 0.7 pigment { rgb <1,0.4,0.1> } }
plane { y, 0 pigment { checker rgb 1 rgb <0,0.5,0> } }
POV
render() { povray -d -p +W16 +H12 -A "$@" scene.pov >/dev/null 2>&1; }
render +ft +Opov_raw.tga
render +fc +Opov_rle.tga
render +ft +ua +Opov_alpha.tga
render +fp +Opov.ppm
cp pov_raw.tga pov_rle.tga pov_alpha.tga pov.ppm "$out/"

# ImageMagick's Targa files: bottom-up, with an identification field.
# ImageMagick 6 stores the rows top first while it flags the file bottom-up
# (POV-Ray reads such a file upside down), so the picture is flipped first.
tga() { convert "$1" -flip "${@:2}"; }
# Few enough colours for a lossless colour map, and a grey picture; both are
# oracles too.
convert pov.ppm +dither -colors 64 "$out/pov64.ppm"
convert pov.ppm -colorspace Gray "$out/grey.pgm"
tga pov.ppm TGA:"$out/im_truecolour.tga"
tga pov.ppm -compress RLE TGA:"$out/im_truecolour_rle.tga"
tga "$out/pov64.ppm" -type Palette TGA:"$out/im_mapped.tga"
tga "$out/pov64.ppm" -type Palette -compress RLE TGA:"$out/im_mapped_rle.tga"
tga "$out/grey.pgm" TGA:"$out/im_grey.tga"
tga "$out/grey.pgm" -compress RLE TGA:"$out/im_grey_rle.tga"

# GIF87a files, the same picture plain and interlaced, and a GIF89a.
convert pov.ppm GIF87:"$out/render.gif"
convert pov.ppm -interlace GIF GIF87:"$out/render_interlaced.gif"
convert pov.ppm GIF:"$out/render_89a.gif"
# Eight rows of distinct greys, interlaced.
convert -size 3x8 gradient:white-black -interlace GIF GIF87:"$out/rows8_interlaced.gif"
# Random noise (forces clear codes) and a wide gradient.
convert -seed 7 -size 100x100 xc: +noise Random -colors 256 GIF87:"$out/noise100.gif"
convert -size 300x2 gradient:black-white GIF87:"$out/gradient300.gif"

# A local colour table that replaces the global one.
cat > local.txt <<'TXT'
screen width 4
screen height 2
screen colors 4
screen background 0
pixel aspect byte 0

screen map
	rgb 010 010 010
	rgb 020 020 020
	rgb 030 030 030
	rgb 040 040 040
end

image # 1
image left 0
image top 0
image map
	rgb 255 000 000
	rgb 000 255 000
	rgb 000 000 255
	rgb 255 255 255
end
image bits 4 by 2 hex
00010203
03020100
TXT
gifbuild local.txt > "$out/local_palette.gif"
echo "fixtures written to $out"
