#!/usr/bin/env bash
# Remakes the TrueType fixtures of tests/fixtures/truetype with fontTools
# (Debian's fonttools): composites.ttf, a font of composite glyphs of every
# kind the reader takes, and malformed/, one broken composite font per fault,
# each named after it. They are the seed corpus of the fuzz target
# truetype_reader too.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/tests/fixtures/truetype"
mkdir -p "$out/malformed"
rm -f "$out"/*.ttf "$out"/malformed/*.ttf
/usr/bin/python3 - "$out" <<'PY'
import math
import struct
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._g_l_y_f import Glyph, GlyphComponent

out = sys.argv[1]
ROUND_XY_TO_GRID, MORE_COMPONENTS, USE_MY_METRICS, SCALED_COMPONENT_OFFSET = 0x4, 0x20, 0x200, 0x800
CHAIN = 16  # the deepest nesting the reader takes


def outline(contours):
    """A simple glyph from contours of (x, y, on) points."""
    pen = TTGlyphPen(None)
    for contour in contours:
        # Start on an on-curve point; off-curve runs become quadratic splines.
        start = next(i for i, p in enumerate(contour) if p[2])
        points = contour[start:] + contour[:start]
        pen.moveTo(points[0][:2])
        pending = []
        for x, y, on in points[1:]:
            if on:
                if pending:
                    pen.qCurveTo(*pending, (x, y))
                else:
                    pen.lineTo((x, y))
                pending = []
            else:
                pending.append((x, y))
        if pending:
            pen.qCurveTo(*pending, points[0][:2])
        pen.closePath()
    return pen.glyph()


def component(name, x=0, y=0, transform=None, flags=0, points=None):
    c = GlyphComponent()
    c.glyphName = name
    if points:
        c.firstPt, c.secondPt = points
    else:
        c.x, c.y = x, y
    if transform:
        c.transform = transform
    c.flags = flags
    return c


def composite(*components):
    g = Glyph()
    g.numberOfContours = -1
    g.components = list(components)
    return g


def empty():
    g = Glyph()
    g.numberOfContours = 0
    return g


def glyphs(extra=()):
    square = [(0, 0, 1), (0, 400, 1), (400, 400, 1), (400, 0, 1)]           # clockwise: material
    hole = [(100, 100, 1), (300, 100, 0), (300, 300, 1), (100, 300, 0)]      # counter-clockwise
    ring = [(0, 200, 1), (0, 400, 0), (200, 400, 1), (400, 400, 0), (400, 200, 1), (400, 0, 0),
            (200, 0, 1), (0, 0, 0)]
    wedge = [(0, 0, 1), (150, 500, 0), (300, 0, 1)]
    many = [(round(300 + 300 * math.cos(-2 * math.pi * k / 300)), round(300 + 300 * math.sin(-2 * math.pi * k / 300)), 1)
            for k in range(300)]
    turn = math.radians(30)
    rotation = [[math.cos(turn), math.sin(turn)], [-math.sin(turn), math.cos(turn)]]
    g = {
        ".notdef": outline([square]),
        "space": empty(),
        "square": outline([square]),
        "ring": outline([ring, hole]),
        "wedge": outline([wedge]),
        "many": outline([many]),
        "offsetBytes": composite(component("square", 10, -20)),
        "offsetWords": composite(component("square", 600, 300), component("ring", -200, 0)),
        "scaled": composite(component("ring", 100, 100, [[0.5, 0], [0, 0.5]])),
        "mirrored": composite(component("wedge", 400, 0, [[-1, 0], [0, 1]]), component("ring", 500, 0, [[1, 0], [0, -0.75]])),
        "turned": composite(component("wedge", 200, 50, rotation)),
        "pointBytes": composite(component("square"), component("wedge", points=(1, 0))),
        "pointWords": composite(component("many"), component("square", points=(280, 3))),
        "pointTurned": composite(component("ring"), component("wedge", transform=rotation, points=(5, 1))),
        "nested": composite(component("scaled", 0, 500), component("mirrored"), component("pointBytes", 700, 0)),
        "nested3": composite(component("nested", 50, 0, [[0.75, 0], [0, 0.75]]), component("turned", 900, 0)),
        "overlapping": composite(component("square"), component("square", 200, 200), component("ring", 300, -100)),
        "myMetrics": composite(component("wedge", 20, 0), component("square", 0, 0, flags=USE_MY_METRICS)),
        "scaledOffset": composite(component("wedge", 101, 33, [[0.75, 0], [0, 0.75]], SCALED_COMPONENT_OFFSET)),
        "roundedOffset": composite(component("wedge", 101, 33, [[0.75, 0], [0, 0.75]],
                                             SCALED_COMPONENT_OFFSET | ROUND_XY_TO_GRID)),
        "withSpace": composite(component("space", 40, 0), component("square", 40, 0)),
        "chain1": composite(component("square", 1, 0)),
    }
    for level in range(2, CHAIN + 1):
        g["chain%d" % level] = composite(component("chain%d" % (level - 1), 1, 0))
    g.update(extra)
    return g


# Characters of the composites: 'A' on.
CHARACTERS = ["offsetBytes", "offsetWords", "scaled", "mirrored", "turned", "pointBytes", "pointWords", "pointTurned",
              "nested", "nested3", "overlapping", "myMetrics", "scaledOffset", "roundedOffset", "withSpace",
              "chain%d" % CHAIN]


def build(path, extra=(), bounds=True):
    table = glyphs(dict(extra))
    order = list(table)
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(order)
    cmap = {0x20: "space", 0x61: "square", 0x62: "ring", 0x63: "wedge"}
    cmap.update({ord("A") + k: name for k, name in enumerate(CHARACTERS)})
    fb.setupCharacterMap(cmap)
    if not bounds:
        for g in table.values():
            g.xMin = g.yMin = 0
            g.xMax = g.yMax = 400
    fb.setupGlyf(table, calcGlyphBounds=bounds)
    advances = {name: 500 for name in order}
    advances.update({"square": 450, "myMetrics": 900, "many": 600})
    glyf = fb.font["glyf"]
    fb.setupHorizontalMetrics({name: (advances[name], getattr(glyf[name], "xMin", 0)) for name in order})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": "Mirdan Composites", "styleName": "Regular",
                       "fullName": "Mirdan Composites"})
    fb.setupOS2()
    fb.setupPost()
    fb.font.recalcBBoxes = bounds
    fb.font.recalcTimestamp = False
    fb.font["head"].created = fb.font["head"].modified = 0x7C259DC0  # 2000-01-01: the same bytes each run
    fb.save(path)


good = out + "/composites.ttf"
build(good)

# ---- Broken fonts: one change to the good one each ----
font = TTFont(good)
order = font.getGlyphOrder()
index = {name: i for i, name in enumerate(order)}
glyfStart = font.reader.tables["glyf"].offset
loca = font["loca"]
data = bytearray(open(good, "rb").read())


def at(name):
    return glyfStart + loca[index[name]]


def patched(fault, *changes):
    copy = bytearray(data)
    for offset, fmt, value in changes:
        struct.pack_into(fmt, copy, offset, value)
    open("%s/malformed/%s.ttf" % (out, fault), "wb").write(copy)


# A component record: flags at +10, glyph index at +12, arguments from +14.
patched("composite-refers-to-itself", (at("offsetBytes") + 12, ">H", index["offsetBytes"]))
patched("composite-loop", (at("scaled") + 12, ">H", index["nested"]))
patched("composite-nested-too-deep", (at("chain1") + 12, ">H", index["nested3"]))
patched("composite-glyph-index-beyond-the-font", (at("offsetBytes") + 12, ">H", len(order)))
flags = struct.unpack_from(">H", data, at("offsetBytes") + 10)[0]
patched("composite-more-components-past-its-end", (at("offsetBytes") + 10, ">H", flags | MORE_COMPONENTS))
# pointBytes: square (4 points), then wedge matched by the bytes (2, 0) at +20.
patched("composite-point-number-beyond-the-points", (at("pointBytes") + 20, ">B", 4))
patched("composite-point-number-beyond-the-component", (at("pointBytes") + 21, ">B", 3))
# offsetWords: square at (600, 300) in words at +14: 32700 + 400 leaves 16 bits.
patched("composite-points-beyond-16-bits", (at("offsetWords") + 14, ">h", 32700))

# Fonts whose components multiply: 64 empty components, 64 of those, ...;
# and 64 squares, 64 of those, 8 of those (more points than a glyph holds).
def times(name, count):
    return composite(*[component(name) for _ in range(count)])


build(out + "/malformed/composite-components-multiply.ttf",
      {"m1": times("space", 64), "m2": times("m1", 64), "m3": times("m2", 64), "m4": times("m3", 64)}, bounds=False)
build(out + "/malformed/composite-too-many-points.ttf",
      {"p1": times("square", 64), "p2": times("p1", 64), "p3": times("p2", 8)}, bounds=False)
PY
ls -l "$out" "$out/malformed"
