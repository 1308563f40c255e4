/*
 * One seeded random stream decides the whole scene: settings, lights, cameras and objects are
 * drawn in that order and written straight into the modeller's global tables, and links between
 * them are made last. Since the draws share one engine, adding, dropping or reordering a draw
 * changes what follows it for a given seed. Objects can import a .RAW file or a height picture
 * while they are built, so the files have to be on the drive before a scene is generated. The text
 * mutator stands apart: it takes scene text, splits it into lines and damages some of them with a
 * random stream of its own.
 */
#include "scene_generator.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/light_data.h"
#include "modeller/edit/selection.h"
#include "modeller/render/mapping_data.h"
#include "modeller/render/scene_settings.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/height_field.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/shapes/vertex_list.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/options.h"
#include "modeller/ui/window.h"
#include "modeller/views/viewport_data.h"

namespace fs = std::filesystem;

// Returns void because ASSERT_NE leaves the function with a plain return when the file can't be
// opened.
void WritePng(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, 4, 4, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < 4; ++y) {
        png_byte row[12];
        // Writes one grey level to the three channels of a pixel, in a checkerboard: pixel (0,0)
        // gets 40 and (1,0) gets 220. A row is 4 pixels of 3 bytes, hence the 12-byte buffer.
        for (int x = 0; x < 4; ++x) row[x * 3] = row[x * 3 + 1] = row[x * 3 + 2] = ((x + y) % 2) ? 220 : 40;
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // png_init_io leaves the file with the caller, so it is closed here, after png_write_end has
    // put out the last chunks.
    std::fclose(file);
}

namespace {

// ---- Files ------------------------------------------------------------------------

// Files the generated scenes name, DOS paths on drive D:.
const char* const RawFile = "D:\\Dir With Space\\Shape One.RAW";
// PrepareGeneratorFiles writes one block under each of these names, so a name picked from this
// list is present in the .RAW file.
const char* const RawBlocks[] = {"Body", "Wheel", "Seat"};
// The same picture under two paths, one with blanks in its folder name; the first is copied from
// the second by PrepareGeneratorFiles.
const char* const HeightPictures[] = {"D:\\Dir With Space\\HILL.TGA", "D:\\HF\\HILL.TGA"};
const char* const ImageTextures[] = {"#D:\\Dir With Space\\TEX A.GIF", "#D:\\Dir With Space\\PIC.PNG",
                                     "#D:\\MAPS\\CHECKER.TGA"};
// Bare names without a folder. Two of them are laid out in the second map library, and the first
// and last differ only in letter case.
const char* const MapFiles[] = {"CHECKER.TGA", "A MAP.GIF", "PIC.PNG", "checker.tga"};
const char* const LibraryTextures[] = {"Chrome_Polished", "Gold_Bright", "Wood_Oak", "Marble_White", "Stone_Sand",
                                       "Default"};
const char* const Flares[] = {"None", "STAR.FLR", "SUN.FLR", "CANDLE.FLR"};

// ---- Random values -----------------------------------------------------------------------

class Dice {
public:
    // The seed alone sets the engine's state. The standard fixes the numbers mt19937 yields but
    // not how the distributions use them, so a seed may give another scene with another standard
    // library.
    explicit Dice(uint32_t seed) : engine_(seed) {}

    // Both ends are included and low must not exceed high; callers whose upper end is a count
    // check first that it is above zero.
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
    // Takes one draw whatever the percentage: Chance(30) is true for rolls 1 to 30, Chance(0) is
    // never true and Chance(100) always is.
    bool Chance(int percent) { return Int(1, 100) <= percent; }
    uint8_t Byte() { return static_cast<uint8_t>(Int(0, 255)); }
    uint8_t Bit() { return static_cast<uint8_t>(Int(0, 1)); }
    template <class T, size_t N>
    T Pick(T (&items)[N]) { return items[Int(0, static_cast<int>(N) - 1)]; }

    // A real of any class: mostly ordinary, sometimes zero, tiny or huge,
    // either sign.
    float Real() {
        // Five of the ten rolls take the default branch, within 10 of zero; the other five cover
        // one special class each. Exponents stop at 37 so that case 2 stays below the largest
        // float, which case 3 returns itself, while the smallest exponents of case 1 reach
        // denormals and may round to zero.
        switch (Int(0, 9)) {
            case 0: return 0.0f;
            case 1: return Signed(std::pow(10.0f, static_cast<float>(Int(-44, -6))) * Unit());
            case 2: return Signed(std::pow(10.0f, static_cast<float>(Int(5, 37))) * Unit());
            case 3: return Chance(50) ? 3.4028235e38f : -3.4028235e38f;
            case 4: return static_cast<float>(Int(-1000, 1000));
            default: return Signed(Unit() * 10.0f);
        }
    }
    // A real above zero (scales, which the reader takes as magnitudes).
    float Positive() {
        // Real can return zero, also as -0 or by underflow; comparing with 0 catches these and
        // puts 1 in their place.
        float v = std::fabs(Real());
        return v == 0 ? 1.0f : v;
    }
    // A real of the everyday range, for places where a scene keeps looking
    // like a scene (the camera, the lights' positions).
    float Ordinary(float range = 10.0f) { return Signed(Unit() * range); }
    float Unit() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine_); }

private:
    // The value is an argument, so its own draws come before the draw for the sign.
    float Signed(float v) { return Chance(50) ? -v : v; }
    std::mt19937 engine_;
};

void Set3(float* v, float x, float y, float z) {
    v[0] = x;
    v[1] = y;
    v[2] = z;
}

// A name of 1..12 printable characters (no blank), unique in the table.
void GiveName(Dice& dice, int32_t slot) {
    SceneObject& o = *ObjectTable[slot];
    // A name already in the table costs one attempt. After 20 of them the modeller's own naming
    // takes over, so the loop ends even when short names keep colliding.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int length = dice.Int(1, ObjectNameMaxLength);
        char name[ObjectNameSize] = {};
        // Cleared for each attempt, so a short name ends in a null and keeps nothing of a longer
        // one tried before.
        for (int i = 0; i < length; ++i) {
            int c = dice.Int(0x21, 0x7E);
            if (dice.Chance(3)) c = dice.Int(0x80, 0xFE);   // code page 437 letters
            name[i] = static_cast<char>(c);
        }
        if (!ObjectNameExists(name, slot)) {
            SetText(o.name, name);
            return;
        }
    }
    AssignUniqueObjectName(slot);
}

// ---- Objects -------------------------------------------------------------------------------

void FillVertexList(Dice& dice, int32_t slot) {
    SceneObject& o = *ObjectTable[slot];
    if (o.type == ObjBezierPatch) {
        // Sixteen control points with u running fastest. The grid spans -1 to 1: u = 0, 1, 2, 3
        // gives -1, -0.33, 0.33, 1, and only the middle coordinate is random.
        for (int v = 0; v < 4; ++v)
            for (int u = 0; u < 4; ++u) AppendObjectVertex(slot, u / 1.5f - 1, dice.Ordinary(1), v / 1.5f - 1);
        o.splineKind = dice.Bit();
        Set3(o.shape, dice.Chance(50) ? 0.01f : dice.Unit(), static_cast<float>(dice.Int(1, 4)),
             static_cast<float>(dice.Int(1, 4)));
        return;
    }
    o.splineKind = static_cast<uint8_t>(dice.Int(0, 2));
    // One extruded object in twenty gets no vertices, to cover the empty list. The other types
    // don't make that draw and get 3 to 12 points.
    const int count = o.type == ObjExtruded && dice.Chance(5) ? 0 : dice.Int(3, 12);
    if (o.type == ObjExtruded) {
        // A closed profile around the origin, as the extruder makes it.
        for (int i = 0; i < count; ++i) {
            const float a = 6.2831853f * i / count;
            // The radius is 0.3 at the least, so no corner falls on the centre. Angles step
            // evenly: with count 4 they are 0, 90, 180 and 270 degrees.
            const float r = 0.3f + dice.Unit();
            AppendObjectVertex(slot, r * std::cos(a), r * std::sin(a), 0);
        }
        // An empty profile has no vertex 0 to read back. Otherwise the first point is appended
        // again in 80 percent of cases, which closes the outline exactly; the rest stay without
        // the repeated point.
        if (count > 0) {
            float x, y, z;
            GetObjectVertex(slot, 0, x, y, z);
            if (dice.Chance(80)) AppendObjectVertex(slot, x, y, z);
        }
        o.shape[0] = dice.Chance(30) ? 1.0f : 0.0f;
        return;
    }
    // Lathe and surface of revolution: radii from the axis, heights upwards.
    for (int i = 0; i < count; ++i) AppendObjectVertex(slot, 0.05f + dice.Unit(), -1.0f + 2.0f * i / count, 0);
}

// The triangles go into the store just reserved, without a slot number, so this has to run right
// after the object is created. A failed assertion fails the test but leaves only this function;
// AddObject carries on.
void FillRawStore(Dice& dice, int32_t slot) {
    ASSERT_EQ(ReserveTriangleStore(), 1);
    const int triangles = dice.Int(1, 8);
    for (int i = 0; i < triangles; ++i) {
        float a[3], b[3], c[3];
        for (int k = 0; k < 3; ++k) {
            a[k] = dice.Ordinary(1);
            b[k] = dice.Ordinary(1);
            c[k] = dice.Ordinary(1);
        }
        ASSERT_EQ(StoreRawTriangle(a, b, c, i), 1);
    }
    (void)slot;
}

// Four slots in five are left as the new object has them. A filled one can still be switched off,
// which tests that the settings of an unused map are kept.
void FillMapSlot(Dice& dice, MapSlot& m, bool bump) {
    if (!dice.Chance(20)) return;
    SetText(m.file, dice.Pick(MapFiles));
    m.on = dice.Chance(80) ? 1 : 0;
    m.mapType = static_cast<uint8_t>(dice.Int(0, 3));
    m.once = dice.Bit();
    m.interpolation = static_cast<uint8_t>(dice.Int(0, 2));
    // Amount belongs to bump maps and filter to image maps, so the field the kind doesn't use is
    // set to 0. The conditional also skips its draw.
    m.amount = bump ? dice.Real() : 0;
    m.filter = bump ? 0 : static_cast<uint8_t>(dice.Int(0, 2));
    m.filterAmount = dice.Chance(70) ? dice.Unit() : dice.Real();
    // Mostly a byte-sized index; three times in ten it may lie far outside 0..255, negative
    // included.
    m.paletteEntry = dice.Chance(70) ? dice.Int(0, 255) : dice.Int(-100000, 100000);
}

void FillTexture(Dice& dice, SceneObject& o) {
    // Half the rolls pick a library name, two in ten an image file and three in ten "Default". The
    // library list holds "Default" too, so its real share is about 38 percent.
    const int kind = dice.Int(0, 9);
    if (kind < 5)
        SetText(o.texture, dice.Pick(LibraryTextures));
    else if (kind < 7)
        SetText(o.texture, dice.Pick(ImageTextures));
    else
        SetText(o.texture, "Default");
    o.scaleTexture = dice.Bit();
    for (int k = 0; k < 3; ++k) {
        o.textureScale[k] = dice.Chance(70) ? 1.0f : dice.Real();
        o.textureRotate[k] = dice.Chance(70) ? 0.0f : dice.Real();
        o.textureTranslate[k] = dice.Chance(70) ? 0.0f : dice.Real();
    }
    // Four objects in ten get finish values. A value is stored for items that are switched off as
    // well, so saving must cope with both states.
    if (dice.Chance(40)) {
        for (int k = 0; k < FinishItemCount; ++k) {
            o.finishOn[k] = dice.Chance(40) ? 1 : 0;
            const FinishItem item = FinishItem(k);
            // The index of refraction is a real, usually from 1 to 2, while the other items get
            // whole numbers, usually 0 to 100. The remaining 30 percent leave those ranges on
            // purpose.
            double value = item == FinishIor ? dice.Chance(70) ? 1.0 + dice.Unit() : dice.Real()
                                             : dice.Chance(70) ? dice.Int(0, 100) : dice.Int(-100000, 100000);
            SetFinishValue(o.finish, item, value);
        }
    }
    FillMapSlot(dice, o.imageMap, false);
    FillMapSlot(dice, o.bumpMap, true);
}

// Runs after the geometry is in place and fills what objects have in common. It gives a new name,
// so the block name an imported object carried during the import is replaced here.
void FillObject(Dice& dice, int32_t slot) {
    SceneObject& o = *ObjectTable[slot];
    GiveName(dice, slot);
    // These types had their geometry set in AddObject, and some keep values in shape that a random
    // fill would overwrite.
    const bool shaped = o.type == ObjRawTriangles || o.type == ObjHeightField || TypeHasVertexList(o.type) ||
                        o.type == ObjBSplinePath;
    if (!shaped) {
        for (float& s : o.shape) s = dice.Chance(60) ? dice.Unit() : dice.Real();
        if (o.type == ObjTorus || o.type == ObjQuarterTorus) {
            // In the usual case the first value lies between 0.5 and 1.5 and the second between
            // 0.1 and 0.4, so the second is the smaller. Each has a separate one in five chance of
            // being any real.
            o.shape[0] = dice.Chance(80) ? 0.5f + dice.Unit() : dice.Real();
            o.shape[1] = dice.Chance(80) ? 0.1f + dice.Unit() * 0.3f : dice.Real();
        }
        if (o.type == ObjSphericalBlob || o.type == ObjCylindricalBlob)
            o.shape[2] = static_cast<float>(dice.Int(0, 2));   // a few blob groups
    }
    for (int k = 0; k < 3; ++k) {
        // About 60 percent of the parts lie between 0.2 and 2.2, 28 percent are positive of any
        // size, and 12 percent can be anything, zero and negative included.
        o.scale[k] = dice.Chance(60) ? 0.2f + dice.Unit() * 2 : dice.Chance(70) ? dice.Positive() : dice.Real();
        o.rotate[k] = dice.Chance(60) ? dice.Ordinary(360) : dice.Real();
        o.translate[k] = dice.Chance(60) ? dice.Ordinary(5) : dice.Real();
    }
    o.color = dice.Byte();
    FillTexture(dice, o);
    o.hidden = dice.Chance(10) ? 1 : 0;
    o.selected = dice.Chance(30) ? 1 : 0;   // hidden too, as the object dialog allows
    // The flag is set directly rather than through a selection tool, so the count has to be kept
    // in step by hand. GenerateScene relies on it to decide whether the selection may be used.
    if (o.selected) ++SelectedCount;
    o.displayMode = static_cast<uint8_t>(dice.Int(0, 2));
    o.smooth = dice.Bit();
    o.frozen = dice.Bit();
    o.ignored = dice.Chance(20) ? 1 : 0;
    o.castShadows = dice.Chance(80) ? 1 : 0;
    o.hollow = dice.Bit();
    if (o.type == ObjHeightField) o.waterLevel = dice.Chance(50) ? 0.0f : dice.Chance(70) ? dice.Unit() : dice.Real();
}

// Returns the new slot, or 0 when nothing was made. The geometry comes first and FillObject last,
// since FillObject leaves the shape of those types alone.
int32_t AddObject(Dice& dice, int type) {
    if (!CreateSceneObject(type, 0)) return 0;
    // A new object takes the last slot, so the count after creation is its number.
    const int32_t slot = ObjectCount;
    SceneObject& o = *ObjectTable[slot];
    switch (type) {
        case ObjRawTriangles:
            if (dice.Chance(50)) {
                // Name and source file are set before the import, so that the object asks for a
                // block the file holds.
                SetText(o.name, dice.Pick(RawBlocks));
                SetText(o.sourceFile, RawFile);
                if (ImportRawFile(RawFile, 0) != 1) {
                    // ADD_FAILURE is used because this function returns a value and the fatal
                    // assertions need void. The half-built object is removed so the rest of the
                    // scene stays usable.
                    ADD_FAILURE() << "raw import";
                    RemoveSceneObject(slot, 0);
                    return 0;
                }
            } else {
                FillRawStore(dice, slot);
            }
            break;
        case ObjHeightField:
            if (!BuildHeightField(dice.Pick(HeightPictures), 0)) {
                ADD_FAILURE() << "height field";
                RemoveSceneObject(slot, 0);
                return 0;
            }
            break;
        case ObjBSplinePath: {
            BSplinePath& path = *BSplinePaths[o.dataIndex];
            // This is the index of the last vertex, not a count: 1 to 6 means 2 to 7 vertices,
            // which is why the loop below runs up to and including it.
            path.lastVertex = dice.Int(1, 6);
            for (int i = 0; i <= path.lastVertex; ++i)
                path.vertices[i] = {dice.Ordinary(3), dice.Ordinary(3), dice.Ordinary(3), 0.05f + dice.Unit() * 0.5f};
            // The order may not exceed the number of vertices, nor 6. With lastVertex 1 only order
            // 2 is left; with lastVertex 6 there are 7 vertices and the limit is 6. It can't drop
            // below 2, so the range given to Int stays valid.
            const int maxOrder = path.lastVertex + 1 < 6 ? path.lastVertex + 1 : 6;
            path.order = static_cast<uint8_t>(dice.Int(2, maxOrder));
            path.subdivision = static_cast<uint8_t>(dice.Int(1, 6));
            // Normalising comes after the vertices and the order are set, because it works on the
            // finished path.
            NormaliseBSplinePath(slot, 0);
            break;
        }
        default:
            if (TypeHasVertexList(type)) FillVertexList(dice, slot);
            break;
    }
    FillObject(dice, slot);
    return slot;
}

// CSG groups: a base and operands of every relation, some inverse.
void LinkCsg(Dice& dice) {
    // A group needs a base and at least one other object, and four scenes in ten stay without CSG.
    if (ObjectCount < 2 || !dice.Chance(60)) return;
    const int32_t base = dice.Int(1, ObjectCount);
    ObjectTable[base]->csgRole = CsgBase;
    for (int32_t k = 1; k <= ObjectCount; ++k) {
        // Each remaining object joins with even odds, so a base can end up without operands.
        if (k == base || ObjectTable[k]->csgRole != CsgNone || !dice.Chance(50)) continue;
        SceneObject& o = *ObjectTable[k];
        o.csgRole = static_cast<uint8_t>(dice.Int(CsgUnion, CsgMerge));
        // The partner is stored as a slot number, so linking must wait until no object can be
        // removed any more.
        o.csgPartner = base;
        o.csgInverse = dice.Bit();
    }
}

// ---- Lights, cameras, settings -----------------------------------------------------------------

template <class Light>
void FillLightCommon(Dice& dice, Light& l) {
    l.red = dice.Byte();
    l.green = dice.Byte();
    l.blue = dice.Byte();
    l.size = static_cast<uint8_t>(dice.Int(1, LightMaxMarkerSize));
    // 85 percent are on with 1; the rest split evenly between 0 and 2.
    l.on = dice.Chance(85) ? 1 : dice.Chance(50) ? 0 : 2;
    l.shadows = dice.Bit();
    l.fadeDistance = dice.Chance(70) ? 1 + dice.Unit() * 50 : dice.Real();
    l.fadePower = static_cast<uint8_t>(dice.Int(1, 2));
    l.fade = dice.Bit();
    l.atmosphere = dice.Bit();
    l.atmosphericAttenuation = dice.Bit();
    SetText(l.flare, dice.Chance(80) ? "None" : dice.Pick(Flares));
}

// Shared by area lights and by spots, which carry the same fields. One size in ten is zero or
// negative.
void FillAreaFields(Dice& dice, float* axis1, float* axis2, int32_t& size1, int32_t& size2, uint8_t& jitter,
                    float& adaptive) {
    for (int k = 0; k < 3; ++k) {
        axis1[k] = dice.Chance(80) ? dice.Ordinary(1) : dice.Real();
        axis2[k] = dice.Chance(80) ? dice.Ordinary(1) : dice.Real();
    }
    size1 = dice.Chance(90) ? dice.Int(1, 4) : dice.Int(-5, 0);
    size2 = dice.Chance(90) ? dice.Int(1, 4) : dice.Int(-5, 0);
    jitter = dice.Bit();
    adaptive = dice.Chance(80) ? static_cast<float>(dice.Int(0, 2)) : dice.Real();
}

void AddLights(Dice& dice) {
    const float origin[3] = {0, 0, 0};
    for (int n = dice.Int(0, 3); n > 0; --n) {
        // The count is raised first and then serves as the index of the new light, so the tables
        // are filled from 1. When no more room can be had, this kind stops and the others still
        // get their turn.
        if (!IncrementOmniLightCount()) break;
        // A braced list is evaluated from left to right, so x, y and z take their draws in a fixed
        // order; function arguments would not promise that.
        float p[3] = {dice.Ordinary(), dice.Ordinary(), dice.Ordinary()};
        InitOmniLight(OmniLightCount, p);
        FillLightCommon(dice, OmniLights[OmniLightCount]);
        if (dice.Chance(10)) OmniLights[OmniLightCount].location[0] = dice.Real();
    }
    for (int n = dice.Int(0, 2); n > 0; --n) {
        if (!IncrementSpotLightCount()) break;
        float p[3] = {dice.Ordinary(), dice.Ordinary(), dice.Ordinary()};
        float t[3] = {dice.Ordinary(), dice.Ordinary(), dice.Ordinary()};
        InitSpotLight(SpotLightCount, p, t);
        SpotLight& l = SpotLights[SpotLightCount];
        FillLightCommon(dice, l);
        // Falloff and radius are drawn independently, 5 to 85 and 1 to 41 in the usual case, so
        // the radius may be the larger.
        l.falloff = dice.Chance(80) ? 5 + dice.Unit() * 80 : dice.Real();
        l.radius = dice.Chance(80) ? 1 + dice.Unit() * 40 : dice.Real();
        l.showCone = dice.Bit();
        l.areaLight = dice.Chance(30) ? 1 : 0;
        // Filled even when the spot is not an area light, so the unused values have to survive a
        // save too.
        FillAreaFields(dice, l.axis1, l.axis2, l.size1, l.size2, l.jitter, l.adaptive);
    }
    for (int n = dice.Int(0, 2); n > 0; --n) {
        if (!IncrementCylindricalLightCount()) break;
        float p[3] = {dice.Ordinary(), dice.Ordinary(), dice.Ordinary()};
        float t[3] = {dice.Ordinary(), dice.Ordinary(), dice.Ordinary()};
        InitCylindricalLight(CylindricalLightCount, p, t);
        CylindricalLight& l = CylindricalLights[CylindricalLightCount];
        FillLightCommon(dice, l);
        l.falloff = dice.Chance(80) ? 1 + dice.Unit() * 5 : dice.Real();
        l.radius = dice.Chance(80) ? 0.5f + dice.Unit() * 3 : dice.Real();
        l.showCone = dice.Bit();
    }
    for (int n = dice.Int(0, 2); n > 0; --n) {
        if (!IncrementAreaLightCount()) break;
        float p[3] = {dice.Ordinary(), dice.Ordinary(), dice.Ordinary()};
        InitAreaLight(AreaLightCount, p);
        AreaLight& l = AreaLights[AreaLightCount];
        FillLightCommon(dice, l);
        // The rare branch uses Positive and not Real, so this radius can be huge or tiny but not
        // negative.
        l.radius = dice.Chance(80) ? dice.Unit() * 3 : dice.Positive();
        FillAreaFields(dice, l.axis1, l.axis2, l.size1, l.size2, l.jitter, l.adaptive);
    }
    (void)origin;
    OmniLightsHidden = dice.Bit();
    SpotLightsHidden = dice.Bit();
    AreaLightsHidden = dice.Bit();
    CylindricalLightsHidden = dice.Bit();
}

void AddCameras(Dice& dice) {
    for (int n = dice.Int(0, 3); n > 0; --n) {
        if (!IncrementCameraCount()) break;
        float p[3] = {dice.Ordinary(10), dice.Ordinary(10), dice.Ordinary(10)};
        float t[3] = {dice.Ordinary(2), dice.Ordinary(2), dice.Ordinary(2)};
        // Eye and target coincide in one camera out of ten, which leaves no viewing direction to
        // compute from the two points.
        if (dice.Chance(10)) Set3(t, p[0], p[1], p[2]);   // an eye on its own look_at
        InitCamera(CameraCount, p, t);
        Camera& c = CameraTable[CameraCount];
        c.fov = dice.Chance(80) ? 20 + dice.Unit() * 100 : dice.Real();
        c.focalDistance = dice.Chance(80) ? dice.Unit() * 20 : dice.Real();
        c.reserved = dice.Byte();
        c.focalBlur = dice.Chance(20) ? 1 : 0;
        // Eight times in ten a whole number from 1 to 9; otherwise 0 or -3 with even odds.
        c.blurSamples = dice.Chance(80) ? static_cast<float>(dice.Int(1, 9)) : dice.Chance(50) ? 0.0f : -3.0f;
        c.aperture = dice.Chance(80) ? dice.Unit() : dice.Real();
        c.variance = dice.Chance(80) ? dice.Unit() * 0.01f : dice.Real();
        c.confidence = dice.Chance(80) ? 0.5f + dice.Unit() * 0.45f : dice.Real();
        c.roll = dice.Chance(80) ? dice.Ordinary(180) : dice.Real();
    }
    // Camera numbers start at 1 and 0 stands for none. The test also keeps Int from being called
    // with an empty range of 1 to 0.
    CurrentCamera = CameraCount > 0 ? dice.Int(1, CameraCount) : 0;
    CamerasHidden = dice.Bit();
}

void FillSettings(Dice& dice) {
    NbRendu = dice.Int(0, 100000);
    InterfaceColors.ColorCamera = dice.Byte();
    InterfaceColors.ColorTextBackground = dice.Byte();
    InterfaceColors.ColorSelection = dice.Byte();
    InterfaceColors.ColorInterface = dice.Byte();
    InterfaceColors.ColorAxis = dice.Byte();
    InterfaceColors.ColorGrid = dice.Byte();
    Config.GrilleType = static_cast<uint8_t>(dice.Int(0, 2));
    Config.DisplayAxis = dice.Bit();
    Config.DisplayGrid = dice.Bit();
    CurrentViewport = static_cast<uint8_t>(dice.Int(0, 3));
    // Stops before the camera view, so zoom and pan are set only for the viewports that precede
    // it.
    for (int v = 0; v < ViewCamera; ++v) {
        float zoom = dice.Chance(70) ? 1 + dice.Unit() * 100 : dice.Chance(50) ? 17290.0f : dice.Real();
        // A zoom of exactly zero is replaced by the minimum; negative and extreme values are kept.
        Viewports[v].zoom = zoom == 0 ? ViewportMinZoom : zoom;
        Viewports[v].panX = dice.Chance(70) ? dice.Ordinary() : dice.Real();
        Viewports[v].panY = dice.Chance(70) ? dice.Ordinary() : dice.Real();
    }
    BackgroundColour = {dice.Byte(), dice.Byte(), dice.Byte()};
    for (FogLayer& l : FogLayers) {
        // A layer that is off still gets full values below, so its settings are tested without
        // showing in the picture.
        l.on = dice.Chance(20) ? 1 : 0;
        l.type = static_cast<uint8_t>(dice.Int(FogConstant, FogLayered));
        l.distance = dice.Chance(70) ? 10 + dice.Unit() * 100 : dice.Real();
        l.offset = dice.Chance(70) ? dice.Ordinary() : dice.Real();
        l.altitude = dice.Chance(70) ? dice.Unit() * 5 : dice.Real();
        l.turbDepth = dice.Chance(70) ? dice.Unit() : dice.Real();
        l.turbulence = dice.Chance(70) ? dice.Unit() : dice.Real();
        l.r = dice.Byte();
        l.g = dice.Byte();
        l.b = dice.Byte();
    }
    AtmosphereSettings& a = Atmosphere;
    a.on = dice.Chance(15) ? 1 : 0;
    a.type = static_cast<uint8_t>(dice.Int(1, 5));
    a.distance = dice.Chance(70) ? 10 + dice.Unit() * 50 : dice.Real();
    a.scattering = dice.Chance(70) ? dice.Unit() * 0.5f : dice.Real();
    a.eccentricity = dice.Chance(70) ? dice.Ordinary(0.9f) : dice.Real();
    // The rare branch reduces a byte to 0..19, which adds zero and counts above 10.
    a.samples = static_cast<uint8_t>(dice.Chance(80) ? dice.Int(1, 10) : dice.Int(0, 255) % 20);
    a.jitter = dice.Chance(70) ? dice.Unit() : dice.Real();
    a.aaThreshold = dice.Chance(70) ? dice.Unit() : dice.Real();
    a.aaLevel = static_cast<uint8_t>(dice.Int(0, 4));
    a.r = dice.Byte();
    a.g = dice.Byte();
    a.b = dice.Byte();
    RayGlobalSettings& g = RayGlobal;
    g.adcBailout = dice.Chance(70) ? dice.Unit() * 0.1f : dice.Real();
    // Unlike its neighbours this never takes an arbitrary real: it lies between 1 and 3 or sits
    // exactly on one of the two limits.
    g.assumedGamma = dice.Chance(70) ? 1 + dice.Unit() * 2 : dice.Chance(50) ? AssumedGammaMin : AssumedGammaMax;
    for (float& w : g.iridWavelength) w = dice.Chance(70) ? dice.Unit() : dice.Real();
    g.maxTraceLevel = dice.Chance(80) ? dice.Int(1, 10) : dice.Int(-10, 0);
    g.maxIntersections = dice.Chance(80) ? dice.Int(1, 100) : dice.Int(-10, 0);
    g.numberOfWaves = dice.Chance(80) ? dice.Int(1, 10) : dice.Int(-10, 0);
    RadiositySettings& r = Radiosity;
    r.on = dice.Chance(10) ? 1 : 0;
    r.preset = static_cast<uint8_t>(dice.Int(0, 5));
    r.brightness = dice.Chance(70) ? dice.Unit() * 4 : dice.Real();
    r.count = dice.Chance(80) ? dice.Int(1, 60) : dice.Int(-10, 0);
    r.distanceMaximum = dice.Chance(70) ? dice.Unit() * 20 : dice.Real();
    r.errorBound = dice.Chance(70) ? 0.5f + dice.Unit() : dice.Real();
    r.grayThreshold = dice.Chance(70) ? dice.Unit() : dice.Real();
    r.lowErrorFactor = dice.Chance(70) ? dice.Unit() : dice.Real();
    r.minimumReuse = dice.Chance(70) ? dice.Unit() * 0.05f : dice.Real();
    r.nearestCount = dice.Chance(80) ? dice.Int(1, 10) : dice.Int(-10, 30);
    r.recursionLimit = dice.Chance(80) ? dice.Int(1, 2) : dice.Int(-10, 30);
}

}  // namespace

// Meant to run once for a scene: copy_file without options throws when the target exists. The
// installation must already hold HF/HILL.TGA.
void PrepareGeneratorFiles(PovScene& scene) {
    for (const char* folder : {"Dir With Space", "MAP DIR"}) fs::create_directories(scene.Host(folder));
    fs::copy_file(scene.Host("HF/HILL.TGA"), scene.Host("Dir With Space/HILL.TGA"));
    const std::string data = std::string(MIRDAN_SOURCE_DIR) + "/data/TEXTURE/";
    fs::copy_file(data + "TEX0000.GIF", scene.Host("Dir With Space/TEX A.GIF"));
    fs::copy_file(data + "TEX0001.GIF", scene.Host("MAP DIR/A MAP.GIF"));
    WritePng(scene.Host("Dir With Space/PIC.PNG"));
    // The same picture lies in two folders, since textures name it by full path and maps by bare
    // name through the library.
    WritePng(scene.Host("MAP DIR/PIC.PNG"));
    std::string raw;
    for (const char* block : RawBlocks) {
        raw += std::string(block) + "\r\n";
        // Three triangles to a block, nine coordinates a line; the first has corners (0,0,0),
        // (1,0,0) and (0,1,0). Lines end in CR LF as in a DOS file.
        raw += "0 0 0 1 0 0 0 1 0\r\n0 0 1 1 0 1 0 1 1\r\n1 1 1 0 1 0 1 0 0\r\n";
    }
    scene.drive.folder.Write("Dir With Space/Shape One.RAW", raw);
    Config.Library[1] = "D:\\MAP DIR";
}

// Adds to whatever the tables hold, so they must be empty for a seed to give its own scene. Lights
// come before objects because the links at the end need their counts.
void GenerateScene(uint32_t seed) {
    Dice dice(seed);
    FillSettings(dice);
    AddLights(dice);
    AddCameras(dice);
    const int objects = dice.Int(1, 10);
    // An object that can't be made is just left out, so a scene may hold fewer than the number
    // drawn.
    for (int i = 0; i < objects; ++i) AddObject(dice, SceneObjectTypes[dice.Int(0, 26)]);
    LinkCsg(dice);
    // looks_like links to lights of the scene.
    for (int32_t k = 1; k <= ObjectCount; ++k) {
        SceneObject& o = *ObjectTable[k];
        if (!dice.Chance(15)) continue;
        // Only omni and area lights are linked. If the omni draw fails and there is no area light,
        // the object stays unlinked.
        if (OmniLightCount > 0 && dice.Chance(50)) {
            o.looksLikeKind = LightOmni;
            o.looksLike = dice.Int(1, OmniLightCount);
        } else if (AreaLightCount > 0) {
            o.looksLikeKind = LightArea;
            o.looksLike = dice.Int(1, AreaLightCount);
        }
    }
    // The selection is used only when something is selected, otherwise the scene would be limited
    // to nothing.
    UseSelection = SelectedCount > 0 && dice.Chance(50) ? 1 : 0;
    SetText(CurrentTexture.identifier, dice.Pick(LibraryTextures));
}

// Files first, then the scene that imports them, then the box, which copies the UseSelection value
// the scene has just drawn.
void BuildGeneratedScene(PovScene& scene, uint32_t seed) {
    PrepareGeneratorFiles(scene);
    GenerateScene(seed);
    SetToggleState(0, UseSelection);
    MessageBoxAutoAnswer = 0;
}

std::string MutateSceneText(const std::string& text, uint32_t seed) {
    static const char* const Hostile[] = {"0",          "-0",      "-1",         "1e30",  "-3.403e+38", "3.403e+38",
                                          "1e-40",      "1e-300",  "2147483647", "-2147483648", "99999999999",
                                          "256",        "-7",      "nan",        "inf",   "abc",        "#",
                                          "0.5",        "30",      "46",         "24",    "200",        "-45"};
    // Multiplying and adding gives this stream another start than the scene of the same seed: seed
    // 1 becomes 7932. The arithmetic is unsigned, so large seeds wrap around.
    Dice dice(seed * 7919u + 13u);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        // A last line without CR LF is kept as a line. Stepping two past the end then ends the
        // loop, and text that ends in CR LF yields no empty line extra.
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    const int changes = dice.Int(1, 8);
    // Lines can be erased on the way, so the list is checked before each change; Int needs at
    // least one line to choose from.
    for (int c = 0; c < changes && !lines.empty(); ++c) {
        const size_t at = static_cast<size_t>(dice.Int(0, static_cast<int>(lines.size()) - 1));
        std::string& line = lines[at];
        const int what = dice.Int(0, 9);
        if (what == 0) {
            // The inserted value refers into the same vector, which insert allows. The reference
            // is stale afterwards and must not be used again in this round.
            lines.insert(lines.begin() + static_cast<long>(at), line);   // a line twice
        } else if (what == 1) {
            lines.erase(lines.begin() + static_cast<long>(at));
        } else if (what == 2 && at + 1 < lines.size()) {
            // The next line is appended before it is erased. On the last line there is nothing to
            // join, so this roll falls through to the token change.
            line += "\r" + lines[at + 1];   // two lines joined by a lone CR
            lines.erase(lines.begin() + static_cast<long>(at) + 1);
        } else {
            // One token of the line (not its key) replaced or dropped.
            std::vector<size_t> starts;
            // A token starts at a non-blank that is first in the line or follows a blank: "Key 10
            // 20" gives starts 0, 4 and 7.
            for (size_t i = 0; i < line.size(); ++i)
                if (line[i] != ' ' && (i == 0 || line[i - 1] == ' ')) starts.push_back(i);
            if (starts.size() < 2) continue;
            // Lines beginning with "Object " keep their first two tokens, other lines only the
            // first, so the damage lands on values.
            const size_t first = line.compare(0, 7, "Object ") == 0 ? 2 : 1;
            if (starts.size() <= first) continue;
            const size_t k = static_cast<size_t>(dice.Int(static_cast<int>(first), static_cast<int>(starts.size()) - 1));
            size_t end = line.find(' ', starts[k]);
            if (end == std::string::npos) end = line.size();
            // Roll 3 removes the token but leaves the blanks around it; other rolls put a hostile
            // value in its place.
            line.replace(starts[k], end - starts[k], what == 3 ? "" : dice.Pick(Hostile));
        }
    }
    std::string out;
    // CR LF is added after the last line too, even if the input had none there.
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

// atoi gives 0 for text that isn't a number, so an unset, zero, negative or unreadable variable
// leads to the fallback.
uint32_t GeneratedSceneCount(uint32_t fallback) {
    const char* text = std::getenv("MIRDAN_GENERATED_SCENES");
    return text != nullptr && std::atoi(text) > 0 ? static_cast<uint32_t>(std::atoi(text)) : fallback;
}

uint32_t GeneratedSceneFirstSeed() {
    const char* text = std::getenv("MIRDAN_GENERATED_SEED");
    return text != nullptr && std::atoi(text) > 0 ? static_cast<uint32_t>(std::atoi(text)) : 1;
}
