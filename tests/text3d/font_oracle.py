#!/usr/bin/python3
# Reference values of a TrueType font from fontTools, for the reader's tests.
# Usage: font_oracle.py FONT [glyphs] [metrics] [kern] [name]
#   glyphs:  "glyph CODE INDEX XMIN YMIN XMAX YMAX" and one "contour x y on ..."
#            line per contour, for the simple glyphs of codes 32..126
#   metrics: "metric INDEX ADVANCE LSB" for every glyph
#   kern:    "kern LEFT RIGHT VALUE" for every pair of the first subtable
#   name:    "name FULLNAME" (Microsoft, Unicode BMP, US English, name id 4)
import logging
import sys

from fontTools.ttLib import TTFont

logging.disable(logging.WARNING)
font = TTFont(sys.argv[1])
parts = set(sys.argv[2:])
out = []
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
