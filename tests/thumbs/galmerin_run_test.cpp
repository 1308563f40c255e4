// GALMERIN as a program: real POV-Ray renders and TOVRASK conversions of a
// small library, the log, the numbering, and the fatal messages.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "images/image_oracles.h"
#include "platform/process.h"
#include "shared/interface_palette.h"
#include "support/temp_folder.h"

namespace {

// The textures that the lists below refer to. Not_Declared is left out, so a scene that uses it is
// one POV-Ray refuses.
const char* const Include =
    "// three textures\r\n"
    "#declare Red_Plain = texture { pigment { color rgb <1,0,0> } finish { ambient 0.4 } }\r\n"
    "#declare Blue_Check = texture { pigment { checker color rgb <0,0,1> color rgb <1,1,1> scale 0.3 } }\r\n"
    "#declare Green_Shiny = texture { pigment { color rgb <0,1,0> } finish { phong 1 ambient 0.4 } }\r\n";

// An installation as GALMERIN is run in it: the library in TEXTURE, POV-Ray
// behind POVRAY\POVRAY.
struct Home {
    TempFolder folder;
    Home() {
        folder.Write("TEXTURE/MIRDAN.INC", Include);
        std::filesystem::create_directories(folder / "POVRAY");
        // A link to the installed POV-Ray, at the place where -PPOVRAY makes GALMERIN look. A test
        // that wants another program there has to remove the link first.
        std::filesystem::create_symlink("/usr/bin/povray", folder / "POVRAY/POVRAY");
    }
    // Replaces the library list; the include file's line is put in front, so callers pass texture
    // lines alone, each with its CR LF.
    void List(const std::string& lines) const { folder.Write("TEXTURE/MIRDAN.TEX", "TEXTURE\\MIRDAN.INC\r\n" + lines); }
    bool Has(const std::string& relative) const { return folder.Exists(relative); }
};

// The same installation in a folder of that name below a fresh one.
struct NamedHome {
    // Must stay before path: members are built in this order, and path is formed from the root
    // folder.
    TempFolder root;
    std::string path;
    explicit NamedHome(const std::string& name) : path(root / name) {
        root.Write(name + "/TEXTURE/MIRDAN.INC", Include);
        std::filesystem::create_directories(path + "/POVRAY");
        std::filesystem::create_symlink("/usr/bin/povray", path + "/POVRAY/POVRAY");
    }
};

struct ToolRun {
    // Keeps -1 if the program could not be started.
    int status = -1;
    std::string screen;
};

// TOVRASK's folder comes first, followed by the system's programs. A test hides or replaces
// TOVRASK by passing another path.
std::string ToolsPath() { return std::filesystem::path(MIRDAN_TOVRASK_EXE).parent_path().string() + ":/usr/bin:/bin"; }

// The program in an installation's folder, keys on its standard input.
ToolRun GalmerinIn(const std::string& folder, std::vector<std::string> arguments, const std::string& keys,
                   const std::string& path);
// The default key is the ENTER that answers the question before rendering.
ToolRun Galmerin(const Home& home, std::vector<std::string> arguments, const std::string& keys = "\r",
                 const std::string& path = ToolsPath()) {
    return GalmerinIn(home.folder.path(), std::move(arguments), keys, path);
}
ToolRun GalmerinIn(const std::string& folder, std::vector<std::string> arguments, const std::string& keys,
                   const std::string& path) {
    {
        // The inner block ends with the file closed, so the keys are on disk before the program
        // opens them as its standard input.
        FILE* file = std::fopen((folder + "/keys.txt").c_str(), "wb");
        std::fwrite(keys.data(), 1, keys.size(), file);
        std::fclose(file);
    }
    ProcRequest request;
    request.program = MIRDAN_GALMERIN_EXE;
    request.arguments = std::move(arguments);
    // The environment is passed on except for PATH, which is set once below; two entries would
    // leave it open which one counts. The comparison is made at the start only, so a name like
    // MANPATH stays.
    for (const std::string& entry : EnvSnapshot())
        if (entry.rfind("PATH=", 0) != 0) request.environment.push_back(entry);
    request.environment.push_back("PATH=" + path);
    // The list, the include file and POV-Ray's folder are given relative to the installation, so
    // the program has to start there.
    request.directory = folder;
    request.stdinFile = folder + "/keys.txt";
    request.stdoutFile = folder + "/screen.txt";
    // Both streams go into one file, so a message is found in screen whichever stream it was
    // written to.
    request.stderrFile = request.stdoutFile;
    ToolRun run;
    EXPECT_EQ(ProcRunAndWait(request, run.status), ProcOk);
    run.screen = ReadHostFile(folder + "/screen.txt");
    return run;
}

// Written as on DOS, with backslashes and without drive or leading folder; GALMERIN resolves them
// on the host.
const std::vector<std::string> Options = {"-PPOVRAY", "-ITEXTURE\\MIRDAN.TEX"};

// The palette colour at a pixel of a thumbnail.
struct Rgb {
    int red, green, blue;
};
// Looks up the index in the GIF's own palette. The picture must have been decoded and the point
// must lie inside it; neither is checked here.
Rgb ThumbnailPixel(const DecodedGif& gif, int x, int y) {
    const uint8_t index = gif.pixels[static_cast<size_t>(y) * gif.width + x];
    return {gif.palette[index][0], gif.palette[index][1], gif.palette[index][2]};
}

// A failed ASSERT leaves only this helper, not the test that called it, so the calling test goes
// on with its other checks.
void ExpectInterfaceThumbnail(const DecodedGif& gif, const std::string& name) {
    ASSERT_TRUE(gif.ok) << name;
    EXPECT_EQ(gif.signature, "GIF87a") << name;
    EXPECT_EQ(gif.width, 100) << name;
    EXPECT_EQ(gif.height, 100) << name;
    ASSERT_EQ(gif.colourCount, 256) << name;
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c) ASSERT_EQ(gif.palette[i][c], InitialInterfacePalette[i][c]) << name << " " << i;
}

TEST(GalmerinRun, RendersTheMissingThumbnailsOfASmallLibrary) {
    Home home;
    home.List("Red_Plain TEXTURE\\TEX0000.GIF Plain#red\r\n"
              "Blue_Check TEXTURE\\TEX0001.GIF Blue#checker\r\n"
              "Green_Shiny TEXTURE\\TEX0002.GIF Shiny#green\r\n");
    ToolRun run = Galmerin(home, Options);
    ASSERT_EQ(run.status, 0) << run.screen;
    EXPECT_NE(run.screen.find("Include file : <TEXTURE\\MIRDAN.INC>\n"), std::string::npos) << run.screen;
    // Progress numbers count from zero, so the second texture is [001].
    EXPECT_NE(run.screen.find("\r[001] Blue_Check -- TEX0001.GIF-- will be rendered...\n  Image name : TEXTURE\\TEX0001.TGA\n"),
              std::string::npos)
        << run.screen;
    EXPECT_NE(run.screen.find("\nGALMERIN.LOG created.\n"), std::string::npos);

    // The log is compared byte by byte: the include line, then one line per texture rendered, with
    // names padded so that the second column lines up. The library's folder is put before the
    // thumbnail's path from the list, which already has it, so TEXTURE appears twice.
    EXPECT_EQ(home.folder.Read("TEXTURE/GALMERIN.LOG"),
              "TEXTURE\\MIRDAN.INC\r\n"
              "Red_Plain                      TEXTURE\\TEXTURE\\TEX0000.GIF\r\n"
              "Blue_Check                     TEXTURE\\TEXTURE\\TEX0001.GIF\r\n"
              "Green_Shiny                    TEXTURE\\TEXTURE\\TEX0002.GIF\r\n");

    const DecodedGif red = DecodeGifWithGiflib(home.folder / "TEXTURE/TEX0000.GIF");
    const DecodedGif blue = DecodeGifWithGiflib(home.folder / "TEXTURE/TEX0001.GIF");
    const DecodedGif green = DecodeGifWithGiflib(home.folder / "TEXTURE/TEX0002.GIF");
    ExpectInterfaceThumbnail(red, "red");
    ExpectInterfaceThumbnail(blue, "blue");
    ExpectInterfaceThumbnail(green, "green");
    // The sphere fills the middle; the checkered wall is behind it.
    const Rgb redMiddle = ThumbnailPixel(red, 50, 50);
    // A margin of 60 tells the hue apart from shading and dithering without tying the test to
    // exact colours.
    EXPECT_GT(redMiddle.red, redMiddle.green + 60);
    EXPECT_GT(redMiddle.red, redMiddle.blue + 60);
    const Rgb greenMiddle = ThumbnailPixel(green, 50, 50);
    EXPECT_GT(greenMiddle.green, greenMiddle.red + 60);
    // A single point might fall on a white square of the checker, so a row of 40 pixels across the
    // sphere is searched for more than five blue ones.
    int blueish = 0;
    for (int x = 30; x < 70; ++x) {
        const Rgb p = ThumbnailPixel(blue, x, 50);
        if (p.blue > p.red + 60) ++blueish;
    }
    EXPECT_GT(blueish, 5);
    const Rgb corner = ThumbnailPixel(red, 2, 2);
    // The differences between the channels are summed; a grey pixel has them near zero, whatever
    // its brightness.
    EXPECT_LT(std::abs(corner.red - corner.green) + std::abs(corner.green - corner.blue), 40) << "a grey wall";

    // The files POV-Ray read, with DOS line ends.
    const std::string ini = home.folder.Read("POVRAY.INI");
    EXPECT_EQ(ini.rfind("Version=3.0\r\n-iTEXTURE.POV -o" + home.folder.path() + "/TEXTURE/TEX0002.tga ", 0), 0u) << ini;
    const std::string pov = home.folder.Read("TEXTURE.POV");
    EXPECT_NE(pov.find("#include \"" + home.folder.path() + "/TEXTURE/MIRDAN.INC\"\r\n"), std::string::npos);
    EXPECT_NE(pov.find("    Green_Shiny\r\n"), std::string::npos);

    // A second run finds every thumbnail and renders nothing.
    ToolRun again = Galmerin(home, Options);
    ASSERT_EQ(again.status, 0) << again.screen;
    EXPECT_NE(again.screen.find("\r[000] Red_Plain -- TEX0000.GIF -- already rendered.\n"), std::string::npos) << again.screen;
    EXPECT_EQ(again.screen.find("will be rendered"), std::string::npos);
    // Only textures rendered or refused in this run are logged, so with nothing to do the include
    // line stands alone.
    EXPECT_EQ(home.folder.Read("TEXTURE/GALMERIN.LOG"), "TEXTURE\\MIRDAN.INC\r\n");
    EXPECT_FALSE(home.Has("TEXTURE/TEX0003.TGA"));
}

TEST(GalmerinRun, ATextureThatPovRayRefusesIsLoggedAndTheOthersAreMade) {
    Home home;
    home.List("# metals\r\n"
              "Red_Plain TEXTURE\\TEX0000.GIF Plain#red\r\n"
              "Not_Declared TEXTURE\\TEX0001.GIF Missing\r\n"
              "# greens\r\n"
              "Green_Shiny TEXTURE\\TEX0002.GIF Shiny#green\r\n");
    ToolRun run = Galmerin(home, Options);
    // One refused texture does not fail the run; the status stays 0 and the log carries the error.
    ASSERT_EQ(run.status, 0) << run.screen;
    // Comment lines are copied in their place. The refused texture has used up number 1, so
    // Green_Shiny gets TEX0002.
    EXPECT_EQ(home.folder.Read("TEXTURE/GALMERIN.LOG"),
              "TEXTURE\\MIRDAN.INC\r\n"
              "# metals\r\n"
              "Red_Plain                      TEXTURE\\TEXTURE\\TEX0000.GIF\r\n"
              "Not_Declared                   ---> Error !\r\n"
              "# greens\r\n"
              "Green_Shiny                    TEXTURE\\TEXTURE\\TEX0002.GIF\r\n");
    EXPECT_TRUE(home.Has("TEXTURE/TEX0000.GIF"));
    EXPECT_FALSE(home.Has("TEXTURE/TEX0001.GIF"));
    ExpectInterfaceThumbnail(DecodeGifWithGiflib(home.folder / "TEXTURE/TEX0002.GIF"), "after the refused one");
}

TEST(GalmerinRun, MissingThumbnailsTakeTheNextFreeNumbers) {
    Home home;
    // TEX0000 was rendered once without a GIF; TEX0001.GIF belongs to Blue.
    home.folder.Write("TEXTURE/TEX0000.TGA", "old render");
    // Number 0 is taken by a Targa and number 1 by a GIF: either kind of file blocks a number.
    home.folder.Write("TEXTURE/TEX0001.GIF", "Blue's thumbnail");
    home.List("Red_Plain TEXTURE\\TEX0005.GIF Plain#red\r\n"
              "Blue_Check TEXTURE\\TEX0001.GIF Blue#checker\r\n"
              "Green_Shiny TEXTURE\\TEX0006.GIF Shiny#green\r\n");
    ToolRun run = Galmerin(home, Options);
    ASSERT_EQ(run.status, 0) << run.screen;
    // The numbers 5 and 6 in the list are not used; the two missing thumbnails get 2 and 3, the
    // first ones free. Blue_Check has its file and is not logged.
    EXPECT_EQ(home.folder.Read("TEXTURE/GALMERIN.LOG"),
              "TEXTURE\\MIRDAN.INC\r\n"
              "Red_Plain                      TEXTURE\\TEXTURE\\TEX0002.GIF\r\n"
              "Green_Shiny                    TEXTURE\\TEXTURE\\TEX0003.GIF\r\n");
    // Neither of the files that blocked a number may be written over.
    EXPECT_EQ(home.folder.Read("TEXTURE/TEX0000.TGA"), "old render");
    EXPECT_EQ(home.folder.Read("TEXTURE/TEX0001.GIF"), "Blue's thumbnail");
    EXPECT_TRUE(home.Has("TEXTURE/TEX0002.GIF"));
    EXPECT_TRUE(home.Has("TEXTURE/TEX0003.GIF"));
}

TEST(GalmerinRun, OverwriteRendersEveryTextureFromNumberZero) {
    Home home;
    // With -t existing files neither count as rendered nor block a number. The stale Targa of
    // texture 1 must also not be converted when POV-Ray leaves no new picture.
    home.folder.Write("TEXTURE/TEX0000.GIF", "stale");
    home.folder.Write("TEXTURE/TEX0001.GIF", "stale");
    home.folder.Write("TEXTURE/TEX0001.TGA", "stale");
    home.List("Red_Plain TEXTURE\\TEX0000.GIF Plain#red\r\n"
              "Not_Declared TEXTURE\\TEX0001.GIF Missing\r\n");
    // Options is shared by the tests and constant, so -t is added to a copy.
    std::vector<std::string> options = Options;
    options.push_back("-t");
    ToolRun run = Galmerin(home, options);
    ASSERT_EQ(run.status, 0) << run.screen;
    EXPECT_EQ(run.screen.find("already rendered"), std::string::npos);
    ExpectInterfaceThumbnail(DecodeGifWithGiflib(home.folder / "TEXTURE/TEX0000.GIF"), "rendered again");
    // The refused texture's old GIF stays, and is not taken for a new one.
    EXPECT_EQ(home.folder.Read("TEXTURE/TEX0001.GIF"), "stale");
    EXPECT_EQ(home.folder.Read("TEXTURE/GALMERIN.LOG"),
              "TEXTURE\\MIRDAN.INC\r\n"
              "Red_Plain                      TEXTURE\\TEXTURE\\TEX0000.GIF\r\n"
              "Not_Declared                   ---> Error !\r\n");
}

TEST(GalmerinRun, BrokenAndOddListLines) {
    Home home;
    home.List("  Red_Plain TEXTURE\\TEX0007.GIF indented, so no texture\r\n"
              "\r\n"
              "\tBlue_Check tabbed\r\n"
              "Green_Shiny\r\n" +                 // no thumbnail field
              std::string(3000, 'x') + "\r\n" +   // a long line POV-Ray refuses
              "Red_Plain TEXTURE\\TEX0008.GIF no line end, so not read");
    ToolRun run = Galmerin(home, Options);
    ASSERT_EQ(run.status, 0) << run.screen;
    // The first three lines are passed over without being counted, so Green_Shiny is [000].
    // TEX0999.GIF is what is shown for its missing thumbnail field, while the file made takes
    // number 0.
    EXPECT_NE(run.screen.find("\r[000] Green_Shiny -- TEX0999.GIF-- will be rendered...\n"), std::string::npos) << run.screen;
    // A name of 3000 characters is logged whole, followed by a single blank instead of padding.
    EXPECT_EQ(home.folder.Read("TEXTURE/GALMERIN.LOG"),
              "TEXTURE\\MIRDAN.INC\r\n"
              "Green_Shiny                    TEXTURE\\TEXTURE\\TEX0000.GIF\r\n" +
                  std::string(3000, 'x') + " ---> Error !\r\n");
    EXPECT_FALSE(home.Has("TEXTURE/TEX0002.TGA")) << "the line without a line end is not read";
}

TEST(GalmerinRun, EscStopsBeforeTheNextLine) {
    Home home;
    home.List("Red_Plain TEXTURE\\TEX0000.GIF Plain#red\r\n");
    // ENTER answers the question, and the ESC waiting behind it is seen before the first texture
    // is begun. Stopping this way counts as a normal end, so the status is 0.
    ToolRun run = Galmerin(home, Options, "\r\x1b");
    ASSERT_EQ(run.status, 0) << run.screen;
    EXPECT_EQ(home.folder.Read("TEXTURE/GALMERIN.LOG"), "TEXTURE\\MIRDAN.INC\r\n");
    EXPECT_FALSE(home.Has("TEXTURE/TEX0000.TGA"));
}

TEST(GalmerinRun, FatalMessages) {
    // Each case is stopped by one cause. For the option -xyz the message names only its first
    // letter, in upper case.
    const struct {
        const char* name;
        std::vector<std::string> options;
        std::string keys;
        bool withTovrask;
        std::string ending;   // the end of the screen
    } cases[] = {
        {"no argument", {}, "\r", true, "    Example : galmerin -pc:\\povray -ic:\\mirdan\\mirdan.tex\n"},
        {"unknown option", {"-PPOVRAY", "-xyz"}, "\r", true, "Unknown option: \"-X\"\n"},
        {"Esc at the question", Options, "\x1b", true, "Hit ENTER to render, ESC to abort \nEnded."},
        {"no POV-Ray", {"-PNOWHERE", "-ITEXTURE\\MIRDAN.TEX"}, "\r", true, "NOWHERE\\POVRAY.EXE not found!\n"},
        {"missing library", {"-PPOVRAY", "-ITEXTURE\\NOPE.TEX"}, "\r", true, "Can't open file TEXTURE\\NOPE.TEX"},
        {"no TOVRASK", Options, "\r", false, "Can't find TOVRASK.EXE in the path."},
    };
    for (const auto& c : cases) {
        Home home;
        home.List("Red_Plain TEXTURE\\TEX0000.GIF Plain#red\r\n");
        // Stands for the log of an earlier run, which a run that ends early should leave as it
        // was.
        home.folder.Write("TEXTURE/GALMERIN.LOG", "last run\r\n");
        ToolRun run = Galmerin(home, c.options, c.keys, c.withTovrask ? ToolsPath() : "/usr/bin:/bin");
        EXPECT_EQ(run.status, 1) << c.name << "\n" << run.screen;
        // Needed before the subtraction below: on a shorter screen the unsigned result would wrap,
        // and substr would throw.
        ASSERT_GE(run.screen.size(), c.ending.size()) << c.name;
        // Only the end of the screen is compared, so the message must also be the last thing the
        // program says.
        EXPECT_EQ(run.screen.substr(run.screen.size() - c.ending.size()), c.ending) << c.name << "\n" << run.screen;
        if (!c.withTovrask) continue;
        EXPECT_EQ(home.folder.Read("TEXTURE/GALMERIN.LOG"), "last run\r\n") << c.name;
        EXPECT_FALSE(home.Has("TEXTURE.POV")) << c.name;
    }
}

// POV-Ray and TOVRASK named by what is no program, or ending badly: told on
// the screen, never run through a shell, no thumbnail taken for made.
TEST(GalmerinRun, ChildrenThatCannotRunOrFailAreTold) {
    // Status 1 marks a POV-Ray that cannot be started at all, which ends the run. When a program
    // starts and then fails, the run goes on to status 0 and the texture is logged as an error. In
    // the last case the script writes 4000000 bytes, more than a pipe normally holds, so output
    // that nobody read would block it.
    const struct {
        const char* name;
        std::string povray;    // POVRAY/POVRAY: "" the real one, "folder", else a script
        std::string tovrask;   // tools/TOVRASK.EXE: "" the real one, else a script
        int status;
        std::string told;
        bool made = false;     // the thumbnail is made and logged
    } cases[] = {
        {"POV-Ray is a folder", "folder", "", 1, "POVRAY\\POVRAY.EXE not found!\n"},
        {"POV-Ray not executable", "text", "", 1, "POV-Ray can't be run ["},
        {"POV-Ray fails", "exit 2\n", "", 0, "  POV-Ray error=2\n"},
        {"POV-Ray killed", "kill -KILL $$\n", "", 0, "  POV-Ray killed by signal 9 (Killed)\n"},
        {"TOVRASK fails", "", "exit 4\n", 0, "  TOVRASK error=4\n"},
        {"TOVRASK killed", "", "kill -SEGV $$\n", 0, "  TOVRASK killed by signal 11 (Segmentation fault)\n"},
        // POV-Ray saying all went well, with no picture, half of one, or one without a pixel.
        {"POV-Ray makes no picture", "exit 0\n", "", 0, "  TOVRASK error=1\n"},
        {"POV-Ray makes half a picture",
         "/usr/bin/povray \"$@\" >/dev/null 2>&1; for f in TEXTURE/TEX0000.[Tt][Gg][Aa]; do head -c 9000 \"$f\" > cut; mv cut \"$f\"; done\n",
         "", 0,
         "Fin de fichier impr\xC3\xA9vue pour "},
        {"POV-Ray makes a picture of no pixel",
         "printf '\\0\\0\\2\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\144\\0\\30\\40' > TEXTURE/TEX0000.TGA\n", "", 0,
         "Erreur lecture ent\xC3\xAAte image Targa "},
        // A POV-Ray that floods its console and takes its time still makes the thumbnail.
        {"POV-Ray floods its output and is slow", "yes 'POV-Ray says a lot' | head -c 4000000; sleep 2; exec /usr/bin/povray \"$@\"\n",
         "", 0, "POV-Ray says a lot", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Home home;
        home.List("Red_Plain TEXTURE\\TEX0000.GIF Plain#red\r\n");
        home.folder.Write("ran.txt", "");
        // For the POV-Ray file without execute permission. A shell handed that file would run this
        // line and leave a trace in ran.txt.
        const std::string marker = "echo ran >> '" + (home.folder / "ran.txt") + "'\n";
        // Home put a link to the real POV-Ray here. It has to go before anything is written under
        // that name, because the write would follow the link.
        std::filesystem::remove(home.folder / "POVRAY/POVRAY");
        if (c.povray == "folder") {
            std::filesystem::create_directories(home.folder / "POVRAY/POVRAY");
        } else if (c.povray == "text") {
            // No chmod follows in this branch, so the file keeps a script's content without the
            // permission to run.
            home.folder.Write("POVRAY/POVRAY", "#!/bin/sh\n" + marker);
        } else if (!c.povray.empty()) {
            home.folder.Write("POVRAY/POVRAY", "#!/bin/sh\n" + c.povray);
            chmod((home.folder / "POVRAY/POVRAY").c_str(), 0755);
        } else {
            std::filesystem::create_symlink("/usr/bin/povray", home.folder / "POVRAY/POVRAY");
        }
        std::string path = ToolsPath();
        if (!c.tovrask.empty()) {
            home.folder.Write("tools/TOVRASK", "#!/bin/sh\n" + c.tovrask);
            chmod((home.folder / "tools/TOVRASK").c_str(), 0755);
            // Replaces the usual path and does not extend it, so the script is the only TOVRASK
            // within reach.
            path = (home.folder / "tools") + ":/usr/bin:/bin";
        }
        const ToolRun run = Galmerin(home, Options, "\r", path);
        EXPECT_EQ(run.status, c.status) << run.screen;
        EXPECT_NE(run.screen.find(c.told), std::string::npos) << run.screen;
        // Must hold in every case, not just the one whose script carries the marker.
        EXPECT_EQ(home.folder.Read("ran.txt"), "") << "a file that is no program ran";
        if (c.status == 0) {
            // The log and the thumbnail have to agree: either a path and a GIF, or an error line
            // and no GIF.
            EXPECT_EQ(home.folder.Read("TEXTURE/GALMERIN.LOG"),
                      c.made ? "TEXTURE\\MIRDAN.INC\r\nRed_Plain                      TEXTURE\\TEXTURE\\TEX0000.GIF\r\n"
                             : "TEXTURE\\MIRDAN.INC\r\nRed_Plain                      ---> Error !\r\n");
            EXPECT_EQ(home.Has("TEXTURE/TEX0000.GIF"), c.made);
        }
    }
}

// POV-Ray, run in the current folder, finds TEXTURE.POV's include and
// writes the picture whatever the installation's folder is called.
TEST(GalmerinRun, ThumbnailsAreMadeWhateverTheFolderIsCalled) {
    // The same accented name in UTF-8 and as a single Latin-1 byte, which is not valid UTF-8, and
    // a name full of quotes, a semicolon and a command substitution.
    for (const char* name : {"jos\xC3\xA9", "jos\xE9", "say \"cheese\"; $(touch PWNED)"}) {
        SCOPED_TRACE(name);
        NamedHome home(name);
        home.root.Write(std::string(name) + "/TEXTURE/MIRDAN.TEX",
                        "TEXTURE\\MIRDAN.INC\r\nRed_Plain TEXTURE\\TEX0000.GIF Plain#red\r\n");
        const ToolRun run = GalmerinIn(home.path, Options, "\r", ToolsPath());
        EXPECT_EQ(run.status, 0) << run.screen;
        ExpectInterfaceThumbnail(DecodeGifWithGiflib(home.path + "/TEXTURE/TEX0000.GIF"), name);
        EXPECT_EQ(ReadHostFile(home.path + "/TEXTURE/GALMERIN.LOG"),
                  "TEXTURE\\MIRDAN.INC\r\nRed_Plain                      TEXTURE\\TEXTURE\\TEX0000.GIF\r\n");
        // The include is given relative to the current folder here, while the first test finds a
        // full path in it; so these names never enter the scene file, where a quote would end the
        // string early.
        EXPECT_NE(ReadHostFile(home.path + "/TEXTURE.POV").find("#include \"TEXTURE/MIRDAN.INC\"\r\n"), std::string::npos);
        // The file would appear in the program's current folder if a shell had expanded the name.
        EXPECT_FALSE(std::filesystem::exists(home.path + "/PWNED"));
    }
}

TEST(GalmerinRun, MissingIncludeFileEndsTheRun) {
    Home home;
    // Written directly because List would put the existing include file in the first line.
    home.folder.Write("TEXTURE/MIRDAN.TEX", "TEXTURE\\NOWHERE.INC\r\nRed_Plain TEXTURE\\TEX0000.GIF Plain#red\r\n");
    ToolRun run = Galmerin(home, Options);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.screen.find("Can't find include file: TEXTURE\\NOWHERE.INC!\n"), std::string::npos) << run.screen;
    // The include file is looked for before any scene is written, so a failed run leaves no
    // TEXTURE.POV behind.
    EXPECT_FALSE(home.Has("TEXTURE.POV"));
}

}  // namespace
