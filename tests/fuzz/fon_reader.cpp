// Feeds arbitrary bytes to the .FON reader, then selects and draws with
// whatever it accepted. Seed corpus: tests/fixtures/fonts (and malformed/).
#include <cstddef>
#include <cstdint>

#include "platform/fon_format.h"
#include "platform/font.h"

namespace {
void Plot(int32_t, int32_t, void* context) { ++*static_cast<long*>(context); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<FontFace> faces;
    std::string error;
    FonParse(data, size, faces, error);
    if (FontRegisterMemory(data, size, "FUZZ.FON") > 0) {
        static const char* const options[] = {"h2t'MS Sans Serif'w2bp", "h12t'MS Sans Serif'w12bp", "h7bp", "t'x'f"};
        long pixels = 0;
        for (const char* o : options) {
            if (FontSelect(o) < 0) continue;
            const char text[] = {' ', 'A', 'g', char(0x7F), char(0xE9), char(0xFF), char(0x01), 0};
            FontTextWidth(text);
            FontHeight();
            FontRenderText(text, Plot, &pixels);
        }
    }
    FontUnregisterAll();
    return 0;
}
