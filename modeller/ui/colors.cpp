#include "modeller/ui/colors.h"

InterfaceColorTable InterfaceColors;
int InterfaceColourCount = 256;

void ResetInterfaceColors() { InterfaceColors = InterfaceColorTable{}; }
