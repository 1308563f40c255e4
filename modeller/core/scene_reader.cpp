// Reading the .SCN scene file: the settings pass, the objects pass and the
// merge of a file's objects into the scene.
//
// Everything read is outside input: indexes and counts are checked against
// their tables, non-finite numbers are refused, and a broken item is dropped
// or mended with a note; the notes are shown in one box at the end.
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_hooks.h"
#include "modeller/core/scene_object.h"
#include "modeller/core/startup.h"
#include "modeller/core/text_file.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/csg_links.h"
#include "modeller/edit/selection.h"
#include "modeller/edit/light_data.h"
#include "modeller/render/scene_settings.h"
#include "modeller/render/texture_commands.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/shapes/vertex_list.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/file_selector.h"
#include "modeller/ui/options.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/window.h"
#include "modeller/views/view_commands.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"
#include "platform/clock.h"
#include "platform/dos.h"

int SceneLoadProblemCount = 0;

namespace {

// ---- Field helpers -------------------------------------------------------------

struct Fields {
    // Typed access to one split line by token number, counted from 0 with the key as token 0. It
    // keeps a reference to the table and the pointer to the note text, so both must outlive it.
    const LineTokenTable& t;
    const char* what;   // for the notes: "Omni 3", "Object Sphe0001"

    // A missing token reads as empty text, so Int and Byte can be asked for any position from 0 up
    // on a short line.
    const char* Token(int k) const { return k < t.count ? t.token[k] : ""; }
    int32_t Int(int k) const { return ParseInt(Token(k)); }
    // Keeps the low 8 bits: 258 becomes 2 and -1 becomes 255. Fields with a smaller range are
    // checked by the callers afterwards.
    uint8_t Byte(int k) const { return static_cast<uint8_t>(Int(k)); }
    // A missing token leaves the value; a refused number too, with a note.
    void Real(int k, float& value) const {
        if (k >= t.count) return;
        if (!ParseFloat(t.token[k], value)) NoteFileProblem("%s: value '%.20s' refused", what, t.token[k]);
    }
    // Each number stands alone: Reals(2, v, 3) reads tokens 2, 3 and 4, and a refused token 3
    // leaves v[1] as it was while v[0] and v[2] are taken.
    void Reals(int k, float* values, int n) const {
        for (int i = 0; i < n; ++i) Real(k + i, values[i]);
    }
    // A text token (file names, identifiers), decoded.
    void Text(int k, char* field, int size) const {
        // `size` counts the terminator, so a field of 33 takes up to 32 characters. A missing
        // token leaves the field untouched rather than emptying it.
        if (k >= t.count) return;
        const std::string text = DecodeToken(t.token[k]);
        int n = 0;
        for (; n < size - 1 && text[n]; ++n) field[n] = text[n];
        field[n] = '\0';
    }
    void Text(int k, PathText& field) const {
        if (k < t.count) field.Set(DecodeToken(t.token[k]));
    }
};

// A line shorter than the key compares as different, so no length test is needed.
bool StartsWith(const std::string& line, const char* key) { return line.compare(0, std::strlen(key), key) == 0; }

// The value of "key=value" at the key's length + 1.
const char* ValueOf(const std::string& line, const char* key) {
    // Skips the key and one character after it, whatever that is: for "NbRendu=12" the key has 7
    // characters and the value starts at 8. A line that ends with the key gives an empty value.
    size_t at = std::strlen(key) + 1;
    return at <= line.size() ? line.c_str() + at : "";
}

// ---- Settings pass -------------------------------------------------------------------

void ReadViewportLine(const LineTokenTable& t, int which) {
    // which: 0 zoom, 1 horizontal pan, 2 vertical pan.
    const char* view = t.count > 1 ? t.token[1] : "";
    // An empty token fails on its first character, so the second one is not looked at.
    if (view[0] != 'F' || view[1] < '0' || view[1] > '3') {
        NoteFileProblem("Viewport line '%.20s': no viewport 0 to 3", view);
        return;
    }
    int v = view[1] - '0';
    if (v == ViewCamera) return;   // the camera view follows the camera
    // Starts from the view's present value, so a missing or refused number writes back what was
    // there.
    float value = which == 0 ? Viewports[v].zoom : which == 1 ? Viewports[v].panX : Viewports[v].panY;
    Fields{t, "Viewport"}.Real(2, value);
    // A zoom is taken as saved (zone zoom goes beyond 10000; the zoom
    // commands take the limits and the absolute value at the next change);
    // only a zoom of zero, which no view can show, becomes the smallest.
    if (which == 0 && value == 0) value = ViewportMinZoom;
    (which == 0 ? Viewports[v].zoom : which == 1 ? Viewports[v].panX : Viewports[v].panY) = value;
}

// Takes ten tokens from `first` on. A "FogLayer" line has the layer number at 1 and starts at 2; a
// "Fog:" line has no number and starts at 1.
void ReadFogFields(const Fields& f, int first, FogLayer& l) {
    l.r = f.Byte(first);
    l.g = f.Byte(first + 1);
    l.b = f.Byte(first + 2);
    l.on = f.Byte(first + 3);
    f.Real(first + 4, l.distance);
    l.type = f.Byte(first + 5);
    // The type byte is free text in the file; a value other than the two known ones becomes
    // constant fog.
    if (l.type != FogConstant && l.type != FogLayered) l.type = FogConstant;
    f.Real(first + 6, l.offset);
    f.Real(first + 7, l.altitude);
    f.Real(first + 8, l.turbDepth);
    f.Real(first + 9, l.turbulence);
}

// Takes four tokens from k on. The tokens after them sit at different places per light kind, so
// the callers read those themselves: after the size an omni has its on flag, an area light its
// radius.
template <class Light>
void ReadLightCommon(const Fields& f, int k, Light& l) {
    // colour, size, on, shadows, fade distance, fade power, fade, atmosphere, attenuation
    l.red = f.Byte(k);
    l.green = f.Byte(k + 1);
    l.blue = f.Byte(k + 2);
    l.size = f.Byte(k + 3);
}

void ReadOmni(const LineTokenTable& t) {
    // The count is raised first and then serves as the index of the new light. A full table is
    // noted and the line is left unread.
    if (!IncrementOmniLightCount()) {
        NoteFileProblem("More than %d omni lights: one left out", LightCapacity);
        return;
    }
    int i = OmniLightCount;
    const float origin[3] = {0, 0, 0};
    // Defaults go in before the tokens are read, so a short line keeps them for the fields it
    // lacks.
    InitOmniLight(i, origin);
    OmniLight& l = OmniLights[i];
    char what[24];
    std::snprintf(what, sizeof what, "Omni %d", i);
    Fields f{t, what};
    f.Reals(2, l.location, 3);
    ReadLightCommon(f, 5, l);
    l.on = f.Byte(9);
    l.shadows = f.Byte(10);
    f.Real(11, l.fadeDistance);
    l.fadePower = f.Byte(12);
    l.fade = f.Byte(13);
    l.atmosphere = f.Byte(14);
    l.atmosphericAttenuation = f.Byte(15);
    f.Text(16, l.flare);
    // Comes last because it works on the complete record, once the whole line is in.
    FixOmniLightAfterLoad(i);
}

// Tokens 2..21 of a spotlight or cylindrical light line: the fields the two
// records share, up to the cone flag.
template <class Light>
void ReadConeLightFields(const Fields& f, Light& l) {
    // Token 1 is skipped, as for the other lights: the new light takes the next number of the
    // table and not one from the file.
    f.Reals(2, l.location, 3);
    f.Reals(5, l.pointAt, 3);
    ReadLightCommon(f, 8, l);
    f.Real(12, l.falloff);
    f.Real(13, l.radius);
    l.on = f.Byte(14);
    l.shadows = f.Byte(15);
    f.Real(16, l.fadeDistance);
    l.fadePower = f.Byte(17);
    l.fade = f.Byte(18);
    l.atmosphere = f.Byte(19);
    l.atmosphericAttenuation = f.Byte(20);
    l.showCone = f.Byte(21);
}

void ReadSpot(const LineTokenTable& t) {
    if (!IncrementSpotLightCount()) {
        NoteFileProblem("More than %d spotlights: one left out", LightCapacity);
        return;
    }
    // Same order as ReadOmni: count, defaults, tokens, then the fix-up. Tokens 22 to 32 hold the
    // area-light part, which a cylindrical light lacks, so the flare is token 33 here and token 22
    // there.
    int i = SpotLightCount;
    const float origin[3] = {0, 0, 0};
    InitSpotLight(i, origin, origin);
    SpotLight& l = SpotLights[i];
    char what[24];
    std::snprintf(what, sizeof what, "Spot %d", i);
    Fields f{t, what};
    ReadConeLightFields(f, l);
    l.areaLight = f.Byte(22);
    f.Reals(23, l.axis1, 3);
    f.Reals(26, l.axis2, 3);
    l.size1 = f.Int(29);
    l.size2 = f.Int(30);
    l.jitter = f.Byte(31);
    f.Real(32, l.adaptive);
    f.Text(33, l.flare);
    FixSpotLightAfterLoad(i);
}

void ReadCylinder(const LineTokenTable& t) {
    if (!IncrementCylindricalLightCount()) {
        NoteFileProblem("More than %d cylindrical lights: one left out", LightCapacity);
        return;
    }
    int i = CylindricalLightCount;
    const float origin[3] = {0, 0, 0};
    InitCylindricalLight(i, origin, origin);
    CylindricalLight& l = CylindricalLights[i];
    char what[24];
    std::snprintf(what, sizeof what, "CylLight %d", i);
    Fields f{t, what};
    ReadConeLightFields(f, l);
    f.Text(22, l.flare);
    FixCylindricalLightAfterLoad(i);
}

void ReadArea(const LineTokenTable& t) {
    if (!IncrementAreaLightCount()) {
        NoteFileProblem("More than %d area lights: one left out", LightCapacity);
        return;
    }
    int i = AreaLightCount;
    const float origin[3] = {0, 0, 0};
    InitAreaLight(i, origin);
    AreaLight& l = AreaLights[i];
    // Set before the line is read, so a line that ends before token 9 gives a radius of 0.
    l.radius = 0;
    char what[24];
    std::snprintf(what, sizeof what, "Area %d", i);
    Fields f{t, what};
    f.Reals(2, l.location, 3);
    // Takes tokens 5 to 8; the radius at 9 then shifts the rest one place further than on an omni
    // line.
    ReadLightCommon(f, 5, l);
    f.Real(9, l.radius);
    l.on = f.Byte(10);
    l.shadows = f.Byte(11);
    f.Real(12, l.fadeDistance);
    l.fadePower = f.Byte(13);
    l.fade = f.Byte(14);
    l.atmosphere = f.Byte(15);
    l.atmosphericAttenuation = f.Byte(16);
    f.Reals(17, l.axis1, 3);
    f.Reals(20, l.axis2, 3);
    l.size1 = f.Int(23);
    l.size2 = f.Int(24);
    l.jitter = f.Byte(25);
    f.Real(26, l.adaptive);
    f.Text(27, l.flare);
    FixAreaLightAfterLoad(i);
}

void ReadCamera(const LineTokenTable& t) {
    if (!IncrementCameraCount()) {
        NoteFileProblem("More than %d cameras: one left out", CameraCapacity);
        return;
    }
    int i = CameraCount;
    Camera& c = CameraTable[i];
    const float origin[3] = {0, 0, 0};
    InitCamera(i, origin, origin);
    c.reserved = 0;
    char what[24];
    std::snprintf(what, sizeof what, "Camera %d", i);
    Fields f{t, what};
    // A camera line carries no number after its key, so the location starts at token 1 where a
    // light's starts at 2.
    f.Reals(1, c.location, 3);
    f.Reals(4, c.lookAt, 3);
    f.Real(7, c.fov);
    f.Real(8, c.focalDistance);
    c.reserved = f.Byte(9);
    c.focalBlur = f.Byte(10);
    f.Real(11, c.blurSamples);
    f.Real(12, c.aperture);
    f.Real(13, c.variance);
    f.Real(14, c.confidence);
    f.Real(15, c.roll);
}

// Also used for the flags and the grid type written as "key=value"; the number is cut to its low 8
// bits.
uint8_t ColourValue(const std::string& line, const char* key) {
    return static_cast<uint8_t>(ParseInt(ValueOf(line, key)));
}

// One line of the settings section; false at "[EndInitSection]".
bool ReadSettingsLine(const std::string& line) {
    // The end marker stops the pass before the objects are reached. An unknown key is ignored and
    // the pass goes on.
    if (StartsWith(line, "[EndInitSection]")) return false;
    LineTokenTable t;
    // Split at blanks for the lines with several fields; lines of the form "key=value" are read
    // from the raw text through ValueOf instead.
    SplitLineIntoTokens(line.c_str(), ' ', t);
    Fields f{t, "Settings"};
    InterfaceColorTable& colours = InterfaceColors;
    if (StartsWith(line, "NbRendu")) {
        NbRendu = ParseInt(ValueOf(line, "NbRendu"));
    } else if (StartsWith(line, "ColorCamera")) {
        colours.ColorCamera = ColourValue(line, "ColorCamera");
    } else if (StartsWith(line, "ColorViewport")) {
        TakeViewportColour(ColourValue(line, "ColorViewport"), InterfaceColourCount);
    } else if (StartsWith(line, "ColorTextBackground")) {
        colours.ColorTextBackground = ColourValue(line, "ColorTextBackground");
    } else if (StartsWith(line, "ColorSelection")) {
        colours.ColorSelection = ColourValue(line, "ColorSelection");
    } else if (StartsWith(line, "ColorInterface")) {
        colours.ColorInterface = ColourValue(line, "ColorInterface");
    } else if (StartsWith(line, "ColorAxis")) {
        colours.ColorAxis = ColourValue(line, "ColorAxis");
    } else if (StartsWith(line, "ColorGrid")) {
        colours.ColorGrid = ColourValue(line, "ColorGrid");
    } else if (StartsWith(line, "GrilleType")) {
        Config.GrilleType = ColourValue(line, "GrilleType");
    } else if (StartsWith(line, "CurrentViewport")) {
        int32_t v = ParseInt(ValueOf(line, "CurrentViewport"));
        // Checked as a full int before the cast, since 256 cut to a byte would pass as viewport 0.
        if (v >= 0 && v < ViewportCount)
            CurrentViewport = static_cast<uint8_t>(v);
        else
            NoteFileProblem("Current viewport %d: no viewport 0 to 3", v);
    } else if (StartsWith(line, "Viewportx4")) {
        // The opposite of the value: the toggle flips it back and lays the
        // views out (the zoom lines that follow set the zooms afterwards).
        FourViewports = ParseInt(ValueOf(line, "Viewportx4")) != 0 ? 0 : 1;
        ToggleFullScreenViewport(0);
        for (int v = 0; v < ViewCamera; ++v) {   // the toggle rescales the zooms
            float& zoom = Viewports[v].zoom;
            if (!std::isfinite(zoom)) zoom = ViewportMaxZoom;
            if (zoom == 0) zoom = ViewportMinZoom;
        }
    } else if (StartsWith(line, "DisplayAxis")) {
        Config.DisplayAxis = ColourValue(line, "DisplayAxis");
    } else if (StartsWith(line, "DisplayGrid")) {
        Config.DisplayGrid = ColourValue(line, "DisplayGrid");
    } else if (StartsWith(line, "CurrentTexture")) {
        SetText(CurrentTexture.identifier, ValueOf(line, "CurrentTexture"));
        ShowCurrentTexture();
    } else if (StartsWith(line, "CurrentCamera")) {
        // Not checked here, because the camera lines may follow this one. LoadSceneFile compares
        // it with CameraCount once the section has been read.
        CurrentCamera = ParseInt(ValueOf(line, "CurrentCamera"));
    } else if (StartsWith(line, "Scale-X/Y")) {
        ReadViewportLine(t, 0);
    } else if (StartsWith(line, "Shift-X")) {
        ReadViewportLine(t, 1);
    } else if (StartsWith(line, "Shift-Y")) {
        ReadViewportLine(t, 2);
    } else if (StartsWith(line, "BackgroundImageRGB")) {
        BackgroundColour = {f.Byte(1), f.Byte(2), f.Byte(3)};
    } else if (StartsWith(line, "FogLayer")) {
        int32_t k = f.Int(1);
        if (k >= 0 && k < FogLayerCount)
            ReadFogFields(f, 2, FogLayers[k]);
        else
            NoteFileProblem("Fog layer %d: no layer 0 to 4", k);
    } else if (StartsWith(line, "Fog:")) {
        // A line without a layer number fills layer 0, the same layer as "FogLayer 0".
        ReadFogFields(f, 1, FogLayers[0]);
    } else if (StartsWith(line, "RayGlobal")) {
        f.Real(1, RayGlobal.adcBailout);
        // Read into a copy so that the range test comes before the setting changes. A number that
        // is out of range leaves the old gamma in force.
        float gamma = RayGlobal.assumedGamma;
        f.Real(2, gamma);
        if (gamma >= AssumedGammaMin && gamma <= AssumedGammaMax)
            RayGlobal.assumedGamma = gamma;
        else
            NoteFileProblem("Assumed gamma %g refused (a number from %g to %g): %g kept", gamma,
                            static_cast<double>(AssumedGammaMin), static_cast<double>(AssumedGammaMax),
                            static_cast<double>(RayGlobal.assumedGamma));
        RayGlobal.maxTraceLevel = f.Int(3);
        RayGlobal.maxIntersections = f.Int(4);
        RayGlobal.numberOfWaves = f.Int(5);
        f.Reals(6, RayGlobal.iridWavelength, 3);
    } else if (StartsWith(line, "Atmosphere")) {
        AtmosphereSettings& a = Atmosphere;
        a.on = f.Byte(1);
        a.type = f.Byte(2);
        f.Real(3, a.distance);
        f.Real(4, a.scattering);
        f.Real(5, a.eccentricity);
        a.samples = f.Byte(6);
        f.Real(7, a.jitter);
        f.Real(8, a.aaThreshold);
        a.aaLevel = f.Byte(9);
        a.r = f.Byte(10);
        a.g = f.Byte(11);
        a.b = f.Byte(12);
    } else if (StartsWith(line, "UseSelection")) {
        // Tests the first character only, so a missing token switches the selection off.
        UseSelection = f.Token(1)[0] == '1' ? 1 : 0;
        SetToggleState(0, UseSelection);
    } else if (StartsWith(line, "Omni")) {
        ReadOmni(t);
    } else if (StartsWith(line, "Area")) {
        ReadArea(t);
    } else if (StartsWith(line, "Spot")) {
        ReadSpot(t);
    } else if (StartsWith(line, "CylLight")) {
        ReadCylinder(t);
    } else if (StartsWith(line, "Camera:")) {
        ReadCamera(t);
    } else if (StartsWith(line, "Radiosity:")) {
        RadiositySettings& r = Radiosity;
        r.on = f.Byte(1);
        r.preset = f.Byte(2);
        f.Real(3, r.brightness);
        r.count = f.Int(4);
        f.Real(5, r.distanceMaximum);
        f.Real(6, r.errorBound);
        f.Real(7, r.grayThreshold);
        f.Real(8, r.lowErrorFactor);
        f.Real(9, r.minimumReuse);
        r.nearestCount = f.Int(10);
        r.recursionLimit = f.Int(11);
    } else if (StartsWith(line, "Display_Omni")) {
        // The file says whether the lights are shown and the program keeps whether they are
        // hidden, so 1 in the file becomes 0 here. The other Display_ lines are turned round in
        // the same way.
        OmniLightsHidden = f.Int(1) == 0 ? 1 : 0;
    } else if (StartsWith(line, "Display_Spot")) {
        SpotLightsHidden = f.Int(1) == 0 ? 1 : 0;
    } else if (StartsWith(line, "Display_CylLight")) {
        CylindricalLightsHidden = f.Int(1) == 0 ? 1 : 0;
    } else if (StartsWith(line, "Display_Area")) {
        AreaLightsHidden = f.Int(1) == 0 ? 1 : 0;
    } else if (StartsWith(line, "Display_Camera")) {
        CamerasHidden = f.Int(1) == 0 ? 1 : 0;
    }
    return true;
}

// Whether the file holds one line of a scene: a settings key the pass
// above reads (keep the lists alike), the object count or an object group.
// A file without one (another kind of file, one cut inside its header) is
// no scene, and nothing is read from it. The file is read from its start
// and left there.
bool HoldsSceneLine(FILE* file) {
    // "Display_" stands for the five Display_ keys of the settings pass. The last two entries
    // belong to the objects pass, so a file with objects and no settings is accepted too.
    static const char* const keys[] = {
        "[EndInitSection]", "NbRendu",        "ColorCamera", "ColorViewport", "ColorTextBackground", "ColorSelection",
        "ColorInterface",   "ColorAxis",      "ColorGrid",   "GrilleType",    "CurrentViewport",     "Viewportx4",
        "DisplayAxis",      "DisplayGrid",    "CurrentTexture", "CurrentCamera", "Scale-X/Y",        "Shift-X",
        "Shift-Y",          "BackgroundImageRGB", "FogLayer", "Fog:",         "RayGlobal",           "Atmosphere",
        "UseSelection",     "Omni",           "Area",        "Spot",          "CylLight",            "Camera:",
        "Radiosity:",       "Display_",       "Nb-Object",   "Object "};
    bool found = false;
    {
        // The reader lives in its own block, so none is left on the file when it is rewound.
        TextLineReader reader(file);
        std::string line;
        while (!found && reader.Read(line))
            for (const char* key : keys) found = found || StartsWith(line, key);
    }
    // Also clears the end-of-file state, so that the real pass can start reading from the first
    // line.
    std::rewind(file);
    return found;
}

// ---- Objects ---------------------------------------------------------------------------

// State of one objects pass or merge.
struct GroupReader {
    // Keeps a reference to the caller's line reader: the group functions and the main loop share
    // one position in the file and one line that can be put back.
    GroupReader(TextLineReader& lines, bool merging, int32_t count)
        : reader(lines), merge(merging), countAtEntry(count) {}
    TextLineReader& reader;
    bool merge;
    int32_t countAtEntry;
    // From the "Nb-Object" line and used for the progress text alone. It stays 0 without that
    // line, and then no percentage is worked out.
    int32_t nbObjectsInFile = 0;
    int namingMode = 0;                     // 0 not asked, 1 automatic, 2 by hand
    std::unordered_set<std::string> names;  // names of the objects in the table
    // Triangle stores read, by file index and source: objects share a store
    // only when they name the same source (copies do); an object of another
    // source under the same index reads its own.
    std::unordered_map<std::string, int32_t> storeOfFileIndex;
    // The table index of each path already read, by the index the file gives it; copies of an
    // object take it from here.
    std::unordered_map<int32_t, int32_t> pathOfFileIndex;
    // A key goes in even when its object is then dropped, so stray lines of a dropped object are
    // not taken for a new one.
    std::unordered_set<std::string> keys;   // keys of the groups started
    std::unordered_set<std::string> continuationsNoted;
    std::string line;                       // the group line being read
};

// Reads the next line of the group into `t`; false (the line left for the
// line loop) when it does not belong. Blank lines inside a group are passed over.
bool NextGroupLine(GroupReader& g, const char* key, LineTokenTable& t) {
    // Reads into the shared group line and splits it into `t`, which is overwritten even when the
    // answer is false. A comment line ends the group just as a line of another key does.
    std::string& line = g.line;
    while (g.reader.Read(line)) {
        if (line.empty()) continue;
        SplitLineIntoTokens(line.c_str(), ' ', t);
        if (line[0] != ';' && TokensBelongToGroup(t, key)) return true;
        g.reader.Unread();
        return false;
    }
    return false;
}

// Needed after an object is dropped: lines left behind would reach the main loop, begin with
// "Object " and be reported as out of their group.
void SkipRestOfGroup(GroupReader& g, const char* key) {
    LineTokenTable t;
    while (NextGroupLine(g, key, t)) {
    }
}

// Works on the last slot alone, so nothing has to move. A null `why` means the caller has noted
// the reason already. Attached stores and paths are not released here, so it is meant for objects
// that never got theirs.
void DropNewestObject(const char* why, const char* name) {
    if (why) NoteFileProblem("Object %s left out: %s", name, why);
    SceneObject* o = ObjectTable[ObjectCount];
    if (o->selected) --SelectedCount;
    FreeObjectRecord(ObjectCount);
    ObjectTable[ObjectCount] = nullptr;
    --ObjectCount;
}

void ReadMapSlot(const Fields& f, MapSlot& m) {
    const char* file = f.Token(2);
    // The name may carry a leading "#", which is a mark and not part of it; one is skipped.
    if (file[0] == '#') ++file;
    SetText(m.file, DecodeToken(file).c_str(), 13);
    m.on = f.Byte(3);
    m.mapType = f.Byte(4);
    m.once = f.Byte(5);
    m.interpolation = f.Byte(6);
    f.Real(7, m.amount);
    m.filter = f.Byte(8);
    f.Real(9, m.filterAmount);
    m.paletteEntry = f.Int(10);
}

// Values for the fields that a short group leaves out. Shape, rotation and translation keep the
// zeros of the allocation. They differ from those of CreateSceneObject in places: hollow is 0 here
// and 1 there.
void SetObjectDefaults(SceneObject& o) {
    o.selected = 0;
    o.hidden = 0;
    o.dataIndex = -1;
    for (int k = 0; k < 3; ++k) {
        o.textureScale[k] = 1;
        o.textureRotate[k] = 0;
        o.textureTranslate[k] = 0;
        o.scale[k] = 1;
    }
    o.smooth = 1;
    SetText(o.sourceFile, "@");
    o.sourceBlock = 0;
    o.ignored = 0;
    o.frozen = 0;
    o.displayMode = DisplayNormal;
    o.csgRole = CsgNone;
    o.csgPartner = 0;
    o.csgInverse = 0;
    o.csgLink = 0;
    o.castShadows = 1;
    std::memset(&o.finish, 0, sizeof o.finish);
    std::memset(o.finishOn, 0, sizeof o.finishOn);
    o.hfMaxHeight = 1;
    o.hollow = 0;
    o.waterLevel = 0;
    ClearMapSlot(o.imageMap);
    ClearMapSlot(o.bumpMap);
    o.looksLike = 0;
    o.looksLikeKind = 0;
    o.vertexHead = o.vertexTail = nullptr;
    o.vertexCount = 0;
    o.scaleTexture = 1;
    SetText(o.texture, "Default");
}

// A name already in the table is replaced: automatically or by hand, as
// the user chose at the first clash of this read.
void ResolveNameClash(GroupReader& g, int32_t slot) {
    SceneObject& o = *ObjectTable[slot];
    // The object's own name is not in the set yet, as ReadGroup adds it at the end, so it cannot
    // clash with itself.
    if (g.names.count(o.name)) {
        if (g.namingMode == 0) {
            PrintStatusLine("One object '%s' already exist ! Give another name or accept", o.name);
            // Asked once per read: the answer is kept in namingMode and later clashes follow it
            // without a question.
            g.namingMode = AskAutoNaming() ? 1 : 2;
        }
        if (g.namingMode == 1)
            AssignUniqueObjectName(slot);
        else
            RenameObject(0, slot);
    }
}

void TakeName(GroupReader& g, int32_t slot, const Fields& f) {
    SceneObject& o = *ObjectTable[slot];
    // Without a name token the provisional name given by ReadGroup stays.
    if (f.t.count > 2 && f.t.token[2][0]) {
        char name[ObjectNameSize];
        // Cut to 12 characters before the check, so two long names that differ only after the
        // twelfth count as the same name and go through the clash handling.
        SetText(name, f.t.token[2], ObjectNameMaxLength);
        if (IsValidObjectName(name)) {
            SetText(o.name, name);
        } else {
            NoteFileProblem("Object %s: its name holds control characters (a new name given)", o.name);
            AssignUniqueObjectName(slot);
        }
    }
    ResolveNameClash(g, slot);
}

// The attached data of a raw-triangle, height-field or B-spline object, and
// the vertex list of the types that have one. False: the object is dropped.
bool ReadAttachedData(GroupReader& g, int32_t slot, const char* key, int32_t fileIndex) {
    SceneObject& o = *ObjectTable[slot];
    // Anything but "@" at the front means that the data comes from a file outside the scene.
    const bool sourced = o.sourceFile[0] != '@';
    if (o.type == ObjRawTriangles || o.type == ObjHeightField) {
        // Checked although the store gets a table index of its own: a number outside the table
        // marks a broken line.
        if (fileIndex < 0 || fileIndex >= TriangleStoreCapacity) {
            NoteFileProblem("Object %s left out: triangle store %d out of range", o.name, fileIndex);
            return false;
        }
        // File index 3 of a raw-triangle object (type 13) with its data in the scene gives
        // "3|13|0|@". The same index with another source file gives another key and so a store of
        // its own.
        const std::string storeKey = std::to_string(fileIndex) + "|" + std::to_string(o.type) + "|" +
                                     std::to_string(o.sourceBlock) + "|" + o.sourceFile.c_str();
        auto shared = g.storeOfFileIndex.find(storeKey);
        if (shared != g.storeOfFileIndex.end()) {
            o.dataIndex = shared->second;   // a copy: the store was read for an earlier object
            return true;
        }
        bool read;
        if (o.type == ObjRawTriangles && !sourced) {
            // The triangles are the next lines of this very group, which is why the shared reader
            // and the key are handed over.
            read = LoadRawTriangles(g.reader, key, slot) == 1;
        } else if (o.type == ObjRawTriangles) {
            float kept[3] = {o.scale[0], o.scale[1], o.scale[2]};
            read = ImportRawFile(o.sourceFile.c_str(), 0) == 1;
            for (int k = 0; k < 3; ++k) o.shape[k] = o.scale[k] = kept[k];
        } else {
            read = BuildHeightFieldForLoad(slot) == 1;
        }
        if (!read) {
            NoteFileProblem("Object %s left out: its triangles could not be read", o.name);
            return false;
        }
        // Entered after a successful read only, with the table's index and not the file's. After a
        // failed read the next object with this key tries again for itself.
        g.storeOfFileIndex[storeKey] = o.dataIndex;
        return true;
    }
    if (o.type == ObjBSplinePath) {
        if (fileIndex < 0 || fileIndex >= BSplinePathCapacity) {
            NoteFileProblem("Object %s left out: B-spline path %d out of range", o.name, fileIndex);
            return false;
        }
        // Paths have no outside source here, so the file index alone tells whether two objects
        // share one.
        auto shared = g.pathOfFileIndex.find(fileIndex);
        if (shared != g.pathOfFileIndex.end()) {
            o.dataIndex = shared->second;
            return true;
        }
        if (LoadBSplinePath(g.reader, key, slot) != 1) {
            NoteFileProblem("Object %s left out: its B-spline path could not be read", o.name);
            return false;
        }
        g.pathOfFileIndex[fileIndex] = o.dataIndex;
        return true;
    }
    // Worth a note but no reason to drop the object: the index is simply set to none.
    if (fileIndex != -1) NoteFileProblem("Object %s: data index %d of a type without data", o.name, fileIndex);
    o.dataIndex = -1;
    // The list stands in the lines after the data line, so it has to be read now, before the
    // group's next numbered line.
    if (TypeHasVertexList(o.type) && LoadObjectVertexList(g.reader, key, slot) != 1) {
        NoteFileProblem("Object %s left out: its vertex list could not be read", o.name);
        return false;
    }
    return true;
}

// Checks that need the whole group: display mode, CSG role, looks_like.
void CheckObject(SceneObject& o) {
    // Bytes taken from the file may lie beyond the enum; they are mended here so that later code
    // meets known values.
    if (o.displayMode > DisplayCubic) {
        NoteFileProblem("Object %s: display mode %d out of range", o.name, o.displayMode);
        o.displayMode = DisplayNormal;
    }
    if (o.csgRole > CsgMerge) {
        NoteFileProblem("Object %s: CSG role %d out of range", o.name, o.csgRole);
        o.csgRole = CsgNone;
    }
    if (o.csgRole == CsgNone) o.csgInverse = 0;   // an inverse flag needs an operation
    if (o.looksLikeKind != 0) {
        // An unknown kind gives -1 and is refused by the same test as a bad number. Light numbers
        // run from 1 to the count, so the lights must be in the scene before its objects are read.
        int count = o.looksLikeKind == LightOmni ? OmniLightCount : o.looksLikeKind == LightArea ? AreaLightCount : -1;
        if (count < 0 || o.looksLike < 1 || o.looksLike > count) {
            NoteFileProblem("Object %s: looks_like light %d of kind %d not in the scene", o.name, o.looksLike,
                            o.looksLikeKind);
            o.looksLike = 0;
            o.looksLikeKind = 0;
        }
    }
}

// Reads one group whose first line is `first`. False: stop reading the file.
bool ReadGroup(GroupReader& g, const std::string& first) {
    LineTokenTable t;
    SplitLineIntoTokens(first.c_str(), ' ', t);
    // Copied out of the table because `t` is filled again with each further line while the key is
    // still needed.
    const std::string keyText = t.token[1];
    const char* key = keyText.c_str();
    // A bare "Object " line has no key and is passed over without a note.
    if (!key[0]) return true;
    if (!g.keys.insert(key).second) {
        // The rest of a group already started (cut by a foreign line): passed
        // over, never read as an object of its own.
        if (g.continuationsNoted.insert(key).second)
            NoteFileProblem("Lines of object %s out of their group were passed over", key);
        SkipRestOfGroup(g, key);
        return true;
    }

    if (ObjectCount >= ObjectCapacity) {
        NoteFileProblem("More than %d objects: the rest of the file was not read", ObjectCapacity);
        return false;
    }
    // Raised before the allocation, which lowers it again by itself when memory runs out; the
    // false returned then ends the reading.
    ++ObjectCount;
    if (!AllocateObjectRecord(ObjectCount)) return false;
    const int32_t slot = ObjectCount;
    CurrentObject = slot;
    SceneObject& o = *ObjectTable[slot];
    // Shown at every tenth object, and not in a merge. With 200 objects announced and 50 read
    // since entry, the status line says 25%.
    if (!g.merge && ObjectCount % 10 == 0 && g.nbObjectsInFile > 0)
        PrintStatusLine("Loading %.0f%c", (ObjectCount - g.countAtEntry) * 100.0 / g.nbObjectsInFile, '%');

    const int32_t fileNumber = ParseInt(key);
    // A missing type becomes -1, which is no scene kind, so the group is left out below.
    int32_t type = ParseInt(t.count > 2 ? t.token[2] : "-1");
    // A provisional name for the notes and for groups without a name line. At most 6 characters of
    // the key follow "Object", which keeps it within 12; a key "17:" gives "Object17" once the
    // colon is cut.
    std::snprintf(o.name, sizeof o.name, "Object%.*s", ObjectNameMaxLength - 6, key);
    if (char* colon = std::strchr(o.name, ':')) *colon = '\0';
    if (!IsValidObjectName(o.name)) SetText(o.name, "Object");
    SetObjectDefaults(o);
    // Tested before the type is cut to a byte, as 256 would otherwise turn into a cylinder.
    if (!IsSceneObjectType(type) || t.count < 3) {
        char why[40];
        std::snprintf(why, sizeof why, "unknown type %d", type);
        DropNewestObject(why, key);
        SkipRestOfGroup(g, key);
        return true;
    }
    o.type = static_cast<uint8_t>(type);
    if (type == ObjHeightField) o.smooth = 0;   // written by the group's own line anyway

    // The object's name for the notes, made again when the name changes.
    char what[48];
    char whatName[ObjectNameSize] = "";
    auto fields = [&](const LineTokenTable& table) {
        if (std::strcmp(whatName, o.name) != 0) {
            std::snprintf(whatName, sizeof whatName, "%s", o.name);
            std::snprintf(what, sizeof what, "Object %s", o.name);
        }
        return Fields{table, what};
    };
    // Both are numbers of the file and not of the tables. The partner is kept aside until the
    // group is complete and its role has been checked.
    int32_t fileIndex = -1;
    int32_t filePartner = 0;
    bool named = false, attached = false;
    // Fields are told apart by their position in the group and not by a tag; the line passed in as
    // `first` was number 1. A group that ends early leaves the remaining defaults in place.
    for (int line = 2; line <= 28; ++line) {
        if (!NextGroupLine(g, key, t)) break;
        Fields f = fields(t);
        switch (line) {
            case 2: f.Reals(2, o.shape, 3); break;
            case 3:
                f.Reals(2, o.scale, 3);
                // A scale is stored above zero: 0 becomes 1 and -2 becomes 2.
                for (float& s : o.scale) s = s == 0 ? 1 : s < 0 ? -s : s;
                break;
            case 4: f.Reals(2, o.rotate, 3); break;
            case 5: f.Reals(2, o.translate, 3); break;
            case 6: o.color = f.Byte(2); break;
            case 7: f.Text(2, o.texture, 33); break;
            case 8:
                // Only the value 1 selects. The counter is raised together with the flag, so that
                // DropNewestObject can take it back.
                o.selected = f.Int(2) == 1 ? 1 : 0;
                if (o.selected) ++SelectedCount;
                break;
            case 9:
                o.hidden = f.Byte(2);
                // A hidden object is never left selected. The selection line comes before this
                // one, so its count is undone here.
                if (o.hidden && o.selected) {
                    o.selected = 0;
                    --SelectedCount;
                }
                break;
            case 10:
                // Placed before the data line, so notes about the data carry the object's final
                // name.
                TakeName(g, slot, f);
                named = true;
                break;
            case 11:
                // With "#name" the source file is token 2, the index token 3 and the block token
                // 4; without it the index itself is token 2.
                if (f.Token(2)[0] == '#') {
                    SetText(o.sourceFile, DecodeToken(f.Token(2) + 1).c_str());
                    // ReadAttachedData tests the first character for "@", so an empty name has to
                    // become that mark.
                    if (!o.sourceFile[0]) SetText(o.sourceFile, "@");
                    fileIndex = f.Int(3);
                    // The block of a .RAW file (after the store; none: the
                    // block bearing the object's name).
                    o.sourceBlock = f.Int(4) > 0 ? f.Int(4) : 0;
                } else {
                    fileIndex = f.t.count > 2 ? f.Int(2) : -1;
                }
                if (!ReadAttachedData(g, slot, key, fileIndex)) {
                    // ReadAttachedData has noted the reason, hence the null.
                    DropNewestObject(nullptr, key);
                    SkipRestOfGroup(g, key);
                    return true;
                }
                attached = true;
                break;
            case 12: o.displayMode = f.Byte(2); break;
            case 13:
                f.Reals(2, o.textureScale, 3);
                // A zero would flatten the texture and becomes 1; negative values stay, unlike
                // those of the object's own scale.
                for (float& s : o.textureScale)
                    if (s == 0) s = 1;
                break;
            case 14: f.Reals(2, o.textureRotate, 3); break;
            case 15: f.Reals(2, o.textureTranslate, 3); break;
            case 16: o.smooth = f.Byte(2); break;
            case 17: o.frozen = f.Byte(2); break;
            case 18: o.ignored = f.Byte(2); break;
            case 19:
                o.csgRole = f.Byte(2);
                o.csgInverse = f.Byte(3);
                break;
            case 20: filePartner = f.Int(2); break;
            case 21: o.castShadows = f.Byte(2); break;
            case 22: o.scaleTexture = f.Byte(2); break;
            case 23: {
                float ior = o.finish.ior;
                f.Real(2, ior);
                o.finish.ior = ior;
                // The ior at token 2 is a real number; the 13 others are integers at 2 + k, from
                // refraction (1) at token 3 to specular (13) at token 15.
                for (int k = FinishRefraction; k < FinishItemCount; ++k)
                    SetFinishValue(o.finish, FinishItem(k), f.Int(2 + k));
                break;
            }
            case 24: {
                const char* bits = f.Token(2);
                // One character per finish switch in FinishItem order: "01" turns on refraction
                // alone. A shorter text leaves the rest off.
                for (int k = 0; k < FinishItemCount && bits[k]; ++k) o.finishOn[k] = bits[k] == '1' ? 1 : 0;
                break;
            }
            case 25:
                o.hollow = f.Byte(2);
                if (o.type == ObjHeightField) f.Real(3, o.waterLevel);
                break;
            case 26: ReadMapSlot(f, o.imageMap); break;
            case 27: ReadMapSlot(f, o.bumpMap); break;
            case 28:
                o.looksLike = f.Int(2);
                o.looksLikeKind = f.Byte(3);
                break;
        }
    }
    // Without its data line a type that needs data has none (a patch is its
    // 16 points or nothing); other vertex lists stay empty.
    if (!attached && (o.type == ObjRawTriangles || o.type == ObjHeightField || o.type == ObjBSplinePath ||
                      o.type == ObjBezierPatch)) {
        // Nothing has to be skipped here: the data line is missing because the group ended before
        // it.
        DropNewestObject("its data line is missing", key);
        return true;
    }
    // A group cut short keeps the defaults of the fields it lacks.
    if (!named) ResolveNameClash(g, slot);
    // Runs before the links are set, because a role that is out of range must not take part in
    // them.
    CheckObject(o);
    // Partners are file numbers: they are linked to table numbers at the end.
    o.csgLink = 0;
    o.csgPartner = 0;
    // The sign keeps the two sides apart: base object 7 of the file gets -7, and an operand naming
    // 7 as its partner gets 7.
    if (o.csgRole == CsgBase)
        o.csgLink = fileNumber <= 0 ? INT32_MIN : -fileNumber;   // no operand names a number below 1
    else if (o.csgRole != CsgNone)
        o.csgLink = filePartner > 0 ? filePartner : 0;
    // Added once the name is final, so that later groups are compared with the name the object
    // really carries.
    g.names.insert(o.name);
    return true;
}

// Gives operands their base's table number; an operand whose base is not
// among the objects read loses its CSG role.
void LinkPartners(int32_t countAtEntry) {
    // Objects up to countAtEntry were in the scene before the read and are left out of the check
    // below. It waits for the whole file because an operand may stand before its base.
    LinkCsgPartnersAfterLoad(countAtEntry);
    for (int32_t i = countAtEntry + 1; i <= ObjectCount; ++i) {
        SceneObject& o = *ObjectTable[i];
        if (o.csgRole != CsgNone && o.csgRole != CsgBase && o.csgPartner == 0) {
            NoteFileProblem("Object %s: CSG partner %d is no base object", o.name, o.csgLink);
            // The object stays as a plain one; the inverse flag goes with the role, as in
            // CheckObject.
            o.csgRole = CsgNone;
            o.csgInverse = 0;
        }
    }
}

// The problems a settings pass found wait for the objects pass that follows
// it: a box raised while the settings are read would stand on a screen not
// built yet (at start-up) or half emptied, so both passes report together.
bool SettingsProblemsWaiting = false;
// The text of a refusal held back during start-up; empty means that nothing waits. The next
// LoadSceneFile clears it.
std::string WaitingSceneBox;

// Used for files refused whole. The problems of single lines go through ReportProblems.
void NoteSceneBox(const std::string& text, bool settingsPass) {
    if (settingsPass && SceneBoxesWaitForScreen)
        WaitingSceneBox = text;
    else
        ShowErrorBox("%s", text.c_str());
}

void ReportProblems(const char* path, bool settingsPass) {
    // The count is stored even when the box has to wait, so a caller can read it right after the
    // settings pass.
    SceneLoadProblemCount = FileProblemCount();
    if (SceneLoadProblemCount == 0) return;
    if (settingsPass) {
        // Tells the next objects pass to keep the list of problems instead of starting a new one.
        SettingsProblemsWaiting = true;
        return;
    }
    std::string summary = FileProblemSummary(8);
    ShowErrorBox("Scene %s|%s", path, summary.c_str());
}

}  // namespace

bool SceneBoxesWaitForScreen = false;

// Works out the path, deals with a file that is not there, and probes the file before the scene is
// emptied, so a refused file costs nothing. Then one loop runs over the lines, either for the
// settings or for the objects; a whole scene takes two calls, settings first.
int LoadSceneFile(const char* path, int askFile, int merge, int settingsPass) {
    const bool settings = settingsPass && !merge;
    // An objects pass that follows a settings pass with problems goes on with the same list, so
    // one box shows both. In the other cases the list starts afresh.
    if (settings || merge || !SettingsProblemsWaiting) BeginFileProblems();
    SettingsProblemsWaiting = false;
    WaitingSceneBox.clear();
    SceneLoadProblemCount = 0;
    // Put back by `refuse` and, for a merge, by `finish`: a merged file must not give its name to
    // the scene.
    std::string keptName = SceneFileName, keptDirectory = SceneDirectory;
    if (merge) {
        // The whole path goes into the directory and the name is emptied, so joining the two below
        // gives the path again.
        if (path) {
            SceneDirectory = path;
            SceneFileName.clear();
        }
        ClearCsgLinks();
    }
    if (askFile) {
        ReturnToStartDirectory();
        DosChangeDirectory("SCENE");
        static const char* const masks[] = {"1", "*.SCN"};
        const std::string chosen = SelectFile(200, 90, "Loading a scene", masks);
        // An empty result, or one starting with the Escape character (27), means cancelled; no
        // file has been read by then.
        if (chosen.empty() || chosen[0] == 27) return 0;
        std::string part;
        GetPathPart(part, chosen.c_str(), 4);
        SceneDirectory = part;
        GetPathPart(part, chosen.c_str(), 5);
        SceneFileName = part;
    }
    // A given path is used as it stands and does not become the scene's name; otherwise the name
    // and directory of the scene are joined.
    std::string fullPath = path && !merge ? std::string(path) : SceneDirectory + SceneFileName;
    LogMessage(0, "Read file: %s-%s, merge=%d", SceneDirectory.c_str(), SceneFileName.c_str(), merge);
    uint64_t start = ClockMilliseconds();
    // Kept as a step of its own so that it can wait until the file has been accepted. In an
    // objects pass or a merge it does nothing.
    auto emptyForSettings = [&] {
        if (!settings) return;
        EmptyScene();
        ClearTriangleStoreFlags();
        ClearBSplineWrittenFlags();
    };
    int32_t countAtEntry = ObjectCount;
    auto finish = [&]() {
        if (merge) {
            SceneFileName = keptName;
            SceneDirectory = keptDirectory;
        }
        DrawStatusCounters();
        return 1;
    };
    // No file is no failure: a scene still called NONAME.SCN, an empty path or a missing file
    // gives an empty scene in the settings pass, leaves the scene alone in the others, and returns
    // 1.
    if ((!path && std::strncmp(SceneFileName.c_str(), "NONAME.SCN", 10) == 0) || fullPath.empty() ||
        !DosFileExists(fullPath.c_str())) {
        emptyForSettings();
        RedrawViewports(5, 1);
        return finish();
    }
    // A file refused whole: the scene in memory stays, under its own name.
    auto refuse = [&](const std::string& box) {
        NoteSceneBox(box, settings);
        ++SceneLoadProblemCount;
        SceneFileName = keptName;
        SceneDirectory = keptDirectory;
        DrawStatusCounters();
        return 0;
    };
    FILE* file = DosOpenFile(fullPath.c_str(), "rb");
    // A folder, FIFO or device, or a file that cannot be read.
    if (!file) return refuse("Can't open the scene file|" + fullPath);
    // Comes before the emptying, so choosing some other kind of file does not lose the scene in
    // memory.
    if (!HoldsSceneLine(file)) {
        std::fclose(file);
        return refuse("The file " + fullPath + "|isn't a scene file !");
    }
    emptyForSettings();
    // Taken again, because the emptying has brought the count down since it was first read.
    countAtEntry = ObjectCount;

    TextLineReader reader(file);
    GroupReader g(reader, merge != 0, countAtEntry);
    if (!settings) {
        // A merge has to avoid the names already in the scene, so the set starts with them. The
        // settings pass creates no objects and needs none.
        g.names.reserve(static_cast<size_t>(ObjectCount) * 2 + 16);
        for (int32_t i = 1; i <= ObjectCount; ++i) g.names.insert(ObjectTable[i]->name);
    }
    std::string line;
    if (reader.Read(line)) {
        LineTokenTable first;
        SplitLineIntoTokens(line.c_str(), ' ', first);
        // The first line should be ";" followed by the program's name. Another header only brings
        // a warning, and not in the settings pass or a merge; the name shown is the first token
        // without its leading ";".
        if (line.compare(0, 1 + std::strlen(ProgramName), std::string(";") + ProgramName) != 0 && !settingsPass &&
            !merge && LaunchedByLauncher)
            ShowMessageBoxF(0, 0, 0, 0,
                            "Loading a scene|This scene wasn't created with %s,|but with %s modeller. Ok for "
                            "objects,|but can't be sure for textures.",
                            ProgramName, first.token[0][0] ? first.token[0] + 1 : "");
        if (!line.empty() && line[0] != ';') reader.Unread();   // no header: read it as a line
    }
    bool settingsDone = false;
    while (reader.Read(line)) {
        if (line.empty() || line[0] == ';') continue;
        if (settings) {
            // The settings pass ends at the marker. The objects pass starts from the top of the
            // file as well and passes over the settings lines, since they match neither of its two
            // keys.
            if (!ReadSettingsLine(line)) {
                settingsDone = true;
                break;
            }
        }
        if (StartsWith(line, "Nb-Object")) {
            LineTokenTable t;
            SplitLineIntoTokens(line.c_str(), ' ', t);
            g.nbObjectsInFile = ParseInt(t.count > 1 ? t.token[1] : "");
            continue;
        }
        if (!settings && StartsWith(line, "Object ")) {
            // False means that the table is full or memory has run out; the objects read so far
            // stay.
            if (!ReadGroup(g, line)) break;
        }
    }
    std::fclose(file);
    (void)settingsDone;

    if (settings) {
        // Camera numbers run from 1 and 0 means none, so 0 is accepted here; the next step turns
        // it into camera 1 when the scene has one.
        if (CurrentCamera < 0 || CurrentCamera > CameraCount) {
            NoteFileProblem("Current camera %d: the scene has %d camera(s)", CurrentCamera, CameraCount);
            CurrentCamera = 0;
        }
        if (CameraCount > 0 && CurrentCamera == 0) CurrentCamera = 1;
    } else {
        // Done after the last group, when the bases and operands of the file are in the table.
        LinkPartners(countAtEntry);
    }
    SyncSelectionOnlyFlag();
    RedrawViewports(5, 1);
    // Whole seconds: the integer division drops the rest, so 1999 ms shows as 1.
    PrintStatusLine("Time=%.0f seconde(s)", static_cast<double>((ClockMilliseconds() - start) / 1000));
    // Comes after the redraw, so that the box stands over the finished scene.
    ReportProblems(fullPath.c_str(), settings);
    return finish();
}

void ShowWaitingSceneNotes() {
    // Cleared after showing, so a second call shows nothing.
    if (!WaitingSceneBox.empty()) ShowErrorBox("%s", WaitingSceneBox.c_str());
    WaitingSceneBox.clear();
}

int LoadWholeScene(const char* path) {
    // A refused settings pass has left the old scene in place, so the objects pass must not run
    // and add to it.
    if (!LoadSceneFile(path, 0, 0, 1)) return 0;
    return LoadSceneFile(path, 0, 0, 0);   // its count and box take the settings' problems in
}
