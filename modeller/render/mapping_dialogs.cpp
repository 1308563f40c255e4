// The mapping dialogs: an object's image and bump maps, the ten map
// libraries, and the map panel. Sections: file names, the mapping dialog,
// the libraries, the map panel.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "modeller/core/dosutil.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/edit_dialog.h"
#include "modeller/render/dialog_fields.h"
#include "modeller/render/mapping_commands.h"
#include "modeller/render/mapping_data.h"
#include "modeller/render/mapping_output.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/file_selector.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/options.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/slider.h"
#include "modeller/ui/window.h"
#include "modeller/views/picking.h"
#include "modeller/views/view_draw.h"
#include "platform/clock.h"
#include "platform/dos.h"

// ---- File names ---------------------------------------------------------------------

namespace {

// The first entry is the number of masks that follow, so it has to change with the list.
const char* const MapMasks[] = {"3", "*.GIF", "*.TGA", "*.PNG"};

// The file selector in library 1 (when it names a reachable directory):
// the chosen path, or "" for Esc.
std::string SelectMapFile(const char* title) {
    // Called before the library is tested, so that a relative library path is taken from the start
    // directory and not from wherever the last command ended.
    ReturnToStartDirectory();
    const std::string& library = MappingLibraryPath(1);
    if (!library.empty() && DosIsDirectory(library.c_str())) {
        // DOS keeps a current directory for each drive, and changing directory does not change the
        // drive. The drive is therefore set first: D:\MAPS gives letter D and drive number 3,
        // counted from A as 0. A path without a drive letter stays on the current drive.
        if (library.size() >= 2 && library[1] == ':') {
            const int letter = std::toupper(static_cast<unsigned char>(library[0]));
            if (letter >= 'A' && letter <= 'Z') DosSetCurrentDrive(letter - 'A');
        }
        DosChangeDirectory(library.c_str());
    }
    std::string chosen = SelectFile(100, 100, title, MapMasks);
    // The directory is restored before the answer is looked at, so Esc leaves the program in the
    // same place as a choice does.
    ReturnToStartDirectory();
    if (chosen.empty() || chosen[0] == 27) return "";
    return chosen;
}

// Tells the user when a map file lies in none of the libraries: it is
// written by name and found at render time only through them.
void NoteLibraryOf(const char* file) {
    std::string found;
    // This is only a notice: the file stays chosen, and a library that holds it can still be
    // entered later.
    if (!FindMapFile(file, found)) PrintStatusLine("%s is in none of the map libraries", file);
}

}  // namespace

// The name is upper-cased and tested in a local string and copied only at the end, so a refused
// path leaves the caller's buffer as it was.
bool MapFileName(const std::string& path, char (&file)[14]) {
    std::string name;
    GetPathPart(name, path.c_str(), 5);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The buffer holds 14 bytes, one of them for the terminating zero, so 13 characters are the
    // longest that pass; a full 8.3 name such as MARBLE01.TGA needs 12.
    if (name.empty() || name.size() >= sizeof file || name.find(' ') != std::string::npos) {
        ShowErrorBox("The map file name %s|must be a short name|without blanks (at most %d characters).", name.c_str(),
                     static_cast<int>(sizeof file) - 1);
        return false;
    }
    SetText(file, name.c_str());
    return true;
}

// ---- The mapping dialog --------------------------------------------------------------

namespace {

// Numbers repeat because toggles, options, sliders, fields and buttons live in separate tables: 11
// is both a toggle and an option. Within one table each group must stay consecutive, since groups
// are polled, drawn and read as ranges, and PaletteOption must remain the third filter option.
enum : int {
    ImageOnToggle = 11,
    ImageOnceToggle = 12,
    BumpOnToggle = 13,
    BumpOnceToggle = 14,
    ImageTypeFirst = 11,     // 11-14
    ImageInterpolationFirst = 15,   // 15-17
    BumpTypeFirst = 18,      // 18-21
    BumpInterpolationFirst = 22,    // 22-24
    FilterFirst = 25,        // 25-27
    PaletteOption = 27,      // "Filter color"
    BumpSizeSlider = 0,
    FilterAmountSlider = 1,
    PaletteField = 0,
    ImageFileButton = 30,
    BumpFileButton = 31,
};

// The position of a label is the value stored in the slot, so these three lists must keep the
// order of MapType, MapInterpolation and MapFilter.
const char* const MapTypeLabels[4] = {"Planar mapping type", "Spherical mapping type", "Cylindrical mapping type",
                                      "Torus mapping type"};
const char* const InterpolationLabels[3] = {"No interpolation", "Bi-linear interpolation", "Normalized distance"};
const char* const FilterLabels[3] = {"No filter", "Filter all", "Filter color"};
const char* const PaletteCaption = "# color entry in palette";

// Moves the caller's y down 15 pixels for each option, so the next group can follow directly: four
// options starting at 100 leave y at 160.
void DefineGroup(int first, int count, const char* const* labels, int chosen, int32_t x, int32_t& y) {
    for (int i = 0; i < count; ++i, y += 15) DefineOptionButton(first + i, x, y, labels[i], i == chosen ? 1 : 0, "");
}

const char* FileLabel(const MapSlot& slot) { return slot.file[0] ? slot.file : "[no file]"; }

// The controls both slots have, in a column from (x, y) down: the file
// button, the on and once boxes, the mapping types and the interpolations.
// The y below them.
int32_t DefineSlotColumn(int32_t x, int32_t y, const MapSlot& slot, int button, int onToggle, const char* onLabel,
                         const char* onceLabel, int typeFirst, int interpolationFirst) {
    // The column takes 167 pixels: 24 for the button, 34 for the two boxes, 60 for the four types,
    // a gap of 4 and 45 for the three interpolations. The once box takes the id after onToggle, so
    // the two ids must be neighbours.
    DefineButton(button, x, y, 120, 20, FileLabel(slot), 1, 0, "");
    y += 24;
    DefineToggleBox(onToggle, x, y, onLabel, slot.on ? 1 : 0, "");
    DefineToggleBox(onToggle + 1, x, y + 15, onceLabel, slot.once ? 1 : 0, "");
    y += 34;
    DefineGroup(typeFirst, 4, MapTypeLabels, slot.mapType, x, y);
    y += 4;
    DefineGroup(interpolationFirst, 3, InterpolationLabels, slot.interpolation, x, y);
    return y;
}

// Turns the selected option's id into its position in the group: with first 11, id 13 gives 2, the
// cylindrical mapping. A group with nothing selected counts as its first choice, 0.
int ChosenIn(int first, int count) {
    const int id = FindSelectedOption(first, first + count - 1);
    return id < 0 ? 0 : id - first;
}

bool On(int toggle) { return ToggleBoxes[toggle].state == 1 || ToggleBoxes[toggle].state == 2; }


// The caption of the palette entry field, dimmed while "Filter color" is
// not chosen (the field takes no input then).
void DrawPaletteCaption(bool active) {
    const EditField& f = EditFields[PaletteField];
    const int32_t w = GetTextWidth(PaletteCaption);
    // The caption ends just left of the field, and its background is painted first so that a
    // change of shade does not draw over the old letters.
    DrawBox(f.x - w - 6, f.y, f.x - 4, f.y + GetFontHeight(), InterfaceColors.ColorInterface, 1);
    DrawText(f.x - w - 5, f.y, PaletteCaption, active ? InterfaceColors.dark : InterfaceColors.shadow);
}

// Writes the new name straight into the object's slot, before Ok is pressed; this is why a chosen
// file outlives Cancel. Esc in the selector or an unsuitable name leaves both slot and button
// unchanged.
void ChooseSlotFile(MapSlot& slot, int button, const char* title) {
    const std::string path = SelectMapFile(title);
    if (path.empty()) return;
    if (!MapFileName(path, slot.file)) return;
    // A copy, because the same table entry is defined again on the next line; only the label is
    // new.
    const Button b = Buttons[button];
    DefineButton(button, b.x, b.y, b.w, b.h, slot.file, b.alignment, b.noWait, b.help);
    DrawButton(button);
    NoteLibraryOf(slot.file);
}

// The dialog's loop: 0 Ok, 1 Cancel, 2 Esc.
int RunMappingLoop(int32_t x1, int32_t x2, int32_t y2, SceneObject& o) {
    PollChoiceButtons(x1, x2, y2, 1, 1);
    bool paletteActive = OptionButtons[PaletteOption].state == 1;
    for (;;) {
        // The field is polled only while its filter is chosen, so it cannot take keys when dimmed.
        // A result of 0 or more from it closes the dialog as Ok.
        if (paletteActive && PollEditFields(PaletteField, PaletteField) >= 0) return 0;
        PollToggleBoxes(ImageOnToggle, BumpOnceToggle);
        PollOptionButtons(ImageTypeFirst, ImageTypeFirst + 3);
        PollOptionButtons(ImageInterpolationFirst, ImageInterpolationFirst + 2);
        PollOptionButtons(BumpTypeFirst, BumpTypeFirst + 3);
        PollOptionButtons(BumpInterpolationFirst, BumpInterpolationFirst + 2);
        PollOptionButtons(FilterFirst, FilterFirst + 2);
        // Read again after the option groups were polled, so a click on a filter takes effect in
        // the same pass. The caption is redrawn only on a change, with the mouse cursor hidden
        // around the drawing.
        const bool active = OptionButtons[PaletteOption].state == 1;
        if (active != paletteActive) {
            paletteActive = active;
            HideMouseCursor();
            DrawPaletteCaption(active);
            ShowMouseCursor();
        }
        PollSliders(BumpSizeSlider, FilterAmountSlider);
        const int button = PollButtons(ImageFileButton, BumpFileButton);
        if (button == ImageFileButton) ChooseSlotFile(o.imageMap, button, "Map file");
        if (button == BumpFileButton) ChooseSlotFile(o.bumpMap, button, "Bump file");
        const int8_t choice = PollChoiceButtons(x1, x2, y2, 0, 1);
        if (choice >= 0) return choice;
        // Keys are dropped only after every control has had its turn, otherwise a key meant for
        // one of them could be lost.
        DropUnusedKey();
        ClockDelay(1);
    }
}

}  // namespace

uint8_t EditObjectMapping() {
    if (WarnIfNoObjects(1)) return 0;
    PrintStatusLine("Pick an object");
    const int32_t k = PickObject(0, 3, 1);
    // Objects are numbered from 1, so 0 means that none was picked.
    if (k == 0) return 0;
    SceneObject& o = *ObjectTable[k];
    MapSlot& image = o.imageMap;
    MapSlot& bump = o.bumpMap;

    const int32_t x1 = ScreenCentreX - 180, y1 = ScreenCentreY - 165, x2 = ScreenCentreX + 180, y2 = ScreenCentreY + 165;
    const int32_t left = x1 + 16, right = ScreenCentreX + 12;
    int choice = DialogAutoAnswer();
    if (choice >= 0) return choice == 0 ? 1 : 0;   // no window: the slots stand

    char title[48];
    std::snprintf(title, sizeof title, "Mapping/bumping: Object #%d", static_cast<int>(k));
    HideMouseCursor();
    OpenCloseWindow(x1, y1, x2, y2, title, 1);
    // Image map column, then the bump map column.
    int32_t y = DefineSlotColumn(left, y1 + 30, image, ImageFileButton, ImageOnToggle, "Image map on",
                                 "Image not tiled (once)", ImageTypeFirst, ImageInterpolationFirst);
    y += 4;
    DefineGroup(FilterFirst, 3, FilterLabels, image.filter, left, y);
    y += 8;
    DefineSlider(FilterAmountSlider, left + 22, y, 60, 0, 1, image.filterAmount, 0.01f, "Filter amount");
    y += 14;
    // The field gets an empty label and starts far enough right to leave room for the caption,
    // which DrawPaletteCaption draws itself because it has to change shade.
    DefineNumberEdit(PaletteField, left + GetTextWidth(PaletteCaption) + 6, y, "", "%.0f", image.paletteEntry, 4, "");
    y = DefineSlotColumn(right, y1 + 30, bump, BumpFileButton, BumpOnToggle, "Bump map on", "Bump not tiled (once)",
                         BumpTypeFirst, BumpInterpolationFirst);
    y += 8;
    DefineSlider(BumpSizeSlider, right + 22, y, 60, -5, 5, bump.amount, 0.01f, "Bump size");
    DrawBevelBox(x1 + 8, y1 + 24, ScreenCentreX - 2, y2 - 36, 0, 1);
    DrawBevelBox(ScreenCentreX + 2, y1 + 24, x2 - 8, y2 - 36, 0, 1);
    DrawButton(ImageFileButton);
    DrawButton(BumpFileButton);
    for (int id = ImageOnToggle; id <= BumpOnceToggle; ++id) DrawToggleBox(id);
    // The five option groups fill the ids 11 to 27 without a gap, so one loop draws them all.
    for (int id = ImageTypeFirst; id <= FilterFirst + 2; ++id) DrawOptionButton(id);
    DrawSlider(BumpSizeSlider);
    DrawSlider(FilterAmountSlider);
    DrawEditField(PaletteField);
    DrawPaletteCaption(image.filter == FilterPaletteEntry);
    ShowMouseCursor();
    int32_t entry = image.paletteEntry;
    for (;;) {
        // Cancel and Esc leave at once, and so does Ok with another filter. With "Filter color"
        // chosen, Ok needs an entry from 0 to 255; after 300 the loop runs again in the same
        // window.
        choice = RunMappingLoop(x1, x2, y2, o);
        // A palette entry that is no number keeps the dialog open.
        if (choice != 0 || ChosenIn(FilterFirst, 3) != FilterPaletteEntry || ReadIntegerField(PaletteField, 0, 255, entry))
            break;
    }
    // Ok stores every control; the files chosen with the buttons stay either way.
    MapSlot newImage = image, newBump = bump;
    // The copies are taken after the loop, so they already hold any file chosen with the buttons,
    // and storing them on Ok does not bring the old name back.
    newImage.on = On(ImageOnToggle) ? 1 : 0;
    newImage.once = On(ImageOnceToggle) ? 1 : 0;
    newImage.mapType = static_cast<uint8_t>(ChosenIn(ImageTypeFirst, 4));
    newImage.interpolation = static_cast<uint8_t>(ChosenIn(ImageInterpolationFirst, 3));
    newImage.filter = static_cast<uint8_t>(ChosenIn(FilterFirst, 3));
    newImage.filterAmount = Sliders[FilterAmountSlider].value;
    double entryValue = 0;
    // With another filter chosen the field was not checked on Ok, so its text is taken only when
    // it is a whole number from 0 to 255; 12.5 or 300 leaves the stored entry alone.
    if (ReadFieldNumber(PaletteField, entryValue) && entryValue >= 0 && entryValue <= 255 &&
        entryValue == static_cast<int32_t>(entryValue))
        newImage.paletteEntry = static_cast<int32_t>(entryValue);
    newBump.on = On(BumpOnToggle) ? 1 : 0;
    newBump.once = On(BumpOnceToggle) ? 1 : 0;
    newBump.mapType = static_cast<uint8_t>(ChosenIn(BumpTypeFirst, 4));
    newBump.interpolation = static_cast<uint8_t>(ChosenIn(BumpInterpolationFirst, 3));
    newBump.amount = Sliders[BumpSizeSlider].value;
    CloseDialogWindow(x1, y1, x2, y2);
    if (choice != 0) return 0;
    image = newImage;
    bump = newBump;
    return 1;
}

// ---- The libraries ---------------------------------------------------------------------

uint8_t EditMappingLibraries() {
    PrintStatusLine("Enter up to libraries where mapping can be founded");
    // 300 pixels wide, or wider when the font's labels and 25 characters of
    // field need more.
    const int32_t labelWidth = GetTextWidth("Library #10"), fieldWidth = GetTextWidth("M") * 25 + 3;
    // Half the window width: margins of 12, the label, a gap of 5, the field and one spare pixel.
    // With letters 8 pixels wide the label takes 88 and the field 203, together 321, so half is
    // 160 and the window 320 wide; a narrower font falls back to 150.
    const int32_t half = std::max<int32_t>(150, (12 + labelWidth + 5 + fieldWidth + 12 + 1) / 2);
    const int32_t x1 = ScreenCentreX - half, y1 = ScreenCentreY - 132, x2 = ScreenCentreX + half, y2 = ScreenCentreY + 133;
    const int32_t fieldX = x2 - 12 - fieldWidth;
    const int answer = DialogAutoAnswer();
    if (answer >= 0) return answer == 0 ? 1 : 0;   // no window: the paths stand
    HideMouseCursor();
    OpenCloseWindow(x1, y1, x2, y2, "LIBRARIES", 1);
    // Libraries count from 1 but edit fields from 0, so library k uses field k - 1, here and when
    // the paths are stored.
    for (int k = 1; k <= MappingLibraryCount; ++k) {
        char label[20], help[32];
        std::snprintf(label, sizeof label, "Library #%02d", k);
        std::snprintf(help, sizeof help, "Path to library #%d", k);
        DefineEditField(k - 1, fieldX, y1 + 32 + 20 * (k - 1), label, MappingLibraryPath(k).c_str(), 25, help,
                        EditPathMax);
        DrawEditField(k - 1);
    }
    // What each field showed at the start: a path longer than a field holds
    // stays whole unless its field was edited.
    std::string shown[MappingLibraryCount];
    for (int k = 0; k < MappingLibraryCount; ++k) shown[k] = EditFields[k].value;
    ShowMouseCursor();
    DialogControls controls;
    controls.fieldFirst = 0;
    controls.fieldLast = MappingLibraryCount - 1;
    const int choice = RunDialogLoop(x1, x2, y2, 1, controls);
    std::string typed[MappingLibraryCount];
    // The texts are copied out before the window closes, because the edit fields are a shared
    // table: the mapping dialog uses field 0 as well.
    for (int k = 0; k < MappingLibraryCount; ++k) typed[k] = EditFields[k].value;
    CloseDialogWindow(x1, y1, x2, y2);
    if (choice != 0) return 0;
    for (int k = 0; k < MappingLibraryCount; ++k)
        if (shown[k] != typed[k]) MappingLibraryPath(k + 1) = typed[k];
    return 1;
}

// ---- The map panel ------------------------------------------------------------------------

bool CreateMapPanel(const char* path) {
    // The size and the name are checked before the object is made, so a bad picture leaves no
    // half-finished box in the scene.
    int w = 0, h = 0;
    if (!ReadImageSize(path, w, h)) {
        ShowErrorBox("Can't read the size of the picture|%s", path);
        return false;
    }
    char file[14];
    if (!MapFileName(path, file)) return false;
    if (!CreateSceneObject(ObjBox, 0)) {
        ShowErrorBox("No more objects can be created.");
        return false;
    }
    // The new object is taken from the end of the table, at ObjectCount.
    SceneObject& o = *ObjectTable[ObjectCount];
    // The larger side becomes 1 and the other keeps its proportion: 640 x 480 gives 1 by 0.75. A
    // float divisor is needed, as whole numbers would turn 480 / 640 into 0.
    const float m = static_cast<float>(w > h ? w : h);
    SetObjectVector(ObjectCount, static_cast<float>(w) / m, static_cast<float>(h) / m, 0.001f, 0);
    o.imageMap.on = 1;
    o.imageMap.interpolation = InterpolateBilinear;
    SetText(o.imageMap.file, file);
    DrawObjects(ObjectCount, ObjectCount);
    DrawStatusCounters();
    // The panel is kept even when no library holds its picture; the user is only told.
    NoteLibraryOf(file);
    return true;
}

uint8_t AddMapFilePanel() {
    const std::string path = SelectMapFile("MAP FILES");
    // Esc in the selector ends the command before anything is created.
    if (path.empty()) return 0;
    return CreateMapPanel(path.c_str()) ? 1 : 0;
}
