/*
 * A small pixel painter that draws straight into a locked sheet through one shared region, an
 * origin plus a clip size set by region. Every primitive ends in dot, which drops pixels outside
 * the clip, so coordinates given to primitives are relative to the region's origin. A sheet's life
 * is beginSheet, drawing, then saveSheet, which unlocks, saves and destroys it. Scratch sheets let
 * a shape be drawn once and pasted rotated: openScratch saves the current target and region,
 * closeScratch brings them back, paste copies from the scratch, and dropScratch frees it.
 */
#include "EffectArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace fx {

namespace {
// Shared by every drawing call. Set only by region, and saved and restored around scratch sheets.
int originX = 0, originY = 0, clipW = 0, clipH = 0;

// 5 by 7 glyphs, '#' set.
struct Glyph {
    char ch;
    const char* rows[7];
};
// Characters missing from this table, including space, digits and lower case, draw nothing in text
// but still take up their cell.
const Glyph glyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'\'', {"..#..", "..#..", ".#...", ".....", ".....", ".....", "....."}},
};

// Linear search; null for any character not in the table.
const Glyph* findGlyph(char c) {
    for (const Glyph& g : glyphs)
        if (g.ch == c) return &g;
    return nullptr;
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
} // namespace

ALLEGRO_COLOR none() {
    return al_map_rgba(0, 0, 0, 0);
}

// The sheet stays locked until saveSheet or dropScratch, so per-pixel puts and gets work on the
// locked data. The region is reset to the whole sheet.
ALLEGRO_BITMAP* beginSheet(int w, int h) {
    ALLEGRO_BITMAP* sheet = newCanvas(w, h);
    al_lock_bitmap(sheet, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READWRITE);
    region(0, 0, w, h);
    return sheet;
}

// The sheet is destroyed even when saving fails, so the pointer is dead after this call either
// way.
bool saveSheet(const DataContext& ctx, const std::string& name, ALLEGRO_BITMAP* sheet) {
    al_unlock_bitmap(sheet);
    bool ok = saveImage(ctx, name, sheet);
    al_destroy_bitmap(sheet);
    return ok;
}

// The clip is not checked against the bitmap's size; the caller keeps origin plus size inside the
// sheet.
void region(int x, int y, int w, int h) {
    originX = x;
    originY = y;
    clipW = w;
    clipH = h;
}
int regionW() {
    return clipW;
}
int regionH() {
    return clipH;
}

void dot(int x, int y, ALLEGRO_COLOR c) {
    if (x < 0 || y < 0 || x >= clipW || y >= clipH) return;
    al_put_pixel(originX + x, originY + y, c);
}

// Reads from the current target bitmap. Outside the region it returns fully transparent, so edge
// tests treat the outside as empty.
ALLEGRO_COLOR pick(int x, int y) {
    if (x < 0 || y < 0 || x >= clipW || y >= clipH) return none();
    return al_get_pixel(al_get_target_bitmap(), originX + x, originY + y);
}

// A pixel counts as solid only above half alpha; outline and paste use the same threshold.
bool solid(int x, int y) {
    return pick(x, y).a > 0.5f;
}

// Ordered-dither threshold from a 4 by 4 matrix, repeating every four pixels and always strictly
// between 0 and 1: at (0, 0) it is 0.5/16, at (1, 0) it is 8.5/16.
float bayer(int x, int y) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (static_cast<float>(m[y & 3][x & 3]) + 0.5f) / 16.0f;
}

// Values are clamped to 0..1 and spread over the ramp's entries. Only the middle third between two
// entries is dithered. With five entries and v 0.6, f is 2.4 and i is 2, so seam is (0.4 - 0.5) *
// 3 + 0.5 = 0.2, and that weight goes to dither to decide whether to move up to entry 3. A
// fraction below a third gives seam 0, above two thirds gives 1. The final min keeps v 1 on the
// last entry.
ALLEGRO_COLOR ramp(const Ramp& r, float v, int x, int y) {
    float f = clamp01(v) * static_cast<float>(r.size() - 1);
    int i = static_cast<int>(f);
    // Flat bands with a dithered seam between neighbouring steps.
    float seam = clamp01((f - static_cast<float>(i) - 0.5f) * 3.0f + 0.5f);
    if (dither(x, y, seam)) ++i;
    return r[std::min<size_t>(static_cast<size_t>(i), r.size() - 1)];
}

// Straight per-channel blend, alpha included; t is not clamped.
ALLEGRO_COLOR mix(ALLEGRO_COLOR a, ALLEGRO_COLOR b, float t) {
    return al_map_rgba_f(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                         a.a + (b.a - a.a) * t);
}

// A zero or negative width or height draws nothing.
void box(int x, int y, int w, int h, ALLEGRO_COLOR c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            dot(i, j, c);
}

// Each pixel is tested at its centre against the ellipse. Below half a pixel on either radius the
// shape collapses to the single pixel under the centre.
void oval(float cx, float cy, float rx, float ry, ALLEGRO_COLOR c) {
    if (rx < 0.5f || ry < 0.5f) {
        dot(static_cast<int>(std::floor(cx)), static_cast<int>(std::floor(cy)), c);
        return;
    }
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y)
        for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
            float u = (static_cast<float>(x) + 0.5f - cx) / rx, v = (static_cast<float>(y) + 0.5f - cy) / ry;
            if (u * u + v * v <= 1.0f) dot(x, y, c);
        }
}

// The outer edge is inclusive and the inner one strict. When width reaches either radius the inner
// ellipse vanishes and the ring fills solid.
void ring(float cx, float cy, float rx, float ry, float width, ALLEGRO_COLOR c) {
    float irx = rx - width, iry = ry - width;
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y)
        for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
            float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            bool inOuter = (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry) <= 1.0f;
            bool inInner =
                irx > 0.0f && iry > 0.0f && (dx * dx) / (irx * irx) + (dy * dy) / (iry * iry) < 1.0f;
            if (inOuter && !inInner) dot(x, y, c);
        }
}

// Draws a capsule: a pixel is set when its centre lies within half the width of the segment, so
// ends are round. A zero-length segment gives a disc.
void stroke(float x1, float y1, float x2, float y2, float width, ALLEGRO_COLOR c) {
    float r = width * 0.5f;
    float dx = x2 - x1, dy = y2 - y1, len2 = dx * dx + dy * dy;
    int xa = static_cast<int>(std::floor(std::min(x1, x2) - r)),
        xb = static_cast<int>(std::ceil(std::max(x1, x2) + r));
    int ya = static_cast<int>(std::floor(std::min(y1, y2) - r)),
        yb = static_cast<int>(std::ceil(std::max(y1, y2) + r));
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) {
            float px0 = static_cast<float>(x) + 0.5f - x1, py0 = static_cast<float>(y) + 0.5f - y1;
            float t = len2 > 0.0f ? std::clamp((px0 * dx + py0 * dy) / len2, 0.0f, 1.0f) : 0.0f;
            float ex = px0 - t * dx, ey = py0 - t * dy;
            if (ex * ex + ey * ey <= r * r) dot(x, y, c);
        }
}

// Each pixel scanPolygon reports goes through dot, so the fill is clipped to the region.
void poly(const std::vector<float>& xy, ALLEGRO_COLOR c) {
    scanPolygon(xy, [c](int x, int y) { dot(x, y, c); });
}

// A shaded ellipsoid turned by angle. The ellipse coordinates u, v give a surface normal with
// depth sqrt(1 - d). The light vector, roughly unit length, comes from the upper left toward the
// viewer. Brightness 0.08 + 0.92 * lit + bias picks the ramp entry, so bias lightens or darkens
// the whole body. The scan square of max radius plus one covers any rotation.
void blob(float cx, float cy, float rx, float ry, const Ramp& r, float bias, float angle) {
    const float lx = -0.45f, ly = -0.55f, lz = 0.70f;
    float ca = std::cos(angle), sa = std::sin(angle), reach = std::max(rx, ry) + 1.0f;
    for (int y = static_cast<int>(std::floor(cy - reach)); y <= static_cast<int>(std::ceil(cy + reach)); ++y)
        for (int x = static_cast<int>(std::floor(cx - reach)); x <= static_cast<int>(std::ceil(cx + reach));
             ++x) {
            float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            float u = (dx * ca + dy * sa) / rx, v = (-dx * sa + dy * ca) / ry;
            float d = u * u + v * v;
            if (d > 1.0f) continue;
            // Back to screen axes for the light, which stays fixed while the body turns.
            float nx = u * ca - v * sa, ny = u * sa + v * ca, nz = std::sqrt(1.0f - d);
            float lit = std::max(0.0f, nx * lx + ny * ly + nz * lz);
            dot(x, y, ramp(r, 0.08f + 0.92f * lit + bias, x, y));
        }
}

// A fire-coloured star. The spike term peaks spikes times around the centre, for example every 90
// degrees for four, and the edge swings between 0.32 and the full radius. squash scales vertical
// distance, so values above 1 flatten the burst. Bands by distance from the centre use fire
// entries 6 down to 3.
void starburst(float cx, float cy, float radius, int spikes, float turn, float squash) {
    Ramp f = pal::fire();
    for (int y = static_cast<int>(std::floor(cy - radius)) - 1; y <= static_cast<int>(std::ceil(cy + radius));
         ++y)
        for (int x = static_cast<int>(std::floor(cx - radius)) - 1;
             x <= static_cast<int>(std::ceil(cx + radius)); ++x) {
            float dx = static_cast<float>(x) + 0.5f - cx, dy = (static_cast<float>(y) + 0.5f - cy) * squash;
            float d = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
            float spike = std::pow(std::fabs(std::cos(0.5f * static_cast<float>(spikes) * (a - turn))), 6.0f);
            float k = d / (radius * (0.32f + 0.68f * spike));
            if (k > 1.0f) continue;
            dot(x, y, k < 0.35f ? f[6] : (k < 0.6f ? f[5] : (k < 0.85f ? f[4] : f[3])));
        }
}

void outline(ALLEGRO_COLOR c) {
    // The mask is taken before any drawing so outline pixels just set don't count as solid and
    // grow the border further.
    std::vector<uint8_t> mask(static_cast<size_t>(clipW) * static_cast<size_t>(clipH));
    for (int y = 0; y < clipH; ++y)
        for (int x = 0; x < clipW; ++x)
            mask[static_cast<size_t>(y * clipW + x)] = solid(x, y) ? 1 : 0;
    auto at = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < clipW && y < clipH && mask[static_cast<size_t>(y * clipW + x)];
    };
    // Only non-solid pixels that touch a solid one across an edge (not a corner) are painted,
    // giving a one-pixel outline.
    for (int y = 0; y < clipH; ++y)
        for (int x = 0; x < clipW; ++x)
            if (!at(x, y) && (at(x - 1, y) || at(x + 1, y) || at(x, y - 1) || at(x, y + 1))) dot(x, y, c);
}

// Maps each screen pixel back into the sprite, rotating about its centre and scaling, so rotation
// leaves no holes. Each character is looked up in keys, and its position picks the colour.
// Characters not in keys or past the colour list stay transparent, and short rows are checked on
// their own length. The scan reach is half the sprite's diagonal times scale.
void stamp(const Sprite& s, float cx, float cy, float angle, float scale) {
    int h = static_cast<int>(s.rows.size()), w = 0;
    for (const std::string& row : s.rows)
        w = std::max(w, static_cast<int>(row.size()));
    float hw = static_cast<float>(w) * 0.5f, hh = static_cast<float>(h) * 0.5f;
    float reach = std::sqrt(hw * hw + hh * hh) * scale + 1.0f;
    float ca = std::cos(angle), sa = std::sin(angle);
    for (int y = static_cast<int>(std::floor(cy - reach)); y <= static_cast<int>(std::ceil(cy + reach)); ++y)
        for (int x = static_cast<int>(std::floor(cx - reach)); x <= static_cast<int>(std::ceil(cx + reach));
             ++x) {
            float dx = (static_cast<float>(x) + 0.5f - cx) / scale,
                  dy = (static_cast<float>(y) + 0.5f - cy) / scale;
            int sx = static_cast<int>(std::floor(dx * ca + dy * sa + hw));
            int sy = static_cast<int>(std::floor(-dx * sa + dy * ca + hh));
            if (sx < 0 || sy < 0 || sy >= h || sx >= static_cast<int>(s.rows[static_cast<size_t>(sy)].size()))
                continue;
            size_t k = s.keys.find(s.rows[static_cast<size_t>(sy)][static_cast<size_t>(sx)]);
            if (k != std::string::npos && k < s.colours.size()) dot(x, y, s.colours[k]);
        }
}

// Six cells per character minus the last gap: "AB" at scale 2 is 2 * 12 - 2 = 22. Unknown
// characters still count.
int textWidth(const std::string& s, int scale) {
    return s.empty() ? 0 : static_cast<int>(s.size()) * 6 * scale - scale;
}

void text(int x, int y, const std::string& s, int scale, ALLEGRO_COLOR c) {
    for (size_t n = 0; n < s.size(); ++n) {
        const Glyph* g = findGlyph(s[n]);
        if (!g) continue;
        // Advance is the five-cell glyph plus one cell of spacing, times scale; glyphs are 7 *
        // scale tall from y.
        int gx = x + static_cast<int>(n) * 6 * scale;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (g->rows[row][col] == '#') box(gx + col * scale, y + row * scale, scale, scale, c);
    }
}

// Integer mix of position and seed into 0..1 with 24-bit steps; the same inputs always give the
// same value. Unsigned arithmetic makes the wraparound well defined.
float hash(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

// Value noise: the four lattice hashes around the point are blended with smoothstep weights, so x
// 2.5 puts weight 0.5 on each side. A positive period wraps lattice indices so the noise tiles
// every period cells; zero or less means no wrap.
float smooth(float x, float y, int seed, int periodX, int periodY) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    fx = fx * fx * (3.0f - 2.0f * fx);
    fy = fy * fy * (3.0f - 2.0f * fy);
    auto wrap = [](int v, int p) { return p > 0 ? ((v % p) + p) % p : v; };
    auto at = [&](int i, int j) { return hash(wrap(i, periodX), wrap(j, periodY), seed); };
    float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return top + (bottom - top) * fy;
}

// The source is read in absolute sheet coordinates, not offset by the region, while the
// destination goes through dot and is relative to the region and clipped.
void copyBlock(int sx, int sy, int w, int h, int dx, int dy) {
    ALLEGRO_BITMAP* sheet = al_get_target_bitmap();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            dot(dx + x, dy + y, al_get_pixel(sheet, sx + x, sy + y));
}

// Records where drawing was going so closeScratch can return there. The new sheet comes back
// locked with the region set to its full size.
Scratch openScratch(int w, int h) {
    Scratch s;
    s.sheet = al_get_target_bitmap();
    s.x = originX;
    s.y = originY;
    s.w = clipW;
    s.h = clipH;
    s.bitmap = beginSheet(w, h);
    return s;
}

// Leaves the scratch bitmap alive and locked so paste can still read it; dropScratch frees it
// afterwards.
void closeScratch(Scratch& s) {
    al_set_target_bitmap(s.sheet);
    region(s.x, s.y, s.w, s.h);
}

void dropScratch(Scratch& s) {
    // Safe to call twice: the pointer is cleared after freeing.
    if (!s.bitmap) return;
    al_unlock_bitmap(s.bitmap);
    al_destroy_bitmap(s.bitmap);
    s.bitmap = nullptr;
}

// Copies the sw by sh rectangle at (sx, sy) of the scratch, rotated by angle about the pivot (px,
// py), which lands at (dx, dy) in the current region. Each destination pixel is mapped back into
// the source, and pixels at half alpha or less are skipped. The reach is the rectangle's diagonal
// plus the pivot's offset from its corner, which covers every rotation.
void paste(const Scratch& s, int sx, int sy, int sw, int sh, float px, float py, float dx, float dy,
           float angle) {
    float ca = std::cos(angle), sa = std::sin(angle);
    float reach = std::sqrt(static_cast<float>(sw * sw + sh * sh)) +
                  std::max(std::fabs(px - static_cast<float>(sx)), std::fabs(py - static_cast<float>(sy)));
    for (int y = static_cast<int>(std::floor(dy - reach)); y <= static_cast<int>(std::ceil(dy + reach)); ++y)
        for (int x = static_cast<int>(std::floor(dx - reach)); x <= static_cast<int>(std::ceil(dx + reach));
             ++x) {
            if (x < 0 || y < 0 || x >= clipW || y >= clipH) continue;
            float ox = static_cast<float>(x) + 0.5f - dx, oy = static_cast<float>(y) + 0.5f - dy;
            int u = static_cast<int>(std::floor(px + ox * ca + oy * sa));
            int v = static_cast<int>(std::floor(py - ox * sa + oy * ca));
            if (u < sx || v < sy || u >= sx + sw || v >= sy + sh) continue;
            ALLEGRO_COLOR c = al_get_pixel(s.bitmap, u, v);
            if (c.a > 0.5f) dot(x, y, c);
        }
}

namespace pal {
// Each ramp runs from dark to light, as ramp and blob expect.
Ramp blood() {
    return {rgb(58, 6, 12), rgb(96, 12, 18), rgb(146, 18, 24), rgb(196, 34, 34), rgb(232, 84, 70)};
}
// Seven entries; starburst indexes 3 to 6 directly, so the ramp must keep at least seven.
Ramp fire() {
    return {rgb(60, 52, 54),   rgb(128, 34, 26),   rgb(196, 62, 24),  rgb(240, 120, 32),
            rgb(252, 184, 56), rgb(255, 232, 120), rgb(255, 252, 220)};
}
Ramp smoke() {
    return {rgb(36, 34, 38), rgb(58, 55, 60), rgb(84, 80, 84), rgb(116, 112, 112), rgb(150, 146, 142)};
}
Ramp glass() {
    return {rgb(52, 86, 118), rgb(96, 150, 190), rgb(160, 212, 236), rgb(236, 250, 255)};
}
Ramp wood() {
    return {rgb(66, 38, 22), rgb(110, 66, 34), rgb(156, 102, 54), rgb(204, 150, 92)};
}
Ramp plaster() {
    return {rgb(78, 78, 80), rgb(120, 120, 120), rgb(168, 166, 160), rgb(214, 212, 204)};
}
Ramp puke() {
    return {rgb(46, 70, 24), rgb(84, 122, 34), rgb(132, 170, 52), rgb(184, 214, 84), rgb(226, 240, 150)};
}
Ramp flesh() {
    return {rgb(72, 22, 30), rgb(128, 46, 52), rgb(180, 86, 86), rgb(220, 136, 124), rgb(244, 192, 170)};
}
Ramp metal() {
    return {rgb(40, 42, 48), rgb(76, 80, 88), rgb(122, 126, 134), rgb(176, 180, 186), rgb(230, 232, 236)};
}
Ramp brass() {
    return {rgb(92, 60, 16), rgb(160, 116, 32), rgb(220, 176, 62), rgb(252, 226, 128)};
}
Ramp voidGlow() {
    return {rgb(10, 4, 18), rgb(38, 12, 60), rgb(80, 26, 120), rgb(150, 60, 200), rgb(220, 150, 255)};
}
} // namespace pal

} // namespace fx
