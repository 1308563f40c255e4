// Arbitrary bytes as a Targa file, read as the modeller and as TOVRASK read
// it. Seed corpus: tests/fixtures/images.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "shared/targa_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    for (bool converter : {false, true}) {
        FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
        if (file == nullptr) return 0;
        TargaImage image;
        TargaReadOptions options;
        options.acceptGreyRunLength = !converter;
        options.keepAlpha = converter;
        if (ReadTargaStream(file, image, options) == TargaResult::Ok) {
            const size_t pixels = static_cast<size_t>(image.width) * image.height;
            if ((image.mapped ? image.index.size() : image.red.size()) != pixels) __builtin_trap();
        }
        std::fclose(file);
    }
    return 0;
}
