// The texture commands of the Material column: the texture selector with its
// thumbnails, taking and assigning the current texture (CurrentTexture,
// modeller/render/scene_settings.h), moving an object's texture with the
// mouse, the fourteen finish overrides and the texture setup.
//
// Every command is modal and returns to the caller's loop; results are 1 for
// done, 0 for nothing done or cancelled.
#pragma once
#include <cstdint>
#include <string>

// The texture selector "TEXTURES SELECTOR": a list of the library's textures
// with the thumbnail of the highlighted one. Ok makes the chosen texture
// current (entry 0: "Default") and runs AssignTextureToObjects; the list
// keeps its position from one opening to the next. 1 when a texture was
// chosen.
uint8_t ChooseTexture();

// Picks objects (until the pick is abandoned) and takes each one's texture
// identifier and transform as the current texture.
void PickTextureFromObject();

// Assigns the current texture to picked objects (until the pick is
// abandoned) or, in selection-only mode, once to every selected visible
// object; each assignment is confirmed in a box.
void AssignTextureToObjects();

// Mouse transform of a picked object's texture through the texture gizmo
// in the scratch record: mode 0 2D scale, 1 rotation, 2 translation, 3 3D
// scale, 4 reset (after a question). Repeats until the pick is abandoned.
void TransformObjectTexture(int mode);

// The "Texture parameters" dialog of the fourteen finish overrides: for
// object `start`, or (0) a picked object, or in selection-only mode every
// selected visible object. 1 when values were stored.
uint8_t EditTextureFinish(int32_t start);

// "Texture setup": the "AnalyseTexture" switch.
void EditTextureSetup();

// Looks the current identifier up in the library list (quietly: a missing
// list gives an empty thumbnail), keeps the thumbnail name in CurrentTexture
// and prints "Current texture : %s %s" on the status line.
void ShowCurrentTexture();

// ---- Parts of the commands, for their callers and tests ----------------------

// The name shown for a texture identifier: the identifier, or for an image
// texture ("#path") the file name and extension of the path.
std::string TextureDisplayName(const char* identifier);

// Gives object k the current texture: identifier, texture scale, rotation
// and translation. An image texture ("#path") of w x h pixels gets the scale
// (1, h/w, 1) when w >= h, else (w/h, 1, 1); when the picture's size cannot
// be read the current scale stays.
void GiveCurrentTexture(int32_t k);

// Draws the selector's picture of a texture in the 100 x 100 panel at (x, y):
// the thumbnail GIF, its pixels taken as interface palette indexes (the
// screen palette is not changed), cut to the panel; or, when the file is
// missing or not a readable GIF, the built-in picture of a texture without
// thumbnail. True when the thumbnail was drawn.
bool DrawTextureThumbnail(int32_t x, int32_t y, const char* thumbnail);
