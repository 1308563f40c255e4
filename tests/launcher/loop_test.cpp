// The real launcher around fake programs that record their arguments,
// folder and environment and end with scripted exit codes.
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/process.h"
#include "support/installation.h"
#include "support/temp_folder.h"

namespace {

// The launcher prints program paths in capitals, so expected console text is built through here.
// The cast to unsigned char is needed because toupper is undefined for a negative char, which a
// byte above 127 in a folder name would be.
std::string UpperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Each test gets a new temporary tree: the installed launcher under "My Model", the record files
// under rec, and start as the folder it is called from. A test scripts the fakes with Codes and
// hooks, calls Run, then compares Log() and output. The run counters live in files, so they carry
// over from one Run to the next within a test.
class LauncherLoop : public ::testing::Test {
protected:
    void SetUp() override {
        char buffer[PATH_MAX];
        // The fakes print pwd -P, the path with links resolved, and the logs are compared with
        // home and root as text. A temporary folder reached through a link would fail each
        // comparison without realpath.
        root = realpath(folder.path().c_str(), buffer) ? buffer : folder.path();
        home = root + "/My Model";
        std::filesystem::create_directories(home + "/SYSTEM");
        std::filesystem::create_directories(root + "/rec");
        std::filesystem::create_directories(root + "/start");
        std::filesystem::copy_file(MIRDAN_LAUNCHER_EXE, home + "/MIRDAN");
        folder.Write("My Model/SYSTEM/MODELLER.FON", "");
        // 150 is the code that ends the launcher with status 0, so a test that scripts no codes
        // gets exactly one modeller run.
        Fake("My Model/SYSTEM/MODELLER.OVL", "modeller", 150);
        dosHome = "C:" + root + "/MY MODEL";
        // A root of /tmp/ab gives C:\TMP\AB\MY MODEL. The folder on disk stays "My Model", so
        // settings built from dosHome also need the launcher to find names whatever their case.
        for (char& c : dosHome) c = c == '/' ? '\\' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }

    // A program that appends a record of its run to rec/log, runs
    // rec/NAME.hook when there is one, and exits with line n of
    // rec/NAME.codes (n = its run count), else with the default code.
    void Fake(const std::string& relative, const std::string& name, int defaultCode) {
        // The hook is sourced, not started, so inside it $n is the run count, $$ the fake itself
        // and $PPID its parent. It runs after the record is written and before the code is looked
        // up. With codes "200\n150\n" run 1 exits with 200 and run 2 with 150; run 3 finds no line
        // and takes the default. The form ${X-<unset>} keeps an empty variable apart from a
        // missing one.
        std::ostringstream script;
        script << "#!/bin/sh\n"
               << "rec='" << root << "/rec'\n"
               << "n=$(cat \"$rec/" << name << ".count\" 2>/dev/null || echo 0); n=$((n+1)); echo $n > \"$rec/" << name << ".count\"\n"
               << "{ echo \"" << name << " $n in $(pwd -P)\"; for a in \"$@\"; do echo \"  arg [$a]\"; done;"
               << " echo \"  DOS4GVM ${DOS4GVM-<unset>}\"; echo \"  PROMPT ${PROMPT-<unset>}\"; } >> \"$rec/log\"\n"
               << "[ -f \"$rec/" << name << ".hook\" ] && . \"$rec/" << name << ".hook\"\n"
               << "code=$(sed -n \"${n}p\" \"$rec/" << name << ".codes\" 2>/dev/null)\n"
               << "exit ${code:-" << defaultCode << "}\n";
        folder.Write(relative, script.str());
        chmod((root + "/" + relative).c_str(), 0755);
    }
    void Codes(const std::string& name, const std::string& lines) { folder.Write("rec/" + name + ".codes", lines); }
    void Config(const std::string& text) { folder.Write("My Model/SYSTEM/MODELLER.CFG", text); }
    std::string Log() { return folder.Read("rec/log"); }

    // Runs the installed launcher from the start folder; its standard
    // output comes back in output.
    int Run(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment = {}) {
        ProcRequest request;
        request.program = home + "/MIRDAN";
        request.arguments = arguments;
        // The environment is built from nothing, which is why the logs can expect PROMPT and
        // DOS4GVM to be unset wherever the launcher doesn't set them. Sanitizer options have to be
        // copied in by hand for the same reason.
        request.environment = {"PATH=/usr/bin:/bin", "MIRDAN_VIDEO=" + video, "HOME=" + root};
        for (const char* pass : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
            if (EnvHas(pass)) request.environment.push_back(std::string(pass) + "=" + EnvGet(pass));
        request.environment.insert(request.environment.end(), extraEnvironment.begin(), extraEnvironment.end());
        request.directory = root + "/start";
        request.stdinFile = input;
        request.stdoutFile = root + "/out.txt";
        // No test expects -1, so a run that never delivers a status can't pass by chance.
        // EXPECT_EQ doesn't stop the function, so the output is still read for the failure
        // message.
        int exitCode = -1;
        EXPECT_EQ(ProcRunAndWait(request, exitCode), ProcOk);
        output = folder.Read("out.txt");
        return exitCode;
    }

    TempFolder folder;
    // home is the host's path, and Run takes the launcher from it, so a test may point it at
    // another installation. dosHome is set once in SetUp and doesn't follow such a change. output
    // holds the last Run only.
    std::string root, home, dosHome, output;
    std::string input = "/dev/null";   // the launcher's standard input
    std::string video = "headless";    // the display the launcher is told of
};

TEST_F(LauncherLoop, TailsAndTheMemoryVariable) {
    // No argument: " /Ok" first, then one blank (no argument at all here).
    Codes("modeller", "101\n103\n150\n");
    EXPECT_EQ(Run({}), 0);
    EXPECT_EQ(Log(),
              "modeller 1 in " + home + "\n  arg [/Ok]\n  DOS4GVM @SYSTEM\\MODELLER.MEM\n  PROMPT <unset>\n"
              "modeller 2 in " + home + "\n  DOS4GVM @SYSTEM\\MODELLER.MEM\n  PROMPT <unset>\n"
              "modeller 3 in " + home + "\n  DOS4GVM @SYSTEM\\MODELLER.MEM\n  PROMPT <unset>\n");
    EXPECT_NE(output.find("  - Nb arguments : 0\n"), std::string::npos);
    EXPECT_NE(output.find("  - Allocating virtual memory...\n"), std::string::npos);
}

TEST_F(LauncherLoop, SceneArgumentAndNoVirtualMemory) {
    Codes("modeller", "101\n150\n");
    // The option is given in lower case and still recognised. It is kept from the modeller, leaves
    // DOS4GVM unset and drops the line about virtual memory. The scene name is passed in capitals
    // on both runs, /Ok on the first alone.
    EXPECT_EQ(Run({"scene.scn", "/novm"}), 0);
    EXPECT_EQ(Log(),
              "modeller 1 in " + home + "\n  arg [SCENE.SCN]\n  arg [/Ok]\n  DOS4GVM <unset>\n  PROMPT <unset>\n"
              "modeller 2 in " + home + "\n  arg [SCENE.SCN]\n  DOS4GVM <unset>\n  PROMPT <unset>\n");
    // The literals are split because a hex escape takes all the hex digits that follow: "\xB01"
    // would be one oversized character instead of the degree sign's last byte and a 1. Argument 2
    // is counted but shown blank, since /novm was taken out.
    EXPECT_NE(output.find("  - Argument n\xC2\xB0" "1 : SCENE.SCN\n  - Argument n\xC2\xB0" "2 : \n"), std::string::npos);
    EXPECT_EQ(output.find("Allocating virtual memory"), std::string::npos);
}

TEST_F(LauncherLoop, ThreeRendersReadTheConfigurationEachTime) {
    std::filesystem::create_directories(home + "/POVRAY");
    for (int i = 1; i <= 3; ++i) Fake("My Model/POVRAY/POV" + std::to_string(i), "pov" + std::to_string(i), 0);
    // Before each exit the modeller writes the configuration anew.
    folder.Write("rec/modeller.hook",
                 "printf 'RaytracerPath=" + dosHome + "\\\\POVRAY\\\\\\r\\nRaytracerExeName=pov%d\\r\\nDebugMode=1\\r\\n'"
                 " $n > SYSTEM/MODELLER.CFG\n");
    // Each 200 asks for a render. The hook writes pov1, pov2 and pov3 in turn, so a launcher that
    // kept its first reading of the configuration would run pov1 three times and the log would
    // differ.
    Codes("modeller", "200\n200\n200\n150\n");
    Codes("pov2", "150\n");   // a tool's own code never ends the launcher
    // The parent of the fake is the launcher, so the signal hits it while it waits for pov3. It
    // must survive that for the fourth modeller run to be logged and for the status to be 0.
    folder.Write("rec/pov3.hook", "kill -INT $PPID\n");   // Ctrl-C in the terminal
    EXPECT_EQ(Run({}), 0);
    const std::string pov = home + "/POVRAY";
    EXPECT_EQ(Log(),
              "modeller 1 in " + home + "\n  arg [/Ok]\n  DOS4GVM @SYSTEM\\MODELLER.MEM\n  PROMPT <unset>\n"
              "pov1 1 in " + pov + "\n  arg [MIRDAN.INI]\n  arg [-d]\n  arg [-p]\n  DOS4GVM <unset>\n  PROMPT <unset>\n"
              "modeller 2 in " + home + "\n  DOS4GVM @SYSTEM\\MODELLER.MEM\n  PROMPT <unset>\n"
              "pov2 1 in " + pov + "\n  arg [MIRDAN.INI]\n  arg [-d]\n  arg [-p]\n  DOS4GVM <unset>\n  PROMPT <unset>\n"
              "modeller 3 in " + home + "\n  DOS4GVM @SYSTEM\\MODELLER.MEM\n  PROMPT <unset>\n"
              "pov3 1 in " + pov + "\n  arg [MIRDAN.INI]\n  arg [-d]\n  arg [-p]\n  DOS4GVM <unset>\n  PROMPT <unset>\n"
              "modeller 4 in " + home + "\n  DOS4GVM @SYSTEM\\MODELLER.MEM\n  PROMPT <unset>\n");
    // A tool's status is told on the console.
    EXPECT_NE(output.find("Running POV-Ray [" + dosHome + "\\POVRAY\\POV2] ...\n\aPOV-Ray error=150\n\n\xE2\x96\xA0 Returning to MIRDAN 1.0...\n"),
              std::string::npos) << output;
    EXPECT_NE(output.find("Running POV-Ray [" + dosHome + "\\POVRAY\\POV1] ...\n\n\xE2\x96\xA0 Returning"), std::string::npos)
        << output;

    // The log: the launcher's header, then its LOAD lines (debug mode is on
    // from the second read of the configuration).
    const std::string log = folder.Read("My Model/MIRDAN.LOG");
    // rfind with start position 0 can match only at the very beginning, so this tests that the log
    // starts with the header.
    EXPECT_EQ(log.rfind("MIRDAN 1.0.1 - Log & debug file system\r\nGenerated ", 0), 0u) << log;
    EXPECT_NE(log.find("] LOAD:Run POV " + dosHome + "\\POVRAY\\POV1\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("] LOAD:Run POV " + dosHome + "\\POVRAY\\POV3\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find(": [0000] LOAD:Mem: "), std::string::npos) << log;
    // No swap file is left anywhere.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        EXPECT_NE(entry.path().extension(), ".SWP") << entry.path();
}

TEST_F(LauncherLoop, AfterPovRayOneKeyReturnsToTheInterface) {
    std::filesystem::create_directories(home + "/POVRAY");
    Fake("My Model/POVRAY/POV", "pov", 0);
    Config("RaytracerPath=" + dosHome + "\\POVRAY\\\r\nRaytracerExeName=POV\r\nPOVForWindows=1\r\n");
    // The second modeller start reads what the launcher left of its input.
    folder.Write("rec/modeller.hook", "[ $n -eq 2 ] && read -r got && echo \"  input [$got]\" >> \"$rec/log\"\n");
    Codes("modeller", "200\n150\n");
    folder.Write("keys.txt", "xyz\n");
    input = root + "/keys.txt";
    video = "sdl";   // with a display POV-Ray gets the option file alone
    EXPECT_EQ(Run({}), 0);
    // The expected text runs from the option file straight on to DOS4GVM, which leaves no room for
    // the -d and -p that the headless runs get.
    EXPECT_NE(Log().find("pov 1 in " + home + "/POVRAY\n  arg [MIRDAN.INI]\n  DOS4GVM"), std::string::npos) << Log();
    // The question took one key: the rest of the line is still there.
    EXPECT_NE(Log().find("modeller 2 in " + home + "\n  DOS4GVM @SYSTEM\\MODELLER.MEM\n  PROMPT <unset>\n  input [yz]\n"),
              std::string::npos)
        << Log();
    EXPECT_NE(output.find("MIRDAN : hit a key to return to the interface...\n"), std::string::npos) << output;
}

TEST_F(LauncherLoop, ToolsGetTheirArgumentsAndTheStartingEnvironment) {
    std::filesystem::create_directories(home + "/TEXTURE");
    std::filesystem::create_directories(home + "/SCENE");
    // The viewer ends with 150, the code that would stop the loop had it come from the modeller.
    // The modeller's second run shows that a tool's status is kept apart.
    Fake("bin/view", "view", 150);
    Fake("bin/scene viewer", "sceneview", 0);
    Fake("bin/edit", "edit", 0);
    // The first line of the list names the file that code 104 opens; the lines after it are not
    // used for that. Code 103 opens the list itself, so the same editor is logged twice with
    // different arguments.
    folder.Write("My Model/TEXTURE/MIRDAN.TEX", dosHome + "\\TEXTURE\\My.inc\r\nRest of the list\r\n");
    folder.Write("My Model/TEXTURE/My.inc", "");
    // These paths keep their forward slashes and their case, unlike those built from dosHome. The
    // launcher has to accept both kinds, and on the console it changes the letters but not the
    // slashes.
    const std::string dosBin = "C:" + std::string(root) + "/bin/";
    Config("PathToViewerImage=" + dosBin + "view\r\n"
           "PathToViewerScene=" + dosBin + "scene viewer\r\n"
           "PathToEditor=" + dosBin + "edit\r\n"
           "PathToPovScene=" + dosHome + "\\SCENE\r\n"
           "SceneName=car.scn\r\n"
           "IncludeTexture=" + dosHome + "\\TEXTURE\\mirdan.tex\r\n");
    Codes("modeller", "101\n102\n103\n104\n150\n");
    EXPECT_EQ(Run({}), 0);
    const std::string bin = root + "/bin";
    // Tools get host paths as arguments. An existing file is given with its name as on disk:
    // mirdan.tex in the settings arrives as MIRDAN.TEX, and My.inc keeps its small letters.
    // CAR.POV comes from the scene folder and car.scn with its extension replaced, and no such
    // file needs to exist. DOS4GVM is set for the modeller and unset for each tool.
    EXPECT_EQ(Log(),
              "modeller 1 in " + home + "\n  arg [/Ok]\n  DOS4GVM @SYSTEM\\MODELLER.MEM\n  PROMPT <unset>\n"
              "view 1 in " + home + "\n  DOS4GVM <unset>\n  PROMPT <unset>\n"
              "modeller 2 in " + home + "\n  DOS4GVM @SYSTEM\\MODELLER.MEM\n  PROMPT <unset>\n"
              "sceneview 1 in " + home + "\n  arg [" + home + "/SCENE/CAR.POV]\n  DOS4GVM <unset>\n  PROMPT <unset>\n"
              "modeller 3 in " + home + "\n  DOS4GVM @SYSTEM\\MODELLER.MEM\n  PROMPT <unset>\n"
              "edit 1 in " + home + "\n  arg [" + home + "/TEXTURE/MIRDAN.TEX]\n  DOS4GVM <unset>\n  PROMPT <unset>\n"
              "modeller 4 in " + home + "\n  DOS4GVM @SYSTEM\\MODELLER.MEM\n  PROMPT <unset>\n"
              "edit 2 in " + home + "\n  arg [" + home + "/TEXTURE/My.inc]\n  DOS4GVM <unset>\n  PROMPT <unset>\n"
              "modeller 5 in " + home + "\n  DOS4GVM @SYSTEM\\MODELLER.MEM\n  PROMPT <unset>\n");
    std::string upperBin = dosBin;
    for (char& c : upperBin) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_NE(output.find("Running pictures viewer [" + upperBin + "VIEW] ...\n"), std::string::npos) << output;
    EXPECT_NE(output.find("Running scene viewer [" + upperBin + "SCENE VIEWER] ...\n"), std::string::npos);
    EXPECT_NE(output.find("Running text editor [" + upperBin + "EDIT] ...\n"), std::string::npos);
    EXPECT_NE(output.find("Running file editor [" + upperBin + "EDIT] ...\n"), std::string::npos);
}

TEST_F(LauncherLoop, ShellRunsInTheStartFolderWithThePrompt) {
    Fake("bin/shell", "shell", 7);
    Codes("modeller", "100\n150\n");
    EXPECT_EQ(Run({}, {"COMSPEC=" + root + "/bin/shell"}), 0);
    // The shell is the one child that runs in the caller's folder. It sees DOS4GVM as set but
    // empty, and PROMPT stays set for the modeller run that follows. Its own status, 7, has no
    // effect on the loop.
    EXPECT_EQ(Log(),
              "modeller 1 in " + home + "\n  arg [/Ok]\n  DOS4GVM @SYSTEM\\MODELLER.MEM\n  PROMPT <unset>\n"
              "shell 1 in " + root + "/start\n  DOS4GVM \n  PROMPT [Type EXIT to return to MIRDAN 1.0]$_$p$g\n"
              "modeller 2 in " + home + "\n  DOS4GVM @SYSTEM\\MODELLER.MEM\n  PROMPT [Type EXIT to return to MIRDAN 1.0]$_$p$g\n");
    EXPECT_NE(output.find("\n\xE2\x96\xA0 Returning to MIRDAN 1.0... "), std::string::npos);
}

// Every child the launcher starts, named by a setting that names no program
// it can run, or ending badly: none reaches the command interpreter (a spy
// here), each is told on the console, and the modeller starts again.
TEST_F(LauncherLoop, ChildrenThatCannotRunOrFailAreToldAndNeverReachAShell) {
    // Both variables that can name a shell point at the spy below, so any use of a shell leaves
    // rec/spy.count behind. That file is not removed between rounds: one such run makes the later
    // checks fail too.
    Fake("spy", "spy", 0);
    std::filesystem::create_directories(root + "/tools/FOLDER");
    Fake("tools/TEXT", "text", 0);
    chmod((root + "/tools/TEXT").c_str(), 0644);
    // The file exists and may be executed, but the program its first line names doesn't exist. The
    // start therefore fails later than for a missing file, and the console text differs.
    folder.Write("tools/INTERP", "#!/nonexistent/interpreter\n");
    chmod((root + "/tools/INTERP").c_str(), 0755);
    Fake("tools/FAILS", "fails", 3);
    Fake("tools/KILLED", "killed", 0);
    folder.Write("rec/killed.hook", "kill -KILL $$\n");
    std::string dosTools = "C:" + root + "/tools/";
    // Only the slashes change here. The case is kept, so the expected messages put the folder
    // through UpperCase themselves.
    for (char& c : dosTools) c = c == '/' ? '\\' : c;
    const std::vector<std::string> spy = {"COMSPEC=" + root + "/spy", "SHELL=" + root + "/spy"};

    // what is the name the launcher prints for the child, and code is the modeller's exit code
    // that asks for it. settings turns one program path into the configuration lines that select
    // it.
    struct Child {
        const char* what;
        int code;
        std::function<std::string(const std::string&)> settings;   // the program's value -> settings
    };
    const Child children[] = {
        {"POV-Ray", 200,
         [](const std::string& program) {
             const size_t cut = program.find_last_of('\\');
             const std::string folder = cut == std::string::npos ? std::string() : program.substr(0, cut + 1);
             const std::string name = cut == std::string::npos ? program : program.substr(cut + 1);
             return "RaytracerPath=" + folder + "\r\nRaytracerExeName=" + name + "\r\n";
         }},
        {"Pictures viewer", 101, [](const std::string& p) { return "PathToViewerImage=" + p + "\r\n"; }},
        {"Scene viewer", 102, [](const std::string& p) { return "PathToViewerScene=" + p + "\r\n"; }},
        {"Text editor", 103, [](const std::string& p) { return "PathToEditor=" + p + "\r\n"; }},
        {"File editor", 104, [](const std::string& p) { return "PathToEditor=" + p + "\r\n"; }},
    };
    const struct {
        const char* name;
        std::string program;
        std::string told;   // on the console after "\a" and the child's name
    } kinds[] = {
        {"empty", "", " not found ["},
        {"blank", "   ", " not found ["},
        {"missing", dosTools + "NOPE", " not found [" + UpperCase(dosTools) + "NOPE]"},
        {"folder", dosTools + "FOLDER", " not found [" + UpperCase(dosTools) + "FOLDER]"},
        {"not executable", dosTools + "TEXT", " can't be run [" + UpperCase(dosTools) + "TEXT] (DOS error 5)"},
        {"missing interpreter", dosTools + "INTERP",
         " can't be run [" + UpperCase(dosTools) + "INTERP] (DOS error 11)"},
        {"exit status", dosTools + "FAILS", " error=3\n"},
        {"signal", dosTools + "KILLED", " killed by signal 9 (Killed)\n"},
    };
    for (const Child& child : children) {
        for (const auto& kind : kinds) {
            SCOPED_TRACE(std::string(child.what) + ", " + kind.name);
            // After one round the count is 2. Left in place, the next modeller start would be run
            // 3, past the end of the codes, and its default of 150 would end the launcher before
            // the child was tried.
            std::filesystem::remove(root + "/rec/modeller.count");
            std::filesystem::remove(root + "/rec/log");
            Config(child.settings(kind.program));
            Codes("modeller", std::to_string(child.code) + "\n150\n");
            EXPECT_EQ(Run({}, spy), 0);
            EXPECT_FALSE(folder.Exists("rec/spy.count")) << "a shell ran\n" << Log();
            EXPECT_FALSE(folder.Exists("rec/text.count")) << "a file that is no program ran";
            EXPECT_NE(output.find(std::string("\a") + child.what + kind.told), std::string::npos) << output;
            // Two runs mean that the modeller was started again after the child's failure and that
            // its 150 then ended the loop.
            EXPECT_EQ(folder.Read("rec/modeller.count"), "2\n") << "the modeller starts again";
        }
    }

    // Settings that cannot be read name no POV-Ray at all.
    for (const char* broken : {"junk", "folder"}) {
        SCOPED_TRACE(broken);
        std::filesystem::remove(root + "/rec/modeller.count");
        // remove_all handles either leftover, the file from the round before or a folder of the
        // same name.
        std::filesystem::remove_all(home + "/SYSTEM/MODELLER.CFG");
        if (std::string(broken) == "junk")
            Config(std::string("\x01\x02\xFF garbage\r\n=\r\nRaytracer\0Path=C:\\\r\n", 30));
        else
            std::filesystem::create_directories(home + "/SYSTEM/MODELLER.CFG");
        Codes("modeller", "200\n150\n");
        EXPECT_EQ(Run({}, spy), 0);
        EXPECT_FALSE(folder.Exists("rec/spy.count")) << "a shell ran";
        EXPECT_NE(output.find("\aPOV-Ray not found ["), std::string::npos) << output;
        EXPECT_EQ(folder.Read("rec/modeller.count"), "2\n");
    }
    // The last round left a folder under this name. It has to go before Config can write a file
    // there again.
    std::filesystem::remove_all(home + "/SYSTEM/MODELLER.CFG");

    // The shell exit's own program: COMSPEC naming nothing that runs.
    for (const auto& kind : kinds) {
        if (kind.program.find_first_not_of(' ') == std::string::npos) continue;   // empty: $SHELL, then /bin/sh
        SCOPED_TRACE(std::string("Shell, ") + kind.name);
        std::filesystem::remove(root + "/rec/modeller.count");
        Config("");
        Codes("modeller", "100\n150\n");
        // The part after the DOS folder is the bare name, so C:\T\tools\NOPE becomes NOPE behind
        // the host's own path. COMSPEC takes a host path here, where the settings above take DOS
        // ones.
        std::string host = root + "/tools/" + kind.program.substr(dosTools.size());
        EXPECT_EQ(Run({}, {"COMSPEC=" + host, "SHELL=" + root + "/spy"}), 0);
        // SHELL names a program that would run, yet a COMSPEC that is set but can't be used must
        // not fall back to it.
        EXPECT_FALSE(folder.Exists("rec/spy.count"));
        EXPECT_NE(output.find("\aShell "), std::string::npos) << output;
        EXPECT_EQ(folder.Read("rec/modeller.count"), "2\n");
    }
}

TEST_F(LauncherLoop, UnknownExitCodesEndWithLoaderError) {
    // The code is passed on as the launcher's status, except that 0 becomes 1: a modeller that
    // ends without a known request is not reported as a success.
    struct Case { const char* code; int status; } cases[] = {{"0", 1}, {"42", 42}, {"151", 151}, {"255", 255}};
    for (const Case& c : cases) {
        std::filesystem::remove(root + "/rec/modeller.count");
        std::filesystem::remove(root + "/rec/log");
        // The odd code comes on the second run, behind a normal request. The 150 after it is a
        // trap: a loop that went on would reach it, return 0 and leave a count of 3.
        Codes("modeller", std::string("101\n") + c.code + "\n150\n");
        EXPECT_EQ(Run({}), c.status) << c.code;
        EXPECT_NE(output.find(std::string("\a\a\aLoader error=") + c.code + "\n"), std::string::npos) << output;
        EXPECT_EQ(folder.Read("rec/modeller.count"), "2\n");   // ended at once
    }

    // The modeller killed by a signal: the crash is told.
    for (const char* name : {"SEGV", "KILL", "ABRT"}) {
        SCOPED_TRACE(name);
        std::filesystem::remove(root + "/rec/modeller.count");
        // The test on $n lets the first run pass and exit with 101. On the second, $$ is the fake
        // itself, so the launcher sees its own child die of the signal.
        folder.Write("rec/modeller.hook", std::string("[ $n = 2 ] && kill -") + name + " $$\n");
        Codes("modeller", "101\n150\n");
        const int signal = std::string(name) == "SEGV" ? SIGSEGV : std::string(name) == "KILL" ? SIGKILL : SIGABRT;
        // The usual shell convention: with SIGKILL as 9 the status is 137. The same sum is printed
        // as the loader error.
        EXPECT_EQ(Run({}), 128 + signal);
        EXPECT_NE(output.find("\a\a\aLoader error=" + std::to_string(128 + signal) + "\nModeller killed by signal " +
                              std::to_string(signal) + " (" + strsignal(signal) + ")\n"),
                  std::string::npos)
            << output;
        EXPECT_EQ(folder.Read("rec/modeller.count"), "2\n");
    }
    std::filesystem::remove(root + "/rec/modeller.hook");

    // The modeller missing at the second start: the runner's own code.
    Codes("modeller", "101\n");
    std::filesystem::remove(root + "/rec/modeller.count");
    // The modeller deletes its own file while running. The shell still has the script open and
    // exits with 101, so the next start is the one that fails.
    folder.Write("rec/modeller.hook", "rm -f SYSTEM/MODELLER.OVL\n");
    // An exit status keeps only its low eight bits, and those of 512 are 0. Passed on unchanged it
    // would read as success, so 1 is expected.
    EXPECT_EQ(Run({}), 1);
    EXPECT_NE(output.find("\a\a\aLoader error=512\n"), std::string::npos) << output;
}

TEST_F(LauncherLoop, SyntaxScreenAndMissingFiles) {
    // The test pins how the argument is matched: capital /H shows the syntax and so does
    // CHAIR.SCN, which holds a capital H, while /h starts the modeller as usual. A scene that must
    // load is thus given in small letters, as scene.scn is above.
    struct Syntax { const char* argument; bool shown; } syntax[] = {
        {"?", true}, {"/H", true}, {"CHAIR.SCN", true}, {"/h", false},
    };
    for (const Syntax& s : syntax) {
        // The log is appended to, so a leftover from an earlier round would make Log() non-empty
        // where the screen is expected and no modeller may run.
        std::filesystem::remove(root + "/rec/log");
        EXPECT_EQ(Run({s.argument}), s.shown ? 1 : 0) << s.argument;
        EXPECT_EQ(output.find("\aSyntaxe : mirdan [SCENE] [/NOVM]\n") != std::string::npos, s.shown) << s.argument;
        EXPECT_EQ(Log().empty(), s.shown) << s.argument;
    }

    std::filesystem::remove(home + "/SYSTEM/MODELLER.OVL");
    EXPECT_EQ(Run({}), 1);
    EXPECT_NE(output.find("\n\aCan't find SYSTEM\\MODELLER.OVL !\n"), std::string::npos) << output;
    // Both files are missing by now and the message names this one, so it is the first of the two
    // to be checked.
    std::filesystem::remove(home + "/SYSTEM/MODELLER.FON");
    EXPECT_EQ(Run({}), 1);
    EXPECT_NE(output.find("\n\aCan't find SYSTEM\\MODELLER.FON !\n"), std::string::npos) << output;
}

TEST_F(LauncherLoop, BannerAndLoadingLines) {
    Config("RaytracerPath=c:\\povray\\\r\n");
    EXPECT_EQ(Run({}), 0);
    // The whole output is compared, so this pins the order of the lines and that nothing follows
    // the last one when the first modeller run ends the loop. The raytracer path is only printed
    // here, in capitals; its folder doesn't exist.
    EXPECT_EQ(output,
              "\nMIRDAN 1.0 - The MIRDAN project\n"
              "Fast graphic modeller for Persistence Of Vision (POV-Ray) 3.0.\n"
              "Free software by its authors - Dec 22 1998\n\n"
              "\xE2\x96\xA0 Loading please wait\n"
              "  - VESA Signature : MIRDAN SVGA framebuffer\n"
              "  - Video ram : 1024 Kb\n"
              "  - VESA version : 2.0\n"
              "  - Path to raytracer : C:\\POVRAY\\\n"
              "  - Initializing fast 80386 mode\n"
              "  - Nb arguments : 0\n"
              "  - Executing MIRDAN 1.0 build 1\n"
              "  - Allocating virtual memory...\n");
}

}  // namespace

namespace {

// A fresh installation starts the modeller and POV-Ray from the starting
// configuration that the setup writes.
TEST_F(LauncherLoop, FreshInstallationRunsFromItsStartingConfiguration) {
    // Changed before the installation, as Run starts the launcher from home. dosHome still names
    // the folder from SetUp, so the DOS form is built anew below, this time with its case kept.
    home = root + "/New Home";
    ASSERT_TRUE(InstallFromBuild(home, {"HOME=" + root}));

    std::string dos = "C:" + home;
    for (char& c : dos) c = c == '/' ? '\\' : c;
    const std::string config = folder.Read("New Home/SYSTEM/MODELLER.CFG");
    // The plain literals are wrapped in std::string because a braced list in a range-for needs one
    // element type, and the entries joined with + are strings already. UserName= is checked
    // without its value.
    for (const std::string& line : {"RaytracerPath=" + dos + "\\POVRAY\\\r\n", std::string("RaytracerExeName=POVRAY\r\n"),
                                    "IncludeTexture=" + dos + "\\TEXTURE\\MIRDAN.TEX\r\n", std::string("UserName=")})
        EXPECT_NE(config.find(line), std::string::npos) << line << "\n" << config;

    // The setup keeps a configuration that is already there.
    folder.Write("New Home/SYSTEM/MODELLER.CFG", config + "DebugMode=1\r\n");
    ASSERT_TRUE(InstallFromBuild(home, {"HOME=" + root}));
    EXPECT_EQ(folder.Read("New Home/SYSTEM/MODELLER.CFG"), config + "DebugMode=1\r\n");

    if (!folder.Exists("New Home/SYSTEM/MODELLER.FON")) folder.Write("New Home/SYSTEM/MODELLER.FON", "");
    Fake("New Home/SYSTEM/MODELLER.OVL", "modeller", 150);
    // Removed first so that the fake becomes a new file. Writing to an existing name would go
    // through a link, if it were one, and change the target.
    std::filesystem::remove(home + "/POVRAY/POVRAY");
    Fake("New Home/POVRAY/POVRAY", "povray", 0);
    Codes("modeller", "200\n150\n");
    EXPECT_EQ(Run({}), 0);
    EXPECT_EQ(Log(),
              "modeller 1 in " + home + "\n  arg [/Ok]\n  DOS4GVM @SYSTEM\\MODELLER.MEM\n  PROMPT <unset>\n"
              "povray 1 in " + home + "/POVRAY\n  arg [MIRDAN.INI]\n  arg [-d]\n  arg [-p]\n  DOS4GVM <unset>\n  PROMPT <unset>\n"
              "modeller 2 in " + home + "\n  DOS4GVM @SYSTEM\\MODELLER.MEM\n  PROMPT <unset>\n");
}

}  // namespace
