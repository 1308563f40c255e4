// A picture of every drawing primitive (boxes, lines and their styles,
// circles, exclusive-or figures, icons, the palette, text in the three
// interface font sizes), laid out for the screen in force: the graphics demo
// and the screenshot tests draw it.
#pragma once

void DrawGraphicsSampler();
