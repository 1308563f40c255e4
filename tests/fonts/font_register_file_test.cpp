// Registering the font file by its DOS path, as the modeller's start-up does.
#include <gtest/gtest.h>

#include "fonts/font_test_util.h"
#include "platform/font.h"
#include "support/test_drive.h"

TEST(FontRegisterFile, ReadsTheFileThroughTheDosDrive) {
    TestDrive drive('D');
    std::vector<uint8_t> fon = ReadBytes(ModellerFontPath());
    drive.folder.Write("Mirdan/System/Modeller.fon", std::string(fon.begin(), fon.end()));
    FontUnregisterAll();

    // Upper-case DOS spelling of a mixed-case host path.
    ASSERT_EQ(FontRegisterFile("D:\\MIRDAN\\SYSTEM\\MODELLER.FON"), 6) << FontLastError();
    EXPECT_STREQ(FontLastError(), "");
    ASSERT_EQ(FontSelect("h2t'MS Sans Serif'w2bp"), 0);
    EXPECT_EQ(FontHeight(), 13);
    // The one retry after a failed selection registers the file again.
    EXPECT_EQ(FontRegisterFile("d:/mirdan/system/modeller.fon"), 6);
    EXPECT_EQ(FontSelect("h2t'MS Sans Serif'w2bp"), 0);
    FontUnregisterAll();
}

TEST(FontRegisterFile, MissingOrBrokenFileGivesAReason) {
    TestDrive drive('D');
    drive.folder.Write("SYSTEM/BROKEN.FON", "MZ but nothing else");
    FontUnregisterAll();
    FontSelectFallback();

    EXPECT_EQ(FontRegisterFile("D:\\SYSTEM\\MODELLER.FON"), -1);
    EXPECT_STREQ(FontLastError(), "MODELLER.FON: the file cannot be opened");
    EXPECT_EQ(FontRegisterFile("D:\\SYSTEM\\BROKEN.FON"), -1);
    EXPECT_STREQ(FontLastError(), "BROKEN.FON: it is not a Windows font file");
    EXPECT_EQ(FontRegisterFile("Q:\\SYSTEM\\MODELLER.FON"), -1) << "a drive that is not mounted";

    // Nothing registered: selection fails and the fallback face stays.
    EXPECT_LT(FontSelect("h2t'MS Sans Serif'w2bp"), 0);
    FontInfo info;
    FontGetInfo(info);
    EXPECT_TRUE(info.fallback);
}
