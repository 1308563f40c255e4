// Sections: heads and transforms, the texture block, the blob section, the
// object section with its per-type writers.
#include "modeller/render/pov_objects.h"

#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/core/scene_object.h"
#include "modeller/render/mapping_data.h"
#include "modeller/render/mapping_output.h"
#include "modeller/render/pov_line.h"
#include "modeller/render/pov_writer.h"
#include "modeller/render/texture_library.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/mesh_writer.h"
#include "modeller/shapes/pov_bodies.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/ui/window.h"
#include "platform/clock.h"
#include "shared/interface_palette.h"

namespace {

bool IsBlobComponent(const SceneObject& o) { return o.type == ObjSphericalBlob || o.type == ObjCylindricalBlob; }

// A scale part POV-Ray can take: magnitudes below 0.0001 become 0.0001
// with the part's sign (zero counts as positive); mirrors stay mirrors.
double ScalePart(float v) {
    if (!std::isfinite(v)) return 1.0;
    // -0.00002 gives -0.0001. A part that is not finite has already become 1, which leaves the
    // size as it is.
    if (std::fabs(v) < 0.0001f) return v < 0 ? -0.0001 : 0.0001;
    return v;
}

// A NaN differs from zero, so it brings its line into the output; the callers print it through
// PovFinite, as 0.
bool AnyNonZero(float a, float b, float c) { return a != 0.0f || b != 0.0f || c != 0.0f; }

// The 14 finish lines in output order, indexed like SceneObject.finishOn.
struct FinishLine {
    FinishItem item;
    const char* keyword;   // written with its value as %.2f
    // The value is held in percent and written as a fraction: 25 goes out as 0.25.
    bool percent;
};
const FinishLine FinishLines[FinishItemCount] = {
    {FinishIor, "ior", false},
    {FinishRefraction, "refraction", true},
    {FinishReflection, "reflection", true},
    {FinishDiffuse, "diffuse", true},
    {FinishAmbient, "ambient", true},
    {FinishCrand, "crand", true},
    {FinishPhong, "phong", true},
    {FinishPhongSize, "phong_size", false},
    {FinishCaustics, "caustics", true},
    {FinishFadeDistance, "fade_distance", true},
    {FinishFadePower, "fade_power", true},
    {FinishRoughness, "roughness", true},
    {FinishBrilliance, "brilliance", true},
    {FinishSpecular, "specular", true},
};

double FinishOutputValue(const SceneObject& o, const FinishLine& line) {
    double value = FinishValue(o.finish, line.item);
    if (line.percent) value = static_cast<float>(value) * 0.01f;
    // A roughness written as 0.00 is one POV-Ray refuses ("Zero roughness
    // used"): the smallest it shows is 0.01.
    if (line.item == FinishRoughness && std::fabs(value) < 0.005) return 0.01;
    return PovFinite(value);
}

// The finish block skips these items and the interior block writes them. Both ask this one test,
// so in the 3.7 form an item is neither lost nor written twice.
bool MovesToInterior(FinishItem item) { return item == FinishFadeDistance || item == FinishFadePower; }

// An image file used as the texture ("#" and its path): a planar image map.
void WriteImageTexturePigment(FILE* file, uint8_t level, const char* path) {
    // PovFilePath also notes a path that is too long or unreadable, so the picture takes part in
    // the path check of the whole render.
    std::string hostPath = PovFilePath(path);
    const char* format = ImageFormatKeyword(ImageFormatOfPath(path));
    PovLine<"pigment {\n">(file, level);
    PovLine<"image_map {\n">(file, level + 1);
    if (format != nullptr) PovLine<"%s\n">(file, level + 2, format);
    PovLine<"\"%s\"\n">(file, level + 2, hostPath.c_str());
    // POV-Ray 3.7 asks for the gamma of a PNG in a scene of an older version.
    if (PovIs37() && ImageFormatOfPath(path) == ImagePng) PovLine<"gamma 1.0\n">(file, level + 2);
    PovLine<"map_type 0\n">(file, level + 2);
    PovLine<"interpolate 2\n">(file, level + 2);
    PovLine<"}\n">(file, level + 1);
    // An image map fills the unit square from 0 to 1. Moved by -0.5 and then doubled it covers -1
    // to 1, the extent of the unit shapes written below. The order counts: scaling first would
    // leave it between -0.5 and 1.5.
    PovLine<"translate <%s,-.5,0>\n">(file, level + 1, "-0.5");
    PovLine<"scale <%s,2,1>\n">(file, level + 1, "2");
    PovLine<"}\n">(file, level);
}

}  // namespace

const char* MeshDeclarationPrefix() { return "MESH"; }

// Gives the number of the light the object looks like, or 0 when it has none, when its kind is
// neither omni nor area, or when that light is not written.
int PovLooksLikeLight(int32_t k) {
    const SceneObject& o = *ObjectTable[k];
    if (o.looksLikeKind != LightOmni && o.looksLikeKind != LightArea) return 0;
    return PovWritesLightOf(o.looksLikeKind, o.looksLike) ? o.looksLike : 0;
}

// A declared object is not placed in the scene by its declaration, so each object this accepts
// depends on later text that uses its name.
bool PovDeclaresObject(int32_t k) {
    const SceneObject& o = *ObjectTable[k];
    return o.csgRole != CsgNone || o.csgPartner != 0 || PovLooksLikeLight(k) != 0;
}

// Leaves the brace open: the caller adds the body and the transforms and then closes it. Object 7
// is named OBJ0007, and a number above 9999 simply takes more digits.
void WritePovObjectHead(int32_t k, FILE* file, const char* keyword) {
    if (PovDeclaresObject(k))
        PovLine<"#declare OBJ%04d = %s {\n">(file, 0, k, keyword);
    else
        PovLine<"%s {\n">(file, 0, keyword);
}

// POV-Ray applies these lines in the order they stand, so scale, rotate and translate must keep
// their places. The signs turn the modeller's axes into POV-Ray's: a rotation of 10, 20, 30 is
// written <-10,-20,30> and a position of 1, 2, 3 is written <1,-2,-3>.
void WritePovTransforms(FILE* file, int32_t k, float sx, float sy, float sz, float rx, float ry, float rz, float tx,
                        float ty, float tz, uint8_t level) {
    const SceneObject& o = *ObjectTable[k];
    // A texture takes on the transforms that follow it. Written here it is scaled, turned and
    // moved with the object; written at the end it keeps its own size and place.
    if (o.scaleTexture) WritePovTexture(k, file, level);
    if (!(sx == 1.0f && sy == 1.0f && sz == 1.0f))
        PovLine<"scale <%.4g,%.4g,%.4g>\n">(file, level, ScalePart(sx), ScalePart(sy), ScalePart(sz));
    if (AnyNonZero(rx, ry, rz))
        PovLine<"rotate <%.4g,%.4g,%.4g>\n">(file, level, PovFinite(-rx), PovFinite(-ry), PovFinite(rz));
    if (AnyNonZero(tx, ty, tz))
        PovLine<"translate <%.4g,%.4g,%.4g>\n">(file, level, PovFinite(tx), PovFinite(-ty), PovFinite(-tz));
    if (!o.scaleTexture) WritePovTexture(k, file, level);
}

void WritePovTexture(int32_t k, FILE* file, uint8_t level) {
    SceneObject& o = *ObjectTable[k];
    const bool blob = IsBlobComponent(o);
    const uint8_t L = level;
    bool fadeOn = false;
    // With a texture missing from the library the object gets the Default texture alone, without
    // its pigment, bumps, texture transforms or finish. The hollow and no_shadow lines at the end
    // are still written.
    if (!CheckTexturesInLibrary(k)) {
        PovLine<"texture { Default }\n">(file, L);
    } else {
        PovLine<"texture {\n">(file, L);
        // In the 3.7 form a picture POV-Ray cannot open (the check before a
        // render names it) gives way to the object's colour.
        const bool v37 = PovIs37();
        // The pigment is chosen in a fixed order: the image map, then the object's colour for
        // "Default" or for a picture that cannot be used, then the picture named after '#', and
        // last the texture text just as it is stored.
        if (o.imageMap.on && (!v37 || MapSlotUsable(o.imageMap))) {
            WriteImageMapPigment(file, L + 1, k);
        } else if (std::strstr(o.texture, "Default") != nullptr ||
                   (v37 && o.texture[0] == '#' && !ImageTextureUsable(o.texture))) {
            const float f = 1.0f / 255.0f;
            const uint8_t* rgb = InterfacePalette[o.color];
            // Palette bytes become fractions with two significant digits: 255 gives 1 and 128
            // gives 0.5.
            PovLine<"pigment { color rgb <%.2g,%.2g,%.2g> }\n">(file, L + 1, rgb[0] * f, rgb[1] * f, rgb[2] * f);
        } else if (o.texture[0] == '#') {
            WriteImageTexturePigment(file, L + 1, o.texture + 1);
        } else {
            PovLine<"%s\n">(file, L + 1, o.texture);
        }
        WriteBumpMapNormal(file, L + 1, k);

        const float* s = o.textureScale;
        const float* r = o.textureRotate;
        const float* t = o.textureTranslate;
        if (!(s[0] == 1.0f && s[1] == 1.0f && s[2] == 1.0f)) {
            // Only the size of the scale is used, so -2 is written as 2 and a texture is never
            // mirrored here. In the 3.7 form a zero is raised to 0.0001 as well.
            double a = std::fabs(s[0]), b = std::fabs(s[1]), c = std::fabs(s[2]);
            if (PovIs37()) {
                a = ScalePart(static_cast<float>(a));
                b = ScalePart(static_cast<float>(b));
                c = ScalePart(static_cast<float>(c));
            }
            PovLine<"scale <%.4g,%.4g,%.4g>\n">(file, L + 1, PovFinite(a, 1), PovFinite(b, 1), PovFinite(c, 1));
        }
        // The negated axes are y and z here, while WritePovTransforms negates x and y for the
        // object's own rotation.
        if (AnyNonZero(r[0], r[1], r[2]))
            PovLine<"rotate <%.4g,%.4g,%.4g>\n">(file, L + 1, PovFinite(r[0]), PovFinite(-r[1]), PovFinite(-r[2]));
        if (AnyNonZero(t[0], t[1], t[2]))
            PovLine<"translate <%.4g,%.4g,%.4g>\n">(file, L + 1, PovFinite(t[0]), PovFinite(-t[1]), PovFinite(-t[2]));

        bool anyFinish = false;
        for (int i = 0; i < FinishItemCount; ++i) anyFinish = anyFinish || o.finishOn[i];
        if (anyFinish) {
            PovLine<"finish {\n">(file, L + 1);
            for (int i = 0; i < FinishItemCount; ++i) {
                if (!o.finishOn[i]) continue;
                if (PovIs37() && MovesToInterior(FinishLines[i].item)) {
                    // The interior block cannot stand inside the texture, so the item is only
                    // remembered here and written after the texture has been closed. With nothing
                    // but fade items switched on, the finish block comes out empty.
                    fadeOn = true;
                    continue;
                }
                PovLine<"%s %.2f\n">(file, L + 2, FinishLines[i].keyword, FinishOutputValue(o, FinishLines[i]));
            }
            PovLine<"}\n">(file, L + 1);
        }
        PovLine<"}\n">(file, L);
    }
    // POV-Ray 3.7 takes the fading of light through the object in its
    // interior; blob components have none of their own.
    if (fadeOn && !blob) {
        PovLine<"interior {\n">(file, L);
        for (int i = 0; i < FinishItemCount; ++i)
            if (o.finishOn[i] && MovesToInterior(FinishLines[i].item))
                PovLine<"%s %.2f\n">(file, L + 1, FinishLines[i].keyword, FinishOutputValue(o, FinishLines[i]));
        PovLine<"}\n">(file, L);
    }
    if (o.hollow && !blob) PovLine<"hollow\n">(file, L);
    // A blob component takes no no_shadow of its own (POV-Ray refuses it).
    if (o.castShadows == 0 && !blob) PovLine<"no_shadow\n">(file, L);
}

// ---- The blob section -----------------------------------------------------------

namespace {

// Components belong to one blob when their shape[2] is exactly equal, and the set puts the blobs
// in ascending order of that value. Each group goes through the whole object table again. Returns
// false when the user aborts, which can leave a blob half written.
bool WriteBlobSection(FILE* file) {
    std::set<float> groups;
    for (int32_t k = 1; k <= ObjectCount; ++k) {
        if (k + 16 <= ObjectCount) __builtin_prefetch(&ObjectTable[k + 16]->type);   // records lie apart: ask early
        // A NaN would upset the ordering of the set and equals nothing, itself included. A
        // component whose group value is not finite therefore joins no blob, and as the object
        // loop skips blob components it is not written at all.
        if (IsBlobComponent(*ObjectTable[k]) && std::isfinite(ObjectTable[k]->shape[2])) groups.insert(ObjectTable[k]->shape[2]);
    }
    for (float g : groups) {
        // A group without a written component is left out: POV-Ray refuses
        // an empty blob.
        int32_t first = 0;
        bool any = false;
        for (int32_t k = 1; k <= ObjectCount; ++k) {
            const SceneObject& o = *ObjectTable[k];
            if (!IsBlobComponent(o) || o.shape[2] != g) continue;
            // The first component of the group gives the threshold for the whole blob, even when
            // it is hidden and not itself written.
            if (first == 0) first = k;
            any = any || PovWritesObject(k);
        }
        if (!any) continue;
        PovLine<"blob {\n">(file, 0);
        PovLine<"threshold %.4g\n">(file, 1, PovFinite(ObjectTable[first]->shape[1]));
        for (int32_t k = 1; k <= ObjectCount; ++k) {
            if (CheckUserAbort()) return false;
            SceneObject& o = *ObjectTable[k];
            if (!IsBlobComponent(o) || o.shape[2] != g) continue;
            PrintStatusLine("Generate blob for object n\xF8%05d/%d : %s", k, ObjectCount, o.name);
            if (!PovWritesObject(k)) continue;
            if (o.type == ObjSphericalBlob) {
                PovLine<"sphere {\n">(file, 1);
                PovLine<"<0,0,0>,1,\n">(file, 2);
                // The last number of a component is its field strength; its radius stays 1, and
                // the size comes from the transforms.
                PovLine<"%.4g\n">(file, 2, PovFinite(o.shape[0]));
            } else {
                PovLine<"cylinder {\n">(file, 1);
                PovLine<"<0, 1,0>,\n">(file, 2);
                PovLine<"<0,-1,0>,\n">(file, 2);
                PovLine<"1.0,\n">(file, 2);
                PovLine<"%.4g\n">(file, 2, PovFinite(o.shape[0]));
            }
            // Transforms and texture are written inside the component, so each one in a blob keeps
            // its own.
            WritePovTransforms(file, k, o.scale[0], o.scale[1], o.scale[2], o.rotate[0], o.rotate[1], o.rotate[2],
                               o.translate[0], o.translate[1], o.translate[2], 2);
            PovLine<"  }\n\n">(file, 0);
        }
        // Selects POV-Ray's Sturm root solver, which is slower but more accurate on the high-order
        // equations of a blob.
        PovLine<"sturm\n">(file, 1);
        PovLine<"}\n\n">(file, 0);
    }
    return true;
}

// ---- The object section -------------------------------------------------------------

void TransformsOwn(FILE* file, int32_t k) {
    const SceneObject& o = *ObjectTable[k];
    WritePovTransforms(file, k, o.scale[0], o.scale[1], o.scale[2], o.rotate[0], o.rotate[1], o.rotate[2], o.translate[0],
                       o.translate[1], o.translate[2], 1);
}

// For bodies that do not fill -1 to 1 by themselves: the caller passes a corrected scale, while
// rotation and position remain the object's own.
void TransformsScaled(FILE* file, int32_t k, double sx, double sy, double sz) {
    const SceneObject& o = *ObjectTable[k];
    WritePovTransforms(file, k, static_cast<float>(PovFinite(sx, 1)), static_cast<float>(PovFinite(sy, 1)),
                       static_cast<float>(PovFinite(sz, 1)), o.rotate[0], o.rotate[1], o.rotate[2], o.translate[0],
                       o.translate[1], o.translate[2], 1);
}

void End(FILE* file) { PovLine<"}\n\n">(file, 0); }

// The outer cylinder of a tube and the inner one cut from it; the straight
// tube closes its outer one with "} " (a blank before the line end).
void TubeCylinders(FILE* file, uint8_t level, float inner, bool blankAfterOuter) {
    PovLine<"cylinder {\n">(file, level);
    PovLines<"<0,0, 1>,\n", "<0,0,-1>,\n", "1\n">(file, level + 1);
    if (blankAfterOuter)
        PovLine<"} \n">(file, level);
    else
        PovLine<"}\n">(file, level);
    PovLine<"cylinder {\n">(file, level);
    // The cutter reaches 0.1 past both ends of the outer cylinder. Were both to end at 1, their
    // end faces would coincide and POV-Ray could not tell reliably which side is cut away.
    PovLines<"<0,0, 1.1>,\n", "<0,0,-1.1>,\n">(file, level + 1);
    // "%4f" sets a least width of 4 and keeps the default six decimals: 0.5 is written as
    // 0.500000.
    PovLine<"%4f\n">(file, level + 1, PovFinite(inner));
    PovLine<"}\n">(file, level);
}

// Mesh declarations already settled in this file: 0 not yet, 1 declared,
// -1 empty (every triangle degenerate: nothing to place).
int8_t MeshState[TriangleStoreCapacity];

// Objects whose declaration or placement went into this file.
std::vector<uint8_t> WrittenObjects;
// Those of them that carry a light or take part in CSG, in table order.
std::vector<int32_t> WrittenLinked;

// Several objects can share one store, so the whole table is searched: the single declaration must
// suit a CSG use by any of them, not just by the object that caused it to be written.
bool StoreTakesPartInCsg(int32_t store) {
    for (int32_t j = 1; j <= ObjectCount; ++j) {
        const SceneObject& o = *ObjectTable[j];
        if (o.type == ObjRawTriangles && o.dataIndex == store && o.csgRole != CsgNone) return true;
    }
    return false;
}

// Writes a store's mesh the first time an object needs it and answers from MeshState afterwards.
// Three objects on store 5 give one MESH0005 and three placements. An empty store is remembered
// too, so it is fed to the mesh writer once and its objects then fail at once.
bool DeclareMesh(FILE* file, int32_t store, int32_t k) {
    if (MeshState[store] == 0) {
        TriangleStores[store]->written = 1;
        if (FeedRawMesh(store) == 0) {
            FreeMeshWriter();
            MeshState[store] = -1;
        } else {
            PovLine<"#declare %s%04d = object {\n">(file, 0, MeshDeclarationPrefix(), store);
            PovLine<"mesh {\n">(file, 1);
            WriteSmoothMesh(file, k);
            // A mesh taking part in CSG needs an inside (POV-Ray 3.7 takes
            // it as a patch otherwise and refuses it in a difference).
            if (PovIs37() && StoreTakesPartInCsg(store)) PovLine<"inside_vector <0,0,1>\n">(file, 2);
            PovLine<"}\n">(file, 1);
            PovLine<"}\n\n">(file, 0);
            MeshState[store] = 1;
        }
    }
    return MeshState[store] == 1;
}

// Vertex lists too short for their POV-Ray primitive give no object.
bool HasUsableVertices(int32_t k) {
    const SceneObject& o = *ObjectTable[k];
    switch (o.type) {
        case ObjExtruded: return PrismProfilePointCount(k) >= 4;
        case ObjLathe: return o.vertexCount >= (o.splineKind == 2 ? 4 : o.splineKind == 1 ? 3 : 2);
        case ObjBezierPatch: return o.vertexCount == 16;
        default: return true;
    }
}

// Writes one object as head, body, transforms and closing brace, and returns whether it did. Each
// failing case returns before the head, so no brace is left open. The basic bodies span -1 to 1,
// which makes the object's scale its half size on each axis.
bool WriteObject(FILE* file, int32_t e) {
    SceneObject& o = *ObjectTable[e];
    const float* s = o.scale;
    switch (o.type) {
        case ObjCylinder:
            WritePovObjectHead(e, file, "cylinder");
            PovLines<"<0, 1,0>,\n", "<0,-1,0>,\n", "1.0000\n">(file, 1);
            TransformsOwn(file, e);
            End(file);
            break;
        case ObjSphere:
            WritePovObjectHead(e, file, "sphere");
            PovLines<"<0,0,0>,1\n">(file, 1);
            TransformsOwn(file, e);
            End(file);
            break;
        case ObjBox:
            WritePovObjectHead(e, file, "box");
            PovLines<"<-1,-1,-1>,<1, 1, 1>\n">(file, 1);
            TransformsOwn(file, e);
            End(file);
            break;
        case ObjCone:
            WritePovObjectHead(e, file, "cone");
            PovLines<"<0, 1,0>,0\n", "<0,-1,0>,1\n">(file, 1);
            TransformsOwn(file, e);
            End(file);
            break;
        case ObjTorus:
            WritePovObjectHead(e, file, "torus");
            PovLine<"%.4g,%.4g\n">(file, 1, PovFinite(o.shape[0]), PovFinite(o.shape[1]));
            // The body reaches shape[1] above and below its centre, so the y scale is divided by
            // it. With shape[1] at 0.25 and a scale of 1 the factor is 4, and the torus is again 1
            // high on either side.
            TransformsScaled(file, e, s[0], PovSafeDivide(s[1], o.shape[1]), s[2]);
            End(file);
            break;
        case ObjTube:
            WritePovObjectHead(e, file, "object");
            PovLine<"difference {\n">(file, 0);
            TubeCylinders(file, 1, o.shape[0], true);
            // The transforms stand inside the difference, so the line after them has to close two
            // braces, where End closes one.
            TransformsOwn(file, e);
            PovLine<"}\n}\n\n">(file, 0);
            break;
        case ObjPlaneX:
        case ObjPlaneY:
        case ObjPlaneZ:
            WritePovObjectHead(e, file, "plane");
            PovLine<"%s">(file, 1, o.type == ObjPlaneX ? "<1,0,0>,0\n" : o.type == ObjPlaneY ? "<0,1,0>,0\n" : "<0,0,1>,0\n");
            // The object's scale is left out: a plane through the origin is endless and looks the
            // same at any size.
            TransformsScaled(file, e, 1, 1, 1);
            End(file);
            break;
        case ObjRawTriangles: {
            const int32_t store = o.dataIndex;
            if (store < 0 || store > LastTriangleStore || TriangleStores[store] == nullptr) return false;
            // The declaration must be complete before the placement names it. A store that is
            // missing or empty ends the case here, with nothing written for the object.
            if (!DeclareMesh(file, store, e)) return false;
            WritePovObjectHead(e, file, "object");
            PovLine<"%s%04d\n">(file, 1, MeshDeclarationPrefix(), store);
            TransformsOwn(file, e);
            End(file);
            break;
        }
        case ObjRing:
            WritePovObjectHead(e, file, "disc");
            PovLines<"<0,0,0>,\n", "<0,0,1>,\n", "1,\n">(file, 1);
            // The fourth value of a disc is the radius of its hole, which is what sets the ring
            // apart from the disk below.
            PovLine<"%4f\n">(file, 1, PovFinite(o.shape[0]));
            TransformsOwn(file, e);
            End(file);
            break;
        case ObjDisk:
            WritePovObjectHead(e, file, "disc");
            PovLines<"<0,0,0>,\n", "<0,0,1>,\n", "1\n">(file, 1);
            TransformsOwn(file, e);
            End(file);
            break;
        case ObjFalsePrism:
            WritePovObjectHead(e, file, "object");
            PovLine<"intersection {\n">(file, 1);
            // 26.56505 degrees is the arctangent of 0.5, so the two slopes run from z = 1 and -1
            // at y = 0, through 0.5 and -0.5 at y = 1, to a ridge at y = 2. The final translate
            // brings the height to -1 to 1.
            PovLines<"plane { < 1, 0, 0>,  1 }\n", "plane { <-1, 0, 0>,  0 translate <-1,0,0> }\n",
                     "plane { < 0, 0, 1>,  0 rotate <-26.56505, 0, 0> translate < 0,1, 0.5> }\n",
                     "plane { < 0, 0,-1>,  0 rotate < 26.56505, 0, 0> translate < 0,1,-0.5> }\n",
                     "plane { < 0,-1, 0>,  0 }\n", "translate <0,-1,0>\n">(file, 2);
            PovLine<"}\n">(file, 1);
            TransformsOwn(file, e);
            End(file);
            break;
        case ObjQuarterTube:
            WritePovObjectHead(e, file, "object");
            PovLine<"difference {\n">(file, 1);
            TubeCylinders(file, 2, o.shape[0], false);
            // A plane's inside is the side its normal points away from, so these two cut off y > 0
            // and x > 0. The quarter left runs from -1 to 0 on both axes; moving it by 0.5 centres
            // it, and doubling the x and y scale brings it back to -1 to 1.
            PovLine<"plane {\n">(file, 2);
            PovLine<"<0,-1,0>,0\n">(file, 3);
            PovLine<"}\n">(file, 2);
            PovLine<"plane {\n">(file, 2);
            PovLine<"<-1,0,0>,0\n">(file, 3);
            PovLine<"}\n">(file, 2);
            PovLine<"}\n">(file, 1);
            PovLine<"translate <0.5,0.5,0>\n">(file, 1);
            TransformsScaled(file, e, 2.0 * s[0], 2.0 * s[1], s[2]);
            End(file);
            break;
        case ObjTruncatedCone:
            WritePovObjectHead(e, file, "cone");
            // The radius is shape[0] at z = 1 and 1 at z = -1.
            PovLine<"<0,0, 1>,%.4g\n">(file, 1, PovFinite(o.shape[0]));
            PovLine<"<0,0,-1>,1\n">(file, 1);
            TransformsOwn(file, e);
            End(file);
            break;
        case ObjPyramid:
            WritePovObjectHead(e, file, "object");
            PovLine<"intersection {\n">(file, 1);
            // The same slopes as in the false prism, here on all four sides, so they meet in a
            // single point at y = 2. The base plane closes the shape at y = 0 before it is moved
            // down by 1.
            PovLines<"plane { < 1, 0, 0>, 0  rotate <  0, 0,  26.56505> translate < 0.5,1, 0  > }\n",
                     "plane { <-1, 0, 0>, 0  rotate <  0, 0, -26.56505> translate <-0.5,1, 0  > }\n",
                     "plane { < 0, 0, 1>, 0  rotate <-26.56505, 0,   0> translate < 0  ,1, 0.5> }\n",
                     "plane { < 0, 0,-1>, 0  rotate < 26.56505, 0,   0> translate < 0  ,1,-0.5> }\n",
                     "plane { < 0,-1, 0>, 0 }\n", "translate <0,-1,0>\n">(file, 2);
            PovLine<"}\n">(file, 1);
            TransformsOwn(file, e);
            End(file);
            break;
        case ObjExtruded:
            WritePovObjectHead(e, file, "prism");
            WritePrismBody(file, e, 1);
            TransformsOwn(file, e);
            End(file);
            break;
        case ObjHalfSphere:
            WritePovObjectHead(e, file, "object");
            PovLine<"difference {\n">(file, 1);
            PovLine<"sphere {\n">(file, 2);
            PovLine<"<0,0,0>,1\n">(file, 3);
            PovLine<"}\n">(file, 2);
            // Cuts off the half below y = 0. What is left is 0 to 1 high, so it is moved down by
            // 0.5 and its y scale is doubled to fill -1 to 1.
            PovLine<"plane {\n">(file, 2);
            PovLine<"<0,1,0>,0\n">(file, 3);
            PovLine<"}\n">(file, 2);
            PovLine<"}\n\n">(file, 1);
            PovLine<"translate <0,-0.5,0>\n">(file, 1);
            TransformsScaled(file, e, s[0], 2.0 * s[1], s[2]);
            End(file);
            break;
        case ObjQuarterTorus: {
            // Half the outer radius, which centres the quarter that remains. With 0.75 and 0.25 it
            // runs from -1 to 0 in x and z; t is 0.5, so it is moved to -0.5 to 0.5, and the
            // doubled scale makes that -1 to 1.
            double t = (static_cast<double>(o.shape[0]) + o.shape[1]) * 0.5;
            WritePovObjectHead(e, file, "object");
            PovLine<"difference {\n">(file, 1);
            PovLine<"torus {\n">(file, 2);
            PovLine<"%.4g,%.4g\n">(file, 3, PovFinite(o.shape[0]), PovFinite(o.shape[1]));
            PovLine<"}\n">(file, 2);
            PovLine<"plane {\n">(file, 2);
            PovLine<"<0,0,-1>,0\n">(file, 3);
            PovLine<"}\n">(file, 2);
            PovLine<"plane {\n">(file, 2);
            PovLine<"<-1,0,0>,0\n">(file, 3);
            PovLine<"}\n">(file, 2);
            PovLine<"}\n">(file, 1);
            PovLine<"translate <%.4g,0,%.4g>\n">(file, 1, PovFinite(t), PovFinite(t));
            TransformsScaled(file, e, 2.0 * s[0], PovSafeDivide(s[1], o.shape[1]), 2.0 * s[2]);
            End(file);
            break;
        }
        case ObjHeightField:
            WritePovObjectHead(e, file, "object");
            WriteHeightFieldBody(file, e, 1);
            TransformsOwn(file, e);
            End(file);
            break;
        case ObjBSplinePath:
            if (o.dataIndex < 0 || o.dataIndex > LastBSplinePath || BSplinePaths[o.dataIndex] == nullptr) return false;
            WritePovObjectHead(e, file, "object");
            WriteBSplineSweep(e, file);
            // The neutral values give no scale, rotate or translate line, so this call adds just
            // the texture and the hollow and shadow switches.
            WritePovTransforms(file, e, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1);
            End(file);
            break;
        case ObjSuperellipsoid:
            WritePovObjectHead(e, file, "superellipsoid");
            PovLine<"<%.4g,%.4g>\n">(file, 1, PovFinite(o.shape[0]), PovFinite(o.shape[1]));
            TransformsOwn(file, e);
            End(file);
            break;
        case ObjLathe:
            WritePovObjectHead(e, file, "lathe");
            WriteLatheBody(file, e, 1);
            TransformsOwn(file, e);
            End(file);
            break;
        case ObjBezierPatch:
            WritePovObjectHead(e, file, "bicubic_patch");
            WriteBicubicPatchBody(file, e, 1);
            TransformsOwn(file, e);
            End(file);
            break;
        default:
            return false;  // auxiliary types and surfaces of revolution write nothing
    }
    return true;
}

// The status line "Generating object n°..." of the object being written,
// drawn at most once a frame: an object's line is drawn when the last was
// drawn a frame ago or more, else kept. The line kept is drawn when the
// loop ends, unless another status line came after it: the screen ends as
// when every object's line is drawn.
struct ObjectStatus {
    int32_t pending = 0;   // the object whose line waits, 0 when none
    uint64_t printedAfter = 0, drawnAt = 0;
    bool drawn = false;

    void Draw(int32_t e) {
        PrintStatusLine("Generating object n\xF8%05d/%d : %s", e, ObjectCount, ObjectTable[e]->name);
        drawnAt = ClockMilliseconds();
        drawn = true;
        pending = 0;
    }
    void Note(int32_t e) {
        // The first object is always drawn at once, as drawn starts out false; after that the
        // clock decides.
        if (!drawn || ClockMilliseconds() - drawnAt >= StatusLineFrameMs) {
            Draw(e);
            return;
        }
        pending = e;
        // The count of status lines is kept so that Flush can tell whether another line has
        // replaced this one on the screen; drawing then would overwrite newer text.
        printedAfter = StatusLinesPrinted();
    }
    void Flush() {
        if (pending != 0 && StatusLinesPrinted() == printedAfter) Draw(pending);
        pending = 0;
    }
};

}  // namespace

bool PovWritesObject(int32_t k) {
    const SceneObject& o = *ObjectTable[k];
    return !o.hidden || Config.GenerateHidden;
}

// The vector is empty until the first run, so the bounds check answers false for every object
// before that. Blob components also give false, since the blob section does not mark them.
bool PovObjectWasWritten(int32_t k) { return k >= 1 && k < static_cast<int32_t>(WrittenObjects.size()) && WrittenObjects[k]; }

const std::vector<int32_t>& PovWrittenLinkedObjects() { return WrittenLinked; }

// Blobs come first, as one blob gathers components from all over the table; the other objects
// follow in table order. The result tells in which of the two parts the user aborted.
int WritePovObjects(FILE* file) {
    if (!WriteBlobSection(file)) return PovObjectsAbortedInBlobs;

    // These marks outlive a run. If MeshState were not cleared, a second export would take its
    // meshes as declared and place names that its new file never defines.
    ClearTriangleStoreFlags();
    ClearBSplineWrittenFlags();
    std::memset(MeshState, 0, sizeof MeshState);
    // Objects are numbered from 1, so entry 0 stays unused and the vector is one longer than the
    // count.
    WrittenObjects.assign(static_cast<size_t>(ObjectCount) + 1, 0);
    WrittenLinked.clear();
    ObjectStatus status;
    for (int32_t e = 1; e <= ObjectCount; ++e) {
        ShowProgressWindow(0, 14, e, ObjectCount, "");
        if (CheckUserAbort()) {
            // Draws the line still waiting, so that the screen names the last object reached
            // before the abort.
            status.Flush();
            return PovObjectsAbortedInObjects;
        }
        SceneObject& o = *ObjectTable[e];
        if (o.hidden && !Config.GenerateHidden) continue;
        NormaliseObjectRotation(e);
        status.Note(e);
        if (IsBlobComponent(o)) continue;
        PovLine<"// Object %05d: %s\n\n">(file, 0, e, o.name);
        // The comment line above is already in the file, so an object left out here or refused by
        // WriteObject still shows its number and name.
        if (!HasUsableVertices(e)) continue;
        WrittenObjects[static_cast<size_t>(e)] = WriteObject(file, e);
        // An object that was not written stays off the list, because nothing may refer to a name
        // that was never declared. The test on looksLikeKind is wider than PovLooksLikeLight, so
        // being listed does not prove that a light is written.
        if (WrittenObjects[static_cast<size_t>(e)] && (o.looksLikeKind != 0 || o.csgRole != CsgNone)) WrittenLinked.push_back(e);
    }
    status.Flush();
    return PovObjectsDone;
}
