// The texture check before a render and the scene's texture include.
#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/edit_dialog.h"
#include "modeller/render/pov_line.h"
#include "modeller/render/texture_library.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/listbox.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/window.h"
#include "platform/clock.h"
#include "platform/dos.h"

// ---- The check before a render ------------------------------------------------------

namespace {

// The library's identifiers, for the lookups of a whole scene: an
// open-addressed table at most half full, pointing into the entries.
class IdentifierSet {
public:
    IdentifierSet() = default;
    // Keeps pointers to the identifiers inside entries, not copies, so the vector must outlive the
    // set and must not grow or change while the set is in use.
    explicit IdentifierSet(const std::vector<TextureLibraryEntry>& entries) {
        // The size is a power of two so that size - 1 works as a bit mask, and at least twice the
        // number of entries so that an empty slot remains to end each search. For 100 entries it
        // doubles from 16 to 256, the first power of two not below 200.
        size_t size = 16;
        while (size < 2 * entries.size()) size *= 2;
        slots_.assign(size, nullptr);
        // A repeated identifier is entered once, at its first entry; the Holds test also gives
        // Free the absent name it expects.
        for (const TextureLibraryEntry& e : entries)
            if (!Holds(e.identifier.c_str())) slots_[Free(e.identifier.c_str())] = &e.identifier;
    }
    bool Holds(const char* identifier) const {
        // A default-built set has no slots; without this test the mask would be computed from a
        // size of 0 and the lookup would read outside the table.
        if (slots_.empty()) return false;
        const size_t n = std::strlen(identifier);
        // Linear probing: start at the hash's slot, step by one and wrap at the end. The set has
        // no removal, so the first empty slot proves that the name is absent.
        for (size_t i = Hash(identifier, n) & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            const std::string* slot = slots_[i];
            if (slot == nullptr) return false;
            if (slot->size() == n && std::memcmp(slot->data(), identifier, n) == 0) return true;
        }
    }

private:
    static size_t Hash(const char* text, size_t n) {
        uint32_t h = 2166136261u;
        // 32-bit FNV-1a, wrapping on overflow. The cast makes bytes above 127 hash alike whether
        // char is signed or not.
        for (size_t k = 0; k < n; ++k) h = (h ^ static_cast<unsigned char>(text[k])) * 16777619u;
        return h;
    }
    // Finds where a name not yet in the set belongs: the first empty slot on the path that Holds
    // will later follow. Without an empty slot the loop would not end.
    size_t Free(const char* identifier) const {
        size_t i = Hash(identifier, std::strlen(identifier)) & (slots_.size() - 1);
        while (slots_[i] != nullptr) i = (i + 1) & (slots_.size() - 1);
        return i;
    }
    std::vector<const std::string*> slots_;
};

// Spares a scene write from reading the list file for each object. Once the set is built, entries
// must stay as it is, because identifiers points to its strings.
struct TextureCheckCache {
    bool active = false;
    bool loaded = false;
    std::vector<TextureLibraryEntry> entries;
    IdentifierSet identifiers;   // points into entries
};
TextureCheckCache CheckCache;

bool InLibrary(const std::vector<TextureLibraryEntry>& entries, const char* identifier) {
    for (const TextureLibraryEntry& e : entries)
        if (e.identifier == identifier) return true;
    return false;
}

// "ANALYZING TEXTURES": the objects whose texture is missing, and whether
// to render anyway (Enter in the list or Ok). With the message box test hook
// the text is recorded and the hook's answer taken.
bool ShowMissingTextures(const std::vector<std::string>& missing) {
    char count[48];
    std::snprintf(count, sizeof count, "%04d objects have a texture that", static_cast<int>(missing.size()));
    const char* const lines[4] = {count, "don't exist in the library. \"Yes\"", "to continue and render the scene with",
                                  "default texture instead."};
    if (DialogAutoAnswer() >= 0) {
        std::string text = "ANALYZING TEXTURES";
        for (size_t i = 0; i < missing.size() && i < 12; ++i) text += "|" + missing[i];
        for (const char* line : lines) text += std::string("|") + line;
        RecordMessage(text.c_str(), 1, false);
        return DialogAutoAnswer() == 0;
    }
    const int32_t x1 = ScreenCentreX - 104, y1 = ScreenCentreY - 160, x2 = ScreenCentreX + 104, y2 = ScreenCentreY + 160;
    // The list shows the first 500 objects; the count line says how many.
    const int32_t shown = static_cast<int32_t>(std::min<size_t>(missing.size(), ListBoxCapacity));
    std::vector<const char*> entries;
    for (int32_t i = 0; i < shown; ++i) entries.push_back(missing[static_cast<size_t>(i)].c_str());
    HideMouseCursor();
    OpenCloseWindow(x1, y1, x2, y2, "ANALYZING TEXTURES", 1);
    DefineListBox(0, x1 + 5, y1 - 10, 12, shown, entries.data(), 18);
    DrawListBox(0);
    // The text starts below the list, so list box 0 must be defined first. With a font height of 8
    // and 12 rows it begins at y1 + 25 + 120 + 8, that is 153 below the window's top.
    const int32_t textY = y1 + 25 + (GetFontHeight() + 2) * ListBoxes[0].rows + 8;
    for (int i = 0; i < 4; ++i) DrawText(x1 + 12, textY + 15 * i, lines[i], InterfaceColors.text);
    PollChoiceButtons(x1, x2, y2, 1, 1);
    ShowMouseCursor();
    int choice;
    while ((choice = PollListBoxChoice(0, x1, x2, y2)) < 0) ClockDelay(1);
    CloseDialogWindow(x1, y1, x2, y2);
    return choice == 0;
}

}  // namespace

// Reads nothing yet: the first lookup with k > 0 that needs the library fills the cache, so a
// scene with image textures alone doesn't open the list here.
void BeginTextureCheck() { CheckCache = TextureCheckCache{true, false, {}, {}}; }
void EndTextureCheck() { CheckCache = TextureCheckCache{}; }

uint8_t CheckTexturesInLibrary(int32_t k) {
    if (!Config.AnalyseTexture) return 1;
    if (k > 0) {
        if (k > ObjectCount) return 0;
        const SceneObject& o = *ObjectTable[k];
        if (o.texture[0] == '#') return 1;
        if (CheckCache.active) {
            if (!CheckCache.loaded) {
                // Marked before the read, so that a failing list isn't tried again for each of the
                // following objects.
                CheckCache.loaded = true;
                // A failed read still leaves entry 0, "Default", in the vector. Clearing it makes
                // each library lookup fail, as the uncached path below does.
                if (!ReadTextureLibrary(CheckCache.entries, false)) CheckCache.entries.clear();
                CheckCache.identifiers = IdentifierSet(CheckCache.entries);
            }
            return CheckCache.identifiers.Holds(o.texture) ? 1 : 0;
        }
        std::vector<TextureLibraryEntry> entries;
        if (!ReadTextureLibrary(entries, false)) return 0;
        return InLibrary(entries, o.texture) ? 1 : 0;
    }

    if (!DosFileExists(TextureListPath().c_str())) {
        ShowMessageBoxF(0, 0, 1, 0, "Invalid path|Texture description file cannot be|found. Check your config file|in the SYSTEM path.");
        return 0;
    }
    PrintStatusLine("Reading texture description");
    std::vector<TextureLibraryEntry> entries;
    if (!ReadTextureLibrary(entries, false)) return 0;
    PrintStatusLine("%d textures loaded", static_cast<int>(entries.size()));
    std::vector<std::string> missing;
    const IdentifierSet identifiers(entries);
    ShowProgressWindow(0, 1, 0, ObjectCount, "SCANNING TEXTURE/OBJECT");
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        ShowProgressWindow(0, 14, i, ObjectCount, "");
        const SceneObject& o = *ObjectTable[i];
        // Hidden objects don't count here, and a leading '#' marks an image texture, which the
        // library need not hold.
        if (o.hidden || o.texture[0] == '#' || identifiers.Holds(o.texture)) continue;
        std::string line = std::string(o.name) + " [" + o.texture + "]";
        // A list line is cut to 27 characters: an 8-letter name with a 20-letter texture makes 31,
        // so the closing bracket and the last three letters go.
        if (line.size() > 27) line.resize(27);
        missing.push_back(line);
    }
    ShowProgressWindow(0, 0, 0, 0, "");
    if (missing.empty()) return 1;
    return ShowMissingTextures(missing) ? 1 : 0;
}

// ---- The scene's texture include --------------------------------------------------------

std::string ScenePovFilePath(const char* extension) {
    std::string name = SceneFileName;
    // "HOUSE.SCN" with extension ".INC" becomes PathToPovScene + "\HOUSE.INC". The search is
    // case-sensitive, and a name without ".SCN" is used whole.
    size_t at = name.find(".SCN");
    if (at != std::string::npos) name.resize(at);
    return Config.PathToPovScene + "\\" + name + extension;
}

namespace {

// Host form of a DOS path for comparing two files ("" when untranslatable).
std::string SameFileKey(const std::string& dosPath) {
    std::string host;
    if (!DosToHostPath(dosPath.c_str(), host, false)) return "";
    return host;
}

}  // namespace

uint8_t WriteSceneTextureInclude() {
    char date[32], time[16];
    FormatDateString(date);
    FormatTimeString(time);
    std::string includePath;
    if (!ReadTextureIncludePath(includePath)) return 0;

    std::vector<std::string> identifiers;
    // Collects each distinct identifier at its first use, which sets the order of the blocks in
    // the output. Hidden objects are included.
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        const char* id = ObjectTable[i]->texture;
        if (std::find(identifiers.begin(), identifiers.end(), id) == identifiers.end()) identifiers.push_back(id);
    }

    const std::string outputPath = ScenePovFilePath(".INC");
    const std::string libraryKey = SameFileKey(includePath);
    // Compared before the save begins, since writing there would replace the whole library with
    // this scene's blocks. An empty key means the path could not be translated, and two such keys
    // must not pass for the same file.
    if (!libraryKey.empty() && libraryKey == SameFileKey(outputPath)) {
        ShowErrorBox("The scene include %s|is the texture library's own file.|Rename the scene or change|the POV-Ray output path.",
                     outputPath.c_str());
        return 0;
    }
    FILE* include = DosOpenFile(includePath.c_str(), "r+t");
    if (include == nullptr) include = DosOpenFile(includePath.c_str(), "rt");
    if (include == nullptr) {
        ShowErrorBox("Can't open the description file %s|Check the first line path in TEXTURE\\MIRDAN.TEX", includePath.c_str());
        return 0;
    }
    // The library's blocks are read once; each is the declare line and the
    // lines after it up to the next line holding "#declare".
    std::vector<std::string> lines;
    for (std::string line; ReadTextLine(include, line);) lines.push_back(line);
    std::fclose(include);

    DosSave save;
    if (!DosBeginSave(outputPath.c_str(), save)) {
        ShowErrorBox("Can't open the file %s", outputPath.c_str());
        return 0;
    }
    FILE* out = save.file;
    PovLine<"// %s version %s - Included texture file.\n">(out, 0, ProgramName, ProgramVersion);
    PovLine<"// Date=%s.\n// Time=%s.\n">(out, 0, date, time);
    PovLine<"// user_name=%s\n">(out, 0, Config.UserName.c_str());
    PovLine<"// From=%s\n">(out, 0, includePath.c_str());
    PovLine<"// For=%s%s\n">(out, 0, SceneDirectory.c_str(), SceneFileName.c_str());
    PovLine<"// Textures found=%d\n\n">(out, 0, static_cast<int>(identifiers.size()));
    for (const std::string& id : identifiers) {
        LogMessage(0, "Extract mat : %s", id.c_str());
        PrintStatusLine("Searching texture : %s", id.c_str());
        bool found = false;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (!IsTextureDeclareLine(id.c_str(), lines[i].c_str())) continue;
            found = true;
            WritePovText(out, (lines[i] + "\n").c_str());
            size_t j = i + 1;
            // Copies the block's body up to the next declare line or the end of the file. Lines
            // that begin with '/' are left out; empty lines are kept.
            for (; j < lines.size() && lines[j].find("#declare") == std::string::npos; ++j)
                if (lines[j].empty() || lines[j][0] != '/') WritePovText(out, (lines[j] + "\n").c_str());
            i = j;  // the declare line that ended the block is not tested
        }
        PrintStatusLine("Texture %s %s", id.c_str(), found ? "found" : "not found");
    }
    if (!DosCommitSave(save)) {
        ShowErrorBox("Can't write the file %s", outputPath.c_str());
        return 0;
    }
    return 1;
}
