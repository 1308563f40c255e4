/*
 * Holds the shared viewport state and gives each viewport identical defaults during static
 * initialisation.
 */
#include "modeller/views/viewport_data.h"

Viewport Viewports[ViewportCount];
uint8_t CurrentViewport = 0;
uint8_t FourViewports = 1;

namespace {
// Must stay below Viewports: objects here initialise in order of definition.
struct InitialViewports {
    InitialViewports() { InitViewportDefaults(); }
} initialViewports;
}  // namespace

// Calling it again resets every view but leaves CurrentViewport and FourViewports alone.
void InitViewportDefaults() {
    for (Viewport& view : Viewports) {
        view.zoom = 45.0f;
        view.panX = 0.0f;
        view.panY = 0.0f;
        view.shown = 1;
        view.snap = 0;
        view.coordinates = 1;
        view.snapStepX = 1.0f;
        view.snapStepY = 1.0f;
    }
}
