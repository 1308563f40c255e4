// The calls of the main loop and the columns into the hotkeys, the right
// mouse button, the pull-down menu bar and the selection-only mode.
#pragma once
#include "modeller/core/hotkeys.h"          // DispatchShortcutKey, RunMouseMenu
#include "modeller/core/menu_commands.h"    // DispatchMenuCommand
#include "modeller/edit/selection.h"        // SyncSelectionOnlyFlag
#include "modeller/ui/menu_bar.h"           // IsMouseOnMenuBar
