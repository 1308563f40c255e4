// SYSTEM\MODELLER.CFG: every setting as a key=value line, read once at
// start-up and written in full at start-up, exit, before a render and before
// an exit to a tool.
#pragma once
#include <initializer_list>

// Reads the file over the built-in defaults (none when it is missing).
// Text values are upper-cased; unknown lines still reach the render flags.
void ReadConfigFile();

// Writes the whole file through a new file (the old one is replaced only
// when the write succeeded). With showMessage, "Save raytracer
// configuration" on the status line. 1 written / 0 not (reported).
int WriteConfigFile(int showMessage, bool reportFailure = true);

// Before an exit to the launcher (a render, a tool): writes the file; when
// it cannot be written (a read-only installation), the hand-over still goes
// ahead as long as the file on disk holds the values of `keys` (what the
// launcher and the next start read) that memory holds, and "PathToLastScene"
// (the scene the next start reopens). Otherwise one box says that `what`
// ("The render", "The picture viewer") did not start and why; false.
bool WriteConfigForHandOver(const char* what, std::initializer_list<const char*> keys);
