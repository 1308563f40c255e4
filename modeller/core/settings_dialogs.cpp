// The environment and virtual-memory dialogs.
#include "modeller/core/settings_dialogs.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/core/memory_file.h"
#include "modeller/core/program.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/options.h"
#include "modeller/ui/window.h"

namespace {

// Runs a dialog's poll loop over fields first..last, one check box and the
// choice row (Ok + Cancel) until the row answers.
int8_t PollDialog(int32_t left, int32_t right, int32_t bottom, int firstField, int lastField, int box) {
    // This first call sets up the row before the loop and its answer is not used; only the calls
    // inside the loop can end the dialog.
    PollChoiceButtons(left, right, bottom, 1, 1);
    int8_t choice = -1;
    // -1 means no answer yet. Both callers take 0 as Ok and anything else as Cancel.
    while (choice == -1) {
        PollEditFields(firstField, lastField);
        // The same number is passed as first and last, so exactly one box is polled.
        PollToggleBoxes(box, box);
        choice = PollChoiceButtons(left, right, bottom, 0, 1);
        if (choice == -1) DropStrayKey(true);   // a key no control took would block TAB, Enter and Esc
    }
    return choice;
}

// What a field showed when the dialog opened (cut and converted as the
// field holds it), to tell a changed field from an untouched one.
std::string Shown(int id) { return EditFields[id].value; }

// One row per edit field. The member pointer lets a single loop read, and another store, any of
// the settings without naming them.
struct EnvironmentField {
    const char* label;
    std::string ModellerConfig::*setting;
    const char* help;
};
// A row's index is also its field number and sets its height in the window. Rows 0 and 5 are
// treated apart by number in EditEnvironment (the joined program path and the user name's own
// length limit), so moving rows means changing those tests too.
const EnvironmentField kFields[9] = {
    {"Path to POV-Ray", &ModellerConfig::RaytracerPath, "Path where's POV-Ray"},
    {"POV output dir", &ModellerConfig::PathToPovScene, "Path where to output POV's scenes"},
    {"Images output dir", &ModellerConfig::PathToRenderImage, "Path where to output images"},
    {"Path for texture", &ModellerConfig::IncludeTexture, "File for description file"},
    {"User's .INC file", &ModellerConfig::PathToSpecificInc, "Entry for a specific .INC file"},
    {"User name", &ModellerConfig::UserName, "enter first name and name"},
    {"Image viewer", &ModellerConfig::PathToViewerImage, "Enter the path for your viewer"},
    {"Scene viewer", &ModellerConfig::PathToViewerScene, "Enter the path for  your viewer"},
    {"Manual editor", &ModellerConfig::PathToEditor, "Enter the path for your editor"},
};

}  // namespace

// The start-up repeats the dialog while this is true. Only emptiness counts: a path that leads
// nowhere passes.
bool EnvironmentIncomplete() {
    return Config.RaytracerPath.empty() || Config.UserName.empty() || Config.IncludeTexture.empty();
}

// Fills the fields from Config, remembers what they show, polls until Ok or Cancel, and stores
// only what differs. It changes Config in memory and writes no file itself.
int EditEnvironment() {
    FlushKeyboard();
    PrintStatusLine("Please enter your name and the paths %s needs", ProgramName);
    // Returns as a Cancel before the window opens; otherwise the poll loop would wait for input
    // that never comes.
    if (MessageBoxAutoAnswer >= 0) return 0;
    const int32_t cx = ScreenCentreX, cy = ScreenCentreY;
    const int32_t left = cx - 190, top = cy - 140, right = cx + 190, bottom = cy + 140;
    char title[64];
    std::snprintf(title, sizeof title, "ENVIRONMENT %s %s", ProgramName, ProgramVersion);
    OpenCloseWindow(left, top, right, bottom, title, 1);
    DrawBevelRect(cx - 180, cy - 110, cx + 180, cy + 103, 1);

    // Joined without a separator, so the directory has to end in its own backslash: "C:\POVRAY\"
    // and "POVRAY.EXE" show as one path.
    const std::string joined = Config.RaytracerPath + Config.RaytracerExeName;
    std::string shown[9];
    for (int id = 0; id < 9; ++id) {
        const std::string& value = id == 0 ? joined : Config.*kFields[id].setting;
        // Rows are 20 pixels apart: field 0 lies at cy - 100 and field 8 at cy + 60, which leaves
        // room for the check box at cy + 82.
        DefineEditField(id, cx - 75, cy - 100 + 20 * id, kFields[id].label, value.c_str(), 25, kFields[id].help,
                        id == 5 ? EditValueMax : EditPathMax);
        DrawEditField(id);
        shown[id] = Shown(id);
    }
    DefineToggleBox(11, cx - 77, cy + 82, "Run POV-Ray for Windows", Config.POVForWindows ? 1 : 0, "");
    DrawToggleBox(11);
    const int8_t choice = PollDialog(left, right, bottom, 0, 8, 11);
    std::string typed[9];
    // Copied out first because the fields are shared by all dialogs: the memory dialog defines
    // numbers 1 to 3 again.
    for (int id = 0; id < 9; ++id) typed[id] = Shown(id);
    const bool forWindows = ToggleBoxes[11].state == 1;
    OpenCloseWindow(left, top, right, bottom, "", 0);

    // The program path goes back into its directory and name, Ok or not.
    if (typed[0] != shown[0]) {
        std::string directory, name;
        GetPathPart(directory, typed[0].c_str(), 4);
        GetPathPart(name, typed[0].c_str(), 5);
        Config.RaytracerPath = directory;
        Config.RaytracerExeName = name;
    }
    if (choice != 0) return 0;
    // Starts at 1, as field 0 has already been split and stored above.
    for (int id = 1; id < 9; ++id)
        if (typed[id] != shown[id]) Config.*kFields[id].setting = typed[id];
    Config.POVForWindows = forWindows ? 1 : 0;
    return 1;
}

// Works on a local copy of the memory file's values, so a Cancel needs nothing undone. After Ok
// the result is that of WriteMemoryFile.
int EditMemoryOptions() {
    // Zeroed first, so values that the read does not fill are empty strings and not garbage.
    MemoryOptions options{};
    ReadMemoryFile(options);
    FlushKeyboard();
    PrintStatusLine("Sizes are in Kb. Modifications takes effect after quitting.");
    if (MessageBoxAutoAnswer >= 0) return 0;
    const int32_t cx = ScreenCentreX, cy = ScreenCentreY;
    const int32_t left = cx - 120, top = cy - 80, right = cx + 120, bottom = cy + 80;
    OpenCloseWindow(left, top, right, bottom, "VIRTUAL MEMORY", 1);
    // These point into options itself, so writing through them after the dialog updates the record
    // that is saved.
    char* values[3] = {options.minMemory, options.maxMemory, options.virtualSize};
    const char* labels[3] = {"Minimum memory", "Maximum memory", "Virtual memory"};
    const int32_t rows[3] = {35, 55, 75};
    for (int i = 0; i < 3; ++i) {
        DefineEditField(1 + i, cx - 10, cy - 80 + rows[i], labels[i], values[i], 12, "");
        DrawEditField(1 + i);
    }
    DefineToggleBox(10, cx - 11, cy + 20, "Temp file", options.deleteSwap ? 1 : 0, "");
    DrawToggleBox(10);
    const int8_t choice = PollDialog(left, right, bottom, 1, 3, 10);
    options.deleteSwap = ToggleBoxes[10].state == 1 ? 1 : 0;
    // At most 11 characters and the terminator are copied, 12 bytes. The size of minMemory is used
    // for all three buffers, so they must stay equally long.
    for (int i = 0; i < 3; ++i) std::snprintf(values[i], sizeof options.minMemory, "%.11s", EditFields[1 + i].value);
    OpenCloseWindow(left, top, right, bottom, "", 0);
    if (choice != 0) return 0;
    return WriteMemoryFile(options);
}
