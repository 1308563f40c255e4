// Writing the .SCN scene file.
#include <cmath>
#include <cstring>
#include <string>

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_hooks.h"
#include "modeller/core/scene_object.h"
#include "modeller/core/text_file.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/light_data.h"
#include "modeller/render/scene_settings.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/shapes/vertex_list.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/window.h"
#include "modeller/views/viewport_data.h"
#include "platform/dos.h"

namespace {

// Joins onto the format that follows as one string literal, so every use must pass the object's
// number as the first value: object 12 starts its lines with "Object 00012: ". It is undefined
// again after the last group writer.
#define P "Object %05d: "

// Scale parts as the reader takes them back: the reader makes a zero 1 and
// an object's negative part positive, so a zero is written as the smallest
// part POV-Ray gets for it (0.0001) and an object's part as its magnitude.
double StoredScale(float v, bool magnitude) {
    // Negative zero compares equal to 0 too and is stored as 0.0001. With magnitude set, -2
    // becomes 2; without it the sign stays.
    if (v == 0) return 0.0001;
    return magnitude ? std::fabs(v) : v;
}

// Writes all that stands before the first object group. objectGroups must be the number of groups
// the caller goes on to write, since it goes out here, ahead of them.
void WriteSettings(FILE* f, int32_t objectGroups) {
    char date[32], time[16];
    FormatDateString(date);
    FormatTimeString(time);
    WriteDosText(f, ";%s version %s - ascii scene for 3D modeller.\n", ProgramName, ProgramVersion);
    WriteDosText(f, ";Text scene: settings, cameras and lights, then one group of lines per object.\n");
    WriteDosText(f, ";Date=%-s.\n;Time=%s.\n", date, time);
    WriteDosText(f, ";user_name=%s\n", Config.UserName.c_str());

    WriteDosText(f, "NbRendu=%d\n", NbRendu);
    WriteDosText(f, "ColorCamera=%d\n", InterfaceColors.ColorCamera);
    WriteDosText(f, "ColorViewport=%d\n", StoredViewportColour());
    WriteDosText(f, "ColorTextBackground=%d\n", InterfaceColors.ColorTextBackground);
    WriteDosText(f, "ColorSelection=%d\n", InterfaceColors.ColorSelection);
    WriteDosText(f, "ColorInterface=%d\n", InterfaceColors.ColorInterface);
    WriteDosText(f, "ColorAxis=%d\n", InterfaceColors.ColorAxis);
    WriteDosText(f, "ColorGrid=%d\n", InterfaceColors.ColorGrid);
    WriteDosText(f, "GrilleType=%d\n", Config.GrilleType);
    WriteDosText(f, "CurrentViewport=%d\n", CurrentViewport);
    WriteDosText(f, "Viewportx4=%d\n", FourViewports);
    WriteDosText(f, "DisplayAxis=%d\n", Config.DisplayAxis);
    WriteDosText(f, "DisplayGrid=%d\n", Config.DisplayGrid);
    WriteDosText(f, "CurrentTexture=%s\n", CurrentTexture.identifier);
    WriteDosText(f, "CurrentCamera=%d\n", CurrentCamera);

    WriteDosText(f, "BackgroundImageRGB: %d %d %d\n", BackgroundColour.r, BackgroundColour.g, BackgroundColour.b);
    for (int k = 0; k < FogLayerCount; ++k) {
        const FogLayer& l = FogLayers[k];
        // Four significant digits are kept by %.4g here and in most lines below: 1234.56 is
        // written as 1235. The layer number counts from 0, unlike the lights, which count from 1.
        WriteDosText(f, "FogLayer: %d %d %d %d %d %.4g %d %.4g %.4g %.4g %.4g\n", k, l.r, l.g, l.b, l.on, l.distance,
                     l.type, l.offset, l.altitude, l.turbDepth, l.turbulence);
    }
    const AtmosphereSettings& a = Atmosphere;
    WriteDosText(f, "Atmosphere: %d %d %.4g %.4g %.4g %d %.4g %.4g %d %d %d %d\n", a.on, a.type, a.distance,
                 a.scattering, a.eccentricity, a.samples, a.jitter, a.aaThreshold, a.aaLevel, a.r, a.g, a.b);
    WriteDosText(f, "UseSelection: %d\n", UseSelection);
    const RayGlobalSettings& g = RayGlobal;
    WriteDosText(f, "RayGlobal: %.6f %.4g %d %d %d %.2f %.2f %.2f\n", g.adcBailout, g.assumedGamma, g.maxTraceLevel,
                 g.maxIntersections, g.numberOfWaves, g.iridWavelength[0], g.iridWavelength[1], g.iridWavelength[2]);
    const RadiositySettings& r = Radiosity;
    WriteDosText(f, "Radiosity: %d %d %.4g %d %.4g %.4g %.4g %.4g %.4g %d %d\n", r.on, r.preset, r.brightness, r.count,
                 r.distanceMaximum, r.errorBound, r.grayThreshold, r.lowErrorFactor, r.minimumReuse, r.nearestCount,
                 r.recursionLimit);

    for (int v = 0; v < ViewportCount; ++v) {
        WriteDosText(f, "Scale-X/Y F%d: %.4g\n", v, Viewports[v].zoom);
        WriteDosText(f, "Shift-X F%d: %.4g\n", v, Viewports[v].panX);
        WriteDosText(f, "Shift-Y F%d: %.4g\n", v, Viewports[v].panY);
    }

    // Cameras and lights live in slots 1 to their count. A camera's line carries no number, so the
    // order of the lines is all that tells which camera CurrentCamera above refers to.
    for (int i = 1; i <= CameraCount; ++i) {
        const Camera& c = CameraTable[i];
        WriteDosText(f, "Camera: %.4g %.4g %.4g %.4g %.4g %.4g %.4g %.4g %d %d %.4g %.4g %.4g %.4g %.4g\n",
                     c.location[0], c.location[1], c.location[2], c.lookAt[0], c.lookAt[1], c.lookAt[2], c.fov,
                     c.focalDistance, c.reserved, c.focalBlur, c.blurSamples, c.aperture, c.variance, c.confidence,
                     c.roll);
    }
    // The program holds a "hidden" flag but the file a "display" one, so the value is turned
    // round: hidden 1 is written as 0. With no camera the line is left out; the light kinds below
    // do the same.
    if (CameraCount > 0) WriteDosText(f, "Display_Camera: %d\n\n", CamerasHidden ? 0 : 1);

    for (int i = 1; i <= OmniLightCount; ++i) {
        const OmniLight& l = OmniLights[i];
        // The flare name is the last word of the line and is encoded to stay one word: "Sun 1"
        // goes out as "Sun%201". An empty name adds nothing after the last number. The temporary
        // strings live until the call returns, so passing their c_str() is enough.
        WriteDosText(f, "Omni %03d: %.4g %.4g %.4g %d %d %d %d %d %d %.4g %d %d %d %d %s\n", i, l.location[0],
                     l.location[1], l.location[2], l.red, l.green, l.blue, l.size, l.on, l.shadows, l.fadeDistance,
                     l.fadePower, l.fade, l.atmosphere, l.atmosphericAttenuation, EncodeToken(l.flare.c_str()).c_str());
    }
    if (OmniLightCount > 0) WriteDosText(f, "Display_Omni: %d\n\n", OmniLightsHidden ? 0 : 1);

    for (int i = 1; i <= SpotLightCount; ++i) {
        const SpotLight& l = SpotLights[i];
        // The axes, sizes, jitter and adaptive value are written even when areaLight is 0, so a
        // spot line has the same number of values in either case and the settings of a
        // switched-off area light are kept. Format and arguments must be changed together, as they
        // are matched by place alone.
        WriteDosText(f,
                     "Spot %03d: %.4g %.4g %.4g %.4g %.4g %.4g %d %d %d %d %.4g %.4g %d %d %.4g %d %d %d %d %d %d "
                     "%.4g %.4g %.4g %.4g %.4g %.4g %d %d %d %.4g %s\n",
                     i, l.location[0], l.location[1], l.location[2], l.pointAt[0], l.pointAt[1], l.pointAt[2], l.red,
                     l.green, l.blue, l.size, l.falloff, l.radius, l.on, l.shadows, l.fadeDistance, l.fadePower, l.fade,
                     l.atmosphere, l.atmosphericAttenuation, l.showCone, l.areaLight, l.axis1[0], l.axis1[1],
                     l.axis1[2], l.axis2[0], l.axis2[1], l.axis2[2], l.size1, l.size2, l.jitter, l.adaptive,
                     EncodeToken(l.flare.c_str()).c_str());
    }
    if (SpotLightCount > 0) WriteDosText(f, "Display_Spot: %d\n\n", SpotLightsHidden ? 0 : 1);

    for (int i = 1; i <= CylindricalLightCount; ++i) {
        const CylindricalLight& l = CylindricalLights[i];
        // Same values in the same order as a spot light up to showCone; the flare then follows at
        // once, without the area-light part.
        WriteDosText(f,
                     "CylLight %03d: %.4g %.4g %.4g %.4g %.4g %.4g %d %d %d %d %.4g %.4g %d %d %.4g %d %d %d %d %d "
                     "%s\n",
                     i, l.location[0], l.location[1], l.location[2], l.pointAt[0], l.pointAt[1], l.pointAt[2], l.red,
                     l.green, l.blue, l.size, l.falloff, l.radius, l.on, l.shadows, l.fadeDistance, l.fadePower, l.fade,
                     l.atmosphere, l.atmosphericAttenuation, l.showCone, EncodeToken(l.flare.c_str()).c_str());
    }
    if (CylindricalLightCount > 0) WriteDosText(f, "Display_CylLight: %d\n\n", CylindricalLightsHidden ? 0 : 1);

    for (int i = 1; i <= AreaLightCount; ++i) {
        const AreaLight& l = AreaLights[i];
        // An area light has no pointAt and no falloff: radius comes straight after size. Its axes
        // and sizes need no switch in front of them.
        WriteDosText(f,
                     "Area %03d: %.4g %.4g %.4g %d %d %d %d %.4g %d %d %.4g %d %d %d %d %.4g %.4g %.4g %.4g %.4g %.4g "
                     "%d %d %d %.4g %s\n",
                     i, l.location[0], l.location[1], l.location[2], l.red, l.green, l.blue, l.size, l.radius, l.on,
                     l.shadows, l.fadeDistance, l.fadePower, l.fade, l.atmosphere, l.atmosphericAttenuation, l.axis1[0],
                     l.axis1[1], l.axis1[2], l.axis2[0], l.axis2[1], l.axis2[2], l.size1, l.size2, l.jitter,
                     l.adaptive, EncodeToken(l.flare.c_str()).c_str());
    }
    if (AreaLightCount > 0) WriteDosText(f, "Display_Area: %d\n\n", AreaLightsHidden ? 0 : 1);

    // In a selection save this is the number of groups written, not the highest object number,
    // which can be larger.
    WriteDosText(f, "Nb-Object: %d\n\n", objectGroups);
    WriteDosText(f, "[EndInitSection]\n\n");
}

// One map slot as one line. The "#" in front keeps the file name's place filled when the name is
// empty, so the numbers after it do not move up. Nothing in the line says which map it is;
// WriteGroup's order, image map first and bump map second, decides that.
void WriteMapSlot(FILE* f, int n, const MapSlot& m) {
    char file[sizeof m.file];
    SetText(file, m.file);
    WriteDosText(f, P "#%s %d %d %d %d %.4g %d %.4g %d\n", n, EncodeToken(file).c_str(), m.on, m.mapType, m.once,
                 m.interpolation, m.amount, m.filter, m.filterAmount, m.paletteEntry);
}

// Writes one object as a run of lines that carry its number but no name for the value. A line is
// known only by its place, so one added, dropped or moved here shifts all that come after it. Some
// lines depend on the object's type and source, and both are written before the lines they decide.
void WriteGroup(FILE* f, int32_t n) {
    const SceneObject& o = *ObjectTable[n];
    WriteDosText(f, P "%d\n", n, o.type);
    // Worked out once because the scale can be needed twice below. A scale of -2, 0, 1 goes out as
    // 2, 0.0001, 1.
    const double scale[3] = {StoredScale(o.scale[0], true), StoredScale(o.scale[1], true), StoredScale(o.scale[2], true)};
    // An object read again from its source file takes its scale as its shape
    // values at the next load.
    if (o.sourceFile[0] != '@' && (o.type == ObjRawTriangles || o.type == ObjHeightField))
        WriteDosText(f, P "%.4g %.4g %.4g\n", n, scale[0], scale[1], scale[2]);
    else
        WriteDosText(f, P "%.4g %.4g %.4g\n", n, o.shape[0], o.shape[1], o.shape[2]);
    // Written for every type, so an object that is read again from its source file has the same
    // three numbers on two lines running.
    WriteDosText(f, P "%.4g %.4g %.4g\n", n, scale[0], scale[1], scale[2]);
    WriteDosText(f, P "%.4g %.4g %.4g\n", n, o.rotate[0], o.rotate[1], o.rotate[2]);
    WriteDosText(f, P "%.4g %.4g %.4g\n", n, o.translate[0], o.translate[1], o.translate[2]);
    WriteDosText(f, P "%d\n", n, o.color);
    WriteDosText(f, P "%s\n", n, EncodeToken(o.texture).c_str());
    WriteDosText(f, P "%d\n", n, o.hidden ? 0 : o.selected);   // a hidden object loads unselected
    WriteDosText(f, P "%d\n", n, o.hidden);
    WriteDosText(f, P "%s\n", n, o.name);
    // A source name beginning with "@" means there is no file to go back to, and a bare index is
    // written. The other two forms start with "#", which tells a file name from that index at the
    // first character.
    if (o.sourceFile[0] == '@') {
        WriteDosText(f, P "%d\n", n, o.dataIndex);
    } else if (o.type == ObjRawTriangles && o.sourceBlock > 0) {
        // A later block of its .RAW file than the first: its number follows.
        WriteDosText(f, P "#%s %d %d\n", n, EncodeToken(o.sourceFile.c_str()).c_str(), o.dataIndex, o.sourceBlock);
    } else {
        // The block number is left out for block 0 and for other types. An empty source name still
        // gives a "#" followed by the index.
        WriteDosText(f, P "#%s %d\n", n, EncodeToken(o.sourceFile.c_str()).c_str(), o.dataIndex);
    }

    // Data that belongs to the object itself goes in the middle of its group, after the source
    // line and before the display mode. Raw triangles are written out only when no source file
    // holds them; paths and vertex lists are written whatever the source.
    if (o.type == ObjRawTriangles && o.sourceFile[0] == '@') SaveRawTriangles(f, n, n);
    if (o.type == ObjBSplinePath) SaveBSplinePath(f, n, n);
    if (TypeHasVertexList(o.type)) SaveObjectVertexList(f, n, n);

    WriteDosText(f, P "%d\n", n, o.displayMode);
    // The texture's scale keeps its sign, unlike the object's: -1 stays -1, while 0 still becomes
    // 0.0001.
    WriteDosText(f, P "%.4g %.4g %.4g\n", n, StoredScale(o.textureScale[0], false),
                 StoredScale(o.textureScale[1], false), StoredScale(o.textureScale[2], false));
    WriteDosText(f, P "%.4g %.4g %.4g\n", n, o.textureRotate[0], o.textureRotate[1], o.textureRotate[2]);
    WriteDosText(f, P "%.4g %.4g %.4g\n", n, o.textureTranslate[0], o.textureTranslate[1], o.textureTranslate[2]);
    WriteDosText(f, P "%d\n", n, o.smooth);
    WriteDosText(f, P "%d\n", n, o.frozen);
    WriteDosText(f, P "%d\n", n, o.ignored);
    WriteDosText(f, P "%d %d\n", n, o.csgRole, o.csgInverse);
    WriteDosText(f, P "%d\n", n, o.csgPartner);
    WriteDosText(f, P "%d\n", n, o.castShadows);
    WriteDosText(f, P "%d\n", n, o.scaleTexture);
    // The first finish item keeps two decimals, as in 1.50. The others follow on the same line as
    // whole numbers, and the cast drops any fraction, so 2.9 would go out as 2. The line end is
    // written separately once the loop is done.
    WriteDosText(f, P "%.2f", n, FinishValue(o.finish, FinishIor));
    for (int k = FinishRefraction; k < FinishItemCount; ++k)
        WriteDosText(f, " %d", static_cast<int>(FinishValue(o.finish, FinishItem(k))));
    WriteDosText(f, "\n");
    // One digit per finish item with no blanks between them: on, off, on gives 101. The first
    // digit is written apart because it carries the line's prefix, so the loop starts at 1.
    WriteDosText(f, P "%d", n, o.finishOn[0] ? 1 : 0);
    for (int k = 1; k < FinishItemCount; ++k) WriteDosText(f, "%d", o.finishOn[k] ? 1 : 0);
    // The leading line end closes the row of digits above; without it this line would run on from
    // them.
    WriteDosText(f, "\n" P "%d %.4g\n", n, o.hollow, o.waterLevel);
    WriteMapSlot(f, n, o.imageMap);
    WriteMapSlot(f, n, o.bumpMap);
    WriteDosText(f, P "%d %d\n", n, o.looksLike, o.looksLikeKind);
}

#undef P

}  // namespace

// Gives the backup's path by replacing the extension of the last path part with .BAK, or adding it
// if there is none. "C:\SCENE\HOUSE.SCN" becomes "C:\SCENE\HOUSE.BAK".
std::string SceneBackupPath(const std::string& scenePath) {
    size_t name = scenePath.find_last_of("\\/:");
    name = name == std::string::npos ? 0 : name + 1;
    size_t dot = scenePath.find_last_of('.');
    // A dot before the name belongs to a directory: in "C:\MY.DIR\HOUSE" the dot is at 5 and the
    // name starts at 10, so the whole path is kept and .BAK is added to its end.
    if (dot == std::string::npos || dot < name) dot = scenePath.size();
    return scenePath.substr(0, dot) + ".BAK";
}

// Writes the whole scene through one DosSave: begin, settings, groups, end line, commit. The
// single writes report nothing, so the answer of DosCommitSave decides between 1 and 0. With
// selectionOnly set, only objects that are selected and not hidden are written.
int WriteSceneFile(const char* dosPath, int selectionOnly, const char* backupPath) {
    DosSave save;
    if (!DosBeginSave(dosPath, save)) {
        ShowErrorBox("Can't create the scene file|%s|Nothing was saved.", dosPath);
        return 0;
    }
    FILE* f = save.file;
    // The groups are counted before anything is written because the number stands in the settings.
    // This test has to stay the exact opposite of the one that skips objects in the loop below, or
    // the count would not match the groups.
    int32_t groups = 0;
    for (int32_t i = 1; i <= ObjectCount; ++i)
        if (!selectionOnly || (ObjectTable[i]->selected && !ObjectTable[i]->hidden)) ++groups;
    WriteSettings(f, selectionOnly ? groups : ObjectCount);
    // Cleared once per save and before the first group, so that marks left by an earlier save do
    // not affect this one.
    ClearTriangleStoreFlags();
    ClearBSplineWrittenFlags();
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        const SceneObject& o = *ObjectTable[i];
        if (selectionOnly && (!o.selected || o.hidden)) continue;
        // The object keeps its table number even in a selection save: with objects 2 and 5
        // selected, the groups are numbered 00002 and 00005 while the count says 2.
        WriteGroup(f, i);
        WriteDosText(f, "\n");
        // Shown at every tenth table slot: with 40 objects, slot 10 gives "Saving 25%". A skipped
        // object never gets here, so a selection save may show fewer steps. The percent sign is
        // passed as a character so that it is not taken for a format.
        if (i % 10 == 0) PrintStatusLine("Saving %.0f%c", i * 100.0 / ObjectCount, '%');
    }
    WriteDosText(f, "End of file: %s\n", SceneFileName.c_str());
    if (!DosCommitSave(save, backupPath)) {
        ShowErrorBox("Can't write the scene file|%s|The disk may be full. The file on disk is kept.", dosPath);
        return 0;
    }
    return 1;
}

// Settles the name, asks before overwriting, writes, reports, and for a selection puts the old
// names back. Returns 1 only if the file was written; a cancelled name, an empty selection, a
// refused overwrite and a failed write all give 0.
int SaveSceneFile(int noConfirm, int selectionOnly) {
    // Copies, because asking for the selection's file name and the lines below change these shared
    // variables.
    const std::string keptName = SceneFileName, keptDirectory = SceneDirectory, keptPath = ScenePath;
    if (!selectionOnly) {
        if (!EnsureSceneNamed()) return 0;
    } else {
        if (SelectedCount == 0) {
            ShowErrorBox("None selected !");
            return 0;
        }
        if (!AskSceneName("SAVE AS ...")) return 0;
    }
    // The directory must end in a backslash, as the file name is joined to it directly on the next
    // line.
    if (SceneDirectory.empty()) SceneDirectory = StartDrive + StartDirectory + "\\SCENE\\";
    ScenePath = SceneDirectory + SceneFileName;
    int result = 0;
    // The box is shown only when confirmation is wanted and the file exists. Any answer but 0
    // keeps the file on disk and leaves the result at 0.
    if (!noConfirm && DosFileExists(ScenePath.c_str()) &&
        ShowMessageBoxF(0, 0, 0, 1, "Save scene|Overwrite scene on disk|with the current scene %s ?",
                        SceneFileName.c_str()) != 0) {
        result = 0;
    } else if (WriteSceneFile(ScenePath.c_str(), selectionOnly, SceneBackupPath(ScenePath).c_str())) {
        // Has to come before the names are put back below, or it would report the old scene's name
        // for a saved selection.
        ReportFunctionEnded("File %s%s saved.", SceneDirectory.c_str(), SceneFileName.c_str());
        result = 1;
    }
    if (selectionOnly) {
        // The scene in memory keeps its own name, on the status bar too.
        SceneFileName = keptName;
        // Runs whether the write succeeded, failed or was refused, so no outcome leaves the scene
        // in memory under the selection's path.
        SceneDirectory = keptDirectory;
        ScenePath = keptPath;
        DrawStatusCounters();
    }
    return result;
}
