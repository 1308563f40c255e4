// Stand-ins for the commands of menu_standins.h.
#include "modeller/core/menu_standins.h"

#include "modeller/core/main_menu.h"

void ChooseTexture() { ReportNotAvailable("Texture", "Show texture's dialog box"); }
void EditTextureFinish(int32_t) { ReportNotAvailable("Finish", "Texture finish properties"); }
void AddMapFilePanel() { ReportNotAvailable("Automap square", "Automap square object"); }

