/*
 * Runs povray as a child process, gathers its console text in one file and sorts that text into
 * parse errors and warnings. RunPovRay fills the record; UnexpectedWarnings then filters its
 * warnings by the allowed phrases, and Describe shortens the text for a failure message.
 */
#include "support/povray_run.h"

#include <sstream>

#include "platform/process.h"
#include "support/temp_folder.h"

namespace {

// What POV-Ray 3.7 says about any scene parsed as 3.0 (the option file's
// "Version=3.0"), about radiosity blocks, and about 3.0 finish items it
// still takes.
const char* const AllowedWarnings[] = {
    "language version set to 3.1 or earlier",
    "radiosity{}-block will automatically turn on radiosity",
    "Index of refraction value should be specified in 'interior{...}'",
    "Caustics value should be specified in 'interior{...}'",
    "Refraction value unnecessary to turn on refraction",
};

}  // namespace

PovRayRun RunPovRay(const std::string& folder, const std::vector<std::string>& arguments) {
    PovRayRun run;
    ProcRequest request;
    request.program = "/usr/bin/povray";
    request.arguments = arguments;
    request.arguments.push_back("-D");
    request.arguments.push_back("-P");
    request.arguments.push_back("+WT2");  // the machine is shared
    request.environment = {"HOME=" + folder, "PATH=/usr/bin:/bin", "LC_ALL=C"};
    request.directory = folder;
    request.stdoutFile = folder + "/povray.out";
    request.stderrFile = request.stdoutFile;
    run.started = ProcRunAndWait(request, run.exitCode) == ProcOk;
    run.output = ReadHostFile(request.stdoutFile);

    std::istringstream in(run.output);
    std::string line;
    std::string* current = nullptr;
    while (std::getline(in, line)) {
        if (line.find("Parse Error") != std::string::npos || line.find("Possible Parse Error") != std::string::npos)
            run.parseError = true;
        size_t at = line.find("Warning:");
        if (at != std::string::npos) {
            run.warnings.push_back(line.substr(at + 8));
            // The pointer goes into the vector, whose push_back may move the strings, so it is
            // taken anew after each one.
            current = &run.warnings.back();
        } else if (current != nullptr && !line.empty() && line[0] == ' ') {
            *current += line;
        } else {
            // An unindented or empty line ends the message; indented text after it is not joined
            // on.
            current = nullptr;
        }
    }
    return run;
}

std::vector<std::string> UnexpectedWarnings(const PovRayRun& run) {
    std::vector<std::string> unexpected;
    for (const std::string& warning : run.warnings) {
        // Joined lines bring their indentation along. Runs of blanks shrink to one, so a phrase
        // that POV-Ray broke across two lines still matches its entry in the list.
        std::string flat;
        for (char c : warning)
            if (!(c == ' ' && !flat.empty() && flat.back() == ' ')) flat += c;
        bool allowed = false;
        for (const char* text : AllowedWarnings) allowed = allowed || flat.find(text) != std::string::npos;
        if (!allowed) unexpected.push_back(flat);
    }
    return unexpected;
}

std::string Describe(const PovRayRun& run) {
    std::string text = "exit " + std::to_string(run.exitCode) + "\n";
    size_t at = run.output.find("==== [Parsing");
    // At most 3000 characters from the parsing banner on, or the whole output when no banner was
    // printed.
    text += at == std::string::npos ? run.output : run.output.substr(at, 3000);
    return text;
}
