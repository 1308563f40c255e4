/*
 * Builds a small tree of plain and oddly named folders and checks the path written for a file as
 * seen from POV-Ray's folder. A second part checks directly which paths count as plain.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "shared/pov_paths.h"
#include "support/temp_folder.h"

// Every path is written so that POV-Ray, running in the folder, opens the
// file itself: relative forms are checked by opening them from the folder.
TEST(PovPaths, OddNamesGoRelativeToTheFolderPovRayRunsIn) {
    TempFolder root;
    // Links in the temporary folder's own path are resolved first, so that the expected absolute
    // paths match.
    const std::string real = std::filesystem::canonical(root.path()).string();
    root.Write("plain/POVRAY/.keep", "");
    root.Write("plain/SCENE/A.POV", "a");
    root.Write("jos\xC3\xA9/POVRAY/.keep", "");
    root.Write("jos\xC3\xA9/SCENE/A.POV", "a");
    root.Write("jos\xC3\xA9/SCENE/DEEP/B.INC", "b");
    root.Write("elsewhere/POV/.keep", "");
    root.Write("q\"u;o$te/SCENE/A.POV", "a");
    std::filesystem::create_directories(real + "/q\"u;o$te/LINKS");
    // POV-Ray's folder reached through a link to another place.
    std::filesystem::create_directory_symlink(real + "/elsewhere/POV", real + "/q\"u;o$te/LINKS/POVRAY");

    // Plain paths stay absolute. In the link case the folder is really elsewhere/POV, so two steps
    // up lead to the root and the odd folder must be named again; counting from LINKS/POVRAY would
    // give ../../SCENE/A.POV, which does not exist there.
    const struct {
        std::string file, folder, expected;
    } cases[] = {
        {real + "/plain/SCENE/A.POV", real + "/plain/POVRAY", real + "/plain/SCENE/A.POV"},
        {real + "/jos\xC3\xA9/SCENE/A.POV", real + "/jos\xC3\xA9/POVRAY", "../SCENE/A.POV"},
        {real + "/jos\xC3\xA9/SCENE/DEEP/B.INC", real + "/jos\xC3\xA9/SCENE", "DEEP/B.INC"},
        {real + "/jos\xC3\xA9/SCENE/A.POV", real + "/jos\xC3\xA9/POVRAY/", "../SCENE/A.POV"},
        {real + "/q\"u;o$te/SCENE/A.POV", real + "/q\"u;o$te/LINKS/POVRAY", "../../q\"u;o$te/SCENE/A.POV"},
        {"relative/X.POV", real, "relative/X.POV"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string written = PovPathFrom(c.file, c.folder);
        EXPECT_EQ(written, c.expected);
        const std::string opened = written[0] == '/' ? written : c.folder + "/" + written;
        // The relative input comes back unchanged and has no file behind it, hence the exception.
        EXPECT_TRUE(std::filesystem::exists(opened) || written == "relative/X.POV") << opened;
    }
    EXPECT_TRUE(PovPlainPath("/home/me/mirdan 2/SCENE/A-B_C.POV"));
    for (const char* odd : {"/home/jos\xC3\xA9", "/home/jos\xE9", "/a\"b", "/a;b", "/$(x)", "/a\\b", "/a'b"})
        EXPECT_FALSE(PovPlainPath(odd)) << odd;
}
