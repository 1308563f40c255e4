// The POV-Ray scene writer: the 3.0 text pinned by golden files, the 3.7
// form rendered by the real POV-Ray, and the sections' rules one by one.
//
// Golden files live in tests/fixtures/render/. To rewrite them on purpose
// after a deliberate change of the output, run the tests with
// MIRDAN_UPDATE_GOLDENS=1 and review the difference before committing.
#include <gtest/gtest.h>

#include <filesystem>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "modeller/core/config.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "platform/dos.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/light_data.h"
#include "modeller/render/pov_line.h"
#include "modeller/render/pov_writer.h"
#include "modeller/render/render_options.h"
#include "modeller/render/scene_settings.h"
#include "modeller/render/texture_library.h"
#include "modeller/ui/window.h"
#include "platform/testing.h"
#include "scene_fixture.h"

namespace {

// The match is exact, so the CRLF line ends and the leading spaces inside an expected part pin the
// layout of the output as well as its words.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The search resumes one character after each hit, so overlapping hits count too: "aa" in "aaa"
// gives 2. An empty part would match at each position, so callers pass real text.
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The text from the first line holding `from` up to the first block end
// ("}" and a blank line) after it.
std::string Block(const std::string& text, const std::string& from) {
    size_t at = text.find(from);
    if (at == std::string::npos) return "";
    // Inner blocks close with "}" and a single line end, so they do not stop the search; it takes
    // the blank line after the brace to mark the end of a whole section.
    size_t end = text.find("}\r\n\r\n", at);
    // The 5 covers the brace and two CRLF pairs, which keeps the end mark in the result. When
    // there is no end mark the rest of the text is returned, so a failure message still shows
    // something.
    return text.substr(at, end == std::string::npos ? std::string::npos : end + 5 - at);
}

// Success takes three things: a zero exit code, no parse error, and no warning beyond those
// UnexpectedWarnings lets pass. Describe(run) goes into each message because the exit code alone
// says little about what POV-Ray disliked.
void ExpectRenders(PovScene& scene) {
    PovRayRun run = scene.Render();
    EXPECT_EQ(run.exitCode, 0) << Describe(run);
    EXPECT_FALSE(run.parseError) << Describe(run);
    std::vector<std::string> unexpected = UnexpectedWarnings(run);
    // Calling front() on an empty vector would be undefined, but gtest evaluates the streamed
    // message only when the check fails, which here means the vector has an entry.
    EXPECT_TRUE(unexpected.empty()) << unexpected.front() << "\n" << Describe(run);
}

TEST(PovSceneGolden, FullFixtureIn30Text) {
    PovScene scene;
    // The dialect is a global that the writer reads during Write, so it has to be set before that
    // call. It is set after the PovScene is constructed, so nothing the constructor does can
    // override it.
    PovOutputDialect = PovDialect30;
    BuildFullFixture(scene);
    std::string text = scene.Write();
    ASSERT_FALSE(text.empty());
    ExpectGolden("full_scene_30.pov", text);
    // The include file is produced along with the scene and has its own golden file, because a
    // change in the copied textures would not show in the .pov text.
    ExpectGolden("full_scene_30.inc", ReadHostFile(scene.Host("POV/FIXTURE.INC")));
    EXPECT_EQ(NbRendu, 1);
}

// The same scene (includes, image and bump maps, a height field, a flare)
// with its drive in a folder whose name POV-Ray 3.7 would misread: every
// path goes relative to POVRAY/, where POV-Ray runs, and the render works.
TEST(PovSceneRender, FullFixtureRendersWhateverItsFolderIsCalled) {
    PovScene scene;
    // The name mixes a UTF-8 letter, a space, quotes, a semicolon and a "$(...)" form. The space
    // after \xA9 also ends the hex escape, which would otherwise swallow a following hex digit.
    const std::string odd = scene.drive.root + "/jos\xC3\xA9 \"q\";$(x)";
    std::filesystem::create_directories(odd);
    // Moves what the fixture has already put on the drive into the odd folder. The odd folder is
    // in the same listing and must be skipped, since a directory cannot be moved into itself.
    for (const auto& entry : std::filesystem::directory_iterator(scene.drive.root))
        if (entry.path().string() != odd) std::filesystem::rename(entry.path(), odd + "/" + entry.path().filename().string());
    // The environment variable, the DOS layer and the fixture's own root must agree on the new
    // folder before BuildFullFixture runs. The variable is set before the reset, so that whatever
    // the reset leads to being read again finds the new value.
    setenv("MIRDAN_DRIVE_D", odd.c_str(), 1);
    DosResetForTests();
    scene.drive.root = odd;
    BuildFullFixture(scene);
    const std::string text = scene.Write();
    ASSERT_FALSE(text.empty());
    for (const char* path : {"#include \"../POV/USER.INC\"", "#include \"../POV/FIXTURE.INC\"", "\"../HF/HILL.TGA\"",
                             "\"../MAPS/CHECKER.TGA\"", "#include \"../MIRDAN/OBJECTS/FLARE/"})
        EXPECT_TRUE(Has(text, path)) << path;
    // The relative forms above could be present next to an absolute one, so this also rules out
    // the folder's name turning up anywhere in the scene.
    EXPECT_FALSE(Has(text, odd));
    ExpectRenders(scene);
    const std::string ini = ReadHostFile(scene.Host("POVRAY/MIRDAN.INI"));
    // The input and output files are given relative to POVRAY/ as well; a correct scene text would
    // not help if the command options still carried the odd folder name.
    EXPECT_TRUE(Has(ini, " -i../POV/FIXTURE.POV\r\n-o../IMAGES/FIXTURE.tga\r\n")) << ini;
    EXPECT_TRUE(Has(ini, "-l../MAPS\r\n")) << ini;
}

// No dialect is set here although 3.7 keywords are expected, so the test relies on a new PovScene
// leaving the 3.7 form in effect, even when a 3.0 test ran earlier in the same process.
TEST(PovSceneRender, FullFixtureIn37FormRenders) {
    PovScene scene;
    BuildFullFixture(scene);
    std::string text = scene.Write();
    ASSERT_FALSE(text.empty());
    // This is the 3.0 keyword. The 3.7 form writes media_attenuation in its place, and
    // media_interaction off where the 3.0 text has atmosphere off.
    EXPECT_FALSE(Has(text, "atmospheric_attenuation"));
    EXPECT_TRUE(Has(text, "media_attenuation on"));
    EXPECT_TRUE(Has(text, "media_interaction off"));
    EXPECT_TRUE(Has(text, "interior {"));
    // With an ordinary folder name the paths are the full host paths, in contrast to the "../"
    // forms that the oddly named folder calls for in the test above.
    EXPECT_TRUE(Has(text, "#include \"" + scene.Host("POV/FIXTURE.INC") + "\""));
    EXPECT_TRUE(Has(text, "\"" + scene.Host("HF/HILL.TGA") + "\""));
    EXPECT_TRUE(Has(text, "\"" + scene.Host("MAPS/CHECKER.TGA") + "\""));
    // These are the words C formatting prints for values that are not finite, and POV-Ray cannot
    // read them as numbers. The search covers the whole text, so a fixture name or a host path
    // containing "nan" or "inf" would fail here too.
    EXPECT_FALSE(Has(text, "nan"));
    EXPECT_FALSE(Has(text, "inf"));
    ExpectRenders(scene);
}

// ---- Every object type and light kind alone -------------------------------------------

struct TypeCase {
    // Becomes the last part of the gtest test name, so it must be unique in the list and made of
    // letters and digits.
    const char* name;
    int type;
};

// The list is kept by hand: a new object type gets no render of its own until it has a row here.
const TypeCase ObjectTypeCases[] = {
    {"Cylinder", ObjCylinder}, {"Sphere", ObjSphere}, {"Box", ObjBox}, {"Cone", ObjCone}, {"Torus", ObjTorus},
    {"Tube", ObjTube}, {"PlaneX", ObjPlaneX}, {"PlaneY", ObjPlaneY}, {"PlaneZ", ObjPlaneZ},
    {"RawTriangles", ObjRawTriangles}, {"Ring", ObjRing}, {"Disk", ObjDisk}, {"FalsePrism", ObjFalsePrism},
    {"QuarterTube", ObjQuarterTube}, {"TruncatedCone", ObjTruncatedCone}, {"Pyramid", ObjPyramid},
    {"Extruded", ObjExtruded}, {"HalfSphere", ObjHalfSphere}, {"QuarterTorus", ObjQuarterTorus},
    {"SphericalBlob", ObjSphericalBlob}, {"HeightField", ObjHeightField}, {"CylindricalBlob", ObjCylindricalBlob},
    {"BSplinePath", ObjBSplinePath}, {"Superellipsoid", ObjSuperellipsoid}, {"Lathe", ObjLathe},
    {"SurfaceOfRevolution", ObjSurfaceOfRevolution}, {"BezierPatch", ObjBezierPatch},
};

// Carries nothing but the parameter. The PovScene is built inside the test body, so each type
// starts from its own scene.
class EachObjectType : public ::testing::TestWithParam<TypeCase> {};

TEST_P(EachObjectType, RendersAlone) {
    const TypeCase& c = GetParam();
    PovScene scene;
    scene.AddDefaultView();
    // A raw mesh needs triangles as well as an object, so it comes from its own builder; the other
    // types are made by Add and then given the values they need below.
    int k = c.type == ObjRawTriangles ? scene.AddRawMesh(0, 0, 0) : scene.Add(c.type, 0, 0, 0, 1);
    SceneObject& o = *ObjectTable[k];
    // The shape slots change meaning with the type: shape[1] is the minor radius of a torus but
    // the threshold of a blob. That is why the values are set type by type.
    if (c.type == ObjTorus || c.type == ObjQuarterTorus) {
        o.shape[0] = 0.8f;
        o.shape[1] = 0.2f;
    }
    if (c.type == ObjTube || c.type == ObjRing || c.type == ObjQuarterTube || c.type == ObjTruncatedCone) o.shape[0] = 0.4f;
    if (c.type == ObjSuperellipsoid) o.shape[0] = o.shape[1] = 0.5f;
    if (c.type == ObjSphericalBlob || c.type == ObjCylindricalBlob) {
        o.shape[0] = 1.0f;
        o.shape[1] = 0.5f;
    }
    // Vertices are flat x, y, z triples. The fourth point repeats the first, which closes the
    // triangle outline.
    if (c.type == ObjExtruded) scene.SetVertices(k, {-1, -1, 0, 1, -1, 0, 0, 1, 0, -1, -1, 0});
    // The points form a profile to be turned around the y axis: x is the distance from the axis
    // and stays above 0, and y rises from -1 through 0 to 1. A surface of revolution needs heights
    // that do not turn back.
    if (c.type == ObjLathe || c.type == ObjSurfaceOfRevolution) scene.SetVertices(k, {0.2f, -1, 0, 1, 0, 0, 0.2f, 1, 0});
    if (c.type == ObjBezierPatch) {
        std::vector<float> points;
        // Builds a 4 by 4 grid, with i % 4 as the column and the integer division i / 4 as the
        // row. Both x and z run from -1 to 1, and y varies so that the patch is not flat. For i =
        // 7 the column is 3 and the row 1, giving x = 1, y = 0.3 and z = -0.333.
        for (int i = 0; i < 16; ++i) points.insert(points.end(), {(i % 4) / 1.5f - 1, 0.3f * (i % 3), (i / 4) / 1.5f - 1});
        scene.SetVertices(k, points);
        o.shape[0] = 0.01f;
        o.shape[1] = o.shape[2] = 3;
    }
    if (c.type == ObjHeightField) SetText(o.sourceFile, "D:\\HF\\HILL.TGA");
    // Path vertices come in fours: x, y, z and the radius at that point. This path has three of
    // them, with radii 0.3, 0.5 and 0.3.
    if (c.type == ObjBSplinePath) scene.SetPathVertices(k, {-2, 0, 0, 0.3f, 0, 1, 0, 0.5f, 2, 0, 1, 0.3f});
    ASSERT_FALSE(scene.Write().empty());
    ExpectRenders(scene);
}

// The lambda turns the case name into the test suffix, so a failure reads RendersAlone/Torus
// instead of RendersAlone/4 and can be picked by name in a filter.
INSTANTIATE_TEST_SUITE_P(PovSceneRender, EachObjectType, ::testing::ValuesIn(ObjectTypeCases),
                         [](const ::testing::TestParamInfo<TypeCase>& info) { return std::string(info.param.name); });

TEST(PovSceneRender, EachLightKindRendersAlone) {
    for (int kind : {LightOmni, LightSpot, LightArea, LightCylindrical}) {
        SCOPED_TRACE(kind);
        // Constructed inside the loop, so the light added in one pass is not meant to carry over
        // to the next.
        PovScene scene;
        scene.SetCamera(0, 2, -8, 0, 0, 0);
        scene.Add(ObjSphere, 0, 0, 0, 1);
        scene.Add(ObjPlaneY, 0, -1, 0, 1);
        switch (kind) {
            case LightOmni: scene.AddOmni(3, 5, -4); break;
            // The spot is also switched to an area light, so this case covers the two features
            // combined, while LightArea covers the area light alone.
            case LightSpot: SpotLights[scene.AddSpot(3, 5, -4, 0, 0, 0)].areaLight = 1; break;
            case LightArea: scene.AddArea(3, 5, -4); break;
            default: scene.AddCylindrical(3, 5, -4, 0, 0, 0); break;
        }
        ASSERT_FALSE(scene.Write().empty());
        ExpectRenders(scene);
    }
}

TEST(PovSceneRender, AtmosphereAndRadiosityRender) {
    for (bool atmosphere : {true, false}) {
        SCOPED_TRACE(atmosphere ? "atmosphere" : "radiosity");
        PovScene scene;
        scene.AddDefaultView();
        scene.Add(ObjSphere, 0, 0, 0, 1);
        if (atmosphere) {
            Atmosphere.on = 1;
            Atmosphere.type = AtmosHenyeyGreenstein;
            Atmosphere.eccentricity = 0.3f;
            Atmosphere.samples = 4;
            // Uses slot 1 because the light tables are filled from 1. It relies on AddDefaultView
            // having placed an omni light there.
            OmniLights[1].atmosphere = 1;
        } else {
            Radiosity.on = 1;
            Radiosity.count = 20;
        }
        std::string text = scene.Write();
        // Each pass checks both sections: the one switched on must be there and the other must
        // not. In the 3.7 form the atmosphere is written as a media block.
        EXPECT_EQ(Has(text, "media {"), atmosphere);
        // A radiosity setting of the older syntax, which must not slip into the 3.7 form.
        EXPECT_FALSE(Has(text, "distance_maximum"));
        EXPECT_EQ(Has(text, "radiosity {"), !atmosphere);
        ExpectRenders(scene);
    }
}

// ---- Sections -------------------------------------------------------------------------------

class PovSceneText : public ::testing::Test {
protected:
    // gtest calls SetUp after the fixture object, and with it the PovScene member, has been
    // constructed, so this choice is the one the test body sees. Tests that need the 3.7 form set
    // it again themselves.
    void SetUp() override { PovOutputDialect = PovDialect30; }
    PovScene scene;
};

// The date, time and user name are matched as fixed text, so the test depends on the fixture
// supplying a fixed clock and user rather than those of the machine.
TEST_F(PovSceneText, EmptySceneStillGivesACompleteFile) {
    std::string text = scene.Write();
    for (const char* part : {"// MIRDAN version ", "// Date=Friday 03-15-2024.\r\n// Time=14:30:05.\r\n",
                             "// user_name=Tester\r\n\r\n", "// Render # 1\r\n\r\n", "#include \"D:\\POV\\USER.INC\"\r\n",
                             "#include \"D:\\POV\\FIXTURE.INC\"\r\n\r\n", "global_settings {\r\n  adc_bailout 0.003922\r\n",
                             "camera {\r\n", "background { color rgb <0.1961,0.1961,0.2353> }\r\n\r\n",
                             "#declare Default = texture {\r\n  pigment { color rgb <1,1,1> }\r\n  finish { phong 1.0 }\r\n}\r\n\r\n"})
        EXPECT_TRUE(Has(text, part)) << part;
    EXPECT_FALSE(Has(text, "radiosity"));
    // The brace matters: a light writes an "atmosphere off" line of its own, and the check is
    // about the section.
    EXPECT_FALSE(Has(text, "atmosphere {"));
    EXPECT_FALSE(Has(text, "light_source"));
    EXPECT_FALSE(Has(text, "fog {"));
}

TEST_F(PovSceneText, CameraSkyAndRightVectors) {
    scene.SetCamera(0, 0, -10, 0, 0, 0);
    std::string text = scene.Write();
    EXPECT_TRUE(Has(text, "  sky <0,1,0>\r\n  right <1.333333,0,0>\r\n  look_at look_at_vector\r\n")) << Block(text, "camera {");

    // A roll of 90 degrees turns the sky vector from <0,1,0> to <-1,0,0>. The y part is compared
    // with a tolerance because the cosine of 90 degrees does not come out as exactly 0 in floating
    // point.
    CameraTable[CurrentCamera].roll = 90;
    text = scene.Write();
    // The starting values are all different from the expected ones, so a number that was not read
    // cannot pass by accident.
    float x = 0, y = 1, z = 1;
    // If the sky line is missing, find gives npos and substr throws, which gtest also reports as a
    // failure.
    ASSERT_EQ(std::sscanf(text.substr(text.find("  sky <")).c_str(), "  sky <%f,%f,%f>", &x, &y, &z), 3);
    EXPECT_FLOAT_EQ(x, -1);
    EXPECT_NEAR(y, 0, 1e-6);
    EXPECT_EQ(z, 0);

    SetRenderOptionFlag(FlagResolution320x200, 1);
    text = scene.Write();
    std::string camera = Block(text, "camera {");
    // In this mode right is written before sky, while the default form above has it after, so the
    // order is pinned along with the value.
    EXPECT_TRUE(Has(camera, "  right <1.6666,0,0>\r\n  sky <")) << camera;
    EXPECT_FALSE(Has(camera, "1.333333"));
    // The scene was written three times in this test, and the render number follows the completed
    // writes.
    EXPECT_EQ(NbRendu, 3);
}

TEST_F(PovSceneText, LightsByPassAndSwitch) {
    scene.SetCamera(0, 0, -10, 0, 0, 0);
    scene.AddOmni(1, 2, 3);
    scene.AddOmni(4, 5, 6);
    OmniLights[2].on = 0;  // never written
    // This sphere is the visible body of omni light 1: looksLike holds the light's number and
    // looksLikeKind says which light table that number belongs to.
    int bulb = scene.Add(ObjSphere, 0, 0, 0);
    ObjectTable[bulb]->looksLike = 1;
    ObjectTable[bulb]->looksLikeKind = LightOmni;
    Config.GenerateHidden = 1;
    std::string text = scene.Write();
    EXPECT_EQ(Count(text, "light_source"), 1u);
    size_t light = text.find("light_source { // #01");
    // A looks_like block names its object, and POV-Ray needs a name declared before it is used, so
    // such a light has to come after the object's declaration.
    EXPECT_GT(light, text.find("#declare OBJ0001 = sphere {"));
    // POV-Ray moves a looks_like object to the light's position. The translate by <-1,-2,-3>
    // cancels the light's <1,2,3>, so the sphere stays at the origin where it was placed.
    EXPECT_TRUE(Has(text, "light_source { // #01\r\n  <1,2,3>\r\n  color rgb <1,1,1>\r\n  atmosphere off\r\n"
                          "  looks_like {\r\n    object { OBJ0001 translate <-1,-2,-3> }\r\n  }\r\n}\r\n\r\n"))
        << text.substr(light);
}

TEST_F(PovSceneText, CylindricalLightFlareAtItsOwnPlace) {
    scene.SetCamera(0, 0, -10, 0, 0, 0);
    int c = scene.AddCylindrical(1, 2, 3, 0, 0, 0);
    CylindricalLights[c].flare.Set("SUN.FLR");
    std::string text = scene.Write();
    EXPECT_TRUE(Has(text, "  cylinder // #01\r\n  point_at <0,0,0>\r\n  falloff 30\r\n  radius 25\r\n"));
    // The flare file is included after light_loc is declared, so the flare can use the position of
    // this light. With the two lines swapped it would see an undeclared name or the position of an
    // earlier light.
    EXPECT_TRUE(Has(text, "}\r\n\r\n#declare light_loc = <1,2,3>\r\n#include \"D:\\MIRDAN\\OBJECTS\\FLARE\\SUN.FLR\"\r\n"));
}

TEST_F(PovSceneText, CsgSteps) {
    scene.SetCamera(0, 0, -10, 0, 0, 0);
    // Object 1 with union operands only.
    int a = scene.Add(ObjBox, 0, 0, 0);
    int u = scene.Add(ObjSphere, 1, 0, 0);
    ObjectTable[a]->csgRole = CsgBase;
    ObjectTable[u]->csgRole = CsgUnion;
    ObjectTable[u]->csgPartner = a;
    std::string text = scene.Write();
    // The group takes its number from the base, object 1. The operands appear in it by their
    // declared names, and the closing object line is what places the group in the scene.
    EXPECT_TRUE(Has(text, "#declare UNI0001 = union {\r\n  object { OBJ0001 }\r\n  object { OBJ0002 }\r\n}\r\n\r\n"
                          "object { UNI0001 }\r\n\r\n"));

    // Difference and merge: the merge wraps the difference.
    ObjectTable[u]->csgRole = CsgDifference;
    // Shows up as the word inverse inside the operand's reference in the group; the operand's
    // declaration keeps its name.
    ObjectTable[u]->csgInverse = 1;
    int m = scene.Add(ObjCone, 2, 0, 0);
    ObjectTable[m]->csgRole = CsgMerge;
    ObjectTable[m]->csgPartner = a;
    text = scene.Write();
    // The steps form a chain: DIF0001 takes OBJ0001, MER0001 takes DIF0001, and the last name is
    // the one placed. Placing an earlier step as well would draw its shapes twice.
    EXPECT_TRUE(Has(text, "#declare DIF0001 = difference {\r\n  object { OBJ0001 }\r\n  object { OBJ0002 inverse }\r\n}\r\n\r\n"
                          "#declare MER0001 = merge {\r\n  object { DIF0001 }\r\n  object { OBJ0003 }\r\n}\r\n\r\n"
                          "object { MER0001 }\r\n\r\n"));

    // A hidden base written because GenerateHidden is set: no merge step.
    ObjectTable[a]->hidden = 1;
    Config.GenerateHidden = 1;
    text = scene.Write();
    EXPECT_FALSE(Has(text, "MER0001"));
    // With the merge step gone, the difference is the end of the chain and has to be the one
    // placed.
    EXPECT_TRUE(Has(text, "object { DIF0001 }\r\n\r\n"));

    // Without GenerateHidden the hidden base and its group are left out.
    Config.GenerateHidden = 0;
    text = scene.Write();
    EXPECT_FALSE(Has(text, "DIF0001"));
    // The " =" limits the check to the declaration of the object.
    EXPECT_FALSE(Has(text, "OBJ0001 ="));
}

TEST(PovSceneRender, ABaseThatLostItsOperandsStandsAlone) {
    // Deleting or unlinking the last operand leaves the base a base: it is
    // still placed in the scene, by itself.
    PovScene scene;
    scene.AddDefaultView();
    const int base = scene.Add(ObjBox, 0, 0, 0, 1);
    const int operand = scene.Add(ObjSphere, 0.5f, 0, 0, 1);
    ObjectTable[base]->csgRole = CsgBase;
    ObjectTable[operand]->csgRole = CsgDifference;
    ObjectTable[operand]->csgPartner = base;
    RemoveSceneObject(operand, 0);
    const std::string text = scene.Write();
    EXPECT_TRUE(Has(text, "object { OBJ0001 }\r\n\r\n")) << text;
    EXPECT_FALSE(Has(text, "DIF0001"));
    ExpectRenders(scene);
}

TEST_F(PovSceneText, NewCylinderAndTransformRules) {
    scene.SetCamera(0, 0, -10, 0, 0, 0);
    int k = scene.Add(ObjCylinder, 0, 0, 0, 1);
    std::string text = scene.Write();
    // Scale 1, no rotation and a position at the origin leave no transform lines at all: hollow is
    // followed directly by the closing brace.
    EXPECT_TRUE(Has(text, "// Object 00001: Cyli0000\r\n\r\ncylinder {\r\n  <0, 1,0>,\r\n  <0,-1,0>,\r\n  1.0000\r\n"
                          "  texture {\r\n    pigment { color rgb <0.67,0.67,0.67> }\r\n  }\r\n  hollow\r\n}\r\n\r\n"))
        << Block(text, "// Object 00001");

    // A scale factor nearer to 0 than 0.0001 is written as 0.0001 with its sign kept, so 0 becomes
    // 0.0001 and -0.00001 becomes -0.0001. A zero scale would flatten the object to nothing.
    struct Case {
        float scale[3];
        const char* line;
    } cases[] = {
        {{1, 1, 0}, "  scale <1,1,0.0001>\r\n"},
        {{-2, 1, 1}, "  scale <-2,1,1>\r\n"},           // a mirror keeps its sign
        {{1, -0.00001f, 3}, "  scale <1,-0.0001,3>\r\n"},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) ObjectTable[k]->scale[i] = c.scale[i];
        EXPECT_TRUE(Has(scene.Write(), c.line)) << c.line;
    }
    // Back to 1, so that no scale line comes between hollow and rotate in the texts expected
    // below.
    for (float& s : ObjectTable[k]->scale) s = 1;
    scene.Rotate(k, 10, -20, 30);
    ObjectTable[k]->translate[1] = -2;  // user y 2
    text = scene.Write();
    // The x and y angles change sign and z keeps its own. The -20 counts as 340 and is written as
    // -340, the same turn as 20. Rotate comes before translate because POV-Ray applies them in
    // written order around the origin; the other way round the object would swing away from its
    // place.
    EXPECT_TRUE(Has(text, "  hollow\r\n  rotate <-10,-340,30>\r\n  translate <0,2,0>\r\n}\r\n")) << Block(text, "// Object 00001");
    // With scaleTexture clear the texture follows the transforms.
    ObjectTable[k]->scaleTexture = 0;
    text = scene.Write();
    // In POV-Ray a transform also acts on a texture written before it. Placed after rotate and
    // translate, the texture is left out of them and keeps its own position and size.
    EXPECT_TRUE(Has(text, "  1.0000\r\n  rotate <-10,-340,30>\r\n  translate <0,2,0>\r\n  texture {\r\n"))
        << Block(text, "// Object 00001");
}

TEST_F(PovSceneText, PlanesTorusAndMissingTextures) {
    scene.SetCamera(0, 0, -10, 0, 0, 0);
    int plane = scene.Add(ObjPlaneY, 0, -1, 0, 3);
    scene.Rotate(plane, 0, 0, 45);
    int torus = scene.Add(ObjTorus, 0, 0, 0, 1);
    ObjectTable[torus]->shape[0] = 1;
    ObjectTable[torus]->shape[1] = 0.25f;
    int missing = scene.Add(ObjSphere, 0, 0, 0, 1);
    scene.Texture(missing, "Nowhere");
    ObjectTable[missing]->castShadows = 0;
    std::string text = scene.Write();
    std::string planeText = Block(text, "// Object 00001");
    // The plane was added with size 3, yet no scale is written: a plane is endless, so a size
    // means nothing for it. Its rotation and position still count.
    EXPECT_FALSE(Has(planeText, "scale")) << planeText;
    EXPECT_TRUE(Has(planeText, "  hollow\r\n  rotate <0,0,45>\r\n  translate <0,-1,0>\r\n")) << planeText;
    // The y factor comes from the minor radius: 1 / 0.25 = 4.
    EXPECT_TRUE(Has(Block(text, "// Object 00002"), "  hollow\r\n  scale <1,4,1>\r\n")) << Block(text, "// Object 00002");
    // A texture name that is not in the library is replaced by the Default texture, which the
    // scene declares itself, so the file still parses.
    EXPECT_TRUE(Has(Block(text, "// Object 00003"), "  <0,0,0>,1\r\n  texture { Default }\r\n  hollow\r\n  no_shadow\r\n}\r\n"))
        << Block(text, "// Object 00003");
}

TEST_F(PovSceneText, FinishOverridesAndTextureTransform) {
    scene.SetCamera(0, 0, -10, 0, 0, 0);
    int k = scene.Add(ObjSphere, 0, 0, 0, 1);
    SceneObject& o = *ObjectTable[k];
    // A finish value is written when its switch in finishOn is set. The number itself is held in
    // hundredths, so 45 becomes 0.45.
    o.finishOn[FinishSpecular] = 1;
    o.finish.specular = 45;
    o.textureScale[1] = -2;
    o.textureRotate[1] = 30;
    o.textureTranslate[2] = 1;
    std::string text = scene.Write();
    // The texture scale loses its sign, so -2 becomes 2, whereas an object's scale keeps it. The y
    // rotation and the z translation are written negated, 30 as -30 and 1 as -1.
    EXPECT_TRUE(Has(text, "    scale <1,2,1>\r\n    rotate <0,-30,0>\r\n    translate <0,0,-1>\r\n"
                          "    finish {\r\n      specular 0.45\r\n    }\r\n  }\r\n"))
        << Block(text, "// Object 00001");

    // Fading moves into the interior in the 3.7 form.
    o.finishOn[FinishFadeDistance] = 1;
    o.finish.fadeDistance = 150;
    // Switching the dialect between two writes is enough: the scene holds no dialect of its own
    // and is not rebuilt.
    PovOutputDialect = PovDialect37;
    text = scene.Write();
    EXPECT_TRUE(Has(text, "    finish {\r\n      specular 0.45\r\n    }\r\n  }\r\n  interior {\r\n    fade_distance 1.50\r\n  }\r\n"))
        << Block(text, "// Object 00001");
}

TEST_F(PovSceneText, BlobGroupsInGroupOrder) {
    scene.SetCamera(0, 0, -10, 0, 0, 0);
    int a = scene.Add(ObjSphericalBlob, 0, 0, 0, 1);
    int b = scene.Add(ObjCylindricalBlob, 1, 0, 0, 1);
    int hidden = scene.Add(ObjSphericalBlob, 2, 0, 0, 1);
    // shape[2] is the blob's group number. The first object is put in group 2 and the second in
    // group 1, so writing in object order and writing in group order give different results.
    ObjectTable[a]->shape[2] = 2;
    ObjectTable[b]->shape[2] = 1;
    ObjectTable[b]->shape[1] = 0.4f;
    ObjectTable[a]->shape[1] = 0.7f;
    ObjectTable[hidden]->shape[2] = 3;
    ObjectTable[hidden]->hidden = 1;  // its group has nothing to write
    std::string text = scene.Write();
    // The threshold tells the groups apart: 0.4 belongs to the cylinder in group 1 and 0.7 to the
    // sphere in group 2.
    size_t first = text.find("blob {\r\n  threshold 0.4\r\n  cylinder {");
    size_t second = text.find("blob {\r\n  threshold 0.7\r\n  sphere {");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_EQ(Count(text, "blob {"), 2u);
    EXPECT_TRUE(Has(text, "    hollow") == false);
    // Blob components are written inside their group's block, so they get no object heading of
    // their own.
    EXPECT_FALSE(Has(text, "// Object 00001"));
}

TEST_F(PovSceneText, SharedMeshIsDeclaredOnce) {
    scene.SetCamera(0, 0, -10, 0, 0, 0);
    int mesh = scene.AddRawMesh(0, 0, 0);
    // The copy refers to the same mesh as the original, so both objects should be placed from the
    // one declaration.
    scene.CopyObject(mesh, 2, 0, 0);
    std::string text = scene.Write();
    EXPECT_EQ(Count(text, "#declare MESH0000 = object {\r\n  mesh {\r\n"), 1u);
    EXPECT_EQ(Count(text, "object {\r\n  MESH0000\r\n"), 2u);
    // Counted over the whole file: writing the triangles again for the copy would double the
    // number.
    EXPECT_EQ(Count(text, "triangle {"), 6u);  // the degenerate one is dropped
}

TEST_F(PovSceneText, MeshObjectsTakePartInCsgUnderTheirOwnName) {
    scene.SetCamera(0, 0, -10, 0, 0, 0);
    int base = scene.AddRawMesh(0, 0, 0);
    int cut = scene.Add(ObjSphere, 0, 0, 0);
    ObjectTable[base]->csgRole = CsgBase;
    ObjectTable[cut]->csgRole = CsgDifference;
    ObjectTable[cut]->csgPartner = base;
    std::string text = scene.Write();
    // The mesh keeps its shared name and OBJ0001 wraps it. The CSG steps can then name their
    // operands by object number, whatever the type of the object.
    EXPECT_TRUE(Has(text, "#declare OBJ0001 = object {\r\n  MESH0000\r\n")) << Block(text, "// Object 00001");
    EXPECT_TRUE(Has(text, "#declare DIF0001 = difference {\r\n  object { OBJ0001 }\r\n  object { OBJ0002 }\r\n}"));
}

TEST_F(PovSceneText, LooksLikeOfAnObjectNotWritten) {
    // The light's only looks_like object is hidden: the light goes to the
    // first pass without a looks_like block naming an undeclared object.
    scene.SetCamera(0, 0, -10, 0, 0, 0);
    scene.AddOmni(1, 2, 3);
    int bulb = scene.Add(ObjSphere, 0, 0, 0);
    ObjectTable[bulb]->looksLike = 1;
    ObjectTable[bulb]->looksLikeKind = LightOmni;
    ObjectTable[bulb]->hidden = 1;
    std::string text = scene.Write();
    EXPECT_EQ(Count(text, "light_source"), 1u);
    EXPECT_FALSE(Has(text, "looks_like"));
    // Being ahead of the Default texture shows that the light was written in the first pass,
    // before the objects. A light with a looks_like object waits until that object has been
    // declared.
    EXPECT_LT(text.find("light_source"), text.find("#declare Default"));
}

TEST_F(PovSceneText, HiddenObjectsOnlyWithGenerateHidden) {
    scene.SetCamera(0, 0, -10, 0, 0, 0);
    int k = scene.Add(ObjSphere, 0, 0, 0);
    ObjectTable[k]->hidden = 1;
    EXPECT_FALSE(Has(scene.Write(), "sphere {"));
    Config.GenerateHidden = 1;
    EXPECT_TRUE(Has(scene.Write(), "sphere {"));
}

TEST_F(PovSceneText, AccentsConvertInFormatsOnly) {
    scene.SetCamera(0, 0, -10, 0, 0, 0);
    int k = scene.Add(ObjSphere, 0, 0, 0);
    SetText(ObjectTable[k]->name, "Caf\x82");  // CP437 e-acute
    std::string text = scene.Write();
    // The name reaches the comment byte for byte: 0x82 is neither replaced by a plain letter nor
    // turned into UTF-8.
    EXPECT_TRUE(Has(text, "// Object 00001: Caf\x82\r\n"));
}

TEST_F(PovSceneText, NoNotANumberWhateverTheValues) {
    PovOutputDialect = PovDialect37;
    // The values set from here on are meant to end up as divisors or lengths of zero: the view
    // direction, the field of view, the picture height, the torus's minor radius, the height
    // field's height and the fog distance.
    scene.SetCamera(0, 0, 0, 0, 0, 0);  // eye on its look_at point
    CameraTable[CurrentCamera].fov = 0;
    CameraTable[CurrentCamera].focalBlur = 1;
    SetRenderOptionFlag(FlagResolutionOther, 1);
    Config.ResolutionY = 0;
    scene.AddOmni(2, 3, -4);
    int torus = scene.Add(ObjTorus, 0, 0, 0);  // minor radius 0
    int field = scene.Add(ObjHeightField, 0, 0, 0);
    SetText(ObjectTable[field]->sourceFile, "D:\\HF\\HILL.TGA");
    ObjectTable[field]->hfMaxHeight = 0;
    // NaN compares false with everything, so a plain "less than the minimum" test lets it through;
    // the writer needs a check that catches it.
    ObjectTable[torus]->scale[0] = NAN;
    FogLayers[0].on = 1;
    FogLayers[0].distance = 0;
    std::string text = scene.Write();
    ASSERT_FALSE(text.empty());
    EXPECT_FALSE(Has(text, "nan"));
    EXPECT_FALSE(Has(text, "inf"));
    PovRayRun run = scene.Render();
    // Checks the exit code alone. Warnings about such an extreme scene are acceptable here, which
    // is why ExpectRenders is not used.
    EXPECT_EQ(run.exitCode, 0) << Describe(run);
}

TEST_F(PovSceneText, SweepOfFourVertices) {
    scene.SetCamera(0, 0, -10, 0, 0, 0);
    int k = scene.Add(ObjBSplinePath, 0, 0, 0, 1);
    scene.SetPathVertices(k, {-3, 0, 0, 0.5f, -1, 2, 0, 0.5f, 1, 2, 1, 0.5f, 3, 0, 1, 0.5f});
    std::string text = Block(scene.Write(), "// Object 00001");
    // Samples 0..14 and the end vertex; one cone between each pair.
    EXPECT_EQ(Count(text, "    sphere { <"), 16u);
    EXPECT_EQ(Count(text, "    cone {\r\n"), 15u);
    EXPECT_TRUE(Has(text, "  merge {\r\n    sphere { <-3,0,0>,0.5 }\r\n")) << text;
    // The last vertex gives the last sphere, and a cone follows it directly, so the spheres are
    // written first and the cones after them.
    EXPECT_TRUE(Has(text, "    sphere { <3,0,1>,0.5 }\r\n    cone {")) << text;
    // Equal radii: a cone of that radius at both ends.
    EXPECT_TRUE(Has(text, ",0.5\r\n      <")) << text;
}

TEST_F(PovSceneText, NoNotANumberFromAnyFieldValue) {
    // Besides zeros and values that are not finite, the list holds numbers that go wrong in float
    // arithmetic: 1e-30 squared underflows to 0, and 3e38 doubled overflows to infinity.
    const float odd[] = {0.0f, -0.0f, 1e-30f, -1e-30f, 3e38f, -3e38f, NAN, INFINITY, -INFINITY, 1.0f, -2.5f};
    // Wraps around the 11 values, so an index may run past the end: pick(12) is odd[1], the
    // negative zero.
    auto pick = [&](int i) { return odd[static_cast<size_t>(i) % (sizeof odd / sizeof odd[0])]; };
    const int types[] = {ObjCylinder, ObjSphere, ObjTorus, ObjTube, ObjPlaneX, ObjRing, ObjQuarterTube, ObjTruncatedCone,
                         ObjHalfSphere, ObjQuarterTorus, ObjSphericalBlob, ObjCylindricalBlob, ObjSuperellipsoid,
                         ObjHeightField, ObjExtruded, ObjLathe};
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        // The fixture's scene lives through all the rounds, so it is emptied here; otherwise
        // objects and lights would pile up from round to round.
        EmptyScene();
        scene.SetCamera(pick(round), pick(round + 1), pick(round + 2), pick(round + 3), 0, 0);
        CameraTable[CurrentCamera].fov = pick(round + 4);
        CameraTable[CurrentCamera].roll = pick(round + 5);
        CameraTable[CurrentCamera].focalBlur = 1;
        CameraTable[CurrentCamera].focalDistance = pick(round + 6);
        int light = scene.AddSpot(pick(round), pick(round + 7), 1, pick(round + 8), 0, 0);
        SpotLights[light].falloff = pick(round + 9);
        SpotLights[light].fade = 1;
        SpotLights[light].fadeDistance = pick(round + 10);
        // Starts at the round and moves on by one for each type, so a type meets a different mix
        // of values in each round.
        int i = round;
        for (int type : types) {
            int k = scene.Add(type, pick(i), pick(i + 1), pick(i + 2), 1);
            SceneObject& o = *ObjectTable[k];
            // The offsets give each field its own part of the list. For the first type in round 0,
            // shape gets -1e-30, 3e38 and -3e38, scale gets NaN and both infinities, and rotate
            // gets 1, -2.5 and, after wrapping, 0.
            for (int a = 0; a < 3; ++a) {
                o.shape[a] = pick(i + 3 + a);
                o.scale[a] = pick(i + 6 + a);
                o.rotate[a] = pick(i + 9 + a);
                o.textureScale[a] = pick(i + 2 + a);
            }
            o.hfMaxHeight = pick(i + 4);
            o.waterLevel = pick(i + 5);
            o.finishOn[FinishIor] = 1;
            o.finish.ior = pick(i + 7);
            // These two types are built from a vertex list, so they also get odd coordinates in
            // their first and last points, with ordinary points in between.
            if (type == ObjExtruded || type == ObjLathe)
                scene.SetVertices(k, {pick(i), pick(i + 1), 0, 1, 0, 0, 0, 1, 0, pick(i + 2), pick(i + 3), 0});
            ++i;
        }
        Atmosphere.on = 1;
        Atmosphere.distance = pick(round + 2);
        Atmosphere.scattering = pick(round + 3);
        // Both forms are written from the same scene, since each has formatting of its own. The
        // text is searched but not rendered.
        for (uint8_t dialect : {PovDialect30, PovDialect37}) {
            PovOutputDialect = dialect;
            std::string text = scene.Write();
            ASSERT_FALSE(text.empty());
            for (const char* bad : {"nan", "inf", "NAN", "INF"}) EXPECT_FALSE(Has(text, bad)) << bad << " in dialect " << int(dialect);
        }
    }
}

TEST_F(PovSceneText, NoCameraWritesADefaultView) {
    std::string text = scene.Write();
    EXPECT_TRUE(Has(text, "#declare location_vector = <0,2,-10>\r\n#declare look_at_vector  = <0,0,0>\r\n"));
    EXPECT_TRUE(Has(text, "  direction <0,0,1.303>\r\n"));
}

TEST_F(PovSceneText, BadDirectoriesWriteNothing) {
    Config.PathToPovScene = "D:\\MISSING";
    // Called directly because the return value is under test here: 0 means that the write was
    // refused.
    EXPECT_EQ(WritePovScene(), 0);
    EXPECT_EQ(NbRendu, 1);
    ASSERT_GE(RecordedMessageCount(), 1);
    std::string box = RecordedMessageAt(RecordedMessageCount() - 1).text;
    // In recorded message boxes "|" separates the lines. The box names both folders, so the user
    // can see which one is wrong.
    EXPECT_TRUE(Has(box, "Invalid path|The dir for POV-Ray output files isn't valid !|")) << box;
    EXPECT_TRUE(Has(box, "POV : D:\\MISSING|IMG : D:\\IMAGES")) << box;
}

// ---- The scene's texture include --------------------------------------------------------

TEST_F(PovSceneText, SceneIncludeCopiesUsedBlocks) {
    // Red is declared twice in this library and Blue once, and a comment line sits inside the
    // first Red, so one file covers repeats, unused blocks and comments.
    scene.drive.folder.Write("TEXTURE/MIRDAN.INC",
                             "// Library\r\n#declare Red = texture {\r\n  pigment { color rgb <1,0,0> }\r\n"
                             "// a comment line left out\r\n}\r\n#declare Blue = texture { pigment { color rgb <0,0,1> } }\r\n"
                             "#declare Red = texture { pigment { color rgb <0.9,0,0> } }\r\n");
    // The list file starts with the path of the include it belongs to, followed by a line for each
    // texture that begins with its name.
    scene.drive.folder.Write("TEXTURE/MIRDAN.TEX", "D:\\TEXTURE\\MIRDAN.INC\r\nRed a b\r\nBlue a b\r\n");
    scene.Texture(scene.Add(ObjSphere, 0, 0, 0), "Red");
    scene.Add(ObjSphere, 0, 0, 0);
    scene.Texture(scene.Add(ObjSphere, 0, 0, 0), "Red");
    ASSERT_EQ(WriteSceneTextureInclude(), 1);
    std::string inc = ReadHostFile(scene.Host("POV/FIXTURE.INC"));
    // The 2 counts the copied blocks, which are the two declarations of Red; the two objects using
    // Red do not add to it. The order is kept because in POV-Ray a later #declare replaces an
    // earlier one, so swapping them would change the colour.
    EXPECT_TRUE(Has(inc, "// From=D:\\TEXTURE\\MIRDAN.INC\r\n// For=D:\\SCENE\\FIXTURE.SCN\r\n// Textures found=2\r\n\r\n"
                         "#declare Red = texture {\r\n  pigment { color rgb <1,0,0> }\r\n}\r\n"
                         "#declare Red = texture { pigment { color rgb <0.9,0,0> } }\r\n"))
        << inc;
    EXPECT_FALSE(Has(inc, "Blue"));
    EXPECT_FALSE(Has(inc, "comment line"));
}

TEST_F(PovSceneText, SceneIncludeNeverReplacesTheLibrary) {
    // A scene named like the library in the library's own folder.
    Config.PathToPovScene = "D:\\TEXTURE";
    // The include takes the scene's name in the POV folder, so it would be D:\TEXTURE\MIRDAN.INC,
    // which is the library itself. The call has to refuse, and the file must stay as it was.
    SceneFileName = "MIRDAN.SCN";
    std::string before = ReadHostFile(scene.Host("TEXTURE/MIRDAN.INC"));
    scene.Add(ObjSphere, 0, 0, 0);
    EXPECT_EQ(WriteSceneTextureInclude(), 0);
    EXPECT_EQ(ReadHostFile(scene.Host("TEXTURE/MIRDAN.INC")), before);
}

TEST_F(PovSceneText, TextureCheckBeforeARender) {
    scene.Texture(scene.Add(ObjSphere, 0, 0, 0), "Gold_Bright");
    int lost = scene.Add(ObjSphere, 0, 0, 0);
    scene.Texture(lost, "Lost_Texture");
    // The argument decides how a missing texture is treated: 1 lets it pass, 2 refuses, and 0 asks
    // the user, whose answer becomes the result.
    EXPECT_EQ(CheckTexturesInLibrary(1), 1);
    EXPECT_EQ(CheckTexturesInLibrary(2), 0);
    MessageBoxAutoAnswer = 1;  // Cancel
    ClearRecordedMessages();
    EXPECT_EQ(CheckTexturesInLibrary(0), 0);
    ASSERT_EQ(RecordedMessageCount(), 1);
    EXPECT_TRUE(Has(RecordedMessageAt(0).text, "Sphe0001 [Lost_Texture]|0001 objects have a texture that"));
    MessageBoxAutoAnswer = 0;
    EXPECT_EQ(CheckTexturesInLibrary(0), 1);
    Config.AnalyseTexture = 0;
    // With the analysis switched off the same call that gave 0 above gives 1, although the texture
    // is still missing.
    EXPECT_EQ(CheckTexturesInLibrary(2), 1);
}

TEST_F(PovSceneText, UserAbortKeepsTheLastCompleteFile) {
    scene.SetCamera(0, 0, -10, 0, 0, 0);
    scene.Add(ObjSphere, 0, 0, 0);
    int blob = scene.Add(ObjSphericalBlob, 1, 0, 0);
    std::string complete = scene.Write();
    ASSERT_FALSE(complete.empty());
    // The two sections look for the key separately, so both need a pass of their own.
    for (bool inBlobs : {true, false}) {
        SCOPED_TRACE(inBlobs ? "blob section" : "object section");
        // As a plain sphere the second object leaves no blob group to write, so the Esc can be met
        // only among the objects.
        ObjectTable[blob]->type = inBlobs ? ObjSphericalBlob : ObjSphere;
        TestResetPlatform();
        // Queued before the call, because the write runs to its end without returning to the test.
        // The reset above comes first so that it cannot discard this key.
        TestPushKeyByte(27);  // Esc
        const int32_t before = NbRendu;
        EXPECT_EQ(WritePovScene(), 0);
        EXPECT_EQ(NbRendu, before);
        // Compared with the earlier output in full: an aborted write must not leave a cut-off file
        // or an empty one in its place.
        EXPECT_EQ(ReadHostFile(scene.Host("POV/FIXTURE.POV")), complete);
    }
}

TEST_F(PovSceneText, ProgressGaugeFollowsTheObjectsAndTheWindowCloses) {
    scene.SetCamera(0, 0, -10, 0, 0, 0);
    for (int i = 0; i < 3; ++i) scene.Add(ObjSphere, static_cast<float>(i), 0, 0);
    for (bool aborted : {false, true}) {
        SCOPED_TRACE(aborted ? "aborted" : "complete");
        ResetWindowState();
        // Cleared by hand so that the position reached in the complete pass cannot be mistaken for
        // progress in the aborted one.
        GaugePositions[0] = 0;
        TestResetPlatform();
        if (aborted) TestPushKeyByte(27);  // Esc at the first object
        EXPECT_EQ(WritePovScene(), aborted ? 0 : 1);
        // The gauge reached the last object (the first of three when
        // aborted), and nothing stays open.
        if (aborted)
            EXPECT_LT(GaugePositions[0], 100);
        else
            EXPECT_GT(GaugePositions[0], 200);
        EXPECT_EQ(OpenWindowCount(), 0);
    }
}

TEST_F(PovSceneText, ExportAsksAndWritesBothFiles) {
    EXPECT_EQ(ExportPovSource(3), 0);  // no object
    scene.Texture(scene.Add(ObjSphere, 0, 0, 0), "Gold_Bright");
    MessageBoxAutoAnswer = 1;  // Cancel the question about the missing light
    ClearRecordedMessages();
    // Object and texture are in place now, so the missing light is the one question left, and
    // cancelling it stops the export.
    EXPECT_EQ(ExportPovSource(3), 0);
    ASSERT_EQ(RecordedMessageCount(), 1);
    EXPECT_STREQ(RecordedMessageAt(0).text, "Error|There no light(s). Continue anyway ?");
    MessageBoxAutoAnswer = 0;
    EXPECT_EQ(ExportPovSource(3), 1);
    EXPECT_TRUE(Has(ReadHostFile(scene.Host("POV/FIXTURE.INC")), "#declare Gold_Bright = texture {"));
    // The object uses the library texture by its name, which works because the include written by
    // the same export declares it.
    EXPECT_TRUE(Has(ReadHostFile(scene.Host("POV/FIXTURE.POV")), "  Gold_Bright\r\n"));
}

TEST_F(PovSceneText, ExportAsksAboutABlackLightOfAnyKind) {
    scene.AddDefaultView();
    scene.Add(ObjSphere, 0, 0, 0);
    scene.AddSpot(0, 5, -5, 0, 0, 0);   // coloured: no question
    const int cylinder = scene.AddCylindrical(5, 5, -5, 0, 0, 0);
    CylindricalLights[cylinder].red = CylindricalLights[cylinder].green = CylindricalLights[cylinder].blue = 0;
    MessageBoxAutoAnswer = 1;  // Cancel: nothing is written
    ClearRecordedMessages();
    EXPECT_EQ(ExportPovSource(3), 0);
    // Exactly one question: the coloured spot and the default view's light raise none, and the
    // black light is asked about once.
    ASSERT_EQ(RecordedMessageCount(), 1);
    EXPECT_TRUE(Has(RecordedMessageAt(0).text, "SWITCH OFF CYLINDRICAL LIGHT|"));
    // An empty result shows that no scene file was left behind, so the question comes before any
    // writing of it.
    EXPECT_TRUE(ReadHostFile(scene.Host("POV/FIXTURE.POV")).empty());
    MessageBoxAutoAnswer = 0;
    // The light is still black. Accepting the question is enough to go on with the export.
    EXPECT_EQ(ExportPovSource(3), 1);
    EXPECT_TRUE(Has(ReadHostFile(scene.Host("POV/FIXTURE.POV")), "light_source"));
}

}  // namespace
