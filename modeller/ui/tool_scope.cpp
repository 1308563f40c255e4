/*
 * Captures cursor, clip, plot action and line style when a scope opens and puts them back when it
 * closes, so nested scopes unwind in reverse order. Status prompts share one kept text with the
 * scopes, which clear it at both ends. A prompt is held back while that text equals the status
 * line.
 */
#include "modeller/ui/tool_scope.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/window.h"
#include "platform/graph.h"
#include "platform/input.h"

namespace {
std::string keptResult;   // the status text of the last pick's result
int scopeDepth = 0;
}  // namespace

void KeepToolResult() { keptResult = StatusTextShown; }

void ShowToolPrompt(const char* format, ...) {
    const bool kept = !keptResult.empty() && keptResult == StatusTextShown;
    // Forgotten even when it holds this prompt back, so one kept result suppresses one prompt at
    // most.
    keptResult.clear();
    if (kept) return;
    char text[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    PrintStatusLine("%s", text);
}

MouseToolScope::MouseToolScope()
    : shape(MouseCursorShape), state(MouseCursorState), screenX(ScreenMaxX), screenY(ScreenMaxY),
      plotAction(GraphGetPlotAction()), lineStyle(GraphGetLineStyle()) {
    GraphGetClip(clip[0], clip[1], clip[2], clip[3]);
    keptResult.clear();
    ++scopeDepth;
}

int MouseToolScopeDepth() { return scopeDepth; }

MouseToolScope::~MouseToolScope() {
    GraphSetPlotAction(plotAction);
    GraphSetLineStyle(lineStyle);
    // A command that changed the screen mode set a clip of its own.
    if (screenX == ScreenMaxX && screenY == ScreenMaxY) GraphSetClip(clip[0], clip[1], clip[2], clip[3]);
    SetMouseCursorShape(shape);
    if (state == 1) ShowMouseCursor();
    else if (state == 0) HideMouseCursor();
    MouseIgnoreHeldButtons();
    keptResult.clear();
    --scopeDepth;
}
