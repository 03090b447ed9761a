// "particles.png": the sprites of everything that flies (molotov, boss missiles, puke, the zombie
// egg, bonus shots, foam, the meeting table's donut), the molotov's scorch mark, the ground shadow,
// the indicator rings, the pickup auras and the pickup glow. Frames are 16 by 16 at x = 16 f unless
// a region says otherwise; missiles are centred in their frames.
#include <cmath>

#include "EffectArt.h"

using namespace fx;

namespace {

// Shared by the angle helpers below; turn() divides the full circle by this value times two.
const float pi = 3.14159265f;
// Used for every dark outline in this sheet: the stick underlay, the plane's outline polygon, the
// egg, the donut and the office-thing sprites.
const ALLEGRO_COLOR ink = rgb(24, 18, 26); // outlines

// Runs draw(f) for each 16 by 16 frame f of the row at sheet y.
template <typename F> void row16(int y, int frames, F draw) {
    // Each frame is selected with region() before draw(f) runs, so the drawing calls inside draw
    // land in frame f.
    for (int f = 0; f < frames; ++f) {
        region(16 * f, y, 16, 16);
        draw(f);
    }
}

// Angle of frame f in a loop of `frames` steps, for example f = 2 of 8 gives pi/2; f = frames
// would wrap back to a full turn, so loops never repeat their first pose.
float turn(int f, int frames) {
    return 2.0f * pi * static_cast<float>(f) / static_cast<float>(frames);
}

// A small flame licking upward from (x, y); `flicker` varies its shape.
void tinyFlame(float x, float y, int flicker) {
    // The fire ramp is indexed up to 6 here, so it must hold at least seven colours.
    Ramp fire = pal::fire();
    // Even flickers give three layers, odd ones four.
    int h = 3 + flicker % 2;
    for (int k = 0; k < h; ++k) {
        // Layers narrow as they rise: with h = 3 the half-widths are 1.65, 1.1 and 0.55.
        float w = static_cast<float>(h - k) * 0.55f;
        // The flame leans 0.2 px per layer to the right when flicker is a multiple of 3, otherwise
        // to the left, so neighbouring frames don't sway alike.
        float sway = (flicker % 3 == 0 ? 0.5f : -0.5f) * static_cast<float>(k) * 0.4f;
        oval(x + sway, y - static_cast<float>(k), w, 0.6f,
             k == 0 ? fire[4] : (k < h - 1 ? fire[5] : fire[3]));
    }
    // The brightest pixel sits at the flame's root, drawn after the layers so it stays visible.
    dot(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), fire[6]);
}

void molotov() {
    const Sprite bottle{
        {"..R..", ".RRR.", "..N..", "..N..", ".NgN.", "NgHgN", "NgHgN", "NgGgN", "NgGgN", "NgggN", ".NNN."},
        "RNgGH",
        {rgb(232, 220, 188), rgb(28, 64, 30), rgb(58, 132, 58), rgb(92, 170, 84), rgb(206, 240, 200)}};
    // Eight frames, one full turn of the bottle about (8, 8.5).
    row16(0, 8, [&](int f) {
        float a = turn(f, 8);
        stamp(bottle, 8.0f, 8.5f, a);
        // The burning rag sits at the top of the bottle as it turns.
        float tipX = 8.0f + std::sin(a) * 5.0f, tipY = 8.5f - std::cos(a) * 5.0f;
        // The tip is 5 px from the centre along the bottle's axis: frame 0 puts it at (8, 3.5),
        // frame 2 at (13, 8.5). Passing f as flicker changes the flame each frame.
        tinyFlame(tipX, tipY, f);
    });
}

// Penelope's shot: a pink orb with sparkles circling it.
void pinkOrb(int y) {
    Ramp pink{rgb(96, 20, 70), rgb(170, 40, 120), rgb(232, 86, 176), rgb(255, 168, 222), rgb(255, 236, 248)};
    row16(y, 7, [&](int f) {
        // The orb breathes between radius 2.4 and 4.0 over the seven frames.
        float r = 3.2f + 0.8f * std::sin(turn(f, 7));
        blob(8.0f, 8.0f, r, r, pink, 0.15f);
        for (int k = 0; k < 3; ++k) {
            // Three sparkles 120 degrees apart, all advancing with the frame angle.
            float a = turn(f, 7) + turn(k, 3);
            // The orbit is 6 px wide and 5 px tall, so sparkles reach the frame edge at x = 2 and
            // x = 14.
            int sx = static_cast<int>(std::floor(8.0f + std::cos(a) * 6.0f)),
                sy = static_cast<int>(std::floor(8.0f + std::sin(a) * 5.0f));
            // Each sparkle is a plus shape: a bright centre with four dimmer neighbours.
            dot(sx, sy, pink[4]);
            dot(sx - 1, sy, pink[2]);
            dot(sx + 1, sy, pink[2]);
            dot(sx, sy - 1, pink[2]);
            dot(sx, sy + 1, pink[2]);
        }
    });
}

// A thrown office thing, turning `frames` times per loop.
void spinner(int y, int frames, const Sprite& s, float startAngle = 0.0f) {
    // startAngle only offsets the whole loop; the sprite is always centred at (8, 8).
    row16(y, frames, [&](int f) { stamp(s, 8.0f, 8.0f, startAngle + turn(f, frames)); });
}

// A long thin thing (pencil, pen) spinning end over end, drawn as strokes so it stays whole.
struct Stick {
    // Colours in drawing order: back end, body, the highlight along the body, the tip cone and the
    // single point pixel.
    ALLEGRO_COLOR back, body, shine, tip, point;
};
void stick(int y, const Stick& s) {
    row16(y, 7, [&](int f) {
        // Over seven frames this covers just under half a turn, from 0 to 6/7 of pi.
        float a = turn(f, 7) * 0.5f; // a stick looks the same after half a turn
        float dx = std::cos(a), dy = std::sin(a);
        // Maps a distance t along the stick's axis to frame coordinates around the centre (8, 8).
        auto at = [&](float t, float& x, float& yy) {
            x = 8.0f + dx * t;
            yy = 8.0f + dy * t;
        };
        float x1, y1, x2, y2, x3, y3, x4, y4;
        // The four marks split the 13 px stick into a 2 px back, an 8 px body and a 3 px tip.
        at(-6.5f, x1, y1);
        at(-4.5f, x2, y2);
        at(3.5f, x3, y3);
        at(6.5f, x4, y4);
        // The wider ink stroke goes first, under the coloured strokes, so about 0.6 px of outline
        // shows on each side.
        stroke(x1, y1, x4, y4, 3.4f, ink);
        stroke(x1, y1, x2, y2, 2.2f, s.back);
        stroke(x2, y2, x3, y3, 2.2f, s.body);
        // The highlight is shifted half a pixel along the perpendicular (-dy, dx) so it runs along
        // one edge of the body.
        stroke(x2 - dy * 0.5f, y2 + dx * 0.5f, x3 - dy * 0.5f, y3 + dx * 0.5f, 0.9f, s.shine);
        stroke(x3, y3, x4, y4, 1.6f, s.tip);
        dot(static_cast<int>(std::floor(x4)), static_cast<int>(std::floor(y4)), s.point);
    });
}

void paperPlane(int y) {
    ALLEGRO_COLOR white = rgb(240, 240, 232), fold = rgb(176, 180, 188);
    row16(y, 7, [&](int f) {
        // Bob and tilt share the same phase, so the plane lifts and noses the same way together.
        float bob = std::sin(turn(f, 7)) * 1.0f, tilt = std::sin(turn(f, 7)) * 0.25f;
        // Rotates a plane-local point by the tilt around (8, 8), adds the bob, and appends x then
        // y to the point list given.
        auto P = [&](float px, float py, std::vector<float>& out) {
            float ca = std::cos(tilt), sa = std::sin(tilt);
            out.push_back(8.0f + px * ca - py * sa);
            out.push_back(8.0f + bob + px * sa + py * ca);
        };
        std::vector<float> wingTop, wingLow, outlinePts;
        P(6.5f, 0.0f, wingTop);
        P(-6.0f, -4.5f, wingTop);
        P(-3.5f, 0.0f, wingTop);
        P(6.5f, 0.0f, wingLow);
        P(-3.5f, 0.0f, wingLow);
        P(-6.0f, 3.0f, wingLow);
        // The outline polygon runs a pixel or so past both wings; drawing it first and the wings
        // over it leaves an ink border.
        P(7.5f, 0.0f, outlinePts);
        P(-7.0f, -5.5f, outlinePts);
        P(-4.0f, 0.0f, outlinePts);
        P(-7.0f, 4.0f, outlinePts);
        poly(outlinePts, ink);
        poly(wingTop, white);
        poly(wingLow, fold);
    });
}

// Kent's shot and similar: a ball of ghostly green fire flickering around its core.
void ectoBall(int y) {
    Ramp green{rgb(20, 60, 30), rgb(40, 120, 40), rgb(80, 200, 70), rgb(170, 250, 120), rgb(240, 255, 220)};
    row16(y, 8, [&](int f) {
        // Fills the frame pixel by pixel, testing each pixel's distance from the centre against a
        // ragged, angle-dependent radius.
        for (int py = 0; py < 16; ++py)
            for (int px = 0; px < 16; ++px) {
                float dx = static_cast<float>(px) + 0.5f - 8.0f, dy = static_cast<float>(py) + 0.5f - 8.0f;
                float d = std::sqrt(dx * dx + dy * dy);
                float a = std::atan2(dy, dx);
                // The reach is 4.2 px plus up to 2.3 px of noise by angle and frame; pixels above
                // the centre get extra reach, 1.125 px at the top row (dy = -7.5), so the flame
                // leans upward.
                float reach = 4.2f + 2.3f * smooth(a * 1.6f + 12.0f, static_cast<float>(f), 31, 0, 8) +
                              (dy < 0.0f ? -dy * 0.15f : 0.0f);
                float k = d / reach;
                // Ramp position runs from 1.0 at the core to 0.1 at the edge, so the rim takes the
                // darkest greens.
                if (k <= 1.0f) dot(px, py, ramp(green, 1.0f - k * 0.9f, px, py));
            }
    });
}

// Puke blobs: a wobbling lump with droplets trailing around it.
void pukeRow(int y, const Ramp& r, int seed) {
    row16(y, 7, [&](int f) {
        float w = turn(f, 7);
        // The two radii move in opposite phase, from 4.8 by 2.9 to 3.2 by 4.3, so the lump
        // squashes and stretches.
        blob(8.0f, 8.0f, 4.0f + 0.8f * std::sin(w), 3.6f - 0.7f * std::sin(w), r, 0.05f);
        for (int k = 0; k < 2; ++k) {
            // Two droplets opposite each other circle at half the lump's rate; seed rotates their
            // start by that many radians so the three puke rows differ.
            float a = w * 0.5f + turn(k, 2) + static_cast<float>(seed);
            // Uses ramp entries 2 and 3, so the ramp needs at least four colours.
            oval(8.0f + std::cos(a) * 5.6f, 8.0f + std::sin(a) * 5.0f, 1.1f, 1.1f, r[k + 2]);
        }
        // The outline runs after the droplets so they are outlined with the lump in the ramp's
        // darkest colour.
        outline(r[0]);
    });
}

// Returns a ramp of the same length with each colour moved `amount` of the way towards `towards`.
Ramp tint(const Ramp& r, ALLEGRO_COLOR towards, float amount) {
    Ramp out;
    for (const ALLEGRO_COLOR& c : r)
        out.push_back(mix(c, towards, amount));
    return out;
}

void zombieEgg() {
    Ramp skin{rgb(40, 48, 38), rgb(78, 92, 66), rgb(120, 138, 96), rgb(168, 184, 136), rgb(214, 224, 186)};
    ALLEGRO_COLOR vein = rgb(120, 30, 40), veinHot = rgb(210, 60, 60), spot = rgb(64, 70, 50);
    for (int f = 0; f < 8; ++f) {
        // The egg takes 32 by 32 frames, eight of them along sheet y = 240.
        region(32 * f, 240, 32, 32);
        // The egg rocks up to 0.35 radians each way.
        float rock = 0.35f * std::sin(turn(f, 8));
        float ca = std::cos(rock), sa = std::sin(rock);
        // Turns egg-local (u, v) by the rock angle around the blob's centre, so veins and spots
        // move with the rocked blob.
        auto P = [&](float u, float v, int& x, int& y) {
            x = static_cast<int>(std::floor(16.0f + u * ca - v * sa));
            y = static_cast<int>(std::floor(16.5f + u * sa + v * ca));
        };
        blob(16.0f, 16.5f, 6.5f, 8.5f, skin, 0.0f, rock);
        // Veins glow hot in frames 2, 3, 6 and 7.
        bool pulse = f % 4 >= 2;
        // Veins running down from the crown.
        const float veins[][4] = {
            {-1.0f, -7.0f, -3.5f, 2.0f}, {2.0f, -6.0f, 3.5f, 3.0f}, {0.0f, -3.0f, -1.0f, 6.0f}};
        // Each vein row is start u, start v, end u, end v; nine samples along it get a sine wiggle
        // of up to 0.6 px sideways.
        for (const auto& v : veins)
            for (int k = 0; k <= 8; ++k) {
                float t = static_cast<float>(k) / 8.0f;
                int x, y;
                P(v[0] + (v[2] - v[0]) * t + std::sin(t * 6.0f) * 0.6f, v[1] + (v[3] - v[1]) * t, x, y);
                dot(x, y, pulse ? veinHot : vein);
            }
        int sx, sy;
        P(3.0f, -2.0f, sx, sy);
        dot(sx, sy, spot);
        P(-3.0f, 4.0f, sx, sy);
        dot(sx, sy, spot);
        dot(sx + 1, sy, spot);
        // Outlined last, so veins and spots that reach the rim are outlined too.
        outline(ink);
    }
}

void bonusShot() {
    Ramp hot = pal::fire();
    row16(288, 2, [&](int f) {
        // Rays along the axes, then along the diagonals: a twinkling star.
        for (int k = 0; k < 4; ++k) {
            // Frame 0 draws rays on the axes, 7 px long; frame 1 turns them 45 degrees and
            // shortens them to 6 px.
            float a = turn(k, 4) + (f == 0 ? 0.0f : pi / 4.0f);
            float reach = f == 0 ? 7.0f : 6.0f;
            stroke(8.0f, 8.0f, 8.0f + std::cos(a) * reach, 8.0f + std::sin(a) * reach, 1.0f, hot[4]);
        }
        // The two ovals go over the rays' inner ends, bright core last.
        oval(8.0f, 8.0f, 3.0f, 3.0f, hot[5]);
        oval(8.0f, 8.0f, 1.6f, 1.6f, hot[6]);
    });
}

void groundShadow() {
    region(0, 304, 16, 16);
    ALLEGRO_COLOR shadow = rgb(16, 14, 20);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Scaled so the shadow's half-widths are 5.5 px across and 2.6 px down.
            float u = (static_cast<float>(x) + 0.5f - 8.0f) / 5.5f,
                  v = (static_cast<float>(y) + 0.5f - 8.0f) / 2.6f;
            float d = u * u + v * v;
            // The inner part of the ellipse is solid; the outer band is set only where x + y is
            // even, a checkerboard that thins the edge.
            if (d <= 0.35f || (d <= 1.0f && (x + y) % 2 == 0)) dot(x, y, shadow);
        }
}

void foam() {
    Ramp white{rgb(120, 150, 176), rgb(178, 204, 222), rgb(226, 238, 246), rgb(255, 255, 255)};
    // The fixed seed gives the same six puffs on every run, and they keep their places in all
    // frames.
    ArtRandom rng(2020);
    struct Puff {
        float dx, dy, size;
    };
    Puff puffs[6];
    for (Puff& p : puffs)
        p = {(rng.unit() - 0.5f) * 7.0f, (rng.unit() - 0.5f) * 14.0f, 0.7f + rng.unit() * 0.6f};
    for (int f = 0; f < 11; ++f) {
        // Foam frames are 16 by 32, eleven of them along y = 320.
        region(16 * f, 320, 16, 32);
        // age runs 0 to 1 across frames 0 to 10.
        float age = static_cast<float>(f) / 10.0f;
        float spread = 0.35f + 0.65f * age;
        // The radius grows to 4.5 by age 0.6 and then shrinks towards 0.6: frame 3 (age 0.3) gives
        // 3.0, frame 8 (age 0.8) gives 2.85, frame 10 gives 0.6.
        float radius = age < 0.6f ? 1.5f + 3.0f * age / 0.6f : 4.5f * (1.0f - (age - 0.6f) / 0.4f) + 0.6f;
        for (int k = 0; k < 6; ++k) {
            const Puff& p = puffs[k];
            float r = radius * p.size;
            // From frame 8 on, odd puffs are dropped and three are left.
            if (age > 0.75f && k % 2 == 1) continue; // the foam breaks up into droplets
            // Puffs spread out with age and the whole cluster rises 3 px over the loop.
            blob(8.0f + p.dx * spread, 16.0f + p.dy * spread - age * 3.0f, r, r * 0.9f, white, 0.2f);
        }
    }
}

void donut() {
    region(0, 352, 16, 16);
    Ramp dough{rgb(120, 70, 30), rgb(176, 112, 56), rgb(214, 156, 90), rgb(240, 200, 140)};
    Ramp icing{rgb(170, 60, 110), rgb(226, 104, 160), rgb(250, 160, 200), rgb(255, 220, 236)};
    blob(8.0f, 8.0f, 6.6f, 6.0f, dough);
    // The icing blob sits 0.4 px higher and a size smaller, so dough shows below and around it.
    blob(8.0f, 7.6f, 5.6f, 5.0f, icing, 0.1f);
    // The hole is drawn with fx::none() after both blobs so it goes through dough and icing alike.
    oval(8.0f, 8.0f, 1.9f, 1.6f, fx::none());
    // Each sprinkle is x, y and an index into the three colours below.
    const int sprinkles[][3] = {{4, 5, 0}, {10, 4, 1}, {12, 8, 2}, {5, 10, 1}, {9, 11, 0}, {7, 3, 2}};
    const ALLEGRO_COLOR colours[] = {rgb(255, 240, 90), rgb(110, 200, 255), rgb(140, 240, 120)};
    for (const auto& s : sprinkles)
        dot(s[0], s[1], colours[s[2]]);
    outline(ink);
}

void scorchMark() {
    // The scorch mark is one 130 by 50 region at sheet (160, 0), not a frame row.
    region(160, 0, 130, 50);
    const float cx = 62.0f, cy = 32.0f;
    const ALLEGRO_COLOR soot[] = {rgb(22, 18, 18), rgb(38, 30, 26), rgb(56, 44, 36), rgb(74, 58, 44)};
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 130; ++x) {
            // Normalised so the mark's base ellipse is 40 px across and 16 px down from (62, 32).
            float dx = (static_cast<float>(x) + 0.5f - cx) / 40.0f,
                  dy = (static_cast<float>(y) + 0.5f - cy) / 16.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = std::atan2(dy, dx);
            // Ragged rim and streaks thrown out by the blast.
            float rim = 0.85f + 0.25f * smooth(a * 3.0f + 20.0f, 0.5f, 7) +
                        0.35f * std::pow(std::max(0.0f, std::sin(a * 7.0f + 1.3f)), 8.0f);
            float k = d / rim;
            // Pixels past 1.15 times the rim stay empty, so streaks and ragged edge reach a little
            // beyond it.
            if (k > 1.15f) continue;
            // Density is full inside 0.75 of the rim and falls linearly to zero at 1.15; at k =
            // 0.95 it is 0.5.
            float density = k < 0.75f ? 1.0f : (1.15f - k) / 0.4f;
            if (!dither(x, y, density * (0.8f + 0.4f * hash(x, y, 3)))) continue;
            // Four soot bands from darkest at the centre to lightest at the edge.
            int tone = k < 0.3f ? 0 : (k < 0.6f ? 1 : (k < 0.9f ? 2 : 3));
            // Where hash(x, y, 5) is under 0.12 the pixel is one tone darker, flecking the bands.
            if (hash(x, y, 5) < 0.12f) tone = std::max(0, tone - 1);
            dot(x, y, soot[tone]);
        }
}

// Indicator rings lie on the floor under what they mark: the front half bright, the back darker.
void floorRing(int x, int y, int w, int h, float cx, float cy, float rx, float ry, ALLEGRO_COLOR front,
               ALLEGRO_COLOR back) {
    region(x, y, w, h);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            float u = (static_cast<float>(px) + 0.5f - cx) / rx,
                  v = (static_cast<float>(py) + 0.5f - cy) / ry;
            // The inner ellipse is 1.2 px narrower and 1.1 px shorter, so only about a one-pixel
            // band between the two is drawn.
            float iu = (static_cast<float>(px) + 0.5f - cx) / (rx - 1.2f),
                  iv = (static_cast<float>(py) + 0.5f - cy) / (ry - 1.1f);
            // v > 0 is the lower half of the ring, the part nearer the viewer, which gets the
            // bright colour.
            if (u * u + v * v <= 1.0f && iu * iu + iv * iv > 1.0f) dot(px, py, v > 0.0f ? front : back);
        }
}

void indicators() {
    ALLEGRO_COLOR red = rgb(236, 52, 44), redBack = rgb(150, 28, 30);
    ALLEGRO_COLOR green = rgb(90, 230, 90), greenBack = rgb(40, 140, 56);
    // The two small rings sit low in their 16 by 16 frames, centred at y = 11, under the feet of
    // what they mark.
    floorRing(240, 112, 16, 16, 8.0f, 11.0f, 7.0f, 3.5f, red, redBack);
    floorRing(224, 112, 16, 16, 8.0f, 11.0f, 7.0f, 3.5f, green, greenBack);
    floorRing(224, 128, 32, 16, 16.0f, 8.0f, 15.0f, 7.0f, red, redBack);
    // Larger rings fill their frames: the outer radii are one pixel short of half the region size.
    floorRing(192, 144, 64, 32, 32.0f, 16.0f, 31.0f, 15.0f, red, redBack);
}

void auras() {
    // Reflect: a shield of blue arcs around the player, dashed so the body shows through.
    region(192, 80, 32, 32);
    Ramp blue{rgb(40, 90, 200), rgb(90, 170, 255), rgb(200, 240, 255)};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The shield ellipse is centred at (16, 17) with half-axes 13.5 and 14.5.
            float u = (static_cast<float>(x) + 0.5f - 16.0f) / 13.5f,
                  v = (static_cast<float>(y) + 0.5f - 17.0f) / 14.5f;
            float d = u * u + v * v;
            float a = std::atan2(v, u);
            // sin(5a) > -0.3 is true over a bit more than half of each of five periods, leaving
            // five gaps around the shield.
            bool arc = std::sin(a * 5.0f) > -0.3f;
            // Only the band between 0.78 and 1.0 of the squared radius is drawn, a ring about a
            // pixel and a half thick.
            if (d <= 1.0f && d >= 0.78f && arc)
                dot(x, y, v < -0.3f ? blue[2] : (v < 0.4f ? blue[1] : blue[0]));
        }
    // Four plus-shaped glints, placed at fixed points near the shield's sides.
    const int glints[][2] = {{6, 8}, {25, 10}, {4, 22}, {27, 24}};
    for (const auto& g : glints) {
        dot(g[0], g[1], blue[2]);
        dot(g[0] - 1, g[1], blue[1]);
        dot(g[0] + 1, g[1], blue[1]);
        dot(g[0], g[1] - 1, blue[1]);
        dot(g[0], g[1] + 1, blue[1]);
    }
    // Berserk: red flames licking up around the body's outline, the body itself left clear.
    region(224, 80, 32, 32);
    const ALLEGRO_COLOR rage[] = {rgb(130, 12, 12), rgb(206, 34, 22), rgb(248, 96, 40), rgb(255, 180, 90)};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            float u = (static_cast<float>(x) + 0.5f - 16.0f) / 9.5f,
                  v = (static_cast<float>(y) + 0.5f - 19.0f) / 10.5f;
            // Shrinking v above the centre makes d smaller there, so the flames extend further up
            // than down.
            if (v < 0.0f) v *= 0.75f; // the flames reach higher over the head
            float d = std::sqrt(u * u + v * v);
            // Pixels inside 0.95 of the ellipse are skipped, which keeps the body clear.
            if (d < 0.95f) continue;
            float n = smooth(static_cast<float>(x) / 1.8f, static_cast<float>(y) / 2.6f, 71);
            // Heat falls from 1 at the inner edge to 0 at d = 1.95 before noise, which shifts it
            // by up to 0.35 each way; below v = 0.6 it loses 0.6, and rows 0, 1 and 2 lose 0.9,
            // 0.6 and 0.3 so flames fade before the frame top.
            float heat = 1.0f - (d - 0.95f) / 0.5f - 0.7f * (n - 0.5f) - (v > 0.6f ? 0.6f : 0.0f) -
                         0.3f * static_cast<float>(std::max(0, 3 - y));
            if (heat < 0.25f) continue;
            dot(x, y, rage[heat > 0.85f ? 3 : (heat > 0.6f ? 2 : (heat > 0.42f ? 1 : 0))]);
        }
}

void pickupGlow() {
    region(192, 176, 16, 16);
    Ramp hot = pal::fire();
    // The outer ring sits 7.6 px out; eight rays, set off pi/8 from the axes, run from 4.5 to 7 px
    // and alternate the two brightest fire colours.
    ring(8.0f, 8.0f, 7.6f, 7.6f, 1.0f, hot[5]);
    for (int k = 0; k < 8; ++k) {
        float a = turn(k, 8) + pi / 8.0f;
        stroke(8.0f + std::cos(a) * 4.5f, 8.0f + std::sin(a) * 4.5f, 8.0f + std::cos(a) * 7.0f,
               8.0f + std::sin(a) * 7.0f, 1.0f, k % 2 ? hot[6] : hot[5]);
    }
    // The core oval is drawn last and covers the rays' inner 0.3 px.
    oval(8.0f, 8.0f, 4.8f, 4.8f, hot[6]);
}

} // namespace

bool generateParticleSheet(const DataContext& ctx) {
    // Every helper sets its own region, so the call order below only matters where regions
    // overlap.
    ALLEGRO_BITMAP* sheet = beginSheet(320, 384);
    molotov();
    pinkOrb(16);
    const Sprite folder{{".KKKK.......", "KyyyyKKKKKK.", "KyWWWWWWWWyK", "KyWkkkkkkWyK", "KyWWWWWWWWyK",
                         "KYYYYYYYYYYK", "KYYYYYYYYYYK", "KYYyyyyyyYYK", ".KKKKKKKKKK."},
                        "KyYWk",
                        {ink, rgb(196, 150, 60), rgb(236, 196, 96), rgb(244, 244, 236), rgb(150, 150, 160)}};
    // Office things start at y = 64: folder (8 frames), stapler (6), mug (8) at 160, two sticks at
    // 176 and 192, the plane at 208, and the floppy (4 frames, a quarter turn each) at 224.
    spinner(64, 8, folder);
    const Sprite stapler{
        {".KKKKKKKKK..", "KRRRRRRRRRK.", "KRrrrrrrrrRK", ".KKKKKKKKKKK", "KMMMMMMMMMMK", ".KKKKKKKKKK."},
        "KRrM",
        {ink, rgb(220, 44, 40), rgb(150, 24, 30), rgb(170, 176, 186)}};
    spinner(80, 6, stapler);
    // Three puke rows share the base ramp: one plain, one tinted 35% towards yellow, one 45%
    // towards brown, each with its own droplet seed.
    pukeRow(112, pal::puke(), 0);
    pukeRow(128, tint(pal::puke(), rgb(230, 210, 60), 0.35f), 1);
    pukeRow(144, tint(pal::puke(), rgb(110, 70, 30), 0.45f), 2);
    const Sprite mug{{".KKKKKK...", "KcccccKK..", "KWWWWWWKKK", "KWRWRWWK.K", "KWWRWWWK.K", "KWWWWWWKKK",
                      "KWWWWWWK..", ".KKKKKK..."},
                     "KcWR",
                     {ink, rgb(96, 56, 30), rgb(238, 238, 230), rgb(210, 40, 50)}};
    spinner(160, 8, mug);
    stick(176,
          {rgb(240, 140, 160), rgb(244, 200, 50), rgb(255, 240, 150), rgb(222, 180, 130), rgb(40, 40, 40)});
    stick(192,
          {rgb(30, 40, 120), rgb(60, 90, 220), rgb(160, 190, 255), rgb(190, 190, 200), rgb(30, 40, 120)});
    paperPlane(208);
    const Sprite floppy{
        {"KKKKKKKKKK", "KDDMMMMDDK", "KDDMMkMDDK", "KDDMMMMDDK", "KDDDDDDDDK", "KDWWWWWWDK", "KDWwwwwWDK",
         "KDWWWWWWDK", "KDWWWWWWDK", "KKKKKKKKKK"},
        "KDMkWw",
        {ink, rgb(40, 60, 130), rgb(180, 186, 196), rgb(60, 60, 70), rgb(240, 240, 236), rgb(150, 150, 170)}};
    spinner(224, 4, floppy, 0.3f);
    // The 32 px egg frames fill y = 240 to 272, and the ecto ball follows directly below.
    zombieEgg();
    ectoBall(272);
    bonusShot();
    groundShadow();
    foam();
    donut();
    scorchMark();
    indicators();
    auras();
    pickupGlow();
    // The result of saving the sheet is the function's result.
    return saveSheet(ctx, "particles.png", sheet);
}
