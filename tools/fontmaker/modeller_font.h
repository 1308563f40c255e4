// What goes into SYSTEM\MODELLER.FON: the Adobe Helvetica bitmap faces of
// Debian's xfonts-75dpi and xfonts-100dpi packages, under the face name the
// modeller selects.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr const char* kModellerFaceName = "MS Sans Serif";

struct FontSource {
    std::string file;        // under the X11 font folder, e.g. "75dpi/helvR08.pcf.gz"
    uint16_t version;        // FNT version written for it
};

// The sources, smallest first.
const std::vector<FontSource>& ModellerFontSources();

// Builds the .FON file from the sources under fontRoot (normally
// "/usr/share/fonts/X11"). False with a reason in error.
bool BuildModellerFont(const std::string& fontRoot, std::vector<uint8_t>& fon, std::string& error);
