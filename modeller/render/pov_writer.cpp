// Sections: header and includes, global settings and atmosphere, camera,
// lights, fog and the Default texture, CSG declarations, the file as a whole.
#include "modeller/render/pov_writer.h"

#include <cmath>
#include <string>

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/core/maths.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/light_data.h"
#include "modeller/render/lens_flare.h"
#include "modeller/render/pov_line.h"
#include "modeller/render/pov_objects.h"
#include "modeller/render/render_options.h"
#include "modeller/render/scene_settings.h"
#include "modeller/render/texture_library.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/window.h"
#include "platform/dos.h"

namespace {

constexpr float ByteToUnit = 1.0f / 255.0f;
constexpr double BlurSamplesMax = 4096;

double Colour(uint8_t byte) { return byte * ByteToUnit; }

// ---- Header and includes --------------------------------------------------------

void WriteHeader(FILE* file) {
    char date[32], time[16];
    FormatDateString(date);
    FormatTimeString(time);
    PovLine<"// %s version %s - Scene for raytracing.\n">(file, 0, ProgramName, ProgramVersion);
    PovLine<"// Date=%s.\n// Time=%s.\n">(file, 0, date, time);
    PovLine<"// user_name=%s\n\n">(file, 0, Config.UserName.c_str());
    PovLine<"// Render # %d\n\n">(file, 0, NbRendu);
}

void WriteIncludes(FILE* file) {
    if (!Config.PathToSpecificInc.empty() && DosIsRegularFile(Config.PathToSpecificInc.c_str()))
        PovLine<"#include \"%s\"\n">(file, 0, PovFilePath(Config.PathToSpecificInc).c_str());
    PovLine<"#include \"%s\"\n\n">(file, 0, PovFilePath(ScenePovFilePath(".INC")).c_str());
}

// ---- Global settings and atmosphere ------------------------------------------------------

int AtLeast(int value, int low) { return value < low ? low : value; }
int Within(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

void WriteGlobalSettings(FILE* file, bool radiosityOff) {
    const bool v37 = PovIs37();
    PovLine<"global_settings {\n">(file, 0);
    PovLine<"adc_bailout %.4g\n">(file, 1, PovFinite(RayGlobal.adcBailout));
    PovLine<"// ambient_light <%.4g,%.4g,%.4g>\n">(file, 1, 1.0, 1.0, 1.0);
    PovLine<"assumed_gamma %.4g\n">(file, 1, PovWithin(RayGlobal.assumedGamma, AssumedGammaMin, AssumedGammaMax, 2.2));
    PovLine<"irid_wavelength rgb <%.4g,%.4g,%.4g>\n">(file, 1, PovFinite(RayGlobal.iridWavelength[0]),
                 PovFinite(RayGlobal.iridWavelength[1]), PovFinite(RayGlobal.iridWavelength[2]));
    PovLine<"max_intersections %d\n">(file, 1, v37 ? AtLeast(RayGlobal.maxIntersections, 1) : RayGlobal.maxIntersections);
    PovLine<"max_trace_level %d\n">(file, 1, v37 ? AtLeast(RayGlobal.maxTraceLevel, 1) : RayGlobal.maxTraceLevel);
    PovLine<"number_of_waves %d\n">(file, 1, AtLeast(RayGlobal.numberOfWaves, 1));
    if (Radiosity.on && !radiosityOff) {
        const RadiositySettings& r = Radiosity;
        PovLine<"radiosity {\n">(file, 1);
        PovLine<"count %d\n">(file, 2, AtLeast(r.count, 1));
        PovLine<"error_bound %.4g\n">(file, 2, PovPositive(r.errorBound, 0.3));
        PovLine<"gray_threshold %.4g\n">(file, 2, PovWithin(r.grayThreshold, 0, 1, 0.5));
        if (!v37) PovLine<"distance_maximum %.4g\n">(file, 2, PovFinite(r.distanceMaximum));
        PovLine<"low_error_factor %.4g\n">(file, 2, PovPositive(r.lowErrorFactor, 0.75));
        PovLine<"nearest_count %d\n">(file, 2, Within(r.nearestCount, 1, 20));
        // Above 0.1 POV-Ray raises its maximum_reuse instead.
        PovLine<"minimum_reuse %.4g\n">(file, 2, PovWithin(r.minimumReuse, 0, 0.1, 0.015));
        PovLine<"brightness %.4g\n">(file, 2, PovPositive(r.brightness, 3.3));
        PovLine<"recursion_limit %d\n">(file, 2, Within(r.recursionLimit, 1, 20));
        PovLine<"}\n\n">(file, 1);
    }
    PovLine<"}\n\n">(file, 0);
}

void WriteAtmosphere(FILE* file) {
    const AtmosphereSettings& a = Atmosphere;
    if (!a.on) return;
    const double r = Colour(a.r), g = Colour(a.g), b = Colour(a.b);
    if (!PovIs37()) {
        PovLine<"atmosphere {\n">(file, 0);
        PovLine<"type %d\n">(file, 1, a.type);
        PovLine<"distance %.4g\n">(file, 1, PovFinite(a.distance));
        PovLine<"scattering %.4g\n">(file, 1, PovFinite(a.scattering));
        PovLine<"eccentricity %.4g\n">(file, 1, PovFinite(a.eccentricity));
        PovLine<"samples %d\n">(file, 1, a.samples);
        PovLine<"jitter %.4g\n">(file, 1, PovFinite(a.jitter));
        PovLine<"aa_threshold %.4g\n">(file, 1, PovFinite(a.aaThreshold));
        PovLine<"aa_level %d\n">(file, 1, a.aaLevel);
        PovLine<"color rgb <%.4g,%.4g,%.4g>\n">(file, 1, r, g, b);
        PovLine<"}\n\n">(file, 0);
        return;
    }
    // The same atmosphere as scene media: particles of density 1/distance
    // that scatter the given share of the light they take out.
    const double distance = std::fabs(PovFinite(a.distance)) < 0.0001 ? 0.0001 : std::fabs(PovFinite(a.distance));
    const double scattering = PovFinite(a.scattering) > 0.0001 ? PovFinite(a.scattering) : 0.0001;
    const double k = scattering / distance;
    const int type = a.type >= 1 && a.type <= 5 ? a.type : 1;
    PovLine<"media {\n">(file, 0);
    PovLine<"scattering {\n">(file, 1);
    PovLine<"%d, color rgb <%.4g,%.4g,%.4g>\n">(file, 2, type, r * k, g * k, b * k);
    if (type == AtmosHenyeyGreenstein) PovLine<"eccentricity %.4g\n">(file, 2, PovFinite(a.eccentricity));
    PovLine<"extinction %.4g\n">(file, 2, 1.0 / scattering);
    PovLine<"}\n">(file, 1);
    PovLine<"samples %d\n">(file, 1, AtLeast(a.samples, 1));
    PovLine<"jitter %.4g\n">(file, 1, PovFinite(a.jitter));
    PovLine<"aa_threshold %.4g\n">(file, 1, PovPositive(a.aaThreshold, 0.1));
    PovLine<"aa_level %d\n">(file, 1, AtLeast(a.aaLevel, 1));
    PovLine<"}\n\n">(file, 0);
}

// ---- Camera ------------------------------------------------------------------------------

// The camera written: the current one, or a default view when the scene has
// none; the eye is never at its look_at point and the angle is usable.
Camera CameraForOutput() {
    Camera c{};
    if (CurrentCamera >= 1 && CurrentCamera <= CameraCount && CurrentCamera <= CameraCapacity) {
        c = CameraTable[CurrentCamera];
    } else {
        const float eye[3] = {0.0f, -2.0f, 10.0f};
        const float target[3] = {0.0f, 0.0f, 0.0f};
        for (int i = 0; i < 3; ++i) {
            c.location[i] = eye[i];
            c.lookAt[i] = target[i];
        }
        c.fov = 75.0f;
    }
    for (int i = 0; i < 3; ++i) {
        c.location[i] = static_cast<float>(PovFinite(c.location[i]));
        c.lookAt[i] = static_cast<float>(PovFinite(c.lookAt[i]));
    }
    if (c.location[0] == c.lookAt[0] && c.location[1] == c.lookAt[1] && c.location[2] == c.lookAt[2]) c.location[2] += 1.0f;
    if (!(c.fov > 0.5f && c.fov < 179.5f)) c.fov = !(c.fov > 0.5f) ? 0.5f : 179.5f;
    if (!std::isfinite(c.fov)) c.fov = 75.0f;
    return c;
}

void WriteCamera(FILE* file) {
    const Camera c = CameraForOutput();
    const double loc[3] = {c.location[0], -c.location[1], -c.location[2]};
    const double at[3] = {c.lookAt[0], -c.lookAt[1], -c.lookAt[2]};
    PovLine<"// ---- Camera and environment.\n\n">(file, 0);
    PovLine<"#declare location_vector = <%.4g,%.4g,%.4g>\n">(file, 0, loc[0], loc[1], loc[2]);
    PovLine<"#declare look_at_vector  = <%.4g,%.4g,%.4g>\n\n">(file, 0, at[0], at[1], at[2]);
    PovLine<"// ---- if Lens Flare used.\n\n">(file, 0);
    PovLine<"#declare cam_loc = location_vector\n">(file, 0);
    PovLine<"#declare lookat = look_at_vector\n">(file, 0);
    PovLine<"#declare sky_vect = <0,1,0>\n\n">(file, 0);
    PovLine<"camera {\n">(file, 0);
    PovLine<"location location_vector\n">(file, 1);
    PovLine<"direction <0,0,%.4g>\n">(file, 1, PovFinite(1.0 / std::tan(c.fov * 0.5 * DegreesToRadians), 1));
    const bool r320x200 = RenderOptionFlags[FlagResolution320x200] != 0;
    const bool other = RenderOptionFlags[FlagResolutionOther] != 0;
    if (r320x200) PovLine<"right <%s,0,0>\n">(file, 1, "1.6666");
    if (other) {
        double aspect = PovSafeDivide(Config.ResolutionX, Config.ResolutionY);
        if (PovIs37() && !(aspect > 0)) aspect = 1.333333;
        PovLine<"right <%.4g,0,0>\n">(file, 1, aspect);
    }
    const double roll = PovFinite(c.roll) * DegreesToRadians;
    PovLine<"sky <%.4g,%.4g,%.4g>\n">(file, 1, -std::sin(roll), std::cos(roll), 0.0);
    if (!r320x200 && !other) PovLine<"right <1.333333,0,0>\n">(file, 1);
    PovLine<"look_at look_at_vector\n">(file, 1);
    if (c.focalBlur) {
        double d[3] = {at[0] - loc[0], at[1] - loc[1], at[2] - loc[2]};
        double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        double reach = std::fabs(PovFinite(c.focalDistance));
        double p[3];
        for (int i = 0; i < 3; ++i) p[i] = loc[i] + reach * d[i] / length;
        PovLine<"aperture %.4g\n">(file, 1, PovFinite(c.aperture));
        PovLine<"focal_point <%.4g,%.4g,%.4g>\n">(file, 1, PovFinite(p[0]), PovFinite(p[1]), PovFinite(p[2]));
        // Whole samples from 1; variance 0..1 and confidence between 0 and 1
        // (POV-Ray replaces anything else by its defaults).
        PovLine<"blur_samples %.4g\n">(file, 1, std::floor(PovWithin(c.blurSamples, 1, BlurSamplesMax, 1)));
        PovLine<"variance %.4g\n">(file, 1, PovWithin(c.variance, 0, 1, 0));
        PovLine<"confidence %.4g\n">(file, 1, PovWithin(c.confidence, 0.0001, 0.9999, 0.9));
    }
    PovLine<"}\n\n">(file, 0);
}

// ---- Lights --------------------------------------------------------------------------------

struct LightView {
    int number;
    const float* location;
    uint8_t red, green, blue, on, shadows, fade, fadePower, atmosphere, attenuation;
    float fadeDistance;
    const char* flare;
};

template <typename Light>
LightView ViewOf(const Light& light, int number) {
    return {number, light.location, light.red, light.green, light.blue, light.on, light.shadows, light.fade,
            light.fadePower, light.atmosphere, light.atmosphericAttenuation, light.fadeDistance, light.flare.c_str()};
}

// Object j is written into this file and carries light i of a kind.
bool CarriedBy(int32_t j, uint8_t kind, int light) {
    return ObjectTable[j]->looksLikeKind == kind && PovLooksLikeLight(j) == light && PovObjectWasWritten(j);
}

bool HasLooksLike(uint8_t kind, int light) {
    for (int32_t j : PovWrittenLinkedObjects())
        if (CarriedBy(j, kind, light)) return true;
    return false;
}

void WritePosition(FILE* file, const float* p) {
    PovLine<"<%.4g,%.4g,%.4g>\n">(file, 1, PovFinite(p[0]), PovFinite(-p[1]), PovFinite(-p[2]));
}

void WriteColour(FILE* file, const LightView& l) {
    PovLine<"color rgb <%.4g,%.4g,%.4g>\n">(file, 1, Colour(l.red), Colour(l.green), Colour(l.blue));
}

void WriteLightTail(FILE* file, const LightView& l) {
    if (l.fade) {
        PovLine<"fade_distance %.4g\n">(file, 1, PovFinite(l.fadeDistance));
        PovLine<"fade_power %d\n">(file, 1, l.fadePower);
    }
    if (l.attenuation) PovLine<"%s\n">(file, 1, PovIs37() ? "media_attenuation on" : "atmospheric_attenuation 1");
    if (l.atmosphere == 0) PovLine<"%s\n">(file, 1, PovIs37() ? "media_interaction off" : "atmosphere off");
    if (l.shadows == 0) PovLine<"shadowless\n">(file, 1);
}

void WriteAreaLine(FILE* file, const float* axis1, const float* axis2, int32_t size1, int32_t size2, float adaptive,
                   uint8_t jitter) {
    PovLine<"area_light <%.3f,%.3f,%.3f>,<%.3f,%.3f,%.3f>,%d,%d\n">(file, 1, PovFinite(axis1[0]), PovFinite(axis1[1]),
                 PovFinite(axis1[2]), PovFinite(axis2[0]), PovFinite(axis2[1]), PovFinite(axis2[2]), AtLeast(size1, 1),
                 AtLeast(size2, 1));
    PovLine<"adaptive %.4g\n">(file, 1, PovFinite(adaptive));
    if (jitter) PovLine<"jitter\n">(file, 1);
}

void WriteSpotCone(FILE* file, const char* keyword, int number, const float* pointAt, float falloff, float radius) {
    PovLine<"%s // #%02d\n">(file, 1, keyword, number);
    PovLine<"point_at <%.4g,%.4g,%.4g>\n">(file, 1, PovFinite(pointAt[0]), PovFinite(-pointAt[1]), PovFinite(-pointAt[2]));
    PovLine<"falloff %.4g\n">(file, 1, PovFinite(falloff));
    PovLine<"radius %.4g\n">(file, 1, PovFinite(radius));
}

// POV-Ray takes one object in a looks_like block: several objects carried
// by one light go into a union.
void WriteLooksLike(FILE* file, uint8_t kind, const LightView& l) {
    int carried = 0;
    for (int32_t j : PovWrittenLinkedObjects()) carried += CarriedBy(j, kind, l.number) ? 1 : 0;
    PovLine<"looks_like {\n">(file, 1);
    if (carried > 1) PovLine<"union {\n">(file, 2);
    for (int32_t j : PovWrittenLinkedObjects()) {
        if (!CarriedBy(j, kind, l.number)) continue;
        PovLine<"object { OBJ%04d translate <%.4g,%.4g,%.4g> }\n">(file, carried > 1 ? 3 : 2, j,
                     PovFinite(-l.location[0]), PovFinite(l.location[1]), PovFinite(l.location[2]));
    }
    if (carried > 1) PovLine<"}\n">(file, 2);
    PovLine<"}\n">(file, 1);
}

void CloseLight(FILE* file, const LightView& l) {
    PovLine<"}\n\n">(file, 0);
    if (LightHasLensFlare(l.flare))
        WriteLensFlare(file, PovFinite(l.location[0]), PovFinite(-l.location[1]), PovFinite(-l.location[2]), l.flare);
}

}  // namespace

bool PovWritesLightOf(uint8_t kind, int number) {
    if (number < 1 || number > LightCapacity) return false;
    switch (kind) {
        case LightOmni: return number <= OmniLightCount && PovWritesLight(OmniLights[number].on);
        case LightArea: return number <= AreaLightCount && PovWritesLight(AreaLights[number].on);
        case LightSpot: return number <= SpotLightCount && PovWritesLight(SpotLights[number].on);
        case LightCylindrical: return number <= CylindricalLightCount && PovWritesLight(CylindricalLights[number].on);
        default: return false;
    }
}

void WritePovLights(FILE* file, uint8_t kind, int pass) {
    PrintStatusLine("Writing light sources");
    switch (kind) {
        case LightOmni:
            for (int i = 1; i <= OmniLightCount && i <= LightCapacity; ++i) {
                const OmniLight& light = OmniLights[i];
                LightView l = ViewOf(light, i);
                if (!PovWritesLight(l.on) || (HasLooksLike(kind, i) ? 2 : 1) != pass) continue;
                PovLine<"light_source { // #%02d\n">(file, 0, i);
                WritePosition(file, l.location);
                WriteColour(file, l);
                WriteLightTail(file, l);
                if (pass == 2) WriteLooksLike(file, kind, l);
                CloseLight(file, l);
            }
            break;
        case LightCylindrical:
            if (pass != 1) break;
            for (int i = 1; i <= CylindricalLightCount && i <= LightCapacity; ++i) {
                const CylindricalLight& light = CylindricalLights[i];
                LightView l = ViewOf(light, i);
                if (!PovWritesLight(l.on)) continue;
                PovLine<"light_source { // #%02d\n">(file, 0, i);
                WritePosition(file, l.location);
                WriteColour(file, l);
                WriteSpotCone(file, "cylinder", i, light.pointAt, light.falloff, light.radius);
                WriteLightTail(file, l);
                CloseLight(file, l);
            }
            break;
        case LightArea:
            for (int i = 1; i <= AreaLightCount && i <= LightCapacity; ++i) {
                const AreaLight& light = AreaLights[i];
                LightView l = ViewOf(light, i);
                if (!PovWritesLight(l.on) || (HasLooksLike(kind, i) ? 2 : 1) != pass) continue;
                PovLine<"light_source {\n">(file, 0);
                WritePosition(file, l.location);
                WriteColour(file, l);
                WriteAreaLine(file, light.axis1, light.axis2, light.size1, light.size2, light.adaptive, light.jitter);
                WriteLightTail(file, l);
                if (pass == 2) WriteLooksLike(file, kind, l);
                CloseLight(file, l);
            }
            break;
        case LightSpot:
            if (pass != 1) break;
            for (int i = 1; i <= SpotLightCount && i <= LightCapacity; ++i) {
                const SpotLight& light = SpotLights[i];
                LightView l = ViewOf(light, i);
                if (!PovWritesLight(l.on)) continue;
                PovLine<"light_source { // #%02d\n">(file, 0, i);
                WritePosition(file, l.location);
                WriteColour(file, l);
                WriteSpotCone(file, "spotlight", i, light.pointAt, light.falloff, light.radius);
                WriteLightTail(file, l);
                if (light.areaLight)
                    WriteAreaLine(file, light.axis1, light.axis2, light.size1, light.size2, light.adaptive, light.jitter);
                CloseLight(file, l);
            }
            break;
        default:
            break;
    }
}

// ---- CSG declarations ---------------------------------------------------------------------

void WriteCsgDeclarations(FILE* file) {
    struct Step {
        uint8_t role;
        const char* prefix;
        const char* keyword;
    };
    static const Step steps[] = {
        {CsgDifference, "DIF", "difference"},
        {CsgUnion, "UNI", "union"},
        {CsgIntersection, "INT", "intersection"},
        {CsgMerge, "MER", "merge"},
    };
    // A bicubic patch has no inside: POV-Ray takes it, or a group holding
    // it, in no difference or intersection, so it is left out of those
    // steps, and a group that holds one takes no such step after it.
    auto insideless = [](const SceneObject& o) { return o.type == ObjBezierPatch; };
    const std::vector<int32_t>& linked = PovWrittenLinkedObjects();
    for (int32_t i : linked) {
        const SceneObject& base = *ObjectTable[i];
        if (base.csgRole != CsgBase || !PovObjectWasWritten(i)) continue;
        const char* latest = nullptr;
        bool holdsPatch = insideless(base);
        for (const Step& step : steps) {
            const bool runs = step.role == CsgMerge ? !base.hidden : (!base.hidden || Config.GenerateHidden);
            if (!runs) continue;
            const bool solid = step.role == CsgDifference || step.role == CsgIntersection;
            if (solid && holdsPatch) continue;
            bool opened = false;
            for (int32_t j : linked) {
                const SceneObject& o = *ObjectTable[j];
                if (j == i || o.csgRole != step.role || o.csgPartner != i || o.hidden || !PovObjectWasWritten(j)) continue;
                if (solid && insideless(o)) continue;
                if (!opened) {
                    PovLine<"#declare %s%04d = %s {\n">(file, 0, step.prefix, i, step.keyword);
                    if (latest == nullptr)
                        PovLine<"object { OBJ%04d }\n">(file, 1, i);
                    else
                        PovLine<"object { %s%04d }\n">(file, 1, latest, i);
                    opened = true;
                }
                PovLine<"object { OBJ%04d %s}\n">(file, 1, j, o.csgInverse && !insideless(o) ? "inverse " : "");
                holdsPatch = holdsPatch || insideless(o);
            }
            if (opened) {
                PovLine<"}\n\n">(file, 0);
                latest = step.prefix;
            }
        }
        // A base whose operands are all gone stands alone.
        if (latest != nullptr)
            PovLine<"object { %s%04d }\n\n">(file, 0, latest, i);
        else
            PovLine<"object { OBJ%04d }\n\n">(file, 0, i);
    }
}

// ---- The file --------------------------------------------------------------------------------

namespace {

void WriteFogLayers(FILE* file) {
    for (int n = 0; n < FogLayerCount; ++n) {
        const FogLayer& f = FogLayers[n];
        if (!f.on) continue;
        PovLine<"fog { // ---- Layer #%d\n">(file, 0, n);
        PovLine<"fog_type %d\n">(file, 1, f.type);
        PovLine<"color rgb <%.4g,%.4g,%.4g>\n">(file, 1, Colour(f.r), Colour(f.g), Colour(f.b));
        double distance = PovFinite(f.distance);
        if (PovIs37() && !(distance > 0)) distance = 0.0001;
        PovLine<"distance %.4g\n">(file, 1, distance);
        if (f.type == FogLayered) {
            PovLine<"fog_offset %.4g\n">(file, 1, PovFinite(f.offset));
            PovLine<"fog_alt %.4g\n">(file, 1, PovFinite(f.altitude));
            PovLine<"turb_depth %.4g\n">(file, 1, PovFinite(f.turbDepth));
            PovLine<"turbulence %.4g\n">(file, 1, PovFinite(f.turbulence));
        }
        PovLine<"}\n\n">(file, 0);
    }
}

void WriteDefaultTexture(FILE* file) {
    PovLine<"#declare Default = texture {\n">(file, 0);
    PovLine<"pigment { color rgb <1,1,1> }\n">(file, 1);
    PovLine<"finish { phong 1.0 }\n">(file, 1);
    PovLine<"}\n\n">(file, 0);
}

}  // namespace

bool PovWritesLight(uint8_t on) { return on == 1 || (on != 0 && Config.GenerateHidden); }

uint8_t WritePovScene(bool radiosityOff) {
    // The count read from a scene may be the largest there is: it stays so.
    const int32_t rendersBefore = NbRendu;
    if (NbRendu < INT32_MAX) ++NbRendu;
    if (!FileExists(Config.PathToPovScene.c_str()) || !FileExists(Config.PathToRenderImage.c_str())) {
        ShowMessageBoxF(0, 0, 1, 0,
                        "Invalid path|The dir for POV-Ray output files isn't valid !|Please, check your config file|"
                        "in the sub-path SYSTEM :|POV : %s|IMG : %s",
                        Config.PathToPovScene.c_str(), Config.PathToRenderImage.c_str());
        return 0;
    }
    const std::string path = ScenePovFilePath(".POV");
    // The cursor stays hidden while the file is written and comes back as
    // it was, whatever the end.
    struct CursorHidden {
        bool shown = MouseCursorState == 1;
        CursorHidden() { HideMouseCursor(); }
        ~CursorHidden() {
            if (shown) ShowMouseCursor();
        }
    } cursor;
    PrintStatusLine("Opening file %s", path.c_str());
    DosSave save;
    if (!DosBeginSave(path.c_str(), save)) {
        ShowErrorBox("Can't open the file %s", path.c_str());
        return 0;
    }
    FILE* file = save.file;
    BeginPovPathCheck();
    // The object section moves the gauge (object e of the count).
    ShowProgressWindow(0, 1, 0, ObjectCount, "Generating");
    BeginTextureCheck();
    WriteHeader(file);
    WriteIncludes(file);
    WriteGlobalSettings(file, radiosityOff);
    WriteAtmosphere(file);
    WriteCamera(file);
    PovLine<"background { color rgb <%.4g,%.4g,%.4g> }\n\n">(file, 0, Colour(BackgroundColour.r),
                 Colour(BackgroundColour.g), Colour(BackgroundColour.b));

    // The first light pass leaves out the lights whose looks_like objects
    // are written, so the objects are written first, into a scratch file
    // that is copied in after the lights, the fog and the Default texture.
    PovScratch scratch;
    FILE* objects = scratch.File();
    int result = objects == nullptr ? PovObjectsAbortedInBlobs : WritePovObjects(objects);
    if (objects == nullptr) ShowErrorBox("Can't open the file %s", "(temporary)");
    // A failed write into the scratch text fails the save.
    bool scratchFailed = objects != nullptr && (std::fflush(objects) != 0 || std::ferror(objects) != 0 || scratch.Failed());
    if (result != PovObjectsAbortedInBlobs) {
        for (uint8_t kind : {LightOmni, LightCylindrical, LightArea, LightSpot}) WritePovLights(file, kind, 1);
        WriteFogLayers(file);
        WriteDefaultTexture(file);
        if (!scratch.CopyTo(file) || scratch.Failed()) scratchFailed = true;
        WriteCsgDeclarations(file);
        WritePovLights(file, LightOmni, 2);
        WritePovLights(file, LightArea, 2);
    }
    EndTextureCheck();
    ShowProgressWindow(0, 0, 0, 0, "");
    if (result == PovObjectsDone && !scratchFailed && !PovPathTooLong().empty()) {
        ShowErrorBox("POV-Ray can't read a path of more than %d characters:|%s|The file %s is not written.",
                     static_cast<int>(PovStringMax), PovPathTooLong().c_str(), path.c_str());
        result = PovObjectsAbortedInBlobs;
    }
    if (result == PovObjectsDone && !scratchFailed && !PovPathUnreadable().empty()) {
        ShowErrorBox("POV-Ray can't read the path|%s|(a double quote or a control character).|The file %s is not written.",
                     PovUnreadablePathText().c_str(), path.c_str());
        result = PovObjectsAbortedInBlobs;
    }
    if (result != PovObjectsDone || scratchFailed) {
        // A user abort keeps the file of the last complete write.
        DosAbortSave(save);
        NbRendu = rendersBefore;
        if (scratchFailed) ShowErrorBox("Can't write the file %s", path.c_str());
        return 0;
    }
    PrintStatusLine("Closing render # %d file %s", NbRendu, path.c_str());
    if (!DosCommitSave(save)) {
        ShowErrorBox("Can't write the file %s", path.c_str());
        return 0;
    }
    return 1;
}
