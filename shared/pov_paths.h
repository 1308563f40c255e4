// Host paths as POV-Ray 3.7 is given them, by the modeller (POV-Ray runs in
// the POV-Ray folder) and by the thumbnail renderer (it runs in the current
// folder).
//
// POV-Ray 3.7 turns bytes above 127 in its options into blanks, cannot take
// a '"' in a quoted value, reads ';' as a comment and '$' as a variable,
// and a scene's strings take '\' as an escape. A path POV-Ray opens is
// therefore written as it stands only when every byte of it is plain;
// otherwise relative to the folder POV-Ray runs in, which leaves out the
// odd name of an installation's folder (or of any folder above both).
#pragma once
#include <cstddef>
#include <string>

// True when POV-Ray takes every byte of the path as it stands (letters,
// digits, blanks and / . _ - + , = @ ~ :).
bool PovPlainPath(const std::string& hostPath);

// POV-Ray 3.7 reads a string (a scene's #include, image and height-field
// files) of at most 255 characters, and an input file name (+i) of at most
// 203 (it overruns a buffer beyond: measured with Debian's 3.7.0.10).
constexpr size_t PovPathMax = 255;
constexpr size_t PovInputPathMax = 203;

// The absolute host path itself when it is plain and at most maxLength
// characters long (or not absolute), else the path relative to runFolder (an
// absolute host folder), worked out on the folders as they really lie when a
// link is on the way. The path itself when no relative form can be made.
std::string PovPathFrom(const std::string& hostPath, const std::string& runFolder, size_t maxLength = PovPathMax);
