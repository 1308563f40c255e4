// Arbitrary bytes as a GIF file: the size read, then the whole picture into a
// buffer of exactly the size announced. Seed corpus: tests/fixtures/images.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "modeller/render/gif_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (file == nullptr) return 0;
    if (ReadGifStream(file, nullptr, 0, true)) {
        const size_t pixels = static_cast<size_t>(GifLastWidth) * GifLastHeight;
        if (pixels <= (size_t{1} << 24)) {
            std::vector<uint8_t> buffer(pixels + kImageBlockHeader);
            std::rewind(file);
            if (ReadGifStream(file, buffer.data(), pixels, false)) {
                DrawImageBuffer(0, 0, GifLastWidth, GifLastHeight, buffer.data(), 2, true, 1);
            }
        }
    }
    std::fclose(file);
    return 0;
}
