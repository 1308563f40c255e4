// A fresh installation made from the built programs, as the run command
// makes it (scripts/install-home.sh).
#pragma once
#include <string>
#include <vector>

// `environment` is added to the setup's (PATH only), e.g. the drives
// (MIRDAN_DRIVE_x) or HOME. True when the setup ended well.
bool InstallFromBuild(const std::string& folder, const std::vector<std::string>& environment = {});
