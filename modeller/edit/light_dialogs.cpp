// The light dialogs: marker size, colour and setup with the lens flare.
#include "modeller/edit/lights.h"

void EditLightSize(LightKind, int) {}
void ChangeLightColour(LightKind, int) {}
void EditLightSetup(LightKind, int) {}
