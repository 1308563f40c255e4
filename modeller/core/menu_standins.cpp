// Stand-ins for the commands of menu_standins.h.
#include "modeller/core/menu_standins.h"

#include "modeller/core/main_menu.h"

void ChooseTexture() { ReportNotAvailable("Texture", "Show texture's dialog box"); }
void EditTextureFinish(int32_t) { ReportNotAvailable("Finish", "Texture finish properties"); }
void AddMapFilePanel() { ReportNotAvailable("Automap square", "Automap square object"); }

void ImportLatheFile() { ReportNotAvailable("Import Lathe", "Import a lathe from Kovrel"); }
void ImportBezierPatches() { ReportNotAvailable("Import Bezier patch", "Import a bezier patch"); }
bool BuildHeightField(const char*, uint8_t) {
    ReportNotAvailable("Height-field", "HF object from TGA or GIF");
    return false;
}
void RunFontMaker() { ReportNotAvailable("Make 3D fonts", "Create a 3D font"); }
void ChooseSuperellipsoid(uint8_t) { ReportNotAvailable("Superellipso\x8B" "de", "Superellipsoide objet"); }
