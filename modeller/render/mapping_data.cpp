/*
 * Zeroes a map slot and hands out library paths numbered from 1.
 */
#include "modeller/render/mapping_data.h"

#include <cstring>

#include "modeller/core/config.h"

void ClearMapSlot(MapSlot& slot) { std::memset(&slot, 0, sizeof slot); }

std::string& MappingLibraryPath(int k) { return Config.Library[k - 1]; }
