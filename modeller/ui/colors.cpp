/*
 * Holds the interface colour scheme in force, and keeps the user's 256-colour viewport background
 * apart from the one drawn in 16 colours.
 */
#include "modeller/ui/colors.h"


InterfaceColorTable InterfaceColors;
int InterfaceColourCount = 256;

void ResetInterfaceColors() { InterfaceColors = InterfaceColorTable{}; }

uint8_t StoredViewportColour() {
    return InterfaceColourCount == 16 ? InterfaceColors.viewportIn256 : InterfaceColors.ColorViewport;
}

void TakeViewportColour(uint8_t value, int colours) {
    InterfaceColors.viewportIn256 = value;
    InterfaceColors.ColorViewport = colours == 256 ? value : InterfaceColors.dark;
}
