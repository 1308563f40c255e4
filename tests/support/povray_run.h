// Running Debian's POV-Ray 3.7 on written files, headless, in a test's own
// folder, and reading what it says.
#pragma once
#include <string>
#include <vector>

struct PovRayRun {
    bool started = false;
    int exitCode = -1;
    std::string output;                  // standard output and error together
    std::vector<std::string> warnings;   // each parse warning, its lines joined
    bool parseError = false;
};

// povray with the arguments (an option file or "+I..." switches, then the
// test's own "-D -P"), run in the folder with HOME set to it.
PovRayRun RunPovRay(const std::string& folder, const std::vector<std::string>& arguments);

// The warnings outside the short list every 3.0-mode scene may give.
std::vector<std::string> UnexpectedWarnings(const PovRayRun& run);

// Text of a run for a failure message.
std::string Describe(const PovRayRun& run);
