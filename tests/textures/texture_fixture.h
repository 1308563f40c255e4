// The texture and mapping commands on a 640 x 480 screen in four views,
// over an installation on drive D: (the library of data/TEXTURE, a map
// library D:\MAPS, POV-Ray's folders) with helpers for pictures, thumbnails
// and the dialogs' controls.
#pragma once
#include <memory>
#include <string>

#include "editing/edit_fixture.h"
#include "render/scene_fixture.h"

class TextureTest : public EditTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A texture list at D:\TEXTURE\TEST.TEX (made current) whose first line
    // names the library's include file; lines end with CR LF.
    void WriteList(const std::string& textureLines);
    // A Targa picture of w x h pixels (a colour pattern) at a host path below D:.
    void WriteTarga(const std::string& relative, int w, int h);
    // A thumbnail GIF made from a w x h Targa picture by the converter with
    // "/f /i", as the thumbnail renderer makes them: D:\TEXTURE\<name>.GIF.
    void MakeThumbnail(const std::string& name, int w, int h);
    // The converter run in-process on base + ".TGA" (a DOS path) with
    // "/f /i"; fails the test unless it wrote base + ".GIF".
    static void RunConverter(const std::string& dosBase);
    // Screenshot under the test output folder; its host path.
    static std::string Shot(const std::string& name);
    // The status line's text last shown (Latin-1).
    static std::string Status();
    // The colour a palette index shows in a screenshot (0xRRGGBB).
    static uint32_t Shown(uint8_t index);
    // The pixels of a screen rectangle, row by row.
    static std::string Pixels(int x, int y, int w, int h);

    std::unique_ptr<PovScene> scene;
};

// A left click at a screen point, held until every control polled in a
// dialog's pass has seen it.
Script& ClickAt(Script& s, int x, int y);
