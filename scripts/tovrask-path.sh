#!/usr/bin/env bash
# tovrask-path.sh [TOVRASK]
# Prints the TOVRASK program the picture scripts use: the one named, else the
# one of build/release or build/test. Fails with a message when there is none.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tovrask=${1:-}
if [ -z "$tovrask" ]; then
    for b in release test; do
        [ -x "$root/build/$b/tools/tga2gif/tovrask" ] && tovrask="$root/build/$b/tools/tga2gif/tovrask" && break
    done
fi
[ -x "$tovrask" ] || { echo "$(basename "$0"): build TOVRASK first (or name it)" >&2; exit 1; }
printf '%s\n' "$tovrask"
