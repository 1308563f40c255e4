#!/usr/bin/python3
# Reference values of a TrueType font from fontTools, for the reader's tests.
# Usage: font_oracle.py FONT [glyphs] [composites] [allcomposites] [metrics] [kern] [name]
#   glyphs:  "glyph CODE INDEX XMIN YMIN XMAX YMAX" and one "contour x y on ..."
#            line per contour, for the simple glyphs of codes 32..126
#   composites: "composite INDEX CODE" and its contour lines, decomposed by
#            fontTools and rounded to whole units (otRound), for the composite
#            glyphs of codes 32..126 and of the codes after "composites="
#            (comma-separated, decimal)
#   allcomposites: the same for every composite glyph of the font (CODE 0)
#   metrics: "metric INDEX ADVANCE LSB" for every glyph
#   kern:    "kern LEFT RIGHT VALUE" for every pair of the first subtable
#   name:    "name FULLNAME" (Microsoft, Unicode BMP, US English, name id 4)
import logging
import sys

from fontTools.misc.roundTools import otRound
from fontTools.ttLib import TTFont

logging.disable(logging.WARNING)
font = TTFont(sys.argv[1])
parts = set(p.split("=")[0] for p in sys.argv[2:])
extraCodes = [int(c) for p in sys.argv[2:] if p.startswith("composites=") for c in p[11:].split(",") if c]
out = []


def decomposed(index, code):
    glyph = font["glyf"][font.getGlyphName(index)]
    coordinates, ends, flags = glyph.getCoordinates(font["glyf"])
    out.append("composite %d %d" % (index, code))
    start = 0
    for end in ends:
        points = []
        for i in range(start, end + 1):
            points.append("%d %d %d" % (otRound(coordinates[i][0]), otRound(coordinates[i][1]), flags[i] & 1))
        out.append("contour " + " ".join(points))
        start = end + 1


out.append("units %d" % font["head"].unitsPerEm)
out.append("glyphcount %d" % font["maxp"].numGlyphs)
if "glyphs" in parts:
    cmap = font["cmap"].getcmap(3, 1).cmap
    glyf = font["glyf"]
    for code in range(32, 127):
        name = cmap.get(code)
        if name is None:
            continue
        glyph = glyf[name]
        if glyph.numberOfContours <= 0:
            continue
        out.append("glyph %d %d %d %d %d %d" % (code, font.getGlyphID(name), glyph.xMin, glyph.yMin,
                                                glyph.xMax, glyph.yMax))
        coordinates, ends, flags = glyph.getCoordinates(glyf)
        start = 0
        for end in ends:
            points = []
            for i in range(start, end + 1):
                points.append("%d %d %d" % (coordinates[i][0], coordinates[i][1], flags[i] & 1))
            out.append("contour " + " ".join(points))
            start = end + 1
if "composites" in parts:
    cmap = font["cmap"].getcmap(3, 1).cmap
    for code in list(range(32, 127)) + extraCodes:
        name = cmap.get(code)
        if name is not None and font["glyf"][name].isComposite():
            decomposed(font.getGlyphID(name), code)
if "allcomposites" in parts:
    for index, name in enumerate(font.getGlyphOrder()):
        if font["glyf"][name].isComposite():
            decomposed(index, 0)
if "metrics" in parts:
    hmtx = font["hmtx"]
    for index, name in enumerate(font.getGlyphOrder()):
        advance, lsb = hmtx[name]
        out.append("metric %d %d %d" % (index, advance, lsb))
if "kern" in parts and "kern" in font:
    table = font["kern"].kernTables[0]
    for (left, right), value in table.kernTable.items():
        out.append("kern %d %d %d" % (font.getGlyphID(left), font.getGlyphID(right), value))
if "name" in parts:
    record = font["name"].getName(4, 3, 1, 0x409)
    if record is not None:
        out.append("name " + record.toUnicode())
print("\n".join(out))
