// The renderer's options, its directories and the text of "TEXTURE.POV" and
// "POVRAY.INI", in this process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos.h"
#include "support/temp_folder.h"
#include "support/test_drive.h"
#include "tools/thumbs/thumbnail_renderer.h"

namespace {

// Expected texts are whole files compared byte for byte, so an edit to a fixture, even to a
// trailing space, changes what the renderer must produce. The path is a host one, hence the
// forward slashes.
std::string Fixture(const std::string& name) { return ReadHostFile(std::string(MIRDAN_FIXTURES_DIR) + "/thumbs/" + name); }

// What one pass over the options gave back: status is -1 when the run may go on and 1 when it ends
// after a message or the help screen. The parsed values themselves stay in the global Thumbnails,
// where the tests look for them.
struct OptionRun {
    int status = 0;
    std::string screen;
};

// ReadThumbnailOptions on a fresh state, with the screen captured.
OptionRun ReadOptions(std::vector<std::string> args) {
    // The program name goes in before the pointers are taken, because inserting can move the
    // strings and would leave argv dangling. The strings are copies, so the parser gets writable
    // characters.
    args.insert(args.begin(), "galmerin");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    char* text = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    ResetThumbnailRenderer(out);
    OptionRun run;
    run.status = ReadThumbnailOptions(static_cast<int>(argv.size()), argv.data());
    // A memory stream sets text and size only when flushed or closed, so the close has to come
    // before the copy. The buffer is then the caller's to free.
    std::fclose(out);
    run.screen.assign(text, size);
    std::free(text);
    // The renderer was handed the captured stream, which is closed by now; later output needs a
    // live one.
    Thumbnails.out = stdout;
    return run;
}

TEST(ThumbnailOptions, ValuesFollowTheLetterAndAreUpperCased) {
    // Both '-' and '/' start an option, and the word with neither is passed over without ending
    // the parse: -a0.2 after it still counts.
    OptionRun run = ReadOptions({"-pc:\\povray", "-ic:\\mirdan\\texture\\mirdan.tex", "/d", "-t", "-o2", "-lc:\\maps",
                                 "stray", "-a0.2"});
    EXPECT_EQ(run.status, -1) << run.screen;
    EXPECT_EQ(Thumbnails.povrayProgram, "C:\\POVRAY\\POVRAY.EXE");
    EXPECT_EQ(Thumbnails.listPath, "C:\\MIRDAN\\TEXTURE\\MIRDAN.TEX");
    // No option sets this one directly: it is the list path up to and including its last
    // backslash.
    EXPECT_EQ(Thumbnails.thumbnailDirectory, "C:\\MIRDAN\\TEXTURE\\");
    EXPECT_TRUE(Thumbnails.display);
    EXPECT_TRUE(Thumbnails.overwrite);
    EXPECT_EQ(Thumbnails.object, ThumbCone);
    EXPECT_TRUE(Thumbnails.libraryGiven);
    EXPECT_EQ(Thumbnails.libraryPath, "C:\\MAPS");
    EXPECT_TRUE(Thumbnails.antialias);
    EXPECT_EQ(Thumbnails.antialiasAmount, "0.2");
}

TEST(ThumbnailOptions, AntialiasingAmount) {
    const struct {
        const char* option;
        const char* amount;
    } cases[] = {
        {"-a", "0.3"},          // no value
        {"-a0", "0.3"},         // reads as 0
        {"-axyz", "0.3"},       // no number
        {"-a0.2", "0.2"},
        {"-a0.123456", "0.123"},  // cut to its five characters
    };
    // ReadOptions resets the state each time, so the 0.2 of one case can't pass for the result of
    // the next. In the last case the value after the letter is 0.123456, and its first five
    // characters are 0.123.
    for (const auto& c : cases) {
        ReadOptions({c.option});
        EXPECT_EQ(Thumbnails.antialiasAmount, c.amount) << c.option;
    }
}

TEST(ThumbnailOptions, UnknownOptionIsCutToTwoCharacters) {
    // The valid -d ahead of it shows that the parser gets as far as the second option. The message
    // is built from the upper-cased text, so -xyz is reported as -X.
    OptionRun run = ReadOptions({"-d", "-xyz"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.screen, "Unknown option: \"-X\"\n");
}

TEST(ThumbnailOptions, QuestionMarkShowsTheHelpScreen) {
    OptionRun run = ReadOptions({"-?"});
    EXPECT_EQ(run.status, 1);
    // Searching backwards from position 0 can match only there, which makes this a test that the
    // screen starts with the syntax line.
    EXPECT_EQ(run.screen.rfind("    Syntax : galmerin [option(s)]\n", 0), 0u) << run.screen;
    EXPECT_NE(run.screen.find("    Example : galmerin -pc:\\povray -ic:\\mirdan\\mirdan.tex\n"), std::string::npos);
}

TEST(ThumbnailOptions, HostStyleSlashesReadAsBackslashes) {
    // The program directory already ends in a slash here, so POVRAY.EXE is joined without another;
    // -pc:\povray in the first test needs one added.
    ReadOptions({"-i../texture/mirdan.tex", "-p/usr/bin/"});
    EXPECT_EQ(Thumbnails.thumbnailDirectory, "..\\TEXTURE\\");
    EXPECT_EQ(Thumbnails.logPrefix, "TEXTURE\\");
    EXPECT_EQ(Thumbnails.povrayProgram, "\\USR\\BIN\\POVRAY.EXE");
}

// ---- Directories ---------------------------------------------------------------

TEST(ThumbnailDirs, FromTheLibraryPath) {
    TestDrive drive('D');
    // The file is there only to bring the directory WORK into being.
    drive.folder.Write("WORK/keep", "");
    // DOS keeps a current directory for each drive. This sets the one of D: and leaves C: the
    // current drive, which the next check makes sure of, as the table needs both.
    ASSERT_TRUE(DosChangeDirectory("D:\\WORK"));
    ASSERT_EQ(DosGetCurrentDrive(), 2);   // C:
    const struct {
        const char* path;
        const char* directory;
        const char* prefix;
    } cases[] = {
        {"", "", ""},
        {"MIRDAN.TEX", "", "TEXTURE\\"},
        {"C:MIRDAN.TEX", "", "TEXTURE\\"},
        {"D:MIRDAN.TEX", "D:", "D:\\WORK\\"},
        {"..\\TEXTURE\\MIRDAN.TEX", "..\\TEXTURE\\", "TEXTURE\\"},
        {"\\MIRDAN\\TEXTURE\\MIRDAN.TEX", "\\MIRDAN\\TEXTURE\\", "\\MIRDAN\\TEXTURE\\"},
        {"SUB\\MIRDAN.TEX", "SUB\\", "TEXTURE\\SUB\\"},
        {"C:\\MIRDAN\\TEXTURE\\MIRDAN.TEX", "C:\\MIRDAN\\TEXTURE\\", "\\MIRDAN\\TEXTURE\\"},
        {"C:SUB\\MIRDAN.TEX", "C:SUB\\", "TEXTURE\\SUB\\"},
        {"D:\\LIB\\MIRDAN.TEX", "D:\\LIB\\", "D:\\LIB\\"},
        {"D:SUB\\MIRDAN.TEX", "D:SUB\\", "D:\\WORK\\SUB\\"},
    };
    for (const auto& c : cases) {
        // Both start with text in them, so the empty path has to clear them and not just leave
        // them alone.
        std::string directory = "old", prefix = "old";
        DeriveThumbnailDirs(c.path, directory, prefix);
        EXPECT_EQ(directory, c.directory) << c.path;
        EXPECT_EQ(prefix, c.prefix) << c.path;
    }
    // At a drive's root the prefix gets no second backslash.
    ASSERT_TRUE(DosChangeDirectory("D:\\"));
    std::string directory, prefix;
    DeriveThumbnailDirs("D:MIRDAN.TEX", directory, prefix);
    EXPECT_EQ(prefix, "D:\\");
}

// ---- POV-Ray 3.0 text, as the DOS POV-Ray read it ------------------------------------

TEST(ThumbnailFiles, TexturePovText30) {
    ResetThumbnailRenderer();
    // Set after the reset, which leaves the 3.7 form selected.
    Thumbnails.dialect30 = true;
    Thumbnails.includeFile = "C:\\MIRDAN\\TEXTURE\\MIRDAN.INC";
    EXPECT_EQ(BuildTexturePovText("Gold_Bright"), Fixture("TEXTURE-sphere.POV"));
}

TEST(ThumbnailFiles, EachObjectReplacesTheSphereLine) {
    // Each replacement leaves its outermost brace open, since the texture and the closing brace
    // follow in the text shared by all objects. The cut sphere closes its two inner shapes but not
    // the difference. The number 7 is no known object and falls back to the sphere.
    const struct {
        int object;
        const char* lines;
    } cases[] = {
        {ThumbCylinder, "cylinder { <0,0.8,0>,<0,-1,0>,0.9\n"},
        {ThumbCone, "cone { <0,1,0>,0,<0,-1,0>,1\n"},
        {ThumbCutSphere, "difference {\n  sphere { <0, 0, 0>, 1 }\n  box { <0, 1.1, 0>,<1.1,-1.1,-1.1> }\n"},
        {7, "sphere { <0, 0, 0>, 1\n"},
    };
    ResetThumbnailRenderer();
    Thumbnails.dialect30 = true;
    Thumbnails.includeFile = "C:\\MIRDAN\\TEXTURE\\MIRDAN.INC";
    std::string sphere = Fixture("TEXTURE-sphere.POV");
    const std::string sphereLine = "sphere { <0, 0, 0>, 1\n";
    for (const auto& c : cases) {
        Thumbnails.object = c.object;
        std::string expected = sphere;
        // If the fixture lost its sphere line, find would return npos and replace would throw, so
        // the test can't pass by comparing unchanged text.
        expected.replace(expected.find(sphereLine), sphereLine.size(), c.lines);
        EXPECT_EQ(BuildTexturePovText("Gold_Bright"), expected) << c.object;
    }
}

TEST(ThumbnailFiles, PovrayIniText30) {
    ResetThumbnailRenderer();
    Thumbnails.dialect30 = true;
    EXPECT_EQ(BuildPovrayIniText(0), Fixture("POVRAY-default.INI"));

    // ReadOptions resets the renderer, so the dialect has to be chosen again after it.
    ReadOptions({"-lc:\\maps", "-a0.2", "-d", "-i..\\texture\\mirdan.tex"});
    Thumbnails.dialect30 = true;
    EXPECT_EQ(BuildPovrayIniText(7), Fixture("POVRAY-options.INI"));
}

// ---- The 3.7 form ------------------------------------------------------------------

TEST(ThumbnailFiles, PovrayIniText37UsesHostPaths) {
    TempFolder folder;
    // The mixed case and the space both matter: options are upper-cased, yet the text must carry
    // the name as it is on disk, and in quotes.
    folder.Write("My Lib/TEXTURE/keep", "");
    const std::string dos = DosFromHostPath(folder.path());
    ASSERT_FALSE(dos.empty());
    ReadOptions({"-i" + dos + "\\My Lib\\TEXTURE\\MIRDAN.TEX", "-l", "-a"});
    // -L without a path takes the thumbnail directory (as the run does).
    Thumbnails.libraryPath = Thumbnails.thumbnailDirectory;
    // The thumbnail directory ends in a backslash and the -L path must not. The -i above
    // guarantees that there is a character to remove.
    Thumbnails.libraryPath.pop_back();

    const std::string text = BuildPovrayIniText(12);
    const std::string host = folder.path() + "/My Lib/TEXTURE";
    // The picture number is padded to four digits, 12 giving TEX0012, and +a0.3 is the default
    // amount because -a came without one. The spaces before the line ends belong to the expected
    // text.
    EXPECT_EQ(text, "Version=3.0\n-iTEXTURE.POV -o\"" + host + "/TEX0012.tga\" -L\"" + host +
                        "\" \n+ft -p \n+w100 +h100 \n+mb1 \n+x -d +v \n+gaTEX0012.OUT +a0.3  \n+ul +uv");
}

TEST(ThumbnailFiles, TexturePovText37IncludesTheHostPath) {
    TempFolder folder;
    folder.Write("texture/mirdan.inc", "#declare A = texture { pigment { color rgb 1 } }\n");
    ResetThumbnailRenderer();
    // The name is given in capitals while the file on disk is in lower case, so the include line
    // is right only if the path was looked up on the host.
    Thumbnails.includeFile = DosFromHostPath(folder.path()) + "\\TEXTURE\\MIRDAN.INC";
    const std::string text = BuildTexturePovText("A");
    EXPECT_NE(text.find("#include \"" + folder.path() + "/texture/mirdan.inc\"\n"), std::string::npos) << text;
}

}  // namespace
