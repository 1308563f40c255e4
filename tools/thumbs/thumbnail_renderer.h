// GALMERIN: renders the 100 x 100 GIF thumbnails of a texture library. For
// every texture line of the list whose thumbnail is missing (or for all with
// -T) it writes "TEXTURE.POV" and "POVRAY.INI" in the current directory,
// runs POV-Ray, then TOVRASK with "/f /i" on the Targa picture, and keeps the
// log "GALMERIN.LOG" (lines shaped like library lines) in the thumbnail
// directory. Paths are DOS paths; POV-Ray gets host paths in its 3.7 form.
#pragma once
#include <cstdio>
#include <string>

constexpr const char* ThumbnailProductName = "ORVANTE";
constexpr const char* ThumbnailRelease = "1.4";
constexpr int LibraryLineFields = 30;      // fields of one list line that are kept
constexpr int LastThumbnailNumber = 999;   // TEX0000 to TEX0999

enum ThumbnailObject : int {
    ThumbSphere = 0,        // any value but 1, 2 and 3
    ThumbCylinder = 1,
    ThumbCone = 2,
    ThumbCutSphere = 3,
};

// The whole state of one run.
struct ThumbnailRenderer {
    std::string listPath = "MIRDAN.TEX";       // -I
    std::string thumbnailDirectory;            // "" or ending in '\' (or "X:")
    std::string logPrefix;                     // written before thumbnail names in the log
    std::string includeFile = "MIRDAN.INC";    // line 1 of the list
    std::string povrayProgram = "POVRAY.EXE";  // -P path + "\POVRAY.EXE"
    bool povrayPathGiven = false;
    std::string libraryPath;                   // -L
    int object = ThumbSphere;                  // -O
    bool display = false;                      // -D
    bool antialias = false;                    // -A
    std::string antialiasAmount;               // at most 5 characters
    bool overwrite = false;                    // -T
    bool libraryGiven = false;                 // -L
    int nextNumber = 0;                        // first thumbnail number to try
    bool dialect30 = false;                    // POV-Ray 3.0 text instead of the 3.7 form
    FILE* out = stdout;                        // the screen
};

extern ThumbnailRenderer Thumbnails;

// The program: returns the exit status (0 done, 1 help, abort or failure).
int ThumbnailRendererMain(int argc, char** argv, FILE* out = stdout);

// Back to the starting state, printing to out.
void ResetThumbnailRenderer(FILE* out = stdout);

// Reads the options (arguments 1 to argc - 1) into Thumbnails. -1 to go
// on; otherwise the exit status after the help screen or the message of an
// unknown option.
int ReadThumbnailOptions(int argc, char** argv);

// Thumbnail directory and log prefix of a library list path.
void DeriveThumbnailDirs(const std::string& listPath, std::string& directory, std::string& prefix);

// Text of "TEXTURE.POV" for a texture identifier, and of "POVRAY.INI" for a
// thumbnail number, in the dialect Thumbnails.dialect30 names. Line ends are
// '\n' (written as CR LF).
std::string BuildTexturePovText(const std::string& identifier);
std::string BuildPovrayIniText(int number);

// Prints the message (printf-style) on the screen and gives the exit status 1.
int FailThumbnailRun(const char* format, ...) __attribute__((format(printf, 1, 2)));
