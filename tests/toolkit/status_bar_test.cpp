// The counter bar at the bottom of the main screen.
#include "modeller/core/program.h"
#include "modeller/ui/screen_layout.h"
#include "toolkit/toolkit_fixture.h"

namespace {

using StatusBarTest = ToolkitTest;

TEST_F(StatusBarTest, ALongSceneNameIsCutAtItsPanel) {
    // Host file names can be long; the name's panel holds twelve "M"s and
    // the text goes no further, at every width of the screen.
    const std::string saved = SceneFileName;
    for (const char* mode : {"640", "800"}) {
        SCOPED_TRACE(mode);
        Open(mode);
        SceneFileName = "MY_HOUSE_WITH_A_GARDEN_AND_A_POOL_FINAL.SCN";
        DrawStatusFrames();
        DrawStatusCounters();
        const int32_t panelEnd = 345 + 12 * GetTextWidth("M");
        const int32_t y = ScreenMaxY - 21;
        for (int32_t row = y - 1; row <= y + GetFontHeight() - 2; ++row)
            for (int32_t x = panelEnd + 1; x < 455; ++x)
                ASSERT_NE(Pixel(x, row), InterfaceColors.text) << x << "," << row;
        // Past the last counter, up to the texture name on the right.
        const int32_t lastEnd = 455 + 3 * GetTextWidth("M") + 2;
        for (int32_t row = y - 1; row <= y + GetFontHeight() - 2; ++row)
            for (int32_t x = lastEnd + 1; x < ScreenMaxX - 192; ++x)
                ASSERT_NE(Pixel(x, row), InterfaceColors.text) << x << "," << row;
    }
    SceneFileName = saved;
}

}  // namespace
