// The four menu backgrounds, 400 by 240. Only the middle 320 columns always show, and the menus
// write white text over them, so every scene stays dark with its brightest parts small.
//   menu.png       the city at night: towers with lit office windows, a crowd in the street
//   menu2.png      the cubicle floor: an aisle between partitions, lights failing, the dead coming
//   menu3.png      the boardroom: the long table, the window on the city, the chairman
//   menu_main.png  the title over a zombie against the moon; the buttons' area stays plain
#include <algorithm>
#include <cmath>

#include "Startup.h"

namespace startup {
namespace {

const int W = 400, H = 240;

// A simple one-point perspective: X across, Y up from the floor, Z into the picture.
struct View {
    float vx, vy; // vanishing point
    float camH;   // eye height
    float f;      // focal length in pixels
    int sx(float x, float z) const { return static_cast<int>(std::lround(vx + x * f / z)); }
    int sy(float y, float z) const { return static_cast<int>(std::lround(vy + (camH - y) * f / z)); }
};

struct P3 {
    float x, y, z;
};

// A flat four-cornered face in the scene.
void face(const View& v, P3 a, P3 b, P3 c, P3 d, ALLEGRO_COLOR col) {
    fillPoly({v.sx(a.x, a.z), v.sy(a.y, a.z), v.sx(b.x, b.z), v.sy(b.y, b.z), v.sx(c.x, c.z), v.sy(c.y, c.z),
              v.sx(d.x, d.z), v.sy(d.y, d.z)},
             col);
}

void edge(const View& v, P3 a, P3 b, ALLEGRO_COLOR col) {
    line(v.sx(a.x, a.z), v.sy(a.y, a.z), v.sx(b.x, b.z), v.sy(b.y, b.z), col);
}

// Colour faded toward the darkness of the room with distance.
ALLEGRO_COLOR fog(ALLEGRO_COLOR c, float z, float zFar) {
    return mix(c, rgb(6, 6, 9), z / zFar * 0.8f);
}

// A patterned disc: the dither at `level` decides which pixels take the colour.
void ditherDisc(int cx, int cy, int r, int level, ALLEGRO_COLOR c) {
    for (int j = -r; j <= r; ++j)
        for (int i = -r; i <= r; ++i)
            if (i * i + j * j <= r * r) ditherRect(cx + i, cy + j, 1, 1, level, c);
}

// A splash of blood lying on a surface seen at a slant: a blot and a few drops round it.
void splat(ArtRandom& rng, int cx, int cy, int r, ALLEGRO_COLOR c) {
    r = std::max(1, r);
    ellipse(cx, cy, r, std::max(1, r / 2), c);
    for (int k = 0; k < 5; ++k) {
        int dx = rng.range(-2 * r, 2 * r), dy = rng.range(-r, r) / 2;
        ellipse(cx + dx, cy + dy, std::max(0, r / 3), 0, c);
    }
}

// Darkens the picture toward its edges so the corners fall away into black.
void vignette() {
    ALLEGRO_COLOR black = rgb(0, 0, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float dx = (x - W / 2.0f) / (W / 2.0f), dy = (y - H / 2.0f) / (H / 2.0f);
            float d = dx * dx * 0.7f + dy * dy * 0.5f;
            int level = static_cast<int>((d - 0.55f) * 12.0f);
            if (level > 0) ditherRect(x, y, 1, 1, std::min(level, 12), black);
        }
}

// A crowd of the dead across the bottom of a scene.
void crowd(ArtRandom& rng, int x0, int x1, int footY, int minH, int maxH, ALLEGRO_COLOR c) {
    for (int x = x0; x < x1; x += rng.range(7, 15)) {
        int h = rng.range(minH, maxH);
        zombieFigure(x, footY + rng.range(0, 3), h, rng.range(0, 3) == 0 ? -1 : 1, rng.range(0, 5), c);
    }
}

// A moon with a faint halo and a few dark seas.
void moon(int cx, int cy, int r, ALLEGRO_COLOR face, ALLEGRO_COLOR halo) {
    ditherDisc(cx, cy, r + 7, 4, halo);
    ditherDisc(cx, cy, r + 3, 8, halo);
    disc(cx, cy, r, face);
    ALLEGRO_COLOR sea = shade(face, -28);
    disc(cx - r / 3, cy - r / 4, r / 4, sea);
    disc(cx + r / 4, cy + r / 3, r / 5, sea);
    disc(cx + r / 3, cy - r / 3, r / 7, sea);
    ditherDisc(cx + r / 5, cy + r / 5, r - 2, 3, shade(face, -20));
}

// ---- menu.png: the city at night ----
void cityScene() {
    ArtRandom rng(1101);
    ditherGradient(0, 0, W, 212, rgb(5, 5, 14), rgb(52, 18, 28), 9);
    speckle(rng, 0, 0, W, 110, 90, rgb(60, 60, 80));
    speckle(rng, 0, 0, W, 80, 14, rgb(120, 118, 130));
    moon(322, 44, 15, rgb(150, 72, 58), rgb(54, 22, 34));

    Skyline far{40, 95, 10, 22, rgb(22, 17, 32), rgb(56, 48, 34), rgb(74, 26, 26), 16, 1, 2, 2, 3};
    skyline(rng, 0, W, 196, far);
    // smoke from a fire somewhere downtown
    for (int k = 0; k < 16; ++k)
        ditherDisc(92 + k * 3 + (k % 3), 150 - k * 7, 6 + k / 2, 5, rgb(34, 24, 34));
    Skyline mid{70, 140, 18, 34, rgb(12, 11, 21), rgb(100, 86, 44), rgb(120, 28, 22), 22, 2, 3, 2, 3};
    skyline(rng, 0, W, 210, mid);

    // our tower in the middle, taller than the rest, its floors lit and some of them bloody
    int tx = 176, tw = 48, top = 34;
    rect(tx, top, tw, 210 - top, rgb(9, 9, 17));
    rect(tx + 8, top - 8, tw - 16, 8, rgb(9, 9, 17));
    line(tx + tw / 2, top - 9, tx + tw / 2, top - 22, rgb(9, 9, 17));
    px(tx + tw / 2, top - 23, rgb(200, 30, 30));
    for (int wy = top + 4; wy < 200; wy += 6)
        for (int wx = tx + 3; wx < tx + tw - 4; wx += 5) {
            int roll = rng.range(0, 99);
            if (roll < 26)
                rect(wx, wy, 3, 3, rgb(104, 92, 48));
            else if (roll < 30)
                rect(wx, wy, 3, 3, rgb(118, 24, 20));
            else if (roll < 33) {
                rect(wx, wy, 3, 3, rgb(104, 92, 48));
                px(wx + 1, wy + 1, rgb(10, 10, 12)); // a head at the glass
                px(wx + 1, wy + 2, rgb(10, 10, 12));
            }
        }
    // a floor on fire
    for (int wx = tx + 3; wx < tx + tw - 4; wx += 5)
        rect(wx, top + 52, 3, 3, rgb(200, 96, 30));
    ditherRect(tx - 4, top + 46, tw + 8, 14, 3, rgb(120, 50, 20));

    // the street, lit from behind by burning cars
    ditherGradient(0, 206, W, 34, rgb(46, 18, 14), rgb(8, 5, 6), 6);
    for (int k = 0; k < 3; ++k) {
        int cx = 70 + k * 130;
        ditherDisc(cx, 214, 16, 4, rgb(110, 44, 16));
        ditherDisc(cx, 214, 9, 8, rgb(140, 64, 20));
        // the burnt-out car and its flames
        rect(cx - 12, 214, 24, 6, rgb(14, 10, 12));
        fillPoly({cx - 7, 214, cx - 4, 209, cx + 5, 209, cx + 8, 214}, rgb(14, 10, 12));
        disc(cx - 7, 220, 2, rgb(6, 4, 6));
        disc(cx + 7, 220, 2, rgb(6, 4, 6));
        for (int f = 0; f < 4; ++f) {
            int fx = cx - 5 + f * 3 + rng.range(0, 1), fh = rng.range(4, 9);
            fillPoly({fx - 2, 210, fx + 2, 210, fx, 210 - fh}, rgb(230, 120, 30));
            fillPoly({fx - 1, 210, fx + 1, 210, fx, 212 - fh}, rgb(255, 210, 80));
        }
    }
    crowd(rng, -4, W + 4, 236, 14, 24, rgb(3, 2, 4));
    vignette();
}

// ---- menu2.png: the cubicle floor ----
void cubicleScene() {
    ArtRandom rng(1102);
    const View v{150.0f, 96.0f, 1.6f, 140.0f};
    const float zFar = 20.0f, zNear = 0.6f;
    rect(0, 0, W, H, rgb(14, 14, 18));
    // floor: a dark carpet with an aisle runner
    face(v, {-8, 0, zNear}, {8, 0, zNear}, {8, 0, zFar}, {-8, 0, zFar}, rgb(22, 24, 32));
    face(v, {-1.2f, 0, zNear}, {1.2f, 0, zNear}, {1.2f, 0, zFar}, {-1.2f, 0, zFar}, rgb(30, 26, 32));
    for (float z = 1.0f; z < zFar; z *= 1.35f)
        edge(v, {-1.2f, 0, z}, {1.2f, 0, z}, rgb(24, 21, 27));
    // ceiling tiles
    for (float x = -7.5f; x <= 7.6f; x += 1.5f)
        edge(v, {x, 2.8f, zNear}, {x, 2.8f, zFar}, rgb(20, 20, 25));
    for (float z = 1.0f; z < zFar; z += 1.5f)
        edge(v, {-8, 2.8f, z}, {8, 2.8f, z}, rgb(20, 20, 25));
    // the back wall with the exit, the only steady light on the floor
    face(v, {-8, 0, zFar}, {8, 0, zFar}, {8, 2.8f, zFar}, {-8, 2.8f, zFar}, rgb(22, 24, 28));
    ditherDisc(v.sx(0, zFar), v.sy(1.2f, zFar), 22, 5, rgb(24, 46, 32));
    ditherDisc(v.sx(0, zFar), v.sy(1.2f, zFar), 12, 9, rgb(28, 56, 38));
    face(v, {-0.5f, 0, zFar}, {0.5f, 0, zFar}, {0.5f, 2.1f, zFar}, {-0.5f, 2.1f, zFar}, rgb(12, 14, 14));
    int ex = v.sx(0, zFar) - bigTextWidth("EXIT", 1) / 2, ey = v.sy(2.6f, zFar) - 4;
    rect(ex - 2, ey - 2, bigTextWidth("EXIT", 1) + 4, 11, rgb(10, 30, 14));
    bigText("EXIT", ex, ey, 1, rgb(60, 200, 90));

    // side walls with the night outside the windows
    for (int side = -1; side <= 1; side += 2) {
        float x = 8.0f * side;
        face(v, {x, 0, zNear}, {x, 0, zFar}, {x, 2.8f, zFar}, {x, 2.8f, zNear}, rgb(20, 20, 26));
        for (float z = 1.2f; z < zFar - 1.0f; z += 2.0f)
            face(v, {x, 1.0f, z}, {x, 1.0f, z + 1.4f}, {x, 2.4f, z + 1.4f}, {x, 2.4f, z},
                 fog(rgb(16, 20, 42), z, zFar));
    }

    // fluorescent panels over the aisle and the desks: most are dead, two still flicker
    for (float z = 2.0f; z < zFar - 0.5f; z += 2.5f)
        for (int col = -1; col <= 1; ++col) {
            float x = col * 3.5f;
            int roll = rng.range(0, 9);
            ALLEGRO_COLOR c = roll < 2 ? rgb(120, 126, 108) : (roll < 3 ? rgb(70, 74, 64) : rgb(32, 33, 34));
            face(v, {x - 0.5f, 2.8f, z}, {x + 0.5f, 2.8f, z}, {x + 0.5f, 2.8f, z + 0.9f},
                 {x - 0.5f, 2.8f, z + 0.9f}, fog(c, z, zFar));
        }

    // cubicles on both sides of the aisle, drawn from the far end forward
    const float partH = 1.25f;
    for (float z = zFar - 2.5f; z > 0.9f; z -= 2.5f) {
        for (int side = -1; side <= 1; side += 2) {
            float xIn = 1.2f * side, xOut = 8.0f * side;
            ALLEGRO_COLOR fabric = fog(rgb(44, 48, 64), z, zFar);
            ALLEGRO_COLOR darkFabric = fog(rgb(30, 32, 44), z, zFar);
            ALLEGRO_COLOR trim = fog(rgb(76, 78, 88), z, zFar);
            // the divider between this cubicle and the next one toward us
            face(v, {xIn, 0, z}, {xOut, 0, z}, {xOut, partH, z}, {xIn, partH, z}, darkFabric);
            edge(v, {xIn, partH, z}, {xOut, partH, z}, trim);
            // a monitor on the desk behind the divider, some still on
            float mx = side * 3.2f, mz = z + 0.4f;
            bool on = rng.range(0, 2) == 0;
            face(v, {mx - 0.35f, partH, mz}, {mx + 0.35f, partH, mz}, {mx + 0.35f, partH + 0.45f, mz},
                 {mx - 0.35f, partH + 0.45f, mz}, fog(on ? rgb(30, 54, 88) : rgb(16, 16, 20), z, zFar));
            // the aisle wall with the cubicle's opening
            face(v, {xIn, 0, z + 1.6f}, {xIn, 0, z + 2.5f}, {xIn, partH, z + 2.5f}, {xIn, partH, z + 1.6f},
                 fabric);
            edge(v, {xIn, partH, z + 1.6f}, {xIn, partH, z + 2.5f}, trim);
            edge(v, {xIn, 0, z + 1.6f}, {xIn, partH, z + 1.6f}, trim);
        }
    }
    // blood dragged along the aisle
    for (float z = 1.2f; z < 14.0f; z *= 1.12f) {
        float x = 0.25f + 0.15f * std::sin(z * 1.3f);
        splat(rng, v.sx(x, z), v.sy(0, z), static_cast<int>(8.0f / z), rgb(70, 12, 14));
    }
    // papers on the carpet
    for (int k = 0; k < 9; ++k) {
        float x = rng.range(-110, 110) / 100.0f, z = rng.range(15, 90) / 10.0f;
        face(v, {x, 0, z}, {x + 0.3f, 0, z}, {x + 0.3f, 0, z + 0.2f}, {x, 0, z + 0.2f},
             fog(rgb(96, 96, 90), z, zFar));
    }
    // the dead coming down the aisle toward us, black against the exit light
    const float zs[] = {17.0f, 13.0f, 10.5f, 7.0f, 4.2f};
    const float xs[] = {0.2f, -0.5f, 0.6f, -0.3f, 0.7f};
    for (int k = 0; k < 5; ++k) {
        int h = static_cast<int>(1.75f * v.f / zs[k]);
        int x = v.sx(xs[k], zs[k]), y = v.sy(0, zs[k]);
        int dir = k == 1 ? 1 : -1;
        ALLEGRO_COLOR rim = fog(rgb(60, 96, 70), zs[k], zFar);
        zombieFigure(x - 1, y, h, dir, k, rim);
        zombieFigure(x + 1, y, h, dir, k, rim);
        zombieFigure(x, y - 1, h, dir, k, rim);
        zombieFigure(x, y, h, dir, k, rgb(4, 4, 6));
    }
    vignette();
}

// ---- menu3.png: the boardroom ----

// A high-backed leather chair beside the table at depth z, on the `side` of the table.
void chair(const View& v, float z, int side, float zFar) {
    ALLEGRO_COLOR leather = fog(rgb(26, 20, 22), z, zFar), edgeCol = fog(rgb(62, 50, 50), z, zFar);
    float xSeat = 1.55f * side, xBack = 2.1f * side;
    face(v, {xSeat, 0.48f, z - 0.3f}, {xBack, 0.48f, z - 0.3f}, {xBack, 0.48f, z + 0.3f},
         {xSeat, 0.48f, z + 0.3f}, leather);
    face(v, {xBack, 0.45f, z - 0.32f}, {xBack, 0.45f, z + 0.32f}, {xBack, 1.5f, z + 0.28f},
         {xBack, 1.5f, z - 0.28f}, shade(leather, 6));
    edge(v, {xBack, 1.5f, z - 0.28f}, {xBack, 1.5f, z + 0.28f}, edgeCol);
    edge(v, {xBack, 0.45f, z - 0.32f}, {xBack, 1.5f, z - 0.28f}, edgeCol);
}

void boardroomScene() {
    ArtRandom rng(1103);
    const View v{200.0f, 84.0f, 1.55f, 150.0f};
    const float zFar = 7.0f, zNear = 0.5f, wallX = 4.5f, ceil = 2.9f;
    ALLEGRO_COLOR wood = rgb(40, 23, 16);
    // floor, ceiling and its dead lamps
    face(v, {-wallX, 0, zNear}, {wallX, 0, zNear}, {wallX, 0, zFar}, {-wallX, 0, zFar}, rgb(22, 17, 19));
    for (float z = 1.0f; z < zFar; z += 0.7f)
        edge(v, {-wallX, 0, z}, {wallX, 0, z}, rgb(18, 14, 16));
    face(v, {-wallX, ceil, zNear}, {wallX, ceil, zNear}, {wallX, ceil, zFar}, {-wallX, ceil, zFar},
         rgb(15, 13, 15));
    for (float z = 1.5f; z < zFar; z += 1.6f)
        face(v, {-0.8f, ceil, z}, {0.8f, ceil, z}, {0.8f, ceil, z + 0.5f}, {-0.8f, ceil, z + 0.5f},
             fog(rgb(40, 38, 36), z, zFar));
    // wood-panelled side walls with a rail
    for (int side = -1; side <= 1; side += 2) {
        float x = wallX * side;
        face(v, {x, 0, zNear}, {x, 0, zFar}, {x, ceil, zFar}, {x, ceil, zNear}, wood);
        for (float z = 1.0f; z < zFar; z += 0.8f)
            edge(v, {x, 0, z}, {x, ceil, z}, rgb(28, 15, 10));
        edge(v, {x, 1.0f, zNear}, {x, 1.0f, zFar}, rgb(60, 36, 24));
    }
    // the quarterly chart on the left wall: every line goes down
    face(v, {-4.45f, 1.3f, 4.4f}, {-4.45f, 1.3f, 6.4f}, {-4.45f, 2.4f, 6.4f}, {-4.45f, 2.4f, 4.4f},
         rgb(74, 74, 70));
    const float chart[] = {2.25f, 2.05f, 2.15f, 1.8f, 1.85f, 1.4f};
    for (int k = 0; k + 1 < 6; ++k)
        edge(v, {-4.4f, chart[k], 4.6f + k * 0.33f}, {-4.4f, chart[k + 1], 4.6f + (k + 1) * 0.33f},
             rgb(170, 30, 26));

    // the back wall's window over the city
    face(v, {-wallX, 0, zFar}, {wallX, 0, zFar}, {wallX, ceil, zFar}, {-wallX, ceil, zFar}, shade(wood, -8));
    int wx0 = v.sx(-3.6f, zFar), wx1 = v.sx(3.6f, zFar), wy0 = v.sy(2.6f, zFar), wy1 = v.sy(0.8f, zFar);
    al_set_clipping_rectangle(wx0, wy0, wx1 - wx0, wy1 - wy0);
    ditherGradient(wx0, wy0, wx1 - wx0, wy1 - wy0, rgb(8, 10, 26), rgb(48, 22, 36), 5);
    speckle(rng, wx0, wy0, wx1 - wx0, 14, 16, rgb(70, 70, 90));
    Skyline city{8, 26, 5, 12, rgb(14, 12, 24), rgb(92, 80, 42), rgb(120, 30, 24), 18, 1, 1, 1, 2};
    skyline(rng, wx0, wx1, wy1, city);
    al_set_clipping_rectangle(0, 0, W, H);
    for (float x = -3.6f; x <= 3.7f; x += 1.2f)
        edge(v, {x, 0.8f, zFar}, {x, 2.6f, zFar}, rgb(22, 20, 22));
    frame(wx0 - 1, wy0 - 1, wx1 - wx0 + 2, wy1 - wy0 + 2, rgb(22, 20, 22));
    // one pane cracked
    int kx = v.sx(2.3f, zFar), ky = v.sy(1.9f, zFar);
    line(kx, ky, kx + 7, ky - 6, rgb(110, 110, 120));
    line(kx, ky, kx - 5, ky + 7, rgb(110, 110, 120));
    line(kx, ky, kx + 6, ky + 4, rgb(90, 90, 100));
    line(kx, ky, kx - 6, ky - 3, rgb(90, 90, 100));

    // the chairman at the head of the table, black against the city, still in his tie
    int hx = v.sx(0, 6.4f), hy = v.sy(0, 6.4f);
    int hh = static_cast<int>(2.3f * v.f / 6.4f);
    zombieFigure(hx, hy, hh, 1, 2, rgb(4, 3, 5));
    fillPoly({hx + 1, hy - hh * 76 / 100, hx + 4, hy - hh * 76 / 100, hx + 4, hy - hh * 58 / 100, hx + 2,
              hy - hh * 55 / 100},
             rgb(140, 20, 20));

    // chairs along the table, from the far end forward; some were knocked over
    for (float z = 5.6f; z > 1.6f; z -= 1.0f)
        for (int side = -1; side <= 1; side += 2) {
            if (rng.range(0, 4) == 0) {
                face(v, {1.7f * side, 0, z - 0.3f}, {2.8f * side, 0, z - 0.3f},
                     {2.8f * side, 0.25f, z + 0.3f}, {1.7f * side, 0.25f, z + 0.3f},
                     fog(rgb(26, 20, 22), z, zFar));
                continue;
            }
            chair(v, z, side, zFar);
        }
    // the table, its far end reflecting the window
    const float tx = 1.3f, ty = 0.77f, tz0 = 1.15f, tz1 = 6.0f;
    face(v, {-tx, ty, tz0}, {tx, ty, tz0}, {tx, ty, tz1}, {-tx, ty, tz1}, rgb(56, 27, 18));
    face(v, {-tx, ty - 0.1f, tz0}, {tx, ty - 0.1f, tz0}, {tx, ty, tz0}, {-tx, ty, tz0}, rgb(30, 14, 9));
    face(v, {-0.5f, ty, 3.6f}, {0.5f, ty, 3.6f}, {0.5f, ty, tz1}, {-0.5f, ty, tz1}, rgb(64, 33, 23));
    for (float z = 4.0f; z < tz1; z += 0.5f)
        edge(v, {-0.4f, ty, z}, {0.4f, ty, z}, rgb(78, 44, 32));
    edge(v, {-tx, ty, tz0}, {tx, ty, tz0}, rgb(92, 52, 32));
    edge(v, {-tx, ty, tz0}, {-tx, ty, tz1}, rgb(74, 40, 26));
    edge(v, {tx, ty, tz0}, {tx, ty, tz1}, rgb(74, 40, 26));
    // papers, cups and what is left of the meeting
    for (int k = 0; k < 12; ++k) {
        float x = rng.range(-110, 80) / 100.0f, z = rng.range(14, 55) / 10.0f;
        face(v, {x, ty, z}, {x + 0.3f, ty, z}, {x + 0.3f, ty, z + 0.22f}, {x, ty, z + 0.22f},
             fog(rgb(100, 98, 92), z, zFar));
    }
    for (int k = 0; k < 5; ++k) {
        float x = (k % 2 ? 0.9f : -1.0f), z = 1.6f + k * 0.8f;
        int cw = std::max(2, static_cast<int>(14 / z)), ch = std::max(2, static_cast<int>(18 / z));
        rect(v.sx(x, z), v.sy(ty, z) - ch, cw, ch, fog(rgb(116, 112, 100), z, zFar));
        rect(v.sx(x, z), v.sy(ty, z) - ch, cw, 1, fog(rgb(50, 30, 20), z, zFar));
    }
    for (int k = 0; k < 7; ++k) {
        float x = rng.range(-100, 100) / 100.0f, z = rng.range(15, 50) / 10.0f;
        splat(rng, v.sx(x, z), v.sy(ty, z), static_cast<int>(12 / z), rgb(88, 10, 12));
    }
    vignette();
}

// ---- menu_main.png: the title ----

// "MORVANE" in big bevelled blood-red letters with drips, centred at cx with its top at y.
void title(int cx, int y) {
    const std::string name = "MORVANE";
    const int scale = 6;
    int w = bigTextWidth(name, scale), h = 7 * scale;
    int x0 = cx - w / 2;
    // draw the letters into a mask first, then shade the picture from it
    ALLEGRO_BITMAP* target = al_get_target_bitmap();
    ALLEGRO_BITMAP* mask = newCanvas(W, 70);
    bigText(name, x0, y, scale, rgb(255, 255, 255));
    // drips run down from the bottom of some strokes
    ArtRandom rng(77);
    for (int x = x0; x < x0 + w; ++x) {
        unsigned char r, g, b, a;
        al_unmap_rgba(al_get_pixel(mask, x, y + h - 1), &r, &g, &b, &a);
        if (a && rng.range(0, 9) == 0) {
            int len = rng.range(2, 6);
            rect(x, y + h, 2, len, rgb(255, 255, 255));
            rect(x, y + h + len, 2, 1, rgb(255, 255, 255));
            x += 3;
        }
    }
    al_set_target_bitmap(target);
    auto on = [mask](int x, int yy) {
        if (x < 0 || yy < 0 || x >= W || yy >= 70) return false;
        unsigned char r, g, b, a;
        al_unmap_rgba(al_get_pixel(mask, x, yy), &r, &g, &b, &a);
        return a != 0;
    };
    for (int yy = 0; yy < 70; ++yy)
        for (int x = 0; x < W; ++x) {
            if (on(x, yy)) {
                float t = static_cast<float>(yy - y) / h;
                ALLEGRO_COLOR c = mix(rgb(214, 36, 28), rgb(96, 8, 10), t);
                if (!on(x, yy - 1))
                    c = rgb(250, 120, 90);
                else if (!on(x, yy + 1))
                    c = rgb(70, 4, 8);
                else if (!on(x + 1, yy))
                    c = shade(c, -40);
                px(x, yy, c);
            } else if (on(x - 3, yy - 3) || on(x - 2, yy - 2)) {
                px(x, yy, rgb(0, 0, 0)); // drop shadow
            } else {
                for (int j = -1; j <= 1; ++j)
                    for (int i = -1; i <= 1; ++i)
                        if (on(x + i, yy + j)) {
                            px(x, yy, rgb(10, 0, 2)); // outline
                            i = j = 2;
                        }
            }
        }
    al_destroy_bitmap(mask);
}

// A zombie in what is left of an office shirt and tie, head and shoulders, reaching forward.
void bigZombie(int cx, int topY) {
    ALLEGRO_COLOR suit = rgb(20, 17, 23), suitEdge = rgb(44, 36, 44), shirt = rgb(44, 44, 48);
    ALLEGRO_COLOR skin = rgb(62, 76, 52), skinDark = rgb(34, 42, 30), rim = rgb(150, 150, 120);
    ALLEGRO_COLOR tie = rgb(96, 12, 14);
    // shoulders and torso, sloping out of the picture's bottom
    fillPoly({cx - 64, 240, cx - 56, topY + 98, cx - 30, topY + 80, cx + 34, topY + 80, cx + 58, topY + 94,
              cx + 68, 240},
             suit);
    line(cx - 56, topY + 98, cx - 30, topY + 80, suitEdge);
    line(cx + 34, topY + 80, cx + 58, topY + 94, suitEdge);
    // the shirt front, the lapels and the tie
    fillPoly({cx - 20, topY + 80, cx + 22, topY + 80, cx + 12, 240, cx - 10, 240}, shirt);
    line(cx - 20, topY + 80, cx - 10, 239, suitEdge);
    line(cx + 22, topY + 80, cx + 12, 239, suitEdge);
    fillPoly({cx - 5, topY + 82, cx + 5, topY + 82, cx + 3, topY + 90, cx - 3, topY + 90}, tie);
    fillPoly(
        {cx - 3, topY + 90, cx + 3, topY + 90, cx + 8, topY + 134, cx + 1, topY + 142, cx - 5, topY + 134},
        tie);
    ditherDisc(cx + 8, topY + 112, 7, 9, rgb(70, 8, 10)); // old blood on the shirt
    // torn collar
    fillPoly({cx - 20, topY + 78, cx - 4, topY + 86, cx - 15, topY + 93}, rgb(70, 70, 74));
    fillPoly({cx + 22, topY + 78, cx + 6, topY + 86, cx + 17, topY + 93}, rgb(70, 70, 74));
    // the neck and the head, lit from the moon behind its left shoulder
    rect(cx - 10, topY + 58, 20, 24, skinDark);
    ellipse(cx + 2, topY + 36, 27, 33, skinDark);
    ellipse(cx - 2, topY + 34, 23, 30, skin);
    ellipse(cx + 4, topY + 62, 17, 11, skinDark); // the jaw
    for (int a = 0; a < 70; ++a) {
        float t = 2.2f + a * 0.03f;
        px(cx + 2 + static_cast<int>(27 * std::cos(t)), topY + 36 + static_cast<int>(33 * std::sin(t)), rim);
    }
    // thin hair on top
    fillPoly({cx - 22, topY + 18, cx - 14, topY + 4, cx + 4, topY + 2, cx + 22, topY + 10, cx + 26, topY + 22,
              cx + 12, topY + 12, cx - 4, topY + 12},
             rgb(26, 20, 18));
    // sunken eyes that glow
    ellipse(cx - 9, topY + 35, 7, 5, rgb(6, 4, 4));
    ellipse(cx + 13, topY + 35, 7, 5, rgb(6, 4, 4));
    rect(cx - 11, topY + 34, 4, 3, rgb(230, 200, 60));
    rect(cx + 11, topY + 34, 4, 3, rgb(230, 200, 60));
    px(cx - 10, topY + 35, rgb(255, 250, 200));
    px(cx + 12, topY + 35, rgb(255, 250, 200));
    // the nose, half gone, and the open mouth with broken teeth
    fillPoly({cx + 1, topY + 38, cx + 6, topY + 48, cx - 2, topY + 48}, skinDark);
    ellipse(cx + 3, topY + 60, 11, 7, rgb(40, 4, 6));
    for (int k = 0; k < 5; ++k)
        rect(cx - 6 + k * 4, topY + 54, 2, 2 + (k % 2), rgb(160, 150, 116));
    rect(cx - 2, topY + 64, 2, 2, rgb(160, 150, 116));
    rect(cx + 6, topY + 64, 2, 2, rgb(160, 150, 116));
    // the stitched wound across the brow
    line(cx - 16, topY + 22, cx + 14, topY + 17, rgb(90, 20, 20));
    for (int k = 0; k < 6; ++k)
        line(cx - 13 + k * 5, topY + 18, cx - 12 + k * 5, topY + 23, rgb(20, 20, 16));
    // an arm raised toward the viewer on the right, the hand short of the menu
    fillPoly(
        {cx + 40, topY + 96, cx + 60, topY + 90, cx + 82, topY + 66, cx + 68, topY + 58, cx + 46, topY + 84},
        suit);
    line(cx + 46, topY + 84, cx + 68, topY + 58, suitEdge);
    fillPoly({cx + 66, topY + 60, cx + 80, topY + 66, cx + 84, topY + 54, cx + 72, topY + 46}, skin);
    // fingers crooked into claws, with long dirty nails
    const int fingers[4][6] = {{72, 46, 70, 36, 74, 33},
                               {76, 47, 77, 35, 81, 33},
                               {80, 50, 83, 40, 87, 39},
                               {83, 55, 86, 48, 89, 47}};
    for (const auto& f : fingers) {
        line(cx + f[0], topY + f[1], cx + f[2], topY + f[3], skin);
        line(cx + f[0] + 1, topY + f[1], cx + f[2] + 1, topY + f[3], skinDark);
        line(cx + f[2], topY + f[3], cx + f[4], topY + f[5], skin);
        px(cx + f[4], topY + f[5], rgb(170, 160, 120));
    }
    line(cx + 66, topY + 60, cx + 72, topY + 46, rim);
}

void mainScene() {
    ArtRandom rng(1104);
    ditherGradient(0, 0, W, 210, rgb(8, 3, 8), rgb(54, 14, 16), 9);
    speckle(rng, 0, 0, W, 100, 50, rgb(56, 40, 56));
    moon(110, 118, 46, rgb(132, 120, 104), rgb(40, 22, 32));
    // the office towers behind the menu, with only a few lights left
    Skyline towers{80, 160, 22, 40, rgb(10, 8, 14), rgb(60, 52, 30), rgb(86, 22, 18), 7, 2, 3, 3, 4};
    skyline(rng, 180, W, 214, towers);
    ditherGradient(0, 206, W, 34, rgb(72, 26, 14), rgb(8, 4, 4), 6);
    crowd(rng, 150, W + 4, 238, 16, 26, rgb(3, 2, 3));
    bigZombie(108, 82);
    title(W / 2, 8); // drips, outline and shadow end above row 60, where the buttons start
    vignette();
}

bool save(const DataContext& ctx, const char* name, void (*scene)()) {
    ALLEGRO_BITMAP* b = newCanvas(W, H);
    rect(0, 0, W, H, rgb(0, 0, 0)); // every pixel opaque
    scene();
    bool ok = saveImage(ctx, name, b);
    al_destroy_bitmap(b);
    return ok;
}

} // namespace

bool makeMenuPictures(const DataContext& ctx) {
    return save(ctx, "menu.png", cityScene) && save(ctx, "menu2.png", cubicleScene) &&
           save(ctx, "menu3.png", boardroomScene) && save(ctx, "menu_main.png", mainScene);
}

} // namespace startup
