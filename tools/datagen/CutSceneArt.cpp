/*
 * Supplies the cut-scene cast, their poses, and the drawing helpers for the scenes. Characters are
 * drawn as 32 by 32 Canvas cells, turned into Allegro memory bitmaps, and drawn scaled so that the
 * cell's foot point lands on a chosen spot of the current target. Scenery helpers paint straight
 * onto the current target with rect, line, disc and dither primitives. savePicture clears a
 * 400-wide picture, runs one draw function and saves it under "cutscenes/". generateCutScenes runs
 * the scene groups in order and stops at the first group that fails.
 */
#include "CutSceneArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cutart {

// ---- the cast ----

Figure hero() {
    return playerFigure();
}

// which % 6 picks one of six looks, each with its own seed. In C++ a negative which gives a
// negative remainder, so it falls to the default look.
Figure colleague(int which) {
    const Rgba pale = rgbc(240, 200, 170), tan = rgbc(214, 164, 120), dark = rgbc(104, 68, 44);
    Figure f;
    switch (which % 6) {
    case 0: // blue shirt and tie
        f = makeFigure(pale, 28.0f, 22.0f, 1.0f, 11);
        f.look.hair = rgbc(34, 30, 30), f.look.shirt = rgbc(120, 160, 220), f.look.pants = rgbc(80, 80, 90);
        f.look.tieOn = true, f.look.tie = rgbc(150, 30, 40);
        break;
    case 1: // red skirt, white blouse
        f = makeFigure(tan, 28.0f, 21.0f, 0.95f, 12);
        f.look.hair = rgbc(110, 64, 34), f.look.hairStyle = HAIR_LONG, f.look.shirt = rgbc(240, 236, 230);
        f.look.pants = rgbc(190, 40, 50), f.look.skirt = true, f.look.shoes = rgbc(150, 20, 30);
        break;
    case 2: // brown jacket, glasses, balding
        f = makeFigure(pale, 28.0f, 22.0f, 1.0f, 13);
        f.look.hair = rgbc(150, 150, 150), f.look.hairStyle = HAIR_BALD, f.look.shirt = rgbc(230, 224, 200);
        f.look.pants = rgbc(196, 180, 140), f.look.jacketOn = true, f.look.jacket = rgbc(120, 80, 50);
        f.look.glasses = true;
        break;
    case 3: // purple jumper, curls
        f = makeFigure(dark, 28.0f, 22.0f, 1.0f, 15);
        f.look.hair = rgbc(30, 24, 20), f.look.hairStyle = HAIR_CURLY, f.look.shirt = rgbc(120, 70, 160);
        f.look.pants = rgbc(60, 80, 130);
        break;
    case 4: // green cardigan, blond bun
        f = makeFigure(pale, 28.0f, 21.0f, 0.95f, 14);
        f.look.hair = rgbc(230, 200, 110), f.look.hairStyle = HAIR_BUN, f.look.shirt = rgbc(236, 236, 240);
        f.look.pants = rgbc(36, 36, 44), f.look.jacketOn = true, f.look.jacket = rgbc(70, 140, 90);
        f.look.skirt = true;
        break;
    default: // pink shirt, slicked hair
        f = makeFigure(tan, 28.0f, 22.0f, 1.0f, 19);
        f.look.hair = rgbc(60, 40, 24), f.look.hairStyle = HAIR_SLICK, f.look.shirt = rgbc(236, 160, 180);
        f.look.pants = rgbc(30, 30, 36), f.look.tieOn = true, f.look.tie = rgbc(40, 40, 60);
        break;
    }
    return f;
}

// which % 4 chooses the look, and a negative which lands on the default. The final true passed to
// makeFigure is the same flag the zombie sheets use.
Figure zombie(int which) {
    Figure f;
    switch (which % 4) {
    case 0: // the receptionist: cardigan, skirt
        f = makeFigure(rgbc(150, 166, 132), 28.0f, 21.5f, 0.95f, 202, true);
        f.look.hair = rgbc(60, 40, 30), f.look.hairStyle = HAIR_LONG, f.look.shirt = rgbc(220, 210, 200);
        f.look.jacketOn = true, f.look.jacket = rgbc(150, 60, 90), f.look.pants = rgbc(50, 50, 60);
        f.look.skirt = true;
        break;
    case 1: // the guard: blue uniform, cap
        f = makeFigure(rgbc(140, 160, 118), 28.0f, 23.0f, 1.15f, 101, true);
        f.look.hair = rgbc(40, 30, 24), f.look.shirt = rgbc(70, 90, 150), f.look.pants = rgbc(30, 36, 60);
        f.look.hat = HAT_CAP, f.look.hatColor = rgbc(30, 36, 60), f.look.belly = 1.0f;
        break;
    case 2: // the accountant: white shirt, tie
        f = makeFigure(rgbc(136, 154, 126), 28.0f, 22.5f, 1.0f, 404, true);
        f.look.hair = rgbc(30, 30, 30), f.look.hairStyle = HAIR_SLICK, f.look.shirt = rgbc(226, 226, 220);
        f.look.pants = rgbc(60, 60, 70), f.look.tieOn = true, f.look.tie = rgbc(40, 60, 120);
        f.look.glasses = true;
        break;
    default: // the intern: green polo, messy hair
        f = makeFigure(rgbc(146, 160, 130), 28.0f, 21.0f, 0.95f, 808, true);
        f.look.hair = rgbc(150, 90, 40), f.look.hairStyle = HAIR_MESSY, f.look.shirt = rgbc(60, 130, 80);
        f.look.shortSleeves = true, f.look.pants = rgbc(150, 130, 100);
        break;
    }
    return f;
}

Figure bigBoss() {
    Figure f = makeFigure(rgbc(124, 146, 112), 28.0f, 25.5f, 1.5f, 707, true);
    Look& L = f.look;
    L.hair = rgbc(200, 200, 196), L.hairStyle = HAIR_SLICK, L.shirt = rgbc(236, 232, 226);
    L.jacketOn = true, L.jacket = rgbc(40, 40, 52), L.pants = rgbc(40, 40, 52);
    L.tieOn = true, L.tie = rgbc(170, 20, 30), L.belly = 2.0f, L.mustache = true;
    return f;
}

// Keeps the companion's look but rebuilds the build with 28 where companionFigure passes 25 to
// makeFigure.
Figure companion(int kind) {
    Figure f = companionFigure(kind);
    f.build = makeBuild(28.0f, 22.0f, 1.05f);
    return f;
}

// Both shoulder points are taken before lean is set, so the hand offsets are measured from the
// upright shoulders.
Pose reachPose(const Build& b) {
    Pose p = standPose(b, false);
    V2 sn = shoulderPoint(b, p, true), sf = shoulderPoint(b, p, false);
    p.lean = 1.0f;
    p.nearHand = sn + V2{6.5f, 0.5f};
    p.farHand = sf + V2{6.0f, -0.5f};
    p.mouthOpen = true;
    return p;
}

Pose wavePose(const Build& b) {
    Pose p = standPose(b, false);
    V2 sf = shoulderPoint(b, p, false);
    p.farHand = sf + V2{1.5f, -6.5f};
    p.mouthOpen = true;
    return p;
}

// The legs are frozen at walk phase 0.25. A bat is tipped to -60 and any other held item stays at
// 0.
Pose carryPose(const Build& b, Held held) {
    Pose p = walkPose(b, false, 0.25f, 3.4f);
    V2 sn = shoulderPoint(b, p, true);
    p.nearHand = sn + V2{3.0f, 4.0f};
    p.held = held;
    p.heldAngle = held == HELD_BAT ? -60.0f : 0.0f;
    return p;
}

Pose sitPose(const Build& b, Held held) {
    Pose p = standPose(b, false);
    V2 sn = shoulderPoint(b, p, true), sf = shoulderPoint(b, p, false);
    p.nearHand = sn + V2{4.0f, 2.5f};
    p.farHand = sf + V2{3.5f, 3.0f};
    p.held = held;
    return p;
}

// Uses the same walk hold as the security companion's carry, with the feet copied from walkPose so
// the legs stride.
Pose shotgunPose(const Build& b, bool back, float phase) {
    Pose p = holdPose(b, HELD_SHOTGUN, gripHold(2.4f, 3.8f, 22, 5.6f, 0), back, back ? -8.0f : 0.0f, 0, 0);
    Pose legs = walkPose(b, back, phase);
    p.nearFoot = legs.nearFoot, p.farFoot = legs.farFoot;
    return p;
}

// The far hand sits just below the shoulder, holding its item at -120.
Pose shoulderPose(const Build& b, bool back, float phase, Held held) {
    Pose p = walkPose(b, back, phase);
    p.farHeld = held;
    p.farHeldAngle = -120.0f;
    V2 sf = shoulderPoint(b, p, false);
    p.farHand = sf + V2{0.5f, 2.0f};
    return p;
}

// Both hands go up above the shoulders. farArmFront is set for the far arm, and the item is held
// at -80.
Pose raisePose(const Build& b, Held held) {
    Pose p = standPose(b, false);
    V2 sn = shoulderPoint(b, p, true), sf = shoulderPoint(b, p, false);
    p.nearHand = sn + V2{1.0f, -6.0f};
    p.farHand = sf + V2{2.5f, -5.5f};
    p.farArmFront = true;
    p.held = held;
    p.heldAngle = -80.0f;
    p.mouthOpen = true;
    return p;
}

namespace {
// A canvas as a memory bitmap; its pixels are either opaque or clear.
ALLEGRO_BITMAP* toBitmap(const Canvas& c) {
    // The caller's target bitmap is saved here and restored below, so scenery drawing continues on
    // the same picture. The caller must destroy the returned bitmap.
    ALLEGRO_BITMAP* old = al_get_target_bitmap();
    ALLEGRO_BITMAP* b = al_create_bitmap(c.w, c.h);
    al_set_target_bitmap(b);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            Rgba p = c.at(x, y);
            // Only pixels with nonzero alpha are written, and each is written fully opaque; the
            // rest stay cleared.
            if (p.a) al_put_pixel(x, y, al_map_rgb(p.r, p.g, p.b));
        }
    al_set_target_bitmap(old);
    return b;
}

void blitScaled(const Canvas& c, int x, int footY, int scale, bool mirror) {
    ALLEGRO_BITMAP* b = toBitmap(c);
    float s = static_cast<float>(scale);
    // Cell point (16, 28) lands on (x, footY). For example, with scale 3, x 200 and footY 150, the
    // 96 by 96 image is drawn from (152, 66).
    float dx = static_cast<float>(x) - 16.0f * s, dy = static_cast<float>(footY) - 28.0f * s;
    al_draw_scaled_bitmap(b, 0, 0, 32, 32, dx, dy, 32 * s, 32 * s, mirror ? ALLEGRO_FLIP_HORIZONTAL : 0);
    al_destroy_bitmap(b);
}
} // namespace

void person(const Figure& f, const Pose& p, int x, int footY, int scale, bool mirror) {
    blitScaled(drawFigure(f, p), x, footY, scale, mirror);
}

void corpse(const Figure& f, int x, int footY, int scale, bool headLeft, uint32_t seed) {
    Canvas up = drawFigure(f, standPose(f.build, false));
    // A standing frame is turned into a corpse by corpseOf, and the result is never mirrored.
    blitScaled(corpseOf(up, f.build.ground, headLeft, seed), x, footY, scale, false);
}

void shadow(int x, int footY, int halfWidth, int length, ALLEGRO_COLOR c) {
    // A quad runs down from the foot line by length and narrows to half the width, with its lower
    // left corner pushed left by length/6. For halfWidth 12 and length 18 the corners are x±12 at
    // the feet, and x+6 and x-9 at the bottom.
    fillPoly({x - halfWidth, footY, x + halfWidth, footY, x + halfWidth / 2, footY + length,
              x - halfWidth / 2 - length / 6, footY + length},
             c);
    ellipse(x, footY, halfWidth, std::max(1, halfWidth / 3), c);
}

// ---- the set ----

void sun(int cx, int cy, int r, ALLEGRO_COLOR core, ALLEGRO_COLOR glow) {
    // The glow is painted in three rings, outermost first. k = 3 has radius r + 18 and level 1,
    // and k = 1 has radius r + 6 and level 7. Inner rings overdraw outer ones, so the dither grows
    // denser toward the core.
    for (int k = 3; k >= 1; --k)
        for (int j = -r - 6 * k; j <= r + 6 * k; ++j)
            for (int i = -r - 6 * k; i <= r + 6 * k; ++i)
                if (i * i + j * j <= (r + 6 * k) * (r + 6 * k))
                    ditherRect(cx + i, cy + j, 1, 1, 10 - 3 * k, glow);
    disc(cx, cy, r, core);
    // A highlight disc of half the radius sits up and to the left of the core.
    disc(cx - r / 4, cy - r / 4, r / 2, shade(core, 20));
}

void cloud(int cx, int cy, int w, ALLEGRO_COLOR c, ALLEGRO_COLOR lit) {
    // Each height is clamped to at least 2 so small clouds keep their shape.
    ellipse(cx, cy, w / 2, std::max(2, w / 10), c);
    ellipse(cx - w / 6, cy - w / 14, w / 4, std::max(2, w / 9), c);
    ellipse(cx + w / 8, cy - w / 12, w / 5, std::max(2, w / 8), c);
    line(cx - w / 3, cy + std::max(2, w / 10), cx + w / 3, cy + std::max(2, w / 10), lit);
}

void birds(ArtRandom& rng, int x0, int y0, int w, int h, int count, ALLEGRO_COLOR c) {
    for (int k = 0; k < count; ++k) {
        // Each bird takes two draws from rng, so changing count shifts every later random value
        // drawn from the same generator.
        int x = x0 + rng.range(0, w), y = y0 + rng.range(0, h);
        px(x - 2, y - 1, c);
        px(x - 1, y, c);
        px(x, y + 1, c);
        px(x + 1, y, c);
        px(x + 2, y - 1, c);
    }
}

void tower(ArtRandom& rng, int x, int top, int w, int baseY, ALLEGRO_COLOR body, ALLEGRO_COLOR glass,
           ALLEGRO_COLOR lit, int litPercent) {
    rect(x, top, w, baseY - top, body);
    line(x, top, x + w - 1, top, shade(body, 30));
    line(x, top, x, baseY, shade(body, 18));
    // Windows are 4 by 4 on a 6 by 7 pitch; for w 30 this gives four columns. Each window takes
    // one rng draw to decide whether it is lit.
    for (int wy = top + 4; wy + 4 < baseY; wy += 7)
        for (int wx = x + 3; wx + 4 <= x + w - 3; wx += 6)
            rect(wx, wy, 4, 4, rng.range(0, 99) < litPercent ? lit : glass);
}

void block(int x, int y, int w, int h, ALLEGRO_COLOR c) {
    // The top edge is lightened, and the bottom and right edges are darkened.
    rect(x, y, w, h, c);
    line(x, y, x + w - 1, y, shade(c, 40));
    line(x, y + h - 1, x + w - 1, y + h - 1, shade(c, -40));
    line(x + w - 1, y, x + w - 1, y + h - 1, shade(c, -25));
}

void plant(int x, int footY, int h) {
    block(x - 7, footY - 10, 14, 10, rgb(170, 90, 50));
    ALLEGRO_COLOR leaf = rgb(50, 130, 60), leaf2 = rgb(90, 170, 80);
    // Seven leaves fan out with their tips 4 pixels apart, and each step from the centre drops the
    // tip by 4. For negative odd k, k % 2 is -1, which still picks leaf.
    for (int k = -3; k <= 3; ++k) {
        int tipX = x + k * 4, tipY = footY - 10 - h + std::abs(k) * 4;
        fillPoly({x - 1, footY - 10, x + 1, footY - 10, tipX + 2, tipY, tipX - 2, tipY + 2},
                 k % 2 ? leaf : leaf2);
    }
}

void bloodSplash(ArtRandom& rng, int cx, int cy, int r) {
    ALLEGRO_COLOR dark = rgb(120, 10, 16), red = rgb(170, 20, 24);
    ellipse(cx, cy, r, std::max(1, r * 2 / 3), dark);
    ellipse(cx - 1, cy - 1, r * 2 / 3, std::max(1, r / 2), red);
    for (int k = 0; k < 7; ++k) {
        int dx = rng.range(-2 * r, 2 * r), dy = rng.range(-r, r);
        // Seven drops are scattered up to 2r sideways and r up or down; each radius is at least 1.
        disc(cx + dx, cy + dy, std::max(1, r / 4 - rng.range(0, 1)), k % 2 ? dark : red);
    }
}

void liftDoors(int x, int top, int w, int bottom, int gap) {
    ALLEGRO_COLOR steel = rgb(160, 166, 176), edge = rgb(110, 114, 124);
    // The right panel is placed from x + w - half, so an odd w - gap widens the gap by one pixel.
    // For w 60 and gap 7, half is 26 and the gap is 8 pixels.
    int half = (w - gap) / 2;
    block(x, top, half, bottom - top, steel);
    block(x + w - half, top, half, bottom - top, steel);
    for (int y = top + 6; y < bottom; y += 9) {
        line(x + 3, y, x + half - 4, y, shade(steel, 8));
        line(x + w - half + 3, y, x + w - 4, y, shade(steel, 8));
    }
    line(x + half - 1, top, x + half - 1, bottom, edge);
    line(x + w - half, top, x + w - half, bottom, edge);
}

void fireDoor(int x, int y, int w, int h) {
    // The dark frame reaches 4 pixels past both sides and the top, and ends level with the door's
    // bottom.
    block(x - 4, y - 4, w + 8, h + 4, rgb(120, 30, 30));
    block(x, y, w, h, rgb(190, 56, 46));
    rect(x + w / 2 - 10, y + 14, 20, 26, rgb(60, 70, 80));
    for (int k = 0; k < 26; k += 5)
        line(x + w / 2 - 10, y + 14 + k, x + w / 2 + 9, y + 14 + k, rgb(150, 160, 170));
    block(x + 4, y + h / 2 + 6, w - 8, 6, rgb(190, 194, 200));
}

void exitSign(int cx, int y) {
    // The running figure and the arrow are drawn to the right of "EXIT" inside the 60 by 16 board.
    block(cx - 30, y, 60, 16, rgb(20, 110, 50));
    bigText("EXIT", cx - 26, y + 5, 1, rgb(230, 255, 230));
    ALLEGRO_COLOR m = rgb(230, 255, 230);
    disc(cx + 12, y + 4, 1, m);
    line(cx + 12, y + 6, cx + 10, y + 10, m);
    line(cx + 10, y + 10, cx + 13, y + 13, m);
    line(cx + 10, y + 10, cx + 7, y + 13, m);
    line(cx + 8, y + 7, cx + 15, y + 8, m);
    fillPoly({cx + 18, y + 5, cx + 25, y + 8, cx + 18, y + 11}, m);
}

void speech(const std::string& text, int cx, int y, int tipX, int tipY) {
    ALLEGRO_COLOR ink = rgb(20, 20, 24), paper = rgb(250, 250, 244);
    int w = bigTextWidth(text, 1) + 10, x = cx - w / 2;
    // The tail is drawn before the box so the box covers its base. The paper triangle is 2 pixels
    // shorter, which leaves an ink border along the tail.
    fillPoly({tipX, tipY, cx - 4, y + 14, cx + 4, y + 14}, ink);
    fillPoly({tipX, tipY - 2, cx - 2, y + 12, cx + 2, y + 12}, paper);
    rect(x, y, w, 15, ink);
    rect(x + 1, y + 1, w - 2, 13, paper);
    bigText(text, x + 5, y + 4, 1, ink);
}

void smoke(ArtRandom& rng, int x, int baseY, int h, int w, ALLEGRO_COLOR c) {
    // A puff is drawn every 5 pixels going up, where t is 0 at baseY and approaches 1 at the top.
    // As t rises the radius grows and the dither level falls, from 12 to 9 at t = 0.5. Each puff
    // takes three rng draws.
    for (int y = baseY; y > baseY - h; y -= 5) {
        float t = static_cast<float>(baseY - y) / static_cast<float>(h);
        int r = 3 + static_cast<int>(w * t) + rng.range(0, 3);
        int cx = x + static_cast<int>(std::sin(t * 3.0f + x * 0.1f) * w * t * 0.5f) + rng.range(-2, 2);
        int level = 12 - static_cast<int>(7 * t);
        for (int j = -r; j <= r; ++j)
            for (int i = -r; i <= r; ++i)
                if (i * i + j * j <= r * r) ditherRect(cx + i, y + j, 1, 1, level, c);
    }
}

void flames(ArtRandom& rng, int x, int baseY, int w, int h) {
    const ALLEGRO_COLOR tones[3] = {rgb(200, 40, 20), rgb(250, 140, 30), rgb(255, 230, 120)};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < w / 3; ++i) {
            // Layers are drawn dark red first and yellow last, each over the one before, and each
            // capped lower by h/3. For h 30 the caps are 30, 20 and 10, each scaled by 50 to 100
            // percent.
            int fx = x + rng.range(0, w - 1), fh = (h - k * h / 3) * rng.range(50, 100) / 100;
            fillPoly({fx - 2, baseY, fx + 2, baseY, fx + rng.range(-1, 1), baseY - fh}, tones[k]);
        }
}

void sign(const std::string& text, int cx, int y, int scale, ALLEGRO_COLOR board, ALLEGRO_COLOR ink) {
    int w = bigTextWidth(text, scale);
    // The board is 6 * scale wider than the text and 11 * scale tall, starting 2 * scale above y.
    block(cx - w / 2 - 3 * scale, y - 2 * scale, w + 6 * scale, 7 * scale + 4 * scale, board);
    bigText(text, cx - w / 2, y, scale, ink);
}

void softVignette(int h) {
    ALLEGRO_COLOR black = rgb(0, 0, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 400; ++x) {
            float dx = (x - 200.0f) / 200.0f, dy = (y - h / 2.0f) / (h / 2.0f);
            // Only the corners darken, because 0.6 * (dx² + dy²) must pass 0.75. At the middle of
            // an edge the value is 0.6, giving nothing, while at a corner (1.2 - 0.75) * 10 gives
            // level 4.
            int level = static_cast<int>((dx * dx * 0.6f + dy * dy * 0.6f - 0.75f) * 10.0f);
            if (level > 0) ditherRect(x, y, 1, 1, std::min(level, 8), black);
        }
}

bool savePicture(const DataContext& ctx, const std::string& name, int height, void (*draw)()) {
    ALLEGRO_BITMAP* b = newCanvas(400, height);
    al_clear_to_color(rgb(0, 0, 0));
    draw();
    // The bitmap is destroyed whether or not the save succeeded.
    bool ok = saveImage(ctx, "cutscenes/" + name, b);
    al_destroy_bitmap(b);
    return ok;
}

bool savePictures(const DataContext& ctx, std::initializer_list<Picture> pictures) {
    for (const Picture& p : pictures)
        if (!savePicture(ctx, p.name, p.height, p.draw)) return false;
    return true;
}

} // namespace cutart

bool generateCutScenes(const DataContext& ctx) {
    // The && chain short-circuits, so once one group fails the groups after it are not generated.
    return cutart::makeMondayPictures(ctx) && cutart::makeGoingUpPictures(ctx) &&
           cutart::makeStairwellPictures(ctx) && cutart::makeLunchPictures(ctx) &&
           cutart::makeTopFloorPictures(ctx) && cutart::makeQuittingPictures(ctx) &&
           cutart::makeFloorPictures(ctx);
}
