// Height fields: the picture's heights, the grid mesh in a triangle store,
// the rebuild at a scene load and the water level dialog.
#include "modeller/shapes/height_field.h"

#include <cctype>
#include <new>
#include <string>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/core/scene_hooks.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/edit_dialog.h"
#include "modeller/render/dialog_fields.h"
#include "modeller/render/gif_reader.h"
#include "modeller/render/targa_reader.h"
#include "modeller/shapes/shape_commands.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/window.h"
#include "modeller/views/view_draw.h"
#include "platform/dos.h"

namespace {

// Largest picture a height field takes (as the Targa reader's limit).
constexpr uint64_t kMostPixels = kTargaMaxPixels;

// A picture's heights, one byte a pixel, rows top first.
struct Heights {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> value;   // width x height (a GIF: 6 bytes more)
    // No bounds check: the caller keeps x below width and y below height. The row is widened
    // before the multiply, so the offset is worked out in size_t.
    uint8_t At(int32_t x, int32_t y) const { return value[static_cast<size_t>(y) * width + x]; }
};

// The cast to unsigned char matters: toupper is undefined for the negative values a plain char can
// hold in accented names.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Reads the file twice: the first pass has no buffer and yields only the size, the second fills a
// buffer allocated from it. Width and height are set only once the pixels are in.
bool ReadGifHeights(const char* path, Heights& out) {
    int32_t w = 0, h = 0;
    if (!ReadGifFile(w, h, path, nullptr, 0, true)) {
        ShowErrorBox("Can't read file %s for height-field", path);
        return false;
    }
    const uint64_t pixels = static_cast<uint64_t>(w) * static_cast<uint64_t>(h);
    try {
        // An oversized picture takes the same way out as a failed allocation, so both end in one
        // error box.
        if (pixels > kMostPixels) throw std::bad_alloc();
        out.value.assign(static_cast<size_t>(pixels) + kImageBlockHeader, 0);
    } catch (const std::bad_alloc&) {
        ShowErrorBox("No memory for height-field [GIF]");
        return false;
    }
    if (!ReadGifFile(w, h, path, out.value.data(), out.value.size(), false)) {
        ShowErrorBox("Error reading file %s for height-field", path);
        return false;
    }
    out.width = w;
    out.height = h;
    return true;
}

bool ReadTargaHeights(const char* path, Heights& out) {
    // The heights POV-Ray will render from the file.
    TargaImage image;
    TargaReadOptions asPovRay;
    asPovRay.asPovRay = true;
    if (!ReadTargaImage(image, path, asPovRay)) return false;
    const size_t pixels = static_cast<size_t>(image.width) * image.height;
    try {
        out.value.resize(pixels);
    } catch (const std::bad_alloc&) {
        ShowErrorBox("No memory for height-field [TGA]");
        return false;
    }
    // A colour-mapped picture gives its palette index. Otherwise red and green are averaged,
    // rounding down: 200 and 101 give 301 >> 1 = 150. Blue plays no part.
    for (size_t i = 0; i < pixels; ++i)
        out.value[i] = image.mapped ? image.index[i] : static_cast<uint8_t>((image.red[i] + image.green[i]) >> 1);
    out.width = image.width;
    out.height = image.height;
    return true;
}

// The reader is picked by the name alone, in either case, with GIF tested first. The path goes on
// as it was given, since the upper-case copy serves only the test.
bool ReadHeights(const char* path, Heights& out) {
    const std::string upper = Upper(path);
    if (upper.find(".GIF") != std::string::npos) return ReadGifHeights(path, out);
    if (upper.find(".TGA") != std::string::npos) return ReadTargaHeights(path, out);
    ShowErrorBox("Need GIF ou TGA file format !|Can't open file %s for height-field", path);
    return false;
}

const char* const PictureMasks[] = {"2", "*.GIF", "*.TGA"};
const char* const PictureMissingBox =
    "READING HF FILE|Can't find hf file %s|\"Yes\" to specify another path,|\"No\" to delete object...";

// Grid steps and cell counts: steps of width / precision pixels (at least
// one pixel), cells from one step in to one step short of the far edge.
struct Grid {
    int32_t stepX, stepY, cellsX, cellsY;
    // Widened before multiplying, so a fine grid is counted in 64 bits before it meets the store's
    // limit.
    int64_t Triangles() const { return static_cast<int64_t>(cellsX) * cellsY * 2; }
};

// The far corner of the last cell, (cells + 1) * step, stays at or below size - 1, which keeps
// StoreGrid's samples inside the picture. Size 1024 with step 10 gives span 1013 and 101 cells,
// the last sample at 1020. Size 2 with step 1 gives span 0, so no cell.
int32_t Cells(int32_t size, int32_t step) {
    const int32_t span = size - step - 1;
    return span < step ? 0 : span / step;
}

Grid GridOf(const Heights& heights) {
    // A setting of zero or less counts as 1, which also keeps the divisions below from dividing by
    // zero.
    const int32_t precision = Config.HFPrecision < 1 ? 1 : Config.HFPrecision;
    Grid g{};
    g.stepX = heights.width / precision < 1 ? 1 : heights.width / precision;
    g.stepY = heights.height / precision < 1 ? 1 : heights.height / precision;
    g.cellsX = Cells(heights.width, g.stepX);
    g.cellsY = Cells(heights.height, g.stepY);
    // Within the grids the mesh-precision dialog offers (up to 100) a picture
    // always fits the store: where the rounded-down step leaves more than 100
    // cells (1024 pixels at 100: 101), the steps grow by a pixel until it fits.
    while (precision <= 100 && g.Triangles() > TrianglesPerStore) {
        // One axis grows per pass, the one with more cells, x on a tie. For 1024 x 1024 at 100,
        // 101 x 101 cells make 20402 triangles; stepX becomes 11, cellsX 92, and 18584 fit.
        g.stepX = g.stepX + (g.cellsX >= g.cellsY ? 1 : 0);
        g.stepY = g.stepY + (g.cellsY > g.cellsX ? 1 : 0);
        g.cellsX = Cells(heights.width, g.stepX);
        g.cellsY = Cells(heights.height, g.stepY);
    }
    return g;
}

// Two triangles a cell into the newest store; the highest sampled height.
bool StoreGrid(const Heights& heights, const Grid& g, float& highest) {
    const float unit = 1.0f / 255.0f;
    const float w = static_cast<float>(heights.width), h = static_cast<float>(heights.height);
    int32_t n = 0;
    highest = 0;
    // Starts at 1 because sample 0 is left out on both axes; the far corners of the last cell are
    // at (cellsX + 1) * stepX and (cellsY + 1) * stepY.
    for (int32_t i = 1; i <= g.cellsX; ++i) {
        const int32_t x = i * g.stepX;
        for (int32_t j = 1; j <= g.cellsY; ++j) {
            const int32_t y = j * g.stepY;
            const float hA = heights.At(x, y) * unit, hB = heights.At(x + g.stepX, y) * unit;
            const float hC = heights.At(x, y + g.stepY) * unit, hD = heights.At(x + g.stepX, y + g.stepY) * unit;
            const float ua = x / w, ub = (x + g.stepX) / w, va = y / h, vb = (y + g.stepY) / h;
            // Corners are fractions of the picture's width and height, with height and row
            // negated. In a 3 x 3 picture at step 1 the only cell runs from 1/3 to 2/3 on both
            // axes.
            const float a[3] = {ua, -hA, -va}, b[3] = {ub, -hB, -va}, c[3] = {ua, -hC, -vb}, d[3] = {ub, -hD, -vb};
            // The two triangles share the diagonal b-c. A refused triangle stops at once and
            // leaves the earlier ones in the store, for the caller to free.
            if (!StoreRawTriangle(a, b, c, n++) || !StoreRawTriangle(b, c, d, n++)) return false;
            for (float v : {hA, hB, hC, hD})
                if (v > highest) highest = v;
        }
    }
    return true;
}

}  // namespace

bool BuildHeightField(const char* path, uint8_t interactive) {
    const std::string file = ChooseExistingShapeFile(path, "GIF-TGA HF FILE", PictureMasks, PictureMissingBox);
    if (file.empty()) return false;
    Heights heights;
    if (!ReadHeights(file.c_str(), heights)) return false;
    const Grid grid = GridOf(heights);
    // Size and triangle count are checked before an object is created, so a rejected picture has
    // nothing to undo.
    if (grid.cellsX == 0 || grid.cellsY == 0) {
        ShowErrorBox("Image %s too small for height-field (%dx%d)", file.c_str(), heights.width, heights.height);
        return false;
    }
    // Reached only with a precision above 100, where GridOf does not widen the steps.
    if (grid.Triangles() > TrianglesPerStore) {
        ShowErrorBox("To many triangles in the file !|Limited to %d triangles.", TrianglesPerStore);
        return false;
    }
    if (interactive && !CreateSceneObject(ObjHeightField, 2)) return false;
    if (ObjectCount < 1) return false;
    // Slots count from 1, so the newest object, just created or being loaded, sits at ObjectCount.
    const int32_t slot = ObjectCount;
    SceneObject& o = *ObjectTable[slot];
    // Detaches the object from any store before removing it. In a load the object stays, without a
    // mesh. It returns false so that callers can return its result directly.
    auto undo = [&] {
        o.dataIndex = -1;
        if (interactive) RemoveSceneObject(slot, 0);
        return false;
    };
    if (!ReserveTriangleStore()) return undo();
    const int32_t store = LastTriangleStore;
    // In a load, path points into this same sourceFile, so from here on only the local copy in
    // file may be used.
    SetText(o.sourceFile, Upper(file).c_str());
    PrintStatusLine("Reading file %s (%dx%d)", o.sourceFile.c_str(), heights.width, heights.height);
    float highest = 0;
    // A half-filled store is freed and the newest-store index stepped back before the object is
    // undone.
    if (!StoreGrid(heights, grid, highest) || !TriangleStores[store]) {
        FreeTriangleStore(store);
        LastTriangleStore = store - 1;
        return undo();
    }
    heights.value.clear();
    o.dataIndex = store;
    NormaliseRawObject(store, slot, 0);
    o.hfMaxHeight = highest;
    if (!interactive) TriangleStores[store]->written = 1;
    PrintStatusLine("Nb triangles %d", TriangleStores[store]->lastTriangle + 1);
    if (interactive) {
        DrawStatusCounters();
        DrawObjects(slot, slot);
    }
    return true;
}

int BuildHeightFieldForLoad(int32_t slot) {
    // BuildHeightField works on the newest object, so any other slot is refused.
    if (slot != ObjectCount) return 0;
    SceneObject& o = *ObjectTable[slot];
    const float kept[3] = {o.scale[0], o.scale[1], o.scale[2]};
    const bool built = BuildHeightField(o.sourceFile.c_str(), 0);
    // The scale from before the build is put back, whether or not it succeeded, and shape gets the
    // same values.
    for (int k = 0; k < 3; ++k) o.shape[k] = o.scale[k] = kept[k];
    return built ? 1 : 0;
}

void EditWaterLevel(int32_t slot) {
    if (slot < 1 || slot > ObjectCount) return;
    SceneObject& o = *ObjectTable[slot];
    const int32_t left = ScreenCentreX - 95, top = ScreenCentreY - 50, right = ScreenCentreX + 95,
                  bottom = ScreenCentreY + 50;
    DialogControls controls;
    controls.fieldFirst = controls.fieldLast = 0;
    SetMouseCursorShape(1);
    // A non-negative automatic answer runs the dialog without drawing it; the field is still
    // defined, because its text is read back below.
    const bool shown = DialogAutoAnswer() < 0;
    if (shown) OpenCloseWindow(left, top, right, bottom, "WATER LEVEL VALUE", 1);
    DefineNumberField(0, left + 95, top + 35, "Water level", "%.4g", o.waterLevel, 10, "Change the water level value");
    if (shown) DrawEditField(0);
    for (;;) {
        // A nonzero result leaves the water level unchanged.
        if (RunDialogLoop(left, right, bottom, 1, controls) != 0) break;
        float level = 0;
        if (ReadFloatField(0, level)) {
            o.waterLevel = level;
            break;
        }
        // With no window nobody can correct the text, so one failed read ends the loop instead of
        // repeating it forever.
        if (!shown) break;
    }
    if (shown) OpenCloseWindow(left, top, right, bottom, "", 0);
}
