// The menu commands that import shapes from files (lathes, bicubic patches)
// and the file choice every shape import shares.
#pragma once
#include <string>

// "Import Lathe": a .LTH file chosen in the file selector becomes a lathe
// object (its name asked), drawn in the views. Esc or a file of another
// type ("This is not a lathe object !") leaves the scene as it was.
void ImportLatheFile();

// "Import Bezier patch": every patch block of a chosen .PPF file becomes a
// bicubic patch object, each with its own name dialog.
void ImportBezierPatches();

// The file selector at (100, 100) with the title and masks (masks[0] the
// count as text, as SelectFile takes them). The chosen DOS path, or a text
// beginning with the Esc character when the user gave up. While the message
// box test hook answers (DialogAutoAnswer() >= 0) the selector is not shown
// and the answer is Esc, as the dialogs answered by the hook are not shown.
std::string SelectShapeFile(const char* title, const char* const* masks);

// The file of an import: `path` when it names an existing file, else the box
// `missingBox` (a ShowMessageBoxF text with one %s for the path, Ok to choose
// another) and the selector; "?" goes to the selector at once. "" when the
// user gave up.
std::string ChooseExistingShapeFile(const char* path, const char* title, const char* const* masks,
                                    const char* missingBox);
