#!/usr/bin/env bash
# make-thumbnails.sh [BUILD_DIR] [GALMERIN options...]
# Renders the missing thumbnails of the default texture library in
# data/TEXTURE (TEX0000.GIF ...) with GALMERIN, which runs POV-Ray on every
# texture of TEXTURE/MIRDAN.TEX and TOVRASK "/f /i" on each picture, so that
# the GIFs hold interface palette indexes. Pass -T to render every texture
# again. GALMERIN and TOVRASK come from BUILD_DIR, else build/release or
# build/test. The Targa pictures, report streams and the log are removed
# afterwards; the script fails when a thumbnail of the list is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=""
if [ $# -gt 0 ] && [ -d "$1" ]; then
    build=$(cd "$1" && pwd)
    shift
else
    for b in release test; do
        [ -x "$root/build/$b/tools/thumbs/galmerin" ] && build="$root/build/$b" && break
    done
fi
galmerin="$build/tools/thumbs/galmerin"
tovrask="$build/tools/tga2gif/tovrask"
[ -x "$galmerin" ] && [ -x "$tovrask" ] || { echo "make-thumbnails.sh: build GALMERIN and TOVRASK first (or name the build)" >&2; exit 1; }
povray=$(command -v povray) || { echo "make-thumbnails.sh: povray is not installed (scripts/setup-deps.sh)" >&2; exit 1; }

library="$root/data/TEXTURE"
# GALMERIN runs in a scratch installation whose TEXTURE is the repository's:
# the list's first line names TEXTURE\MIRDAN.INC from there, and TEXTURE.POV
# and POVRAY.INI stay out of the repository.
work=$(mktemp -d)
cleanup() {
    rm -rf "$work"
    rm -f "$library"/TEX[0-9][0-9][0-9][0-9].[Tt][Gg][Aa] "$library"/TEX[0-9][0-9][0-9][0-9].OUT
}
trap cleanup EXIT
ln -s "$library" "$work/TEXTURE"
mkdir "$work/POVRAY"
ln -s "$povray" "$work/POVRAY/POVRAY"

# Enter answers the question before the run; the log goes to the terminal.
(cd "$work" && printf '\r' | PATH="$(dirname "$tovrask"):$PATH" "$galmerin" -PPOVRAY -ITEXTURE\\MIRDAN.TEX -A "$@" >"$work/screen.txt" 2>&1) || {
    cat "$work/screen.txt" >&2
    exit 1
}
if [ -f "$library/GALMERIN.LOG" ]; then
    tr -d '\r' < "$library/GALMERIN.LOG"
    rm -f "$library/GALMERIN.LOG"
fi

missing=0
tail -n +2 "$library/MIRDAN.TEX" | tr -d '\r' | while read -r identifier thumbnail _; do
    [ -z "$identifier" ] && continue
    case "$identifier" in '#'*) continue ;; esac
    name=${thumbnail##*\\}
    [ -f "$library/$name" ] || { echo "make-thumbnails.sh: no thumbnail $name for $identifier" >&2; exit 1; }
done || missing=1
exit $missing
