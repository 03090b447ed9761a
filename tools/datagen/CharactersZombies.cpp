// Zombie sheets "zombie-1.png" ... "zombie-8.png", 768 by 64: walk 0-9 at x 32f, death 0-11 at
// x 320 + 32f ending in the corpse, body pieces at x 704 and 736. Row 0 is seen from behind,
// row 1 from the front; the feet stand on (16, 27) and the game mirrors the cells for the left.
#include <cmath>

#include "CharacterArt.h"

namespace {
const int kCell = 32;

enum Shamble { ARMS_FORWARD, ONE_ARM_DANGLING, ARMS_SWINGING, CRAWLING };

struct ZombieKind {
    const char* file;
    Figure figure;
    int shamble;
};

std::vector<ZombieKind> zombieKinds() {
    std::vector<ZombieKind> z;
    { // office worker: white shirt and a red tie
        Figure f = makeFigure(rgbc(140, 160, 118), 28.0f, 22.5f, 1.0f, 101, true);
        f.look.shirt = rgbc(222, 222, 210), f.look.tieOn = true, f.look.tie = rgbc(168, 30, 34);
        f.look.pants = rgbc(72, 72, 80), f.look.hair = rgbc(70, 50, 30);
        z.push_back({"zombie-1.png", f, ARMS_FORWARD});
    }
    { // woman in a skirt suit
        Figure f = makeFigure(rgbc(150, 166, 132), 28.0f, 21.5f, 0.95f, 202, true);
        f.look.jacketOn = true, f.look.jacket = rgbc(58, 64, 112), f.look.shirt = rgbc(230, 230, 236);
        f.look.pants = rgbc(58, 64, 112), f.look.skirt = true, f.look.hair = rgbc(170, 128, 60);
        f.look.hairStyle = HAIR_LONG, f.look.shoes = rgbc(120, 20, 30);
        z.push_back({"zombie-2.png", f, ONE_ARM_DANGLING});
    }
    { // janitor in overalls and a cap
        Figure f = makeFigure(rgbc(130, 150, 120), 28.0f, 22.5f, 1.05f, 303, true);
        f.look.shirt = rgbc(176, 166, 132), f.look.overalls = true, f.look.pants = rgbc(70, 104, 128);
        f.look.hat = HAT_CAP, f.look.hatColor = rgbc(60, 92, 64), f.look.hair = rgbc(90, 90, 90);
        z.push_back({"zombie-3.png", f, ONE_ARM_DANGLING});
    }
    { // security guard: light blue shirt, navy cap, badge
        Figure f = makeFigure(rgbc(136, 154, 126), 28.0f, 23.0f, 1.1f, 404, true);
        f.look.shirt = rgbc(150, 180, 212), f.look.tieOn = true, f.look.tie = rgbc(24, 26, 40);
        f.look.pants = rgbc(32, 38, 64), f.look.hat = HAT_CAP, f.look.hatColor = rgbc(32, 38, 64);
        f.look.trim = rgbc(230, 196, 70), f.look.hair = rgbc(40, 30, 24), f.look.shortSleeves = true;
        z.push_back({"zombie-4.png", f, ARMS_FORWARD});
    }
    { // fat manager: bald, glasses, moustache, straining shirt
        Figure f = makeFigure(rgbc(150, 158, 118), 28.0f, 22.5f, 1.25f, 505, true);
        f.look.shirt = rgbc(236, 230, 214), f.look.tieOn = true, f.look.tie = rgbc(44, 84, 168);
        f.look.pants = rgbc(96, 74, 52), f.look.belly = 2.6f, f.look.hairStyle = HAIR_BALD;
        f.look.hair = rgbc(96, 96, 92), f.look.glasses = true, f.look.mustache = true;
        f.build.armR = 1.2f, f.build.legR = 1.45f;
        z.push_back({"zombie-5.png", f, ARMS_FORWARD});
    }
    { // intern: green polo, khakis, messy hair, small
        Figure f = makeFigure(rgbc(132, 156, 128), 28.0f, 20.5f, 0.9f, 606, true);
        f.look.shirt = rgbc(90, 160, 84), f.look.shortSleeves = true, f.look.pants = rgbc(190, 168, 120);
        f.look.hairStyle = HAIR_MESSY, f.look.hair = rgbc(40, 30, 22), f.look.trim = rgbc(200, 40, 40);
        z.push_back({"zombie-6.png", f, ARMS_FORWARD});
    }
    { // brute: huge, vest, bare arms
        Figure f = makeFigure(rgbc(124, 146, 112), 28.0f, 24.5f, 1.5f, 707, true);
        f.look.shirt = rgbc(206, 206, 200), f.look.shortSleeves = true, f.look.pants = rgbc(58, 70, 112);
        f.look.hairStyle = HAIR_BALD, f.look.hair = rgbc(50, 44, 40);
        z.push_back({"zombie-7.png", f, ARMS_SWINGING});
    }
    { // crawler: no legs, drags itself along
        Figure f = makeFigure(rgbc(146, 160, 130), 28.0f, 22.0f, 1.0f, 808, true);
        f.look.shirt = rgbc(140, 80, 140), f.look.pants = rgbc(40, 40, 50), f.look.hairStyle = HAIR_LONG;
        f.look.hair = rgbc(60, 40, 30);
        z.push_back({"zombie-8.png", f, CRAWLING});
    }
    return z;
}

// The shamble: short dragging steps, a forward lean, arms out in front.
Pose shamblePose(const Build& b, bool back, float phase, int shamble) {
    float th = phase * 6.2831853f;
    Pose p = walkPose(b, back, phase, 2.6f);
    p.nearFoot.y = std::max(p.nearFoot.y, b.ground - 0.6f); // the near foot drags
    p.lean = 1.0f + 0.4f * std::sin(th);
    p.headShift = V2{0.6f, 0.6f + 0.5f * std::fabs(std::sin(th))};
    p.mouthOpen = std::sin(th) > 0.3f;
    V2 chest{b.footX + p.lean, b.shoulderY + p.bob + 1.0f};
    float sway = 0.7f * std::sin(th);
    switch (shamble) {
    case ARMS_FORWARD:
        p.nearHand = chest + V2{6.0f + sway, 0.8f};
        p.farHand = chest + V2{6.4f - sway, -0.2f};
        break;
    case ONE_ARM_DANGLING:
        p.nearHand = chest + V2{1.0f - sway, 6.0f};
        p.farHand = chest + V2{6.4f + sway, 0.2f};
        break;
    default:
        p.nearHand = chest + V2{-0.5f - 1.6f * std::sin(th), 6.2f};
        p.farHand = chest + V2{2.5f + 1.6f * std::sin(th), 5.8f};
        break;
    }
    return p;
}

// The crawler lies on the floor with its legs gone, head raised, dragging itself on its arms.
// `reach` 0..1 is how far the near arm stretches forward (the far arm does the opposite); `dead`
// 0..1 lowers the head to the floor.
Canvas crawlerFrame(const Figure& f, bool back, float reach, float dead) {
    const Look& L = f.look;
    float g = f.build.ground - 1.0f; // floor line under the body
    float pull = 0.8f * (1.0f - reach);
    Canvas c(32, 32);
    Canvas farArm(32, 32);
    V2 farShoulder{17.5f + pull, g - 4.5f + dead * 1.5f};
    V2 farHand{21.5f + pull + 4.0f * (1.0f - reach) - dead * 1.0f, g - 0.8f};
    farArm.capsule(farShoulder, lerp(farShoulder, farHand, 0.5f) + V2{0, -1.5f + dead * 1.2f}, 1.0f,
                   tone(L.shirt, -30));
    farArm.capsule(lerp(farShoulder, farHand, 0.5f) + V2{0, -1.5f + dead * 1.2f}, farHand, 0.95f,
                   tone(L.skin, -30));
    c.over(farArm);
    Canvas body(32, 32);
    body.capsule(V2{7.5f + pull, g - 2.6f}, V2{16.5f + pull, g - 3.6f + dead * 1.2f}, 2.7f, L.shirt);
    body.capsule(V2{4.6f + pull, g - 1.8f}, V2{7.5f + pull, g - 2.2f}, 1.9f, L.pants);
    body.set(static_cast<int>(3.5f + pull), static_cast<int>(g - 2), rgbc(150, 16, 20));
    body.set(static_cast<int>(3.5f + pull), static_cast<int>(g - 1), rgbc(120, 12, 16));
    Pose hp = standPose(f.build, back);
    hp.mouthOpen = dead < 0.5f;
    hp.eyesShut = dead >= 0.5f;
    V2 want{21.0f + pull, g - 7.0f + dead * 3.2f};
    hp.headShift = want - headCentre(f.build, hp);
    Canvas head = drawFigure(f, hp, PART_HEAD, false);
    c.over(body, 0, 0, false, -30);
    c.over(head);
    Canvas nearArm(32, 32);
    V2 shoulder{16.0f + pull, g - 3.2f + dead * 1.2f};
    V2 hand{20.5f + pull + 7.0f * reach - dead * 1.0f, g - 0.4f};
    V2 elbow = lerp(shoulder, hand, 0.5f) + V2{-0.5f, -2.0f * (0.4f + reach) + dead * 1.6f};
    nearArm.capsule(shoulder, elbow, 1.05f, tone(L.shirt, -10));
    nearArm.capsule(elbow, hand, 1.0f, L.skin);
    nearArm.oval(hand, 1.2f, 1.1f, L.skin);
    c.over(nearArm, 0, 0, false, -60);
    c.outline(kInk);
    return c;
}

void writeCrawler(Canvas& sheet, const Figure& f) {
    for (int row = 0; row < 2; ++row) {
        bool back = row == 0;
        for (int n = 0; n < 10; ++n) { // the game plays 0-3; the rest repeat the cycle
            float reach = 0.5f - 0.5f * std::cos((n % 4) / 4.0f * 6.2831853f);
            sheet.over(crawlerFrame(f, back, reach, 0), n * kCell, row * kCell);
        }
        for (int n = 0; n < 12; ++n) {
            Canvas c(32, 32);
            if (n == 11) bloodPool(c, V2{15.0f, f.build.ground - 3.0f}, 7.0f, 2.0f, f.look.seed + 5);
            float t = std::min(1.0f, n / 7.0f);
            Canvas body = crawlerFrame(f, back, n < 3 ? 1.0f - n * 0.3f : 0.2f, t);
            if (n < 3) body = body.rotated(-5.0f * (n + 1), V2{12, 24}, V2{0, 0}); // rears up
            c.over(body);
            sheet.over(c, 320 + n * kCell, row * kCell);
        }
    }
}

bool writeZombie(const DataContext& ctx, const ZombieKind& k) {
    Canvas sheet(768, 64);
    const Figure& f = k.figure;
    if (k.shamble == CRAWLING) {
        writeCrawler(sheet, f);
    } else {
        for (int row = 0; row < 2; ++row) {
            bool back = row == 0;
            for (int n = 0; n < 10; ++n)
                sheet.over(drawFigure(f, shamblePose(f.build, back, n / 10.0f, k.shamble)), n * kCell,
                           row * kCell);
            for (int n = 0; n < 12; ++n)
                sheet.over(dyingFrame(f, back, n, 12), 320 + n * kCell, row * kCell);
        }
    }
    const int pieceX[4] = {704, 704, 736, 736}, pieceY[4] = {0, 32, 0, 32};
    for (int piece = 0; piece < 4; ++piece)
        sheet.over(drawPiece(f, piece), pieceX[piece], pieceY[piece]);
    return saveCanvas(ctx, k.file, sheet);
}
} // namespace

bool generateZombieSheets(const DataContext& ctx) {
    bool ok = true;
    for (const ZombieKind& k : zombieKinds())
        ok = writeZombie(ctx, k) && ok;
    return ok;
}
