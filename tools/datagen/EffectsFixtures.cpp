// Level fixtures on 32 pixel cells: the possessed water cooler ("entity-fountain.png"), the puke
// pile ("entity-puke.png") and the bear trap ("entity-beartrap.png"); the sheet driver that the
// large fixtures share.
#include <algorithm>
#include <cmath>

#include "EffectArt.h"

using namespace fx;

namespace {

const float pi = 3.14159265f;
// The colour every painter passes to outline() last, so each fixture gets its one-pixel dark edge
// only after all its parts are drawn.
const ALLEGRO_COLOR ink = rgb(20, 16, 22);

// Maps frame f of a row to 0..1 with the last frame reaching exactly 1; a one-frame row gives 0
// instead of dividing by zero. Example: frame 3 of 8 gives 3 / 7, about 0.43.
float progress(int f, int frames) {
    return frames > 1 ? static_cast<float>(f) / static_cast<float>(frames - 1) : 0.0f;
}
// Floors instead of truncating, so a negative coordinate such as -0.5 lands on pixel -1 and not 0.
int ix(float v) {
    return static_cast<int>(std::floor(v));
}

// Five steps, darkest first; cooler() indexes water[1] to water[4] directly, so the ramp must keep
// at least five entries.
Ramp waterGreen() {
    return {rgb(24, 70, 52), rgb(44, 120, 84), rgb(80, 180, 120), rgb(160, 236, 180), rgb(226, 255, 230)};
}

// --- the possessed water cooler: anchor (16, 18) -------------------------------------------------

struct CoolerLook {
    // Used only through (bubbles * 2 + k * 3) % 8, so any non-negative count works and the pattern
    // repeats every four steps.
    int bubbles = 0;    // bubble phase
    float glare = 0.0f; // eye glow 0..1
    bool mouth = false; // mouth wide open
    // 1 draws the first crack; 2 or more draws both.
    int cracks = 0;     // 0..2 cracks in the jug
    bool jug = true;    // the jug is still there
};

// Draws the cooler upright with its feet on y 20, centred on x 16.
void cooler(const CoolerLook& look) {
    Ramp body{rgb(110, 114, 124), rgb(162, 166, 176), rgb(206, 210, 216), rgb(236, 238, 242)};
    // Columns left of 14 take the light end of the ramp and columns right of 18 the dark end,
    // which gives the upper-left lighting.
    for (int y = 9; y <= 20; ++y)
        for (int x = 12; x <= 20; ++x)
            dot(x, y, ramp(body, x < 14 ? 0.95f : (x > 18 ? 0.3f : 0.65f), x, y));
    box(13, 14, 7, 4, body[0]);         // drip tray recess
    box(14, 17, 5, 1, rgb(40, 40, 48)); // grille
    dot(14, 12, rgb(220, 50, 50));      // hot tap
    dot(18, 12, rgb(60, 110, 230));     // cold tap
    box(12, 20, 9, 1, rgb(60, 62, 70));
    if (look.jug) {
        Ramp water = waterGreen();
        blob(16.5f, 5.6f, 4.6f, 4.4f, water, 0.05f);
        box(15, 8, 3, 2, water[1]); // neck
        for (int k = 0; k < 3; ++k) {
            // Each bubble phase raises a bubble by 2 pixels, wrapping over 8 rows. Example:
            // bubbles 1, k 2 gives (2 + 6) % 8 = 0, so y 8; k 0 gives y 6.
            int by = 8 - (look.bubbles * 2 + k * 3) % 8;
            dot(14 + k * 2, by, water[4]);
        }
        ALLEGRO_COLOR eye = mix(rgb(150, 20, 20), rgb(255, 90, 60), look.glare);
        dot(14, 4, eye);
        dot(15, 4, eye);
        dot(18, 4, eye);
        dot(19, 4, eye);
        if (look.mouth) {
            box(15, 6, 4, 2, rgb(20, 40, 30));
            dot(15, 6, water[4]);
            dot(18, 6, water[4]);
        } else {
            // The closed mouth zigzags between y 6 and y 7 by column parity.
            for (int x = 14; x <= 19; ++x)
                dot(x, 6 + (x % 2), rgb(20, 40, 30));
        }
        if (look.cracks >= 1) {
            stroke(13.0f, 2.0f, 16.0f, 5.0f, 1.0f, rgb(230, 255, 240));
            dot(12, 1, rgb(230, 255, 240));
        }
        if (look.cracks >= 2) stroke(20.0f, 3.0f, 18.0f, 8.0f, 1.0f, rgb(230, 255, 240));
    }
    outline(ink);
}

// A stream of puke arcing out of the cooler's tap; `reach` 0..1.
void pukeStream(float x, float y, float reach, float thin) {
    // Thirteen ovals along a parabola; u runs 0..reach. Example: reach 1, k 12 puts the last oval
    // at (x + 12, y + 6). Width shrinks with u and with thin and never drops below 0.6.
    Ramp puke = pal::puke();
    for (int k = 0; k <= 12; ++k) {
        float u = static_cast<float>(k) / 12.0f * reach;
        float px = x + u * 12.0f, py = y - 3.0f * u + 9.0f * u * u;
        float w = std::max(0.6f, (2.4f - thin) * (1.0f - u * 0.5f));
        oval(px, py, w, w, k % 3 == 0 ? puke[3] : puke[2]);
    }
}

// The shadow goes straight into the region first so the pasted cooler covers it. Idle frames 1 and
// 2 paste the feet one pixel higher, which makes the bob.
void paintFountain(Act act, int f, int frames) {
    float t = progress(f, frames);
    CoolerLook look;
    if (act == Act::Idle) {
        floorShadow(16.0f, 20.0f, 8.0f, 3.0f);
        look.bubbles = f;
        look.glare = f % 2 ? 1.0f : 0.4f;
        Scratch s = openScratch(32, 32);
        cooler(look);
        closeScratch(s);
        paste(s, 0, 0, 32, 32, 16.0f, 20.0f, 16.0f, 20.0f - (f == 1 || f == 2 ? 1.0f : 0.0f), 0.0f);
        dropScratch(s);
        return;
    }
    if (act == Act::Attack) {
        // Leans back, lurches forward and spews from its tap at frame 3.
        const float lean[] = {0.0f, -0.12f, -0.2f, 0.22f, 0.25f, 0.18f, 0.08f, 0.0f};
        look.bubbles = f * 3;
        look.glare = 1.0f;
        look.mouth = f >= 2 && f <= 5;
        floorShadow(16.0f, 20.0f, 8.0f, 3.0f);
        Scratch s = openScratch(32, 32);
        cooler(look);
        closeScratch(s);
        paste(s, 0, 0, 32, 32, 16.0f, 20.0f, 16.0f, 20.0f, lean[f]);
        dropScratch(s);
        // Frame 3 reaches 0.6 of the arc and later frames the whole arc, while thin grows 0, 0.6,
        // 1.2, 1.8, so the stream narrows before it stops; frame 7 leaves a single drip.
        if (f >= 3 && f <= 6)
            pukeStream(17.0f, 13.0f, f == 3 ? 0.6f : 1.0f, static_cast<float>(f - 3) * 0.6f);
        if (f == 7) dot(17, 14, pal::puke()[2]);
        return;
    }
    // Death: cracks, the jug bursts, the cooler topples over into a green puddle.
    Ramp water = waterGreen();
    if (f >= 3) {
        // Frame 3 gives spread 0.25; from frame 6 on it stays at 1, so the puddle holds its full
        // size into the wreck frame.
        float spread = std::min(1.0f, static_cast<float>(f - 2) / 4.0f);
        oval(17.0f, 22.0f, 6.0f + 7.0f * spread, 2.0f + 2.5f * spread, water[1]);
        oval(16.0f, 21.5f, 4.0f + 5.0f * spread, 1.5f + 1.5f * spread, water[2]);
    } else {
        floorShadow(16.0f, 20.0f, 8.0f, 3.0f);
    }
    // Frames 0 to 2 crack the jug one step at a time; from frame 3 the jug is gone and only the
    // body is drawn.
    look.glare = f < 3 ? 1.0f : 0.0f;
    look.cracks = std::min(f, 2);
    look.jug = f < 3;
    Scratch s = openScratch(32, 32);
    cooler(look);
    closeScratch(s);
    // With 8 death frames t = f / 7: frame 3 gives 0.43 and tip 0; frame 4 gives 0.57 and tip 0.3;
    // frame 6 onwards gives tip 1, a quarter turn.
    float tip = std::clamp((t - 0.45f) / 0.4f, 0.0f, 1.0f);
    float shake = f == 0 ? 1.0f : (f == 1 ? -1.0f : 0.0f);
    // Tips to the right about its lower right corner, sliding back to stay in the frame.
    paste(s, 0, 0, 32, 32, 21.0f, 21.0f, 21.0f + shake - 6.0f * tip, 21.0f, tip * pi * 0.5f);
    dropScratch(s);
    if (f == 3 || f == 4) {
        // The jug bursts: shards and a splash.
        ArtRandom rng(31);
        for (int k = 0; k < 10; ++k) {
            float a = rng.unit() * pi * 2.0f, r = 3.0f + static_cast<float>(f - 2) * 4.0f * rng.unit();
            dot(ix(16.0f + std::cos(a) * r * 1.3f), ix(5.0f + std::sin(a) * r), k % 2 ? water[4] : water[2]);
        }
        oval(16.0f, 6.0f + static_cast<float>(f - 3) * 4.0f, 4.0f, 3.0f, water[3]);
    }
    if (f >= 5) {
        // From frame 5 on the shards lie at fixed spots so the final frames, including the wreck,
        // match.
        const int shards[][2] = {{7, 23}, {25, 22}, {11, 25}, {27, 24}, {20, 25}};
        for (const auto& p : shards)
            dot(p[0], p[1], water[4]);
    }
}

// --- the puke pile: anchor (16, 20) ----------------------------------------------------------------

void pukeMound(float lift, float squash, int bubbles, int seed) {
    Ramp puke = pal::puke();
    oval(16.0f, 20.0f, 11.0f * squash, 3.5f, puke[1]);
    // With squash 1 the side splat sits at x 8; at squash 0.2 it moves to x 14.4, pulled in under
    // the shrinking mound.
    oval(8.0f * squash + 16.0f * (1.0f - squash) + 0.0f, 21.0f, 2.0f, 1.0f, puke[1]);
    oval(25.0f, 19.5f, 1.5f, 1.0f, puke[1]);
    float rx = std::max(3.0f, 8.0f * squash - lift * 0.4f),
          ry = std::max(1.5f, 4.5f + lift * 0.6f - (1.0f - squash) * 4.0f);
    blob(16.0f, 18.0f - lift * 0.5f - ry * 0.3f, rx, ry, puke, 0.0f);
    // Chunks of lunch.
    const int chunks[][2] = {{13, 17}, {18, 16}, {16, 19}, {20, 18}};
    for (const auto& c : chunks)
        dot(c[0], ix(static_cast<float>(c[1]) - lift * 0.7f), rgb(214, 120, 40));
    // Seeding from the frame keeps each frame's bubbles the same on every run.
    ArtRandom rng(static_cast<uint32_t>(seed + 5));
    for (int k = 0; k < bubbles; ++k) {
        int bx = rng.range(11, 21), by = ix(rng.range(13, 19) - lift * 0.7f);
        dot(bx, by, puke[4]);
        dot(bx + 1, by, puke[3]);
    }
}

// Idle shows 1 to 3 bubbles; the ring grows from radius 1 to 2.5 over frames 0 to 3 and is absent
// in frame 4, which reads as the pop.
void paintPuke(Act act, int f, int) {
    Ramp puke = pal::puke();
    if (act == Act::Idle) {
        pukeMound(0.0f, 1.0f, 1 + f % 3, f);
        // A bubble swells and pops.
        if (f < 4)
            ring(14.0f, 15.0f, 1.0f + static_cast<float>(f) * 0.5f, 1.0f + static_cast<float>(f) * 0.5f, 1.0f,
                 puke[4]);
        outline(ink);
        return;
    }
    if (act == Act::Attack) {
        // Heaves up, erupts at frame 4, rains back down.
        const float lift[] = {1.5f, 3.0f, 4.5f, 6.0f, 2.0f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f};
        pukeMound(lift[f], 1.0f, 2, f + 20);
        if (f == 4) {
            box(15, 2, 3, 11, puke[2]);
            box(16, 2, 1, 10, puke[3]);
            oval(16.0f, 2.0f, 2.5f, 2.0f, puke[3]);
        }
        if (f >= 5 && f <= 8) {
            float fall = static_cast<float>(f - 5);
            const float drops[][2] = {{-5.0f, 1.0f}, {4.0f, 0.0f}, {-2.0f, -2.0f}, {6.0f, 2.0f}};
            for (const auto& d : drops)
                oval(16.0f + d[0] * (1.0f + fall * 0.3f), 4.0f + d[1] + fall * 4.0f, 1.0f, 1.2f, puke[2]);
        }
        outline(ink);
        return;
    }
    // Death: boils over, splashes flat, dries into a stain.
    float squash = f < 3 ? 1.0f : std::max(0.2f, 1.0f - static_cast<float>(f - 2) * 0.2f);
    if (f >= 3) {
        float spread = std::min(1.0f, static_cast<float>(f - 2) / 3.0f);
        oval(16.0f, 20.0f, 9.0f + 4.0f * spread, 3.0f + 1.5f * spread, puke[1]);
        oval(16.0f, 19.5f, 6.0f + 3.0f * spread, 2.0f + 1.0f * spread, puke[2]);
    }
    // Up to frame 2 lift alternates 0 and 1, making the mound boil; from frame 7 no mound is
    // drawn.
    if (f < 7) pukeMound(f < 3 ? static_cast<float>(f % 2) : 0.0f, squash, f < 3 ? 6 : 2, f + 40);
    if (f >= 3 && f <= 5) {
        for (int k = 0; k < 6; ++k) {
            float a = static_cast<float>(k) / 6.0f * 2.0f * pi;
            // Splash radius grows 6, 10, 14 over frames 3 to 5 while the ring sinks from 4 pixels
            // up to the mound's level.
            float r = 6.0f + static_cast<float>(f - 3) * 4.0f;
            dot(ix(16.0f + std::cos(a) * r * 1.2f),
                ix(18.0f + std::sin(a) * r * 0.4f - static_cast<float>(5 - f) * 2.0f), puke[3]);
        }
    }
    // Frames 7 to 9 draw the same stain, and outline() is skipped so the stain baked into the
    // floor has no ink edge.
    if (f >= 7) {
        // The dried stain with a darker crust.
        ring(16.0f, 20.0f, 12.0f, 4.0f, 1.0f, puke[0]);
        const int chunks[][2] = {{12, 19}, {19, 20}, {16, 21}};
        for (const auto& c : chunks)
            dot(c[0], c[1], rgb(170, 96, 36));
    }
    if (f < 7) outline(ink);
}

// --- the bear trap: anchor (16, 20) ---------------------------------------------------------------

// One jaw: a half ring of radius r hinged along the x axis through (cx, cy), raised by `raise`
// (0 flat on the floor, pi/2 upright); `front` picks the side facing the viewer.
void jaw(float cx, float cy, float r, float raise, bool front, int teeth) {
    Ramp steel = pal::metal();
    float side = front ? 1.0f : -1.0f;
    auto project = [&](float s, float radius, float& x, float& y) {
        float X = radius * std::sin(s), Y = side * radius * std::cos(s) * std::cos(raise),
              Z = radius * std::cos(s) * std::sin(raise);
        x = cx + X;
        y = cy + 0.5f * Y - Z;
    };
    float px = 0.0f, py = 0.0f;
    for (int k = 0; k <= 16; ++k) {
        float s = -pi * 0.5f + pi * static_cast<float>(k) / 16.0f, x, y;
        project(s, r, x, y);
        if (k > 0) stroke(px, py, x, y, 1.6f, front ? steel[3] : steel[2]);
        px = x;
        py = y;
    }
    // Teeth split the half ring into teeth + 1 equal gaps, so none sits on a hinge end; each
    // points 3.2 pixels inward.
    for (int k = 1; k <= teeth; ++k) {
        float s = -pi * 0.5f + pi * static_cast<float>(k) / static_cast<float>(teeth + 1), x1, y1, x2, y2;
        project(s, r, x1, y1);
        project(s, r - 3.2f, x2, y2);
        stroke(x1, y1, x2, y2, 1.0f, steel[4]);
    }
}

void trapBase(float cx, float cy, bool spring) {
    Ramp steel = pal::metal();
    // Chain to a stake on the left.
    for (int k = 0; k < 4; ++k)
        ring(cx - 4.0f - static_cast<float>(k) * 2.5f, cy + 1.0f + static_cast<float>(k % 2) * 0.5f, 1.3f,
             1.0f, 0.8f, steel[2]);
    // The stake sits 15 pixels left of the centre, at the end of the chain.
    box(ix(cx) - 15, ix(cy) - 2, 2, 4, steel[1]);
    oval(cx, cy, 3.5f, 1.8f, steel[1]);
    oval(cx, cy - 0.5f, 2.2f, 1.0f, rgb(170, 140, 60)); // the pan
    if (spring) {
        stroke(cx - 7.0f, cy, cx + 7.0f, cy, 1.0f, steel[2]);
    }
}

void paintBeartrap(Act act, int f, int) {
    const float cx = 16.0f, cy = 20.0f, r = 10.0f;
    // Back jaw, base, front jaw in that order so the front jaw overlaps the pan. Attack frame 2 is
    // fully upright, where the jaw tops meet near y 10 and the sparks are drawn.
    if (act == Act::Idle || act == Act::Attack) {
        // Four entries, one per attack frame in the layout.
        const float raise[] = {0.2f, 0.6f, 1.0f, 1.0f};
        float a = act == Act::Idle ? 0.15f : raise[f] * pi * 0.5f;
        floorShadow(cx, cy, 10.0f, 3.0f);
        jaw(cx, cy, r, a, false, 5);
        trapBase(cx, cy, true);
        jaw(cx, cy, r, a, true, 5);
        if (act == Act::Attack && f == 2) {
            // The snap: sparks where the teeth meet.
            Ramp fire = pal::fire();
            const int sparks[][2] = {{16, 10}, {13, 9}, {19, 9}, {11, 11}, {21, 11}, {16, 8}};
            for (const auto& s : sparks)
                dot(s[0], s[1], fire[6]);
        }
        outline(ink);
        return;
    }
    // Death: shakes, the spring flies off, the jaws break apart and fall.
    Ramp steel = pal::metal();
    if (f <= 1) {
        float shake = f == 0 ? 1.0f : -1.0f;
        floorShadow(cx, cy, 10.0f, 3.0f);
        jaw(cx + shake, cy, r, pi * 0.5f * (f == 0 ? 1.0f : 0.8f), false, 5);
        trapBase(cx, cy, false);
        jaw(cx + shake, cy, r, pi * 0.5f * (f == 0 ? 1.0f : 0.8f), true, 5);
        if (f == 1) stroke(19.0f, 9.0f, 24.0f, 4.0f, 1.5f, steel[3]); // the spring
        outline(ink);
        return;
    }
    // Apart runs 0 at frame 2 to 1 from frame 5; lift is 6, 4, 2 over frames 2 to 4, so the jaws
    // drop to the floor as they separate.
    float apart = std::min(1.0f, static_cast<float>(f - 2) / 3.0f);
    float lift = f <= 4 ? (1.0f - apart) * 6.0f : 0.0f;
    trapBase(cx, cy, false);
    jaw(cx - 5.0f * apart, cy - 2.0f * apart - lift, r - 1.0f, pi * 0.5f * (1.0f - apart), false, 3);
    jaw(cx + 4.0f * apart, cy + 3.0f * apart - lift, r - 1.0f, pi * 0.5f * (1.0f - apart), true, 2);
    if (f <= 4) {
        // The flying spring moves 3 pixels per frame over frames 2 to 4 and from frame 5 lies
        // still on the floor.
        float fly = static_cast<float>(f - 1) * 3.0f;
        stroke(22.0f + fly, 6.0f + fly * 0.8f, 26.0f + fly * 0.6f, 2.0f + fly, 1.5f, steel[3]);
    } else {
        stroke(25.0f, 24.0f, 29.0f, 23.0f, 1.5f, steel[3]); // the spring, lying
        dot(8, 25, steel[4]);                               // bolts
        dot(22, 17, steel[4]);
    }
    outline(ink);
}

} // namespace

// Solid inside 0.3 of the normalised radius and a checkerboard from there to the ellipse edge; the
// loops cover the floored bounding box.
void floorShadow(float cx, float cy, float rx, float ry) {
    const ALLEGRO_COLOR shadow = rgb(14, 12, 18);
    for (int y = ix(cy - ry); y <= ix(cy + ry); ++y)
        for (int x = ix(cx - rx); x <= ix(cx + rx); ++x) {
            float u = (static_cast<float>(x) + 0.5f - cx) / rx, v = (static_cast<float>(y) + 0.5f - cy) / ry;
            float d = u * u + v * v;
            if (d <= 0.3f || (d <= 1.0f && (x + y) % 2 == 0)) dot(x, y, shadow);
        }
}

// Idle uses cell row 0, but attackRow and deathRow are sheet y in pixels and go to region(); an
// attackRow of 0 skips the attack row. The sheet width must hold the longest row times size.
bool makeFixtureSheet(const DataContext& ctx, const FixtureLayout& l) {
    ALLEGRO_BITMAP* sheet = beginSheet(l.width, l.height);
    for (int f = 0; f < l.idleFrames; ++f) {
        cell(f, 0, l.size, l.size);
        l.paint(Act::Idle, f, l.idleFrames);
    }
    if (l.attackRow > 0)
        for (int f = 0; f < l.attackFrames; ++f) {
            region(f * l.size, l.attackRow, l.size, l.size);
            l.paint(Act::Attack, f, l.attackFrames);
        }
    for (int f = 0; f < l.deathFrames; ++f) {
        region(f * l.size, l.deathRow, l.size, l.size);
        l.paint(Act::Death, f, l.deathFrames);
    }
    return saveSheet(ctx, l.file, sheet);
}

// Widths match the longest row: 8, 12 and 7 frames of 32. Stops at the first sheet that fails, so
// the large fixtures are made only if all three succeed.
bool generateFixtureSheets(const DataContext& ctx) {
    //                   file                     size  w    h   idle  attack y, n  death y, n
    const FixtureLayout small[] = {
        {"entity-fountain.png", 32, 256, 96, 4, 32, 8, 64, 8, paintFountain},
        {"entity-puke.png", 32, 384, 96, 5, 32, 12, 64, 10, paintPuke},
        {"entity-beartrap.png", 32, 224, 96, 1, 32, 4, 64, 7, paintBeartrap},
    };
    for (const FixtureLayout& l : small)
        if (!makeFixtureSheet(ctx, l)) return false;
    return generateLargeFixtureSheets(ctx);
}
