/*
 * Loads and stores the virtual-memory options as a text file of "name = value" lines below the
 * home directory. ReadMemoryFile clears the caller's options, then takes over the lines it knows
 * as plain text without checking the numbers. WriteMemoryFile is where the numbers are checked: it
 * converts and tests all three before it opens anything, so a refused value leaves the disk
 * untouched. The lines then go through a DosSave, which has to be committed as the last step.
 */
#include "modeller/core/memory_file.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "modeller/core/dosutil.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_object.h"
#include "modeller/core/text_file.h"
#include "modeller/ui/window.h"
#include "platform/dos.h"

namespace {
std::string MemoryPath() { return HomePath("SYSTEM\\MODELLER.MEM"); }
}  // namespace

void ReadMemoryFile(MemoryOptions& options) {
    options = MemoryOptions{};
    FILE* file = DosOpenFile(MemoryPath().c_str(), "rb");
    if (!file) return;
    TextLineReader reader(file);
    std::string line;
    LineTokenTable tokens;
    while (reader.Read(line)) {
        // tolower is undefined for negative values other than EOF, so a character above 127 has to
        // pass through unsigned char.
        for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        SplitLineIntoTokens(line.c_str(), ' ', tokens);
        const char* name = tokens.token[0];
        // Only the start of the first token is compared. "minmem = 1024" splits at the blanks into
        // "minmem", "=" and "1024", so the value is token 2. The limit of 11 leaves room for the
        // terminator in the 12-byte fields.
        if (std::strncmp(name, "minmem", 6) == 0)
            SetText(options.minMemory, tokens.token[2], 11);
        else if (std::strncmp(name, "maxmem", 6) == 0)
            SetText(options.maxMemory, tokens.token[2], 11);
        else if (std::strncmp(name, "virtualsize", 11) == 0)
            SetText(options.virtualSize, tokens.token[2], 11);
        else if (std::strncmp(name, "deleteswap", 10) == 0)
            options.deleteSwap = 1;
    }
    std::fclose(file);
}

int WriteMemoryFile(const MemoryOptions& options) {
    const char* values[3] = {options.minMemory, options.maxMemory, options.virtualSize};
    char numbers[3][12];
    for (int i = 0; i < 3; ++i) {
        // The whole value a decimal number (blanks around it allowed); any
        // other text reads as 0, which the range refuses. A number that does
        // not fit 32 bits is out of range as well.
        const char* p = values[i];
        while (*p == ' ') ++p;
        int64_t number = 0;
        const char* digits = p;
        // Digits stop counting once the number is past 32 bits, so the 64-bit sum cannot overflow.
        // With "99999999999" the sum stays at 9999999999 after ten digits, while p still moves on
        // to the end.
        for (; *p >= '0' && *p <= '9'; ++p)
            if (number <= 0xFFFFFFFFLL) number = number * 10 + (*p - '0');
        const bool whole = p != digits;
        while (*p == ' ') ++p;
        if (!whole || *p != '\0') number = 0;
        uint32_t shown = number > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<uint32_t>(number);
        if (number > 0xFFFFFFFFLL) {
            ShowErrorBox("Number %lu invalid !|Number between %lu and %lu", static_cast<unsigned long>(shown),
                         static_cast<unsigned long>(MemoryOptionMin), static_cast<unsigned long>(MemoryOptionMax));
            return 0;
        }
        if (!CheckNumberRange(MemoryOptionMin, shown, MemoryOptionMax)) return 0;   // it shows the box
        // The file gets the number, not the typed text: " 01024 " is written as 1024.
        std::snprintf(numbers[i], sizeof numbers[i], "%u", shown);
    }
    std::string path = MemoryPath();
    DosSave save;
    if (!DosBeginSave(path.c_str(), save)) {
        ShowErrorBox("Can't write the memory file|%s", path.c_str());
        return 0;
    }
    FILE* f = save.file;
    WriteDosText(f, "minmem = %s\n", numbers[0]);
    WriteDosText(f, "maxmem = %s\n", numbers[1]);
    if (options.deleteSwap) WriteDosText(f, "deleteswap\n");
    WriteDosText(f, "virtualsize = %s\n", numbers[2]);
    WriteDosText(f, "swapname = MODELLER.TMP\n");
    WriteDosText(f, "\n");
    if (!DosCommitSave(save)) {
        ShowErrorBox("Can't write the memory file|%s|The file on disk is kept.", path.c_str());
        return 0;
    }
    return 1;
}
