// Plugin programs.
//
//   script ........... ResetPluginDialog, ReadPluginScript
//   values ........... BuildPluginValueText
//   run .............. the two runs, the dialog, the merge, ChoosePlugin
#include "modeller/shapes/plugins.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/core/text_file.h"
#include "modeller/edit/edit_dialog.h"
#include "modeller/render/scene_settings.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/file_selector.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/options.h"
#include "modeller/ui/palette.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/ui_text.h"
#include "modeller/ui/window.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"
#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/process.h"

// Runs an outside program twice: the first run leaves a script that becomes a dialog, the second
// gets the dialog's values as arguments and leaves a scene file to merge. Reading the script fills
// PluginDialog, PluginWindow and the widget records, and the dialog and the value text work from
// these same records, so they must be reset before each script is read. Control k is the common
// key, with check boxes kept at k + 10. RunPlugin deletes old files first and takes each step only
// when the one before it ended well.
PluginDialogRecord PluginDialog;
PluginWindowRect PluginWindow;

namespace {

// Longer script lines are cut to this length, not refused; what lies beyond it is lost.
constexpr size_t kScriptLineLength = 255;

// ---- Script -----------------------------------------------------------------------------

// Keeps a window that fits the screen around the view area's centre and
// holds the Ok and Cancel row.
void SetPluginWindow(int32_t width, int32_t height) {
    // The record keeps the halves as the script asked for them. Only hw and hh are clamped, so the
    // real window may be larger or smaller than these fields say.
    PluginDialog.halfWidth = width / 2;
    PluginDialog.halfHeight = height / 2;
    // The window is symmetrical about the centre, so the nearer screen edge decides. With a centre
    // at 400 and ScreenMaxX 639 the room is min(400, 239) - 2 = 237.
    const int32_t roomX = std::min(ScreenCentreX, ScreenMaxX - ScreenCentreX) - 2;
    const int32_t roomY = std::min(ScreenCentreY, ScreenMaxY - ScreenCentreY) - 2;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. Where room is short the minimum wins: a script asking for a width of 100 gives a
    // half of 50, raised to 80, so the window is 160 pixels wide.
    const int32_t hw = std::clamp<int32_t>(PluginDialog.halfWidth, 80, std::max<int32_t>(roomX, 80));
    const int32_t hh = std::clamp<int32_t>(PluginDialog.halfHeight, 35, std::max<int32_t>(roomY, 35));
    PluginWindow = {ScreenCentreX - hw, ScreenCentreY - hh, ScreenCentreX + hw, ScreenCentreY + hh};
}

// A control's label cut from its end until the control shows it (Latin-1,
// lower-cased for check boxes and option buttons) in at most `room` pixels.
std::string FitLabel(const char* label, int32_t room, bool lowerCase) {
    std::string kept = label;
    char shown[64];
    // Each pass converts the shortened label afresh and measures that, because the converted text
    // is what takes up room on the screen. The label returned is the unconverted one.
    for (;;) {
        (lowerCase ? CopyLabel : CopyLatin1)(shown, sizeof shown, kept.c_str());
        // The test for an empty label ends the loop even when `room` is negative.
        if (kept.empty() || GetTextWidth(shown) <= room) return kept;
        kept.pop_back();
    }
}

// Where a control goes so that its caption (left of an edit field's box,
// right of a check box or option button) and its box stay inside the
// window, however long the script made the label or wherever it put the
// control; the label is cut where even that is not enough.
struct Placed {
    // For an edit field x is the left edge of the box, with the caption ending 5 pixels before it;
    // for a check box or option button it is the left edge of the mark.
    int32_t x, y;
    std::string label;
};
// Pixels kept free at the left, right and bottom edges of the window.
constexpr int32_t kMargin = 6;

Placed PlaceEditField(int32_t x, int32_t y, const char* label) {
    const PluginWindowRect& w = PluginWindow;
    const int32_t box = GetTextWidth("M") * 10 + 3;
    // The rightmost x at which the box still fits. In a window from 100 to 300 with an M 8 pixels
    // wide, the box takes 83 and `most` is 211, which leaves 100 pixels for the caption. A caption
    // of 40 pixels makes `least` 151, so a control asked for at 110 moves to 151.
    const int32_t most = std::max(w.left + kMargin, w.right - kMargin - box);
    std::string kept = FitLabel(label, most - 5 - (w.left + kMargin), false);
    char shown[64];
    CopyLatin1(shown, sizeof shown, kept.c_str());
    const int32_t least = w.left + kMargin + GetTextWidth(shown) + 5;
    // Taking the smaller of `least` and `most` keeps the clamp's bounds in order when even an
    // empty caption does not fit. y is only ever moved up, never down.
    return {std::clamp(x, std::min(least, most), most), std::min(y, w.bottom - kMargin - GetFontHeight() - 2), kept};
}

Placed PlaceMarkControl(int32_t x, int32_t y, const char* label) {
    const PluginWindowRect& w = PluginWindow;
    // The mark's 16 pixels come first and the caption follows, so here the caption's width limits
    // the right side. It is measured lower-cased, as it will be shown.
    std::string kept = FitLabel(label, w.right - kMargin - (w.left + kMargin + 16), true);
    char shown[64];
    CopyLabel(shown, sizeof shown, kept.c_str());
    // In a window from 100 to 300, a caption of 50 pixels gives 300 - 6 - 16 - 50 = 228 as the
    // rightmost x.
    const int32_t most = std::max(w.left + kMargin, w.right - kMargin - 16 - GetTextWidth(shown));
    return {std::clamp(x, w.left + kMargin, most), std::min(y, w.bottom - kMargin - 13), kept};
}

// Parses one line at a time straight into the shared dialog and widget records, so a script
// refused halfway leaves its earlier controls in them and the caller must go by the result.
// CheckGroups may run only after the last line, when the id ranges are complete.
struct ScriptReader {
    bool windowSet = false;
    // Set by ReadPluginScript before each call of Line, for the prefix that Fail writes.
    int lineNumber = 0;
    std::string problem;

    // Returns false so that a caller can note the problem and leave in one statement.
    bool Fail(const char* text) {
        char line[200];
        std::snprintf(line, sizeof line, "line %d: %s", lineNumber, text);
        problem = line;
        return false;
    }

    // The next control id, or 0 after the problem was noted.
    int32_t NextControl() {
        // Controls are placed relative to PluginWindow, which is all zero until the WINDOW: line
        // has been read.
        if (!windowSet) {
            Fail("a control before the WINDOW: line");
            return 0;
        }
        if (PluginDialog.controlCount >= PluginControlCapacity) {
            Fail("more than 19 controls");
            return 0;
        }
        // Ids start at 1, which leaves 0 free to mean a refusal. The count is also the id of the
        // newest control, and a refused one does not raise it.
        return ++PluginDialog.controlCount;
    }

    bool Line(std::string text) {
        if (text.size() > kScriptLineLength) text.resize(kScriptLineLength);
        if (text.empty() || text[0] == ';' || text[0] == '\n' || text[0] == '\r') return true;
        LineTokenTable t;
        SplitLineIntoTokens(text.c_str(), ' ', t);
        // Blanks separate tokens, so a script writes a blank inside a label as an underscore. This
        // has to follow the split: "Round_edges" is one token and only then becomes "Round edges".
        for (int i = 0; i < t.count; ++i)
            for (char* c = t.token[i]; *c; ++c)
                if (*c == '_') *c = ' ';
        // Compares the raw line from its first character, with case. A line that matches no
        // keyword, also one with a blank before its keyword, is passed over without a problem.
        auto begins = [&](const char* keyword) { return text.compare(0, std::strlen(keyword), keyword) == 0; };
        const int32_t left = PluginWindow.left, top = PluginWindow.top;
        // A control's place stays inside the window (what lies beyond it
        // would stay on the screen when the window closes).
        auto at = [&](int token, int32_t size) { return std::clamp<int32_t>(ParseInt(t.token[token]), 0, size); };
        const int32_t width = PluginWindow.right - left, height = PluginWindow.bottom - top;
        if (begins("TITLE:")) SetText(PluginDialog.title, t.token[1]);
        if (begins("COPYRIGHT:")) SetText(PluginDialog.copyright, t.token[1]);
        if (begins("WINDOW:")) {
            SetPluginWindow(ParseInt(t.token[1]), ParseInt(t.token[2]));
            windowSet = true;
        }
        if (begins("TEXTZONE:")) {
            const int32_t k = NextControl();
            if (k == 0) return false;
            const Placed p = PlaceEditField(left + at(1, width), top + at(2, height), t.token[3]);
            DefineEditField(k, p.x, p.y, p.label.c_str(), t.token[4], 10, t.token[5]);
            PluginDialog.controls[k] = {'T', 0};
        }
        if (begins("CASE:")) {
            const int32_t k = NextControl();
            if (k == 0) return false;
            const Placed p = PlaceMarkControl(left + at(1, width), top + at(2, height), t.token[3]);
            // Only the low byte of the number counts: 3 starts the box set, 256 starts it clear.
            // The shift by 10 keeps these boxes away from ToggleBoxes[0], which RunPlugin handles
            // separately.
            DefineToggleBox(k + 10, p.x, p.y, p.label.c_str(), (ParseInt(t.token[4]) & 0xFF) != 0 ? 1 : 0,
                            t.token[5]);
            PluginDialog.controls[k] = {'C', 0};
        }
        // Shown while the script is being read, before the dialog opens; it uses up no control id.
        if (begins("MESSAGE:")) PrintStatusLine("%s", t.token[1]);
        if (begins("RADIO:")) {
            const int32_t group = ParseInt(t.token[6]);
            // Checked before an id is taken, because the group number minus 1 becomes an index
            // into the three radio groups.
            if (group < 1 || group > 3) return Fail("a RADIO: group outside 1 to 3");
            const int32_t k = NextControl();
            if (k == 0) return false;
            const Placed p = PlaceMarkControl(left + at(1, width), top + at(2, height), t.token[3]);
            DefineOptionButton(k, p.x, p.y, p.label.c_str(), (ParseInt(t.token[4]) & 0xFF) != 0 ? 1 : 0,
                               t.token[5]);
            PluginDialog.controls[k] = {'P', static_cast<uint8_t>(group - 1)};
            PluginDialog.radioGroups[group - 1].used = 1;
        }
        return true;
    }

    // Each group's id range holds its own buttons only (a poll of the range
    // would take other records for its buttons), and exactly one is set.
    bool CheckGroups() {
        // First pass: each group's range grows over its buttons. Buttons with ids 3, 4 and 5 turn
        // the starting 100 and -100 into 3 and 5.
        for (int32_t k = 1; k <= PluginDialog.controlCount; ++k) {
            const PluginControl& c = PluginDialog.controls[k];
            if (c.kind != 'P') continue;
            PluginRadioGroup& g = PluginDialog.radioGroups[c.group];
            g.firstId = std::min(g.firstId, k);
            g.lastId = std::max(g.lastId, k);
        }
        for (int g = 0; g < 3; ++g) {
            PluginRadioGroup& group = PluginDialog.radioGroups[g];
            if (!group.used) continue;
            int32_t set = 0;
            for (int32_t k = group.firstId; k <= group.lastId; ++k) {
                const PluginControl& c = PluginDialog.controls[k];
                // Second pass: an id inside the range that is another kind of control, or a button
                // of another group, refuses the script. With buttons 3 and 5 and a check box 4,
                // the scan stops at 4.
                if (c.kind != 'P' || c.group != g) {
                    char text[100];
                    std::snprintf(text, sizeof text, "the RADIO: lines of group %d do not stand together", g + 1);
                    lineNumber = 0;
                    problem = text;
                    return false;
                }
                if (OptionButtons[k].state == 1) {
                    // The first button the script set wins and later ones are cleared. Ids start
                    // at 1, so `set` at 0 means none was found yet.
                    if (set) OptionButtons[k].state = 0;
                    set = set ? set : k;
                }
            }
            // A group with no button set starts on its first one.
            if (!set) OptionButtons[group.firstId].state = 1;
        }
        return true;
    }
};

// The leading decimal number of a text, 0 when there is none.
double LeadingNumber(const char* text) {
    const char* p = text;
    while (*p == ' ') ++p;
    const char* start = p;
    if (*p == '+' || *p == '-') ++p;
    // Digits on both sides of the point are counted together, so ".5" and "5." are numbers, while
    // "-" or "." alone gives 0.
    int digits = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p, ++digits;
    if (*p == '.') {
        ++p;
        while (std::isdigit(static_cast<unsigned char>(*p))) ++p, ++digits;
    }
    if (digits == 0) return 0;
    if (*p == 'e' || *p == 'E') {
        // The exponent is taken only when a digit follows it: "2e3" is 2000, but "2em" stops
        // before the e and gives 2.
        const char* e = p + 1;
        if (*e == '+' || *e == '-') ++e;
        if (std::isdigit(static_cast<unsigned char>(*e))) {
            while (std::isdigit(static_cast<unsigned char>(*e))) ++e;
            p = e;
        }
    }
    // strtod gets only the characters accepted above, so other forms it knows, such as hexadecimal
    // or "inf", do not get through: "0x10" gives 0.
    const std::string number(start, p);
    const double value = std::strtod(number.c_str(), nullptr);
    // A number too large for a double, such as "1e999", becomes infinite in strtod and is turned
    // into 0.
    return std::isfinite(value) ? value : 0;
}

}  // namespace

void ResetPluginDialog() {
    PluginDialog.controlCount = 0;
    // 100 and -100 lie outside the ids 1 to 19 on opposite sides, so the first button replaces
    // both ends of the range.
    for (PluginRadioGroup& g : PluginDialog.radioGroups) g = {100, -100, 0};
    for (PluginControl& c : PluginDialog.controls) c = {0, 0};
    PluginDialog.title[0] = 0;
    PluginDialog.copyright[0] = 0;
    PluginDialog.halfWidth = PluginDialog.halfHeight = 0;
    PluginWindow = {0, 0, 0, 0};
}

// Does not clear anything itself: it adds to the controls, texts and group ranges already in
// PluginDialog, so ResetPluginDialog has to be called before it.
bool ReadPluginScript(const char* dosPath, std::string& problem) {
    problem.clear();
    FILE* file = DosOpenFile(dosPath, "rb");
    if (!file) {
        // RunPlugin compares against this exact text to choose its message, so the two must be
        // changed together.
        problem = "can't open";
        return false;
    }
    TextLineReader reader(file);
    ScriptReader script;
    std::string line;
    bool good = true;
    while (good && reader.Read(line)) {
        script.lineNumber = static_cast<int>(reader.LineNumber());
        good = script.Line(line);
    }
    std::fclose(file);
    // Reached by a script that defines no control, an empty one included, since a control without
    // a window has already been refused.
    if (good && !script.windowSet) {
        script.lineNumber = static_cast<int>(reader.LineNumber());
        good = script.Fail("no WINDOW: line");
    }
    if (good) good = script.CheckGroups();
    problem = script.problem;
    return good;
}

std::string BuildPluginValueText() {
    std::string text;
    char value[64];
    for (int32_t k = 1; k <= PluginDialog.controlCount; ++k) {
        const PluginControl& c = PluginDialog.controls[k];
        if (c.kind == 'T') {
            // Five significant digits: "12.34567" is passed on as 12.346.
            std::snprintf(value, sizeof value, "%.5g ", LeadingNumber(EditFields[k].value));
        } else if (c.kind == 'C') {
            const uint8_t state = ToggleBoxes[k + 10].state;
            std::snprintf(value, sizeof value, "%d ", state == 1 || state == 2 ? 1 : 0);
        } else if (c.kind == 'P') {
            PluginRadioGroup& g = PluginDialog.radioGroups[c.group];
            // A group gives its value at its first button and then clears `used`, so its other
            // buttons add nothing. With ids 3 to 5 and button 4 set, the text gets "1" once. This
            // uses the flags up: a second call without reading the script again would leave the
            // groups out.
            if (!g.used) continue;
            int32_t chosen = -1;
            for (int32_t i = g.firstId; i <= g.lastId && chosen < 0; ++i)
                if (OptionButtons[i].state == 1 || OptionButtons[i].state == 2) chosen = i;
            std::snprintf(value, sizeof value, "%d ", chosen - g.firstId);
            g.used = 0;
        } else {
            continue;
        }
        text += value;
    }
    return text;
}

// ---- Run ------------------------------------------------------------------------------

namespace {

// Runs the program from its argument vector in the current directory.
ProcOutcome RunPluginProgram(const std::string& program, const std::vector<std::string>& arguments) {
    ProcRequest request;
    request.program = program;
    request.arguments = arguments;
    request.environment = EnvSnapshot();
    const ProcOutcome outcome = ProcRun(request);
    // Logged for both runs whatever the outcome; judging it is left to PluginRunEndedWell.
    LogMessage(0, "Plugin %s ended: start %d, exit %d", program.c_str(), outcome.startError, outcome.exitCode);
    return outcome;
}

// A run that did not start, ended with a status other than 0 or was killed
// is reported, and its files are not taken. True when it ended well.
bool PluginRunEndedWell(const std::string& program, const ProcOutcome& outcome) {
    if (ProcEndedWell(outcome)) return true;
    // A program that did not start has no exit status to describe, so its start error is shown
    // instead.
    if (outcome.startError != ProcOk)
        ShowErrorBox("Can't run the plugin %s|(DOS error %d)", program.c_str(), outcome.startError);
    else
        ShowErrorBox("The plugin %s failed|%s", program.c_str(), ProcDescribeOutcome("Plugin", program, outcome).c_str());
    return false;
}

std::vector<std::string> SplitValues(const std::string& text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ') ++j;
        // Empty words are not kept, so the blank after the last value adds no argument: "2.5 0 1 "
        // gives three.
        if (j > i) words.push_back(text.substr(i, j - i));
        i = j;
    }
    return words;
}

// The first text zone whose text is not wholly a number, 0 for none.
int32_t RefusedTextZone() {
    // Stricter than LeadingNumber, which would read "12mm" as 12; here that zone is refused. Only
    // the dialog on the screen makes this check, not the automatic answer.
    for (int32_t k = 1; k <= PluginDialog.controlCount; ++k) {
        double value = 0;
        if (PluginDialog.controls[k].kind == 'T' && !ParseWholeNumber(EditFields[k].value, value)) return k;
    }
    return 0;
}

// The dialog of the script: 0 Ok (the values read into `values`), anything
// else cancelled.
int RunPluginDialog(std::string& values) {
    // With an automatic answer nothing is drawn or polled, and the values are built from the
    // script's own starting states, whatever the answer is.
    if (DialogAutoAnswer() >= 0) {
        values = BuildPluginValueText();
        return DialogAutoAnswer();
    }
    const PluginWindowRect w = PluginWindow;
    SetMouseCursorShape(1);
    ShowMouseCursor();
    ConvertToLatin1(PluginDialog.title);
    ConvertToLatin1(PluginDialog.copyright);
    OpenCloseWindow(w.left, w.top, w.right, w.bottom, PluginDialog.title, 1);
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
    DrawText(w.left + 9, w.top + 20, PluginDialog.copyright, InterfaceColors.dark);
    for (int32_t k = 1; k <= PluginDialog.controlCount; ++k) {
        switch (PluginDialog.controls[k].kind) {
        case 'T': DrawEditField(k); break;
        case 'C': DrawToggleBox(k + 10); break;
        case 'P': DrawOptionButton(k); break;
        default: break;
        }
    }
    PollChoiceButtons(w.left, w.right, w.bottom, 1, 1);
    int choice = -1;
    while (choice < 0) {
        // Polling takes a whole id range at once, which is why CheckGroups insists that a group's
        // buttons stand together.
        for (const PluginRadioGroup& g : PluginDialog.radioGroups)
            if (g.used) PollOptionButtons(g.firstId, g.lastId);
        for (int32_t k = 1; k <= PluginDialog.controlCount; ++k) {
            // Polled one id at a time, because neighbouring ids may belong to controls of another
            // kind.
            if (PluginDialog.controls[k].kind == 'T') PollEditFields(k, k);
            if (PluginDialog.controls[k].kind == 'C') PollToggleBoxes(k + 10, k + 10);
        }
        choice = PollChoiceButtons(w.left, w.right, w.bottom, 0, 1);
        // Only a pass without a choice looks for an abort, which counts as choice 1 and so as a
        // cancel, and then waits so that the loop does not spin.
        if (choice < 0) {
            if (CheckUserAbort()) choice = 1;
            DropUnusedKey();
            ClockDelay(1);
        }
        // A text zone holds a number: any other text keeps the dialog open.
        if (choice == 0) {
            if (const int32_t k = RefusedTextZone()) {
                ShowErrorBox("Invalid value for \"%s\": a number is expected.", EditFields[k].label);
                // Back to -1, so the loop goes on with what the user typed still in the fields. A
                // cancel does not come through this check.
                choice = -1;
            }
        }
    }
    // Built once, after the loop: it clears the groups' `used` flags, which the polling above
    // depends on.
    if (choice == 0) values = BuildPluginValueText();
    OpenCloseWindow(w.left, w.top, w.right, w.bottom, PluginDialog.title, 0);
    return choice;
}

// The second run with the screen kept, and the display put back when the
// plugin changed the video mode.
ProcOutcome RunWithValues(const std::string& program, const std::string& values, const std::string& resultPath) {
    // Hidden before the screen is kept, or the cursor would be part of the picture put back later.
    HideMouseCursor();
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
    SaveRestoreScreenArea(0, 0, ScreenMaxX, ScreenMaxY, 2, 4);
    LogMessage(0, "Plugin %s -> %s", program.c_str(), values.c_str());
    LogMessage(1, "Plugin %s -> %s", program.c_str(), resultPath.c_str());
    // Read before the run, to tell afterwards whether the plugin switched the mode.
    const int32_t mode = GetBiosVideoMode();
    const ProcOutcome outcome = RunPluginProgram(program, SplitValues(values));
    if (GetBiosVideoMode() != mode) {
        // The palette is blacked out on both sides of InitGraphics and restored last, so that the
        // interface is not seen while it is drawn again.
        BlackOutPalette();
        InitGraphics();
        BlackOutPalette();
        DrawInterface(0);
        HideMouseCursor();
        SaveRestoreScreenArea(0, 0, 0, 0, 1, 4);
        RestorePalette();
    }
    SaveRestoreScreenArea(0, 0, 0, 0, 0, 4);
    return outcome;
}

// Merges the result; a broken one is taken out again, so that the scene
// stays as it was.
void MergePluginResult(const std::string& program, const std::string& resultPath) {
    // RunPlugin removed any older result before the first run, so a file found here was written
    // since.
    if (!DosFileExists(resultPath.c_str())) {
        ShowErrorBox("The plugin %s|wrote no result (%s)", program.c_str(), resultPath.c_str());
        return;
    }
    // Marks where the merged objects begin. With 12 objects before and 15 after a faulty load, 15,
    // 14 and 13 are removed, from the end, so the numbers of the older objects do not change.
    const int32_t before = ObjectCount;
    const bool scene = LoadSceneFile(resultPath.c_str(), 0, 1, 0) == 1;   // 0: no scene file (its box shown)
    if (SceneLoadProblemCount > 0 && ObjectCount > before) {
        while (ObjectCount > before) RemoveSceneObject(ObjectCount, 0);
        RedrawViewports(AllViewports, 1);
        DrawStatusCounters();
        ShowErrorBox("The result of the plugin %s is broken:|nothing was added to the scene", program.c_str());
    } else if (ObjectCount == before && (SceneLoadProblemCount == 0 || !scene)) {
        ShowErrorBox("The plugin %s|gave no object (%s)", program.c_str(), resultPath.c_str());
    }
}

}  // namespace

int RunPlugin(const char* base) {
    int result = 1;
    PluginDialog.controlCount = 0;
    ResetPluginDialog();
    // The plugin directory stays current until ReturnToStartDirectory near the end, so an early
    // return in between would leave the program there.
    DosChangeDirectory(HomePath("PLUGINS").c_str());
    const std::string program = std::string(base) + ".EXE";
    const std::string scriptPath = std::string(base) + ".PLG";
    const std::string resultPath = std::string(base) + ".INC";
    // Files of an earlier run are never taken for this run's.
    DosRemoveFile(scriptPath.c_str());
    DosRemoveFile(resultPath.c_str());

    std::string problem, values;
    // A failed first run or a refused script makes the result 0. A cancelled dialog or a failed
    // second run leaves it at 1.
    if (!PluginRunEndedWell(program, RunPluginProgram(program, {"/ASK"}))) {
        result = 0;
    } else if (!ReadPluginScript(scriptPath.c_str(), problem)) {
        if (problem == "can't open")
            ShowErrorBox("Can't open plugins script %s", scriptPath.c_str());
        else
            ShowErrorBox("Plugins script %s|%s", scriptPath.c_str(), problem.c_str());
        result = 0;
    } else if (RunPluginDialog(values) == 0) {
        if (PluginRunEndedWell(program, RunWithValues(program, values, resultPath)))
            MergePluginResult(program, resultPath);
    }

    // In DebugMode both files stay for inspection, until the next run of the same plugin removes
    // them at its start.
    if (!Config.DebugMode) {
        DosRemoveFile(resultPath.c_str());
        DosRemoveFile(scriptPath.c_str());
    }
    ReturnToStartDirectory();
    UseSelection = 0;
    if (ToggleBoxes[0].state == 1) SetToggleState(0, 0);
    return result;
}

int ChoosePlugin() {
    if (!DosChangeDirectory(HomePath("PLUGINS").c_str())) {
        ShowErrorBox("Can't find the directory %s", HomePath("PLUGINS").c_str());
        return 0;
    }
    static const char* const masks[] = {"1", "*.EXE"};
    std::string chosen = SelectFile(100, 100, "PLUGINS", masks);
    // The selector needed the plugin directory as the current one; RunPlugin enters it again by
    // itself.
    ReturnToStartDirectory();
    // An empty name, or one that begins with character code 27, counts as cancelled.
    if (chosen.empty() || chosen[0] == 27) return 0;
    // The search for ".EXE" below minds case, so the name is raised first: "gear.exe" becomes
    // "GEAR", to which RunPlugin adds its three extensions.
    for (char& c : chosen) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const size_t cut = chosen.find(".EXE");
    if (cut != std::string::npos) chosen.resize(cut);
    RunPlugin(chosen.c_str());
    // The result of RunPlugin is not passed on: 1 means only that a plugin was chosen.
    return 1;
}
