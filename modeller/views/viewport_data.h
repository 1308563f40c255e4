// The four viewport records: 0 front (X, Y), 1 left (Z, Y), 2 top (X, Z),
// 3 camera (perspective of the current camera). An orthographic point maps
// into its viewport as (coordinate + pan) * zoom + centre.
#pragma once
#include <cstdint>

constexpr int ViewportCount = 4;
constexpr int ViewFront = 0, ViewLeft = 1, ViewTop = 2, ViewCamera = 3;
constexpr int AllViewports = 5;   // "every viewport / the whole screen" where a number is passed

struct Viewport {
    int32_t width;         // pixels (set by the screen layout)
    int32_t height;
    int32_t centreX;       // relative to the viewport's own left edge
    int32_t centreY;       // relative to its top edge
    int32_t screenLeft;    // screen column of the left edge
    int32_t screenTop;     // screen row of the top edge
    float zoom;            // pixels per world unit (orthographic views)
    float panX;            // world offset added before zooming
    float panY;
    float boundMaxX;       // working bound box (scratch of measuring commands)
    float boundMaxY;
    float boundMinX;
    float boundMinY;
    uint8_t shown;         // 0 = disabled
    uint8_t snap;
    uint8_t coordinates;   // rulers drawn
    float snapStepX;       // world units; 0 or less = no snapping
    float snapStepY;
};

extern Viewport Viewports[ViewportCount];
extern uint8_t CurrentViewport;   // 0..3
extern uint8_t FourViewports;     // 1 = four views on screen, 0 = the current one enlarged

// Zoom limits of the zoom commands.
constexpr float ViewportMinZoom = 0.00001f;
constexpr float ViewportMaxZoom = 10000.0f;

// Start-up values of the four records: zoom 45, no pan, shown, no snap,
// rulers on, snap steps 1. Geometry and bound box are left alone.
void InitViewportDefaults();
