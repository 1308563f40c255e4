// The menu bar's entries of the shape commands reach them.
#include <string>

#include "modeller/core/menu_commands.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/ui/menu_bar.h"
#include "platform/dos.h"
#include "shapes/shapes_fixture.h"

namespace {

using MenuEntries = ShapesTest;

TEST_F(MenuEntries, EachEntryMakesItsKindOfObject) {
    enum { File = 1, Tools = 4, Objects = 5 };
    struct Case {
        const char* name;
        int menu, item;
        std::string script;
        int type;
    } cases[] = {
        // The selector on D:\OBJECTS: the one file of the mask last; then
        // the name dialog or the unit box question.
        {"Import Lathe", File, 10, Key("PgDn") + Key("Enter") + Key("Enter"), ObjLathe},
        {"Import Bezier patch", File, 11, Key("PgDn") + Key("Enter") + Key("Enter") + Key("Enter") + Key("Enter"),
         ObjBezierPatch},
        {"Raw", Objects, 10, Key("PgDn") + Key("Enter") + Key("Enter"), ObjRawTriangles},
        {"Height-field", Objects, 20, Key("PgDn") + Key("Enter") + Key("Enter"), ObjHeightField},
        // The library's list: Ok (a click, the list keeps Enter), then the name.
        {"Superellipsoide", Objects, 21,
         ClickAt(ScreenCentreX + 155 - 35, ScreenCentreY + 125 - 49 + 10) + Key("Enter"), ObjSuperellipsoid},
        // The dialog refuses Ok without a font: the box, then Cancel.
        {"Make 3D fonts", Tools, 6, Key("Enter") + "wait 500\n" + Key("Enter") + Key("Esc"), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyScene();
        ClearRecordedMessages();
        Interactive();
        ASSERT_TRUE(DosChangeDirectory("D:\\OBJECTS"));
        Play(c.script);
        EXPECT_EQ(RunMenuCommand(MenuCode(c.menu, c.item)), 1);
        if (c.type < 0) {
            EXPECT_NE(Messages().find("No font selected !"), std::string::npos) << Messages();
            EXPECT_EQ(ObjectCount, 0);
            continue;
        }
        ASSERT_GE(ObjectCount, 1);
        EXPECT_EQ(ObjectTable[1]->type, c.type);
    }
}

}  // namespace
