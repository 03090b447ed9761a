// Boss sheets "boss-TIM.png" ... "boss-NORM.png", 352 by 288: walk 0-8 at (32f, 32 facing),
// attack at (32f, 128 + 32 facing), death at (32f, 256), facing 0 up-right, 1 down-right,
// 2 up-left, 3 down-left (drawn, not mirrored by the game). Feet on (16, 24). Each boss is a
// zombified office villain with its own attack: a throw, a spit, a slam, a blast or a spread.
#include <algorithm>
#include <cmath>

#include "CharacterArt.h"

namespace {
const int kCell = 32;

enum AttackStyle { STYLE_THROW, STYLE_SPIT, STYLE_POINT, STYLE_SLAM, STYLE_SPREAD };

struct Boss {
    const char* file;
    Figure figure;
    Held carried;    // in the near hand while walking and until the attack lets go
    Held farCarried; // in the far hand
    AttackStyle style;
    int attackFrames, deathFrames, fireFrame;
};

std::vector<Boss> bosses() {
    std::vector<Boss> v;
    { // Tim, the manager: rolled sleeves, loose yellow tie, a coffee mug to throw
        Figure f = makeFigure(rgbc(150, 166, 128), 25.0f, 23.0f, 1.45f, 901, true);
        Look& L = f.look;
        L.shirt = rgbc(196, 216, 240), L.shortSleeves = true, L.tieOn = true, L.tie = rgbc(232, 190, 50);
        L.pants = rgbc(170, 150, 110), L.hairStyle = HAIR_BALD, L.hair = rgbc(110, 90, 60), L.glasses = true;
        L.belly = 1.5f;
        v.push_back({"boss-TIM.png", f, HELD_MUG, HELD_NONE, STYLE_THROW, 10, 7, 8});
    }
    { // Bob, the chief executive: black suit, red tie, silver hair
        Figure f = makeFigure(rgbc(140, 156, 120), 25.0f, 24.0f, 1.45f, 902, true);
        Look& L = f.look;
        L.jacketOn = true, L.jacket = rgbc(34, 34, 40), L.shirt = rgbc(240, 240, 244), L.tieOn = true;
        L.tie = rgbc(204, 22, 32), L.pants = rgbc(34, 34, 40), L.hairStyle = HAIR_SLICK,
        L.hair = rgbc(176, 176, 182);
        v.push_back({"boss-BILL.png", f, HELD_NONE, HELD_NONE, STYLE_POINT, 10, 10, 3});
    }
    { // Dirk, the consultant: grey suit, glasses, briefcase, flings reports
        Figure f = makeFigure(rgbc(146, 162, 134), 25.0f, 23.5f, 1.3f, 903, true);
        Look& L = f.look;
        L.jacketOn = true, L.jacket = rgbc(136, 140, 148), L.shirt = rgbc(220, 232, 244), L.tieOn = true;
        L.tie = rgbc(60, 90, 160), L.pants = rgbc(120, 124, 132), L.hairStyle = HAIR_SLICK,
        L.hair = rgbc(190, 160, 90);
        L.glasses = true;
        v.push_back({"boss-DIRK.png", f, HELD_NONE, HELD_BRIEFCASE, STYLE_THROW, 3, 10, 2});
    }
    { // Arnold, head of recruitment: a giant in a vest who lobs zombie eggs
        Figure f = makeFigure(rgbc(128, 150, 108), 25.0f, 24.0f, 1.8f, 904, true);
        Look& L = f.look;
        L.shirt = rgbc(44, 44, 48), L.shortSleeves = true, L.pants = rgbc(96, 104, 64);
        L.hairStyle = HAIR_BALD, L.hair = rgbc(40, 36, 30);
        v.push_back({"boss-ARNOLD.png", f, HELD_EGG, HELD_NONE, STYLE_THROW, 9, 9, 3});
    }
    { // Mr. Creosote, the lunch-meeting regular: vast, in a bursting white shirt, vomits
        Figure f = makeFigure(rgbc(156, 164, 112), 25.0f, 23.0f, 1.8f, 905, true);
        Look& L = f.look;
        L.shirt = rgbc(240, 236, 220), L.pants = rgbc(60, 60, 72), L.belly = 5.0f, L.hairStyle = HAIR_SLICK;
        L.hair = rgbc(30, 26, 24), L.tieOn = true, L.tie = rgbc(150, 40, 40), L.mustache = true;
        v.push_back({"boss-CREOSOTE.png", f, HELD_NONE, HELD_NONE, STYLE_SPIT, 5, 8, 2});
    }
    { // Monty, the company lawyer: tall and thin, pinstripes, swings his briefcase
        Figure f = makeFigure(rgbc(138, 154, 130), 25.0f, 24.5f, 1.15f, 906, true);
        Look& L = f.look;
        L.jacketOn = true, L.jacket = rgbc(52, 52, 72), L.shirt = rgbc(236, 236, 240), L.tieOn = true;
        L.tie = rgbc(120, 20, 44), L.pants = rgbc(52, 52, 72), L.hairStyle = HAIR_SLICK,
        L.hair = rgbc(20, 20, 24);
        L.mustache = true;
        v.push_back({"boss-MONTY.png", f, HELD_BRIEFCASE, HELD_NONE, STYLE_SLAM, 10, 10, 7});
    }
    { // Kent, the IT director: black T-shirt, jeans, glasses, zaps with his phone
        Figure f = makeFigure(rgbc(140, 160, 138), 25.0f, 23.5f, 1.4f, 907, true);
        Look& L = f.look;
        L.shirt = rgbc(40, 40, 46), L.shortSleeves = true, L.pants = rgbc(70, 84, 120),
        L.hairStyle = HAIR_MESSY;
        L.hair = rgbc(96, 64, 40), L.glasses = true, L.belly = 1.5f;
        v.push_back({"boss-KENT.png", f, HELD_PHONE, HELD_NONE, STYLE_POINT, 10, 10, 5});
    }
    { // Penelope from personnel: magenta skirt suit, big blonde curls, hands out pink slips
        Figure f = makeFigure(rgbc(160, 168, 132), 25.0f, 23.5f, 1.25f, 908, true);
        Look& L = f.look;
        L.jacketOn = true, L.jacket = rgbc(204, 52, 124), L.shirt = rgbc(244, 240, 244),
        L.pants = rgbc(204, 52, 124);
        L.skirt = true, L.hairStyle = HAIR_CURLY, L.hair = rgbc(240, 210, 120), L.shoes = rgbc(204, 52, 124);
        v.push_back({"boss-KELLY.png", f, HELD_NONE, HELD_CLIPBOARD, STYLE_THROW, 6, 11, 2});
    }
    { // Norm, the chairman of the board: huge, white-haired, navy double-breasted suit
        Figure f = makeFigure(rgbc(146, 150, 126), 25.0f, 24.0f, 1.75f, 909, true);
        Look& L = f.look;
        L.jacketOn = true, L.jacket = rgbc(30, 40, 84), L.shirt = rgbc(244, 244, 244), L.tieOn = true;
        L.tie = rgbc(150, 20, 30), L.pants = rgbc(30, 40, 84), L.hairStyle = HAIR_SHORT,
        L.hair = rgbc(236, 236, 236);
        L.mustache = true, L.belly = 2.0f, L.trim = rgbc(236, 200, 80);
        v.push_back({"boss-NORM.png", f, HELD_NONE, HELD_NONE, STYLE_SPREAD, 8, 9, 5});
    }
    return v;
}

float easeTo(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Attack frame i of n with the blow, throw or blast at frame `fire`.
Hold attackHold(const Boss& boss, int i) {
    int n = boss.attackFrames, fire = boss.fireFrame;
    float before = fire > 0 ? (i + 1.0f) / fire : 1.0f;                   // wind-up, 0..1 at the fire frame
    float after = n - 1 > fire ? (i - fire) / float(n - 1 - fire) : 1.0f; // recovery
    Hold h = freeHold(2.4f, 4.2f, -80, 1.4f, 3.8f, 0);
    h.farHeld = boss.farCarried;
    switch (boss.style) {
    case STYLE_THROW:
        if (i < fire) {
            h.nx = easeTo(2.4f, -2.2f, before), h.ny = easeTo(4.2f, -3.2f, before);
            h.angle = easeTo(-80, -165, before), h.lean = easeTo(0, -1.2f, before);
            h.fx = easeTo(1.4f, 4.0f, before), h.fy = easeTo(3.8f, 1.6f, before);
        } else {
            h.released = true;
            h.nx = easeTo(6.6f, 3.0f, after), h.ny = easeTo(0.4f, 3.6f, after);
            h.lean = easeTo(1.4f, 0.3f, after), h.angle = 0;
        }
        break;
    case STYLE_SPIT:
        h = freeHold(2.6f, 5.2f, 0, 2.0f, 5.0f, 0);
        if (i < fire) {
            h.lean = easeTo(0, -1.4f, before);
        } else {
            h.lean = easeTo(2.2f, 0.6f, after);
            h.mouth = true;
            h.puke = i <= fire + 1;
        }
        break;
    case STYLE_POINT:
        if (i < fire) {
            h.nx = easeTo(2.4f, 0.6f, before), h.ny = easeTo(4.2f, -2.4f, before), h.angle = -90;
            h.lean = easeTo(0, -0.8f, before);
        } else {
            h.nx = easeTo(7.0f, 4.0f, after), h.ny = easeTo(0.2f, 2.4f, after), h.angle = -20;
            h.lean = easeTo(1.4f, 0.4f, after), h.frame = i == fire ? 1 : 0;
        }
        break;
    case STYLE_SLAM:
        if (i < fire) {
            h.nx = easeTo(2.4f, -3.4f, before), h.ny = easeTo(4.2f, -0.6f, before), h.angle = -90;
            h.lean = easeTo(0, -1.2f, before);
            h.fx = easeTo(1.4f, 3.0f, before), h.fy = easeTo(3.8f, 1.0f, before);
        } else {
            h.nx = easeTo(6.2f, 3.0f, after), h.ny = easeTo(3.4f, 4.0f, after), h.angle = 0;
            h.lean = easeTo(1.6f, 0.2f, after), h.fx = easeTo(5.0f, 1.5f, after), h.fy = 3.0f;
        }
        break;
    case STYLE_SPREAD:
        if (i < fire) {
            h.nx = easeTo(2.4f, 1.6f, before), h.ny = easeTo(4.2f, 1.4f, before);
            h.fx = easeTo(1.4f, 2.2f, before), h.fy = easeTo(3.8f, 1.0f, before);
            h.lean = easeTo(0, -0.8f, before);
        } else {
            h.nx = easeTo(6.4f, 3.0f, after), h.ny = easeTo(-2.6f, 3.6f, after);
            h.fx = easeTo(6.4f, 2.0f, after), h.fy = easeTo(3.0f, 3.6f, after);
            h.lean = easeTo(1.2f, 0.2f, after), h.frame = i <= fire + 1 ? 1 : 0, h.mouth = i <= fire + 1;
        }
        break;
    }
    return h;
}

// Crackling burst where a blast leaves the hand.
void burst(Canvas& c, V2 at, uint32_t seed) {
    const Rgba hot = rgbc(250, 250, 200), glow = rgbc(150, 255, 120), edge = rgbc(60, 200, 90);
    c.oval(at, 2.2f, 2.2f, edge, false);
    c.oval(at, 1.2f, 1.2f, glow, false);
    c.set(static_cast<int>(at.x), static_cast<int>(at.y), hot);
    for (int k = 0; k < 4; ++k) {
        V2 d = polar(45.0f + 90.0f * k + static_cast<float>(seed % 20), 3.4f);
        c.set(static_cast<int>(std::floor(at.x + d.x)), static_cast<int>(std::floor(at.y + d.y)), glow);
    }
}

Canvas bossFrame(const Boss& boss, const Hold& h, bool back, float tilt, float bob, const Pose* legs) {
    const Build& b = boss.figure.build;
    Pose p = holdPose(b, boss.carried, h, back, tilt, bob, 0);
    if (legs) p.nearFoot = legs->nearFoot, p.farFoot = legs->farFoot;
    Canvas c = drawFigure(boss.figure, p, PART_ALL, false);
    if (h.frame && boss.style == STYLE_POINT)
        burst(c, p.nearHand + polar(p.heldAngle + 70, 3.0f), boss.figure.look.seed);
    if (h.frame && boss.style == STYLE_SPREAD) {
        burst(c, p.nearHand + V2{2.0f, -1.0f}, 1);
        burst(c, p.farHand + V2{2.0f, 1.0f}, 7);
    }
    if (h.released && boss.style == STYLE_THROW && boss.carried == HELD_NONE) // papers fly from the hand
        drawHeld(c, HELD_PAPERS, p.nearHand + V2{1.0f, -0.5f}, -15.0f, 0, back);
    c.outline(kInk);
    return c;
}

bool writeBoss(const DataContext& ctx, const Boss& boss) {
    Canvas sheet(352, 288);
    const Build& b = boss.figure.build;
    Hold walkHold = freeHold(2.4f, 4.2f, -80, 1.4f, 3.8f, 0);
    walkHold.farHeld = boss.farCarried;
    if (boss.style == STYLE_SPIT) walkHold = freeHold(2.8f, 5.0f, 0, 1.8f, 4.8f, 0);
    for (int n = 0; n < 9; ++n) {
        float phase = n / 9.0f, s = std::sin(phase * 6.2831853f);
        Hold h = walkHold;
        h.nx -= 1.0f * s, h.fx += 1.0f * s;
        float bob = std::fabs(s) > 0.7f ? 1.0f : 0.0f;
        Pose legsBack = walkPose(b, true, phase, 3.0f), legsFront = walkPose(b, false, phase, 3.0f);
        putFacings(sheet, bossFrame(boss, h, true, 0, bob, &legsBack),
                   bossFrame(boss, h, false, 0, bob, &legsFront), n * kCell, 0);
    }
    for (int n = 0; n < boss.attackFrames; ++n) {
        Hold h = attackHold(boss, n);
        putFacings(sheet, bossFrame(boss, h, true, -20, 0, nullptr), bossFrame(boss, h, false, 4, 0, nullptr),
                   n * kCell, 128);
    }
    for (int n = 0; n < boss.deathFrames; ++n)
        sheet.over(dyingFrame(boss.figure, false, n, boss.deathFrames), n * kCell, 256);
    return saveCanvas(ctx, boss.file, sheet);
}
} // namespace

bool generateBossSheets(const DataContext& ctx) {
    bool ok = true;
    for (const Boss& b : bosses())
        ok = writeBoss(ctx, b) && ok;
    return ok;
}
