// SYSTEM\MODELLER.MEM: the extender's virtual-memory options, as the
// "Virtual memory" dialog reads and writes them.
#pragma once
#include <cstdint>

struct MemoryOptions {
    char minMemory[12];      // kilobytes, as typed (at most 11 characters)
    char maxMemory[12];
    char virtualSize[12];
    uint8_t deleteSwap;      // "deleteswap" line present
};

constexpr uint32_t MemoryOptionMin = 512;
constexpr uint32_t MemoryOptionMax = 32768;

// Reads the file (missing: three empty values, flag off). Lines are
// lower-cased first, so "MINMEM = 1024" counts.
void ReadMemoryFile(MemoryOptions& options);

// Checks each value (512..32768; the first outside shows "Number %lu
// invalid !|Number between %lu and %lu" and nothing is written), then writes
// the file through a new file. 1 written / 0 refused or failed.
int WriteMemoryFile(const MemoryOptions& options);
