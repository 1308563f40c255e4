// The lathe and patch import commands and the shape imports' file choice.
#include "modeller/shapes/shape_commands.h"

#include "modeller/core/scene_object.h"
#include "modeller/edit/edit_dialog.h"
#include "modeller/shapes/vertex_list.h"
#include "modeller/ui/file_selector.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/window.h"
#include "modeller/views/view_draw.h"
#include "platform/dos.h"

// Asks for a shape file and passes the path to the reader of its type, then redraws what was
// added. A text beginning with character 27 or an empty one means the user gave up, and each
// caller tests for both before using the path. The readers append to the object table, so the
// commands find the new objects through ObjectCount.
std::string SelectShapeFile(const char* title, const char* const* masks) {
    if (DialogAutoAnswer() >= 0) return "\x1B\x1B";
    return SelectFile(100, 100, title, masks);
}

std::string ChooseExistingShapeFile(const char* path, const char* title, const char* const* masks,
                                    const char* missingBox) {
    // A null path acts like "?" and opens the selector at once.
    std::string chosen = path ? path : "?";
    for (;;) {
        if (chosen == "?") {
            chosen = SelectShapeFile(title, masks);
            if (chosen.empty() || chosen[0] == 27) return "";
        }
        // A folder or FIFO goes on to the reader, which refuses it in its own words.
        if (DosFileExists(chosen.c_str())) return chosen;
        // Answer 0 is Ok and goes round again through the selector; a newly chosen path is checked
        // for existence too.
        if (ShowMessageBoxF(0, 0, 1, 1, missingBox, chosen.c_str()) != 0) return "";
        chosen = "?";
    }
}

void ImportLatheFile() {
    static const char* const masks[] = {"1", "*.LTH"};
    const std::string path = SelectShapeFile(".LTH FILES", masks);
    if (path.empty() || path[0] == 27) return;
    if (ReadLatheFile(path.c_str())) DrawObjects(ObjectCount, ObjectCount);
    DrawStatusCounters();
}

void ImportBezierPatches() {
    static const char* const masks[] = {"1", "*.PPF"};
    const std::string path = SelectShapeFile(".PPF FILES", masks);
    if (path.empty() || path[0] == 27) return;
    // Taken before reading, since a file may add several objects: with 5 in the scene and 3
    // patches read, slots 6 to 8 are drawn. If none was added, ObjectCount stays below it.
    const int32_t first = ObjectCount + 1;
    ReadBezierPatchFile(path.c_str());
    if (ObjectCount >= first) DrawObjects(first, ObjectCount);
    DrawStatusCounters();
}
