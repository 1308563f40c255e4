/*
 * Opens a Targa file, has ReadTargaStream decode it into the caller's record, and turns the result
 * code into true or into an error box.
 */
#include "modeller/render/targa_reader.h"

#include "modeller/ui/window.h"
#include "platform/dos.h"

bool ReadTargaImage(TargaImage& image, const char* path, const TargaReadOptions& options) {
    FILE* file = DosOpenFile(path, "rb");
    // Nothing is open on this path, so it returns without a close and leaves the caller's record
    // untouched.
    if (file == nullptr) {
        ShowErrorBox("Cannot open Targa image file %s.", path);
        return false;
    }
    PrintStatusLine("Reading Targa file %s...", path);
    TargaResult result = ReadTargaStream(file, image, options);
    // Closed before the result is looked at, so success and every failure below share this one
    // close.
    std::fclose(file);
    switch (result) {
        case TargaResult::Ok: return true;
        case TargaResult::BadHeader: ShowErrorBox("Error reading header of Targa image %s.", path); break;
        // The message prints image.type, so it relies on ReadTargaStream having stored the type
        // before it returns this code; pixelBits below is used the same way.
        case TargaResult::UnsupportedType:
            ShowErrorBox("Image file %s is an unsupported Targa type [0x%02X].", path, image.type);
            break;
        case TargaResult::BadIdentification: ShowErrorBox("Reading identification field of %s.", path); break;
        case TargaResult::BadMapIndexSize:
            ShowErrorBox("Can't support %d bits in a color map index.", image.pixelBits);
            break;
        case TargaResult::BadPixelSize: ShowErrorBox("Bad pixelsize in Targa color."); break;
        case TargaResult::NoMemory: ShowErrorBox("Can't allocate memory for image %s.", path); break;
        case TargaResult::PrematureEof: ShowErrorBox("Premature EOF for image file %s.", path); break;
        case TargaResult::PrematureEofPacket: ShowErrorBox("Premature EOF in image file %s.", path); break;
        case TargaResult::BadMapIndex: ShowErrorBox("Invalid color map index in Targa image %s.", path); break;
    }
    return false;
}
