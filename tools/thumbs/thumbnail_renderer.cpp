// Sections: options, directories, the POV-Ray files, running the tools, the
// main flow.
#include "tools/thumbs/thumbnail_renderer.h"

#include <cctype>
#include <cstdarg>
#include <cstdlib>
#include <vector>

#include "platform/console.h"
#include "platform/dos.h"
#include "platform/process.h"
#include "shared/pov_paths.h"
#include "shared/search_text.h"
#include "shared/text_lines.h"

// Options, paths and the next thumbnail number of the current run. The functions below read it
// directly, so runs cannot overlap.
ThumbnailRenderer Thumbnails;

namespace {

constexpr int KeyEsc = 27;

// Formats twice: once without a buffer to learn the length, then into a string of that size. The
// first pass works on a copy, because a va_list cannot be read again after use. A formatting error
// gives an empty string.
std::string FormatList(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    // The extra byte is for the closing zero, which falls on the string's own terminator.
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = FormatList(format, args);
    va_end(args);
    return text;
}

void Print(const std::string& text) {
    std::fputs(text.c_str(), Thumbnails.out);
    // Flushed at once, so that the text is visible before a key is awaited or another program
    // starts.
    std::fflush(Thumbnails.out);
}

bool IsFilePresent(const std::string& dosPath) { return DosFileExists(dosPath.c_str()); }

// DOS paths as the options give them: the platform takes '/' too, the
// derivation of the thumbnail directory looks for '\' only.
std::string DosSlashes(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// "TEX%04d" plus an extension, in a directory given with its separator.
std::string ThumbnailName(const std::string& directory, int number, const char* extension) {
    // Number 7 with ".TGA" gives "TEX0007.TGA". An empty extension gives the base name that
    // TOVRASK expects, as it adds ".TGA" and ".GIF" itself.
    return directory + Format("TEX%04d%s", number, extension);
}

// Writes a text with CR LF line ends, replacing the old file only when the
// whole text was written.
bool WriteDosTextFile(const char* dosPath, const std::string& text) {
    DosSave save;
    if (!DosBeginSave(dosPath, save)) return false;
    for (char c : text) {
        // The text must come with bare LF; a CR already in it would be doubled.
        if (c == '\n') std::fputc('\r', save.file);
        std::fputc(c, save.file);
    }
    return DosCommitSave(save);
}

void WriteLogLine(FILE* log, const std::string& line) {
    std::fputs(line.c_str(), log);
    std::fputs("\r\n", log);
    // Flushed per line, so the log shows how far the run has come even while a picture is being
    // rendered.
    std::fflush(log);
}

// Host form of a DOS folder ("" = the current one), without a trailing '/'.
std::string HostFolder(const std::string& dosFolder) {
    std::string host;
    const std::string folder = dosFolder.empty() ? std::string(".") : dosFolder;
    // A path that cannot be translated is used as it was given.
    if (!DosToHostPath(folder.c_str(), host, false)) host = folder;
    while (host.size() > 1 && host.back() == '/') host.pop_back();
    return host;
}

// A host path as POV-Ray, run in the current folder, is given it.
std::string PovPath(const std::string& hostPath) { return PovPathFrom(hostPath, HostFolder(std::string())); }

// A host path as a switch value: quoted when it holds a blank.
std::string SwitchPath(const std::string& hostPath) {
    const std::string path = PovPath(hostPath);
    // A blank would otherwise end the switch value early in POVRAY.INI.
    if (path.find(' ') == std::string::npos) return path;
    return "\"" + path + "\"";
}

void PrintHelpScreen() {
    static const char* const lines[] = {
        "    Syntax : galmerin [option(s)]",
        "",
        "    -Ppath : specifie path for POV-Ray (default current)",
        "    -Ipath : specifie file library.TEX (default MIRDAN.TEX)",
        "    -D     : display while rendering (+d0)",
        "    -An.n  : use antialiasing rendering option (-A0.3 for example)",
        "    -T     : render all the textures int library.TEX (overwrite)",
        "    -Lpath : specifie library for map files (optional). If path is",
        "           : omitted, the path indicated with -I option is used",
        "    -On    : use object described as bellow (default sphere)",
        "             considering n : 1=cylinder",
        "                             2=cone",
        "                             3=cut sphere",
        "    -?     : syntax and help screen",
        "",
        "    Example : galmerin -pc:\\povray -ic:\\mirdan\\mirdan.tex",
    };
    for (const char* line : lines) Print(std::string(line) + "\n");
}

}  // namespace

void ResetThumbnailRenderer(FILE* out) {
    // Replaces the entire state, so the stream has to be set afterwards.
    Thumbnails = ThumbnailRenderer{};
    Thumbnails.out = out;
}

// Prints the message and returns 1, so a caller can report and leave with one return statement.
int FailThumbnailRun(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Print(FormatList(format, args));
    va_end(args);
    return 1;
}

// ---- Options ------------------------------------------------------------------

int ReadThumbnailOptions(int argc, char** argv) {
    // Gives -1 when the run may go on, otherwise the exit status. Help also ends the run, with 1.
    ThumbnailRenderer& t = Thumbnails;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i] != nullptr ? argv[i] : "";
        // Arguments that start with neither '/' nor '-' are passed over without a message.
        if (arg.empty() || (arg[0] != '/' && arg[0] != '-')) continue;
        // The value is raised along with the letter: "-pc:\povray" becomes option P with
        // "C:\POVRAY".
        for (char& c : arg) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const std::string value = arg.size() > 2 ? arg.substr(2) : std::string();
        switch (arg.size() > 1 ? arg[1] : '\0') {
            case 'P': {
                std::string path = DosSlashes(value);
                // "C:\POVRAY" and "C:\POVRAY\" both lead to "C:\POVRAY\POVRAY.EXE".
                if (path.empty() || path.back() != '\\') path += '\\';
                t.povrayProgram = path + "POVRAY.EXE";
                // Also keeps FindPovrayProgram from falling back to the search path.
                t.povrayPathGiven = true;
                break;
            }
            case 'I':
                t.listPath = DosSlashes(value);
                // The thumbnail directory and log prefix follow from the list's path, so they are
                // derived anew with each -I.
                DeriveThumbnailDirs(t.listPath, t.thumbnailDirectory, t.logPrefix);
                break;
            case 'D': t.display = true; break;
            case 'A':
                t.antialias = true;
                // Five characters at most are kept. A missing, unreadable or zero amount falls
                // back to 0.3, while "-A0.25" keeps "0.25".
                t.antialiasAmount = value.substr(0, 5);
                if (std::atof(t.antialiasAmount.c_str()) == 0.0) t.antialiasAmount = "0.3";
                break;
            case 'T': t.overwrite = true; break;
            case 'L':
                // The path may be empty here. ThumbnailRendererMain fills it in later, since -I
                // can still follow.
                t.libraryGiven = true;
                t.libraryPath = DosSlashes(value);
                break;
            // Any number outside the three named shapes draws the sphere.
            case 'O': t.object = std::atoi(value.c_str()); break;
            case '?': PrintHelpScreen(); return 1;
            default: return FailThumbnailRun("Unknown option: \"%s\"\n", arg.substr(0, 2).c_str());
        }
    }
    return -1;
}

// ---- Directories ------------------------------------------------------------------

namespace {

bool HasDriveLetter(const std::string& path) {
    return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

// Counts from 0 for A, so "c:\x" gives 2, the numbering DosGetCurrentDrive is compared with. The
// path must have its drive letter.
int DriveOf(const std::string& path) { return std::toupper(static_cast<unsigned char>(path[0])) - 'A'; }

// The full path of a drive's current directory, with a '\' after it when it
// is longer than the root "X:\".
std::string DriveCurrentFolder(int drive) {
    std::string folder = std::string(1, static_cast<char>('A' + drive)) + ":" + DosGetCurrentDirectory(drive);
    // A root such as "C:\" has three characters and ends with its separator already; "C:\MIRDAN"
    // needs one added.
    if (folder.size() > 3) folder += '\\';
    return folder;
}

}  // namespace

// Splits a list path in two: directory is where the program looks for thumbnails and the log,
// prefix is what the log writes in front of a GIF name. With C current, "C:\MIRDAN\MIRDAN.TEX"
// gives "C:\MIRDAN\" and "\MIRDAN\". Both end with a separator or are empty, apart from a bare
// drive such as "D:". The outputs are cleared first, so neither may be the string passed as
// listPath.
void DeriveThumbnailDirs(const std::string& listPath, std::string& directory, std::string& prefix) {
    directory.clear();
    prefix.clear();
    if (listPath.empty()) return;
    const bool drive = HasDriveLetter(listPath);
    const bool currentDrive = drive && DriveOf(listPath) == DosGetCurrentDrive();
    const size_t lastSlash = listPath.rfind('\\');
    // A bare file name. On the current drive the directory stays empty, meaning the current one,
    // and the prefix is "TEXTURE\". On another drive "D:MIRDAN.TEX" gives "D:" and that drive's
    // current folder in full.
    if (lastSlash == std::string::npos) {
        if (!drive || currentDrive) {
            prefix = "TEXTURE\\";
        } else {
            directory = listPath.substr(0, 2);
            prefix = DriveCurrentFolder(DriveOf(listPath));
        }
        return;
    }
    directory = listPath.substr(0, lastSlash + 1);
    // Without a drive, "\MIRDAN\" is kept as it is, "..\TEX\" becomes "TEX\" and "MIRDAN\" becomes
    // "TEXTURE\MIRDAN\".
    if (!drive) {
        if (directory[0] == '\\')
            prefix = directory;
        else if (SearchTextFrom(0, directory.c_str(), "..\\") >= 0)
            prefix = directory.substr(3);
        else
            prefix = "TEXTURE\\" + directory;
        return;
    }
    // Tells "D:\TEX\" from "D:TEX\", which is relative to the current folder of D.
    const bool rooted = directory.size() > 2 && directory[2] == '\\';
    const std::string withoutDrive = directory.substr(2);
    // The current drive's letter is left out of the prefix; another drive's is kept. With "\WORK"
    // current on D, "D:TEX\" becomes "D:\WORK\TEX\" there.
    if (currentDrive)
        prefix = rooted ? withoutDrive : "TEXTURE\\" + withoutDrive;
    else
        prefix = rooted ? directory : DriveCurrentFolder(DriveOf(listPath)) + withoutDrive;
}

// ---- The POV-Ray files ----------------------------------------------------------

std::string BuildTexturePovText(const std::string& identifier) {
    // Builds the scene around one texture: camera, light, object, floor and back wall. It reads
    // the include file, object and dialect from Thumbnails, so includeFile must be set before the
    // first call.
    const ThumbnailRenderer& t = Thumbnails;
    std::string include = t.includeFile;
    // Outside the 3.0 dialect the include name is turned from DOS into host form. If that fails
    // the name stays as the list gives it.
    if (!t.dialect30) {
        std::string host;
        if (DosToHostPath(include.c_str(), host, true)) include = PovPath(host);
    }
    std::string text = Format(
        "// TEXTURE FILE FOR MIRDAN\n// Generated for GALMERIN version %s\n// Create with this file a 100x100 tile.\n\n"
        "#include \"%s\"\n\ncamera {\n  location <0, 0, -6.5>\n  direction <0, 0, 2>\n  right <1, 0, 0>\n"
        "  look_at <0, 0, 0>\n}\n\n"
        "object { light_source { <30, 30, -30>  color red 1.0 green 1.0 blue 1.0 }}\n\n\n",
        ThumbnailRelease, include.c_str());
    // Each shape leaves its outer brace open, because the texture block added further down ends
    // with the brace that closes it. A new shape has to do the same.
    switch (t.object) {
        case ThumbCylinder: text += "cylinder { <0,0.8,0>,<0,-1,0>,0.9\n"; break;
        case ThumbCone: text += "cone { <0,1,0>,0,<0,-1,0>,1\n"; break;
        case ThumbCutSphere:
            text += "difference {\n";
            text += "  sphere { <0, 0, 0>, 1 }\n";
            text += "  box { <0, 1.1, 0>,<1.1,-1.1,-1.1> }\n";
            break;
        default: text += "sphere { <0, 0, 0>, 1\n"; break;
    }
    // Closes the box opened just before it. It is appended twice, for the floor and for the back
    // wall.
    static const char* const checkered =
        "  texture {\n"
        "    pigment { checker color rgb <1,1,1> color rgb <0,0,0> scale <0.51 0.51 0.51> } \n"
        "    finish { phong 1.0 ambient 0.6 diffuse 0.7 }\n"
        "  }\n"
        "}\n";
    text += Format(
        "  texture {\n    //  ------- Here your texture, defined in MIRDAN.INC or other\n    %s\n"
        "    // ----------------------------------------------------------\n  }\n  hollow\n"
        "  translate <0,0,-1.5>\n}\n\n",
        identifier.c_str());
    text += "box { <-2.5,-1.001,-3>, <2.5,-1,0>\n";
    text += checkered;
    text += "\nbox { <-2.5,-1,0>, <2.5,3,3>\n";
    text += checkered;
    return text;
}

// Writes the switches for one picture. The number must be the one RenderTexture later passes to
// TOVRASK, since it names the Targa file.
std::string BuildPovrayIniText(int number) {
    const ThumbnailRenderer& t = Thumbnails;
    const char* display = t.display ? "+d0 -v" : "-d +v";
    const char* antialias = t.antialias ? "+a" : " ";
    // Follows "+a" with no gap, giving "+a0.3"; without antialiasing it is empty.
    const std::string amount = t.antialias ? t.antialiasAmount : std::string();
    if (t.dialect30) {
        return Format(
            "-iTEXTURE.POV -o%s %s%s \n+b50 +ft -p \n+w100 +h100 \n+mb1 \n+x %s \n+ga%sTEX%04d.OUT %s%s %s \n+ul +uv",
            ThumbnailName(t.thumbnailDirectory, number, ".TGA").c_str(), t.libraryGiven ? "-L" : " ",
            t.libraryGiven ? t.libraryPath.c_str() : " ", display, t.thumbnailDirectory.c_str(), number, antialias,
            amount.c_str(), "");
    }
    // 3.7: the 3.0 language, no image buffer switch, host paths, a lower-case
    // extension 3.7 sees as one, the report stream beside the picture.
    const std::string targa = SwitchPath(HostFolder(t.thumbnailDirectory) + Format("/TEX%04d.tga", number));
    // Joined directly to "-L". Without a library both places hold a blank.
    const std::string library = t.libraryGiven ? SwitchPath(HostFolder(t.libraryPath)) : std::string(" ");
    return Format(
        "Version=3.0\n-iTEXTURE.POV -o%s %s%s \n+ft -p \n+w100 +h100 \n+mb1 \n+x %s \n+gaTEX%04d.OUT %s%s %s \n+ul +uv",
        targa.c_str(), t.libraryGiven ? "-L" : " ", library.c_str(), display, number, antialias, amount.c_str(), "");
}

// ---- Running the tools ------------------------------------------------------------

namespace {

// The POV-Ray program on disk: the name as given, or without its ".EXE" (the
// installation's link); without -P the host's povray along PATH too. "" when
// there is none.
std::string FindPovrayProgram() {
    const std::string& program = Thumbnails.povrayProgram;
    // A directory of that name is passed over. This counts most for the second try, where
    // "C:\POVRAY\POVRAY.EXE" becomes "C:\POVRAY\POVRAY", a name a folder may well have.
    if (IsFilePresent(program) && !DosIsDirectory(program.c_str())) return program;
    if (program.size() > 4 && program.compare(program.size() - 4, 4, ".EXE") == 0) {
        const std::string stem = program.substr(0, program.size() - 4);
        if (IsFilePresent(stem) && !DosIsDirectory(stem.c_str())) return stem;
    }
    // After -P a wrong path is reported as not found, and no other copy of the program is run in
    // its place.
    if (!Thumbnails.povrayPathGiven) return ProcSearchPath("povray");
    return {};
}

// Runs POV-Ray or TOVRASK and says on the screen how it ended when it did
// not end well (not started, its exit status, a signal).
ProcOutcome RunChild(const char* what, const std::string& program, const std::vector<std::string>& arguments) {
    // The child gets a snapshot of the present environment. The outcome is returned as well as
    // printed, as the caller decides whether it is fatal.
    ProcRequest request;
    request.program = program;
    request.arguments = arguments;
    request.environment = EnvSnapshot();
    const ProcOutcome outcome = ProcRun(request);
    const std::string report = ProcDescribeOutcome(what, program, outcome);
    if (!report.empty()) Print("  " + report + "\n");
    return outcome;
}

}  // namespace

// ---- The main flow ----------------------------------------------------------------

namespace {

void PrintSummary() {
    const ThumbnailRenderer& t = Thumbnails;
    Print("Rendering thumbnails using parameters :\n\n");
    Print(Format("- Set antialiasing %s ", t.antialias ? "on" : "off"));
    Print(t.antialias ? Format("using amount %s\n", t.antialiasAmount.c_str()) : std::string("\n"));
    Print("- Using object ");
    switch (t.object) {
        case ThumbCylinder: Print("cylinder\n"); break;
        case ThumbCone: Print("cone\n"); break;
        case ThumbCutSphere: Print("cut sphere\n"); break;
        default: Print("sphere\n"); break;
    }
    Print(Format("- Path to POV-Ray : %s\n", t.povrayProgram.c_str()));
    Print(Format("- Path to texture file : %s\n", t.listPath.c_str()));
    if (t.libraryGiven) Print(Format("- Path to library file : %s\n", t.libraryPath.c_str()));
    Print(t.overwrite ? "- Render all the textures (overwrite)\n" : "- Render only missing textures\n");
    Print(t.display ? "- Displaying tracing during render\n" : "- Do not displaying tracing during render\n");
    // The line is left open: ThumbnailRendererMain reads the key and then ends it.
    Print("\nHit ENTER to render, ESC to abort ");
}

// The first free thumbnail number from the next one on (with -T the next one
// itself); -1 when none is left.
int ChooseThumbnailNumber() {
    const ThumbnailRenderer& t = Thumbnails;
    for (int number = t.nextNumber; number <= LastThumbnailNumber; ++number) {
        if (t.overwrite) return number;
        // Either file makes a number taken, because the render writes the one and TOVRASK the
        // other. If TEX0004.GIF exists and number 5 has neither, a search from 4 gives 5.
        if (!IsFilePresent(ThumbnailName(t.thumbnailDirectory, number, ".TGA")) &&
            !IsFilePresent(ThumbnailName(t.thumbnailDirectory, number, ".GIF")))
            return number;
    }
    return -1;
}

// Renders one texture line; 0 done (made or logged as failed), else the exit
// status of a fatal failure.
int RenderTexture(FILE* log, const std::string& identifier, const std::string& povray) {
    ThumbnailRenderer& t = Thumbnails;
    Print("-- will be rendered...\n");
    // The scene and the INI file have fixed names in the current folder and are rewritten for each
    // texture. BuildPovrayIniText refers to the scene by this same name.
    if (!WriteDosTextFile("TEXTURE.POV", BuildTexturePovText(identifier)))
        return FailThumbnailRun("Can write file TEXTURE.POV");
    const int number = ChooseThumbnailNumber();
    if (number < 0) return 0;

    const std::string targa = ThumbnailName(t.thumbnailDirectory, number, ".TGA");
    Print(Format("  Image name : %s\n", targa.c_str()));
    if (!WriteDosTextFile("POVRAY.INI", BuildPovrayIniText(number))) return FailThumbnailRun("Can write file POVRAY.INI");

    Print(Format("  Access : %s\n", povray.c_str()));
    // A Targa of an earlier run (-T) must not pass for this render's.
    DosRemoveFile(targa.c_str());
    // The outcome is not tested here. If no picture was made, TOVRASK finds no Targa, ends with
    // status 1 and the texture is logged as an error.
    RunChild("POV-Ray", povray, {PovPath(HostFolder(std::string()) + "/POVRAY.INI")});
    // Moves on even if the conversion fails later, so a number is not given out twice in a run.
    // With -T nothing else would advance it.
    t.nextNumber = number + 1;

    const std::string tovrask = ProcSearchPath("TOVRASK.EXE");
    if (tovrask.empty()) return FailThumbnailRun("Can't find TOVRASK.EXE in the path.");
    // /f asks for Floyd-Steinberg dithering and /i for the interface palette, so all thumbnails
    // share one set of colours.
    const ProcOutcome converted = RunChild("TOVRASK", tovrask, {ThumbnailName(t.thumbnailDirectory, number, ""), "/f", "/i"});
    // Failing to start would repeat for all textures and ends the run; a bad exit status concerns
    // this texture alone and is just logged.
    if (converted.startError != ProcOk) return FailThumbnailRun("Can't find TOVRASK.EXE in the path.");

    // An old GIF (-T) left by a failed conversion is no success.
    if (ProcEndedWell(converted) && IsFilePresent(ThumbnailName(t.thumbnailDirectory, number, ".GIF")))
        WriteLogLine(log, Format("%-30s %s", identifier.c_str(), ThumbnailName(t.logPrefix, number, ".GIF").c_str()));
    else
        WriteLogLine(log, Format("%-30s ---> Error !", identifier.c_str()));
    return 0;
}

// The list's texture lines, until its end or Esc.
int RenderLibrary(FILE* list, FILE* log, const std::string& povray) {
    ThumbnailRenderer& t = Thumbnails;
    int counter = 0;
    std::string line;
    bool ended = false;
    while (ReadTextLine(list, line, &ended) && ended) {
        // Keys are looked at between lines, so Esc takes effect once the current texture is
        // finished. It leaves with status 0 and the log is closed normally. Other keys are read
        // and dropped.
        if (ConsoleKeyWaiting() && ConsoleKeyRead() == KeyEsc) break;
        // Lines that are empty or begin with a blank hold no texture. Those with '#' are copied to
        // the log, which keeps the list's headings in their place.
        if (line.empty() || line[0] == ' ' || line[0] == '\t') continue;
        if (line[0] == '#') {
            WriteLogLine(log, line);
            continue;
        }
        const std::vector<std::string> fields = SplitBlankFields(line, LibraryLineFields);
        if (fields.empty()) continue;
        const std::string& identifier = fields[0];
        // Stands in when the line names no thumbnail, so the test below still has a file to look
        // for.
        std::string thumbnail = "TEX0999.GIF";
        if (fields.size() > 1) {
            const size_t slash = fields[1].find_last_of("\\/");
            // The folder in the list is ignored: "TEXTURE\TEX0012.GIF" is looked up as
            // "TEX0012.GIF" in the thumbnail directory.
            thumbnail = slash == std::string::npos ? fields[1] : fields[1].substr(slash + 1);
        }
        // Counts the texture lines met, including those already rendered, so it is not the
        // thumbnail number.
        Print(Format("\r[%03d] %s -- %s", counter++, identifier.c_str(), thumbnail.c_str()));
        if (!t.overwrite && IsFilePresent(t.thumbnailDirectory + thumbnail)) {
            Print(" -- already rendered.\n");
            continue;
        }
        const int status = RenderTexture(log, identifier, povray);
        if (status != 0) return status;
    }
    return 0;
}

}  // namespace

// Checks everything that can stop the run before the old log is removed: options, the user's key,
// POV-Ray and the list. From then on list and log are both open and must be closed on all the ways
// out.
int ThumbnailRendererMain(int argc, char** argv, FILE* out) {
    ResetThumbnailRenderer(out);
    ThumbnailRenderer& t = Thumbnails;
    Print(Format("\n%s release %s\n", ThumbnailProductName, ThumbnailRelease));
    Print("Texture library maker and manager for MIRDAN.\n");
    Print("\n");
    if (argc < 2) {
        PrintHelpScreen();
        return 1;
    }
    const int optionStatus = ReadThumbnailOptions(argc, argv);
    // Any status from 0 up means the run ends here; -1 lets it go on.
    if (optionStatus >= 0) return optionStatus;

    PrintSummary();
    if (ConsoleKeyRead() == KeyEsc) return FailThumbnailRun("\nEnded.");
    Print("\n");

    const std::string povray = FindPovrayProgram();
    if (povray.empty()) return FailThumbnailRun("%s not found!\n", t.povrayProgram.c_str());
    ProcOutcome runnable;
    // No process has run yet. The outcome is filled with the check's result just so that
    // ProcDescribeOutcome can put it into words.
    runnable.startError = ProcCheckProgram(povray);
    if (runnable.startError != ProcOk)
        return FailThumbnailRun("%s\n", ProcDescribeOutcome("POV-Ray", povray, runnable).c_str());
    // The list is opened first: a missing list leaves the last log in place.
    FILE* list = DosOpenFile(t.listPath.c_str(), "rb");
    if (list == nullptr) return FailThumbnailRun("Can't open file %s", t.listPath.c_str());
    const std::string logPath = t.thumbnailDirectory + "GALMERIN.LOG";
    DosRemoveFile(logPath.c_str());
    FILE* log = DosOpenFile(logPath.c_str(), "wb");
    if (log == nullptr) {
        std::fclose(list);
        return FailThumbnailRun("Can't open log file GALMERIN");
    }
    // -L without a path means the list's folder. This waits until all options are read, because -I
    // may come after -L. The last separator goes, turning "C:\MIRDAN\" into "C:\MIRDAN".
    if (t.libraryGiven && t.libraryPath.empty()) {
        t.libraryPath = t.thumbnailDirectory;
        if (!t.libraryPath.empty() && t.libraryPath.back() == '\\') t.libraryPath.pop_back();
    }

    std::string include;
    // The first line names the include file. RenderLibrary reads on from the second line of the
    // same stream, so this line must be taken first.
    ReadTextLine(list, include);
    int status = 0;
    if (include.empty() || !IsFilePresent(include)) {
        // The status is kept and not returned at once, so that list and log are still closed
        // below.
        status = FailThumbnailRun("Can't find include file: %s!\n", include.c_str());
    } else {
        t.includeFile = include;
        Print(Format("Include file : <%s>\n", include.c_str()));
        // The log begins like the list: the include file first, then headings and one line per
        // texture rendered.
        WriteLogLine(log, include);
        Print("\n");
        status = RenderLibrary(list, log, povray);
    }
    std::fclose(list);
    // A log cut short by a failed write is no log.
    const bool logWritten = std::fflush(log) == 0 && std::ferror(log) == 0;
    // fclose comes first in the test, so the log is closed whatever the earlier writes did. A
    // failed write gives a status of its own just when the run had none; otherwise the first
    // failure is the one returned.
    if (std::fclose(log) != 0 || !logWritten) return status != 0 ? status : FailThumbnailRun("Can't write log file GALMERIN");
    if (status != 0) return status;
    if (IsFilePresent(logPath)) Print("\nGALMERIN.LOG created.\n");
    return 0;
}
