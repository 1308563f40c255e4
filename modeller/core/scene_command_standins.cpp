// Stand-ins for the scene commands' naming and completion report until the
// scene-command code provides them (this file goes with it).
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "modeller/core/program.h"
#include "modeller/core/scene_hooks.h"
#include "modeller/ui/window.h"

uint8_t AskSceneName(const char*) { return 0; }

int32_t EnsureSceneNamed() {
    while (std::strncmp(SceneFileName.c_str(), "NONAME.SCN", 10) == 0)
        if (!AskSceneName("RENAME SCENE")) return 0;
    return 1;
}

void ReportFunctionEnded(const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    PrintStatusLine("** Function ended ** %s", text);
}
