#!/usr/bin/env bash
# make-shapes.sh [TOVRASK]
# Writes the sample shapes of data/OBJECTS: a raw triangle file (KNOT.RAW), a
# lathe profile (VASE.LTH), bicubic patches (WAVES.PPF), a height-field picture
# (HILLS.GIF) and the superellipsoid library SUPERELL.PLB with its previews in
# SUPERELL/, rendered by POV-Ray and converted by TOVRASK /i /f so that their
# pixels are interface palette indexes. Needs awk, povray and TOVRASK (the one
# of build/release or build/test by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tovrask=$("$root/scripts/tovrask-path.sh" "${1:-}")
out="$root/data/OBJECTS"
mkdir -p "$out/SUPERELL"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
crlf() { sed 's/$/\r/'; }

# KNOT.RAW: a tube around a (2,3) torus knot, 160 steps along, 10 around.
awk 'BEGIN {
    pi = 3.14159265358979; n = 160; m = 10; r = 0.28
    print "Knot"
    for (i = 0; i < n; i++) {
        for (k = 0; k < 2; k++) {
            t = 2 * pi * (i + k) / n
            cx[k] = (2 + cos(3 * t)) * cos(2 * t); cy[k] = (2 + cos(3 * t)) * sin(2 * t); cz[k] = sin(3 * t)
            t2 = t + 0.001
            dx = (2 + cos(3 * t2)) * cos(2 * t2) - cx[k]; dy = (2 + cos(3 * t2)) * sin(2 * t2) - cy[k]
            dz = sin(3 * t2) - cz[k]; l = sqrt(dx * dx + dy * dy + dz * dz); dx /= l; dy /= l; dz /= l
            # a normal away from the z axis, made square to the tangent, and the binormal
            ux = cx[k]; uy = cy[k]; uz = 0; d = ux * dx + uy * dy; ux -= d * dx; uy -= d * dy; uz -= d * dz
            l = sqrt(ux * ux + uy * uy + uz * uz); ux /= l; uy /= l; uz /= l
            vx = dy * uz - dz * uy; vy = dz * ux - dx * uz; vz = dx * uy - dy * ux
            for (j = 0; j <= m; j++) {
                a = 2 * pi * j / m
                px[k, j] = cx[k] + r * (cos(a) * ux + sin(a) * vx)
                py[k, j] = cy[k] + r * (cos(a) * uy + sin(a) * vy)
                pz[k, j] = cz[k] + r * (cos(a) * uz + sin(a) * vz)
            }
        }
        for (j = 0; j < m; j++) {
            printf "%.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f\n", px[0, j], py[0, j], pz[0, j], \
                px[1, j], py[1, j], pz[1, j], px[1, j + 1], py[1, j + 1], pz[1, j + 1]
            printf "%.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f\n", px[0, j], py[0, j], pz[0, j], \
                px[1, j + 1], py[1, j + 1], pz[1, j + 1], px[0, j + 1], py[0, j + 1], pz[0, j + 1]
        }
    }
}' | crlf > "$out/KNOT.RAW"

# VASE.LTH: a cubic-spline vase profile (radius, height); the first and the
# last points steer the ends of the curve.
{
    echo "Object 00000: 43"
    echo "Object 00000: 2 // Type"
    echo "Object 00000: 11 // Nb"
    for p in "0.00 0.00" "1.20 0.05" "1.50 0.60" "1.80 2.00" "1.40 3.40" "0.80 4.20" \
             "0.70 4.80" "0.95 5.40" "1.20 5.60" "1.25 5.70" "1.00 6.00"; do
        echo "Object 00000: $p 0"
    done
} | crlf > "$out/VASE.LTH"

# WAVES.PPF: three bicubic patches side by side, a wave running across them.
awk 'BEGIN {
    for (p = 0; p < 3; p++) {
        print "Object 00000: 47"
        print "Object 00000: 0 // Type"
        print "Object 00000: 0.01 6 6"
        for (j = 0; j < 4; j++)
            for (i = 0; i < 4; i++) {
                x = p * 3 + i; z = j
                printf "Object 00000: %.4f %.4f %.4f\n", x, 0.6 * sin(x * 1.05) * cos(z * 0.8), z
            }
    }
}' | crlf > "$out/WAVES.PPF"

cd "$work"
# HILLS.GIF: a height-field picture, grey levels (palette index = height).
cat > hills.pov <<'POV'
camera { orthographic location <0.5, 0.5, -1> look_at <0.5, 0.5, 0> right x up y }
#declare Hills = function { 0.5 + 0.25 * sin(x * 9) * cos(y * 7) + 0.2 * sin((x + y) * 17) * 0.5 }
plane { z, 0 pigment { function { Hills(x, y, 0) } color_map { [0 rgb 0] [1 rgb 1] } } finish { ambient 1 diffuse 0 } }
POV
povray -d -p +W128 +H128 -A +ft +Ohills.tga hills.pov >/dev/null 2>&1
"$tovrask" hills /g >/dev/null
cp hills.gif "$out/HILLS.GIF" 2>/dev/null || cp HILLS.GIF "$out/HILLS.GIF"

# The superellipsoid library: label, preview, exponents "e,n".
presets=(
    "Sphere SPHERE 1,1" "Cube CUBE 0.1,0.1" "Rounded-cube RCUBE 0.35,0.35" "Cylinder CYLINDER 1,0.1"
    "Rounded-cylinder RCYLIND 1,0.35" "Square-pillar PILLAR 0.1,1" "Octahedron OCTAHED 2,2"
    "Bicone BICONE 1,2" "Pillow PILLOW 0.6,1.4" "Lozenge LOZENGE 2,1" "Cushion CUSHION 0.25,0.7"
    "Star STAR 3,3" "Spindle SPINDLE 1,3" "Barrel BARREL 1,0.6"
)
: > library.txt
for entry in "${presets[@]}"; do
    read -r label name exponents <<< "$entry"
    cat > "$name.pov" <<POV
camera { location <0, 2.6, -4.2> look_at <0, 0, 0> angle 45 right x up y }
light_source { <-4, 6, -5> rgb 1.2 }
light_source { <5, 2, -3> rgb 0.35 }
background { rgb <0.05, 0.07, 0.12> }
superellipsoid { <$exponents>
    rotate <-90, 25, 0>
    pigment { gradient y color_map { [0 rgb <0.2, 0.45, 1>] [1 rgb <1, 0.8, 0.3>] } scale 2 translate -y }
    finish { ambient 0.15 diffuse 0.75 specular 0.5 roughness 0.02 }
}
POV
    povray -d -p +W100 +H100 +A0.1 +ft "+O$name.tga" "$name.pov" >/dev/null 2>&1
    "$tovrask" "$name" /i /f >/dev/null
    cp "$name.GIF" "$out/SUPERELL/$name.GIF"
    printf '%-18s OBJECTS\\SUPERELL\\%s.GIF %s\n' "$label" "$name" "$exponents" >> library.txt
done
crlf < library.txt > "$out/SUPERELL.PLB"
echo "shapes written to $out"
