#!/usr/bin/env bash
# install-home.sh BUILD_DIR HOME_DIR
# Lays out an installation: copies data/ when HOME_DIR holds none yet, and
# always refreshes the programs from BUILD_DIR. Writes a starting
# SYSTEM/MODELLER.CFG when there is none, so that a first start lands in the
# modeller (which rewrites the whole file when it starts).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
home=$2
if [ ! -d "$home/SYSTEM" ]; then
    mkdir -p "$home"
    cp -R "$root/data/." "$home/"
    find "$home" -name .keep -delete
fi
mkdir -p "$home/SYSTEM" "$home/POVRAY" "$home/SCENE" "$home/TEXTURE"
install -m 755 "$build/modeller/modeller" "$home/SYSTEM/MODELLER.OVL"
install -m 755 "$build/launcher/mirdan" "$home/MIRDAN"
install -m 755 "$build/tools/thumbs/galmerin" "$home/GALMERIN"
install -m 755 "$build/tools/tga2gif/tovrask" "$home/TOVRASK"
mkdir -p "$home/PLUGINS"
install -m 755 "$build/tools/plugins/plugin_stairs" "$home/PLUGINS/STAIRS.EXE"
install -m 755 "$build/tools/plugins/plugin_spring" "$home/PLUGINS/SPRING.EXE"
povray=$(command -v povray || true)
if [ -n "$povray" ]; then
    ln -sf "$povray" "$home/POVRAY/POVRAY"
fi

# DOS form of a host folder, through the drive it lies on (C: is / unless
# MIRDAN_DRIVE_C says otherwise; other letters only when MIRDAN_DRIVE_x is
# set); the drive with the longest matching folder wins.
dos_path() {
    local host=$1 letter mount best="" bestLength=-1 rest
    for letter in A B C D E F G H I J K L M N O P Q R S T U V W X Y Z; do
        mount=$(printenv "MIRDAN_DRIVE_$letter" || true)
        [ -z "$mount" ] && [ "$letter" = C ] && mount=/
        [ -z "$mount" ] && continue
        mount=$(cd "$mount" 2>/dev/null && pwd -P) || continue
        mount=${mount%/}
        case "$host/" in
            "$mount"/*)
                if [ ${#mount} -gt $bestLength ]; then
                    rest=${host#"$mount"}
                    rest=${rest//\//\\}
                    best="$letter:${rest:-\\}"
                    bestLength=${#mount}
                fi ;;
        esac
    done
    [ -n "$best" ] && printf '%s' "$best"
}

cfg="$home/SYSTEM/MODELLER.CFG"
if [ ! -e "$cfg" ]; then
    physical=$(cd "$home" && pwd -P)
    if dos=$(dos_path "$physical"); then
        user=$(id -un 2>/dev/null || echo "${USER:-USER}")
        dos=${dos%\\}
        {
            printf 'MIRDAN version 1.0 - Configuration file.\r\n'
            printf 'Starting values written by the installation.\r\n'
            printf 'UserName=%s\r\n' "$user"
            printf 'RaytracerPath=%s\\POVRAY\\\r\n' "$dos"
            printf 'RaytracerExeName=POVRAY\r\n'
            printf 'PathToPovScene=%s\\SCENE\r\n' "$dos"
            printf 'PathToRenderImage=%s\\SCENE\r\n' "$dos"
            printf 'IncludeTexture=%s\\TEXTURE\\MIRDAN.TEX\r\n' "$dos"
            # The 3D text dialog's font chooser starts in Debian's DejaVu fonts.
            fonts=/usr/share/fonts/truetype/dejavu
            if [ -d "$fonts" ] && tt=$(dos_path "$(cd "$fonts" && pwd -P)"); then
                printf 'TrueTypePath=%s\r\n' "${tt%\\}"
            fi
        } > "$cfg.new"
        mv "$cfg.new" "$cfg"
    else
        echo "install-home.sh: $physical lies on no DOS drive; SYSTEM/MODELLER.CFG not written" >&2
    fi
fi
