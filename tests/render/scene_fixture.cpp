/*
 * Sets up the modeller's global state and a temporary D: drive for render tests, fills the scene
 * tables, and turns them into a POV-Ray file and a picture. A test builds a PovScene, adds a view,
 * lights and objects, calls Write to get the scene text, and only then Render, which works on the
 * file Write left on disk. The tables and Config are global, so two PovScene objects must not be
 * alive together; the constructor and destructor both reset them. BuildFullFixture fills one broad
 * scene, and ExpectGolden compares text with a stored copy byte for byte.
 */
#include "scene_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "modeller/core/config.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/light_data.h"
#include "modeller/render/option_file.h"
#include "modeller/render/pov_line.h"
#include "modeller/render/pov_writer.h"
#include "modeller/render/render_options.h"
#include "modeller/render/scene_settings.h"
#include "modeller/render/texture_library.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/shapes/vertex_list.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/window.h"
#include "platform/clock.h"
#include "platform/dos.h"
#include "shared/interface_palette.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// A 24-bit uncompressed Targa picture of a soft hill (height fields) or a
// checker (image maps).
void WriteTarga(const std::string& path, int size, bool checker) {
    std::ofstream out(path, std::ios::binary);
    unsigned char header[18] = {0, 0, 2};
    // Width and height are 16-bit, low byte first, and only the low bytes are set here, so size
    // has to stay below 256.
    header[12] = static_cast<unsigned char>(size);
    header[14] = static_cast<unsigned char>(size);
    header[16] = 24;
    header[17] = 0x20;  // top row first
    out.write(reinterpret_cast<char*>(header), sizeof header);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            unsigned char v;
            if (checker) {
                // Squares are 4 pixels wide: at x=5, y=0 the sum is 1, odd, so light (230); at
                // x=5, y=5 it is 2, so dark (30).
                v = ((x / 4 + y / 4) % 2) ? 230 : 30;
            } else {
                double dx = x - size / 2.0, dy = y - size / 2.0;
                // For size 16 the divisor is 128: the middle (8,8) gives 1 and a grey of 255, the
                // edge (0,8) gives 0.5 and 127, and the corner (0,0) falls to 0.
                double h = 1.0 - (dx * dx + dy * dy) / (size * size / 2.0);
                v = static_cast<unsigned char>(h < 0 ? 0 : h * 255);
            }
            unsigned char bgr[3] = {v, v, v};
            out.write(reinterpret_cast<char*>(bgr), 3);
        }
}

// Callers think with Y and Z the other way round from the stored scene, so both signs are turned:
// (0, 3, -9) is stored as (0, -3, 9).
void SetStored(float* field, float x, float y, float z) {
    field[0] = x;
    field[1] = -y;
    field[2] = -z;
}

}  // namespace

PovScene::PovScene() {
    EmptyScene();
    ResetSceneSettings();
    ResetConfigDefaults();
    ClearRenderOptionFlags();
    ResetInterfacePalette();
    ResetInterfaceColors();
    ClearRecordedMessages();
    MessageBoxAutoAnswer = 0;
    NbRendu = 0;
    SoftTabWidth = 2;
    PovOutputDialect = PovDialect37;
    // A clock held at one moment keeps any text that depends on the time the same from run to run,
    // which a byte comparison needs.
    ClockSetFixed({2024, 3, 15, 5, 14, 30, 5, 0});

    for (const char* folder : {"POV", "IMAGES", "POVRAY", "TEXTURE", "MAPS", "HF", "SCENE", "MIRDAN/OBJECTS/FLARE"})
        fs::create_directories(Host(folder));
    const std::string data = std::string(MIRDAN_SOURCE_DIR) + "/data/";
    // copy_file throws when the target exists, so this counts on the drive's folder being new for
    // each PovScene.
    for (const auto& entry : fs::directory_iterator(data + "OBJECTS/FLARE"))
        fs::copy_file(entry.path(), Host("MIRDAN/OBJECTS/FLARE/" + entry.path().filename().string()));
    std::string list = ReadHostFile(data + "TEXTURE/MIRDAN.TEX");
    // The first line of the library list is replaced by the include file's path on the test drive,
    // and the rest is kept from the first line end on. A list without a CR LF would make substr
    // throw.
    drive.folder.Write("TEXTURE/MIRDAN.TEX", "D:\\TEXTURE\\MIRDAN.INC" + list.substr(list.find("\r\n")));
    fs::copy_file(data + "TEXTURE/MIRDAN.INC", Host("TEXTURE/MIRDAN.INC"));
    drive.folder.Write("POV/USER.INC", "// The user's own declarations.\r\n#declare UserThing = 1\r\n");
    WriteTarga(Host("HF/HILL.TGA"), 16, false);
    WriteTarga(Host("MAPS/CHECKER.TGA"), 16, true);

    Config.UserName = "Tester";
    // These are DOS paths on the test drive, while the folders above were made through Host; both
    // must name the same places.
    Config.PathToPovScene = "D:\\POV";
    Config.PathToRenderImage = "D:\\IMAGES";
    Config.RaytracerPath = "D:\\POVRAY\\";
    Config.RaytracerExeName = "POVRAY";
    Config.IncludeTexture = "D:\\TEXTURE\\MIRDAN.TEX";
    Config.PathToSpecificInc = "D:\\POV\\USER.INC";
    // Maps given by bare name, such as CHECKER.TGA, are looked for here.
    Config.Library[0] = "D:\\MAPS";
    StartDrive = "D:";
    StartDirectory = "\\MIRDAN";
    // The base name decides the output names: Write reads POV/FIXTURE.POV and Render deletes
    // IMAGES/FIXTURE.tga, so all three must change together.
    SceneFileName = "FIXTURE.SCN";
    SceneDirectory = "D:\\SCENE\\";
}

// The globals are put back before the drive member is destroyed, so Config doesn't go on naming
// folders that are about to disappear.
PovScene::~PovScene() {
    EmptyScene();
    ResetSceneSettings();
    ResetConfigDefaults();
    ClearRenderOptionFlags();
    ClockClearFixed();
    MessageBoxAutoAnswer = -1;
    PovOutputDialect = PovDialect37;
    StartDrive = "C:";
    StartDirectory.clear();
    SceneFileName = "NONAME.SCN";
    SceneDirectory.clear();
}

// A new object goes to the end of the table, so ObjectCount is its number, counted from 1. Tests
// use that number for links and for ObjectTable, and it holds until the scene is emptied.
int PovScene::Add(int type, float x, float y, float z, float size) {
    EXPECT_EQ(CreateSceneObject(type, 0), 1) << "type " << type;
    SceneObject& o = *ObjectTable[ObjectCount];
    SetStored(o.translate, x, y, z);
    // The scale is multiplied, not set, so the proportions a type is created with survive; size 1
    // changes nothing.
    for (float& s : o.scale) s *= size;
    return ObjectCount;
}

// Angles are stored just as given, without the sign changes that positions get.
void PovScene::Rotate(int k, float rx, float ry, float rz) {
    ObjectTable[k]->rotate[0] = rx;
    ObjectTable[k]->rotate[1] = ry;
    ObjectTable[k]->rotate[2] = rz;
}

void PovScene::Texture(int k, const char* identifier) { SetText(ObjectTable[k]->texture, identifier); }

int PovScene::AddRawMesh(float x, float y, float z) {
    int k = Add(ObjRawTriangles, x, y, z);
    EXPECT_EQ(ReserveTriangleStore(), 1);
    // A four-sided pyramid (stored Y negated) and one degenerate triangle.
    const float apex[3] = {0, -1, 0};
    // In stored coordinates the base at Y 1 lies below the apex at Y -1.
    const float c[4][3] = {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}};
    int i = 0;
    // The modulo joins the last side to the first corner: s=3 uses corners 3 and 0. The running
    // number i ends at 7: four sides, two halves of the base and the degenerate triangle.
    for (int s = 0; s < 4; ++s) StoreRawTriangle(apex, c[s], c[(s + 1) % 4], i++);
    StoreRawTriangle(c[0], c[1], c[2], i++);
    StoreRawTriangle(c[0], c[2], c[3], i++);
    StoreRawTriangle(c[0], c[0], c[1], i++);
    return k;
}

// The whole struct is copied over the new object, including its name and dataIndex. The name must
// therefore be made unique again and the position set afterwards, while the shared dataIndex
// leaves both objects on the same mesh data.
int PovScene::CopyObject(int k, float x, float y, float z) {
    EXPECT_EQ(CreateSceneObject(ObjectTable[k]->type, 0), 1);
    const int copy = ObjectCount;
    *ObjectTable[copy] = *ObjectTable[k];
    AssignUniqueObjectName(copy);
    SetStored(ObjectTable[copy]->translate, x, y, z);
    return copy;
}

// Takes x, y, z triples and drops an incomplete one at the end. Writing the test as i + 2 < size
// avoids the unsigned wrap that size - 2 would have on an empty list. Signs are not turned here,
// unlike in Add.
void PovScene::SetVertices(int k, const std::vector<float>& xyz) {
    for (size_t i = 0; i + 2 < xyz.size(); i += 3) AppendObjectVertex(k, xyz[i], xyz[i + 1], xyz[i + 2]);
}

// Takes four numbers a vertex: x, y, z and a radius, so 16 numbers give lastVertex 3.
void PovScene::SetPathVertices(int k, const std::vector<float>& xyzr) {
    BSplinePath& path = *BSplinePaths[ObjectTable[k]->dataIndex];
    path.lastVertex = static_cast<int32_t>(xyzr.size() / 4) - 1;
    for (int i = 0; i <= path.lastVertex; ++i) path.vertices[i] = {xyzr[i * 4], -xyzr[i * 4 + 1], -xyzr[i * 4 + 2], xyzr[i * 4 + 3]};
    ObjectTable[k]->rotate[0] = ObjectTable[k]->rotate[1] = ObjectTable[k]->rotate[2] = 0;
    NormaliseBSplinePath(k, 0);
    // Z was negated on the way in and is negated again after normalising, so it runs the caller's
    // way once more, while Y stays turned.
    for (int i = 0; i <= path.lastVertex; ++i) path.vertices[i].z = -path.vertices[i].z;
}

// The count goes up first and the new last slot is then filled, so lights are numbered from 1. The
// other light methods work alike, each kind with its own count, so an omni and a spot can both be
// number 1.
int PovScene::AddOmni(float x, float y, float z) {
    const float p[3] = {x, -y, -z};
    EXPECT_TRUE(IncrementOmniLightCount());
    InitOmniLight(OmniLightCount, p);
    return OmniLightCount;
}

int PovScene::AddSpot(float x, float y, float z, float tx, float ty, float tz) {
    const float p[3] = {x, -y, -z}, t[3] = {tx, -ty, -tz};
    EXPECT_TRUE(IncrementSpotLightCount());
    // The target point gets the same sign changes as the position; otherwise the light would point
    // the wrong way.
    InitSpotLight(SpotLightCount, p, t);
    return SpotLightCount;
}

int PovScene::AddArea(float x, float y, float z) {
    const float p[3] = {x, -y, -z};
    EXPECT_TRUE(IncrementAreaLightCount());
    InitAreaLight(AreaLightCount, p);
    return AreaLightCount;
}

int PovScene::AddCylindrical(float x, float y, float z, float tx, float ty, float tz) {
    const float p[3] = {x, -y, -z}, t[3] = {tx, -ty, -tz};
    EXPECT_TRUE(IncrementCylindricalLightCount());
    InitCylindricalLight(CylindricalLightCount, p, t);
    return CylindricalLightCount;
}

// Adds a camera only when there is none; a later call moves the last one, so a test can change the
// view without leaving a second camera behind.
void PovScene::SetCamera(float x, float y, float z, float tx, float ty, float tz) {
    const float p[3] = {x, -y, -z}, t[3] = {tx, -ty, -tz};
    if (CameraCount == 0) {
        EXPECT_TRUE(IncrementCameraCount());
    }
    InitCamera(CameraCount, p, t);
    CurrentCamera = CameraCount;
}

// This uses up omni number 1, so in a new scene the next AddOmni returns 2.
void PovScene::AddDefaultView() {
    SetCamera(0, 3, -9, 0, 0, 0);
    AddOmni(4, 8, -6);
}

// Returns an empty text if either step fails. The text is read back from disk, so what a test
// compares is the same file Render hands to POV-Ray.
std::string PovScene::Write() {
    if (!WriteSceneTextureInclude()) return "";
    if (!WritePovScene()) return "";
    return ReadHostFile(Host("POV/FIXTURE.POV"));
}

PovRayRun PovScene::Render() {
    // Options a test set earlier are discarded, and every render is made at 64 by 48 to keep it
    // quick.
    ClearRenderOptionFlags();
    SetRenderOptionFlag(FlagResolutionOther, 1);
    SetRenderOptionFlag(FlagQualityOptimum, 1);
    Config.ResolutionX = 64;
    Config.ResolutionY = 48;
    std::string text = BuildRenderOptionText(RenderFinal, CurrentRenderZone);
    EXPECT_EQ(WriteRenderOptionFile(text), 1);
    // An image from an earlier render is removed first, or the check for an image below could pass
    // on the old one. A missing file does no harm here.
    std::remove(Host("IMAGES/FIXTURE.tga").c_str());
    PovRayRun run = RunPovRay(Host("POVRAY"), {"MIRDAN.INI"});
    std::string image;
    EXPECT_TRUE(DosToHostPath(Config.LastImage.c_str(), image, true)) << "no image at " << Config.LastImage;
    return run;
}

// Needs a new PovScene: the code below relies on fixed numbers, such as omni 1 and objects 1 to 4.
// Adding something earlier in the order shifts those numbers and changes the written text.
void BuildFullFixture(PovScene& s) {
    Config.GenerateHidden = 1;
    s.SetCamera(0, 5, -16, 0, 0, 2);
    CameraTable[CurrentCamera].focalBlur = 1;
    CameraTable[CurrentCamera].aperture = 0.2f;
    CameraTable[CurrentCamera].blurSamples = 4;
    CameraTable[CurrentCamera].focalDistance = 16;
    CameraTable[CurrentCamera].roll = 5;

    // Lights of every kind; omni 1 carries a looks_like object, the
    // cylindrical light a flare, and a switched-off spot is never written.
    s.AddOmni(-8, 10, -10);
    int omni2 = s.AddOmni(8, 9, -8);
    OmniLights[omni2].fade = 1;
    OmniLights[omni2].fadeDistance = 20;
    OmniLights[omni2].fadePower = FadeQuadratic;
    OmniLights[omni2].shadows = 0;
    OmniLights[omni2].atmosphere = 1;
    OmniLights[omni2].atmosphericAttenuation = 1;
    OmniLights[omni2].green = 200;
    int spot = s.AddSpot(0, 12, -4, 0, 0, 2);
    SpotLights[spot].areaLight = 1;
    SpotLights[spot].size1 = 2;
    SpotLights[spot].size2 = 2;
    int off = s.AddSpot(5, 5, 5, 0, 0, 0);
    SpotLights[off].on = 0;
    int area = s.AddArea(-4, 8, 2);
    AreaLights[area].red = 180;
    int cylinder = s.AddCylindrical(6, 4, 12, 0, 0, 2);
    CylindricalLights[cylinder].flare.Set("STAR.FLR");

    FogLayers[0].on = 1;
    FogLayers[0].distance = 80;
    FogLayers[0].r = 200;
    FogLayers[1].on = 1;
    FogLayers[1].type = FogLayered;
    FogLayers[1].distance = 40;
    FogLayers[1].offset = -1.5f;
    FogLayers[1].altitude = 0.5f;
    FogLayers[1].turbulence = 0.2f;
    FogLayers[1].turbDepth = 0.3f;

    // Every primitive, in rows on the floor.
    const int primitives[] = {ObjCylinder, ObjSphere, ObjBox, ObjCone, ObjTorus, ObjTube, ObjRing, ObjDisk,
                              ObjFalsePrism, ObjQuarterTube, ObjTruncatedCone, ObjPyramid, ObjHalfSphere,
                              ObjQuarterTorus, ObjSuperellipsoid};
    int column = 0;
    for (int type : primitives) {
        // Eight objects to a row, 2 units apart: column 9 lands at x = -5, z = 2. The fifteen
        // types fill one row of eight and one of seven.
        int k = s.Add(type, -7.0f + (column % 8) * 2.0f, 0.5f, (column / 8) * 2.0f);
        SceneObject& o = *ObjectTable[k];
        if (type == ObjTorus || type == ObjQuarterTorus) {
            o.shape[0] = 0.75f;
            o.shape[1] = 0.25f;
        }
        if (type == ObjTube || type == ObjRing || type == ObjQuarterTube || type == ObjTruncatedCone) o.shape[0] = 0.5f;
        if (type == ObjSuperellipsoid) {
            o.shape[0] = 0.5f;
            o.shape[1] = 0.3f;
        }
        // X turns differ by 10 degrees from one object to the next, and 370 on Z goes past a full
        // turn, so angles beyond 360 are written too.
        s.Rotate(k, 10.0f * column, -20, 370);
        ++column;
    }
    // Textures, finishes and maps on a few of them.
    SceneObject& cylinder0 = *ObjectTable[1];
    // Objects 1 to 4 are the cylinder, sphere, box and cone, following the order of the primitives
    // array.
    SetText(cylinder0.texture, "Gold_Bright");
    cylinder0.scaleTexture = 0;
    cylinder0.textureScale[0] = 2;
    cylinder0.textureRotate[1] = 30;
    cylinder0.textureTranslate[2] = 1;
    SceneObject& sphere = *ObjectTable[2];
    sphere.finishOn[FinishSpecular] = 1;
    sphere.finish.specular = 80;
    sphere.finishOn[FinishReflection] = 1;
    sphere.finish.reflection = 25;
    sphere.finishOn[FinishFadeDistance] = 1;
    sphere.finish.fadeDistance = 300;
    sphere.finishOn[FinishFadePower] = 1;
    sphere.finish.fadePower = 200;
    sphere.bumpMap.on = 1;
    // Lower case on purpose beside the file CHECKER.TGA: DOS names ignore case, so the lookup has
    // to as well.
    std::strcpy(sphere.bumpMap.file, "checker.tga");
    sphere.bumpMap.mapType = MapSpherical;
    sphere.bumpMap.amount = 0.5f;
    sphere.castShadows = 0;
    SceneObject& box = *ObjectTable[3];
    box.imageMap.on = 1;
    std::strcpy(box.imageMap.file, "CHECKER.TGA");
    box.imageMap.interpolation = InterpolateBilinear;
    box.imageMap.filter = FilterAll;
    box.imageMap.filterAmount = 0.2f;
    SetText(ObjectTable[4]->texture, "Not_In_The_Library");
    ObjectTable[4]->castShadows = 0;

    // Planes: floor, a far wall and a side wall.
    s.Add(ObjPlaneY, 0, -0.5f, 0, 1);
    int wall = s.Add(ObjPlaneZ, 0, 0, 30, 1);
    SetText(ObjectTable[wall]->texture, "Marble_White");
    s.Add(ObjPlaneX, 40, 0, 0, 1);

    // Blobs: two spheres of group 2 listed before a cylinder of group 1.
    for (int i = 0; i < 2; ++i) {
        int k = s.Add(ObjSphericalBlob, -7.0f + i * 0.8f, 3, 6);
        ObjectTable[k]->shape[0] = 1.0f;
        ObjectTable[k]->shape[1] = 0.6f;
        // shape[2] holds the group number of a blob, kept as a float like its other shape values.
        ObjectTable[k]->shape[2] = 2;
    }
    int blobCylinder = s.Add(ObjCylindricalBlob, -4, 3, 6);
    ObjectTable[blobCylinder]->shape[0] = 1.0f;
    ObjectTable[blobCylinder]->shape[1] = 0.5f;
    ObjectTable[blobCylinder]->shape[2] = 1;
    ObjectTable[blobCylinder]->castShadows = 0;

    // A raw mesh shared by two copies.
    int mesh = s.AddRawMesh(-2, 3, 6);
    s.CopyObject(mesh, 0, 3, 6);

    // A lathe, prisms of each spline kind (the cubic one open), a patch.
    int lathe = s.Add(ObjLathe, 2, 3, 6);
    // Five profile points, flat in Z, with X as the distance from the axis.
    s.SetVertices(lathe, {0, -1, 0, 0.8f, -0.8f, 0, 1, 0, 0, 0.6f, 0.6f, 0, 0.2f, 1, 0});
    ObjectTable[lathe]->splineKind = 2;
    for (int kind = 0; kind < 3; ++kind) {
        int prism = s.Add(ObjExtruded, 4.0f + kind * 1.5f, 3, 6);
        // The last point repeats the first, so the square outline is already closed. Spline kinds
        // 0, 1 and 2 are linear, quadratic and cubic.
        s.SetVertices(prism, {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0, -1, -1, 0});
        ObjectTable[prism]->splineKind = static_cast<uint8_t>(kind);
        ObjectTable[prism]->shape[0] = kind == 2 ? 1.0f : 0.0f;
    }
    int patch = s.Add(ObjBezierPatch, -6, 5, 9);
    std::vector<float> points;
    for (int v = 0; v < 4; ++v)
        for (int u = 0; u < 4; ++u) {
            // Dividing by 1.5 spreads 0 to 3 over -1 to 1, giving -1, -0.33, 0.33 and 1. Of the 16
            // control points, the four inner ones are raised to 0.8.
            points.push_back(u / 1.5f - 1);
            points.push_back((u == 1 || u == 2) && (v == 1 || v == 2) ? 0.8f : 0.0f);
            points.push_back(v / 1.5f - 1);
        }
    s.SetVertices(patch, points);
    ObjectTable[patch]->shape[0] = 0.01f;
    ObjectTable[patch]->shape[1] = 3;
    ObjectTable[patch]->shape[2] = 3;

    // A sweep along a bent path, and a height field with a water level.
    int sweep = s.Add(ObjBSplinePath, 0, 0, 0, 1);
    s.SetPathVertices(sweep, {-3, 5, 10, 0.3f, -1, 6, 10, 0.5f, 1, 5, 11, 0.2f, 3, 6.5f, 10, 0.4f});
    int field = s.Add(ObjHeightField, 4, 5, 10, 1.5f);
    SetText(ObjectTable[field]->sourceFile, "D:\\HF\\HILL.TGA");
    ObjectTable[field]->hfMaxHeight = 1.0f;
    ObjectTable[field]->waterLevel = 0.1f;
    ObjectTable[field]->smooth = 1;
    // No SetVertices call follows, so this one is written with whatever creation gave it.
    s.Add(ObjSurfaceOfRevolution, 0, 0, 0);

    // CSG: a visible base with difference and merge operands; a hidden
    // base (written as GenerateHidden is set) whose merge is skipped.
    int baseA = s.Add(ObjBox, -3, 1, -3);
    int cutA = s.Add(ObjSphere, -2.5f, 1.5f, -3.5f, 0.6f);
    int mergeA = s.Add(ObjCylinder, -3, 1, -4, 0.3f);
    ObjectTable[baseA]->csgRole = CsgBase;
    ObjectTable[cutA]->csgRole = CsgDifference;
    // csgPartner holds the base's object number, so the base has to be added before its operands.
    ObjectTable[cutA]->csgPartner = baseA;
    ObjectTable[mergeA]->csgRole = CsgMerge;
    ObjectTable[mergeA]->csgPartner = baseA;
    int baseB = s.Add(ObjSphere, 3, 1, -3);
    int cutB = s.Add(ObjBox, 3, 1, -3, 0.4f);
    int mergeB = s.Add(ObjCone, 3, 2, -3, 0.3f);
    ObjectTable[baseB]->csgRole = CsgBase;
    ObjectTable[baseB]->hidden = 1;
    ObjectTable[cutB]->csgRole = CsgDifference;
    ObjectTable[cutB]->csgPartner = baseB;
    ObjectTable[cutB]->csgInverse = 1;
    ObjectTable[mergeB]->csgRole = CsgMerge;
    ObjectTable[mergeB]->csgPartner = baseB;

    // The looks_like object of omni light 1.
    int bulb = s.Add(ObjSphere, 0, 0, 0, 0.3f);
    // The number alone is not enough, since each kind of light counts from 1; number and kind
    // together name the first omni.
    ObjectTable[bulb]->looksLike = 1;
    ObjectTable[bulb]->looksLikeKind = LightOmni;
    ObjectTable[bulb]->castShadows = 0;
}

// Both files are handled in binary mode, so CR LF line ends count in the comparison.
void ExpectGolden(const std::string& name, const std::string& text) {
    const std::string path = std::string(MIRDAN_FIXTURES_DIR) + "/render/" + name;
    const char* update = std::getenv("MIRDAN_UPDATE_GOLDENS");
    // Only the exact value 1 rewrites the stored copy, and then nothing is compared, so such a run
    // passes whatever the text is.
    if (update != nullptr && std::string(update) == "1") {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    std::string expected = ReadHostFile(path);
    // An empty stored file is treated like a missing one.
    ASSERT_FALSE(expected.empty()) << "no golden file " << path << " (MIRDAN_UPDATE_GOLDENS=1 writes it)";
    if (expected == text) return;
    fs::create_directories(MIRDAN_TEST_OUTPUT_DIR);
    std::string actual = std::string(MIRDAN_TEST_OUTPUT_DIR) + "/" + name + ".actual";
    std::ofstream(actual, std::ios::binary) << text;
    // Ends at the first differing byte, or at the shorter length when one text is the start of the
    // other.
    size_t at = 0;
    while (at < text.size() && at < expected.size() && text[at] == expected[at]) ++at;
    // Shows up to 200 bytes before the difference and 200 from it on: at = 1000 starts at 800, and
    // at = 150 starts at 0 instead of wrapping below zero. The start never passes the end of
    // either text, so substr can't throw.
    size_t from = at > 200 ? at - 200 : 0;
    ADD_FAILURE() << "differs from " << path << " at byte " << at << " (written to " << actual << ")\nexpected: ..."
                  << expected.substr(from, 400) << "\nactual: ..." << text.substr(from, 400);
}
