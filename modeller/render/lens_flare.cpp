/*
 * Writes one light's lens flare into a POV-Ray scene as text that the renderer itself evaluates.
 * LightHasLensFlare tells whether a flare name asks for one; WriteLensFlare does not test this
 * again, it puts down the light's position, an include of the parameter file and the fixed text.
 * That text fills in missing parameters, builds a frame from the camera, checks for a planet in
 * the way and places flat discs just in front of the camera. The discs are real scene objects, so
 * cam_loc, lookat and sky_vect must be declared earlier in the scene file.
 */
#include "modeller/render/lens_flare.h"

#include <string>

#include "modeller/core/program.h"
#include "modeller/render/pov_line.h"
#include "platform/dos.h"

namespace {

// Draws the flare from cam_loc, lookat, sky_vect and light_loc. Every
// parameter the flare file may declare has a default here, and every one is
// undeclared at the end so that the next light's flare starts afresh.
const char* const FlareText = R"FLARE(
// ---- Lens flare: parameters the flare file left out take their defaults.
#ifndef (flare_scale) #declare flare_scale = 1 #end
#ifndef (flare_camera_distance) #declare flare_camera_distance = 0.2 #end
#ifndef (flare_brightness) #declare flare_brightness = 1 #end
#ifndef (flare_source_size) #declare flare_source_size = 0.08 #end
#ifndef (flare_source_color) #declare flare_source_color = <1,1,1> #end
#ifndef (flare_source_brightness) #declare flare_source_brightness = 1 #end
#ifndef (flare_source_translucency) #declare flare_source_translucency = 0.1 #end
#ifndef (flare_glow_size) #declare flare_glow_size = 0.3 #end
#ifndef (flare_glow_color) #declare flare_glow_color = <1,0.85,0.6> #end
#ifndef (flare_glow_brightness) #declare flare_glow_brightness = 0.6 #end
#ifndef (flare_glow_translucency) #declare flare_glow_translucency = 0.75 #end
#ifndef (flare_ring_size) #declare flare_ring_size = 0.45 #end
#ifndef (flare_ring_color) #declare flare_ring_color = <0.6,0.8,1> #end
#ifndef (flare_ring_brightness) #declare flare_ring_brightness = 0.5 #end
#ifndef (flare_ring_translucency) #declare flare_ring_translucency = 0.85 #end
#ifndef (flare_streak_count) #declare flare_streak_count = 8 #end
#ifndef (flare_streak_length) #declare flare_streak_length = 0.6 #end
#ifndef (flare_streak_width) #declare flare_streak_width = 0.01 #end
#ifndef (flare_streak_color) #declare flare_streak_color = <1,0.9,0.8> #end
#ifndef (flare_streak_brightness) #declare flare_streak_brightness = 0.6 #end
#ifndef (flare_streak_translucency) #declare flare_streak_translucency = 0.6 #end
#ifndef (flare_streak_seed) #declare flare_streak_seed = 12 #end
#ifndef (flare_streak_rotate) #declare flare_streak_rotate = 0 #end
#ifndef (flare_star_count) #declare flare_star_count = 4 #end
#ifndef (flare_star_size) #declare flare_star_size = 0.35 #end
#ifndef (flare_star_color) #declare flare_star_color = <1,1,0.9> #end
#ifndef (flare_star_brightness) #declare flare_star_brightness = 0.8 #end
#ifndef (flare_star_translucency) #declare flare_star_translucency = 0.5 #end
#ifndef (flare_star_rotate) #declare flare_star_rotate = 15 #end
#ifndef (flare_spot_count) #declare flare_spot_count = 6 #end
#ifndef (flare_spot_size) #declare flare_spot_size = 0.04 #end
#ifndef (flare_spot_color) #declare flare_spot_color = <0.5,0.7,1> #end
#ifndef (flare_spot_brightness) #declare flare_spot_brightness = 0.4 #end
#ifndef (flare_spot_translucency) #declare flare_spot_translucency = 0.85 #end
#ifndef (flare_spot_seed) #declare flare_spot_seed = 33 #end
#ifndef (flare_planet_edge) #declare flare_planet_edge = 0.05 #end

// ---- The viewing frame and the light's direction in it.
#declare lf_dir = lookat - cam_loc
#if (vlength(lf_dir) < 0.000001) #declare lf_dir = <0,0,1> #end
#declare lf_D = vnormalize(lf_dir)
#declare lf_side = vcross(sky_vect, lf_D)
#if (vlength(lf_side) < 0.000001) #declare lf_side = vcross(<0,0,1>, lf_D) #end
#if (vlength(lf_side) < 0.000001) #declare lf_side = <1,0,0> #end
#declare lf_R = vnormalize(lf_side)
#declare lf_U = vcross(lf_D, lf_R)
#declare lf_to_light = light_loc - cam_loc
#declare lf_cos = 0
#if (vlength(lf_to_light) > 0.000001)
  #declare lf_L = vnormalize(lf_to_light)
  #declare lf_cos = vdot(lf_L, lf_D)
#end

// ---- A declared planet hides or dims the flare.
#declare lf_visible = 1
#ifdef (flare_planet_radius)
  #ifdef (flare_planet_loc)
    #if (lf_cos > 0.01)
      #declare lf_q = flare_planet_loc - cam_loc
      #declare lf_t = vdot(lf_q, lf_L)
      #if (lf_t > 0)
        #if (lf_t < vlength(lf_to_light))
          #declare lf_miss = vlength(lf_q - lf_L * lf_t) - flare_planet_radius
          #declare lf_visible = lf_miss / (flare_planet_radius * flare_planet_edge + 0.000001)
          #if (lf_visible < 0) #declare lf_visible = 0 #end
          #if (lf_visible > 1) #declare lf_visible = 1 #end
        #end
      #end
    #end
    #switch (lf_visible)
      #range (0, 0.05) #warning "Lens flare visible: 0%\n" #break
      #range (0.05, 0.15) #warning "Lens flare visible: 10%\n" #break
      #range (0.15, 0.25) #warning "Lens flare visible: 20%\n" #break
      #range (0.25, 0.35) #warning "Lens flare visible: 30%\n" #break
      #range (0.35, 0.45) #warning "Lens flare visible: 40%\n" #break
      #range (0.45, 0.55) #warning "Lens flare visible: 50%\n" #break
      #range (0.55, 0.65) #warning "Lens flare visible: 60%\n" #break
      #range (0.65, 0.75) #warning "Lens flare visible: 70%\n" #break
      #range (0.75, 0.85) #warning "Lens flare visible: 80%\n" #break
      #range (0.85, 0.95) #warning "Lens flare visible: 90%\n" #break
      #else #warning "Lens flare visible: 100%\n"
    #end
  #end
#end

#if (no_lens_flare = 0)
#if (lf_cos > 0.01)
#if (lf_visible > 0)
// Flat discs facing the camera, each a little farther than the last so
// that no two lie in one plane.
#declare lf_unit = flare_camera_distance * flare_scale
#declare lf_light = lf_L / lf_cos
#declare lf_depth = 1
#declare lf_gain = flare_brightness * lf_visible

// The source.
#declare lf_depth = lf_depth + 0.004
#declare lf_at = cam_loc + lf_light * flare_camera_distance * lf_depth
#declare lf_c = flare_source_color * flare_source_brightness * lf_gain / (1 - flare_source_translucency)
#if (flare_source_brightness > 0) #if (flare_source_translucency < 0.99)
disc { <0,0,0>, <0,0,1>, 1
  pigment { spherical color_map {
    [0 color rgbt <lf_c.x, lf_c.y, lf_c.z, 1>]
    [1 color rgbt <lf_c.x, lf_c.y, lf_c.z, flare_source_translucency>] } }
  finish { ambient 1 diffuse 0 specular 0 phong 0 }
  scale flare_source_size * lf_unit * lf_depth
  matrix <lf_R.x, lf_R.y, lf_R.z, lf_U.x, lf_U.y, lf_U.z, lf_D.x, lf_D.y, lf_D.z, lf_at.x, lf_at.y, lf_at.z>
  no_shadow hollow }
#end #end

// The glow.
#declare lf_depth = lf_depth + 0.004
#declare lf_at = cam_loc + lf_light * flare_camera_distance * lf_depth
#declare lf_c = flare_glow_color * flare_glow_brightness * lf_gain / (1 - flare_glow_translucency)
#if (flare_glow_brightness > 0) #if (flare_glow_translucency < 0.99)
disc { <0,0,0>, <0,0,1>, 1
  pigment { spherical color_map {
    [0 color rgbt <lf_c.x, lf_c.y, lf_c.z, 1>]
    [1 color rgbt <lf_c.x, lf_c.y, lf_c.z, flare_glow_translucency>] } }
  finish { ambient 1 diffuse 0 specular 0 phong 0 }
  scale flare_glow_size * lf_unit * lf_depth
  matrix <lf_R.x, lf_R.y, lf_R.z, lf_U.x, lf_U.y, lf_U.z, lf_D.x, lf_D.y, lf_D.z, lf_at.x, lf_at.y, lf_at.z>
  no_shadow hollow }
#end #end

// The ring.
#declare lf_depth = lf_depth + 0.004
#declare lf_at = cam_loc + lf_light * flare_camera_distance * lf_depth
#declare lf_c = flare_ring_color * flare_ring_brightness * lf_gain / (1 - flare_ring_translucency)
#if (flare_ring_brightness > 0) #if (flare_ring_translucency < 0.99)
disc { <0,0,0>, <0,0,1>, 1
  pigment { spherical color_map {
    [0 color rgbt <lf_c.x, lf_c.y, lf_c.z, 1>]
    [0.04 color rgbt <lf_c.x, lf_c.y, lf_c.z, flare_ring_translucency>]
    [0.1 color rgbt <lf_c.x, lf_c.y, lf_c.z, 1>]
    [1 color rgbt <lf_c.x, lf_c.y, lf_c.z, 1>] } }
  finish { ambient 1 diffuse 0 specular 0 phong 0 }
  scale flare_ring_size * lf_unit * lf_depth
  matrix <lf_R.x, lf_R.y, lf_R.z, lf_U.x, lf_U.y, lf_U.z, lf_D.x, lf_D.y, lf_D.z, lf_at.x, lf_at.y, lf_at.z>
  no_shadow hollow }
#end #end

// The streaks, at random angles.
#declare lf_random = seed(flare_streak_seed)
#declare lf_c = flare_streak_color * flare_streak_brightness * lf_gain / (1 - flare_streak_translucency)
#if (flare_streak_brightness > 0) #if (flare_streak_translucency < 0.99)
#declare lf_i = 0
#while (lf_i < flare_streak_count)
  #declare lf_depth = lf_depth + 0.004
  #declare lf_at = cam_loc + lf_light * flare_camera_distance * lf_depth
  disc { <0,0,0>, <0,0,1>, 1
    pigment { spherical color_map {
      [0 color rgbt <lf_c.x, lf_c.y, lf_c.z, 1>]
      [1 color rgbt <lf_c.x, lf_c.y, lf_c.z, flare_streak_translucency>] } }
    finish { ambient 1 diffuse 0 specular 0 phong 0 }
    scale <flare_streak_length * (0.5 + rand(lf_random) * 0.5), flare_streak_width, 1> * lf_unit * lf_depth
    rotate z * (flare_streak_rotate + rand(lf_random) * 360)
    matrix <lf_R.x, lf_R.y, lf_R.z, lf_U.x, lf_U.y, lf_U.z, lf_D.x, lf_D.y, lf_D.z, lf_at.x, lf_at.y, lf_at.z>
    no_shadow hollow }
  #declare lf_i = lf_i + 1
#end
#end #end

// The star: evenly spaced rays.
#declare lf_c = flare_star_color * flare_star_brightness * lf_gain / (1 - flare_star_translucency)
#if (flare_star_brightness > 0) #if (flare_star_translucency < 0.99)
#declare lf_i = 0
#while (lf_i < flare_star_count)
  #declare lf_depth = lf_depth + 0.004
  #declare lf_at = cam_loc + lf_light * flare_camera_distance * lf_depth
  disc { <0,0,0>, <0,0,1>, 1
    pigment { spherical color_map {
      [0 color rgbt <lf_c.x, lf_c.y, lf_c.z, 1>]
      [1 color rgbt <lf_c.x, lf_c.y, lf_c.z, flare_star_translucency>] } }
    finish { ambient 1 diffuse 0 specular 0 phong 0 }
    scale <flare_star_size, flare_star_size * 0.03, 1> * lf_unit * lf_depth
    rotate z * (flare_star_rotate + lf_i * 180 / flare_star_count)
    matrix <lf_R.x, lf_R.y, lf_R.z, lf_U.x, lf_U.y, lf_U.z, lf_D.x, lf_D.y, lf_D.z, lf_at.x, lf_at.y, lf_at.z>
    no_shadow hollow }
  #declare lf_i = lf_i + 1
#end
#end #end

// The spots, on the line from the light through the image centre.
#declare lf_random = seed(flare_spot_seed)
#declare lf_c = flare_spot_color * flare_spot_brightness * lf_gain / (1 - flare_spot_translucency)
#if (flare_spot_brightness > 0) #if (flare_spot_translucency < 0.99)
#declare lf_i = 0
#while (lf_i < flare_spot_count)
  #declare lf_depth = lf_depth + 0.004
  #declare lf_t = 1 - (lf_i + 1) * 2.4 / flare_spot_count
  #declare lf_at = cam_loc + (lf_D + (lf_light - lf_D) * lf_t) * flare_camera_distance * lf_depth
  disc { <0,0,0>, <0,0,1>, 1
    pigment { spherical color_map {
      [0 color rgbt <lf_c.x, lf_c.y, lf_c.z, 1>]
      [0.3 color rgbt <lf_c.x, lf_c.y, lf_c.z, flare_spot_translucency>]
      [1 color rgbt <lf_c.x, lf_c.y, lf_c.z, flare_spot_translucency>] } }
    finish { ambient 1 diffuse 0 specular 0 phong 0 }
    scale flare_spot_size * (0.4 + rand(lf_random) * 1.2) * lf_unit * lf_depth
    matrix <lf_R.x, lf_R.y, lf_R.z, lf_U.x, lf_U.y, lf_U.z, lf_D.x, lf_D.y, lf_D.z, lf_at.x, lf_at.y, lf_at.z>
    no_shadow hollow }
  #declare lf_i = lf_i + 1
#end
#end #end
#end
#end
#end

// ---- The next flare starts again from its own file and the defaults.
#undef flare_scale
#undef flare_camera_distance
#undef flare_brightness
#undef flare_source_size
#undef flare_source_color
#undef flare_source_brightness
#undef flare_source_translucency
#undef flare_glow_size
#undef flare_glow_color
#undef flare_glow_brightness
#undef flare_glow_translucency
#undef flare_ring_size
#undef flare_ring_color
#undef flare_ring_brightness
#undef flare_ring_translucency
#undef flare_streak_count
#undef flare_streak_length
#undef flare_streak_width
#undef flare_streak_color
#undef flare_streak_brightness
#undef flare_streak_translucency
#undef flare_streak_seed
#undef flare_streak_rotate
#undef flare_star_count
#undef flare_star_size
#undef flare_star_color
#undef flare_star_brightness
#undef flare_star_translucency
#undef flare_star_rotate
#undef flare_spot_count
#undef flare_spot_size
#undef flare_spot_color
#undef flare_spot_brightness
#undef flare_spot_translucency
#undef flare_spot_seed
#undef flare_planet_edge
#ifdef (flare_planet_radius) #undef flare_planet_radius #end
#ifdef (flare_planet_loc) #undef flare_planet_loc #end

)FLARE";

}  // namespace

bool LightHasLensFlare(const char* flareName) {
    // An empty name has to be turned away here, because flareName + 1 would point past its
    // terminating zero and the search would read memory outside the string.
    if (flareName == nullptr || flareName[0] == '\0') return false;
    return std::string(flareName + 1).find(".FLR") != std::string::npos;
}

// The text works in a frame at the camera: lf_D looks ahead, lf_R and lf_U stand square to it,
// with substitute vectors when the camera sits on its target or sky_vect runs along the view.
// Dividing the light's direction by lf_cos gives lf_light a forward part of exactly 1, so the
// discs lie in planes square to the view. A light 60 degrees off the view has lf_cos 0.5, and
// lf_light is then 2 long. With lf_cos at 0.01 or less, the light beside or behind the camera,
// nothing is drawn.
const char* LensFlareText() { return FlareText; }

// The order of the pieces matters. The position comes first, so a flare file can use light_loc in
// its own declarations; the include comes before the fixed text, so its values are in place when
// the #ifndef lines look for them. The text ends by undefining the flare parameters, otherwise a
// second light's flare would keep the first one's values wherever its own file is silent.
void WriteLensFlare(FILE* file, double x, double y, double z, const char* flareName) {
    // Four significant digits are kept: 12.34567 is written as 12.35 and 1234.56 as 1235, so the
    // rounding grows with the size of the coordinate.
    PovLine<"#declare light_loc = <%.4g,%.4g,%.4g>\n">(file, 0, PovFinite(x), PovFinite(y), PovFinite(z));
    // For POV-Ray 3.7 the path starts from HomePath and passes through PovFilePath; the other
    // branch puts a DOS path together by hand from StartDrive and StartDirectory. Both append the
    // flare name unchanged, so it must already carry its extension.
    if (PovIs37()) {
        std::string path = PovFilePath(HomePath("OBJECTS\\FLARE\\") + flareName);
        PovLine<"#include \"%s\"\n">(file, 0, path.c_str());
    } else {
        // Only the first character of StartDrive is used, and C stands in when it is empty.
        // StartDrive D:, StartDirectory \MODEL and flare SUN.FLR give
        // D:\MODEL\OBJECTS\FLARE\SUN.FLR. StartDirectory follows the colon directly, so it has to
        // bring its own leading backslash.
        const std::string path = std::string(1, StartDrive.empty() ? 'C' : StartDrive[0]) + ":" + StartDirectory +
                                 "\\OBJECTS\\FLARE\\" + flareName;
        CheckPovPathCharacters(path);
        PovLine<"#include \"%s\"\n">(file, 0, path.c_str());
    }
    PovLine<"#declare CoordSys = \"pov\"\n">(file, 0);
    // Coming after the include, this 0 replaces any value the flare file declared under the name,
    // so the drawing part is not switched off. A planet is weighed separately, when both its
    // radius and its place are declared: lf_visible is the distance by which the line to the light
    // misses its surface, divided by radius times edge and held between 0 and 1. With radius 10
    // and edge 0.05, a miss of 0.25 gives about 0.5, half the brightness; a line that cuts the
    // planet gives 0 and no flare.
    PovLine<"#declare no_lens_flare = 0\n">(file, 0);
    // Each disc lies 0.004 of the base distance farther than the last, and its size is multiplied
    // by the same depth, so it looks equally large while no two discs share a plane. Colours are
    // divided by 1 minus the translucency to make up for what the disc lets through: for the
    // source, 1 / 0.9 times 0.9 is 1 again. Spots run from the light across the image centre: the
    // default six lie at 0.6, 0.2, -0.2, -0.6, -1 and -1.4 of the light's offset.
    WritePovText(file, FlareText);
}
