// The start-up data set: the font, the menu pictures, the HUD sheet, the window icon and the
// story icons, plus the shared drawing helpers those pictures use.
#include "Startup.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace startup {

// Each key is masked to 0..127 so any char indexes the tables; a repeated key keeps its last
// colour.
Palette::Palette(std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) {
        int k = static_cast<unsigned char>(e.key) & 127;
        colour[k] = al_map_rgb(e.r, e.g, e.b);
        used[k] = true;
    }
}

// Allegro clips al_put_pixel to the target's clipping rectangle, so scenes may draw past the edges.
void dot(int x, int y, ALLEGRO_COLOR c) {
    al_put_pixel(x, y, c);
}

// Each string is one row, drawn downward from (x, y). Characters with no palette entry are
// skipped, so they stay transparent. Rows may differ in length.
void sprite(std::initializer_list<const char*> rows, int x, int y, const Palette& pal) {
    int j = 0;
    for (const char* row : rows) {
        for (int i = 0; row[i]; ++i) {
            int k = static_cast<unsigned char>(row[i]) & 127;
            if (pal.used[k]) dot(x + i, y + j, pal.colour[k]);
        }
        ++j;
    }
}

// t is clamped to 0..1 and the result is opaque; only red, green and blue are blended.
ALLEGRO_COLOR mix(ALLEGRO_COLOR a, ALLEGRO_COLOR b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return al_map_rgb_f(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t);
}

namespace {
// A 4 by 4 ordered-dither threshold table holding each of 0..15 once, indexed by the low two bits
// of y and x.
const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
int bayer(int x, int y) {
    return kBayer[y & 3][x & 3];
}
} // namespace

// Builds steps colours from top to bottom. For each row it takes the row's position in band units
// and compares the fraction, in sixteenths, with the threshold, so that share of pixels shows the
// next band. With steps 4 and h 10, row 4 sits at 1.33: base 1, frac16 5, so 5 of every 16 pixels
// use band 2. A steps below 2 would divide by zero, so it returns early.
void ditherGradient(int x, int y, int w, int h, ALLEGRO_COLOR top, ALLEGRO_COLOR bottom, int steps) {
    if (w <= 0 || h <= 0 || steps < 2) return;
    std::vector<ALLEGRO_COLOR> band(steps);
    for (int s = 0; s < steps; ++s)
        band[s] = mix(top, bottom, static_cast<float>(s) / (steps - 1));
    for (int j = 0; j < h; ++j) {
        float t = h > 1 ? static_cast<float>(j) / (h - 1) * (steps - 1) : 0.0f;
        int base = static_cast<int>(t);
        int frac16 = static_cast<int>((t - base) * 16.0f);
        for (int i = 0; i < w; ++i) {
            int idx = std::min(steps - 1, base + (frac16 > bayer(x + i, y + j) ? 1 : 0));
            dot(x + i, y + j, band[idx]);
        }
    }
}

// level counts sixteenths: 0 draws nothing, 8 draws every other pixel and 16 draws all. The
// pattern is keyed to absolute positions, so neighbouring rectangles line up.
void ditherRect(int x, int y, int w, int h, int level, ALLEGRO_COLOR c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (level > bayer(i, j)) dot(i, j, c);
}

// xy is a flat list of x, y pairs.
void fillPoly(std::initializer_list<int> xy, ALLEGRO_COLOR c) {
    std::vector<float> points(xy.begin(), xy.end());
    scanPolygon(points, [c](int x, int y) { dot(x, y, c); });
}

namespace {
// 5 by 7 glyphs, one row a number, bit 4 the left column.
struct Glyph {
    char ch;
    unsigned char rows[7];
};
const Glyph kGlyphs[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}},
    {'C', {14, 17, 16, 16, 16, 17, 14}}, {'D', {30, 17, 17, 17, 17, 17, 30}},
    {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}},
    {'I', {14, 4, 4, 4, 4, 4, 14}},      {'J', {7, 2, 2, 2, 2, 18, 12}},
    {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}},
    {'O', {14, 17, 17, 17, 17, 17, 14}}, {'P', {30, 17, 17, 30, 16, 16, 16}},
    {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},
    {'U', {17, 17, 17, 17, 17, 17, 14}}, {'V', {17, 17, 17, 17, 17, 10, 4}},
    {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'Z', {31, 1, 2, 4, 8, 16, 31}},
    {'0', {14, 17, 19, 21, 25, 17, 14}}, {'1', {4, 12, 4, 4, 4, 4, 14}},
    {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {31, 2, 4, 2, 1, 17, 14}},
    {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},
    {'6', {6, 8, 16, 30, 17, 17, 14}},   {'7', {31, 1, 2, 4, 8, 8, 8}},
    {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
    {':', {0, 12, 12, 0, 12, 12, 0}},    {'!', {4, 4, 4, 4, 4, 0, 4}},
    {'?', {14, 17, 1, 2, 4, 0, 4}},      {'.', {0, 0, 0, 0, 0, 12, 12}},
    {'-', {0, 0, 0, 31, 0, 0, 0}},       {',', {0, 0, 0, 0, 12, 4, 8}},
};

// A linear search. It returns null for any character not in the table, such as a space or a
// lower-case letter.
const Glyph* findGlyph(char ch) {
    for (const Glyph& g : kGlyphs)
        if (g.ch == ch) return &g;
    return nullptr;
}

// 3 by 5 glyphs, bit 2 the left column.
struct TinyGlyph {
    char ch;
    unsigned char rows[5];
};
const TinyGlyph kTiny[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 3, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'x', {0, 5, 2, 5, 0}}, {'+', {0, 2, 7, 2, 0}},
};
} // namespace

// Each set bit becomes a scale-by-scale square. The pen moves 6*scale per character, leaving one
// column of gap. Characters without a glyph leave their cell blank.
void bigText(const std::string& text, int x, int y, int scale, ALLEGRO_COLOR c) {
    for (char ch : text) {
        if (const Glyph* g = findGlyph(ch))
            for (int r = 0; r < 7; ++r)
                for (int col = 0; col < 5; ++col)
                    if (g->rows[r] & (16 >> col)) rect(x + col * scale, y + r * scale, scale, scale, c);
        x += 6 * scale;
    }
}

// The trailing gap is not counted: "AB" at scale 2 is 2*12 - 2 = 22 pixels.
int bigTextWidth(const std::string& text, int scale) {
    return text.empty() ? 0 : static_cast<int>(text.size()) * 6 * scale - scale;
}

// Glyphs are 3 wide with a 4-pixel advance; unknown characters leave a blank cell.
void tinyText(const std::string& text, int x, int y, ALLEGRO_COLOR c) {
    for (char ch : text) {
        for (const TinyGlyph& g : kTiny)
            if (g.ch == ch)
                for (int r = 0; r < 5; ++r)
                    for (int col = 0; col < 3; ++col)
                        if (g.rows[r] & (4 >> col)) dot(x + col, y + r, c);
        x += 4;
    }
}

// "12" is 7 pixels wide.
int tinyTextWidth(const std::string& text) {
    return text.empty() ? 0 : static_cast<int>(text.size()) * 4 - 1;
}

namespace {
// A line `t` pixels thick: the one-pixel line laid t by t times side by side.
void thickLine(int x1, int y1, int x2, int y2, int t, ALLEGRO_COLOR c) {
    // Offsets run from -t/2: t = 3 covers -1..1 and t = 2 covers -1..0, so even widths lean up and
    // left.
    for (int j = 0; j < t; ++j)
        for (int i = 0; i < t; ++i)
            line(x1 + i - t / 2, y1 + j - t / 2, x2 + i - t / 2, y2 + j - t / 2, c);
}
} // namespace

// All sizes scale from h, and dir multiplies the lean, head offset and reach, so -1 mirrors the
// figure. pose only nudges the legs, head and arms. With h 36: limbs and head radius are 4, hips
// sit 16 and shoulders 28 above the feet, lean is 3 and reach is 13.
void zombieFigure(int x, int footY, int h, int dir, int pose, ALLEGRO_COLOR c) {
    int limb = std::max(1, h / 9);
    int hipY = footY - h * 45 / 100;
    int shoulderY = footY - h * 78 / 100;
    int lean = dir * h / 10;
    int headR = std::max(1, h / 9);
    // legs: one stiff, one dragging
    int spread = h / 6 + (pose % 3) * h / 20;
    thickLine(x, hipY, x - spread / 2, footY - limb / 2, limb, c);
    thickLine(x, hipY, x + spread / 2 + (pose & 1), footY - limb / 2, limb, c);
    // torso, leaning toward the prey
    int tw = std::max(2, h / 5);
    fillPoly({x - tw / 2, hipY, x + tw / 2, hipY, x + lean + tw / 2 + 1, shoulderY, x + lean - tw / 2 - 1,
              shoulderY},
             c);
    // head hangs forward and a little down
    disc(x + lean + dir * headR / 2, shoulderY - headR + (pose % 2), headR, c);
    // arms reaching out, one higher than the other
    int reach = h * 38 / 100;
    int armY = shoulderY + limb;
    thickLine(x + lean, armY, x + lean + dir * reach, armY + (pose % 3) - 1, limb, c);
    thickLine(x + lean, armY + limb, x + lean + dir * (reach - h / 10), armY + h / 10 + (pose % 2) * 2, limb,
              c);
}

// Buildings run left to right, starting up to maxW/2 before x0, until one would start at or past
// x1. Every size, roof and window takes the next rng value in turn, so any change to these draws
// shifts all later buildings.
void skyline(ArtRandom& rng, int x0, int x1, int baseY, const Skyline& s) {
    int x = x0 - rng.range(0, s.maxW / 2);
    while (x < x1) {
        int w = rng.range(s.minW, s.maxW);
        int h = rng.range(s.minH, s.maxH);
        int top = baseY - h;
        rect(x, top, w, h, s.body);
        // roof details: a step, an antenna or a water tank
        int roof = rng.range(0, 3);
        if (roof == 0 && w > 10) rect(x + w / 4, top - 3, w / 2, 3, s.body);
        if (roof == 1) line(x + w / 2, top - 1, x + w / 2, top - rng.range(4, 10), s.body);
        if (roof == 2 && w > 8) rect(x + 2, top - 4, 5, 4, s.body);
        // Window rows start 3 pixels under the roof and stop above baseY - 2; columns keep a
        // 2-pixel margin on each side.
        for (int wy = top + 3; wy + s.winH < baseY - 2; wy += s.winH + s.gapY)
            for (int wx = x + 2; wx + s.winW <= x + w - 2; wx += s.winW + s.gapX)
                if (rng.range(0, 99) < s.litPercent)
                    rect(wx, wy, s.winW, s.winH, rng.range(0, 7) == 0 ? s.lit2 : s.lit);
        x += w + rng.range(0, 3);
    }
}

} // namespace startup

// && stops at the first step that fails, so the later sets are not made.
bool generateStartup(const DataContext& ctx) {
    return startup::makeGameFont(ctx) && startup::makeMenuPictures(ctx) && startup::makeHudSheet(ctx) &&
           startup::makeWindowIcon(ctx) && startup::makeStoryIcons(ctx);
}
