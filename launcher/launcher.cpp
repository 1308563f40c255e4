#include "launcher/launcher.h"

#include <cctype>
#include <chrono>
#include <thread>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "launcher/launcher_util.h"
#include "launcher/runner.h"
#include "launcher/settings.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/process.h"
#include "shared/exit_codes.h"
#include "shared/search_text.h"

namespace {

const char* const ModellerProgram = "SYSTEM\\MODELLER.OVL";
const char* const FontFile = "SYSTEM\\MODELLER.FON";
const uint16_t AllParagraphs = 0xFFFF;   // with this the runner always swaps

bool VirtualMemory = true;

// DOS path of the launcher's own program file.
std::string OwnProgramDosPath(const char* argv0) {
    std::error_code error;
    std::filesystem::path host = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error && argv0 != nullptr) host = std::filesystem::weakly_canonical(argv0, error);
    if (error || host.empty()) return std::string();
    return DosFromHostPath(host.string());
}

// A DOS path value from the configuration as one argument for a host tool.
std::string HostArgument(const std::string& dosPath) {
    std::string host;
    if (!dosPath.empty() && DosToHostPath(dosPath.c_str(), host, false)) return host;
    return dosPath;
}

void SelectDriveOf(const std::string& program) {
    if (!program.empty()) SelectDriveByLetter(program[0]);
}

constexpr int OutsideProgramGraceMs = 3000;

// Runs an outside program named by the settings and says on the console how
// it ended when it did not end well: not found (an empty or blank setting
// too: that never starts the command interpreter), not runnable, its exit
// status, the signal that ended it. Its status never ends the launcher.
void RunOutsideProgram(const char* what, const std::string& program, const std::vector<std::string>& arguments,
                       const std::vector<std::string>* environment) {
    ProcOutcome outcome;
    if (program.find_first_not_of(" \t") == std::string::npos) {
        outcome.startError = ProcFileNotFound;
    } else {
        // Asked to end, an outside program gets a few seconds (POV-Ray
        // ignores SIGTERM while it renders); the modeller is waited for.
        ProcSetRequestGrace(OutsideProgramGraceMs);
        const int result = RunChildProgramWithArguments(program.c_str(), arguments, SwapUseFile, AllParagraphs,
                                                        environment, &outcome.signal);
        ProcSetRequestGrace(-1);
        if (result >= RunNotFound && result < RunNotFound + 0x100 && result != RunNoInterpreter && result != RunNoMemory)
            outcome.startError = ProcFileNotFound;
        else if (result >= RunExecFailed && result < RunExecFailed + 0x100)
            outcome.startError = result - RunExecFailed;
        else if (result > 0xFF)
            outcome.startError = result;
        else
            outcome.exitCode = result;
    }
    const std::string report = ProcDescribeOutcome(what, program, outcome);
    if (report.empty()) return;
    ConsolePrint("\a%s\n", report.c_str());
    WriteLoaderLogLine(2, "%s", report.c_str());
}

void RunTool(const char* what, const std::string& program, const std::string& argument, bool hasArgument) {
    std::vector<std::string> arguments;
    if (hasArgument) arguments.push_back(argument);
    RunOutsideProgram(what, program, arguments, nullptr);
}

// The modeller's display is the headless one: asked for, or by default
// when the host has no display.
bool RunsWithoutDisplay() {
    const std::string video = EnvGet("MIRDAN_VIDEO");
    if (!video.empty()) return video == "headless";
    return EnvGet("DISPLAY").empty() && EnvGet("WAYLAND_DISPLAY").empty();
}

// An input script (MIRDAN_INPUT, headless runs) plays on across the
// modeller's starts of one run: its position is kept in a file of this run
// that the modeller finds through MIRDAN_INPUT_STATE, removed at the end.
struct SharedInputPosition {
    std::string path;
    SharedInputPosition() {
        if (EnvGet("MIRDAN_INPUT").empty() || EnvHas("MIRDAN_INPUT_STATE")) return;
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
        if (error) return;
        std::random_device random;
        for (int attempt = 0; attempt < 16 && path.empty(); ++attempt) {
            const std::string candidate = (folder / ("mirdan-input-" + std::to_string(random()))).string();
            if (FILE* file = std::fopen(candidate.c_str(), "wx")) {
                std::fclose(file);
                path = candidate;
            }
        }
        if (!path.empty()) EnvSet("MIRDAN_INPUT_STATE", path.c_str());
    }
    ~SharedInputPosition() {
        if (path.empty()) return;
        std::remove(path.c_str());
        EnvUnset("MIRDAN_INPUT_STATE");
    }
    SharedInputPosition(const SharedInputPosition&) = delete;
    SharedInputPosition& operator=(const SharedInputPosition&) = delete;
};

}  // namespace

int LoaderErrorStatus(int code) {
    const int status = code & 0xFF;
    return status != 0 ? status : 1;
}

bool WantsSyntaxScreen(const std::string& firstArgument) {
    return SearchTextFrom(0, firstArgument.c_str(), "?") >= 0 ||
           (firstArgument.size() >= 2 && firstArgument[1] == 'H');
}

std::string SceneViewerArgument(const std::string& pathToPovScene, const std::string& sceneName) {
    std::string argument = pathToPovScene;
    if (argument.empty() || (argument.back() != '\\' && argument.back() != '/')) argument += '\\';
    argument += sceneName;
    const int32_t cut = SearchTextFrom(0, argument.c_str(), ".SCN");
    if (cut >= 0) argument.resize(static_cast<size_t>(cut));
    return argument + ".POV";
}

void RunRaytracer() {
    ReadLauncherConfig();
    std::string directory = LauncherSettings.RaytracerPath;
    std::string program = directory;
    if (!program.empty() && program.back() != '\\' && program.back() != '/') program += '\\';
    program += LauncherSettings.RaytracerExeName;
    SelectDriveOf(program);
    if (!directory.empty() && (directory.back() == '\\' || directory.back() == '/')) directory.pop_back();
    if (directory.size() == 2 && directory[1] == ':') directory += '\\';
    if (!directory.empty()) DosChangeDirectory(directory.c_str());

    ConsolePrint("Running POV-Ray [%s] ...\n", program.c_str());
    WriteLoaderLogLine(0, "Mem: %luK", static_cast<unsigned long>(MemLargestFreeBlock() >> 10));
    WriteLoaderLogLine(1, "Run POV %s", program.c_str());
    // Without a display nobody can answer POV-Ray's pause after a render,
    // and its text-mode picture would only fill the console.
    std::vector<std::string> arguments = {"MIRDAN.INI"};
    if (RunsWithoutDisplay()) arguments.insert(arguments.end(), {"-d", "-p"});
    RunOutsideProgram("POV-Ray", program, arguments, nullptr);
    // Keys typed while POV-Ray ran are not the answer to the question below.
    ConsoleDiscardKeys();
    if (LauncherSettings.POVForWindows != 0) {
        ConsolePrint("MIRDAN : hit a key to return to the interface...");
        ConsoleKeyRead();
        ConsolePrint("\n");
    }
}

void RunPictureViewer() {
    ReadLauncherConfig();
    const std::string& viewer = LauncherSettings.PathToViewerImage;
    SelectDriveOf(viewer);
    ConsolePrint("Running pictures viewer [%s] ...\n", viewer.c_str());
    WriteLoaderLogLine(0, "Run image viewer %s", viewer.c_str());
    RunTool("Pictures viewer", viewer, std::string(), false);
}

void RunSceneViewer() {
    ReadLauncherConfig();
    const std::string& viewer = LauncherSettings.PathToViewerScene;
    SelectDriveOf(viewer);
    const std::string argument =
        SceneViewerArgument(LauncherSettings.PathToPovScene, LauncherSettings.SceneName);
    ConsolePrint("Running scene viewer [%s] ...\n", viewer.c_str());
    WriteLoaderLogLine(0, "Run scene viewer %s %s", viewer.c_str(), argument.c_str());
    RunTool("Scene viewer", viewer, HostArgument(argument), true);
}

void RunTextEditor() {
    ReadLauncherConfig();
    const std::string& editor = LauncherSettings.PathToEditor;
    SelectDriveOf(editor);
    ConsolePrint("Running text editor [%s] ...\n", editor.c_str());
    RunTool("Text editor", editor, HostArgument(LauncherSettings.IncludeTexture), true);
}

void RunFileEditor() {
    ReadLauncherConfig();
    const std::string& editor = LauncherSettings.PathToEditor;
    SelectDriveOf(editor);
    // The texture list's first line names its include file.
    std::string line;
    bool readable = false;
    if (FILE* list = DosOpenFile(LauncherSettings.IncludeTexture.c_str(), "rb")) {
        readable = true;
        for (int c = std::fgetc(list); c != EOF && c != '\n' && c != '\x1A'; c = std::fgetc(list))
            if (c != '\r') line += static_cast<char>(c);
        std::fclose(list);
    }
    ConsolePrint("Running file editor [%s] ...\n", editor.c_str());
    RunTool("File editor", editor, HostArgument(line), readable && !line.empty());
}

void RunCommandShell() {
    // COMSPEC as on DOS; the host's own names for it otherwise.
    std::string shell = EnvGet("COMSPEC");
    if (shell.empty()) shell = EnvGet("SHELL");
    if (shell.empty()) shell = "/bin/sh";
    RestoreLaunchDirectory();
    char prompt[128];
    std::snprintf(prompt, sizeof prompt, "[Type EXIT to return to %s %s]$_$p$g", LauncherProductName,
                  LauncherVersion);
    EnvSet("PROMPT", prompt);
    std::snprintf(prompt, sizeof prompt, "[Type EXIT to return to %s %s]\n$ ", LauncherProductName,
                  LauncherVersion);
    EnvSet("PS1", prompt);
    if (!shell.empty() && shell[0] == '/') shell = DosFromHostPath(shell);
    const std::vector<std::string> environment = EnvSnapshot();
    RunOutsideProgram("Shell", shell, {}, &environment);
    ConsolePrint("\n\xE2\x96\xA0 Returning to %s %s... ", LauncherProductName, LauncherVersion);
}

int LauncherMain(int argc, const char* const* argv) {
    RememberInheritedEnvironment();
    CopyArguments(argc, argv);
    PrintLauncherBanner();

    const std::string program = OwnProgramDosPath(argc > 0 ? argv[0] : nullptr);
    if (program.empty() || !EnterHomeDirectory(program.c_str()))
        return FailMissingFile(argc > 0 && argv[0] != nullptr ? argv[0] : LauncherProductName);
    // A moment to read the banner; headless runs do not wait.
    if (!RunsWithoutDisplay()) std::this_thread::sleep_for(std::chrono::seconds(2));

    if (ArgumentCount > 1 && WantsSyntaxScreen(ArgumentSlots[1])) {
        const std::string name = [] {
            std::string lower = LauncherProductName;
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return lower;
        }();
        ConsolePrint("\aSyntaxe : %s [SCENE] [/NOVM]\n", name.c_str());
        return 1;
    }

    // One run at a time in an installation: a second one would share its
    // settings, POV-Ray's option file, the scene the restarts reopen, the
    // log and the swap files.
    std::string holder;
    if (!ProcLockFolder(LauncherHomeDirectory, holder)) {
        ConsolePrint("\n\a%s is already running in %s%s%s%s !\n", LauncherProductName, LauncherHomeDirectory.c_str(),
                     holder.empty() ? "" : " (", holder.c_str(), holder.empty() ? "" : ")");
        return 1;
    }

    WriteLauncherLogHeader();
    ReadLauncherConfig();
    WriteLoaderLogLine(0, "Old path %s", LauncherStartDirectory.c_str());
    WriteLoaderLogLine(0, "New path %s", LauncherHomeDirectory.c_str());

    ConsolePrint("\xE2\x96\xA0 Loading please wait\n");
    ProbeVesa();
    ConsolePrint("  - Path to raytracer : %s\n", LauncherSettings.RaytracerPath.c_str());
    ConsolePrint("  - Initializing fast 80386 mode\n");
    ConsolePrint("  - Nb arguments : %d\n", argc - 1);

    std::string tail;
    VirtualMemory = true;
    for (int i = 1; i < ArgumentCount; ++i) {
        std::string argument = UpperCaseText(ArgumentSlots[i]);
        if (SearchTextFrom(0, argument.c_str(), "/NOVM") >= 0) {
            VirtualMemory = false;
            argument.clear();
        }
        ConsolePrint("  - Argument n\xC2\xB0%d : %s\n", i, argument.c_str());
        tail += argument;
    }

    if (!IsPlainFile(FontFile)) return FailMissingFile(FontFile);
    DeleteSwapLeftovers();
    if (!IsPlainFile(ModellerProgram)) return FailMissingFile(ModellerProgram);

    const SharedInputPosition inputPosition;
    ConsolePrint("  - Executing %s %s build %s\n", LauncherProductName, LauncherVersion, LauncherBuild);
    if (VirtualMemory) ConsolePrint("  - Allocating virtual memory...\n");
    tail += " /Ok";

    int exitCode = 0;
    do {
        ChangeToHomeDirectory();
        if (VirtualMemory) EnvSet("DOS4GVM", "@SYSTEM\\MODELLER.MEM");
        const std::vector<std::string> environment = EnvSnapshot();
        int signal = 0;
        exitCode = RunChildProgram(ModellerProgram, tail.c_str(), SwapUseFile, AllParagraphs, &environment, &signal);
        const int32_t marker = SearchTextFrom(0, tail.c_str(), "/Ok");
        if (marker >= 0) tail.resize(static_cast<size_t>(marker));
        if (VirtualMemory) EnvSet("DOS4GVM", "");

        // A modeller killed by a signal asked for nothing, whatever its status reads as.
        switch (signal != 0 ? -1 : exitCode) {
        case ExitShell: RunCommandShell(); break;
        case ExitPictureViewer: RunPictureViewer(); break;
        case ExitSceneViewer: RunSceneViewer(); break;
        case ExitTextEditor: RunTextEditor(); break;
        case ExitFileEditor: RunFileEditor(); break;
        case ExitQuit: break;
        case ExitRunPovRay:
            RunRaytracer();
            ConsolePrint("\n\xE2\x96\xA0 Returning to %s %s...\n", LauncherProductName, LauncherVersion);
            break;
        default:
            ConsolePrint("\a\a\aLoader error=%d\n", exitCode);
            // A crash is told as one: the status alone reads like a code of the modeller's.
            if (signal != 0) {
                ProcOutcome outcome;
                outcome.exitCode = exitCode;
                outcome.signal = signal;
                const std::string report = ProcDescribeOutcome("Modeller", ModellerProgram, outcome);
                ConsolePrint("%s\n", report.c_str());
                WriteLoaderLogLine(2, "%s", report.c_str());
            }
            return LoaderErrorStatus(exitCode);
        }
        DeleteSwapLeftovers();
        // Asked to end from outside: the request went on to the child being
        // waited on (the modeller saves and quits); nothing more is started.
    } while (exitCode != ExitQuit && ProcTerminationSignal() == 0);

    RestoreLaunchDirectory();
    return 0;
}
