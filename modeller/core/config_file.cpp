// SYSTEM\MODELLER.CFG: one table of keys drives both the writer and the reader.
#include "modeller/core/config_file.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/core/program.h"
#include "modeller/core/text_file.h"
#include "modeller/render/render_options.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/window.h"
#include "platform/dos.h"

namespace {

// Says how a key's value is held and turned into text. Some kinds follow their own path: LastScene
// is written from the scene in memory but read into the settings, SceneName is written and skipped
// on reading, and ViewportColour goes through the colour scheme's functions. A new kind needs a
// case in WriteKey and ReadKey, and one in HeldValue if a hand-over is to compare it.
enum class Kind { Text, Byte, Int, Real, Char, LastScene, SceneName, Colour, ViewportColour, IncludeTexture };

// The pointer is untyped, so a row's kind must agree with the variable behind it. A Byte row that
// pointed to an int would compile, yet read and write one byte of it.
struct Key {
    // ReadConfigFile takes the first row whose name begins the line. A name that is the start of a
    // longer one would therefore catch the longer key's lines if it stood earlier in the table.
    const char* name;
    Kind kind;
    // Null for SceneName, which has no variable in the settings.
    void* value;
    // Its %s is filled through TextOf, so only a row whose value is a std::string may have a
    // format.
    const char* logFormat;   // debug log line after reading, or null
    int logCode;
};

// Keys in the order they are written.
const Key Keys[] = {
    {"UserName", Kind::Text, &Config.UserName, "Name : %s", 1},
    {"RaytracerPath", Kind::Text, &Config.RaytracerPath, "Raytracer : %s", 1},
    {"RaytracerExeName", Kind::Text, &Config.RaytracerExeName, nullptr, 0},
    {"PathToLastScene", Kind::LastScene, &Config.PathToLastScene, "LastScene : %s", 4},
    {"PathToPovScene", Kind::Text, &Config.PathToPovScene, "POVScene : %s", 5},
    {"SceneName", Kind::SceneName, nullptr, nullptr, 0},
    {"PathToRenderImage", Kind::Text, &Config.PathToRenderImage, "POVImage : %s", 6},
    {"PathToViewerImage", Kind::Text, &Config.PathToViewerImage, "Viewer pic : %s", 7},
    {"PathToViewerScene", Kind::Text, &Config.PathToViewerScene, "Viewer pov : %s", 7},
    {"PathToEditor", Kind::Text, &Config.PathToEditor, "Editor : %s", 7},
    {"PathToSpecificInc", Kind::Text, &Config.PathToSpecificInc, "SpecificINC : %s", 6},
    {"LastImage", Kind::Text, &Config.LastImage, nullptr, 0},
    {"PatternPath", Kind::Text, &Config.PatternPath, "Pattern : %s", 2},
    {"TrueTypePath", Kind::Text, &Config.TrueTypePath, "TTF : %s", 8},
    {"GraphicMode", Kind::Text, &Config.GraphicMode, "Graphic : %s", 9},
    {"PaletteInterface", Kind::Int, &Config.PaletteInterface, nullptr, 0},
    {"IncludeTexture", Kind::IncludeTexture, &Config.IncludeTexture, nullptr, 0},
    {"BeepInterface", Kind::Byte, &Config.BeepInterface, nullptr, 0},
    {"DisplayPattern", Kind::Byte, &Config.DisplayPattern, nullptr, 0},
    {"MouseSpeed", Kind::Byte, &Config.MouseSpeed, nullptr, 0},
    {"RightButtons", Kind::Byte, &Config.RightButtons, nullptr, 0},
    {"SaveWhenExit", Kind::Byte, &Config.SaveWhenExit, nullptr, 0},
    {"FadeInterface", Kind::Byte, &Config.FadeInterface, nullptr, 0},
    {"MicrosoftMouse", Kind::Byte, &Config.MicrosoftMouse, nullptr, 0},
    {"MouseMenu", Kind::Byte, &Config.MouseMenu, nullptr, 0},
    {"ModeLastTrace", Kind::Byte, &Config.ModeLastTrace, nullptr, 0},
    {"FollowSelection", Kind::Byte, &Config.FollowSelection, nullptr, 0},
    {"PaletteTrace", Kind::Byte, &Config.PaletteTrace, nullptr, 0},
    {"TorusSegment", Kind::Int, &Config.TorusSegment, nullptr, 0},
    {"HFPrecision", Kind::Int, &Config.HFPrecision, nullptr, 0},
    {"DitherControl", Kind::Byte, &Config.DitherControl, nullptr, 0},
    {"GraphicCard", Kind::Char, &Config.GraphicCard, nullptr, 0},
    {"AntiAliasValue", Kind::Real, &Config.AntiAliasValue, nullptr, 0},
    {"JitterValue", Kind::Real, &Config.JitterValue, nullptr, 0},
    {"AntiAliasDepth", Kind::Int, &Config.AntiAliasDepth, nullptr, 0},
    {"ResolutionX", Kind::Int, &Config.ResolutionX, nullptr, 0},
    {"ResolutionY", Kind::Int, &Config.ResolutionY, nullptr, 0},
    {"POVForWindows", Kind::Byte, &Config.POVForWindows, nullptr, 0},
    {"DebugMode", Kind::Byte, &Config.DebugMode, nullptr, 0},
    {"GenerateHidden", Kind::Byte, &Config.GenerateHidden, nullptr, 0},
    {"AnalyseTexture", Kind::Byte, &Config.AnalyseTexture, nullptr, 0},
    {"DisplayAxis", Kind::Byte, &Config.DisplayAxis, nullptr, 0},
    {"GrilleType", Kind::Byte, &Config.GrilleType, nullptr, 0},
    {"DisplayGrid", Kind::Byte, &Config.DisplayGrid, nullptr, 0},
    {"ColorCamera", Kind::Colour, &InterfaceColors.ColorCamera, nullptr, 0},
    {"ColorViewport", Kind::ViewportColour, &InterfaceColors.ColorViewport, nullptr, 0},
    {"ColorTextBackground", Kind::Colour, &InterfaceColors.ColorTextBackground, nullptr, 0},
    {"ColorSelection", Kind::Colour, &InterfaceColors.ColorSelection, nullptr, 0},
    {"ColorInterface", Kind::Colour, &InterfaceColors.ColorInterface, nullptr, 0},
    {"ColorAxis", Kind::Colour, &InterfaceColors.ColorAxis, nullptr, 0},
    {"ColorGrid", Kind::Colour, &InterfaceColors.ColorGrid, nullptr, 0},
    {"ShowControlPoint", Kind::Byte, &Config.ShowControlPoint, nullptr, 0},
    {"LoadMirdanScn", Kind::Byte, &Config.LoadMirdanScn, nullptr, 0},
    {"Library#01", Kind::Text, &Config.Library[0], nullptr, 0},
    {"Library#02", Kind::Text, &Config.Library[1], nullptr, 0},
    {"Library#03", Kind::Text, &Config.Library[2], nullptr, 0},
    {"Library#04", Kind::Text, &Config.Library[3], nullptr, 0},
    {"Library#05", Kind::Text, &Config.Library[4], nullptr, 0},
    {"Library#06", Kind::Text, &Config.Library[5], nullptr, 0},
    {"Library#07", Kind::Text, &Config.Library[6], nullptr, 0},
    {"Library#08", Kind::Text, &Config.Library[7], nullptr, 0},
    {"Library#09", Kind::Text, &Config.Library[8], nullptr, 0},
    {"Library#10", Kind::Text, &Config.Library[9], nullptr, 0},
};

// These three casts check nothing. The caller must have tested the kind first, and a SceneName row
// must not get here because its pointer is null.
std::string& TextOf(const Key& key) { return *static_cast<std::string*>(key.value); }
uint8_t& ByteOf(const Key& key) { return *static_cast<uint8_t*>(key.value); }
int& IntOf(const Key& key) { return *static_cast<int*>(key.value); }

void WriteKey(FILE* f, const Key& key) {
    switch (key.kind) {
        case Kind::Text:
        case Kind::IncludeTexture: WriteDosText(f, "%s=%s\n", key.name, TextOf(key).c_str()); break;
        // Takes the scene open now, not Config.PathToLastScene, which ReadKey fills. After another
        // scene is opened the two differ, and the file must name the newer one.
        case Kind::LastScene:
            WriteDosText(f, "%s=%s%s\n", key.name, SceneDirectory.c_str(), SceneFileName.c_str());
            break;
        case Kind::SceneName: WriteDosText(f, "%s=%s\n", key.name, SceneFileName.c_str()); break;
        case Kind::Byte:
        case Kind::Colour: WriteDosText(f, "%s=%d\n", key.name, ByteOf(key)); break;
        // The number comes from StoredViewportColour, not from the row's pointer; ReadKey hands it
        // back through TakeViewportColour.
        case Kind::ViewportColour: WriteDosText(f, "%s=%d\n", key.name, StoredViewportColour()); break;
        case Kind::Int: WriteDosText(f, "%s=%d\n", key.name, IntOf(key)); break;
        // Four decimals are kept: 0.3 is written as 0.3000, and finer differences are lost at the
        // next start.
        case Kind::Real: WriteDosText(f, "%s=%.4f\n", key.name, *static_cast<double*>(key.value)); break;
        case Kind::Char: WriteDosText(f, "%s=%c\n", key.name, *static_cast<char*>(key.value)); break;
    }
}

void ReadKey(const Key& key, const std::string& line, const std::string& upper) {
    // Steps over the name and the '='. For "MouseSpeed=7" this is 11 and the value is "7"; for a
    // bare "MouseSpeed" 11 is past the 10 characters, so the value is taken as empty.
    size_t at = std::strlen(key.name) + 1;
    const char* value = at <= line.size() ? line.c_str() + at : "";
    const char* upperValue = at <= upper.size() ? upper.c_str() + at : "";
    switch (key.kind) {
        case Kind::SceneName: return;   // written only (the launcher reads it)
        case Kind::Text:
        case Kind::LastScene: TextOf(key) = upperValue; break;
        case Kind::IncludeTexture: {
            std::string path = upperValue;
            // A path without a drive letter, or an empty one, is replaced by the list under the
            // start directory. With StartDrive "D:" and StartDirectory "\MIRDAN" it becomes
            // D:\MIRDAN\TEXTURE\MIRDAN.TEX.
            if (path.size() < 2 || path[1] != ':') {
                const char drive = StartDrive.empty() ? 'C' : StartDrive[0];
                path = std::string(1, drive) + ":" + StartDirectory + "\\TEXTURE\\MIRDAN.TEX";
                LogMessage(3, "Texture : %s", path.c_str());
            }
            TextOf(key) = path;
            break;
        }
        case Kind::Byte:
        // The cast keeps the low eight bits, so a parsed 300 would be held as 44.
        case Kind::Colour: ByteOf(key) = static_cast<uint8_t>(ParseInt(value)); break;
        // Uses the palette size known at this moment, so the PaletteInterface line has to come
        // before ColorViewport in the file. The order of the table sees to that when the file is
        // written here.
        case Kind::ViewportColour: TakeViewportColour(static_cast<uint8_t>(ParseInt(value)), Config.PaletteInterface); break;
        case Kind::Int: IntOf(key) = ParseInt(value); break;
        case Kind::Real: {
            // Starts from the present value and stores the result only when the text parses, so a
            // bad number leaves the setting alone. The trip through float makes 0.3 slightly
            // inexact in the double.
            float real = static_cast<float>(*static_cast<double*>(key.value));
            if (ParseFloat(value, real)) *static_cast<double*>(key.value) = real;
            break;
        }
        case Kind::Char:
            // An empty value keeps the character held before.
            if (value[0]) *static_cast<char*>(key.value) = value[0];
            break;
    }
    if (key.logFormat && Config.DebugMode) LogMessage(key.logCode, key.logFormat, TextOf(key).c_str());
}

std::string ConfigPath() { return HomePath("SYSTEM\\MODELLER.CFG"); }

}  // namespace

void ReadConfigFile() {
    LogMessage(0, "Reading config file");
    std::string path = ConfigPath();
    FILE* file = DosOpenFile(path.c_str(), "rb");
    // This test comes before the clearing, so without a file both the settings and the render
    // flags stay as they were.
    if (!file) return;
    ClearRenderOptionFlags();
    TextLineReader reader(file);
    std::string line;
    while (reader.Read(line)) {
        std::string upper = line;
        // The cast to unsigned char is required: toupper is undefined for the negative values a
        // plain char can hold above 127.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Names are compared with the line as it stands, case included; the upper-case copy serves
        // only for the values. When a key occurs twice, the later line overwrites the earlier.
        for (const Key& key : Keys)
            if (line.compare(0, std::strlen(key.name), key.name) == 0) {
                ReadKey(key, line, upper);
                break;
            }
        // Runs for matched lines too, as the break above leaves only the table loop.
        ReadRenderOptionFlagLine(line.c_str());
    }
    std::fclose(file);
}

// Builds the whole text in the save's file and commits it last. A failure to begin or to commit
// returns 0, with a box only if the caller asked for one.
int WriteConfigFile(int showMessage, bool reportFailure) {
    std::string path = ConfigPath();
    DosSave save;
    if (!DosBeginSave(path.c_str(), save)) {
        if (reportFailure) ShowErrorBox("Can't write the configuration file|%s", path.c_str());
        return 0;
    }
    // Both buffers exceed what the formatters may write, 24 and 9 bytes.
    char date[32], time[16];
    FormatDateString(date);
    FormatTimeString(time);
    FILE* f = save.file;
    WriteDosText(f, "%s version %s - Configuration file.\n", ProgramName, ProgramVersion);
    WriteDosText(f, "Settings of the modeller, one key=value per line.\n");
    WriteDosText(f, "Date=%s\n", date);
    WriteDosText(f, "Time=%s\n", time);
    for (const Key& key : Keys) WriteKey(f, key);
    WriteRenderOptionFlags(f, showMessage);
    if (!DosCommitSave(save)) {
        if (reportFailure) ShowErrorBox("Can't write the configuration file|%s|The file on disk is kept.", path.c_str());
        return 0;
    }
    return 1;
}

namespace {

// A key's value as the writer writes it and the readers upper-case it.
std::string HeldValue(const Key& key) {
    // Must give the same text as WriteKey followed by upper-casing, or WriteConfigForHandOver
    // would see a difference where there is none. A Byte of 1 gives "1", as %d does.
    std::string value;
    switch (key.kind) {
        case Kind::Text:
        case Kind::IncludeTexture: value = TextOf(key); break;
        case Kind::LastScene: value = SceneDirectory + SceneFileName; break;
        case Kind::SceneName: value = SceneFileName; break;
        case Kind::Byte:
        case Kind::Colour: value = std::to_string(ByteOf(key)); break;
        case Kind::Int: value = std::to_string(IntOf(key)); break;
        // Real, Char and ViewportColour end up empty here, so a key of these kinds can't be
        // compared and doesn't belong in a hand-over list.
        default: break;
    }
    for (char& c : value) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return value;
}

// What each key a hand-over needs stands for, in the box.
const char* KeyMeaning(const std::string& name) {
    // The words complete "names another ..." in the box, so they need no article. A key not
    // listed, such as PathToEditor, falls through to "program".
    if (name == "RaytracerPath" || name == "RaytracerExeName") return "POV-Ray program";
    if (name == "PathToLastScene") return "scene to come back to";
    if (name == "POVForWindows") return "\"Run POV-Ray for Windows\" setting";
    if (name == "SceneName" || name == "PathToPovScene") return ".POV scene";
    if (name == "IncludeTexture") return "texture list";
    return "program";
}

}  // namespace

bool WriteConfigForHandOver(const char* what, std::initializer_list<const char*> keys) {
    // The write is tried without its own box, because a failure may still turn out harmless below.
    if (WriteConfigFile(1, false)) return true;
    // The launcher and the next start read the file as it is on disk.
    std::vector<std::string> needed(keys.begin(), keys.end());
    // Added for every hand-over, since the next start reopens that scene whatever tool is run.
    needed.push_back("PathToLastScene");
    std::vector<std::string> onDisk(needed.size());
    std::vector<bool> found(needed.size(), false);
    const std::string path = ConfigPath();
    if (FILE* file = DosOpenFile(path.c_str(), "rb")) {
        TextLineReader reader(file);
        std::string line;
        // The '=' is part of the comparison, so only the exact key counts. There is no break: the
        // last of several lines wins, as it does in ReadConfigFile. If the file can't be opened,
        // every key stays not found.
        while (reader.Read(line))
            for (size_t k = 0; k < needed.size(); ++k)
                if (line.compare(0, needed[k].size() + 1, needed[k] + "=") == 0) {
                    onDisk[k] = line.substr(needed[k].size() + 1);
                    for (char& c : onDisk[k]) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                    found[k] = true;
                }
        std::fclose(file);
    }
    for (size_t k = 0; k < needed.size(); ++k) {
        const Key* key = nullptr;
        for (const Key& candidate : Keys)
            if (needed[k] == candidate.name) key = &candidate;
        // A name that isn't in the table can't be checked and doesn't stop the hand-over.
        if (!key) continue;
        const std::string held = HeldValue(*key);
        // A key absent from the file passes only if memory holds nothing or 0 for it. With no
        // POVForWindows line, a held 0 goes ahead and a held 1 stops with "(none)" in the box.
        if (found[k] ? onDisk[k] == held : held.empty() || held == "0") continue;
        // Only the first key that differs is reported.
        ShowErrorBox("%s did not start:|the configuration file %s|can't be written, and the one on disk|names another %s:|%s",
                     what, path.c_str(), KeyMeaning(needed[k]), found[k] ? onDisk[k].c_str() : "(none)");
        return false;
    }
    return true;
}
