// The thumbnails shipped with the default library, as the modeller's texture
// selector reads them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "modeller/render/gif_reader.h"
#include "platform/dos.h"
#include "shared/interface_palette.h"
#include "shared/text_lines.h"

TEST(DefaultLibrary, EveryTextureHasAThumbnailInInterfaceColours) {
    const std::string folder = std::string(MIRDAN_SOURCE_DIR) + "/data/TEXTURE";
    FILE* list = std::fopen((folder + "/MIRDAN.TEX").c_str(), "rb");
    ASSERT_NE(list, nullptr);
    std::string line;
    bool ended = false;
    // The first line is read and dropped; it names the include file and not a texture.
    ReadTextLine(list, line, &ended);
    int textures = 0;
    std::set<std::string> names;
    // Room for the picture and the block header, so one buffer serves both reads below.
    std::vector<uint8_t> pixels(100 * 100 + kImageBlockHeader);
    // A last line without a line end leaves ended false and is not taken as a texture.
    while (ReadTextLine(list, line, &ended) && ended) {
        if (line.empty() || line[0] == ' ' || line[0] == '\t') continue;
        const std::vector<std::string> fields = SplitBlankFields(line);
        ASSERT_GE(fields.size(), 2u) << line;
        // Drops the DOS folder: TEXTURE\TEX0000.GIF gives TEX0000.GIF. Without a backslash rfind
        // returns npos, and adding 1 wraps to 0, which keeps the whole name.
        const std::string name = fields[1].substr(fields[1].rfind('\\') + 1);
        EXPECT_TRUE(names.insert(name).second) << name << " named twice";
        const std::string dos = DosFromHostPath(folder + "/" + name);
        int32_t width = 0, height = 0;
        ASSERT_TRUE(ReadGifFile(width, height, dos.c_str(), pixels.data(), pixels.size(), true)) << name;
        ASSERT_EQ(width, 100) << name;
        ASSERT_EQ(height, 100) << name;
        // Read again without the header, so that the pixels start at the front of the buffer for
        // the count of indexes below.
        ASSERT_TRUE(ReadGifFile(width, height, dos.c_str(), pixels.data(), pixels.size(), false)) << name;
        for (int i = 0; i < 256; ++i)
            for (int c = 0; c < 3; ++c) ASSERT_EQ(GifPalette[i][c], InitialInterfacePalette[i][c]) << name;
        std::set<uint8_t> indexes(pixels.begin(), pixels.begin() + 100 * 100);
        EXPECT_GT(indexes.size(), 8u) << name << " looks empty";
        ++textures;
    }
    std::fclose(list);
    // Guards against a loop that ends early and passes without having checked anything.
    EXPECT_GT(textures, 30);
}
