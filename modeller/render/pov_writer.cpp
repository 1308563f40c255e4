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
    WritePovLine(file, 0, "// %s version %s - Scene for raytracing.\n", ProgramName, ProgramVersion);
    WritePovLine(file, 0, "// Date=%s.\n// Time=%s.\n", date, time);
    WritePovLine(file, 0, "// user_name=%s\n\n", Config.UserName.c_str());
    WritePovLine(file, 0, "// Render # %d\n\n", NbRendu);
}

void WriteIncludes(FILE* file) {
    if (!Config.PathToSpecificInc.empty() && DosIsRegularFile(Config.PathToSpecificInc.c_str()))
        WritePovLine(file, 0, "#include \"%s\"\n", PovFilePath(Config.PathToSpecificInc).c_str());
    WritePovLine(file, 0, "#include \"%s\"\n\n", PovFilePath(ScenePovFilePath(".INC")).c_str());
}

// ---- Global settings and atmosphere ------------------------------------------------------

int AtLeast(int value, int low) { return value < low ? low : value; }
int Within(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

void WriteGlobalSettings(FILE* file, bool radiosityOff) {
    const bool v37 = PovIs37();
    WritePovLine(file, 0, "global_settings {\n");
    WritePovLine(file, 1, "adc_bailout %.4g\n", PovFinite(RayGlobal.adcBailout));
    WritePovLine(file, 1, "// ambient_light <%.4g,%.4g,%.4g>\n", 1.0, 1.0, 1.0);
    WritePovLine(file, 1, "assumed_gamma %.4g\n", PovWithin(RayGlobal.assumedGamma, AssumedGammaMin, AssumedGammaMax, 2.2));
    WritePovLine(file, 1, "irid_wavelength rgb <%.4g,%.4g,%.4g>\n", PovFinite(RayGlobal.iridWavelength[0]),
                 PovFinite(RayGlobal.iridWavelength[1]), PovFinite(RayGlobal.iridWavelength[2]));
    WritePovLine(file, 1, "max_intersections %d\n", v37 ? AtLeast(RayGlobal.maxIntersections, 1) : RayGlobal.maxIntersections);
    WritePovLine(file, 1, "max_trace_level %d\n", v37 ? AtLeast(RayGlobal.maxTraceLevel, 1) : RayGlobal.maxTraceLevel);
    WritePovLine(file, 1, "number_of_waves %d\n", AtLeast(RayGlobal.numberOfWaves, 1));
    if (Radiosity.on && !radiosityOff) {
        const RadiositySettings& r = Radiosity;
        WritePovLine(file, 1, "radiosity {\n");
        WritePovLine(file, 2, "count %d\n", AtLeast(r.count, 1));
        WritePovLine(file, 2, "error_bound %.4g\n", PovPositive(r.errorBound, 0.3));
        WritePovLine(file, 2, "gray_threshold %.4g\n", PovWithin(r.grayThreshold, 0, 1, 0.5));
        if (!v37) WritePovLine(file, 2, "distance_maximum %.4g\n", PovFinite(r.distanceMaximum));
        WritePovLine(file, 2, "low_error_factor %.4g\n", PovPositive(r.lowErrorFactor, 0.75));
        WritePovLine(file, 2, "nearest_count %d\n", Within(r.nearestCount, 1, 20));
        // Above 0.1 POV-Ray raises its maximum_reuse instead.
        WritePovLine(file, 2, "minimum_reuse %.4g\n", PovWithin(r.minimumReuse, 0, 0.1, 0.015));
        WritePovLine(file, 2, "brightness %.4g\n", PovPositive(r.brightness, 3.3));
        WritePovLine(file, 2, "recursion_limit %d\n", Within(r.recursionLimit, 1, 20));
        WritePovLine(file, 1, "}\n\n");
    }
    WritePovLine(file, 0, "}\n\n");
}

void WriteAtmosphere(FILE* file) {
    const AtmosphereSettings& a = Atmosphere;
    if (!a.on) return;
    const double r = Colour(a.r), g = Colour(a.g), b = Colour(a.b);
    if (!PovIs37()) {
        WritePovLine(file, 0, "atmosphere {\n");
        WritePovLine(file, 1, "type %d\n", a.type);
        WritePovLine(file, 1, "distance %.4g\n", PovFinite(a.distance));
        WritePovLine(file, 1, "scattering %.4g\n", PovFinite(a.scattering));
        WritePovLine(file, 1, "eccentricity %.4g\n", PovFinite(a.eccentricity));
        WritePovLine(file, 1, "samples %d\n", a.samples);
        WritePovLine(file, 1, "jitter %.4g\n", PovFinite(a.jitter));
        WritePovLine(file, 1, "aa_threshold %.4g\n", PovFinite(a.aaThreshold));
        WritePovLine(file, 1, "aa_level %d\n", a.aaLevel);
        WritePovLine(file, 1, "color rgb <%.4g,%.4g,%.4g>\n", r, g, b);
        WritePovLine(file, 0, "}\n\n");
        return;
    }
    // The same atmosphere as scene media: particles of density 1/distance
    // that scatter the given share of the light they take out.
    const double distance = std::fabs(PovFinite(a.distance)) < 0.0001 ? 0.0001 : std::fabs(PovFinite(a.distance));
    const double scattering = PovFinite(a.scattering) > 0.0001 ? PovFinite(a.scattering) : 0.0001;
    const double k = scattering / distance;
    const int type = a.type >= 1 && a.type <= 5 ? a.type : 1;
    WritePovLine(file, 0, "media {\n");
    WritePovLine(file, 1, "scattering {\n");
    WritePovLine(file, 2, "%d, color rgb <%.4g,%.4g,%.4g>\n", type, r * k, g * k, b * k);
    if (type == AtmosHenyeyGreenstein) WritePovLine(file, 2, "eccentricity %.4g\n", PovFinite(a.eccentricity));
    WritePovLine(file, 2, "extinction %.4g\n", 1.0 / scattering);
    WritePovLine(file, 1, "}\n");
    WritePovLine(file, 1, "samples %d\n", AtLeast(a.samples, 1));
    WritePovLine(file, 1, "jitter %.4g\n", PovFinite(a.jitter));
    WritePovLine(file, 1, "aa_threshold %.4g\n", PovPositive(a.aaThreshold, 0.1));
    WritePovLine(file, 1, "aa_level %d\n", AtLeast(a.aaLevel, 1));
    WritePovLine(file, 0, "}\n\n");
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
    WritePovLine(file, 0, "// ---- Camera and environment.\n\n");
    WritePovLine(file, 0, "#declare location_vector = <%.4g,%.4g,%.4g>\n", loc[0], loc[1], loc[2]);
    WritePovLine(file, 0, "#declare look_at_vector  = <%.4g,%.4g,%.4g>\n\n", at[0], at[1], at[2]);
    WritePovLine(file, 0, "// ---- if Lens Flare used.\n\n");
    WritePovLine(file, 0, "#declare cam_loc = location_vector\n");
    WritePovLine(file, 0, "#declare lookat = look_at_vector\n");
    WritePovLine(file, 0, "#declare sky_vect = <0,1,0>\n\n");
    WritePovLine(file, 0, "camera {\n");
    WritePovLine(file, 1, "location location_vector\n");
    WritePovLine(file, 1, "direction <0,0,%.4g>\n", PovFinite(1.0 / std::tan(c.fov * 0.5 * DegreesToRadians), 1));
    const bool r320x200 = RenderOptionFlags[FlagResolution320x200] != 0;
    const bool other = RenderOptionFlags[FlagResolutionOther] != 0;
    if (r320x200) WritePovLine(file, 1, "right <%s,0,0>\n", "1.6666");
    if (other) {
        double aspect = PovSafeDivide(Config.ResolutionX, Config.ResolutionY);
        if (PovIs37() && !(aspect > 0)) aspect = 1.333333;
        WritePovLine(file, 1, "right <%.4g,0,0>\n", aspect);
    }
    const double roll = PovFinite(c.roll) * DegreesToRadians;
    WritePovLine(file, 1, "sky <%.4g,%.4g,%.4g>\n", -std::sin(roll), std::cos(roll), 0.0);
    if (!r320x200 && !other) WritePovLine(file, 1, "right <1.333333,0,0>\n");
    WritePovLine(file, 1, "look_at look_at_vector\n");
    if (c.focalBlur) {
        double d[3] = {at[0] - loc[0], at[1] - loc[1], at[2] - loc[2]};
        double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        double reach = std::fabs(PovFinite(c.focalDistance));
        double p[3];
        for (int i = 0; i < 3; ++i) p[i] = loc[i] + reach * d[i] / length;
        WritePovLine(file, 1, "aperture %.4g\n", PovFinite(c.aperture));
        WritePovLine(file, 1, "focal_point <%.4g,%.4g,%.4g>\n", PovFinite(p[0]), PovFinite(p[1]), PovFinite(p[2]));
        // Whole samples from 1; variance 0..1 and confidence between 0 and 1
        // (POV-Ray replaces anything else by its defaults).
        WritePovLine(file, 1, "blur_samples %.4g\n", std::floor(PovWithin(c.blurSamples, 1, BlurSamplesMax, 1)));
        WritePovLine(file, 1, "variance %.4g\n", PovWithin(c.variance, 0, 1, 0));
        WritePovLine(file, 1, "confidence %.4g\n", PovWithin(c.confidence, 0.0001, 0.9999, 0.9));
    }
    WritePovLine(file, 0, "}\n\n");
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
    for (int32_t j = 1; j <= ObjectCount; ++j)
        if (CarriedBy(j, kind, light)) return true;
    return false;
}

void WritePosition(FILE* file, const float* p) {
    WritePovLine(file, 1, "<%.4g,%.4g,%.4g>\n", PovFinite(p[0]), PovFinite(-p[1]), PovFinite(-p[2]));
}

void WriteColour(FILE* file, const LightView& l) {
    WritePovLine(file, 1, "color rgb <%.4g,%.4g,%.4g>\n", Colour(l.red), Colour(l.green), Colour(l.blue));
}

void WriteLightTail(FILE* file, const LightView& l) {
    if (l.fade) {
        WritePovLine(file, 1, "fade_distance %.4g\n", PovFinite(l.fadeDistance));
        WritePovLine(file, 1, "fade_power %d\n", l.fadePower);
    }
    if (l.attenuation) WritePovLine(file, 1, PovIs37() ? "media_attenuation on\n" : "atmospheric_attenuation 1\n");
    if (l.atmosphere == 0) WritePovLine(file, 1, PovIs37() ? "media_interaction off\n" : "atmosphere off\n");
    if (l.shadows == 0) WritePovLine(file, 1, "shadowless\n");
}

void WriteAreaLine(FILE* file, const float* axis1, const float* axis2, int32_t size1, int32_t size2, float adaptive,
                   uint8_t jitter) {
    WritePovLine(file, 1, "area_light <%.3f,%.3f,%.3f>,<%.3f,%.3f,%.3f>,%d,%d\n", PovFinite(axis1[0]), PovFinite(axis1[1]),
                 PovFinite(axis1[2]), PovFinite(axis2[0]), PovFinite(axis2[1]), PovFinite(axis2[2]), AtLeast(size1, 1),
                 AtLeast(size2, 1));
    WritePovLine(file, 1, "adaptive %.4g\n", PovFinite(adaptive));
    if (jitter) WritePovLine(file, 1, "jitter\n");
}

void WriteSpotCone(FILE* file, const char* keyword, int number, const float* pointAt, float falloff, float radius) {
    WritePovLine(file, 1, keyword, number);
    WritePovLine(file, 1, "point_at <%.4g,%.4g,%.4g>\n", PovFinite(pointAt[0]), PovFinite(-pointAt[1]), PovFinite(-pointAt[2]));
    WritePovLine(file, 1, "falloff %.4g\n", PovFinite(falloff));
    WritePovLine(file, 1, "radius %.4g\n", PovFinite(radius));
}

// POV-Ray takes one object in a looks_like block: several objects carried
// by one light go into a union.
void WriteLooksLike(FILE* file, uint8_t kind, const LightView& l) {
    int carried = 0;
    for (int32_t j = 1; j <= ObjectCount; ++j) carried += CarriedBy(j, kind, l.number) ? 1 : 0;
    WritePovLine(file, 1, "looks_like {\n");
    if (carried > 1) WritePovLine(file, 2, "union {\n");
    for (int32_t j = 1; j <= ObjectCount; ++j) {
        if (!CarriedBy(j, kind, l.number)) continue;
        WritePovLine(file, carried > 1 ? 3 : 2, "object { OBJ%04d translate <%.4g,%.4g,%.4g> }\n", j,
                     PovFinite(-l.location[0]), PovFinite(l.location[1]), PovFinite(l.location[2]));
    }
    if (carried > 1) WritePovLine(file, 2, "}\n");
    WritePovLine(file, 1, "}\n");
}

void CloseLight(FILE* file, const LightView& l) {
    WritePovLine(file, 0, "}\n\n");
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
                WritePovLine(file, 0, "light_source { // #%02d\n", i);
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
                WritePovLine(file, 0, "light_source { // #%02d\n", i);
                WritePosition(file, l.location);
                WriteColour(file, l);
                WriteSpotCone(file, "cylinder // #%02d\n", i, light.pointAt, light.falloff, light.radius);
                WriteLightTail(file, l);
                CloseLight(file, l);
            }
            break;
        case LightArea:
            for (int i = 1; i <= AreaLightCount && i <= LightCapacity; ++i) {
                const AreaLight& light = AreaLights[i];
                LightView l = ViewOf(light, i);
                if (!PovWritesLight(l.on) || (HasLooksLike(kind, i) ? 2 : 1) != pass) continue;
                WritePovLine(file, 0, "light_source {\n");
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
                WritePovLine(file, 0, "light_source { // #%02d\n", i);
                WritePosition(file, l.location);
                WriteColour(file, l);
                WriteSpotCone(file, "spotlight // #%02d\n", i, light.pointAt, light.falloff, light.radius);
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
    for (int32_t i = 1; i <= ObjectCount; ++i) {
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
            for (int32_t j = 1; j <= ObjectCount; ++j) {
                const SceneObject& o = *ObjectTable[j];
                if (j == i || o.csgRole != step.role || o.csgPartner != i || o.hidden || !PovObjectWasWritten(j)) continue;
                if (solid && insideless(o)) continue;
                if (!opened) {
                    WritePovLine(file, 0, "#declare %s%04d = %s {\n", step.prefix, i, step.keyword);
                    if (latest == nullptr)
                        WritePovLine(file, 1, "object { OBJ%04d }\n", i);
                    else
                        WritePovLine(file, 1, "object { %s%04d }\n", latest, i);
                    opened = true;
                }
                WritePovLine(file, 1, "object { OBJ%04d %s}\n", j, o.csgInverse && !insideless(o) ? "inverse " : "");
                holdsPatch = holdsPatch || insideless(o);
            }
            if (opened) {
                WritePovLine(file, 0, "}\n\n");
                latest = step.prefix;
            }
        }
        // A base whose operands are all gone stands alone.
        if (latest != nullptr)
            WritePovLine(file, 0, "object { %s%04d }\n\n", latest, i);
        else
            WritePovLine(file, 0, "object { OBJ%04d }\n\n", i);
    }
}

// ---- The file --------------------------------------------------------------------------------

namespace {

void WriteFogLayers(FILE* file) {
    for (int n = 0; n < FogLayerCount; ++n) {
        const FogLayer& f = FogLayers[n];
        if (!f.on) continue;
        WritePovLine(file, 0, "fog { // ---- Layer #%d\n", n);
        WritePovLine(file, 1, "fog_type %d\n", f.type);
        WritePovLine(file, 1, "color rgb <%.4g,%.4g,%.4g>\n", Colour(f.r), Colour(f.g), Colour(f.b));
        double distance = PovFinite(f.distance);
        if (PovIs37() && !(distance > 0)) distance = 0.0001;
        WritePovLine(file, 1, "distance %.4g\n", distance);
        if (f.type == FogLayered) {
            WritePovLine(file, 1, "fog_offset %.4g\n", PovFinite(f.offset));
            WritePovLine(file, 1, "fog_alt %.4g\n", PovFinite(f.altitude));
            WritePovLine(file, 1, "turb_depth %.4g\n", PovFinite(f.turbDepth));
            WritePovLine(file, 1, "turbulence %.4g\n", PovFinite(f.turbulence));
        }
        WritePovLine(file, 0, "}\n\n");
    }
}

void WriteDefaultTexture(FILE* file) {
    WritePovLine(file, 0, "#declare Default = texture {\n");
    WritePovLine(file, 1, "pigment { color rgb <1,1,1> }\n");
    WritePovLine(file, 1, "finish { phong 1.0 }\n");
    WritePovLine(file, 0, "}\n\n");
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
    WritePovLine(file, 0, "background { color rgb <%.4g,%.4g,%.4g> }\n\n", Colour(BackgroundColour.r),
                 Colour(BackgroundColour.g), Colour(BackgroundColour.b));

    // The first light pass leaves out the lights whose looks_like objects
    // are written, so the objects are written first, into a scratch file
    // that is copied in after the lights, the fog and the Default texture.
    FILE* objects = std::tmpfile();
    int result = objects == nullptr ? PovObjectsAbortedInBlobs : WritePovObjects(objects);
    if (objects == nullptr) ShowErrorBox("Can't open the file %s", "(temporary)");
    // A failed write into the scratch file fails the save (rewind would
    // forget it).
    bool scratchFailed = objects != nullptr && (std::fflush(objects) != 0 || std::ferror(objects) != 0);
    if (result != PovObjectsAbortedInBlobs) {
        for (uint8_t kind : {LightOmni, LightCylindrical, LightArea, LightSpot}) WritePovLights(file, kind, 1);
        WriteFogLayers(file);
        WriteDefaultTexture(file);
        std::rewind(objects);
        char buffer[65536];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, objects)) > 0) std::fwrite(buffer, 1, got, file);
        if (std::ferror(objects)) scratchFailed = true;
        WriteCsgDeclarations(file);
        WritePovLights(file, LightOmni, 2);
        WritePovLights(file, LightArea, 2);
    }
    if (objects != nullptr) std::fclose(objects);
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
