/*
 * Puts the modeller's global state into a known condition before each test, restores part of it
 * afterwards, and can fill that state with a dense scene whose values differ from slot to slot.
 * Everything here works through shared globals, so the scene builder relies on the setup having
 * emptied the tables first: it addresses cameras, lights and objects by fixed slot numbers
 * starting at 1. The builder creates objects first, then attaches triangles, vertices, materials
 * and CSG links to them by slot. Small helpers read back what a test produced, either a saved file
 * or a recorded message.
 */
#include "scene_fixture.h"

#include <cstring>

#include "modeller/core/config.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/light_data.h"
#include "modeller/render/render_options.h"
#include "modeller/render/scene_settings.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/shapes/vertex_list.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/window.h"
#include "modeller/views/viewport_data.h"
#include "platform/clock.h"
#include "platform/dos.h"

void SceneTest::SetUp() {
    DosMakeDirectory("D:\\SCENE");
    DosMakeDirectory("D:\\SYSTEM");
    DosSetCurrentDrive(3);
    DosChangeDirectory("D:\\");
    StartDrive = "D:";
    StartDirectory.clear();
    SceneFileName = "NONAME.SCN";
    SceneDirectory.clear();
    // A fixed clock makes whatever reads the time give the same result on every run; TearDown
    // releases it.
    ClockSetFixed(DosDateTime{1997, 6, 21, 6, 14, 30, 5, 0});
    EmptyScene();
    ResetSceneSettings();
    ResetConfigDefaults();
    ResetInterfaceColors();
    InitViewportDefaults();
    CurrentViewport = 0;
    FourViewports = 1;
    ClearRenderOptionFlags();
    // Comes after the resets so that nothing they record can be found by a test's message search.
    ClearRecordedMessages();
    MessageBoxAutoAnswer = 0;
}

void SceneTest::TearDown() {
    EmptyScene();
    ClockClearFixed();
    MessageBoxAutoAnswer = -1;
    StartDrive = "C:";
}

std::string SceneTest::ReadScene(const char* name) const { return ReadHostFile(HostScene(name)); }

std::string FindMessage(const char* part) {
    for (int i = 0; i < RecordedMessageCount(); ++i)
        if (std::strstr(RecordedMessageAt(i).text, part)) return RecordedMessageAt(i).text;
    return "";
}

namespace {

// Returns the newest object, which sits at ObjectTable[ObjectCount] because slots count from 1.
// EXPECT is used since gtest's ASSERT macros need a void function; after a failed creation the run
// goes on with whatever that slot holds.
SceneObject& Add(int type) {
    EXPECT_EQ(CreateSceneObject(type, 0), 1) << type;
    return *ObjectTable[ObjectCount];
}

void Set(float v[3], float x, float y, float z) {
    v[0] = x, v[1] = y, v[2] = z;
}

}  // namespace

// Call on an empty scene: slots 1 to 10 are used by number further down, and which type each holds
// follows from the order of SceneObjectTypes.
void BuildFullScene() {
    Config.UserName = "JEAN DUPONT";
    NbRendu = 3;
    SetText(CurrentTexture.identifier, "T_Wood7");
    InterfaceColors.ColorViewport = 230;
    Config.GrilleType = 0;
    CurrentViewport = 2;
    Viewports[0].zoom = 12.5f, Viewports[0].panX = -1.25f, Viewports[0].panY = 3.5f;
    Viewports[1].zoom = 90, Viewports[2].panY = 0.001234f;
    BackgroundColour = {10, 20, 30};
    FogLayers[1].on = 1, FogLayers[1].type = FogLayered, FogLayers[1].altitude = 2.5f, FogLayers[1].r = 128;
    FogLayers[4].distance = 123.456f, FogLayers[4].turbulence = 0.3f;
    Atmosphere.on = 1, Atmosphere.type = AtmosRayleigh, Atmosphere.samples = 200, Atmosphere.g = 100;
    UseSelection = 1;
    RayGlobal.maxTraceLevel = 12, RayGlobal.assumedGamma = 1.8f;
    Radiosity.on = 1, Radiosity.preset = RadiosityFast, Radiosity.count = 80, Radiosity.minimumReuse = 0.025f;

    const float eye[3] = {0.00001f, 0.00001f, 5.00001f}, origin[3] = {0, 0, 0};
    for (int i = 1; i <= 2; ++i) {
        // The count is raised before slot i is filled, and i keeps step with it only when no
        // camera existed before. The lights below follow the same pattern.
        IncrementCameraCount();
        InitCamera(i, eye, origin);
    }
    CameraTable[2].roll = -45, CameraTable[2].focalBlur = 1, CameraTable[2].reserved = 7;
    CurrentCamera = 2;

    for (int i = 1; i <= 2; ++i) {
        IncrementOmniLightCount();
        const float at[3] = {float(i), -3, 2};
        InitOmniLight(i, at);
    }
    OmniLights[2].fadeDistance = 12.5f, OmniLights[2].fade = 1, OmniLights[2].fadePower = FadeQuadratic;
    OmniLights[2].flare.Set("SUN.FLR");
    IncrementSpotLightCount();
    const float above[3] = {0, -3, 0};
    InitSpotLight(1, above, origin);
    SpotLights[1].areaLight = 1, SpotLights[1].showCone = 1, SpotLights[1].size1 = 5;
    IncrementCylindricalLightCount();
    InitCylindricalLight(1, above, origin);
    CylindricalLights[1].falloff = 500;
    IncrementAreaLightCount();
    InitAreaLight(1, origin);
    AreaLights[1].radius = 1.5f, AreaLights[1].blue = 0;
    SpotLightsHidden = 1;

    for (uint8_t type : SceneObjectTypes) {
        SceneObject& o = Add(type);
        // Values derive from the type so that mixed-up objects show: type 4 gets x = 2, a y
        // rotation of 40 and colour 5.
        Set(o.translate, type * 0.5f, -1.25f, 123.456f);
        Set(o.rotate, 0, type * 10.0f, -90);
        o.color = static_cast<uint8_t>(type + 1);
    }
    // Raw triangles: a store of three triangles, and a copy that shares it.
    SceneObject* raw = nullptr;
    // SceneObjectTypes must include ObjRawTriangles, since raw is dereferenced below without a
    // null check.
    for (int i = 1; i <= ObjectCount; ++i)
        if (ObjectTable[i]->type == ObjRawTriangles) raw = ObjectTable[i];
    ReserveTriangleStore();
    for (int k = 0; k < 3; ++k) {
        float a[3] = {float(k), 0.000012345f, -1}, b[3] = {1, 2, 3}, c[3] = {-0.5f, 1e7f, 3.14159274f};
        StoreRawTriangle(a, b, c, k);   // names the newest object: moved to the raw one below
    }
    // Detach the newest object before handing the store over. In this order the result also holds
    // if the newest object is the raw one itself.
    ObjectTable[ObjectCount]->dataIndex = -1;
    raw->dataIndex = LastTriangleStore;
    raw->smooth = 0;
    SceneObject& copy = Add(ObjRawTriangles);
    // Only the index is copied, so both objects refer to one store and a change to its triangles
    // shows in both.
    copy.dataIndex = raw->dataIndex;
    Set(copy.translate, 4, 0, 0);

    // Vertex lists.
    for (int i = 1; i <= ObjectCount; ++i) {
        SceneObject& o = *ObjectTable[i];
        if (o.type == ObjBezierPatch) {
            // Sixteen points form a 4 x 4 grid over 0..1: k % 4 picks the column and k / 4 the
            // row. Point 5 lands at (1/3, 1/3) and alone is raised to 0.5.
            for (int k = 0; k < 16; ++k) AppendObjectVertex(i, float(k % 4) / 3, float(k / 4) / 3, k == 5 ? 0.5f : 0);
            Set(o.shape, 0.01f, 3, 3);
            o.splineKind = 1;
        } else if (TypeHasVertexList(o.type)) {
            AppendObjectVertex(i, 0.25f, -1, 0);
            AppendObjectVertex(i, 1, 0, 0);
            AppendObjectVertex(i, 0.5f, 1, 0);
            o.splineKind = 2;
        }
    }
    // A second B-spline path with its own shape.
    SceneObject& path = Add(ObjBSplinePath);
    // For this type dataIndex selects an entry of BSplinePaths, not a triangle store. Created
    // after the vertex loop, this path gets no appended points, so vertices[2] must already exist
    // on creation.
    BSplinePaths[path.dataIndex]->order = 4;
    BSplinePaths[path.dataIndex]->vertices[2].radius = 2;

    // Materials, maps, flags.
    SceneObject& sphere = *ObjectTable[2];
    SetText(sphere.texture, "T_Stone12");
    sphere.finish.ior = 1.33f, sphere.finish.reflection = 40, sphere.finish.specular = 7;
    sphere.finishOn[FinishIor] = 1, sphere.finishOn[FinishSpecular] = 1, sphere.finishOn[FinishReflection] = 1;
    SetText(sphere.imageMap.file, "EARTH.GIF");
    sphere.imageMap.on = 1, sphere.imageMap.mapType = MapSpherical, sphere.imageMap.interpolation = 2;
    sphere.imageMap.filter = FilterPaletteEntry, sphere.imageMap.filterAmount = 0.5f, sphere.imageMap.paletteEntry = 3;
    SetText(sphere.bumpMap.file, "BUMPS.TGA");
    sphere.bumpMap.on = 1, sphere.bumpMap.amount = -2.5f, sphere.bumpMap.once = 1;
    Set(sphere.textureScale, 2, 2, 0.5f);
    sphere.looksLike = 2, sphere.looksLikeKind = LightOmni;
    ObjectTable[3]->selected = 1, ObjectTable[4]->selected = 1;
    // Set by hand to match the two selected flags above; change them together.
    SelectedCount = 2;
    ObjectTable[5]->hidden = 1, ObjectTable[6]->frozen = 1, ObjectTable[7]->ignored = 4;
    ObjectTable[8]->displayMode = DisplayCubic, ObjectTable[9]->castShadows = 0, ObjectTable[9]->hollow = 0;
    ObjectTable[10]->scaleTexture = 0;
    // CSG: object 1 the base, 3 and 4 its operands.
    ObjectTable[1]->csgRole = CsgBase;
    // csgPartner holds the base's slot number, so object 1 must stay in slot 1.
    ObjectTable[3]->csgRole = CsgDifference, ObjectTable[3]->csgPartner = 1, ObjectTable[3]->csgInverse = 1;
    ObjectTable[4]->csgRole = CsgMerge, ObjectTable[4]->csgPartner = 1;
    for (int i = 1; i <= ObjectCount; ++i)
        if (ObjectTable[i]->type == ObjHeightField) {
            ObjectTable[i]->waterLevel = 0.25f;
            // Its triangles come from the picture, read again at every load,
            // which keeps the scale and gives the shape values the same.
            WriteHeightPicture("D:\\HF\\HILLS.TGA");
            SetText(ObjectTable[i]->sourceFile, "D:\\HF\\HILLS.TGA");
            Set(ObjectTable[i]->shape, 1, 1, 1);
            // Gives the object a store of its own; no triangles are put in it here.
            ReserveTriangleStore();
            ObjectTable[i]->dataIndex = LastTriangleStore;
        }
}

void WriteHeightPicture(const char* dosPath) {
    // An 8-bit grey Targa of 24 x 24 pixels: a ramp from left to right.
    std::string bytes(18, '\0');
    // Type 3 is uncompressed greyscale. Only the low bytes of width and height are set below,
    // enough for sizes under 256.
    bytes[2] = 3;
    bytes[12] = 24, bytes[14] = 24, bytes[16] = 8;
    // Every row is the same ramp, 0 to 230, which fits in a byte. With the 18-byte header the file
    // is 594 bytes.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) bytes += static_cast<char>(x * 10);
    std::string folder(dosPath);
    // Cuts D:\HF\HILLS.TGA down to D:\HF. The path must contain a backslash, otherwise rfind
    // yields npos and resize throws.
    folder.resize(folder.rfind('\\'));
    DosMakeDirectory(folder.c_str());
    FILE* file = DosOpenFile(dosPath, "wb");
    // A failure leaves only this function; the caller carries on without the picture.
    ASSERT_NE(file, nullptr) << dosPath;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}
