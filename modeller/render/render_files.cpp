/*
 * Runs the file checks of a render one after another: the maps, the specific include, the lens
 * flares, then the files named by objects. The first failure shows its box and gives 0, which
 * stops the later checks, so one problem is reported at a time. Lights and objects that the POV
 * writer leaves out are passed over, as their files never reach the scene. The scene is only read
 * here, so a failed check needs no undoing.
 */
#include "modeller/render/render_files.h"

#include <cstring>
#include <string>

#include "modeller/core/config.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/light_data.h"
#include "modeller/edit/light_family.h"
#include "modeller/render/lens_flare.h"
#include "modeller/render/mapping_check.h"
#include "modeller/render/mapping_output.h"
#include "modeller/render/pov_writer.h"
#include "modeller/ui/window.h"
#include "platform/dos.h"

namespace {

// The length is bounded because a name that fills its array may have no terminating zero.
std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// "omni light" from "omni lights".
std::string KindName(LightKind kind) {
    // A kind without an info entry is called "light"; one final 's' is dropped, not more.
    const LightKindInfo* info = GetLightKindInfo(kind);
    std::string name = info ? info->plural : "light";
    if (!name.empty() && name.back() == 's') name.pop_back();
    return name;
}

uint8_t CheckFlares() {
    for (LightKind kind : LightKinds) {
        // Lights are numbered from 1, and the second limit keeps the index within LightCapacity.
        for (int i = 1; i <= LightCountOf(kind) && i <= LightCapacity; ++i) {
            const LightFields f = GetLightFields(kind, i);
            // With no flare or no on field there is nothing to test for this light.
            if (f.flare == nullptr || f.on == nullptr || !PovWritesLight(*f.on)) continue;
            const std::string flare = f.flare->c_str();
            if (!LightHasLensFlare(flare.c_str())) continue;
            const std::string path = HomePath("OBJECTS\\FLARE\\") + flare;
            if (!DosIsRegularFile(path.c_str())) {
                ShowErrorBox("The lens flare file %s|of the %s n\xF8%d isn't valid.|Verify OBJECTS\\FLARE !", flare.c_str(),
                             KindName(kind).c_str(), i);
                return 0;
            }
        }
    }
    return 1;
}

uint8_t CheckObjectFiles() {
    for (int32_t k = 1; k <= ObjectCount; ++k) {
        const SceneObject& o = *ObjectTable[k];
        if (!PovWritesObject(k)) continue;
        if (o.type == ObjHeightField) {
            const std::string source = o.sourceFile.c_str();
            ImageProbe picture;
            // The regular-file test must come first: opening a FIFO or device to probe it could
            // block.
            const bool read = DosIsRegularFile(source.c_str()) && ProbeImageFile(source.c_str(), picture);
            if (!read || (picture.format != ImageGif && picture.format != ImageTga)) {
                ShowErrorBox("The height-field file for object \"%s\"|isn't valid: %s", o.name, source.c_str());
                return 0;
            }
        }
        // A leading '#' marks an image file, whose name starts at the next character.
        if (!o.imageMap.on && o.texture[0] == '#') {
            // An empty name, a missing file or one that is no picture of the
            // format its extension names.
            const std::string image = Field(o.texture + 1, sizeof o.texture - 1);
            if (!DosIsRegularFile(image.c_str()) || !ImageTextureUsable(o.texture)) {
                ShowErrorBox("The image texture for object \"%s\"|isn't valid: %s", o.name, image.c_str());
                return 0;
            }
        }
    }
    return 1;
}

}  // namespace

uint8_t CheckRenderFiles() {
    if (!CheckMappingFiles()) return 0;
    const std::string& include = Config.PathToSpecificInc;
    // A missing specific include is left out of the scene; one that is there
    // must be readable.
    if (!include.empty() && DosFileExists(include.c_str()) && !DosIsRegularFile(include.c_str())) {
        ShowErrorBox("The include file %s|isn't valid. Check your config file !", include.c_str());
        return 0;
    }
    return CheckFlares() && CheckObjectFiles() ? 1 : 0;
}
