// The light commands, written once for the four kinds over light_family.h.
//
// Sections: create and delete, drawing, picking and extents, moving, cone
// angles, black lights, looks_like.
#include "modeller/edit/lights.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "modeller/core/dosutil.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/cameras.h"
#include "modeller/edit/light_family.h"
#include "modeller/edit/selection.h"
#include "modeller/edit/view_marks.h"
#include "modeller/render/scene_settings.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/window.h"
#include "modeller/views/mouse_tools.h"
#include "modeller/views/picking.h"
#include "modeller/views/projection.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"
#include "modeller/views/wire_buffer.h"

namespace {

// An unknown kind code counts as zero lights, so loops over 1..CountOf do nothing and IsLight
// refuses every number.
int CountOf(LightKind kind) {
    const uint8_t* count = LightCountField(kind);
    return count ? *count : 0;
}

// Light numbers start at 1, since slot 0 holds the kind's count and hidden flag. With three lights
// 1 to 3 pass, 0 and 4 do not.
bool IsLight(LightKind kind, int i) { return i >= 1 && i <= CountOf(kind); }

// An unknown kind counts as hidden, which makes the drawers return before they touch its null
// field pointers.
bool KindHidden(LightKind kind) {
    const uint8_t* hidden = LightHiddenField(kind);
    return !hidden || *hidden != 0;
}

// Omni and area lights have no showCone field and give 0, so callers can pass the result on as a
// cone flag for any kind.
uint8_t OwnCone(const LightFields& f) { return f.showCone ? *f.showCone : 0; }

uint8_t MarkerColour() { return InterfaceColors.helpText; }
uint8_t LightHighlight() { return static_cast<uint8_t>(InterfaceColors.text | InterfaceColors.ColorViewport); }

constexpr float NoRotation[3] = {0, 0, 0};
constexpr float Origin[3] = {0, 0, 0};

}  // namespace

// ---- Create and delete -------------------------------------------------------------

int CreateLight(LightKind kind) {
    const LightKindInfo* info = GetLightKindInfo(kind);
    if (!info) return 0;
    // A reference to the scene's own count: the increment below takes effect at once, and every
    // later use of count is the new light's number. The info test above has already ruled out
    // kinds without a count field.
    uint8_t& count = *LightCountField(kind);
    if (count >= LightCapacity) {
        PlayErrorBeep();
        PrintStatusLine("Too many %s in the scene (%d maximum) ! Unavailable command...", info->plural, LightCapacity);
        return 0;
    }
    // Erases the existing lights while count is still the old number. This call leaves the hidden
    // flag at 1, so it is cleared right after.
    ShowHideLights(kind, 1, 1, count);
    *LightHiddenField(kind) = 0;
    // Must come before the record is filled and drawn: with two lights the new one is number 3,
    // and DrawLight refuses numbers above the count.
    ++count;
    const float above[3] = {0, -3, 0};   // the user's y = 3
    switch (kind) {
    case LightOmni: InitOmniLight(count, Origin); break;
    case LightSpot: InitSpotLight(count, above, Origin); break;
    case LightArea: InitAreaLight(count, Origin); break;
    default: InitCylindricalLight(count, above, Origin); break;
    }
    DrawStatusCounters();
    // Draws the old lights together with the new one, so creating a light also brings back a kind
    // that was hidden.
    ShowHideLights(kind, 0, 1, count);
    PrintStatusLine(info->createMessage, count);
    return 1;
}

// Exact links to light i are cleared before higher ones are lowered. In the other order a link to
// i + 1 would become i and be cleared too. Removing light 2 of 4 clears links to 2, and turns 3
// into 2 and 4 into 3.
void RemoveLight(LightKind kind, int i) {
    if (!IsLight(kind, i)) return;
    DetachLooksLike(kind, i);
    // Objects are numbered from 1; slot 0 is the scratch object used for drawing. A slot may be
    // null.
    for (int32_t k = 1; k <= ObjectCount; ++k) {
        SceneObject* o = ObjectTable[k];
        if (o && o->looksLikeKind == kind && o->looksLike > i) --o->looksLike;
    }
    RemoveLightRecord(kind, i);
}

void DeleteLight(LightKind kind, int i) {
    const LightKindInfo* info = GetLightKindInfo(kind);
    if (!info || !IsLight(kind, i)) return;
    SetMouseCursorShape(1);
    // Only the answer 0 goes ahead; any other leaves the light and the screen alone.
    if (ShowMessageBoxF(0, 0, 1, 1, info->deleteBox, i) != 0) return;
    // Erasing draws from the records, so it has to happen while light i still exists. After the
    // removal CountOf is one lower, and the second call draws just the remaining lights.
    ShowHideLights(kind, 1, 1, CountOf(kind));
    RemoveLight(kind, i);
    ShowHideLights(kind, 0, 1, CountOf(kind));
    DrawStatusCounters();
}

// ---- Drawing ---------------------------------------------------------------------------

namespace {

// Draws object 0, which PrepareScratchObject must have filled just before. Views other than the
// three orthographic ones draw nothing.
void DrawScratchIn(int v) {
    if (v == ViewFront) DrawObjectFront(0);
    if (v == ViewLeft) DrawObjectLeft(0);
    if (v == ViewTop) DrawObjectTop(0);
}

// The cone of a spot or cylindrical light in view v: the hot-spot and the
// falloff circles around the target (and, for a cylinder, around the
// location too), turned to face the light's direction; for a spotlight four
// lines from the location to the falloff circle.
void DrawCones(const LightFields& f, int v, ScreenPoint location, uint8_t colour) {
    const double dx = static_cast<double>(f.pointAt[0]) - f.location[0];
    const double dy = static_cast<double>(f.pointAt[1]) - f.location[1];
    // The z difference is taken the opposite way from x and y for DirectionAngles. The length d is
    // unaffected, since the differences are squared.
    const double dz = static_cast<double>(f.location[2]) - f.pointAt[2];
    const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
    float pitch, yaw;
    DirectionAngles(dx, dy, dz, pitch, yaw);
    // Converts radians to degrees. A pitch of 0 turns the circle by 90 degrees about x, and a
    // pitch of a quarter turn leaves it unturned.
    const float rotate[3] = {static_cast<float>(90 - pitch * 57.2957795130823),
                             static_cast<float>(-yaw * 57.2957795130823), 0};
    // Both angles are measured from the axis to the edge, so the radius is distance times tangent:
    // at distance 10 an angle of 45 degrees gives a circle of radius 10.
    const double hot = d * std::tan(*f.hotSpot * 0.0174532925199433);
    const double falloff = d * std::tan(*f.falloff * 0.0174532925199433);
    const bool cylinder = f.kind == LightCylindrical;
    bool falloffDrawn = false;
    for (int end = 0; end < (cylinder ? 2 : 1); ++end) {
        const float* centre = end == 0 ? f.pointAt : f.location;
        // The falloff circle must come last: the lines below read its points from WireBuffer, and
        // falloffDrawn keeps the result of the last pass.
        for (double r : {hot, falloff}) {
            const float scale[3] = {static_cast<float>(r), static_cast<float>(r), static_cast<float>(r)};
            falloffDrawn = PrepareScratchObject(ObjCircleXZ, scale, rotate, centre, colour);
            if (falloffDrawn) DrawScratchIn(v);
        }
    }
    // Without a prepared falloff circle the buffer would hold points of something else, so no
    // lines are drawn.
    if (cylinder || !falloffDrawn) return;
    // Lines to points 0, 6, 12 and 18 of the falloff circle as drawn, which
    // the drawer left in the wireframe buffer in this view's pixels (on the
    // coordinates of the view's two axes).
    auto axis = [](const WirePoint& p, int a) { return a == 0 ? p.x : a == 1 ? p.y : p.z; };
    SetClipToViewport(v);
    for (int k = 0; k <= 18; k += 6) {
        const ScreenPoint rim{ViewPixel(axis(WireBuffer[k], ViewHorizontalAxis(v))),
                              ViewPixel(axis(WireBuffer[k], ViewVerticalAxis(v)))};
        ViewLine(location, rim, colour);
    }
}

}  // namespace

// Every mode, erasing included, works from the record's present values. A caller that changes a
// light must therefore erase it, or draw its XOR ghost a second time, before writing the new
// values.
void DrawLight(LightKind kind, int i, int view, int mode, int cone) {
    if (!IsLight(kind, i) || KindHidden(kind)) return;
    const LightFields f = GetLightFields(kind, i);
    int views[3];
    const int count = MarkerViews(view, views);
    // The camera glyph goes with a request for all views only; a redraw of one orthographic
    // viewport leaves it out.
    const bool glyph = (view < ViewFront || view > ViewTop) && FourViewports == 1;
    // Leaves before BeginMarker, so that each BeginMarker is matched by the EndMarker at the end.
    if (count == 0 && !glyph) return;
    const uint8_t colour = BeginMarker(mode, MarkerColour(), LightHighlight());
    char label[16];
    // Light 3 is labelled [3+] when on and [3-] when off.
    std::snprintf(label, sizeof label, "[%0d%c]", i, *f.on ? '+' : '-');
    for (int k = 0; k < count; ++k) {
        const int v = views[k];
        SetClipToViewport(v);
        const ScreenPoint p = ViewPoint(v, f.location);
        ViewStar(p, *f.size, colour);
        if (f.pointAt) {
            const ScreenPoint target = ViewPoint(v, f.pointAt);
            ViewLine(p, target, colour);
            ViewSquare(target, 2, colour);
        }
        if (f.circleRadius) {
            // World radius times zoom gives pixels: 2 units at zoom 40 make a radius of 80. The
            // range test also drops negative and NaN values and keeps the conversion to int32_t in
            // range.
            const double r = static_cast<double>(*f.circleRadius) * Viewports[v].zoom;
            // Circles far larger than any screen are left out (they cost
            // their whole circumference to compute).
            if (r >= 0 && r <= 100000) DrawCircle(ViewOriginX + p.x, ViewOriginY + p.y, static_cast<int32_t>(r), colour);
        }
        ViewDrawText(p.x + 10, p.y - 10, label, colour);
        // Omni and area lights have no target, so the cone flag has no effect on them.
        if (cone && f.pointAt) DrawCones(f, v, p, colour);
    }
    if (glyph) DrawLightInCamera(kind, i, colour);
    EndMarker();
}

// Repeats the checks of DrawLight because it is also called directly through the per-kind
// wrappers.
void DrawLightInCamera(LightKind kind, int i, uint8_t colour) {
    if (!IsLight(kind, i) || KindHidden(kind)) return;
    if (!Viewports[ViewCamera].shown || FourViewports != 1) return;
    const LightFields f = GetLightFields(kind, i);
    // The marker size scales the symbol in world units: size 10 gives 0.3.
    const float s = *f.size * 0.03f;
    const float symbol[3] = {s, s, s};
    if (PrepareScratchObject(ObjLightSymbol, symbol, NoRotation, f.location, colour)) DrawObjectCamera(0);
    if (!f.pointAt) return;
    const float box[3] = {0.03f, 0.03f, 0.03f};
    if (PrepareScratchObject(ObjBoundingBox, box, NoRotation, f.pointAt, colour)) DrawObjectCamera(0);
    // For a segment the scale argument carries the target point, not a size, and shape carries the
    // location. Both are world coordinates, hence the centre at the origin. The shape is written
    // after PrepareScratchObject and before the draw.
    if (PrepareScratchObject(ObjSegment, f.pointAt, NoRotation, Origin, colour)) {
        SceneObject& o = *ObjectTable[0];
        for (int k = 0; k < 3; ++k) o.shape[k] = f.location[k];
        DrawObjectCamera(0);
    }
}

// The flag is cleared first because DrawLight skips a hidden kind, which would make erasing
// impossible. An empty range, such as 1..0, draws nothing but still sets the flag.
void ShowHideLights(LightKind kind, int hide, int first, int last) {
    uint8_t* hidden = LightHiddenField(kind);
    if (!hidden) return;
    *hidden = 0;
    for (int i = first; i <= last; ++i) DrawLight(kind, i, AllViewports, hide ? 2 : 0, OwnCone(GetLightFields(kind, i)));
    *hidden = hide ? 1 : 0;
}

void ShowAllLights() {
    for (LightKind kind : LightKinds) ShowHideLights(kind, 0, 1, CountOf(kind));
}

// ---- Picking and extents ------------------------------------------------------------------

LightPick PickLightOfKind(LightKind kind) {
    const LightKindInfo* info = GetLightKindInfo(kind);
    const int v = CurrentViewport;
    // Markers can be picked in the orthographic viewports only, not in the camera viewport.
    if (!info || v > ViewTop) return {PickNothing, 0};
    for (int i = 1; i <= CountOf(kind); ++i) {
        const LightFields f = GetLightFields(kind, i);
        // The returned code tells location from target, and MoveLight later uses it to choose the
        // point to drag.
        if (MarkerUnderMouse(ViewPoint(v, f.location))) return {info->pickLocation, i};
        if (f.pointAt && MarkerUnderMouse(ViewPoint(v, f.pointAt))) return {info->pickTarget, i};
    }
    return {PickNothing, 0};
}

// A hidden kind does not affect the fit. Only the location and target points count, not the cone
// or the area circle.
void AddLightsToExtents(LightKind kind, int view) {
    if (KindHidden(kind) || view < ViewFront || view > ViewTop) return;
    for (int i = 1; i <= CountOf(kind); ++i) {
        const LightFields f = GetLightFields(kind, i);
        GrowViewBounds(view, f.location);
        if (f.pointAt) GrowViewBounds(view, f.pointAt);
    }
}

// ---- Moving ----------------------------------------------------------------------------------

void MoveLight(uint8_t pick, int i) {
    const LightKind kind = KindOfPick(pick);
    const LightKindInfo* info = GetLightKindInfo(kind);
    const int v = CurrentViewport;
    if (!info || !IsLight(kind, i) || v > ViewTop) return;
    const LightFields f = GetLightFields(kind, i);
    float* point = pick == info->pickTarget && f.pointAt ? f.pointAt : f.location;
    // Only the two coordinates this viewport shows are changed; the one along the line of sight
    // keeps its value.
    const int h = ViewHorizontalAxis(v), w = ViewVerticalAxis(v);
    const float startH = point[h], startV = point[w];
    // A cylindrical light is dragged with its cone drawn even when its own showCone flag is off.
    const int ghostCone = kind == LightCylindrical ? 1 : OwnCone(f);
    const float zoom = Viewports[v].zoom;

    *LightHiddenField(kind) = 0;   // the ghost of a hidden kind shows too
    SetMouseCursorShape(MouseDirection);
    MouseDrag drag;
    BeginMouseDrag(drag);
    // The ghost is XORed, so drawing it again unchanged removes it. Each change of the point below
    // therefore sits between two draws. The normal marker stays at the start position until the
    // drag ends.
    DrawLight(kind, i, AllViewports, 1, ghostCone);
    for (;;) {
        int32_t dx, dy;
        const DragEvent event = PollMouseDrag(drag, dx, dy);
        if (event == DragDone) break;
        if (event == DragAbort) {
            // The ghost is put back at the start position, so that the removal after the loop
            // works the same for an abort as for a finished drag.
            DrawLight(kind, i, AllViewports, 1, ghostCone);
            point[h] = startH;
            point[w] = startV;
            DrawLight(kind, i, AllViewports, 1, ghostCone);
            SetMousePosition(drag.startX, drag.startY);
            break;
        }
        if (event == DragIdle) continue;
        DrawLight(kind, i, AllViewports, 1, ghostCone);
        // Tab returns the point to its start without ending the drag.
        if (event == DragTab) {
            point[h] = startH;
            point[w] = startV;
        } else {
            ConstrainMovement(dx, dy);
            // Pixels become world units: 40 pixels at zoom 20 move the point by 2.
            point[h] += dx / zoom;
            point[w] += dy / zoom;
        }
        DrawLight(kind, i, AllViewports, 1, ghostCone);
        RecentreMouse(drag);
        PrintStatusLine("X=%+.2lf Y=%+.2lf", static_cast<double>(point[h]), -static_cast<double>(point[w]));
    }
    DrawLight(kind, i, AllViewports, 1, ghostCone);
    const float endH = point[h], endV = point[w];
    // The start position goes back into the record so that the erase covers the marker where it
    // was last drawn normally. The end position is stored again afterwards.
    point[h] = startH;
    point[w] = startV;
    DrawLight(kind, i, AllViewports, 2, OwnCone(f));
    if (endH != startH || endV != startV) {
        point[h] = endH;
        point[w] = endV;
        // Puts the pointer where the marker ended up, converting the distance back to pixels: 2
        // units at zoom 20 are 40 pixels from the start.
        SetMousePosition(drag.startX + static_cast<int32_t>((endH - startH) * zoom),
                         drag.startY + static_cast<int32_t>((endV - startV) * zoom));
    }
    *LightHiddenField(kind) = 0;
    DrawLight(kind, i, AllViewports, 0, OwnCone(f));
    WaitMouseRelease();
}

// ---- Cone angles -------------------------------------------------------------------------------

void StepConeAngles(int which, float step, float f0, float r0, float maxAngle, float& falloff, float& radius) {
    // maxAngle must be at least 0.005, since std::clamp needs its lower bound not to exceed the
    // upper one.
    auto limit = [maxAngle](float angle) { return std::clamp(angle, 0.005f, maxAngle); };
    if (which == 1) {
        falloff = limit(falloff + step);
        // Uses the starting r0, not the last radius, so a squeezed hot spot recovers. From falloff
        // 45 and hot spot 30, dragging the falloff to 20 gives 20 and 20; back at 40 the hot spot
        // is 30 again.
        radius = std::min(r0, falloff);
    } else {
        radius = limit(radius + step);
        // The same in the other direction: from 45 and 30, a hot spot of 50 pushes the falloff to
        // 50, and going back to 40 returns it to 45.
        falloff = std::max(f0, radius);
    }
}

void DragLightAngle(LightKind kind, int i, int which) {
    const LightKindInfo* info = GetLightKindInfo(kind);
    // Kinds without a cone have no angleStatus and stop here, so falloff and hotSpot can be
    // dereferenced below.
    if (!info || !info->angleStatus || !IsLight(kind, i)) return;
    if (kind == LightCylindrical && WarnIfNoObjects(1)) return;
    const LightFields f = GetLightFields(kind, i);
    const float f0 = *f.falloff, r0 = *f.hotSpot;
    MouseDrag drag;
    BeginMouseDrag(drag);
    // The ghost shows the cone whatever the light's showCone flag says, since the cone is what is
    // being dragged.
    DrawLight(kind, i, AllViewports, 1, 1);
    for (;;) {
        int32_t dx, dy;
        const DragEvent event = PollMouseDrag(drag, dx, dy);
        if (event == DragDone || event == DragAbort) {
            // The ghost is removed while the angles still have the values it was drawn with; only
            // then may an abort restore them.
            DrawLight(kind, i, AllViewports, 1, 1);
            if (event == DragAbort) {
                *f.falloff = f0;
                *f.hotSpot = r0;
            } else if (*f.falloff != f0 || *f.hotSpot != r0) {
                // The normally drawn cones still show the old angles, so a real change needs a
                // full redraw.
                RedrawViewports(AllViewports, 1);
            }
            break;
        }
        if (event != DragMoved) continue;
        DrawLight(kind, i, AllViewports, 1, 1);
        // Two pixels of combined movement make one degree: dx 6 and dy 2 step the angle by 4.
        StepConeAngles(which, static_cast<float>((dx + dy) * 0.5), f0, r0, info->angleMax, *f.falloff, *f.hotSpot);
        DrawLight(kind, i, AllViewports, 1, 1);
        RecentreMouse(drag);
        PrintStatusLine(info->angleStatus, std::fabs(static_cast<double>(which == 1 ? *f.falloff : *f.hotSpot)));
    }
    WaitMouseRelease();
}

// ---- Black lights ---------------------------------------------------------------------------------

bool ConfirmBlackLights(LightKind kind, int first, int last) {
    const LightKindInfo* info = GetLightKindInfo(kind);
    if (!info || CountOf(kind) == 0) return true;
    // The range is cut to existing lights: 0..99 with three lights becomes 1..3.
    first = std::max(first, 1);
    last = std::min(last, CountOf(kind));
    for (int i = first; i <= last; ++i) {
        const LightFields f = GetLightFields(kind, i);
        // The first black light decides for the whole range: its answer is returned at once and
        // later black lights are not asked about.
        if (*f.red == 0 && *f.green == 0 && *f.blue == 0) return ShowMessageBoxF(0, 0, 1, 1, info->blackBox, i) == 0;
    }
    return true;
}

// ---- looks_like ------------------------------------------------------------------------------------

void ToggleLooksLike(int32_t object, LightKind kind, int i) {
    if (object < 1 || object > ObjectCount || !ObjectTable[object]) return;
    SceneObject& o = *ObjectTable[object];
    o.looksLike = i;
    // Only the kind is compared, so an object marked with omni light 1 loses its mark when toggled
    // with omni light 2. With the kind at 0 the stored number means nothing.
    o.looksLikeKind = o.looksLikeKind == kind ? 0 : kind;
}

// Both fields must match: numbers repeat between kinds, and an unmarked object can still hold an
// old number.
bool HasLooksLike(LightKind kind, int i) {
    for (int32_t k = 1; k <= ObjectCount; ++k) {
        const SceneObject* o = ObjectTable[k];
        if (o && o->looksLike == i && o->looksLikeKind == kind) return true;
    }
    return false;
}

// Runs through all objects, because several can be linked to the same light.
void DetachLooksLike(LightKind kind, int i) {
    for (int32_t k = 1; k <= ObjectCount; ++k) {
        SceneObject* o = ObjectTable[k];
        if (o && o->looksLike == i && o->looksLikeKind == kind) o->looksLike = o->looksLikeKind = 0;
    }
}

void AttachLooksLike(LightKind kind) {
    const LightKindInfo* info = GetLightKindInfo(kind);
    if (!info || !info->looksLikePrompt) return;
    if (WarnIfNoLights(true) || WarnIfNoObjects(1) || !RequireSelection()) return;
    PrintStatusLine("%s", info->looksLikePrompt);
    LightPick light{PickNothing, 0};
    while (light.number == 0) {
        if (!WaitForViewportClick()) return;
        light = PickLightOfKind(kind);
        // Waits for the button to come up, so that one press on empty space is not taken as the
        // next click too.
        if (light.number == 0) WaitMouseRelease();
    }
    PrintStatusLine("Select object to make looks_like");
    // With a selection in force the second click only confirms, wherever in the viewports it
    // falls. Each selected object is toggled separately, so in a mixed selection the marked ones
    // lose the link and the others gain it.
    if (UseSelection == 1 && SelectedCount > 0) {
        WaitMouseRelease();
        if (!WaitForViewportClick()) return;
        for (int32_t k = 1; k <= ObjectCount; ++k)
            if (ObjectTable[k] && ObjectTable[k]->selected) ToggleLooksLike(k, kind, light.number);
        return;
    }
    const int32_t object = PickObject(ViewFront, ViewTop, 1);
    if (object != 0) ToggleLooksLike(object, kind, light.number);
}
