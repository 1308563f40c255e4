// The texture library: the list file (IncludeTexture, "TEXTURE\MIRDAN.TEX"
// by default) and the include file its first line names, with the check of
// the scene's textures and the scene's own texture include.
//
// List file: line 1 the include file's path; every further line that does
// not begin with a blank is "identifier thumbnail description"; '#' stands
// for a blank in the description (and in an identifier that begins with
// '#'). A last line without a line end is not read; at most 999 textures.
// Include file: each texture is a block from a line holding "#declare" and
// its identifier up to the next line holding "#declare".
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "shared/text_lines.h"   // ReadTextLine, SplitBlankFields

struct TextureLibraryEntry {
    std::string identifier;
    std::string thumbnail;     // GIF file name
    std::string description;
};

constexpr int MaxLibraryTextures = 999;

// Entry 0 of every list: the object colour.
extern const char* const NoTextureIdentifier;     // "[None (Object color)]"
extern const char* const NoTextureDescription;    // "Use object color if no mapping/texture"

// The list file: IncludeTexture, or "TEXTURE\MIRDAN.TEX" when it is empty.
std::string TextureListPath();

// Line 1 of the list file, upper-cased. False with "Can't open the file %s"
// when the list cannot be opened or is empty.
bool ReadTextureIncludePath(std::string& includePath);

// Entry 0 and the list's textures (entries 1..999). With convertHash the
// '#' of descriptions and '#'-identifiers become blanks (the selector);
// without it identifiers are taken as written (the check). False when the
// list cannot be opened ("Can't open the file %s" unless reportErrors is
// false).
bool ReadTextureLibrary(std::vector<TextureLibraryEntry>& entries, bool convertHash, bool reportErrors = true);

// True when the line holds "#declare" and its second field, once every '{'
// and '=' is read as a blank, equals the identifier exactly.
bool IsTextureDeclareLine(const char* identifier, const char* line);

// k = 0: 1 when every visible object's texture is in the library or the
// user chooses to go on; k > 0: 1 when object k's texture is in the
// library ('#' image textures always are). Always 1 while AnalyseTexture
// is 0.
uint8_t CheckTexturesInLibrary(int32_t k);

// Within one scene write the library is read once: CheckTexturesInLibrary
// with k > 0 uses the list read by BeginTextureCheck until EndTextureCheck.
void BeginTextureCheck();
void EndTextureCheck();

// The scene's texture include: PathToPovScene + "\" + scene name + ".INC",
// holding a header and, for every distinct identifier of the objects in
// order of first use, every block of the include file that declares it.
// Refuses (0) to write over the library's own include file. 1 when written.
uint8_t WriteSceneTextureInclude();

// The path WritePovScene includes and WriteSceneTextureInclude writes:
// PathToPovScene + "\" + scene name (cut at ".SCN") + extension.
std::string ScenePovFilePath(const char* extension);
