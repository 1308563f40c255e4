// Plugin programs: outside object generators in the PLUGINS directory.
//
// A plugin is run twice, in the PLUGINS directory, from an argument vector:
// first with "/ASK", when it writes its dialog script (its own path with
// ".PLG"); then with the values the user chose in that dialog, one argument
// each, when it writes its objects in the scene format (its path with
// ".INC"), which are merged into the scene. Exit codes are not looked at.
// Both files are deleted afterwards unless DebugMode is set.
//
// The dialog script is outside input: a broken script (a control before
// "WINDOW:", more than 19 controls, a radio group outside 1..3 or whose
// lines do not stand together) is refused with a message naming its line,
// and the plugin is not run again. A result that holds a broken object, or
// none, adds nothing: the scene stays as it was.
#pragma once
#include <cstdint>
#include <string>

constexpr int PluginControlCapacity = 19;   // ids 1..19

struct PluginControl {
    uint8_t kind;    // 'T' text zone (edit field k), 'C' check box (toggle box k + 10), 'P' radio button (option k)
    uint8_t group;   // 0..2, radio buttons only
};

struct PluginRadioGroup {
    int32_t firstId;   // 100 while the group has no button
    int32_t lastId;    // -100 likewise
    uint32_t used;     // 1 when the group has buttons (cleared while the value text is built)
};

struct PluginDialogRecord {
    char title[60];
    char copyright[100];
    int32_t halfWidth, halfHeight;
    int32_t controlCount;
    PluginControl controls[40];   // by id; entry 0 unused
    PluginRadioGroup radioGroups[3];
};
extern PluginDialogRecord PluginDialog;

// The dialog window of the last script read (screen pixels).
struct PluginWindowRect {
    int32_t left, top, right, bottom;
};
extern PluginWindowRect PluginWindow;

void ResetPluginDialog();

// Reads a dialog script: PluginDialog, the window and the widget records of
// its controls. False with `problem` set ("line 3: ...") for a broken script.
bool ReadPluginScript(const char* dosPath, std::string& problem);

// The second run's values in control order, each followed by one blank:
// a text zone's number ("%.5g"; 0 when it holds none), a check box's state,
// a radio group's chosen button counted from its first (once per group).
std::string BuildPluginValueText();

// Runs plugin `base` (its full DOS path without ".EXE"). 0 when its script
// could not be opened or was refused, else 1 (also when the user cancelled).
int RunPlugin(const char* base);

// The menu command: a plugin chosen in the file selector ("*.EXE" in
// PLUGINS) and run. 0 when cancelled, else 1.
int ChoosePlugin();
