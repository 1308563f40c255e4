// SYSTEM\MODELLER.CFG: every setting as a key=value line, read once at
// start-up and written in full at start-up, exit, before a render and before
// an exit to a tool.
#pragma once

// Reads the file over the built-in defaults (none when it is missing).
// Text values are upper-cased; unknown lines still reach the render flags.
void ReadConfigFile();

// Writes the whole file through a new file (the old one is replaced only
// when the write succeeded). With showMessage, "Save raytracer
// configuration" on the status line. 1 written / 0 not (reported).
int WriteConfigFile(int showMessage);
