/*
 * Turns a program name and its arguments into a child process. RunChildProgram takes redirections
 * out of a command string and splits the rest at blanks, while RunChildProgramWithArguments passes
 * a ready list; both continue in RunResolved. That finds the program, puts the command interpreter
 * in front of batch files, chooses environment and swap mode, and hands everything to
 * SpawnWithSwap. The searches rest on CheckPath, which splits a DOS path and looks it up on disk.
 * The interpreter's path and options and the inherited environment are shared and kept between
 * runs.
 */
#include "launcher/runner.h"

#include <algorithm>
#include <cctype>

#include "launcher/launcher_util.h"
#include "launcher/swap.h"
#include "platform/dos.h"
#include "platform/process.h"

// Empty means that no interpreter has been found so far; FindCommandInterpreter searches only in
// that state.
std::string CommandInterpreterPath;
std::string CommandInterpreterOptions;

namespace {

// Delimiters of a command line. '/' is a path separator on the host, so it
// neither ends an interpreter path nor a redirection name here.
const char* const CommandDelimiters = ";,=+\"[]|<> \t";

std::vector<std::string> InheritedEnvironmentCopy;
bool InheritedEnvironmentTaken = false;

// Quotes have no meaning here: "A B" typed with its quotes still becomes two words. Runs of blanks
// give no empty words. Arguments that contain blanks have to go through
// RunChildProgramWithArguments.
std::vector<std::string> SplitBlanks(const std::string& text) {
    std::vector<std::string> words;
    size_t p = 0;
    while (p < text.size()) {
        while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
        size_t end = p;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
        if (end > p) words.push_back(text.substr(p, end - p));
        p = end;
    }
    return words;
}

// A value from the host environment: an absolute host path goes through the
// drive it lies on.
std::string DosPathFromHostValue(const std::string& value) {
    if (!value.empty() && value[0] == '/') return DosFromHostPath(value);
    return value;
}

std::string DriveDirectoryOf(const PathParts& parts) { return parts.drive + parts.directory; }

// Gives 0 for a missing file and for a directory that merely has a program's name, such as a
// folder called TOOLS.EXE.
int KindOfFound(int flags, const PathParts& parts) {
    if (!(flags & PathFileFound) || (flags & PathAttrDirectory)) return 0;
    return UpperCaseText(parts.extension) == ".BAT" ? ProgramBatch : ProgramFound;
}

// Kind of a checked path: with an extension the file must have been found,
// without one the executable extensions are tried. path gets the full path.
int KindOfCheckedPath(int flags, const PathParts& parts, std::string& path) {
    // A typed extension is taken literally and no other is tried. path is set here even when the
    // file is missing, so callers have to go by the returned kind.
    if (!parts.extension.empty()) {
        path = parts.full;
        return KindOfFound(flags, parts);
    }
    std::string probe = parts.full;
    const int kind = ProbeExecutableExtensions(probe);
    if (kind > 0) {
        PathParts found;   // the name as DOS shows it
        path = CheckPath(probe.c_str(), 1, found) >= 0 ? found.full : probe;
    }
    return kind;
}

int RunResolved(std::string path, std::vector<std::string> arguments, const RedirectionNames& redirections,
                uint16_t swapFlags, uint16_t paragraphsNeeded,
                const std::vector<std::string>* environment, int* signal) {
    if (signal != nullptr) *signal = 0;
    // Has to come before FindProgram, which answers an empty program name with the interpreter
    // only when its path is already known.
    FindCommandInterpreter();
    const int kind = FindProgram(path);
    // The negated search result goes into the low bits: plain "not found" returns RunNotFound
    // itself, an error of -7 returns RunNotFound | 7.
    if (kind <= 0) return RunNotFound | (-kind);

    std::string program = path;
    std::vector<std::string> argv;
    if (kind == ProgramBatch || kind == ProgramInterpreter) {
        if (CommandInterpreterPath.empty()) return RunNoInterpreter;
        program = CommandInterpreterPath;
        // The interpreter's argument order is its own options, then the batch file, then the
        // caller's arguments. For an empty program name there is no batch file and the arguments
        // follow the options directly.
        argv = SplitBlanks(CommandInterpreterOptions);
        if (kind == ProgramBatch) {
            // The host's interpreter takes the script file as its first
            // argument: no command string is ever built.
            std::string host;
            argv.push_back(DosToHostPath(path.c_str(), host, true) ? host : path);
        }
    }
    argv.insert(argv.end(), arguments.begin(), arguments.end());

    // A null and an empty environment both select the inherited one, so a child cannot be given an
    // empty environment this way.
    const std::vector<std::string>& childEnvironment =
        (environment != nullptr && !environment->empty()) ? *environment : InheritedEnvironment();

    // -1 means that no swapping was asked for, 0 that it was asked for but is not needed or not
    // possible, and a positive value holds the swap flags in use.
    int mode = -1;
    SwapArea area;
    if (swapFlags != 0) {
        // Bytes to 16-byte paragraphs, capped to the 16-bit range: 1 MB is 65536 paragraphs and
        // becomes 65535. A request of 0xFFFF is therefore never below the largest block and always
        // takes the swap branch.
        uint32_t largest = MemLargestFreeBlock() / 16;
        if (largest > 0xFFFF) largest = 0xFFFF;
        if (paragraphsNeeded < largest) {
            mode = 0;
        } else {
            mode = swapFlags;
            std::string directory;
            if (mode & SwapUseFile) {
                if (FindSwapDirectory(directory))
                    mode |= SwapUniqueFile;
                else
                    mode &= ~SwapUseFile;
            }
            mode &= ~(SwapUseEms | SwapUseXms);   // no expanded or extended memory here
            // With the other two kinds of memory masked out, a file is the only place left to swap
            // to; without one the child runs unswapped.
            if (!(mode & SwapUseFile)) mode = 0;
            if (mode > 0) {
                if (environment == nullptr) mode |= SwapNoEnvironment;
                // A child has its own memory here: a swap file that cannot be
                // made is no reason to refuse the run.
                if (PrepareSwapArea(static_cast<uint16_t>(mode), directory, area) < 0) mode = 0;
            }
        }
    }
    return SpawnWithSwap(mode, area, program, argv, childEnvironment, redirections, signal);
}

}  // namespace

void RememberInheritedEnvironment() {
    // The first snapshot stays. Calling this before the launcher changes its own variables keeps
    // values such as PROMPT or PS1, set later for a shell, out of the inherited environment.
    if (InheritedEnvironmentTaken) return;
    InheritedEnvironmentCopy = EnvSnapshot();
    InheritedEnvironmentTaken = true;
}

const std::vector<std::string>& InheritedEnvironment() {
    RememberInheritedEnvironment();
    return InheritedEnvironmentCopy;
}

int RunChildProgram(const char* program, const char* parameters, uint16_t swapFlags,
                    uint16_t paragraphsNeeded, const std::vector<std::string>* environment, int* signal) {
    // Cleared here as well as in RunResolved, because a bad redirection returns before RunResolved
    // is reached.
    if (signal != nullptr) *signal = 0;
    std::string commandLine = parameters != nullptr ? parameters : "";
    RedirectionNames redirections;
    const size_t first = commandLine.find_first_of("<>");
    // The redirections are cut out of commandLine before it is split: "A.TXT >OUT.TXT /P" leaves
    // the words "A.TXT" and "/P", with "OUT.TXT" as output name.
    if (first != std::string::npos && !ParseRedirections(commandLine, first, redirections))
        return RunRedirection;
    return RunResolved(program != nullptr ? program : "", SplitBlanks(commandLine), redirections,
                       swapFlags, paragraphsNeeded, environment, signal);
}

int RunChildProgramWithArguments(const char* program, const std::vector<std::string>& arguments,
                                 uint16_t swapFlags, uint16_t paragraphsNeeded,
                                 const std::vector<std::string>* environment, int* signal) {
    // Nothing is parsed here, so an argument holding blanks, "<" or ">" reaches the child as one
    // piece.
    return RunResolved(program != nullptr ? program : "", arguments, RedirectionNames(), swapFlags,
                       paragraphsNeeded, environment, signal);
}

// ---- Program search ----------------------------------------------------------

int ProbeExecutableExtensions(std::string& path) {
    // The order decides between files of the same name: EDIT.COM wins over EDIT.EXE, that over
    // EDIT.BAT, and a file without an extension comes last. path changes only on a hit.
    static const struct { const char* extension; int kind; } probes[] = {
        {".COM", ProgramFound}, {".EXE", ProgramFound}, {".BAT", ProgramBatch}, {"", ProgramFound},
    };
    for (const auto& probe : probes) {
        const std::string candidate = path + probe.extension;
        if (IsPlainFile(candidate.c_str())) {
            path = candidate;
            return probe.kind;
        }
    }
    return 0;
}

// Returns a positive kind, 0 when nothing was found, or a negative path error. On success path
// holds the full path found.
int FindProgram(std::string& path) {
    if (path.empty()) return CommandInterpreterPath.empty() ? -7 : ProgramInterpreter;
    PathParts parts;
    const int flags = CheckPath(path.c_str(), 1, parts);
    if (flags < 0) return flags;
    if ((flags & PathWildcard) || !(flags & PathHasName)) return PathInvalidName;

    std::string found;
    int kind = KindOfCheckedPath(flags, parts, found);
    // A name given with a drive or directory is looked up only there and never along PATH. On a
    // miss path still receives the full spelling that was tried.
    if (kind > 0 || (flags & (PathHasDrive | PathHasDirectory))) {
        path = kind > 0 ? found : parts.full;
        return kind;
    }

    // Along PATH (the host's list, ':' between entries).
    const std::string list = EnvGet("PATH");
    if (list.empty()) return 0;
    const std::string leaf = parts.name + parts.extension;
    size_t start = 0;
    // start may equal the size after a trailing ':'; that gives one empty entry, which is skipped.
    // After the last entry start is size + 1, which ends the loop.
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        std::string entry = list.substr(start, end - start);
        start = end + 1;
        // An entry of blanks only makes the search return npos, and erasing that many characters
        // empties it.
        entry.erase(0, entry.find_first_not_of(' '));
        if (entry.empty()) continue;
        std::string directory = DosPathFromHostValue(entry);
        if (directory.empty()) continue;
        const char last = directory.back();
        // After a ':' no separator is added, so an entry "C:" gives "C:EDIT", which means the
        // current directory of that drive and not its root.
        if (last != '\\' && last != '/' && last != ':') directory += '\\';
        const std::string candidate = directory + leaf;
        PathParts entryParts;
        const int entryFlags = CheckPath(candidate.c_str(), 1, entryParts);
        // An entry that cannot be checked, for example because its directory is gone, does not end
        // the search; the next one is tried.
        if (entryFlags < 0 || !(entryFlags & PathHasName)) continue;
        kind = KindOfCheckedPath(entryFlags, entryParts, found);
        if (kind > 0) {
            path = found;
            return kind;
        }
    }
    return 0;
}

void ResetCommandInterpreter() {
    CommandInterpreterPath.clear();
    CommandInterpreterOptions.clear();
}

void FindCommandInterpreter() {
    // A found interpreter is kept even if COMSPEC changes later, until ResetCommandInterpreter
    // clears it. A failed search leaves the path empty and is repeated on the next call.
    if (!CommandInterpreterPath.empty()) return;
    std::string spec = EnvGet("COMSPEC");
    spec.erase(0, spec.find_first_not_of(" \t"));
    if (!spec.empty()) {
        std::string options;
        // Trace: "C:\COMMAND.COM /E:1024 /P" splits at the first blank into the path
        // "C:\COMMAND.COM" and the options "/E:1024 /P", to which one blank is appended.
        const size_t delimiter = spec.find_first_of(CommandDelimiters);
        if (delimiter != std::string::npos) {
            options = spec.substr(delimiter);
            spec.resize(delimiter);
            options.erase(0, options.find_first_not_of(" \t"));
            if (options.size() > 78) options.resize(78);
            if (!options.empty()) options += ' ';
        }
        std::string path = DosPathFromHostValue(spec);
        if (!path.empty() && FindProgram(path) > 0) {
            CommandInterpreterPath = path;
            CommandInterpreterOptions = options;
            return;
        }
    }
    // Options read from COMSPEC belong to the program named there and must not be passed to the
    // fallback shell.
    CommandInterpreterOptions.clear();
    std::string path = DosFromHostPath("/bin/sh");
    if (!path.empty() && FindProgram(path) > 0)
        CommandInterpreterPath = path;
    else
        CommandInterpreterPath.clear();
}

// Tries TMP, TEMP, the current directory and the root of the current drive, in that order, and
// takes the first one that is a directory not marked read-only. dir is left unchanged when it
// returns 0.
int FindSwapDirectory(std::string& dir) {
    std::vector<std::string> candidates;
    if (EnvHas("TMP")) candidates.push_back(DosPathFromHostValue(EnvGet("TMP")));
    if (EnvHas("TEMP")) candidates.push_back(DosPathFromHostValue(EnvGet("TEMP")));
    candidates.push_back(".\\");
    candidates.push_back("\\");
    for (const std::string& candidate : candidates) {
        if (candidate.empty()) continue;
        PathParts parts;
        // Mode 0 makes CheckPath treat a final name that is a directory as part of the directory:
        // "C:\TMP" comes back as "\TMP\" with an empty name, which the test below requires.
        const int flags = CheckPath(candidate.c_str(), 0, parts);
        if (flags < 0 || !(flags & PathAttrDirectory) || (flags & PathAttrReadOnly)) continue;
        if (!parts.name.empty() || !parts.extension.empty()) continue;
        dir = DriveDirectoryOf(parts);
        return 1;
    }
    return 0;
}

// ---- Redirections ------------------------------------------------------------

int ParseRedirections(std::string& commandLine, size_t from, RedirectionNames& names) {
    // from must point at a "<" or ">", since any character other than "<" is handled as ">".
    // Returns 1 when all redirections were taken out and 0 on the first bad one; those before it
    // are already gone from the line by then.
    size_t position = from;
    while (position < commandLine.size()) {
        const size_t start = position;
        std::string* slot = nullptr;
        bool append = false;
        if (commandLine[position] == '<') {
            slot = &names.input;
            ++position;
        } else {
            ++position;
            slot = &names.output;
            // The "&" is looked for before the second ">", so ">&ERR.LOG" redirects errors and
            // ">&>ERR.LOG" appends them. Appending is recorded as a leading ">" in the stored
            // name: ">>OUT.TXT" is kept as ">OUT.TXT".
            if (position < commandLine.size() && commandLine[position] == '&') {
                slot = &names.error;
                ++position;
            }
            if (position < commandLine.size() && commandLine[position] == '>') {
                append = true;
                ++position;
            }
        }
        while (position < commandLine.size() && (commandLine[position] == ' ' || commandLine[position] == '\t'))
            ++position;
        size_t end = commandLine.find_first_of(CommandDelimiters, position);
        if (end == std::string::npos) end = commandLine.size();
        // Fails when no name follows the sign, or when the same stream is redirected twice, as in
        // "<A <B".
        if (end == position || !slot->empty()) return 0;
        *slot = (append ? ">" : "") + commandLine.substr(position, end - position);
        commandLine.erase(start, end - start);
        // After the erase the rest of the line begins at start, so the search goes on from there
        // and not from the old end.
        position = commandLine.find_first_of("<>", start);
        if (position == std::string::npos) break;
    }
    return 1;
}

// ---- Paths -------------------------------------------------------------------------

bool IsPlainFile(const char* path) { return DosFileExists(path) && !DosIsDirectory(path); }

// Returns flags on success and a negative error otherwise, with parts.full then empty. A missing
// file in an existing directory is no error: the result just lacks PathFileFound. Mode 0 turns a
// name that is a directory into part of the directory; any other mode leaves it as a name.
int CheckPath(const char* path, int mode, PathParts& parts) {
    parts = PathParts();
    // Cleared first so that a critical error seen further down comes from this call. In fail it
    // takes precedence over the more specific code.
    DosClearCriticalError();
    auto fail = [&parts](int error) {
        parts.full.clear();
        return DosCriticalError() ? PathCriticalError : error;
    };

    std::string text = path != nullptr ? path : "";
    text.erase(0, text.find_first_not_of(" \t"));
    int flags = 0;
    int drive = DosGetCurrentDrive();
    if (text.size() >= 2 && text[1] == ':') {
        const int letter = std::toupper(static_cast<unsigned char>(text[0]));
        if (letter < 'A' || letter > 'Z') return fail(PathInvalidDriveLetter);
        drive = letter - 'A';
        flags |= PathHasDrive;
        text.erase(0, 2);
    }
    parts.drive = std::string(1, static_cast<char>('A' + drive)) + ":";
    if (!DosDriveMounted(drive)) return fail(PathInvalidDrive);
    // Each drive has its own current directory: "D:FILE" is completed with that of D even while C
    // is the current drive.
    std::string current = DosGetCurrentDirectory(drive);
    if (current.empty()) return fail(PathInvalidDrive);

    const size_t lastSeparator = text.find_last_of("\\/");
    std::string directory = lastSeparator == std::string::npos ? std::string() : text.substr(0, lastSeparator + 1);
    std::string leaf = lastSeparator == std::string::npos ? text : text.substr(lastSeparator + 1);

    // "." is the directory itself, ".." its parent, each further dot one
    // level more.
    if (!leaf.empty() && leaf[0] == '.') {
        // Only names made up of dots may start with one, so ".CFG" is an invalid name. "..." adds
        // "..\" twice, while "." alone becomes ".\".
        if (leaf.find_first_not_of('.') != std::string::npos) return fail(PathInvalidName);
        for (size_t level = 1; level < leaf.size(); ++level) directory += "..\\";
        if (directory.empty()) directory = ".\\";
        leaf.clear();
    }

    // Splits at the first dot: "A.B.C" has the name "A" and the extension ".B.C".
    const size_t dot = leaf.find('.');
    parts.name = leaf.substr(0, dot);
    parts.extension = dot == std::string::npos ? std::string() : leaf.substr(dot);
    if (!parts.name.empty()) {
        flags |= PathHasName;
        if (parts.name.find_first_of("?*") != std::string::npos) flags |= PathWildcard;
    }
    if (!parts.extension.empty()) {
        flags |= PathHasExtension;
        if (parts.extension.find_first_of("?*") != std::string::npos) flags |= PathWildcard;
    }

    if (!directory.empty()) {
        flags |= PathHasDirectory;
        std::string spelled = parts.drive + directory;
        if (spelled.size() > 3) spelled.pop_back();   // "C:\X\" -> "C:\X"; "C:\" stays
        const std::string resolved = DosFullPath(spelled.c_str());
        if (resolved.size() < 3 || !DosIsDirectory(resolved.c_str())) return fail(PathNotFound);
        parts.directory = resolved.substr(2);
    } else {
        parts.directory = current;
    }
    // The directory always ends in a backslash, so the parts can be joined without adding
    // separators.
    if (parts.directory.empty() || parts.directory.back() != '\\') parts.directory += '\\';

    // A pattern names no single file, so its disk lookup is skipped; only its directory has been
    // checked.
    if (!(flags & PathWildcard)) {
        if (!parts.name.empty() || !parts.extension.empty()) {
            const std::string wanted = parts.drive + parts.directory + parts.name + parts.extension;
            DosFindData found;
            const unsigned mask = DosAttrHidden | DosAttrSystem | DosAttrDirectory;
            if (DosFindFirst(wanted.c_str(), mask, found) == 0) {
                // DOS attributes are stored one byte higher in the flags, with bit 15 masked off:
                // the directory attribute 0x10 becomes 0x1000.
                const int attributes = (found.attributes << 8) & 0x7FFF;
                if ((found.attributes & DosAttrDirectory) && mode == 0) {
                    // "C:\WORK" now has the directory "\WORK\" and no name, so parts.full becomes
                    // "C:\WORK\".
                    parts.directory += parts.name + parts.extension + "\\";
                    parts.name.clear();
                    parts.extension.clear();
                    flags = (flags & ~(PathHasName | PathHasExtension)) | PathHasDirectory | attributes;
                } else {
                    // The name as DOS shows it.
                    const size_t dot = found.name.find('.');
                    parts.name = found.name.substr(0, dot);
                    parts.extension = dot == std::string::npos ? std::string() : found.name.substr(dot);
                    flags |= PathFileFound | attributes;
                }
            }
            DosFindClose(found);
        } else if (text.empty() && (flags & PathHasDrive)) {
            // For a bare "C:" the drive is already known to be mounted and to have a current
            // directory, so nothing more is looked up.
            flags |= PathAttrDirectory;
        } else {
            const std::string self = parts.drive + parts.directory;
            if (!DosIsDirectory(self.c_str())) return fail(PathNotFound);
            flags |= PathAttrDirectory;
            // A directory's own attributes are found only under its name without the trailing
            // backslash; FindSwapDirectory needs them for its read-only test. The root has no such
            // entry and is left out.
            if (parts.directory.size() > 1) {
                std::string trimmed = self.substr(0, self.size() - 1);
                DosFindData found;
                if (DosFindFirst(trimmed.c_str(), DosAttrHidden | DosAttrSystem | DosAttrDirectory, found) == 0)
                    flags |= (found.attributes << 8) & 0x7FFF;
                DosFindClose(found);
            }
        }
    }
    // The lookups above can hit a critical error that otherwise looks like a file not found, so it
    // is tested once more before the result counts as valid.
    if (DosCriticalError()) return fail(PathCriticalError);
    parts.full = parts.drive + parts.directory + parts.name + parts.extension;
    return flags;
}
