#!/usr/bin/env bash
# Installs what is missing, builds, lays out the home directory from data/
# when none exists yet, and starts MIRDAN in it.
#   MIRDAN_HOME   the installation (default: ~/mirdan)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-deps.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DMIRDAN_TESTS=OFF -DMIRDAN_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
home="${MIRDAN_HOME:-$HOME/mirdan}"
"$root/scripts/install-home.sh" "$build" "$home"
cd "$home"
exec "$home/MIRDAN" "$@"
