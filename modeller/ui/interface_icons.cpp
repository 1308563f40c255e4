// The main screen's pictures, drawn once into icon blocks: simple shapes on
// a transparent ground for the toolbar, a lettered band for the logo and a
// small ray-cast scene (spheres over a chequered floor) for the about box
// and the render button. Colours of the ray-cast pictures are the nearest
// entries of the initial interface palette.
#include "modeller/ui/interface_icons.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "shared/colour_search.h"
#include "shared/interface_palette.h"

namespace {

// Palette indexes, not RGB values: a canvas stores these bytes as they are, so the hand-drawn
// shapes rely on the interface palette keeping these entries in place.
constexpr uint8_t kClear = 7;    // transparent in pixel mode 1
constexpr uint8_t kDark = 0;
constexpr uint8_t kBlue = 1;
constexpr uint8_t kGrey = 8;
constexpr uint8_t kDarkGrey = 9;
constexpr uint8_t kRed = 11;
constexpr uint8_t kWhite = 14;
constexpr uint8_t kLight = 19;

// A picture held in the layout DrawIcon reads: four header bytes, then one palette index per
// pixel, row by row from the top left. Data() points into the canvas's own vector, so the pointer
// is good only while the canvas lives.
class Canvas {
public:
    Canvas(int w, int h, uint8_t ground) : w_(w), h_(h), block_(4 + static_cast<size_t>(w) * h, ground) {
        // Width and height go in low byte first: a width of 120 is stored as 120, 0, and a width
        // of 300 would be 44, 1.
        block_[0] = static_cast<uint8_t>(w & 0xFF);
        block_[1] = static_cast<uint8_t>(w >> 8);
        block_[2] = static_cast<uint8_t>(h & 0xFF);
        block_[3] = static_cast<uint8_t>(h >> 8);
    }
    // The one place where pixels are clipped. Fill, Line, Frame and Glyph draw through it, so
    // shapes may run over an edge without harm. In a canvas 16 wide, pixel (3, 2) is byte 4 + 2 *
    // 16 + 3 = 39.
    void Set(int x, int y, uint8_t c) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) block_[4 + static_cast<size_t>(y) * w_ + x] = c;
    }
    // Both corners belong to the box, so 11..13 by 2..5 covers 3 x 4 pixels; a second corner
    // before the first draws nothing.
    void Fill(int x1, int y1, int x2, int y2, uint8_t c) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) Set(x, y, c);
    }
    void Frame(int x1, int y1, int x2, int y2, uint8_t c) {
        Line(x1, y1, x2, y1, c);
        Line(x1, y2, x2, y2, c);
        Line(x1, y1, x1, y2, c);
        Line(x2, y1, x2, y2, c);
    }
    // Bresenham's line for any direction, both ends drawn. dy is kept negative so that one error
    // term steers both axes: from (5, 13) to (14, 4) dx is 9, dy is -9 and the error stays 0, so
    // each pass steps diagonally; with dy 0 only x moves.
    void Line(int x1, int y1, int x2, int y2, uint8_t c) {
        int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
        int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1, error = dx + dy;
        for (;;) {
            Set(x1, y1, c);
            if (x1 == x2 && y1 == y2) break;
            int e2 = 2 * error;
            if (e2 >= dy) {
                error += dy;
                x1 += sx;
            }
            if (e2 <= dx) {
                error += dx;
                y1 += sy;
            }
        }
    }
    // Rows of a small picture: '#' dark, 'w' white, 'b' blue, 'r' red, others untouched.
    void Glyph(int x, int y, const char* const* rows, int count, int scale, uint8_t colour) {
        // Only '#' cells are painted, each as a scale x scale square in the given colour; other
        // characters leave the ground showing. A row ends at its terminating zero, so rows may
        // differ in length.
        for (int r = 0; r < count; ++r)
            for (int c = 0; rows[r][c]; ++c)
                if (rows[r][c] == '#') Fill(x + c * scale, y + r * scale, x + c * scale + scale - 1, y + r * scale + scale - 1, colour);
    }
    int Width() const { return w_; }
    int Height() const { return h_; }
    const uint8_t* Data() const { return block_.data(); }

private:
    int w_, h_;
    std::vector<uint8_t> block_;
};

// ---- 5 x 7 letters -------------------------------------------------------------

struct Letter {
    char code;
    const char* rows[7];
};
// Holds just the letters the pictures below write. A new word needs its missing letters added
// here, or they come out as the first entry.
constexpr Letter kLetters[] = {
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
};

// Never returns null: a character without a picture gets the rows of the first entry, 'M'.
const char* const* LetterRows(char code) {
    for (const Letter& letter : kLetters)
        if (letter.code == code) return letter.rows;
    return kLetters[0].rows;
}

// ---- Ray-cast pictures ----------------------------------------------------------

struct Rgb {
    double r, g, b;
};

// Maps a colour with channels of 0 to 1 to a palette index. The palette is reduced to 6 bits a
// channel on the first call and kept, because this runs for every pixel of the ray-cast pictures.
uint8_t NearestInterfaceColour(const Rgb& colour) {
    static uint8_t palette6[256][3];
    static bool ready = false;
    if (!ready) {
        for (int i = 0; i < 256; ++i)
            for (int k = 0; k < 3; ++k) palette6[i][k] = static_cast<uint8_t>(InitialInterfacePalette[i][k] >> 2);
        ready = true;
    }
    // Brings the wanted colour to the same 0..63 scale as palette6, rounding to nearest: 0.5 gives
    // 32. The clamp is needed because highlights can push a channel above 1.
    auto six = [](double v) { return static_cast<int>(std::clamp(v, 0.0, 1.0) * 63.0 + 0.5); };
    return FindNearestPaletteColour(palette6, six(colour.r), six(colour.g), six(colour.b));
}

struct Sphere {
    double x, y, z, radius;
    Rgb colour;
};
// Each centre's height equals its radius, so both spheres rest on the floor at y = 0. Moving one
// off that height makes it float or sink.
constexpr Sphere kSpheres[] = {
    {-0.35, 1.0, 0.4, 1.0, {0.9, 0.15, 0.1}},
    {1.25, 0.5, -0.6, 0.5, {0.15, 0.35, 0.95}},
};

// Distance along the ray to the sphere's near side, or -1 for a miss. d must have length 1, since
// the quadratic's leading coefficient is left out. The small threshold rejects hits at or behind
// the ray's start.
double HitSphere(const Sphere& s, const double o[3], const double d[3]) {
    double oc[3] = {o[0] - s.x, o[1] - s.y, o[2] - s.z};
    double b = oc[0] * d[0] + oc[1] * d[1] + oc[2] * d[2];
    double c = oc[0] * oc[0] + oc[1] * oc[1] + oc[2] * oc[2] - s.radius * s.radius;
    double disc = b * b - c;
    if (disc < 0) return -1;
    double t = -b - std::sqrt(disc);
    return t > 1e-4 ? t : -1;
}

// light is a unit direction, not a position, so a sphere at any distance along it casts a shadow.
bool Shadowed(const double p[3], const double light[3]) {
    for (const Sphere& s : kSpheres)
        if (HitSphere(s, p, light) > 0) return true;
    return false;
}

// Colour seen through the picture point (u, v), u to the right and v upwards: the nearest sphere
// if one is hit, else the floor below the horizon, else the sky. Channels may exceed 1;
// NearestInterfaceColour clamps them.
Rgb Trace(double u, double v) {
    const double eye[3] = {0.0, 1.4, -4.2};
    // The -0.12 tilts the view slightly down, so the picture's centre looks below the horizon. The
    // direction is then scaled to length 1, which HitSphere and the highlight both rely on.
    double d[3] = {u * 1.1, v * 1.1 - 0.12, 1.6};
    double n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (double& c : d) c /= n;
    double light[3] = {-0.5, 0.8, -0.4};
    double ln = std::sqrt(light[0] * light[0] + light[1] * light[1] + light[2] * light[2]);
    for (double& c : light) c /= ln;

    double best = 1e30;
    const Sphere* hit = nullptr;
    for (const Sphere& s : kSpheres) {
        double t = HitSphere(s, eye, d);
        if (t > 0 && t < best) {
            best = t;
            hit = &s;
        }
    }
    if (hit) {
        double p[3] = {eye[0] + d[0] * best, eye[1] + d[1] * best, eye[2] + d[2] * best};
        // Dividing the offset from the centre by the radius gives a surface normal of length 1
        // without a square root.
        double nn[3] = {(p[0] - hit->x) / hit->radius, (p[1] - hit->y) / hit->radius, (p[2] - hit->z) / hit->radius};
        double diffuse = std::max(0.0, nn[0] * light[0] + nn[1] * light[1] + nn[2] * light[2]);
        // Mirrors the light direction about the normal. The highlight compares it with the
        // direction back to the eye, hence the minus sign, and the power of 30 keeps it small: a
        // cosine of 0.9 already falls to about 0.04.
        double r = 2 * (nn[0] * light[0] + nn[1] * light[1] + nn[2] * light[2]);
        double reflected[3] = {r * nn[0] - light[0], r * nn[1] - light[1], r * nn[2] - light[2]};
        double spec = std::pow(std::max(0.0, -(reflected[0] * d[0] + reflected[1] * d[1] + reflected[2] * d[2])), 30);
        // Ambient light of 0.18 keeps the side turned from the light visible; full light gives
        // 0.98 before the highlight is added.
        double k = 0.18 + 0.8 * diffuse;
        return {hit->colour.r * k + spec, hit->colour.g * k + spec, hit->colour.b * k + spec};
    }
    if (d[1] < 0) {
        // The eye is above the floor and d[1] is negative here, so t is positive and the division
        // cannot be by zero.
        double t = -eye[1] / d[1];
        double p[3] = {eye[0] + d[0] * t, 0.0, eye[2] + d[2] * t};
        // floor, not a plain cast: a cast would turn both -0.5 and 0.5 into 0 and make the squares
        // beside each axis double width.
        bool odd = (static_cast<int>(std::floor(p[0])) + static_cast<int>(std::floor(p[2]))) & 1;
        double base = odd ? 0.85 : 0.25;
        double k = Shadowed(p, light) ? 0.45 : 1.0;
        // Blends the floor into a bluish haze with distance: at t = 10 about two thirds of the
        // floor's own colour is left.
        double fade = std::exp(-t * 0.04);
        return {base * k * fade + 0.3 * (1 - fade), base * k * fade + 0.35 * (1 - fade), base * k * fade + 0.5 * (1 - fade)};
    }
    // The sky darkens from the horizon upwards and reaches its final colour at d[1] = 0.4.
    double sky = std::min(1.0, d[1] * 2.5);
    return {0.55 - 0.4 * sky, 0.7 - 0.4 * sky, 1.0 - 0.2 * sky};
}

Canvas RayCastPicture(int w, int h) {
    Canvas canvas(w, h, kDark);
    const double aspect = static_cast<double>(w) / h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Samples pixel centres and scales u by the aspect ratio so that spheres stay round. v
            // is turned over because row 0 is the top: in a picture 177 high, the first row has v
            // of about 0.994.
            double u = ((x + 0.5) / w * 2 - 1) * aspect, v = 1 - (y + 0.5) / h * 2;
            canvas.Set(x, y, NearestInterfaceColour(Trace(u, v)));
        }
    return canvas;
}

// ---- Toolbar icons ------------------------------------------------------------------

Canvas MakeRedraw() {
    Canvas c(16, 16, kClear);
    // Sweeps from 40 to 340 degrees, leaving a gap at the right. The sine is subtracted because y
    // grows downwards. Radii 4.5 and 6.5 give dark edges, those between them a white band.
    for (int step = 0; step <= 300; step += 4) {
        double a = (step + 40) * std::numbers::pi / 180.0;
        for (double r = 4.5; r <= 6.5; r += 0.5)
            c.Set(static_cast<int>(std::lround(7.5 + r * std::cos(a))), static_cast<int>(std::lround(7.5 - r * std::sin(a))),
                  r > 6 || r < 5 ? kDark : kWhite);
    }
    // Arrow head at the arc's open end (upper right).
    c.Fill(10, 1, 15, 1, kDark);
    c.Line(15, 1, 15, 6, kDark);
    c.Line(10, 1, 15, 6, kDark);
    // Fills the inside of the head, one pixel less in each row to follow the diagonal.
    c.Fill(12, 2, 14, 2, kWhite);
    c.Fill(13, 3, 14, 3, kWhite);
    c.Set(14, 4, kWhite);
    return c;
}

Canvas MakeSave() {
    Canvas c(19, 19, kClear);
    c.Fill(0, 0, 18, 18, kBlue);
    c.Frame(0, 0, 18, 18, kDark);
    c.Fill(4, 1, 14, 6, kLight);
    c.Fill(11, 2, 13, 5, kDarkGrey);
    c.Fill(3, 10, 15, 17, kWhite);
    c.Line(5, 12, 13, 12, kGrey);
    c.Line(5, 14, 13, 14, kGrey);
    c.Set(1, 17, kDark);
    return c;
}

Canvas MakeRender() {
    Canvas picture = RayCastPicture(20, 19);
    Canvas c(22, 21, kClear);
    c.Frame(0, 0, 21, 20, kDark);
    // Copies the picture one pixel in, inside the frame. The 4 skips its header, and 20 is its row
    // length, not that of the icon.
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 20; ++x) c.Set(x + 1, y + 1, picture.Data()[4 + y * 20 + x]);
    return c;
}

// Draws two barbs of three pixels running back from the tip (x, y); (dx, dy) is the unit step the
// arrow points along. Tip (16, 8) with (1, 0) starts at (15, 9) and (15, 7) and ends at (13, 11)
// and (13, 5). The tip itself is left to the shaft.
void ArrowHead(Canvas& c, int x, int y, int dx, int dy, uint8_t colour) {
    for (int i = 1; i <= 3; ++i) {
        c.Set(x - dx * i + dy * i, y - dy * i + dx * i, colour);
        c.Set(x - dx * i - dy * i, y - dy * i - dx * i, colour);
    }
}

Canvas MakeTranslate() {
    Canvas c(18, 18, kClear);
    c.Frame(5, 5, 12, 12, kDark);
    c.Line(1, 8, 16, 8, kWhite);
    ArrowHead(c, 16, 8, 1, 0, kWhite);
    c.Line(8, 16, 8, 1, kWhite);
    ArrowHead(c, 8, 1, 0, -1, kWhite);
    return c;
}

Canvas MakeRotate() {
    Canvas c(19, 19, kClear);
    c.Line(9, 3, 15, 9, kDark);
    c.Line(15, 9, 9, 15, kDark);
    c.Line(9, 15, 3, 9, kDark);
    c.Line(3, 9, 9, 3, kDark);
    // One sweep draws both arcs: the second point is the first reflected through the centre (9,
    // 9), so the lower arc matches the upper one.
    for (int step = 20; step <= 160; step += 3) {
        double a = step * std::numbers::pi / 180.0;
        c.Set(static_cast<int>(std::lround(9 + 8 * std::cos(a))), static_cast<int>(std::lround(9 - 8 * std::sin(a))), kWhite);
        c.Set(static_cast<int>(std::lround(9 - 8 * std::cos(a))), static_cast<int>(std::lround(9 + 8 * std::sin(a))), kWhite);
    }
    ArrowHead(c, 2, 7, 0, 1, kWhite);
    ArrowHead(c, 16, 11, 0, -1, kWhite);
    return c;
}

Canvas MakeScale() {
    Canvas c(19, 19, kClear);
    c.Frame(1, 1, 17, 17, kDark);
    // The small square shares the large one's lower left corner, and the arrow runs from it
    // towards the upper right.
    c.Frame(1, 11, 7, 17, kDark);
    c.Line(5, 13, 14, 4, kWhite);
    c.Line(10, 4, 14, 4, kWhite);
    c.Line(14, 4, 14, 8, kWhite);
    return c;
}

Canvas MakeCoordinates() {
    Canvas c(19, 19, kClear);
    for (int y = 1; y < 19; y += 4)
        for (int x = 1; x < 19; x += 4) c.Set(x, y, kGrey);
    c.Line(2, 16, 17, 16, kDark);
    c.Line(2, 16, 2, 1, kDark);
    c.Glyph(5, 1, LetterRows('?'), 7, 2, kRed);
    return c;
}

Canvas MakeLogo() {
    Canvas c(120, 23, kDark);
    for (int x = 0; x < 120; ++x) {
        // Dividing by 119, the last column, lets the gradient reach its end colour exactly at the
        // right edge.
        double t = x / 119.0;
        uint8_t colour = NearestInterfaceColour({0.05 + 0.15 * t, 0.1 + 0.35 * t, 0.35 + 0.6 * t});
        c.Fill(x, 0, x, 22, colour);
    }
    const char* word = "MIRDAN";
    // A letter is 5 cells plus a gap of 1, so 12 pixels at scale 2. The last letter needs no gap,
    // so scale is added back: left = (120 - 72 + 2) / 2 = 25, with 25 columns free on either side.
    const int scale = 2, advance = 6 * scale, left = (120 - 6 * advance + scale) / 2, top = 4;
    for (int i = 0; word[i]; ++i) {
        // The dark copy, one pixel right and down, goes first so that the white letter covers all
        // but its shadow.
        c.Glyph(left + i * advance + 1, top + 1, LetterRows(word[i]), 7, scale, kDark);
        c.Glyph(left + i * advance, top, LetterRows(word[i]), 7, scale, kWhite);
    }
    return c;
}

// The menu bar's mark: the logo's band at letter size 1.
Canvas MakeMenuBarIcon() {
    Canvas c(40, 11, kDark);
    for (int x = 0; x < 40; ++x) {
        double t = x / 39.0;
        c.Fill(x, 0, x, 10, NearestInterfaceColour({0.05 + 0.15 * t, 0.1 + 0.35 * t, 0.35 + 0.6 * t}));
    }
    const char* word = "MIRDAN";
    for (int i = 0; word[i]; ++i) c.Glyph(3 + i * 6, 2, LetterRows(word[i]), 7, 1, kWhite);
    return c;
}

// A texture without a thumbnail: a grey chequer with a question mark.
Canvas MakeEmptyTexture() {
    Canvas c(100, 100, kGrey);
    for (int y = 0; y < 100; y += 10)
        for (int x = 0; x < 100; x += 10)
            if (((x + y) / 10) % 2) c.Fill(x, y, x + 9, y + 9, kLight);
    c.Frame(0, 0, 99, 99, kDarkGrey);
    // The shadow goes before the red mark, which covers most of it. At scale 8 the mark is 40 x 56
    // pixels.
    c.Glyph(32, 22, LetterRows('?'), 7, 8, kDark);
    c.Glyph(30, 20, LetterRows('?'), 7, 8, kRed);
    return c;
}

}  // namespace

// Built on the first call and kept in a static, so the pointer stays valid between calls and the
// caller must not free it. The accessors below work the same way.
const uint8_t* MenuBarIcon() {
    static const Canvas icon = MakeMenuBarIcon();
    return icon.Data();
}

const uint8_t* EmptyTextureIcon() {
    static const Canvas icon = MakeEmptyTexture();
    return icon.Data();
}

const uint8_t* ToolbarIcon(ToolbarIconId id) {
    // The order must follow ToolbarIconId, because the id is used directly as the index. The
    // vector is complete before a pointer is handed out and never changes later.
    static const std::vector<Canvas> icons = [] {
        std::vector<Canvas> made;
        made.push_back(MakeRedraw());
        made.push_back(MakeSave());
        made.push_back(MakeRender());
        made.push_back(MakeTranslate());
        made.push_back(MakeRotate());
        made.push_back(MakeScale());
        made.push_back(MakeCoordinates());
        return made;
    }();
    // An id out of range gets the first icon, the redraw arrow, rather than reading past the
    // vector.
    int index = id >= 0 && id < ToolbarIconCount ? id : 0;
    return icons[static_cast<size_t>(index)].Data();
}

const uint8_t* LogoIcon() {
    static const Canvas logo = MakeLogo();
    return logo.Data();
}

const uint8_t* AboutPicture() {
    // Casts 200 x 177 = 35400 view rays, so the first call costs far more than later ones.
    static const Canvas picture = RayCastPicture(200, 177);
    return picture.Data();
}
