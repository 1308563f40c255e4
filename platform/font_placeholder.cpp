// Placeholder until the raster font reader lands: delete this file then.
// No font file can be registered; the fallback draws each character as a
// small hollow box so that layouts can be seen.
#include "platform/font.h"

#include <cstring>

namespace {
bool FallbackSelected = false;
}

int FontRegisterFile(const char*) { return -1; }
void FontUnregisterAll() { FallbackSelected = false; }
int FontSelect(const char*) { return -1; }
void FontSelectFallback() { FallbackSelected = true; }
int32_t FontHeight() { return 8; }
int32_t FontTextWidth(const char* text) { return static_cast<int32_t>(std::strlen(text)) * 8; }

void FontRenderText(const char* text, void (*plot)(int32_t x, int32_t y, void* context), void* context) {
    for (int32_t i = 0; text[i]; ++i) {
        if (text[i] == ' ') continue;
        int32_t x0 = i * 8 + 1;
        for (int32_t k = 0; k < 6; ++k) {
            plot(x0 + k, 1, context);
            plot(x0 + k, 7, context);
        }
        for (int32_t k = 2; k < 7; ++k) {
            plot(x0, k, context);
            plot(x0 + 5, k, context);
        }
    }
}
