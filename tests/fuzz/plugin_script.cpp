// Feeds arbitrary bytes to the plugin dialog script reader, then builds the
// second run's value text. Nothing may crash or write past the dialog's and
// the widgets' tables; every control the script defined stays within the
// id ranges its widgets have.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "modeller/shapes/plugins.h"
#include "modeller/ui/window.h"
#include "platform/dos.h"
#include "fuzz_drive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = FuzzDriveFolder();
    FILE* file = std::fopen((folder + "/IN.PLG").c_str(), "wb");
    if (!file) std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    ResetPluginDialog();
    std::string problem;
    const bool good = ReadPluginScript("F:\\IN.PLG", problem);
    if (PluginDialog.controlCount < 0 || PluginDialog.controlCount > PluginControlCapacity) std::abort();
    if (good) {
        for (const PluginRadioGroup& g : PluginDialog.radioGroups)
            if (g.used && (g.firstId < 1 || g.lastId > PluginDialog.controlCount || g.firstId > g.lastId)) std::abort();
        const std::string values = BuildPluginValueText();
        if (values.size() > 64u * PluginControlCapacity) std::abort();
    } else if (problem.empty()) {
        std::abort();
    }
    return 0;
}
