// The file selector: one modal window listing the drives, the
// subdirectories of the current directory and the files matching the
// caller's masks.
#pragma once
#include <cstdint>
#include <string>

// The text of the masks shown in the status line ("*.SCN " for one mask).
extern char MaskText[256];

// masks[0] holds the number of masks as decimal text ("1"), masks[1..n] the
// masks ("*.LTH"). The window spans (x - 5, y)-(x + 155, y + 255). Choosing
// a drive or a directory lists it; choosing a file returns its full path
// upper-cased ("C:\SCENES\A.SCN"); cancelling returns two Esc characters
// (callers test the first character for 27). The start-up drive and
// directory are current again afterwards, whatever the outcome.
std::string SelectFile(int32_t x, int32_t y, const char* title, const char* const* masks);

// The selector's drive change: a drive that cannot be selected or read
// gets the error box "Disk i/o error : ..." and the previous drive stays
// current. True when the drive is current afterwards.
bool ChooseSelectorDrive(char letter);
