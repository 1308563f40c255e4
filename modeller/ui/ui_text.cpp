/*
 * Bounded text copies: the variants all fill the destination through CopyText, then convert or
 * change case in place there.
 */
#include "modeller/ui/ui_text.h"

#include "modeller/core/dosutil.h"

void CopyText(char* destination, size_t size, const char* source) {
    if (!destination || size == 0) return;
    size_t i = 0;
    // With size 4, "abcde" stops at i = 3 and leaves "abc"; a null source leaves i at 0.
    if (source)
        for (; i + 1 < size && source[i]; ++i) destination[i] = source[i];
    destination[i] = '\0';
}

void CopyLatin1(char* destination, size_t size, const char* source) {
    CopyText(destination, size, source);
    // CopyText writes nothing when size is 0, so no terminated text would exist to convert.
    if (destination && size) ConvertToLatin1(destination);
}

void CopyLabel(char* destination, size_t size, const char* source) {
    CopyLatin1(destination, size, source);
    if (!destination || !size) return;
    for (char* p = destination; *p; ++p)
        if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
}

void CopyTitle(char* destination, size_t size, const char* source) {
    CopyText(destination, size, source);
    if (!destination || !size) return;
    for (char* p = destination; *p; ++p)
        if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
    ConvertToLatin1(destination);
}
