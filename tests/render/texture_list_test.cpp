// The texture library list: its reading rules, the declare-line test, and
// the default library shipped in data/TEXTURE rendered by POV-Ray 3.7.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/render/texture_library.h"
#include "modeller/ui/window.h"
#include "support/povray_run.h"
#include "support/temp_folder.h"
#include "support/test_drive.h"

namespace {

class TextureListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetConfigDefaults();
        ClearRecordedMessages();
    }
    void TearDown() override { ResetConfigDefaults(); }

    // Writes the list as D:\MIRDAN.TEX and reads it back through Config. The setting stays in
    // place afterwards, so a later ReadTextureIncludePath in the same test reads the list written
    // last.
    std::vector<TextureLibraryEntry> Read(const std::string& list, bool convertHash) {
        drive.folder.Write("MIRDAN.TEX", list);
        Config.IncludeTexture = "D:\\MIRDAN.TEX";
        std::vector<TextureLibraryEntry> entries;
        EXPECT_TRUE(ReadTextureLibrary(entries, convertHash));
        return entries;
    }

    TestDrive drive;
};

TEST_F(TextureListTest, ReadsTheListByItsRules) {
    std::vector<TextureLibraryEntry> entries = Read(
        "d:\\lib\\mirdan.inc\r\n"
        "Gold TEX0001.GIF Bright#yellow#gold extra fields\r\n"
        " Skipped TEX0002.GIF Begins#with#a#blank\r\n"
        "\r\n"
        "#Two#Words TEX0003.GIF Hash#identifier\n"
        "Lost TEX0004.GIF No#line#end",
        true);
    // Six lines give three entries: entry 0 stands for the include path line, then come Gold and
    // the hash identifier. The line starting with a blank, the empty line and the last line, which
    // has no line end, add nothing.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].identifier, NoTextureIdentifier);
    EXPECT_EQ(entries[0].thumbnail, " ");
    EXPECT_EQ(entries[1].identifier, "Gold");
    EXPECT_EQ(entries[1].thumbnail, "TEX0001.GIF");
    EXPECT_EQ(entries[1].description, "Bright yellow gold");
    // With convertHash a # becomes a blank, even at the start of an identifier, hence the leading
    // blank here.
    EXPECT_EQ(entries[2].identifier, " Two Words");

    // The check reads identifiers as written, with entry 0 "Default".
    entries = Read("x.inc\r\nGold a b\r\n#Two#Words a b\r\n", false);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].identifier, "Default");
    EXPECT_EQ(entries[2].identifier, "#Two#Words");
    EXPECT_EQ(entries[2].description, "b");

    std::string path;
    EXPECT_TRUE(ReadTextureIncludePath(path));
    // The path was written as x.inc and comes back in upper case.
    EXPECT_EQ(path, "X.INC");
}

TEST_F(TextureListTest, ReadsAtMost999Textures) {
    std::string list = "lib.inc\n";
    for (int i = 0; i < 1200; ++i) list += "T" + std::to_string(i) + " T.GIF d\n";
    std::vector<TextureLibraryEntry> entries = Read(list, true);
    // Entry 0 plus 999 textures makes 1000. T0 sits at index 1, so the last one kept is T998 and
    // the other 201 lines are ignored.
    ASSERT_EQ(entries.size(), 1000u);
    EXPECT_EQ(entries.back().identifier, "T998");
}

TEST_F(TextureListTest, MissingOrEmptyListIsReported) {
    Config.IncludeTexture = "D:\\NONE.TEX";
    std::string path;
    EXPECT_FALSE(ReadTextureIncludePath(path));
    drive.folder.Write("EMPTY.TEX", "");
    Config.IncludeTexture = "D:\\EMPTY.TEX";
    EXPECT_FALSE(ReadTextureIncludePath(path));
    ASSERT_EQ(RecordedMessageCount(), 2);
    EXPECT_NE(std::string(RecordedMessageAt(0).text).find("Can't open the file D:\\NONE.TEX"), std::string::npos);
}

TEST(TextureDeclareLine, SecondFieldAfterBracesAndEquals) {
    // The identifier must be the whole second field, in the same case, and = ends a field even
    // without blanks around it. The comment line has Gold as its second field too and still must
    // not match, so the position alone does not decide.
    struct Case {
        const char* line;
        bool matches;
    } cases[] = {
        {"#declare Gold = texture {", true},
        {"#declare Gold=texture{", true},
        {"  #declare   Gold   =", true},
        {"#declare Golden = texture {", false},
        {"#declare gold = texture {", false},
        {"// Gold is nice", false},
        {"Gold", false},
        {"#declare", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsTextureDeclareLine("Gold", c.line), c.matches) << c.line;
}

// The shipped library: every listed texture has its block, and a scene
// using all of them renders in POV-Ray 3.7 without complaint.
TEST(DefaultTextureLibrary, EveryTextureRendersInPovRay37) {
    const std::string root = std::string(MIRDAN_SOURCE_DIR) + "/data/TEXTURE/";
    std::string list = ReadHostFile(root + "MIRDAN.TEX");
    std::string include = ReadHostFile(root + "MIRDAN.INC");
    ASSERT_FALSE(list.empty());
    // rfind with position 0 tests for a prefix: the include path must be the very first line.
    ASSERT_EQ(list.rfind("TEXTURE\\MIRDAN.INC\r\n", 0), 0u);

    std::vector<std::string> identifiers;
    std::set<std::string> thumbnails;
    size_t start = list.find('\n') + 1;
    while (start < list.size()) {
        size_t end = list.find('\n', start);
        std::string line = list.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        identifiers.push_back(line.substr(0, line.find(' ')));
        // Takes what lies between the first and the last blank. In "Gold TEX0001.GIF
        // Bright#yellow" the blanks are at 4 and 16, so 11 characters from 5 give TEX0001.GIF.
        // This holds while descriptions use # instead of blanks.
        thumbnails.insert(line.substr(line.find(' ') + 1, line.rfind(' ') - line.find(' ') - 1));
        start = end + 1;
    }
    EXPECT_GE(identifiers.size(), 30u);
    // The set drops duplicates, so equal sizes mean that no two textures share a thumbnail.
    EXPECT_EQ(thumbnails.size(), identifiers.size()) << "each texture has its own thumbnail name";
    for (const std::string& id : identifiers)
        EXPECT_NE(include.find("#declare " + id + " = texture {"), std::string::npos) << id;

    TempFolder run;
    std::string scene = "global_settings { assumed_gamma 2.2 }\n#include \"" + root +
                        "MIRDAN.INC\"\ncamera { location <0,0,-14> look_at <0,0,0> }\n"
                        "light_source { <10,20,-30> color rgb <1,1,1> }\n";
    // Lays the spheres out seven to a row, one unit apart. With a radius of 0.45 they do not
    // touch; sphere 9 lands at x = 9 % 7 - 3 = -1, y = 9 / 7 - 3 = -2.
    for (size_t i = 0; i < identifiers.size(); ++i)
        scene += "sphere { <" + std::to_string(static_cast<int>(i % 7) - 3) + "," + std::to_string(static_cast<int>(i / 7) - 3) +
                 ",0>,0.45 texture { " + identifiers[i] + " } }\n";
    run.Write("library.pov", scene);
    run.Write("library.ini", "Version=3.0\n+Ilibrary.pov\n+Olibrary.tga\n+FT +W64 +H48\n");
    PovRayRun result = RunPovRay(run.path(), {"library.ini"});
    EXPECT_EQ(result.exitCode, 0) << Describe(result);
    EXPECT_FALSE(result.parseError) << Describe(result);
    EXPECT_TRUE(UnexpectedWarnings(result).empty()) << Describe(result);
    EXPECT_TRUE(run.Exists("library.tga"));
}

}  // namespace
