/*
 * Runs the install script through bash with the build folder and the target folder, and reports
 * success only when the process could be run and its exit status was 0.
 */
#include "support/installation.h"

#include <filesystem>

#include "platform/process.h"

bool InstallFromBuild(const std::string& folder, const std::vector<std::string>& environment) {
    // Two levels up from the modeller's executable: /b/bin/m gives /b.
    const std::string build = std::filesystem::path(MIRDAN_MODELLER_EXE).parent_path().parent_path().string();
    ProcRequest setup;
    setup.program = "/bin/bash";
    setup.arguments = {MIRDAN_SOURCE_DIR "/scripts/install-home.sh", build, folder};
    setup.environment = {"PATH=/usr/bin:/bin"};
    setup.environment.insert(setup.environment.end(), environment.begin(), environment.end());
    setup.stdinFile = "/dev/null";
    int status = -1;
    return ProcRunAndWait(setup, status) == ProcOk && status == 0;
}
