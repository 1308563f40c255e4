// Values POV-Ray refuses are written as the nearest value it takes, and the
// check before a render names every picture it could not open; each case
// is rendered by Debian's POV-Ray 3.7.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/camera_data.h"
#include "modeller/render/render_files.h"
#include "modeller/render/mapping_commands.h"
#include "modeller/render/scene_settings.h"
#include "modeller/shapes/vertex_list.h"
#include "modeller/ui/window.h"
#include "scene_fixture.h"

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Joins the recorded messages into one text, each ended by a newline, so a test can search them
// all at once and print them when it fails. Messages pile up until ClearRecordedMessages is
// called.
std::string Messages() {
    std::string text;
    for (int i = 0; i < RecordedMessageCount(); ++i) text += std::string(RecordedMessageAt(i).text) + "\n";
    return text;
}

// Renders what the last Write left on disk; pov is only printed on failure, so Write has to come
// first. The streamed parts after an EXPECT run only when it fails, which is why front() is never
// reached on an empty warning list.
void ExpectRenders(PovScene& scene, const std::string& pov) {
    const PovRayRun run = scene.Render();
    EXPECT_EQ(run.exitCode, 0) << Describe(run) << pov;
    EXPECT_FALSE(run.parseError) << Describe(run);
    EXPECT_TRUE(UnexpectedWarnings(run).empty()) << UnexpectedWarnings(run).front();
}

// Each setting gets a value outside its range, and the list of lines below holds the limit it
// should land on: a recursion limit of 99 becomes 20, a count of 0 becomes 1, a minimum reuse of
// 0.5 becomes 0.1.
TEST(PovValidity, GlobalCameraAndMediaValuesPovRayRefusesAreWrittenNearestValid) {
    PovScene scene;
    scene.AddDefaultView();
    scene.Add(ObjSphere, 0, 0, 0);
    RayGlobal.assumedGamma = 0;
    RayGlobal.numberOfWaves = -3;
    Radiosity.on = 1;
    Radiosity.count = 0;
    Radiosity.errorBound = -1;
    Radiosity.grayThreshold = 7;
    Radiosity.lowErrorFactor = 0;
    Radiosity.minimumReuse = 0.5f;
    Radiosity.brightness = -2;
    Radiosity.nearestCount = 0;
    Radiosity.recursionLimit = 99;
    Camera& c = CameraTable[CurrentCamera];
    c.focalBlur = 1;
    c.blurSamples = 0.5f;
    c.variance = -1;
    c.confidence = 1;
    c.aperture = 0.1f;
    Atmosphere.on = 1;
    Atmosphere.aaThreshold = 0;
    Atmosphere.samples = 0;
    const std::string pov = scene.Write();
    // The line end in each string pins the last digit, so "recursion_limit 20" can't be matched by
    // 200.
    for (const char* line : {"assumed_gamma 1\r\n", "number_of_waves 1\r\n", "count 1\r\n", "error_bound 1e-06\r\n",
                             "gray_threshold 1\r\n", "low_error_factor 1e-06\r\n", "minimum_reuse 0.1\r\n",
                             "brightness 1e-06\r\n", "nearest_count 1\r\n", "recursion_limit 20\r\n",
                             "blur_samples 1\r\n", "variance 0\r\n", "confidence 0.9999\r\n", "aa_threshold 1e-06\r\n",
                             "samples 1\r\n"})
        EXPECT_TRUE(Has(pov, line)) << line;
    // The upper end of the gamma range: 1e30 comes out as 1000, where 0 came out as 1 above.
    RayGlobal.assumedGamma = 1e30f;
    EXPECT_TRUE(Has(scene.Write(), "assumed_gamma 1000\r\n"));
    // With these three blocks off, the scene that is rendered still carries the gamma limited to
    // 1000 and the wave number raised to 1, so POV-Ray has to accept those two.
    Radiosity.on = 0;
    Atmosphere.on = 0;
    c.focalBlur = 0;
    ExpectRenders(scene, scene.Write());
}

// Writing a scene must leave a full counter alone: one more would overflow a signed 32-bit number,
// which C++ leaves undefined.
TEST(PovValidity, TheRenderCountOfAFileStopsAtItsLargest) {
    PovScene scene;
    scene.AddDefaultView();
    NbRendu = INT32_MAX;   // as a scene file may give it
    EXPECT_TRUE(Has(scene.Write(), "// Render # 2147483647\r\n"));
    EXPECT_EQ(NbRendu, INT32_MAX);
}

// The last number in each head is the point count. Three open vertices need one more to close the
// outline, which gives 4 for a linear spline; the quadratic one takes a further point (5) and the
// cubic one two (6). An outline of five points that is already closed gets only the two extra
// cubic points, 7.
TEST(PovValidity, PrismsAreClosedAndNeverTooShort) {
    PovScene scene;
    scene.AddDefaultView();
    struct Case {
        std::vector<float> xyz;
        uint8_t kind;
        const char* head;
    } cases[] = {
        {{-1, -1, 0, 1, -1, 0, 0, 1, 0}, 1, "quadratic_spline\r\n  1,-1,5,\r\n"},   // 3 open vertices
        {{-1, -1, 0, 1, -1, 0, 0, 1, 0}, 2, "cubic_spline\r\n  1,-1,6,\r\n"},
        {{-1, -1, 0, 1, -1, 0, 0, 1, 0}, 0, "linear_spline\r\n  1,-1,4,\r\n"},
        {{-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0, -1, -1, 0}, 2, "cubic_spline\r\n  1,-1,7,\r\n"},   // closed: as it was
    };
    for (const Case& c : cases) {
        const int k = scene.Add(ObjExtruded, 0, 0, 0);
        scene.SetVertices(k, c.xyz);
        ObjectTable[k]->splineKind = c.kind;
    }
    // The outline is closed but has just two distinct points, so it encloses no area and must be
    // left out of the file.
    const int line = scene.Add(ObjExtruded, 0, 0, 0);   // two points and back: no prism
    scene.SetVertices(line, {0, 0, 0, 1, 1, 0, 0, 0, 0});
    const std::string pov = scene.Write();
    for (const Case& c : cases) EXPECT_TRUE(Has(pov, c.head)) << c.head << pov;
    // This is the quadratic case in full: the three vertices, vertex 0 again to close, then vertex
    // 1. Y is written with its sign turned, so the vertex -1,-1 appears as <-1,1>.
    EXPECT_TRUE(Has(pov, "<-1,1>,\r\n  <1,1>,\r\n  <0,-1>,\r\n  <-1,1> \r\n  ,<1,1>\r\n")) << "closed by point 0, then point 1";
    size_t prisms = 0;
    // The search restarts one character past each hit, so every prism is counted once. Four hits
    // mean the four cases were written and the two-point line was not.
    for (size_t at = pov.find("prism {"); at != std::string::npos; at = pov.find("prism {", at + 1)) ++prisms;
    EXPECT_EQ(prisms, 4u) << "no prism for the line of object " << line;
    ExpectRenders(scene, pov);
}

// Omni 1 comes from the default view and omni 2 is added here. An object counts as a light's shape
// only when its link number and kind both name a light that is written; otherwise it must appear
// as an ordinary object.
TEST(PovValidity, ALooksLikeLinkIsOneOfAKindAndALightThatIsWritten) {
    PovScene scene;
    scene.AddDefaultView();
    scene.AddOmni(3, 4, -2);
    const int off = scene.Add(ObjBox, 1, 0, 0);   // link switched off: number 1, kind 0
    ObjectTable[off]->looksLike = 1;
    const int bulbA = scene.Add(ObjSphere, 0, 0, 0, 0.2f);
    const int bulbB = scene.Add(ObjCone, 0, 0.3f, 0, 0.1f);
    // Two objects share omni 2, while looks_like takes a single object, so the writer has to wrap
    // them in a union.
    for (int k : {bulbA, bulbB}) {
        ObjectTable[k]->looksLike = 2;
        ObjectTable[k]->looksLikeKind = LightOmni;
    }
    const int dark = scene.Add(ObjCylinder, -1, 0, 0, 0.3f);   // looks like a light switched off
    ObjectTable[dark]->looksLike = 1;
    ObjectTable[dark]->looksLikeKind = LightOmni;
    OmniLights[1].on = 0;
    const std::string pov = scene.Write();
    // The box must follow its own heading directly, at the start of a line, which shows it was
    // written as a plain object and not declared for a light.
    EXPECT_TRUE(Has(pov, "// Object 00001: " + std::string(ObjectTable[off]->name) + "\r\n\r\nbox {")) << pov;
    EXPECT_TRUE(Has(pov, "\r\ncylinder {")) << pov;
    // The box took number 1, so OBJ0002 is the sphere, the first of the two objects linked to omni
    // 2.
    EXPECT_TRUE(Has(pov, "looks_like {\r\n    union {\r\n      object { OBJ0002 translate")) << pov;
    ExpectRenders(scene, pov);
}

TEST(PovValidity, PalettesAndPngsAsPovRayReadsThem) {
    PovScene scene;
    scene.AddDefaultView();
    const std::string data = std::string(MIRDAN_SOURCE_DIR) + "/data/TEXTURE/";
    scene.drive.folder.Write("MAPS/PAL.GIF", ReadHostFile(data + "TEX0000.GIF"));
    struct Case {
        const char* file;
        int32_t entry;
        float amount;
        const char* filter;   // "" = no filter line
    } cases[] = {
        {"PAL.GIF", 255, -0.5f, "filter 255,-0.5\r\n"},   // the comma keeps the sign of the amount
        {"PAL.GIF", 256, 0.5f, ""},                         // no such entry
        {"PAL.GIF", -1, 0.5f, ""},
        {"CHECKER.TGA", 3, 0.5f, ""},                       // a true-colour picture
    };
    // Entries 256 and -1 lie just outside a 256-colour palette, whose last entry is 255. Emptying
    // the scene each time keeps the box of one case out of the text of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EmptyScene();
        const int k = scene.Add(ObjBox, 0, 0, 0);
        MapSlot& m = ObjectTable[k]->imageMap;
        m.on = 1;
        SetText(m.file, c.file);
        m.filter = FilterPaletteEntry;
        m.paletteEntry = c.entry;
        m.filterAmount = c.amount;
        const std::string pov = scene.Write();
        if (c.filter[0]) {
            EXPECT_TRUE(Has(pov, c.filter)) << pov;
        } else {
            // The search covers the whole file, so no other part of this scene may write a filter
            // either.
            EXPECT_FALSE(Has(pov, "filter ")) << pov;
        }
        ExpectRenders(scene, pov);
    }
}

// A leading # makes the texture field name a picture file instead of a library texture. For maps,
// a file that can't be found and a file that is found but isn't a picture give different messages.
TEST(PovValidity, TheCheckBeforeARenderNamesEveryPictureItCannotOpen) {
    PovScene scene;
    scene.AddDefaultView();
    scene.drive.folder.Write("MAPS/TEXT.PNG", "not a picture at all, only text\r\n");
    // Forty bytes are more than an 18-byte Targa header, so a length check alone wouldn't turn
    // this file away.
    scene.drive.folder.Write("MAPS/NOTGA.TGA", std::string(40, 'x'));
    struct Case {
        const char* texture;
        const char* imageMap;
        const char* bumpMap;
        const char* message;   // "" = the check passes
    } cases[] = {
        {"#", "", "", "The image texture for object \"Cube0000\"|isn't valid: "},
        {"#NOSUCH.GIF", "", "", "The image texture for object \"Cube0000\"|isn't valid: NOSUCH.GIF"},
        {"#D:\\MAPS\\TEXT.PNG", "", "", "The image texture for object \"Cube0000\"|isn't valid: D:\\MAPS\\TEXT.PNG"},
        {"#D:\\MAPS\\CHECKER.TGA", "", "", ""},
        {"Default", "TEXT.PNG", "", "The mapping file TEXT.PNG for object \"Cube0000\"|isn't a GIF, TGA, PNG or IFF picture !"},
        {"Default", "NONE.GIF", "", "The mapping path for object \"Cube0000\"|isn't valid. Verify the libraries !"},
        {"Default", "", "NOTGA.TGA", "The bump mapping file NOTGA.TGA for object \"Cube0000\"|isn't a GIF, TGA, PNG or IFF picture !"},
        {"Default", "CHECKER.TGA", "CHECKER.TGA", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texture + std::string(" ") + c.imageMap + " " + c.bumpMap);
        EmptyScene();
        const int k = scene.Add(ObjBox, 0, 0, 0);
        SceneObject& o = *ObjectTable[k];
        SetText(o.texture, c.texture);
        SetText(o.imageMap.file, c.imageMap);
        // A map is switched on only when the row names a file, so an empty column leaves it out of
        // the check.
        o.imageMap.on = c.imageMap[0] != '\0';
        SetText(o.bumpMap.file, c.bumpMap);
        o.bumpMap.on = c.bumpMap[0] != '\0';
        // Cleared for each row, or a message from an earlier row could satisfy the search below.
        ClearRecordedMessages();
        EXPECT_EQ(CheckRenderFiles(), c.message[0] ? 0 : 1) << Messages();
        if (c.message[0]) {
            EXPECT_TRUE(Has(Messages(), c.message)) << Messages();
        }
        // Written all the same (an export after the box): the 3.7 form
        // leaves out what POV-Ray could not open.
        ExpectRenders(scene, scene.Write());
    }
    // A height field whose picture went away since it was loaded.
    EmptyScene();
    // ASSERT stops the test here if creation fails, because the next lines use ObjectTable[1]. The
    // number is 1 since the scene was just emptied.
    ASSERT_EQ(CreateSceneObject(ObjHeightField, 0), 1);
    SetText(ObjectTable[1]->sourceFile, "D:\\HF\\GONE.TGA");
    ClearRecordedMessages();
    EXPECT_EQ(CheckRenderFiles(), 0);
    EXPECT_TRUE(Has(Messages(), "The height-field file for object \"HFld0000\"|isn't valid: D:\\HF\\GONE.TGA")) << Messages();
    // One that is no GIF or Targa picture.
    scene.drive.folder.Write("HF/TEXT.TGA", std::string(40, 'x'));
    SetText(ObjectTable[1]->sourceFile, "D:\\HF\\TEXT.TGA");
    EXPECT_EQ(CheckRenderFiles(), 0);
}

// A refused picture must leave the scene as it was, with no half-made panel, so ObjectCount is
// checked after the failure as well as after the success.
TEST(PovValidity, AutomapSquareTakesPicturesOnly) {
    PovScene scene;
    scene.drive.folder.Write("MAPS/TEXT.PNG", "89 PNG but only text, no picture\r\n");
    ClearRecordedMessages();
    EXPECT_FALSE(CreateMapPanel("D:\\MAPS\\TEXT.PNG"));
    EXPECT_EQ(ObjectCount, 0);
    EXPECT_TRUE(Has(Messages(), "Can't read the size of the picture|D:\\MAPS\\TEXT.PNG")) << Messages();
    EXPECT_TRUE(CreateMapPanel("D:\\MAPS\\CHECKER.TGA"));
    EXPECT_EQ(ObjectCount, 1);
}

}  // namespace
