#include "modeller/ui/tool_scope.h"

#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "platform/graph.h"
#include "platform/input.h"

MouseToolScope::MouseToolScope()
    : shape(MouseCursorShape), state(MouseCursorState), screenX(ScreenMaxX), screenY(ScreenMaxY),
      plotAction(GraphGetPlotAction()), lineStyle(GraphGetLineStyle()) {
    GraphGetClip(clip[0], clip[1], clip[2], clip[3]);
}

MouseToolScope::~MouseToolScope() {
    GraphSetPlotAction(plotAction);
    GraphSetLineStyle(lineStyle);
    // A command that changed the screen mode set a clip of its own.
    if (screenX == ScreenMaxX && screenY == ScreenMaxY) GraphSetClip(clip[0], clip[1], clip[2], clip[3]);
    SetMouseCursorShape(shape);
    if (state == 1) ShowMouseCursor();
    else if (state == 0) HideMouseCursor();
    MouseIgnoreHeldButtons();
}
