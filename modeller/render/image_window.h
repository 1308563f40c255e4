// The image viewer's window and the two small choices that go with it: the
// dithering of the viewer and the palette of POV-Ray's own preview.
#pragma once
#include <cstdint>

// chooser 0 shows the last render ("LastImage"), 1 a GIF or Targa file the
// user picks. When the last render made no picture (none, or one older than
// the .POV file it was to come from), POV-Ray's report of it is shown
// instead: the last lines of its all-streams file. The picture, shrunk to fit and dithered onto the interface
// palette, shows in a window titled with its path until Ok. Needs a
// 256-colour screen; every failure says why and shows nothing.
void ViewImageFile(uint8_t chooser);

// "Dithering control": "DitherControl" 0 none, 1 ordered, 2 random noise.
void ChooseDitherMode();

// "PALETTES S-VGA": "PaletteTrace" 1 grey levels, 2 8-bit 3-3-2, 3 16-bit,
// 4 24-bit, the display the quick renders ask POV-Ray for.
void ChooseRenderPalette();
