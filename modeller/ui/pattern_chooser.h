// The pattern selector of the menu bar: chooses the GIF tile under
// PATTERN\ that boxes drawn in pattern mode are filled with.
#pragma once
#include <cstdint>

enum { PatternListCapacity = 50 };

// True when the dialog ended with a pattern chosen (Ok, Enter or a double
// click) or with "No pattern" unticked; a new tile is then loaded and the
// interface restarted, unless it is the tile already in use. Ticking "No
// pattern" switches the pattern off. In 16 colours only an error box.
uint8_t ChoosePattern();
