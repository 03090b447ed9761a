#pragma once
// The files the game needs before the first level: its font, the four menu backgrounds, the HUD sheet,
// the window icon and the story icons. Shared drawing helpers for them live here; they draw on
// the current target bitmap like the helpers of Art.h.
#include <allegro5/allegro.h>

#include <initializer_list>
#include <string>

#include "Art.h"
#include "DataGen.h"

namespace startup {

// A colour table for pictures written as rows of characters: each character names a colour,
// '.' and ' ' stay transparent.
struct Palette {
    struct Entry {
        char key;
        int r, g, b;
    };
    ALLEGRO_COLOR colour[128];
    bool used[128] = {};
    Palette(std::initializer_list<Entry> entries);
};

// Draws a picture given as rows of characters with its top-left at (x, y).
void sprite(std::initializer_list<const char*> rows, int x, int y, const Palette& pal);

// Linear mix of two colours, t from 0 (a) to 1 (b); always opaque.
ALLEGRO_COLOR mix(ALLEGRO_COLOR a, ALLEGRO_COLOR b, float t);
// A pixel; clipped to the target's clipping rectangle.
void dot(int x, int y, ALLEGRO_COLOR c);
// Vertical gradient from `top` to `bottom` in `steps` flat colours, blended with a 4x4 ordered
// dither so the bands stay hard-edged pixel art.
void ditherGradient(int x, int y, int w, int h, ALLEGRO_COLOR top, ALLEGRO_COLOR bottom, int steps);
// Fills the rectangle with colour c on the pixels where the ordered dither at `level` (0..16) is on.
void ditherRect(int x, int y, int w, int h, int level, ALLEGRO_COLOR c);
// Fills a polygon given as n corner points (x0, y0, x1, y1, ...), even-odd rule on pixel centres.
void fillPoly(std::initializer_list<int> xy, ALLEGRO_COLOR c);

// Blocky capital letters and digits, 5 by 7 cells, each cell `scale` pixels square.
void bigText(const std::string& text, int x, int y, int scale, ALLEGRO_COLOR c);
int bigTextWidth(const std::string& text, int scale);
// Tiny digits and the signs "x" and "+", 3 by 5 pixels, one pixel apart.
void tinyText(const std::string& text, int x, int y, ALLEGRO_COLOR c);
int tinyTextWidth(const std::string& text);

// A shambling figure, feet at (x, footY), `h` pixels tall, arms reaching toward `dir` (+1 right,
// -1 left); `pose` varies the legs and arms.
void zombieFigure(int x, int footY, int h, int dir, int pose, ALLEGRO_COLOR c);
// A row of office towers between x0 and x1 standing on baseY, with windows lit at random.
struct Skyline {
    int minH, maxH;          // tower heights
    int minW, maxW;          // tower widths
    ALLEGRO_COLOR body;      // tower colour
    ALLEGRO_COLOR lit, lit2; // window colours, the second used for one window in eight
    int litPercent;          // chance of a lit window
    int winW, winH, gapX, gapY;
};
void skyline(ArtRandom& rng, int x0, int x1, int baseY, const Skyline& s);

// The game's pixel font (StartupFont.cpp), saved under ctx.outDir; false on a failed save.
bool makeGameFont(const DataContext& ctx);
// The pictures, each saved under ctx.outDir; false on a failed save.
bool makeMenuPictures(const DataContext& ctx);
bool makeHudSheet(const DataContext& ctx);
bool makeWindowIcon(const DataContext& ctx);
bool makeStoryIcons(const DataContext& ctx);
// One story icon: `draw` paints the 32 by 32 picture, then the frame and, for a level, the badge
// with `number` go over it (0: no badge).
bool saveStoryIcon(const DataContext& ctx, const char* file, void (*draw)(), int number);
// The icons of the levels past the first chapter (StartupLevelIcons.cpp).
bool makeLevelIcons(const DataContext& ctx);

} // namespace startup
