// DOS path text and wildcard patterns from outside input: parsing and
// matching must never crash, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "modeller/core/dosutil.h"
#include "platform/dos.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t split = text.find('\n');
    std::string name = text.substr(0, split);
    std::string pattern = split == std::string::npos ? "" : text.substr(split + 1);
    name = name.c_str();
    pattern = pattern.c_str();

    DosFullPath(name.c_str());
    std::string host;
    DosToHostPath(name.c_str(), host, false);
    MatchWildcard(name.c_str(), pattern.c_str());
    std::string part;
    for (uint8_t p = 0; p <= 6; ++p) GetPathPart(part, name.c_str(), p);
    BitStringToWord(name.c_str());
    FindStringPosition(static_cast<int32_t>(pattern.size()), name.c_str(), pattern.c_str());
    return 0;
}
