// The "3D FONTS MAKER" dialog, its option file and the import of the text.
#include "modeller/shapes/font_maker.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_object.h"
#include "modeller/core/text_file.h"
#include "modeller/edit/edit_dialog.h"
#include "modeller/edit/object_commands.h"
#include "modeller/render/dialog_fields.h"
#include "modeller/shapes/text3d_files.h"
#include "modeller/shapes/text3d_run.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/file_selector.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/options.h"
#include "modeller/ui/window.h"
#include "platform/dos.h"

// Runs the font dialog and turns its answers into one named object. RunFontMaker needs the scratch
// record first, because DefineControls writes the proposed name into ObjectTable[0]; RunDialog
// then loops until AcceptChoices passes or the dialog is left. FontMaker is the state the steps
// share: the controls are filled from it, ChooseFont and AcceptChoices store into it, and
// FontMakerOptionText turns it into the option file. The object name travels apart from it, in
// RunFontMaker's own buffer.
FontMakerState FontMaker;
const char* const FontMakerCommandName = "TRUETYPE.CMD";

// The side and face lines are written before the kept flags are reset, so the file still holds
// what the user chose. With depth and front faces off and bevels on, it gets 0 for sides and
// faces, 0 for the three bevel keys and no bevel sizes.
std::string FontMakerOptionText(FontMakerState& s, const std::string& trueTypePath) {
    // The literal is split after \x82 because a hex escape takes in every hex digit that follows,
    // and the "c" of "cision" is one.
    std::string text = "Sortie=" + std::string(FontResultFileName) +
                       "\nTypeChanfrein=PLAT\nProfondeur=1.0\nFormatSortie=RAW\nPr\x82" "cision=4\nR\x82solution=5\n"
                       "TypeTriangle=FACETTE\n";
    text += "Police=" + trueTypePath + "\\" + s.fontName + "\n";
    // The conversion works in place, so it gets a copy; s.text must stay as typed for the next use
    // of the dialog.
    std::string latin(s.text);
    ConvertToLatin1(latin.data());
    text += "Texte=" + latin + "\n";
    text += std::string("C\x93t\x82s=") + (s.depthFaces ? "1" : "0") + "\n";
    const char* front = s.frontFaces ? "1" : "0";
    text += std::string("Devant=") + front + "\nFaceAvant=" + front + "\nFaceArri\x8Are=" + front + "\n";
    if (!s.depthFaces) {
        s.depthFaces = 1;
        s.frontFaces = 1;
        s.bevelEdges = 0;
    }
    // After the reset above this holds too, so a text without depth faces still gets its bevel
    // keys. Depth faces without front faces get none.
    if (s.depthFaces && s.frontFaces) {
        const char* bevel = s.bevelEdges ? "1" : "0";
        text += std::string("ChanfreinAvant=") + bevel + "\nChanfreinArri\x8Are=" + bevel + "\nChanfrein=" + bevel +
                "\n";
        if (s.bevelEdges) {
            char line[64];
            // One length serves all four sizes: 0.012 gives four lines ending in 0.0120.
            for (int k = 1; k <= 4; ++k) {
                std::snprintf(line, sizeof line, "TailleChanfrein%d=%.4f\n", k, static_cast<double>(s.bevelLength));
                text += line;
            }
        }
    }
    text += std::string("FormatTT=") + (s.microsoft ? "MS" : "MC") + "\n";
    return text;
}

namespace {

// The toggle range must cover the ids 10 to 13 that DefineControls and AcceptChoices write as
// plain numbers.
enum : int { FontButton = 55, FirstToggle = 10, LastToggle = 13 };

struct Frame {
    int32_t left, top, right, bottom;
};

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// accented letters give where char is signed.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Only the label is put in capitals; FontMaker.fontName keeps its case for the option file.
void DefineFontButton(const Frame& f) {
    DefineButton(FontButton, f.left + 10, f.top + 25, 200, 20, Upper(FontMaker.fontName).c_str(), 1, 0,
                 "Choose a TTF font");
}

// Step 2: the controls, with a fresh proposed object name.
void DefineControls(const Frame& f, bool shown) {
    // Each definition starts again from "FONT", so after a refused Ok the name field shows a new
    // proposal and not the name typed before.
    SetText(ObjectTable[0]->name, "FONT");
    AssignUniqueObjectName(0);
    const int32_t L = f.left, T = f.top;
    DefineFontButton(f);
    DefineEditField(0, L + 110, T + 60, "Text string", FontMaker.text.c_str(), 10, "Enter text string");
    DefineEditField(1, L + 110, T + 80, "Object name", ObjectTable[0]->name, 10, "Name for new object");
    DefineToggleBox(10, L + 108, T + 105, "Depth faces", FontMaker.depthFaces, "Generate depth faces or not");
    DefineToggleBox(11, L + 108, T + 125, "Front faces", FontMaker.frontFaces, "Generate front faces or not");
    DefineToggleBox(12, L + 108, T + 145, "Bevel edges", FontMaker.bevelEdges, "Bevel edges or not");
    DefineNumberField(2, L + 110, T + 165, "Bevel edge length", "%f", FontMaker.bevelLength, 10,
                      "Bevel lenght for edges");
    DefineToggleBox(13, L + 108, T + 190, "Microsoft", FontMaker.microsoft, "Microsoft or macintosh typeface");
    // Without a window the controls must still be defined, since AcceptChoices reads its answers
    // from them.
    if (!shown) return;
    for (int id = 0; id <= 2; ++id) DrawEditField(id);
    for (int id = FirstToggle; id <= LastToggle; ++id) DrawToggleBox(id);
    DrawButton(FontButton);
}

// Button 55: a TrueType font from the directory "TrueTypePath" on.
void ChooseFont(const Frame& f) {
    static const char* const masks[] = {"1", "*.TTF"};
    const std::string& path = Config.TrueTypePath;
    // The drive is set apart from the directory, since under DOS changing the directory of another
    // drive does not make that drive current. Drives count from 0: "C:" gives 2.
    if (path.size() >= 2 && path[1] == ':')
        DosSetCurrentDrive(std::toupper(static_cast<unsigned char>(path[0])) - 'A');
    if (!path.empty()) DosChangeDirectory(path.c_str());
    const std::string chosen = SelectFile(f.right + 5, f.top, "Choose TTF", masks);
    // An empty name or a leading Escape character (27) means no choice; font and directory then
    // stay as they were.
    if (chosen.empty() || chosen[0] == 27) return;
    std::string part;
    GetPathPart(part, chosen.c_str(), 4);   // drive and directory
    std::string directory = part;
    // FontMakerOptionText puts its own backslash between directory and name, so "C:\FONTS\" is
    // kept as "C:\FONTS".
    if (!directory.empty() && directory.back() == '\\') directory.pop_back();
    Config.TrueTypePath = directory;
    GetPathPart(part, chosen.c_str(), 5);   // name and extension
    FontMaker.fontName = part;
    DefineFontButton(f);
    DrawButton(FontButton);
}

// Step 4: the checks of Ok in their order; false after the error box.
bool AcceptChoices(char (&name)[64]) {
    const bool toggles[3] = {ToggleBoxes[10].state == 1, ToggleBoxes[11].state == 1, ToggleBoxes[12].state == 1};
    std::string text = EditFields[0].value;
    // The text is stored before any check, so that it is still in its field when a refused Ok
    // defines the controls again.
    if (text.size() > FontMakerTextMax) text.resize(FontMakerTextMax);
    FontMaker.text = text;
    SetText(name, EditFields[1].value, 63);
    if (!CleanObjectName(name)) {
        ShowMessageBoxF(0, 0, 1, 0, "Error with this name|A name cannot be empty or hold a blank !");
        return false;
    }
    if (ObjectNameExists(name, 0)) {
        ShowErrorBox("That name already exist !");
        return false;
    }
    FontMaker.depthFaces = toggles[0];
    FontMaker.frontFaces = toggles[1];
    FontMaker.bevelEdges = toggles[2];
    float length = 0;
    if (!ReadFloatField(2, length)) return false;
    if (length < 0 || length > FontMakerBevelMax) {
        ShowErrorBox("Bevel edge lenght is out of range !|It goes from 0.0 to %.1f", static_cast<double>(FontMakerBevelMax));
        return false;
    }
    FontMaker.bevelLength = length;
    // A zero length is refused only when bevel sizes would be written; with bevels, depth faces or
    // front faces off it is accepted and kept.
    if (length == 0 && FontMaker.bevelEdges && FontMaker.depthFaces && FontMaker.frontFaces) {
        ShowErrorBox("Bevel edge lenght is 0.0 !|Don't check the edges bevel case if you|don't want it anymore");
        return false;
    }
    if (FontMaker.fontName.empty() || FontMaker.fontName[0] == '[') {
        ShowErrorBox("No font selected !|Please select a truetype font or you|will not be able to generate anything !");
        return false;
    }
    // Only the part before the first blank is generated: "AB CD" becomes "AB", and a leading blank
    // leaves nothing and is refused. The local copy is cut first, so a refusal leaves the whole
    // text in FontMaker.
    const size_t blank = text.find(' ');
    if (blank != std::string::npos) text.resize(blank);
    if (text.empty()) {
        ShowErrorBox("No text string entered !|Please enter a string text or you|will not be able to generate "
                     "anything !");
        return false;
    }
    FontMaker.text = text;
    FontMaker.microsoft = ToggleBoxes[13].state == 1;
    return true;
}

// The dialog: true with the object name in `name` when the user chose Ok
// and every check passed.
bool RunDialog(char (&name)[64]) {
    // The window is 220 by 240 and lies mostly left of the centre; ChooseFont opens the file
    // selector 5 to the right of it.
    const Frame f{ScreenCentreX - 180, ScreenCentreY - 120, ScreenCentreX + 40, ScreenCentreY + 120};
    const bool shown = DialogAutoAnswer() < 0;
    SetMouseCursorShape(1);
    if (shown) OpenCloseWindow(f.left, f.top, f.right, f.bottom, "3D FONTS MAKER", 1);
    DialogControls controls;
    controls.fieldFirst = 0;
    controls.fieldLast = 2;
    controls.toggleFirst = FirstToggle;
    controls.toggleLast = LastToggle;
    controls.buttonFirst = controls.buttonLast = FontButton;
    bool accepted = false;
    // Controls are defined on the first pass and after a refused Ok only. Doing it after
    // ChooseFont as well would overwrite what the user has typed but not yet confirmed.
    for (bool define = true;;) {
        if (define) DefineControls(f, shown);
        define = false;
        const int choice = RunDialogLoop(f.left, f.right, f.bottom, 1, controls);
        if (choice == FontButton) {
            ChooseFont(f);
            continue;
        }
        if (choice != 0) break;
        if (AcceptChoices(name)) {
            accepted = true;
            break;
        }
        // With no window nobody can correct the fields, so a refused automatic answer ends the
        // dialog instead of being tried again.
        if (!shown) break;
        define = true;
    }
    if (shown) OpenCloseWindow(f.left, f.top, f.right, f.bottom, "", 0);
    return accepted;
}

bool WriteCommandFile(const std::string& path) {
    FILE* file = DosOpenFile(path.c_str(), "wb");
    if (!file) {
        ShowErrorBox("Can't open the file %s", path.c_str());
        return false;
    }
    // The text goes through "%s" so that a percent sign typed by the user is not taken as a
    // format.
    WriteDosText(file, "%s", FontMakerOptionText(FontMaker, Config.TrueTypePath).c_str());
    bool written = std::ferror(file) == 0;
    // Closing flushes the buffered data, so a full disk may show only here; both results count.
    if (std::fclose(file) != 0) written = false;
    if (!written) ShowErrorBox("Can't write the file %s", path.c_str());
    return written;
}

}  // namespace

// A cancelled dialog returns before any file is touched. Past that point each step runs only if
// the one before it succeeded.
void RunFontMaker() {
    char name[64] = "";
    if (!AllocateScratchObject() || !RunDialog(name)) return;   // the scratch record proposes the name
    const std::string command = HomePath(FontMakerCommandName);
    const std::string result = Text3dPath(FontResultFileName);
    if (WriteCommandFile(command)) {
        SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
        // An import can succeed without adding an object; comparing the counts keeps the last
        // existing object from being renamed in that case.
        const int32_t before = ObjectCount;
        if (GenerateFontShape(1, nullptr) == FontShapeDone && ImportRawFile(result.c_str(), 1) &&
            ObjectCount > before) {
            // Slot 0 is the scratch record, so the newest object is at ObjectCount and not at
            // ObjectCount - 1.
            SceneObject& o = *ObjectTable[ObjectCount];
            SetText(o.sourceFile, "@");
            SetText(o.name, name);
        }
    }
    // Both files are removed on success and failure alike, and only after the import has read the
    // result.
    DosRemoveFile(result.c_str());
    DosRemoveFile(command.c_str());
}
