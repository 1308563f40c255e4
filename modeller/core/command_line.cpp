// The modeller's arguments, its home directory and the choice of the
// start-up scene.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/core/program.h"
#include "modeller/core/startup.h"
#include "platform/dos.h"
#include "platform/process.h"
#include "platform/video.h"

const char* const ProgramBuild = "1";

char ModellerArgumentSlots[ModellerArgumentSlotCount][ModellerArgumentSlotSize];
int32_t ModellerArgumentCount = 0;
uint8_t LaunchedByLauncher = 0;
uint32_t FreeMemoryAtStart = 0;

namespace {

// Copies of the start place for the log and for path building.
std::string startLogged, startBuilt;

void UpperCase(char* text) {
    for (; *text; ++text)
        if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
}

// Each argument whole beside its slot: a scene path may be longer than a
// slot holds.
std::string WholeArguments[ModellerArgumentSlotCount];

void SetSlot(int slot, const char* text) {
    std::snprintf(ModellerArgumentSlots[slot], ModellerArgumentSlotSize, "%s", text ? text : "");
    WholeArguments[slot] = text ? text : "";
}

}  // namespace

void CopyModellerArguments(int count, const char* const* arguments) {
    for (int i = 0; i < ModellerArgumentSlotCount; ++i) SetSlot(i, "");
    if (count < 0) count = 0;
    if (count > ModellerArgumentSlotCount) count = ModellerArgumentSlotCount;
    for (int i = 0; i < count; ++i) SetSlot(i, arguments[i]);
    ModellerArgumentCount = count;
}

void RecordStartDirectory() {
    UpperCase(ModellerArgumentSlots[0]);
    FlushKeyboard();
    const int drive = DosGetCurrentDrive();
    std::string path = std::string(1, static_cast<char>('A' + drive)) + ":" + DosGetCurrentDirectory(drive) + "\\";
    StartDrive = path.substr(0, 2);
    StartDirectory = path.substr(2);
    if (!StartDirectory.empty() && StartDirectory.back() == '\\') StartDirectory.pop_back();
    if (!StartDirectory.empty() && StartDirectory.back() == '\\') StartDirectory.pop_back();   // the root's "\\"
    startLogged = StartDrive + StartDirectory;
    startBuilt = startLogged;
    ReturnToStartDirectory();
}

void ParseCommandLine() {
    SceneFileName = "NONAME.SCN";
    SceneDirectory.clear();
    // "/Ok" is the launcher's mark; the slot that holds it is taken out so
    // that it never passes for a scene name.
    for (int slot = 1; slot < ModellerArgumentCount; ++slot) {
        if (!std::strstr(ModellerArgumentSlots[slot], "/Ok")) continue;
        LaunchedByLauncher = 1;
        for (int next = slot; next + 1 < ModellerArgumentCount; ++next) SetSlot(next, WholeArguments[next + 1].c_str());
        --ModellerArgumentCount;
        SetSlot(ModellerArgumentCount, "");
        break;
    }
    if (Config.DebugMode) {
        LogMessage(0, "Nb Args : %d", ModellerArgumentCount);
        for (int slot = 0; slot < ModellerArgumentCount; ++slot) LogMessage(slot, "Arg [%d] : <%s>", slot, ModellerArgumentSlots[slot]);
    }
    // The scene's path whole (a host folder can be deeper than a slot holds).
    std::string scene = ModellerArgumentCount > 1 ? WholeArguments[1] : "";
    if (!LaunchedByLauncher && !Config.PathToLastScene.empty() && FileExists(Config.PathToLastScene.c_str())) {
        SetSlot(1, Config.PathToLastScene.c_str());
        ModellerArgumentCount = 2;
        scene = Config.PathToLastScene;
    }
    if (Config.DebugMode) {
        LogMessage(0, "DEBUG mode : %s", "YES");
        LogMessage(0, "OldChemin : %s", startLogged.c_str());
        LogMessage(0, "NewChemin : %s", startBuilt.c_str());
    }
    if (ModellerArgumentCount > 1) {
        UpperCase(ModellerArgumentSlots[1]);
        for (char& c : scene)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        std::string directory, name;
        GetPathPart(directory, scene.c_str(), 4);
        GetPathPart(name, scene.c_str(), 5);
        // A scene file that exists under a longer host name (one the file
        // selector opened) is reopened under that name; other names become
        // the 8.3 form.
        const size_t length = name.size();
        const bool existingScene = length > 4 && name.compare(length - 4, 4, ".SCN") == 0 && FileExists(scene.c_str());
        if (!existingScene) {
            name.resize(std::min({name.find('.'), name.size(), size_t{9}}));
        } else {
            name.resize(length - 4);
        }
        SceneDirectory = directory;
        if (SceneDirectory.empty()) {
            std::string current = DosGetCurrentDirectory();
            SceneDirectory = std::string(1, static_cast<char>('A' + DosGetCurrentDrive())) + ":" + current;
            if (SceneDirectory.back() != '\\') SceneDirectory += "\\";
        }
        SceneFileName = name + ".SCN";
    } else if (LaunchedByLauncher && Config.LoadMirdanScn && FileExists(HomePath("scene\\mirdan.scn").c_str())) {
        SceneFileName = "MIRDAN.SCN";
        SceneDirectory = "SCENE\\";
    }
    ScenePath = SceneDirectory + SceneFileName;
    if (LaunchedByLauncher) {
        VideoTextWrite(("  - Loaded scene : " + SceneDirectory + SceneFileName + "\n").c_str());
    }
}

uint32_t GetLargestFreeBlock() { return MemLargestFreeBlock(); }

// The platform drops Ctrl+C and Ctrl+Break itself and ignores SIGINT once a
// graphics mode is set, so the hooks have nothing left to do.
void InstallKeyboardHook() {}
void RemoveKeyboardHook() {}
