// The main loop and the eight command columns.
//
// Command codes are the ids of the main screen's buttons: 2, 3, 9, 10, 11,
// 13, 15 and 18 open a column; 1, 4..8, 12, 14, 16, 17 and 19..21 are the
// toolbar. A column's own buttons have ids from 30. A handler returns the
// next code to handle (1..21), 0 or -1 for nothing, -2 for the quit request.
#pragma once
#include <cstdint>

using CommandHandler = int (*)();

// One button of a column. A command whose code is not in the modeller yet
// has no handler: pressing it shows its help text and says on the status
// line that it is not available yet.
struct ColumnCommand {
    int id;
    const char* label;
    const char* help;
    CommandHandler run;
};

// A column: the main button that opens it and its buttons (at most 12).
struct CommandColumn {
    uint8_t code;
    const char* name;
    int count;
    ColumnCommand commands[12];
};

// The columns in the order of their codes (Camera 2, Selection 9, Material
// 10, Render 11, Modify 13, Display 15, CSG 18) and the four light kinds
// (their buttons from id 34, below the kind buttons 30..33).
extern CommandColumn CameraColumn, SelectionColumn, MaterialColumn, RenderColumn, ModifyColumn, DisplayColumn,
    CsgColumn;
extern CommandColumn LightKindColumns[4];   // omni, spot, area, cylindrical
extern ColumnCommand LightKindButtons[4];   // ids 30..33

// The toolbar's handlers by code (null: not available yet).
extern CommandHandler ToolbarHandlers[22];

// Top of the command column area, below the main buttons.
constexpr int32_t CommandColumnTop = 180;

// Until the user has confirmed leaving; returns -2 then.
int RunMainMenu();

// One column: draws it, marks its main button and runs its loop. Returns
// the code of another main button, or a negative value to pass back.
int RunCommandColumn(const CommandColumn& column);
// The Light column with its kind columns.
int RunLightColumn();

// True for the codes of the eight main buttons.
bool IsMainMenuCode(int code);
// The status line and help text of a command that is not available yet.
void ReportNotAvailable(const char* label, const char* help);
