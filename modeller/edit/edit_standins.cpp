// Stand-ins for the calls of edit_standins.h.
#include "modeller/edit/edit_standins.h"
#include "modeller/edit/selection.h"
#include "modeller/edit/view_calls.h"

void DrawObjectFront(int32_t) {}
void DrawObjectLeft(int32_t) {}
void DrawObjectTop(int32_t) {}
uint8_t DrawObjectCamera(int32_t) { return 0; }
