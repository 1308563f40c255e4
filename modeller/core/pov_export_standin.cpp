// Until the POV-Ray writer's own ExportPovSource lands (its strong
// definition then wins over this weak one), the export says it is not
// available and writes nothing. This file goes with it.
#include "modeller/render/pov_writer.h"
#include "modeller/ui/window.h"

__attribute__((weak)) uint8_t ExportPovSource(uint8_t) {
    PrintStatusLine("Export to POV-Ray: not available yet");
    return 0;
}
