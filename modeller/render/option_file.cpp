/*
 * Builds the text of a render options file and writes it into the raytracer's directory.
 * BuildRenderOptionText turns the render mode, the option flags, Config and the paths into
 * switches, in a 3.7 or a 3.0 form that PovIs37 selects. WriteRenderOptionFile saves whatever text
 * it is handed, so the two steps stay separate. In the 3.7 form paths go through HostFile or
 * SwitchPath, which quote a path with a blank; the 3.0 form joins DOS paths with backslashes.
 * Building also has a lasting effect: it sets Config.LastImage.
 */
#include "modeller/render/option_file.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "modeller/core/config.h"
#include "modeller/core/program.h"
#include "modeller/render/mapping_data.h"
#include "modeller/render/pov_line.h"
#include "modeller/render/render_options.h"
#include "modeller/render/scene_settings.h"
#include "modeller/ui/window.h"
#include "platform/dos.h"
#include "shared/pov_paths.h"

RenderZone CurrentRenderZone;

namespace {

void Append(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Append(std::string& text, const char* format, ...) {
    // vsnprintf cuts a longer line at 599 characters; the paths are joined with += and do not pass
    // through here.
    char line[600];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    text += line;
}

// A host path as a switch value: quoted when it holds a blank.
std::string SwitchPath(const std::string& hostPath) {
    CheckPovPathCharacters(hostPath);
    if (hostPath.find(' ') == std::string::npos) return hostPath;
    return "\"" + hostPath + "\"";
}

// "directory\name" as the 3.7 switches give it.
std::string HostFile(const std::string& dosDirectory, const std::string& name, size_t maxLength = PovStringMax) {
    std::string host;
    if (!DosToHostPath(dosDirectory.c_str(), host, false)) host = dosDirectory;
    // Adds a slash where one is lacking. An empty directory stays empty, so the name does not turn
    // into a path from the root.
    if (!host.empty() && host.back() != '/') host += '/';
    return SwitchPath(PovPathFrom(host + name, PovRunFolder(), maxLength));
}

}  // namespace

std::string SceneBaseName() {
    std::string name = SceneFileName;
    // Cuts at the first .SCN in capitals, so HOUSE.SCN gives HOUSE; a name without it comes back
    // whole.
    size_t at = name.find(".SCN");
    if (at != std::string::npos) name.resize(at);
    return name;
}

std::string RenderImageDosPath() { return Config.PathToRenderImage + "\\" + SceneBaseName() + ".TGA"; }

std::string BuildRenderOptionText(uint8_t mode, const RenderZone& zone) {
    const bool v37 = PovIs37();
    const uint8_t* flags = RenderOptionFlags;
    std::string text;
    if (v37) text += "Version=3.0\n";

    // These modes use a fixed set of switches and pass over the option flags; mode itself indexes
    // sizes.
    if (mode <= RenderOptimum) {
        static const char* const sizes[] = {"+w128 +h96", "+w320 +h240", "+w640 +h480"};
        Append(text, "%s -c +p +uv +ul +ft +x%s -v +mb10 +sp8\n", sizes[mode], v37 ? "" : " +b50");
        static const char* const displays[] = {" +d%cG\n", " +d%c3\n", " +d%cH\n", " +d%cT\n"};
        // POV-Ray 3.7 takes the option apart at a blank: a card letter that
        // is no visible character becomes G, the letter of the other modes.
        const char card = v37 && !(Config.GraphicCard > ' ' && Config.GraphicCard < 127) ? 'G' : Config.GraphicCard;
        // PaletteTrace counts from 1: a value of 2 with card G gives +dG3. A value outside 1 to 4
        // writes no display switch.
        if (Config.PaletteTrace >= 1 && Config.PaletteTrace <= 4) Append(text, displays[Config.PaletteTrace - 1], card);
    } else {
        if (flags[0] && !v37) text += "+b128\n";
        if (flags[1]) text += "+p\n";
        if (flags[2]) text += "+mb10\n";
        if (flags[3]) text += "+c\n";
        if (flags[4]) text += "-d +v\n";
        if (flags[7]) text += "+ul\n";
        if (flags[8]) text += "+uv\n";
        if (flags[13]) {
            char threshold[400];
            // The test below reads the rounded text, the same digits POV-Ray gets: 0.96 prints as
            // 1.0 and goes to the key, and -0.04 prints as -0.0 and is caught by its sign. The
            // buffer has room for the 309 digits of the largest double.
            std::snprintf(threshold, sizeof threshold, "%.1f", PovFinite(Config.AntiAliasValue));
            // POV-Ray 3.7 refuses a "+a" threshold that is negative or 1 and
            // more; its key takes any value.
            if (v37 && (threshold[0] == '-' || std::strtod(threshold, nullptr) >= 1))
                Append(text, "+a +j%.1f +r%d\nAntialias_Threshold=%s\n", PovFinite(Config.JitterValue),
                       Config.AntiAliasDepth, threshold);
            else
                Append(text, "+a%s +j%.1f +r%d\n", threshold, PovFinite(Config.JitterValue), Config.AntiAliasDepth);
        }
        if (flags[22]) text += "+q0\n";
        if (flags[23]) text += "+q3\n";
        if (flags[24]) text += "+q6\n";
        if (flags[25]) text += "+q9\n";

        if (flags[15]) Append(text, "-w%d -h%d\n", Config.ResolutionX < 1 ? 1 : Config.ResolutionX,
                              Config.ResolutionY < 1 ? 1 : Config.ResolutionY);
        if (flags[16]) text += "-w128 -h96\n";
        if (flags[17]) text += "-w320 -h200\n";
        if (flags[18]) text += "-w320 -h240\n";
        if (flags[19]) text += "-w640 -h480\n";
        if (flags[20]) text += "-w800 -h600\n";
        if (flags[21]) text += "-w1024 -h768\n";
        // flags[4] goes before flags[5], and PaletteTrace counts when neither is set.
        if (flags[4]) {
            text += "+v\n";
        } else if (flags[5]) {
            text += "+dGG\n";
        } else {
            static const char* const displays[] = {" +dGG\n", " +dG3\n", " +dGH\n", " +dGT\n"};
            if (Config.PaletteTrace >= 1 && Config.PaletteTrace <= 4) text += displays[Config.PaletteTrace - 1];
        }
        if (v37) text += "+ft\n";
        // No line break ends this text; the input switch below starts with a blank and continues
        // the same line.
        if (mode == RenderRegion)
            Append(text, " +sr%.3f +er%.3f +sc%.3f +ec%.3f", PovFinite(zone.startRow), PovFinite(zone.endRow),
                   PovFinite(zone.startColumn), PovFinite(zone.endColumn));
    }

    const std::string scene = SceneBaseName();
    const std::string input = v37 ? HostFile(Config.PathToPovScene, scene + ".POV", PovInputNameMax)
                                  : Config.PathToPovScene + "\\" + scene + ".POV";
    CheckPovPathLength(input, PovInputNameMax);
    const std::string output = v37 ? HostFile(Config.PathToRenderImage, scene + ".tga")
                                   : Config.PathToRenderImage + "\\" + scene + ".TGA";
    const std::string log = v37 ? SwitchPath(scene + ".LOG") : Config.PathToPovScene + "\\" + scene + ".LOG";
    // In the 3.7 form SwitchPath has already made this check.
    if (!v37) {
        CheckPovPathCharacters(input);
        CheckPovPathCharacters(output);
        CheckPovPathCharacters(log);
    }
    text += " -i" + input + "\n";
    text += "-o" + output + "\n";
    text += "+ga" + log + "\n";
    text += "+x\n";
    // Set while the text is built, not when a picture has been made, and kept in DOS spelling even
    // where the output switch holds a host path.
    Config.LastImage = RenderImageDosPath();

    // Every map library is passed: the check before a render accepts all ten.
    for (int k = 1; k <= MappingLibraryCount; ++k) {
        const std::string& library = MappingLibraryPath(k);
        if (library.empty()) continue;
        if (v37) {
            text += "-l" + SwitchPath(PovOptionPath(library, PovStringMax)) + "\n";
        } else {
            CheckPovPathCharacters(library);
            text += "-l" + library + "\n";
        }
    }
    if (!v37 && mode > RenderOptimum && Radiosity.on) text += "+QR\n";
    return text;
}

uint8_t WriteRenderOptionFile(const std::string& text) {
    std::string directory = Config.RaytracerPath;
    // Takes off one closing separator, so that the join below gives a single backslash.
    if (!directory.empty() && (directory.back() == '\\' || directory.back() == '/')) directory.pop_back();
    std::string path = directory + "\\MIRDAN.INI";
    DosSave save;
    // The text goes to save.file between begin and commit; a failure of either shows an error box
    // and returns 0.
    if (!DosBeginSave(path.c_str(), save)) {
        ShowErrorBox("Can't open the file %s", path.c_str());
        return 0;
    }
    WritePovText(save.file, text.c_str());
    if (!DosCommitSave(save)) {
        ShowErrorBox("Can't write the file %s", path.c_str());
        return 0;
    }
    return 1;
}
