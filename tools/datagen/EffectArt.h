#pragma once
// Drawing kit for the effect sheets (splatter, particles, blasts, fire, overlays, fixtures).
// All drawing goes to one frame region of the current, locked sheet: coordinates are local to the
// region and nothing spills into the neighbouring frames. Alpha stays hard-edged (0 or 255) unless
// a colour with partial alpha is passed on purpose.
#include <allegro5/allegro.h>

#include <string>
#include <vector>

#include "Art.h"
#include "DataGen.h"

namespace fx {

using Ramp = std::vector<ALLEGRO_COLOR>; // darkest first

ALLEGRO_COLOR none(); // fully transparent

// A new transparent sheet of w by h, locked and made the target; the whole sheet is the region.
ALLEGRO_BITMAP* beginSheet(int w, int h);
// Unlocks, saves under the data folder and destroys the sheet.
bool saveSheet(const DataContext& ctx, const std::string& name, ALLEGRO_BITMAP* sheet);

// Selects the frame region that later calls draw into.
void region(int x, int y, int w, int h);
inline void cell(int col, int row, int w, int h) {
    region(col * w, row * h, w, h);
}
int regionW();
int regionH();

void dot(int x, int y, ALLEGRO_COLOR c);
bool solid(int x, int y); // opaque pixel inside the region
ALLEGRO_COLOR pick(int x, int y);

// Ordered dithering: bayer() is the 4x4 threshold of a pixel in 0..1; dither() says whether a pixel
// of a surface with coverage `level` (0..1) is set.
float bayer(int x, int y);
inline bool dither(int x, int y, float level) {
    return level > bayer(x, y);
}
// A colour from the ramp for v in 0..1, dithered between neighbouring steps.
ALLEGRO_COLOR ramp(const Ramp& r, float v, int x, int y);
ALLEGRO_COLOR mix(ALLEGRO_COLOR a, ALLEGRO_COLOR b, float t);

void box(int x, int y, int w, int h, ALLEGRO_COLOR c);
void oval(float cx, float cy, float rx, float ry, ALLEGRO_COLOR c);
// An elliptic ring `width` pixels thick, between the radii (rx, ry) and (rx - width, ry - width).
void ring(float cx, float cy, float rx, float ry, float width, ALLEGRO_COLOR c);
// A line `width` pixels thick with round ends.
void stroke(float x1, float y1, float x2, float y2, float width, ALLEGRO_COLOR c);
// A filled polygon, points as x0, y0, x1, y1, ... in pixel units (pixel centres at +0.5).
void poly(const std::vector<float>& xy, ALLEGRO_COLOR c);
// An ellipsoid lit from the upper left, shaded over the ramp; `angle` tilts its axes (radians).
void blob(float cx, float cy, float rx, float ry, const Ramp& r, float bias = 0.0f, float angle = 0.0f);
// A flash of `spikes` points around (cx, cy), white-hot in the middle, squashed vertically.
void starburst(float cx, float cy, float radius, int spikes, float turn, float squash = 1.25f);
// A one-pixel outline around the opaque pixels of the region.
void outline(ALLEGRO_COLOR c);
// Recolours every opaque pixel of the region through f(x, y, colour).
template <typename F> void recolour(F f) {
    for (int y = 0; y < regionH(); ++y)
        for (int x = 0; x < regionW(); ++x)
            if (solid(x, y)) dot(x, y, f(x, y, pick(x, y)));
}

// Small sprites written as text: each character of `keys` stands for the colour at the same index,
// any other character is clear. Stamped centred on (cx, cy), rotated by `angle` radians.
struct Sprite {
    std::vector<std::string> rows;
    std::string keys;
    std::vector<ALLEGRO_COLOR> colours;
};
void stamp(const Sprite& s, float cx, float cy, float angle = 0.0f, float scale = 1.0f);

// Blocky capital letters (A-Z, digits, space, '.', '!', '\''), 5 by 7 cells of scale pixels.
int textWidth(const std::string& s, int scale);
void text(int x, int y, const std::string& s, int scale, ALLEGRO_COLOR c);

// Deterministic noise: hash() in 0..1 per integer point; smooth() bilinear value noise, tiling
// with the given periods when they are above 0.
float hash(int x, int y, int seed);
float smooth(float x, float y, int seed, int periodX = 0, int periodY = 0);

// Copies a w by h block of the sheet (sheet coordinates) to (dx, dy) in the region.
void copyBlock(int sx, int sy, int w, int h, int dx, int dy);

// A scratch picture: drawn upright on its own, then pasted turned into the region. While a scratch
// is open, drawing goes into it; closing it returns to the sheet and its region.
struct Scratch {
    ALLEGRO_BITMAP* bitmap = nullptr;
    ALLEGRO_BITMAP* sheet = nullptr;
    int x = 0, y = 0, w = 0, h = 0; // the sheet's region, restored on close
};
Scratch openScratch(int w, int h);
void closeScratch(Scratch& s);
void dropScratch(Scratch& s);
// Pastes the block (sx, sy, sw, sh) of the scratch so that its point (px, py) lands on (dx, dy),
// turned by `angle` radians about that point.
void paste(const Scratch& s, int sx, int sy, int sw, int sh, float px, float py, float dx, float dy,
           float angle);

// Palette shared by the effect sheets.
namespace pal {
Ramp blood();
Ramp fire();  // smoke-red to white-hot
Ramp smoke(); // dark to light grey
Ramp glass();
Ramp wood();
Ramp plaster();
Ramp puke();
Ramp flesh();
Ramp metal();
Ramp brass();
Ramp voidGlow();
} // namespace pal

} // namespace fx

// Level fixtures: each sheet has its idle frames in row 0 and its attack and death rows at the given
// sheet y (an attack row of 0 is the idle row). The last death frame is the wreck that is baked
// into the floor. The painter draws one frame into the current region.
enum class Act { Idle, Attack, Death };
using FixturePainter = void (*)(Act act, int frame, int frames);
struct FixtureLayout {
    const char* file;
    int size, width, height;
    int idleFrames, attackRow, attackFrames, deathRow, deathFrames;
    FixturePainter paint;
};
bool makeFixtureSheet(const DataContext& ctx, const FixtureLayout& layout);
// A soft (dithered) shadow on the floor.
void floorShadow(float cx, float cy, float rx, float ry);
bool generateLargeFixtureSheets(const DataContext& ctx);

// The effect generators, one per group of files (called by generateEffects).
bool generateSplatterSheets(const DataContext& ctx);
bool generateParticleSheet(const DataContext& ctx);
bool generateBlastSheets(const DataContext& ctx);
bool generateOverlays(const DataContext& ctx);
bool generateFixtureSheets(const DataContext& ctx);
