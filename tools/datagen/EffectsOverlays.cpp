// Screen-sized pictures: the red damage overlay, the frame overlays (plain and drunk), the
// flashlight's darkness, each for 320 and 400 wide buffers where the game picks by width, and the
// death picture "menu_die.png".
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CharacterArt.h"
#include "EffectArt.h"

using namespace fx;

namespace {

const float pi = 3.14159265f;
// Every buffer here is 240 tall; only the width changes.
const int screenH = 240;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Distance of a pixel from the nearest screen edge, with a ragged wobble along the edge.
float edgeDistance(int x, int y, int w, float wobble, int seed) {
    // The pixel distance to the nearest of the four edges of a w by screenH area: (5, 100) on a
    // 320 wide buffer gives 5.
    float d = static_cast<float>(std::min({x, w - 1 - x, y, screenH - 1 - y}));
    float along = static_cast<float>(x + y);
    // along = x + y, so the wobble pattern keeps changing along every edge. The offset is scaled
    // by wobble and centred on smooth's 0.5.
    return d + wobble * (smooth(along / 14.0f, 0.0f, seed) - 0.5f) * 2.0f;
}

void damageOverlay(int w) {
    const ALLEGRO_COLOR deep = rgb(104, 0, 10), mid = rgb(156, 10, 18), bright = rgb(204, 26, 28);
    const float band = 34.0f;
    for (int y = 0; y < screenH; ++y)
        for (int x = 0; x < w; ++x) {
            // level is 1 at the edge and falls to 0 at 34 px. The power 1.5 steepens the fall, so
            // at 17 px it is about 0.35.
            float level = std::pow(clamp01(1.0f - edgeDistance(x, y, w, 7.0f, 11) / band), 1.5f);
            // dither decides per pixel whether it is drawn, so the share of drawn pixels thins out
            // toward the centre.
            if (!dither(x, y, level)) continue;
            // The deepest red is used nearest the edge, bright red at the thin inner fringe.
            dot(x, y, level > 0.7f ? deep : (level > 0.4f ? mid : bright));
        }
    // Blood running down from the top edge.
    ArtRandom rng(static_cast<uint32_t>(w));
    // Integer division gives 12 streaks at 320 and 15 at 400.
    for (int k = 0; k < w / 26; ++k) {
        int x = rng.range(6, w - 8);
        int length = rng.range(14, 44);
        // Each streak is 2 px wide from the top row. It has a darker top pixel, a drop oval at its
        // lower end and a bright pixel just above the drop.
        box(x, 0, 2, length, mid);
        dot(x + 1, 0, deep);
        oval(static_cast<float>(x) + 1.0f, static_cast<float>(length), 1.8f, 2.2f, mid);
        dot(x, length - 1, bright);
    }
}

// The frame over the world: dark corners fading into the view.
void frameOverlay(int w, bool drunk) {
    const ALLEGRO_COLOR dark = rgb(8, 8, 12), darker = rgb(2, 2, 4);
    const ALLEGRO_COLOR greens[] = {rgb(34, 70, 26), rgb(80, 128, 40), rgb(150, 190, 70)};
    for (int y = 0; y < screenH; ++y)
        for (int x = 0; x < w; ++x) {
            // u and v run from -1 to 1 across the screen. The exponent-4 norm r gives
            // rounded-rectangle contours: 1 at the middle of each edge and 2^0.25, about 1.19, at
            // the corners.
            float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) * 2.0f - 1.0f;
            float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(screenH) * 2.0f - 1.0f;
            float r = std::pow(std::pow(std::fabs(u), 4.0f) + std::pow(std::fabs(v), 4.0f), 0.25f);
            if (drunk) {
                float a = std::atan2(v, u);
                // In drunk mode, 9- and 4-lobed terms add up to 0.075 to r, which bends the border
                // into waves. The fade starts earlier, at 0.88, and uses greens.
                r += 0.045f * std::sin(a * 9.0f) + 0.03f * std::sin(a * 4.0f + 1.0f);
                float level = clamp01((r - 0.88f) / 0.22f);
                if (!dither(x, y, level)) continue;
                dot(x, y, level > 0.85f ? greens[0] : (level > 0.55f ? greens[1] : greens[2]));
            } else {
                // The plain fade starts at r 0.92 and is full at 1.14. The middle of each edge
                // only reaches level 0.36, so solid dark stays near the corners.
                float level = clamp01((r - 0.92f) / 0.22f);
                if (!dither(x, y, level)) continue;
                dot(x, y, level > 0.7f ? darker : dark);
            }
        }
}

// Darkness with a cone of light from the centre pointing left, and a faint glow around the
// player. Black with partial alpha, in a few dithered steps.
void flashlight() {
    const float c = 250.0f;
    // A single 500 by 500 picture centred on (250, 250), not sized by screen width.
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 500; ++x) {
            float dx = static_cast<float>(x) + 0.5f - c, dy = static_cast<float>(y) + 0.5f - c;
            float dist = std::sqrt(dx * dx + dy * dy);
            // off runs from 0 to pi: the angle between the pixel's direction and straight left.
            // Using |dy| makes the cone symmetric above and below.
            float off = std::atan2(std::fabs(dy), -dx); // 0 straight ahead (left)
            // Full light within 0.3 rad of the axis and 140 px of the centre. It is gone at 0.5
            // rad or 240 px.
            float cone = clamp01((0.5f - off) / 0.2f) * clamp01((240.0f - dist) / 100.0f);
            // The glow is full within 22 px and gone beyond 40 px.
            float glow = clamp01((40.0f - dist) / 18.0f);
            float dark = 1.0f - std::max(cone, glow);
            // dark from 0 to 1 becomes 0 to 4 steps. dither decides whether the fractional part
            // bumps a pixel to the next step: dark 0.6 gives 2.4, so step 2 or 3.
            float steps = dark * 4.0f;
            int step = static_cast<int>(steps);
            if (dither(x, y, steps - static_cast<float>(step))) ++step;
            // Alpha takes the values 0, 63, 127, 191 or 255. min keeps a full-dark pixel bumped to
            // 5 at 255.
            dot(x, y, al_map_rgba(0, 0, 0, static_cast<unsigned char>(std::min(step, 4) * 255 / 4)));
        }
}

// --- the death picture ------------------------------------------------------------------------

// Points of the fallen worker's body, in its own axes (u along the body, head first).
struct Pose {
    // Rotates body coordinates (u, v) by angle about (cx, cy). In fallenWorker negative u runs
    // toward the head and about +82 reaches the feet.
    float cx, cy, angle;
    float x(float u, float v) const { return cx + u * std::cos(angle) - v * std::sin(angle); }
    float y(float u, float v) const { return cy + u * std::sin(angle) + v * std::cos(angle); }
};

void limb(const Pose& p, float u1, float v1, float u2, float v2, float width, ALLEGRO_COLOR c) {
    stroke(p.x(u1, v1), p.y(u1, v1), p.x(u2, v2), p.y(u2, v2), width, c);
}

// uv is read in (u, v) pairs, so it must hold an even count. The result is the flat x, y list that
// poly takes.
std::vector<float> outlineOf(const Pose& p, std::initializer_list<float> uv) {
    std::vector<float> xy;
    for (auto it = uv.begin(); it != uv.end(); it += 2) {
        xy.push_back(p.x(it[0], it[1]));
        xy.push_back(p.y(it[0], it[1]));
    }
    return xy;
}

// The offset is passed to tone. Callers use positive values for lit variants and negative ones for
// shades.
ALLEGRO_COLOR colourOf(Rgba c, int lighter = 0) {
    Rgba t = tone(c, lighter);
    return rgb(t.r, t.g, t.b);
}

// The player himself, in the clothes of his sprite: T-shirt with short sleeves, jeans, sneakers.
void fallenWorker(const Pose& p) {
    // Colours come from the player's sprite look, so the body matches the figure seen in play.
    const Look look = playerFigure().look;
    const ALLEGRO_COLOR trousers = colourOf(look.pants), trousersLit = colourOf(look.pants, 24);
    const ALLEGRO_COLOR shoe = colourOf(look.shoes), sole = colourOf(look.shoes, -90);
    const ALLEGRO_COLOR shirt = colourOf(look.shirt), shirtShade = colourOf(look.shirt, -40);
    const ALLEGRO_COLOR skin = colourOf(look.skin), arm = colourOf(look.skin, -16),
                        hair = colourOf(look.hair);
    const ALLEGRO_COLOR belt = rgb(60, 36, 24);
    // Legs, one bent.
    limb(p, 22, -6, 50, -12, 11, trousers);
    limb(p, 50, -12, 78, -6, 10, trousers);
    limb(p, 22, 7, 78, 14, 11, trousers);
    limb(p, 28, 6, 74, 12, 3, trousersLit);
    // Soles are drawn 2 px further along and larger, so the shoes over them leave a rim.
    oval(p.x(84, -6), p.y(84, -6), 6.0f, 4.5f, sole);
    oval(p.x(84, 15), p.y(84, 15), 6.0f, 4.5f, sole);
    oval(p.x(82, -6), p.y(82, -6), 5.5f, 4.0f, shoe);
    oval(p.x(82, 15), p.y(82, 15), 5.5f, 4.0f, shoe);
    // Arms, bare below the short sleeves: one flung over the head, one along the side.
    limb(p, -14, -15, -26, -34, 9, arm);
    limb(p, -26, -34, -44, -44, 8, arm);
    limb(p, -12, 15, 4, 28, 9, arm);
    limb(p, 4, 28, 20, 30, 8, arm);
    limb(p, -14, -15, -20, -25, 11, shirtShade);
    limb(p, -12, 15, -4, 22, 11, shirtShade);
    // Hands at the far ends of the two forearms.
    oval(p.x(-51, -47), p.y(-51, -47), 4.5f, 4.5f, skin);
    oval(p.x(26, 30), p.y(26, 30), 4.5f, 4.5f, skin);
    // Torso: broad shoulders, the T-shirt lit on the left, the neckline and a belt.
    poly(outlineOf(p, {-20, -17, -20, 17, 24, 13, 24, -13}), shirt);
    oval(p.x(-16, -13), p.y(-16, -13), 6.0f, 6.0f, shirt);
    oval(p.x(-16, 13), p.y(-16, 13), 6.0f, 6.0f, shirtShade);
    poly(outlineOf(p, {-16, 8, -16, 17, 24, 13, 24, 8}), shirtShade);
    limb(p, 22, -13, 22, 13, 4, belt);
    oval(p.x(-19, 0), p.y(-19, 0), 3.0f, 5.0f, arm);
    // The badge sits at a rotated body point. The casts truncate it to whole pixels for box.
    box(static_cast<int>(p.x(-4, -10)), static_cast<int>(p.y(-4, -10)), 5, 6, rgb(240, 240, 240)); // ID badge
    box(static_cast<int>(p.x(-4, -10)) + 1, static_cast<int>(p.y(-4, -10)) + 1, 3, 2, rgb(60, 120, 200));
    // Head, face up: messy hair behind, eyes crossed out.
    Ramp skinRamp{colourOf(look.skin, -52), colourOf(look.skin, -28), skin, colourOf(look.skin, 12)};
    // This hair oval goes behind the face blob. The narrower one after the face covers the back of
    // the head.
    oval(p.x(-38, 0), p.y(-38, 0), 10.0f, 11.0f, hair);
    // Four tufts fan outward, since each end is side * 1.3 + 2 across the body.
    for (float side : {-9.0f, -3.0f, 4.0f, 10.0f}) // tufts sticking out every way
        limb(p, -40, side, -50, side * 1.3f + 2.0f, 3, hair);
    blob(p.x(-32, 0), p.y(-32, 0), 10.0f, 10.0f, skinRamp, 0.1f);
    oval(p.x(-40, 0), p.y(-40, 0), 4.0f, 9.0f, hair);
    const ALLEGRO_COLOR eye = rgb(40, 20, 20);
    for (float side : {-4.5f, 4.5f}) {
        float ex = p.x(-33, side), ey = p.y(-33, side);
        // Two crossing 4 px diagonals mark each eye.
        stroke(ex - 2.0f, ey - 2.0f, ex + 2.0f, ey + 2.0f, 1.2f, eye);
        stroke(ex - 2.0f, ey + 2.0f, ex + 2.0f, ey - 2.0f, 1.2f, eye);
    }
    oval(p.x(-25, 0), p.y(-25, 0), 2.0f, 3.0f, rgb(90, 30, 30));
}

// A sleeve from (x1, y1) to (x2, y2), then 10 px of bare forearm along the same direction, a hand,
// and five fingers spread 2.2 px apart across the arm. The two points must differ, since len
// divides.
void zombieArm(float x1, float y1, float x2, float y2) {
    const ALLEGRO_COLOR rot = rgb(96, 128, 76), rotDark = rgb(60, 86, 50), sleeve = rgb(70, 60, 56);
    stroke(x1, y1, x2, y2, 11.0f, sleeve);
    float dx = x2 - x1, dy = y2 - y1, len = std::sqrt(dx * dx + dy * dy);
    float ux = dx / len, uy = dy / len;
    float wx = x2 + ux * 10.0f, wy = y2 + uy * 10.0f;
    stroke(x2, y2, wx, wy, 7.0f, rot);
    oval(wx, wy, 5.0f, 5.0f, rot);
    for (int k = -2; k <= 2; ++k) { // clawing fingers
        float fx0 = wx + ux * 3.0f - uy * static_cast<float>(k) * 2.2f,
              fy0 = wy + uy * 3.0f + ux * static_cast<float>(k) * 2.2f;
        stroke(fx0, fy0, fx0 + ux * 6.0f - uy * static_cast<float>(k),
               fy0 + uy * 6.0f + ux * static_cast<float>(k), 1.8f, k == 2 ? rotDark : rot);
    }
}

void paper(float x, float y, float angle) {
    // Built on every call, unlike the static paperSheet.
    const Sprite sheet{{"WWWWWWWWWW", "WllllllWWW", "WWWWWWWWWW", "WlllllllWW", "WWWWWWWWWW", "WllllWWWWW",
                        "WWWWWWWWWW", "WlllllllWW", "WWWWWWWWWW", "WWWWWWWWWW", "WWWWWWWWWW", "SSSSSSSSSS"},
                       "WlS",
                       {rgb(226, 222, 208), rgb(150, 150, 160), rgb(120, 30, 36)}};
    stamp(sheet, x, y, angle, 1.0f);
}

void deathPicture(ALLEGRO_BITMAP* picture) {
    const int w = 400;
    // Dark red carpet tiles, darker toward the edges.
    for (int y = 0; y < screenH; ++y)
        for (int x = 0; x < w; ++x) {
            // Lighting is centred on (150, 130) with radii 210 by 150, so the carpet darkens
            // toward the edges.
            float u = (static_cast<float>(x) - 150.0f) / 210.0f,
                  v = (static_cast<float>(y) - 130.0f) / 150.0f;
            float light = clamp01(1.05f - std::sqrt(u * u + v * v));
            bool seam = x % 40 == 0 || y % 40 == 0;
            float n = hash(x, y, 17);
            // r runs from 34 in the dark corners to 64 at the centre. About 15% of pixels get +8
            // as speckle, and the seams every 40 px lose 10.
            int r = 34 + static_cast<int>(light * 30.0f) + (n < 0.15f ? 8 : 0) - (seam ? 10 : 0);
            ALLEGRO_COLOR c = rgb(r, r / 4, r / 3);
            // A dithered lighter tone, more frequent where light is higher, is laid everywhere
            // except on the seams.
            if (dither(x, y, light * 0.6f + 0.2f) && !seam) c = rgb(r + 6, r / 4 + 2, r / 3 + 2);
            dot(x, y, c);
        }
    // The body is centred at (128, 158) and tilted 0.12 rad.
    Pose pose{128.0f, 158.0f, 0.12f};
    // Blood spreading from under the head.
    Ramp blood = pal::blood();
    // The pools are placed relative to the point under the head, (-36, 0) in body axes.
    float hx = pose.x(-36, 0), hy = pose.y(-36, 0);
    oval(hx - 8.0f, hy + 4.0f, 30.0f, 15.0f, blood[0]);
    oval(hx - 10.0f, hy + 3.0f, 26.0f, 12.0f, blood[1]);
    oval(hx + 12.0f, hy + 14.0f, 14.0f, 6.0f, blood[1]);
    oval(hx - 18.0f, hy - 2.0f, 8.0f, 3.0f, blood[2]);
    // A spilled coffee and loose papers.
    oval(262.0f, 205.0f, 16.0f, 6.0f, rgb(58, 34, 20));
    oval(258.0f, 204.0f, 11.0f, 4.0f, rgb(84, 50, 28));
    paper(46.0f, 74.0f, 0.4f);
    paper(236.0f, 80.0f, -0.3f);
    paper(200.0f, 214.0f, 1.2f);
    paper(286.0f, 172.0f, 0.8f);
    paper(360.0f, 90.0f, -0.9f);

    // The figures go on their own transparent layer first so they get an outline.
    ALLEGRO_BITMAP* layer = beginSheet(w, screenH);
    fallenWorker(pose);
    const Sprite mug{
        {".KKKKKKK...", "KWWWWWWWKKK", "KWRWWRWWK.K", "KWWRRWWWK.K", "KWWWWWWWKKK", ".KKKKKKK..."},
        "KWR",
        {rgb(20, 16, 18), rgb(232, 230, 222), rgb(200, 40, 50)}};
    stamp(mug, 276.0f, 201.0f, 1.4f, 1.0f);
    zombieArm(-6.0f, 236.0f, 30.0f, 204.0f);
    zombieArm(20.0f, 250.0f, 52.0f, 224.0f);
    // The outline runs on the layer alone, so it traces the figures and not the carpet.
    outline(rgb(14, 4, 6));
    // Back on the picture, only layer pixels with alpha above 0.5 are copied. The layer is then
    // unlocked and destroyed.
    al_set_target_bitmap(picture);
    region(0, 0, w, screenH);
    for (int y = 0; y < screenH; ++y)
        for (int x = 0; x < w; ++x) {
            ALLEGRO_COLOR c = al_get_pixel(layer, x, y);
            if (c.a > 0.5f) dot(x, y, c);
        }
    al_unlock_bitmap(layer);
    al_destroy_bitmap(layer);

    // The title, in blocky capitals with a shadow.
    const std::string title = "YOU'RE FIRED", subtitle = "CLEAN OUT YOUR DESK.";
    // The shadows are drawn first, 2 px off for the title and 1 px off for the subtitle, with the
    // text on top.
    int tx = (320 - textWidth(title, 3)) / 2, sx = (320 - textWidth(subtitle, 1)) / 2;
    text(tx + 2, 20, title, 3, rgb(20, 0, 4));
    text(tx, 18, title, 3, rgb(236, 226, 204));
    text(sx + 1, 46, subtitle, 1, rgb(20, 0, 4));
    text(sx, 45, subtitle, 1, rgb(200, 120, 110));
}

} // namespace

bool generateOverlays(const DataContext& ctx) {
    // Writing saveSheet(...) && ok calls the save first, so every file is still attempted after a
    // failure. The result is false if any one failed.
    bool ok = true;
    for (int w : {320, 400}) {
        // The 400 wide set gets the _WIDE suffix in its file names.
        std::string wide = w == 400 ? "_WIDE" : "";
        ALLEGRO_BITMAP* sheet = beginSheet(w, screenH);
        damageOverlay(w);
        ok = saveSheet(ctx, "damageOverlay1" + wide + ".png", sheet) && ok;
        sheet = beginSheet(w, screenH);
        frameOverlay(w, false);
        ok = saveSheet(ctx, "overlay1" + wide + ".png", sheet) && ok;
        sheet = beginSheet(w, screenH);
        frameOverlay(w, true);
        ok = saveSheet(ctx, "overlay2" + wide + ".png", sheet) && ok;
    }
    // Only one flashlight picture is made, at 500 by 500.
    ALLEGRO_BITMAP* sheet = beginSheet(500, 500);
    flashlight();
    ok = saveSheet(ctx, "flashlight_overlay.png", sheet) && ok;
    sheet = beginSheet(400, screenH);
    deathPicture(sheet);
    return saveSheet(ctx, "menu_die.png", sheet) && ok;
}
