#!/usr/bin/env bash
# Builds tools/fontmaker and makes the project's font files with it:
#   data/SYSTEM/MODELLER.FON      the interface font ("MS Sans Serif", six sizes)
#                                 from Debian's xfonts-75dpi / xfonts-100dpi
#   platform/font_fallback.inc    the built-in 8x8 face, from xfonts-base
#   tests/fixtures/fonts/*.fon    the font reader's good and malformed files
#   build/fontmaker/sample.png    every face drawn, to look at
# Licences: data/SYSTEM/FONT-LICENSE.txt.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
x11=/usr/share/fonts/X11
for f in "$x11/75dpi/helvR10.pcf.gz" "$x11/100dpi/helvR12.pcf.gz" "$x11/misc/clR8x8.pcf.gz"; do
    [ -f "$f" ] || { echo "missing $f: run scripts/setup-deps.sh" >&2; exit 1; }
done
build="$root/build/fontmaker"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DMIRDAN_TESTS=OFF -DMIRDAN_BENCH=OFF >/dev/null
cmake --build "$build" --target fontmaker -j 4 >/dev/null
tool="$build/tools/fontmaker/fontmaker"
"$tool" fallback "$root/platform/font_fallback.inc" "$x11/misc/clR8x8.pcf.gz"
"$tool" font "$root/data/SYSTEM/MODELLER.FON" "$x11"
mkdir -p "$root/tests/fixtures/fonts"
"$tool" fixtures "$root/tests/fixtures/fonts" "$x11/75dpi/helvR08.pcf.gz"
"$tool" sample "$root/data/SYSTEM/MODELLER.FON" "$build/sample.png"
echo "Wrote data/SYSTEM/MODELLER.FON, platform/font_fallback.inc and tests/fixtures/fonts/; look at $build/sample.png"
