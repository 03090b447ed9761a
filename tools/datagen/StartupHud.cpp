// The HUD sheet "UI.png", 256 by 128, in 16 by 16 cells:
//   y 0    weapon icons: fist, bat, chainsaw, handgun, katana, shotgun, flamethrower, molotov, uzi;
//          the zombie head (160, 0) and the office worker (176, 0), both 16 by 20
//   y 16   the same weapons greyed, for weapons not owned
//   y 32   the mark under the weapon in hand
//   y 48   ammunition: chainsaw fuel (32), bullets (48), shells (80), flamethrower fuel (96),
//          bottles (112), uzi magazine (128); the heart pickup (144)
//   y 80   health, a heart draining from full (x 0) to nearly empty (x 144)
//   y 96   the mouse cursor, a crosshair centred on (8, 8)
//   y 112  the timed pickups; the ghost starts at x 127, so the speed icon keeps column 127 clear
// Every icon gets a dark outline so it reads on any floor.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Startup.h"

namespace startup {
namespace {

// Built on first use, once Allegro has started (colours need its tables).
const Palette& palette() {
    static const Palette pal{
        {'w', 236, 236, 240}, {'G', 170, 174, 182}, {'g', 112, 116, 126}, {'K', 62, 64, 72},
        {'k', 30, 30, 36},    {'s', 238, 188, 140}, {'S', 200, 140, 96},  {'z', 146, 94, 62},
        {'l', 210, 154, 88},  {'b', 152, 96, 46},   {'B', 100, 60, 28},   {'o', 242, 132, 32},
        {'O', 178, 82, 22},   {'y', 255, 224, 84},  {'Y', 208, 162, 42},  {'r', 216, 42, 38},
        {'R', 132, 20, 22},   {'p', 255, 150, 130}, {'e', 72, 164, 72},   {'E', 36, 98, 46},
        {'q', 156, 224, 136}, {'c', 228, 216, 176}, {'u', 62, 94, 176},   {'U', 36, 54, 112},
        {'v', 128, 168, 236}, {'m', 156, 64, 188},  {'x', 118, 170, 96},  {'X', 66, 112, 58},
        {'n', 50, 24, 20},
    };
    return pal;
}

// A pixel counts as drawn when its alpha is anything but zero, so a faint anti-aliased edge still
// gets an outline. The point must lie inside `b`, which `outline` ensures by testing only points
// within its box.
bool opaque(ALLEGRO_BITMAP* b, int x, int y) {
    unsigned char r, g, bl, a;
    al_unmap_rgba(al_get_pixel(b, x, y), &r, &g, &bl, &a);
    return a != 0;
}

// Rings every drawn shape inside the box with a one-pixel outline, staying inside the box.
void outline(int x, int y, int w, int h) {
    // The ring is gathered first and painted afterwards. If it were painted during the scan,
    // freshly written outline pixels would count as opaque for the pixels after them, and the
    // outline would spread right and down into a thick smear.
    ALLEGRO_BITMAP* b = al_get_target_bitmap();
    std::vector<std::pair<int, int>> ring;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            // Only transparent pixels can become outline, so the shape itself is never overdrawn
            // and the outline sits just outside it.
            if (opaque(b, i, j)) continue;
            // Only the four direct neighbours are tested, and only inside the box, so a shape in
            // the next cell never rings this one. A lone opaque pixel at (5, 5) gets four outline
            // pixels at (4, 5), (6, 5), (5, 4) and (5, 6), with its diagonals left empty.
            if ((i > x && opaque(b, i - 1, j)) || (i + 1 < x + w && opaque(b, i + 1, j)) ||
                (j > y && opaque(b, i, j - 1)) || (j + 1 < y + h && opaque(b, i, j + 1)))
                ring.emplace_back(i, j);
        }
    for (auto& p : ring)
        px(p.first, p.second, al_map_rgb(18, 14, 20));
}

// A rod from (x0, y0) to (x1, y1) whose radius goes from r0 to r1; its lit side (left of the
// direction of travel) takes `light`, the other side `dark`, the middle `mid`.
void rod(float x0, float y0, float x1, float y1, float r0, float r1, ALLEGRO_COLOR light, ALLEGRO_COLOR mid,
         ALLEGRO_COLOR dark) {
    // The scan box is the segment's bounds widened by the larger radius plus one pixel, so no
    // pixel of either rounded end falls outside it.
    float dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
    int minX = static_cast<int>(std::floor(std::min(x0, x1) - std::max(r0, r1) - 1));
    int maxX = static_cast<int>(std::ceil(std::max(x0, x1) + std::max(r0, r1) + 1));
    int minY = static_cast<int>(std::floor(std::min(y0, y1) - std::max(r0, r1) - 1));
    int maxY = static_cast<int>(std::ceil(std::max(y0, y1) + std::max(r0, r1) + 1));
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x) {
            float px0 = x + 0.5f - x0, py0 = y + 0.5f - y0;
            // `s` is where the pixel centre projects onto the segment, as a fraction of its
            // length, clamped to 0..1 so that both ends come out round. For a rod from (0, 0) to
            // (10, 0), the centre (5.5, 2.5) gives s = 0.55 and an offset (0, 2.5) from the axis.
            float s = std::clamp((px0 * dx + py0 * dy) / (len * len), 0.0f, 1.0f);
            float ex = px0 - s * dx, ey = py0 - s * dy;
            // The radius is interpolated at the same fraction `s`. With r0 = 0.9 and r1 = 2.3, the
            // midpoint is 1.6 pixels wide on each side.
            float r = r0 + (r1 - r0) * s;
            if (ex * ex + ey * ey > r * r) continue;
            // `side` is the signed distance from the axis: the cross product of the offset and the
            // direction, divided by the length. Within 35% of the local radius on either side the
            // colour is `mid`. For r = 2, that band is |side| < 0.7.
            float side = (ex * -dy + ey * dx) / len; // > 0 on the lower right of an up-right rod
            px(x, y, side < -0.35f * r ? light : (side > 0.35f * r ? dark : mid));
        }
}

// ---- weapons ----

void fist(int x, int y) {
    // Each string is one 16-pixel row and each character a key of `palette()`. '.' leaves the
    // pixel transparent, so `outline` can find the shape's edge afterwards.
    sprite({"................", "................", "................", "....sSsSsSsS....",
            "...swSwSwSwSs...", "...ssSsSsSsSS...", "...ssSsSsSsSS...", "...sssssssssS...",
            "...SSSSSSSzsS...", "...sssssssSsS...", "...zzzzzzzssS...", "....sssssssSz...",
            ".....SSSSSSz....", ".....uuuuuuU....", ".....uuuuuuU....", "................"},
           x, y, palette());
}

void bat(int x, int y) {
    // The bat runs from the handle at the lower left, radius 0.9, to the barrel at the upper
    // right, radius 2.3, so it thickens toward the tip.
    rod(x + 2.5f, y + 13.5f, x + 13.0f, y + 3.0f, 0.9f, 2.3f, palette().colour['l'], palette().colour['b'],
        palette().colour['B']);
    // The grip is drawn after the barrel so its darker rod covers the handle end.
    rod(x + 2.0f, y + 14.0f, x + 5.0f, y + 11.0f, 1.0f, 1.0f, palette().colour['K'], palette().colour['k'],
        palette().colour['k']); // grip tape
    disc(x + 2, y + 14, 1, palette().colour['K']);
}

void chainsaw(int x, int y) {
    sprite({"................", "................", "................", "..KKKKK.........",
            "..K...K.........", "..K...K...k.k.k.", ".oooooooogggggg.", ".oyyooooogGGGGGg",
            ".ooooKooogggggg.", ".oOOKKKooggggggg", ".oooooooogggggg.", ".OOOOOOOO.k.k.k.",
            "..KK..KK........", "................", "................", "................"},
           x, y, palette());
}

void handgun(int x, int y) {
    sprite({"................", "................", "................", "................",
            "...GGGGGGGGGGGg.", "..gwwwwwwwwwwGgg", "..ggggggggggggg.", "..KKKKKKKKKKK...",
            "..KKKgKK...K....", "..KKK..KKKK.....", ".KKKK...........", ".KKKK...........",
            ".KgKK...........", ".KKK............", "................", "................"},
           x, y, palette());
}

void katana(int x, int y) {
    // The blade runs up and to the right, with dx 9.8 and dy -9.8, and narrows from 0.9 to 0.5
    // toward the point.
    rod(x + 5.0f, y + 11.0f, x + 14.8f, y + 1.2f, 0.9f, 0.5f, palette().colour['w'], palette().colour['G'],
        palette().colour['g']);
    rod(x + 1.5f, y + 14.5f, x + 4.5f, y + 11.5f, 0.9f, 0.9f, palette().colour['R'], palette().colour['k'],
        palette().colour['k']);
    // These two pixels sit on the hilt's diagonal, adding red wrap marks over the dark rod.
    px(x + 2, y + 13, palette().colour['r']);
    px(x + 3, y + 12, palette().colour['r']);
    // The guard runs from (3, 10) to (6, 13), a direction of (+1, +1). That is perpendicular to
    // the blade's (+1, -1), so it crosses the blade where hilt meets blade.
    line(x + 3, y + 10, x + 6, y + 13, palette().colour['Y']); // the guard
}

void shotgun(int x, int y) {
    sprite({"................", "................", "................", "................",
            "................", "......KKKKKKKKK.", ".bb..KgGGGGGGGG.", "lbbbbKKgggggggg.",
            "lbbbbKKKBbbbbbK.", "bbb..KK.Bbbbbb..", "bb...K..........", "b...............",
            "................", "................", "................", "................"},
           x, y, palette());
}

void flamethrower(int x, int y) {
    sprite({"................", "................", "................", "...........y....",
            "..RR.......oyy..", ".rrrr..Kg..oyyyo", ".rprr.KKKKKooyyy", ".rrrr.KggggGgyyo",
            ".rrrrKKKKKKKooy.", ".rrrr.KK.K..o...", ".rrrr..K........", ".rrrr...........",
            ".RRRR...........", "................", "................", "................"},
           x, y, palette());
}

void molotov(int x, int y) {
    sprite({"......y.........", ".....yoy........", ".....oyo........", "......o.........",
            "......c.........", ".....ccc........", "......E.........", "......e.........",
            ".....eee........", "....eqeee.......", "....eqeeE.......", "....eqeeE.......",
            "....ecccE.......", "....eqeeE.......", "....EEEEE.......", "................"},
           x, y, palette());
}

void uzi(int x, int y) {
    sprite({"................", "................", "................", "................",
            "...KKKKKKKKKK...", "K.KKGGGGGGGGKggg", "KKKKKKKKKKKKKKK.", "K...KK.KKK......",
            "....K..KK.K.....", ".......KKK......", ".......KgK......", ".......KgK......",
            ".......KgK......", ".......KKK......", "................", "................"},
           x, y, palette());
}

// ---- ammunition and the heart ----

void jerrycan(int x, int y) {
    sprite({"................", "................", "....RRRR.kk.....", "....R..R.kk.....",
            "...rrrrrrrrk....", "...rprrrrrrR....", "...rpRrrrRrR....", "...rprRrRrrR....",
            "...rprrRrrrR....", "...rprRrRrrR....", "...rpRrrrRrR....", "...rprrrrrrR....",
            "...rrrrrrrrR....", "...RRRRRRRRR....", "................", "................"},
           x, y, palette());
}

void bullets(int x, int y) {
    sprite({"................", "................", "...o...o...o....", "..ooO.ooO.ooO...",
            "..ooO.ooO.ooO...", "..ooO.ooO.ooO...", "..yYY.yYY.yYY...", "..yYY.yYY.yYY...",
            "..yYY.yYY.yYY...", "..yYY.yYY.yYY...", "..yYY.yYY.yYY...", "..yYY.yYY.yYY...",
            "..YYY.YYY.YYY...", "................", "................", "................"},
           x, y, palette());
}

void shells(int x, int y) {
    sprite({"................", "................", "...rrR..........", "...rrR...rrR....",
            "...prR...rrR....", "...prR...prR....", "...prR...prR....", "...prR...prR....",
            "...rrR...prR....", "...rrR...prR....", "...yYY...rrR....", "...yYY...rrR....",
            "..YYYYY..yYY....", ".........yYY....", "........YYYYY...", "................"},
           x, y, palette());
}

void propane(int x, int y) {
    sprite({"................", "......KK........", ".....KggK.......", ".....gKKg.......",
            "....uuuuuu......", "...uvvuuuuU.....", "...uvuuuuuU.....", "...uvuoyuuU.....",
            "...uvuyouuU.....", "...uvuuuuuU.....", "...uvuuuuuU.....", "...uvuuuuuU.....",
            "....UUUUUU......", "...K......K.....", "................", "................"},
           x, y, palette());
}

void bottles(int x, int y) {
    sprite({"................", "...c......c.....", "...E......E.....", "...e......e.....",
            "..eee....eee....", ".eqeee..eqeee...", ".eqeeE..eqeeE...", ".ecccE..ecccE...",
            ".eqeeE..eqeeE...", ".eqeeE..eqeeE...", ".EEEEE..EEEEE...", "................",
            "................", "................", "................", "................"},
           x, y, palette());
}

void magazine(int x, int y) {
    sprite({"................", "................", "......yYy.......", ".....KKKKK......",
            ".....KGggK......", ".....KGggK......", ".....KGggK......", ".....KGggK......",
            ".....KGggKK.....", "......KGggK.....", "......KGggK.....", "......KGggK.....",
            "......KGggK.....", "......KKKKK.....", "................", "................"},
           x, y, palette());
}

// A heart; rows below `level` (0..13) are drained to a dark shell. Level 0 draws it full.
void heart(int x, int y, int level, bool bright) {
    // Each row is 13 pixels wide and is drawn at an offset of (1, 2), so the heart spans columns
    // 1..13 and rows 2..13 of its 16 by 16 cell.
    const char* rows[13] = {"..rrr...rrr..", ".rpprr.rrrrR.", "rppprrrrrrrrR", "rpprrrrrrrrrR",
                            "rprrrrrrrrrrR", "rrrrrrrrrrrrR", ".rrrrrrrrrrR.", "..rrrrrrrrR..",
                            "...rrrrrrR...", "....rrrrR....", ".....rrR.....", "......R......",
                            "............."};
    ALLEGRO_COLOR empty = al_map_rgb(58, 24, 30), emptyEdge = al_map_rgb(40, 16, 22);
    // Only the first twelve rows are drawn. `level` therefore counts drained rows from the top,
    // and level 12 or more leaves the whole heart dark.
    for (int j = 0; j < 12; ++j)
        for (int i = 0; rows[j][i]; ++i) {
            char ch = rows[j][i];
            if (ch == '.') continue;
            ALLEGRO_COLOR c = palette().colour[static_cast<int>(ch)];
            // A heart that is not bright swaps its 'p' highlight for plain red, so it looks duller
            // without changing shape.
            if (!bright && ch == 'p') c = palette().colour['r'];
            // Drained rows override every colour, but the 'R' edge stays a shade darker than the
            // inside, so the empty shell keeps its rim.
            if (j < level) c = ch == 'R' ? emptyEdge : empty;
            px(x + 1 + i, y + 2 + j, c);
        }
}

// ---- the mouse cursor ----

void crosshair(int x, int y) {
    ALLEGRO_COLOR white = palette().colour['w'];
    // 64 points around a radius-5 circle, rounded to whole pixels, hit every pixel of the ring.
    // Points that land on the same pixel just redraw it.
    for (int a = 0; a < 64; ++a) {
        float t = a * 6.2832f / 64;
        int cx = x + 8 + static_cast<int>(std::lround(5 * std::cos(t)));
        int cy = y + 8 + static_cast<int>(std::lround(5 * std::sin(t)));
        px(cx, cy, white);
    }
    // Each tick runs from one pixel in from the cell edge to the ring. The top tick covers rows
    // y+1 to y+3, and the ring's top is at y+3 (8 - 5), so tick and ring meet. Row 0 and column 0
    // stay free for the outline.
    for (int k = 1; k <= 3; ++k) {
        px(x + 8, y + k, white);
        px(x + 8, y + 15 - k + 1, white);
        px(x + k, y + 8, white);
        px(x + 15 - k + 1, y + 8, white);
    }
    // The red centre pixel marks (8, 8), the point the crosshair is centred on.
    px(x + 8, y + 8, palette().colour['r']);
}

// ---- timed pickups ----

// A spiky badge with the damage factor written on it.
void damageBadge(int x, int y, const std::string& factor, ALLEGRO_COLOR outer, ALLEGRO_COLOR inner) {
    // Eight spokes are spaced 0.7854 rad (45 degrees) apart and turned by 0.39 rad so they fall
    // between the axes. Rounded at length 7.4, they reach at most 7 pixels from the centre, which
    // stays inside the 16-pixel cell. The discs drawn next cover their inner parts, leaving only
    // the spiky tips.
    for (int k = 0; k < 8; ++k) {
        float t = k * 0.7854f + 0.39f;
        line(x + 8, y + 8, x + 8 + static_cast<int>(std::lround(7.4f * std::cos(t))),
             y + 8 + static_cast<int>(std::lround(7.4f * std::sin(t))), outer);
    }
    disc(x + 8, y + 8, 6, outer);
    disc(x + 8, y + 8, 5, inner);
    // The text is centred on column 8 by half its width, rounded down by integer division. Its 5
    // rows, starting at y+6, straddle the centre row 8.
    int w = tinyTextWidth(factor);
    tinyText(factor, x + 8 - w / 2, y + 6, palette().colour['w']);
}

void shield(int x, int y) {
    sprite({"................", "..GGGGGGGGGGGG..", "..GvvvvvvvvvuG..", "..GvwuuuuuuuuG..",
            "..GvwuuvvuuuuG..", "..GvuuvwwvuuuG..", "..GvuuvwwvuuUG..", "..GvuuuvvuuuUG..",
            "..GGuuuuuuuUG...", "...GuuuuuuuUG...", "...GGuuuuuUGG...", "....GGuuuUGG....",
            ".....GGuUGG.....", "......GGGG......", "................", "................"},
           x, y, palette());
}

void berserk(int x, int y) {
    sprite({"................", "..R..........R..", "..rR..rrrr..Rr..", "...rrrrrrrrrrR..",
            "..rrrrrrrrrrrrR.", "..rkkkrrrrkkkrR.", "..rrykkrrkkyrrR.", "..rrrkrrrrkrrrR.",
            "..rrrrrRRrrrrrR.", "...rrrrrrrrrrR..", "...rwkwkwkwkrR..", "...rkwkwkwkwrR..",
            "....rrrrrrrrR...", ".....RRRRRR.....", "................", "................"},
           x, y, palette());
}

void bonusShot(int x, int y) {
    sprite({"................", "..........q.....", ".........qqq....", "..........q.....",
            "................", "......oo........", ".....ooOO.......", "....yYoOO.......",
            "...yYYYO........", "..yYYYYY........", "..YYYYY.........", "..YYYY..........",
            "...YY...........", "................", "................", "................"},
           x, y, palette());
}

// Drawn in columns 0 to 14 only: column 15 belongs to the ghost's cell.
void lightning(int x, int y) {
    sprite({".........yyyy..", "........yyyy...", ".......yyyy....", "......yyyy.....", ".....yyyy......",
            "....yyyyyyyy...", "...yyyyyyyy....", "........yyy....", ".......yyy.....", "......yyy......",
            ".....yyy.......", "....yyY........", "...yyY.........", "...yY..........", "...Y...........",
            "..............."},
           x, y, palette());
}

void ghost(int x, int y) {
    sprite({"................", ".....wwwww......", "....wwwwwwwG....", "...wwwwwwwwwG...",
            "...wwkkwwkkwG...", "...wwkkwwkkwG...", "...wwwwwwwwwG...", "...wwwwkkwwwG...",
            "...wwwwkkwwwG...", "...wwwwwwwwwG...", "...wwwwwwwwwG...", "...wwwwwwwwwG...",
            "...wwGwwGwwGG...", "...wG.wG.wG.G...", "................", "................"},
           x, y, palette());
}

void skull(int x, int y) {
    sprite({"................", "....wwwwwww.....", "...wwwwwwwwwG...", "...wwwwwwwwwG...",
            "...wkkwwwkkwG...", "...wkkwwwkkwG...", "...wwwwkwwwwG...", "....wwwwwwwG....",
            ".....wkwkwG.....", "G....wwwwwG....G", "wGG.........GGw.", ".wwGG.....GGww..",
            "...wwGG.GGww....", ".....wwGww......", "...GGww.wwGG....", ".GGww.....wwGG.."},
           x, y, palette());
}

void flame(int x, int y) {
    sprite({"................", ".......o........", "......oo........", "......ooo.......",
            ".....oooo..q....", ".....oyoo.qqq...", "....ooyyoo.q....", "...ooyyyoo......",
            "...oyyyyyoo.....", "..ooyywyyoo.....", "..oyywwwyyo.....", "..oyywwwyyo.....",
            "..ooyywyyoo.....", "...ooyyyoo......", "....ooooo.......", "................"},
           x, y, palette());
}

void medkit(int x, int y) {
    sprite({"................", "................", "......GGGG......", "......G..G......",
            "..wwwwwwwwwwww..", "..wwwwwrrwwwwG..", "..wwwwwrrwwwwG..", "..wwwrrrrrrwwG..",
            "..wwwrrrrrrwwG..", "..wwwwwrrwwwwG..", "..wwwwwrrwwwwG..", "..wwwwwwwwwwwG..",
            "..GGGGGGGGGGGG..", "................", "................", "................"},
           x, y, palette());
}

void star(int x, int y) {
    sprite({".......yY.......", ".......yY.......", "......yyYY......", "......yyYY......",
            ".....yyyYYY.....", "yyyyyyywYYYYYYYY", ".yyyyyywwYYYYYY.", "..yyyyyyYYYYYY..",
            "...yyyyyYYYYY...", "....yyyyYYYY....", "....yyyyYYYY....", "...yyyyy.YYYY...",
            "...yyy....YYY...", "..yyy......YYY..", "..yy........YY..", "................"},
           x, y, palette());
}

// ---- the kill count and tally figures, 16 by 20 ----

void zombieHead(int x, int y) {
    sprite({"................", "....XXXXXXX.....", "...XxxxxxxxX....", "..XxxxxxxxxxX...",
            "..XxxxXxxxxxX...", "..XxkkxxxkkxX...", "..XxkyxxxykxX...", "..XxxxxXxxxxX...",
            "..XxxxxxxxxxX...", "...XxnnnnnxX....", "...XxnwnwnxX....", "....XxxxxxX.....",
            "....XXxxxXX.....", "..ggggXxXgggg...", ".gggggRXRggggg..", ".ggKgggRgggKgg..",
            ".gggggRrRggggg..", ".ggKggRRRgggKg..", ".ggggggRggggggg.", "................"},
           x, y, palette());
}

void officeWorker(int x, int y) {
    sprite({"................", "....BBBBBBB.....", "...BBBBBBBBB....", "..BBsssssssBB...",
            "..BssssssssSB...", "..ssskssskssS...", "..ssssssssssS...", "..sssssSsssSS...",
            "...sssssssSS....", "...ssszzzsSS....", "....sssssSS.....", ".....SSSSS......",
            "..wwwwwwwwwww...", ".wwwwwuuuwwwww..", ".wwwwwwuwwwwGw..", ".wwGwwwuwwwwGw..",
            ".wwwwwuuuwwwww..", ".wwGwwwuwwwwGw..", ".wwwwwwwwwwwww..", "................"},
           x, y, palette());
}

// Greys the weapon row into the row below it: what the player does not own yet.
void greyCopy(ALLEGRO_BITMAP* sheet, int x, int y, int w, int h, int dy) {
    // Pixels are read from `sheet` but written through `px` to the current target. The two must be
    // the same bitmap for the grey copy to land on the sheet.
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            unsigned char r, g, b, a;
            al_unmap_rgba(al_get_pixel(sheet, i, j), &r, &g, &b, &a);
            // Transparent source pixels are skipped, so the grey row keeps the same see-through
            // background as the coloured row.
            if (!a) continue;
            // Luminance is weighted 30/59/11 and then squeezed into 40..154, with blue raised by 4
            // for a cool grey. The outline colour (18, 14, 20) gives lum 15 and v = 40 + 15*45/100
            // = 46, so outlines stay dark in the grey row.
            int lum = (r * 30 + g * 59 + b * 11) / 100;
            int v = 40 + lum * 45 / 100;
            px(i, j + dy, al_map_rgb(v, v, v + 4));
        }
}

// The mark under the weapon in hand: an amber tile with a bright rim.
void selectionMark(int x, int y) {
    // Taking the arguments as x, y, width, height, the two overlapping rects cover the 16 by 16
    // tile except its four corner pixels. The bright rim sits one pixel inside, and the four
    // pixels after it set the rim's own corners back to amber so the rim looks rounded.
    rect(x + 1, y, 14, 16, al_map_rgb(92, 70, 20));
    rect(x, y + 1, 16, 14, al_map_rgb(92, 70, 20));
    frame(x + 1, y + 1, 14, 14, al_map_rgb(236, 196, 64));
    px(x + 1, y + 1, al_map_rgb(92, 70, 20));
    px(x + 14, y + 1, al_map_rgb(92, 70, 20));
    px(x + 1, y + 14, al_map_rgb(92, 70, 20));
    px(x + 14, y + 14, al_map_rgb(92, 70, 20));
}

} // namespace

bool makeHudSheet(const DataContext& ctx) {
    ALLEGRO_BITMAP* sheet = newCanvas(256, 128);
    void (*weapons[9])(int, int) = {fist,    bat,          chainsaw, handgun, katana,
                                    shotgun, flamethrower, molotov,  uzi};
    // Each weapon is outlined before `greyCopy` runs, so the greyed row copies the outlines too.
    for (int i = 0; i < 9; ++i) {
        weapons[i](16 * i, 0);
        outline(16 * i, 0, 16, 16);
    }
    // 144 is nine cells of 16, exactly the weapon row. The 20-pixel-tall figures at x 160 and 176
    // reach down to row 19 but lie outside this width, so they are not copied.
    greyCopy(sheet, 0, 0, 144, 16, 16);
    for (int i = 0; i < 9; ++i)
        selectionMark(16 * i, 32);

    // These two figures are 20 pixels tall, so their outline boxes take in four rows below the
    // first row of cells.
    zombieHead(160, 0);
    outline(160, 0, 16, 20);
    officeWorker(176, 0);
    outline(176, 0, 16, 20);

    // ammunition by weapon column, then the heart pickup
    const std::pair<int, void (*)(int, int)> ammo[] = {{32, jerrycan}, {48, bullets},  {80, shells},
                                                       {96, propane},  {112, bottles}, {128, magazine}};
    for (const auto& a : ammo)
        a.second(a.first, 48);
    // The pickup heart is drawn full (level 0) and bright, the same as the first health step.
    heart(144, 48, 0, true);
    for (const auto& a : ammo)
        outline(a.first, 48, 16, 16);
    outline(144, 48, 16, 16);

    // health from full to nearly gone: the heart drains a row or so per step
    for (int k = 0; k < 10; ++k) {
        // The drained-row count is 0 for k = 0, then 1 + k*11/10: k = 1 gives 2, k = 2 gives 3, up
        // to k = 9 giving 10. No step has exactly one row drained, and the last step keeps only
        // the two bottom rows. Only the first three hearts keep their highlight.
        heart(16 * k, 80, k == 0 ? 0 : 1 + k * 11 / 10, k < 3);
        outline(16 * k, 80, 16, 16);
    }

    crosshair(0, 96);
    outline(0, 96, 16, 16);

    // timed pickups; the speed icon is outlined in 15 columns so column 127 stays clear
    shield(0, 112);
    // The factor is written on each badge, and the colour pair darkens or shifts with it; the x10
    // badge uses purple.
    damageBadge(16, 112, "x2", al_map_rgb(242, 132, 32), al_map_rgb(178, 82, 22));
    damageBadge(32, 112, "x3", al_map_rgb(230, 70, 30), al_map_rgb(160, 40, 20));
    damageBadge(48, 112, "x4", al_map_rgb(216, 42, 38), al_map_rgb(132, 20, 22));
    damageBadge(64, 112, "x10", al_map_rgb(156, 64, 188), al_map_rgb(92, 30, 120));
    berserk(80, 112);
    bonusShot(96, 112);
    lightning(112, 112);
    ghost(127, 112);
    skull(144, 112);
    flame(160, 112);
    medkit(176, 112);
    star(208, 112);
    // Columns 112 and 127 are outlined separately just below, and column 192 has no icon.
    const int cells[] = {0, 16, 32, 48, 64, 80, 96, 144, 160, 176, 208};
    for (int cx : cells)
        outline(cx, 112, 16, 16);
    // A 15-wide box ends at column 126, so the lightning's outline never writes column 127, where
    // the ghost's cell begins. The ghost's box starts at 127, so it never reads or rings the
    // lightning either.
    outline(112, 112, 15, 16);
    outline(127, 112, 16, 16);

    // The sheet is destroyed whether or not the save succeeds. The caller learns of a failure only
    // through the returned flag.
    bool ok = saveImage(ctx, "UI.png", sheet);
    al_destroy_bitmap(sheet);
    return ok;
}

} // namespace startup
