// Files in folders whose names hold every kind of character a host folder
// may hold: a scene naming them (image texture, image and bump maps, height
// field, raw triangles, the user's include) saves, reloads as saved and
// renders in POV-Ray 3.7 in both output forms, or its POV-Ray file is
// refused in a box naming the path, the file of the last write kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "modeller/core/config.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/render/mapping_data.h"
#include "modeller/render/pov_line.h"
#include "modeller/render/render_files.h"
#include "modeller/render/scene_settings.h"
#include "modeller/shapes/height_field.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/ui/window.h"
#include "platform/dos.h"
#include "scene_fixture.h"
#include "support/scene_invariants.h"
#include "support/scene_text.h"

namespace fs = std::filesystem;

namespace {

// The label only names the test, while the name is the raw bytes of the folder on disk.
// povRayReads picks which half of the test applies.
struct FolderName {
    const char* label;
    const char* name;
    bool povRayReads;   // POV-Ray takes a path through it in a string
};

// The latin-1 name is not valid UTF-8, as a lone E9 byte starts a longer sequence there. The last
// four names hold a character that the writer has to refuse in a path.
const FolderName Folders[] = {
    {"blanks", "Dir  With Space ", true},
    {"percent", "100% %41", true},
    {"hash and semicolon", "#tex;1", true},
    {"braces", "{a}", true},
    {"dollar and quote", "$HOME 'q'", true},
    {"latin-1", "\xE9t\xE9", true},
    {"utf-8", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", true},
    {"double quote", "say \"hi\"", false},
    {"tab", "a\tb", false},
    {"line end", "a\nb", false},
    {"delete", "a\x7F", false},
};

// The recorded boxes one per line, used both to search for the refusal and to explain a failed
// check.
std::string Messages() {
    std::string text;
    for (int i = 0; i < RecordedMessageCount(); ++i) text += std::string(RecordedMessageAt(i).text) + "\n";
    return text;
}

class PathCharacters : public ::testing::TestWithParam<FolderName> {};

TEST_P(PathCharacters, SceneFilesNamingThemRoundTripAndRenderOrAreRefused) {
    const FolderName& folder = GetParam();
    PovScene scene;
    const std::string host = scene.Host(folder.name);
    fs::create_directories(host);
    fs::copy_file(scene.Host("MAPS/CHECKER.TGA"), host + "/CHECKER.TGA");
    fs::copy_file(scene.Host("HF/HILL.TGA"), host + "/HILL.TGA");
    fs::copy_file(std::string(MIRDAN_SOURCE_DIR) + "/data/TEXTURE/TEX0000.GIF", host + "/TEX.GIF");
    // Two triangles under the heading Body, each line giving three corners of three coordinates.
    scene.drive.folder.Write(std::string(folder.name) + "/S.RAW", "Body\r\n0 0 0 1 0 0 0 1 0\r\n0 0 1 1 0 1 0 1 1\r\n");
    scene.drive.folder.Write(std::string(folder.name) + "/USER.INC", "#declare UserThing = 2\r\n");
    // The scene stores DOS paths, so everything below is built on this form of the folder's name.
    // An empty result would make the other checks meaningless, hence the ASSERT.
    const std::string dos = DosFromHostPath(host);
    ASSERT_FALSE(dos.empty());

    scene.AddDefaultView();
    const int box = scene.Add(ObjBox, -1, 0, 0);
    // A texture text made of # and a path stands for an image file instead of a library texture.
    SetText(ObjectTable[box]->texture, ("#" + dos + "\\TEX.GIF").c_str());
    const int sphere = scene.Add(ObjSphere, 1, 0, 0);
    // The two maps below carry a bare file name, so the odd folder reaches them through the
    // library path.
    Config.Library[1] = dos;
    MapSlot& map = ObjectTable[sphere]->imageMap;
    SetText(map.file, "CHECKER.TGA");
    map.on = 1;
    MapSlot& bump = ObjectTable[sphere]->bumpMap;
    SetText(bump.file, "CHECKER.TGA");
    bump.on = 1;
    bump.amount = 0.5f;
    // A new object becomes ObjectTable[ObjectCount], so each create is followed at once by the
    // call that fills it.
    ASSERT_EQ(CreateSceneObject(ObjHeightField, 0), 1);
    ASSERT_TRUE(BuildHeightField((dos + "\\HILL.TGA").c_str(), 0));
    ASSERT_EQ(CreateSceneObject(ObjRawTriangles, 0), 1);
    SetText(ObjectTable[ObjectCount]->name, "Body");
    SetText(ObjectTable[ObjectCount]->sourceFile, (dos + "\\S.RAW").c_str());
    ASSERT_EQ(ImportRawFile((dos + "\\S.RAW").c_str(), 0), 1);
    Config.PathToSpecificInc = dos + "\\USER.INC";

    // Saved, reloaded without a note, saved again the same.
    ExpectSceneReloadsAsSaved();
    ClearRecordedMessages();
    EXPECT_EQ(CheckRenderFiles(), 1) << Messages();

    for (const uint8_t dialect : {PovDialect30, PovDialect37}) {
        SCOPED_TRACE(dialect == PovDialect30 ? "3.0 form" : "3.7 form");
        PovOutputDialect = dialect;
        // A known text in the output file shows whether a refused write has touched it. Both forms
        // write to this path, so it is laid down again for each.
        scene.drive.folder.Write("POV/FIXTURE.POV", "// the last write\r\n");
        // Without this the refusal of the 3.0 form would still be recorded and would satisfy the
        // search made for the 3.7 form.
        ClearRecordedMessages();
        const std::string pov = scene.Write();
        if (folder.povRayReads) {
            ASSERT_FALSE(pov.empty()) << Messages();
            EXPECT_FALSE(HasNonFiniteNumber(pov));
            if (dialect == PovDialect37) {
                const PovRayRun run = scene.Render();
                EXPECT_EQ(run.exitCode, 0) << Describe(run);
                EXPECT_FALSE(run.parseError) << Describe(run);
                // gtest evaluates the streamed part only when the check fails, so front() is not
                // called on an empty list.
                EXPECT_TRUE(UnexpectedWarnings(run).empty()) << UnexpectedWarnings(run).front();
            }
        } else {
            EXPECT_TRUE(pov.empty()) << pov;
            // An empty text alone could come from another failure; the box has to give the path as
            // the reason.
            EXPECT_NE(Messages().find("POV-Ray can't read the path"), std::string::npos) << Messages();
            EXPECT_EQ(ReadHostFile(scene.Host("POV/FIXTURE.POV")), "// the last write\r\n");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, PathCharacters, ::testing::ValuesIn(Folders),
                         [](const ::testing::TestParamInfo<FolderName>& info) {
                             std::string name;
                             // gtest takes no blanks or punctuation in these names, so "latin-1"
                             // becomes "latin_1". Labels must still differ after that, as two
                             // equal test names are rejected. The cast is needed because isalnum
                             // is undefined for negative char values.
                             for (const char* c = info.param.label; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

}  // namespace
