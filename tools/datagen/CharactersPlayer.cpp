// The player: the legs sheet (walk, shadow, hurt flash) and one upper-body sheet per weapon.
// Cells are 32 by 32 with the feet on (16, 27); row 0 is seen from behind (walking or aiming up),
// row 1 from the front; the game mirrors them for the left. The game draws the legs first and
// the upper body over them, so the torso reaches a little below the waist.
#include <cmath>
#include <vector>

#include "CharacterArt.h"

// The player: messy brown hair, orange T-shirt, jeans and white sneakers.
Figure playerFigure() {
    Figure f;
    Look& L = f.look;
    L.skin = rgbc(236, 188, 150);
    L.hair = rgbc(104, 64, 30);
    L.hairStyle = HAIR_MESSY;
    L.shirt = rgbc(240, 150, 40);
    L.shortSleeves = true;
    L.pants = rgbc(54, 74, 130);
    L.shoes = rgbc(232, 232, 236);
    L.seed = 42;
    f.build = makeBuild(28.0f, 22.5f, 1.0f);
    return f;
}

namespace {
const int kCell = 32;

struct WeaponSheet {
    const char* file;
    Held held;
    Hold walk;                // carried while walking
    std::vector<Hold> attack; // attack frames
    std::vector<Hold> reload; // reload frames (guns with clips)
    bool swingArms;           // free arms swing with the stride
    float aimTilt;            // row 0 tilts attacks up by this much
    bool drunk = false;       // staggers while walking
};

float walkBob(float phase) {
    return std::fabs(std::sin(phase * 6.2831853f)) > 0.7f ? 1.0f : 0.0f;
}

std::vector<WeaponSheet> weaponSheets() {
    std::vector<WeaponSheet> w;
    // Fist: jab from a low guard.
    w.push_back({"dude_fist.png",
                 HELD_NONE,
                 freeHold(2.6f, 4.6f, 0, 1.6f, 3.6f, 0),
                 {freeHold(3.0f, 3.0f, 0, 2.6f, 1.8f, 0), freeHold(1.5f, 3.2f, 0, 2.6f, 1.6f, -0.5f),
                  freeHold(0.2f, 2.8f, 0, 2.8f, 1.4f, -1.0f), freeHold(3.6f, 1.8f, 0, 2.2f, 2.2f, 0.5f),
                  freeHold(5.6f, 1.2f, 0, 1.8f, 2.4f, 1.0f), freeHold(7.2f, 0.9f, 0, 1.6f, 2.6f, 1.5f)},
                 {},
                 true,
                 -30});
    // Drunk: clutching the belly, then throwing up.
    {
        Hold walk = freeHold(2.4f, 4.2f, 0, 1.2f, 4.0f, 0.6f);
        std::vector<Hold> a;
        float leans[6] = {1.6f, 2.2f, 2.2f, 1.8f, 1.2f, 0.6f};
        for (int i = 0; i < 6; ++i) {
            Hold h = freeHold(2.6f, 4.4f, 0, 1.6f, 4.6f, leans[i]);
            h.mouth = true;
            h.puke = i >= 1 && i <= 3;
            a.push_back(h);
        }
        w.push_back({"dude_puke.png", HELD_NONE, walk, a, {}, true, -10, true});
    }
    // Bat: over the shoulder, then a full swing.
    w.push_back({"dude_baseballbat.png",
                 HELD_BAT,
                 gripHold(1.2f, 3.6f, -112, 1.6f, 0),
                 {gripHold(1.0f, 1.6f, -140, 1.6f, -0.3f), gripHold(-0.2f, 0.6f, -168, 1.6f, -1.0f),
                  gripHold(1.4f, 1.2f, -112, 1.6f, -0.5f), gripHold(3.6f, 2.2f, -52, 1.6f, 0.5f),
                  gripHold(4.6f, 2.6f, 2, 1.6f, 1.0f), gripHold(4.0f, 3.2f, 42, 1.6f, 1.5f)},
                 {},
                 false,
                 -20});
    // Chainsaw: held at the hip, chain running; thrusts forward.
    w.push_back({"dude_chainsaw.png",
                 HELD_CHAINSAW,
                 gripHold(1.6f, 4.0f, 10, 0.8f, 0),
                 {gripHold(2.8f, 3.4f, 2, 0.8f, 0.6f, 1), gripHold(3.8f, 2.8f, -5, 0.8f, 1.0f, 0),
                  gripHold(4.4f, 3.2f, 5, 0.8f, 1.3f, 1)},
                 {},
                 false,
                 -30});
    // Katana: held low, overhead cut.
    w.push_back({"dude_katana.png",
                 HELD_KATANA,
                 gripHold(2.8f, 4.4f, 38, 1.5f, 0),
                 {gripHold(1.6f, 0.8f, -80, 1.5f, -0.3f), gripHold(0.4f, -0.6f, -132, 1.5f, -0.8f),
                  gripHold(2.6f, 0.2f, -62, 1.5f, 0.2f), gripHold(4.6f, 1.6f, -6, 1.5f, 1.0f),
                  gripHold(4.6f, 3.0f, 40, 1.5f, 1.5f), gripHold(3.6f, 4.2f, 72, 1.5f, 1.2f)},
                 {},
                 false,
                 -25});
    // Flamethrower: wand forward, tank on the back.
    w.push_back({"dude_flamethrower.png",
                 HELD_FLAMER,
                 gripHold(2.0f, 4.0f, 14, 5.0f, 0, 0),
                 {gripHold(2.8f, 3.0f, 4, 5.0f, 0.4f, 1), gripHold(3.0f, 3.3f, 7, 5.0f, 0.2f, 2)},
                 {},
                 false,
                 -35});
    // Handgun: lowered while walking; recoil; reload with a fresh magazine.
    {
        std::vector<Hold> reload = {
            freeHold(3.4f, 3.2f, 46, 1.8f, 3.4f, 0), freeHold(3.4f, 3.2f, 52, 1.4f, 4.6f, 0),
            freeHold(3.4f, 3.2f, 52, 0.4f, 5.6f, 0), freeHold(3.4f, 3.2f, 50, 1.4f, 4.8f, 0),
            freeHold(3.4f, 3.0f, 46, 3.0f, 4.4f, 0), freeHold(3.6f, 3.0f, 40, 3.4f, 3.8f, 0),
            freeHold(4.0f, 2.4f, 18, 5.4f, 1.4f, 0), freeHold(4.6f, 1.8f, 6, 4.2f, 2.0f, 0),
        };
        reload[3].farHeld = reload[4].farHeld = HELD_MAGAZINE;
        w.push_back({"dude_handgun.png",
                     HELD_HANDGUN,
                     gripHold(3.2f, 4.2f, 34, 0.0f, 0),
                     {gripHold(5.0f, 0.8f, -24, 0.0f, -0.6f, 1), gripHold(5.2f, 1.1f, -13, 0.0f, -0.3f),
                      gripHold(5.5f, 1.3f, -5, 0.0f, 0), gripHold(5.6f, 1.3f, 0, 0.0f, 0)},
                     reload,
                     false,
                     -40});
    }
    // Uzi: short bursts that kick the muzzle up.
    {
        std::vector<Hold> reload = {
            freeHold(3.2f, 3.4f, 44, 1.8f, 3.6f, 0), freeHold(3.2f, 3.4f, 50, 0.6f, 5.4f, 0),
            freeHold(3.2f, 3.4f, 50, 1.4f, 4.8f, 0), freeHold(3.2f, 3.2f, 46, 3.2f, 5.2f, 0),
            freeHold(3.4f, 3.0f, 40, 3.6f, 4.4f, 0), freeHold(3.8f, 2.6f, 20, 4.6f, 2.4f, 0),
            freeHold(4.0f, 2.4f, 8, 4.8f, 2.6f, 0),
        };
        reload[2].farHeld = reload[3].farHeld = HELD_MAGAZINE;
        w.push_back({"dude_uzi.png",
                     HELD_UZI,
                     gripHold(3.0f, 3.6f, 16, 1.6f, 0),
                     {gripHold(3.8f, 2.0f, -12, 1.6f, -0.4f, 1), gripHold(4.1f, 2.5f, -4, 1.6f, -0.2f, 2)},
                     reload,
                     false,
                     -40});
    }
    // Molotov: a lit bottle, thrown overhand; the last frame has let go.
    w.push_back(
        {"dude_molitov.png",
         HELD_BOTTLE,
         freeHold(2.4f, 4.6f, -78, 1.2f, 3.8f, 0),
         {freeHold(1.0f, 3.0f, -100, 2.0f, 3.0f, 0), freeHold(-1.2f, 1.0f, -140, 3.0f, 2.0f, -0.5f),
          freeHold(-1.6f, -1.6f, -170, 3.4f, 1.6f, -1.0f), freeHold(1.0f, -3.0f, -100, 2.6f, 2.4f, 0),
          freeHold(4.2f, -1.4f, -40, 1.6f, 3.2f, 1.0f), freeHold(6.2f, 1.2f, 0, 1.0f, 3.6f, 1.5f, 0, true)},
         {},
         true,
         -25});
    // Shotgun: stock at the shoulder, a heavy kick, then the pump.
    w.push_back({"dude_shotgun.png",
                 HELD_SHOTGUN,
                 gripHold(2.4f, 3.8f, 22, 5.6f, 0),
                 {gripHold(2.2f, 1.6f, -20, 5.6f, -1.2f, 1), gripHold(2.6f, 1.7f, -13, 5.6f, -0.8f),
                  gripHold(3.0f, 1.9f, -6, 5.6f, -0.4f), gripHold(3.2f, 2.0f, -2, 4.2f, 0),
                  gripHold(3.2f, 2.0f, 0, 3.2f, 0), gripHold(3.2f, 2.0f, 0, 4.4f, 0),
                  gripHold(3.2f, 2.0f, 0, 5.6f, 0), gripHold(3.2f, 2.0f, 0, 5.6f, 0),
                  gripHold(3.2f, 2.0f, 0, 5.6f, 0), gripHold(3.2f, 2.0f, 0, 5.6f, 0)},
                 {},
                 false,
                 -40});
    return w;
}

// A spent shell flying out of the shotgun while it is pumped.
void shell(Canvas& c, V2 at) {
    c.set(static_cast<int>(at.x), static_cast<int>(at.y), rgbc(200, 40, 30));
    c.set(static_cast<int>(at.x) + 1, static_cast<int>(at.y), rgbc(220, 180, 70));
}

// A magazine falling away from the gun.
void droppingMagazine(Canvas& c, V2 at) {
    c.set(static_cast<int>(at.x), static_cast<int>(at.y), rgbc(40, 40, 46));
    c.set(static_cast<int>(at.x), static_cast<int>(at.y) + 1, rgbc(40, 40, 46));
}

Canvas upperFrame(const Figure& f, const WeaponSheet& s, const Hold& h, bool back, float tilt, float bob,
                  float swing, const Hold* previous, int extra) {
    Pose p = holdPose(f.build, s.held, h, back, tilt, bob, swing);
    Canvas c = drawFigure(f, p, PART_UPPER, false);
    if (previous && (s.held == HELD_KATANA || s.held == HELD_BAT) &&
        std::fabs(h.angle - previous->angle) > 30) {
        swingTrail(c, p.nearHand, previous->angle + tilt, h.angle + tilt,
                   s.held == HELD_KATANA ? 12.0f : 10.0f);
    }
    if (extra == 1) shell(c, p.nearHand + V2{1.0f, -3.0f});
    if (extra == 2) shell(c, p.nearHand + V2{-0.5f, -5.0f});
    if (extra == 3) droppingMagazine(c, p.nearHand + V2{0.0f, 3.0f});
    if (extra == 4) droppingMagazine(c, p.nearHand + V2{0.0f, 5.0f});
    c.outline(kInk);
    return c;
}

bool writeWeaponSheet(const DataContext& ctx, const Figure& f, const WeaponSheet& s) {
    int height = s.reload.empty() ? 128 : 192;
    Canvas sheet(352, height);
    for (int row = 0; row < 2; ++row) {
        bool back = row == 0;
        for (int n = 0; n <= 10; ++n) {
            float phase = n / 10.0f;
            float swing = s.swingArms ? 0.9f * std::sin(phase * 6.2831853f) : 0.0f;
            Hold walk = s.walk;
            if (s.drunk) { // staggers and lolls
                walk.lean += 1.4f * std::sin(phase * 6.2831853f);
                walk.ny += 0.6f * std::cos(phase * 6.2831853f);
            }
            Canvas c = upperFrame(f, s, walk, back, back ? -8.0f : 0.0f, walkBob(phase), swing, nullptr, 0);
            sheet.over(c, n * kCell, row * kCell);
        }
        float tilt = back ? s.aimTilt : 6.0f;
        for (size_t n = 0; n < s.attack.size(); ++n) {
            int extra = 0;
            if (s.held == HELD_SHOTGUN && n == 4) extra = 1;
            if (s.held == HELD_SHOTGUN && n == 5) extra = 2;
            Canvas c = upperFrame(f, s, s.attack[n], back, tilt, 0, 0, n ? &s.attack[n - 1] : nullptr, extra);
            sheet.over(c, static_cast<int>(n) * kCell, 64 + row * kCell);
        }
        for (size_t n = 0; n < s.reload.size(); ++n) {
            int extra = n == 1 ? 3 : n == 2 ? 4 : 0;
            Canvas c = upperFrame(f, s, s.reload[n], back, back ? -6.0f : 0.0f, 0, 0, nullptr, extra);
            sheet.over(c, static_cast<int>(n) * kCell, 128 + row * kCell);
        }
    }
    return saveCanvas(ctx, s.file, sheet);
}

// Legs: walk 0-10 in two rows, the ground shadow at (352, 0) and the hurt flash 0-10 at y 65.
// The flash is subtracted from the composed frames: faint cyan takes green and blue away and leaves
// the player red; it is the one place with partial alpha.
bool writeLegsSheet(const DataContext& ctx, const Figure& f) {
    Canvas sheet(384, 97);
    for (int row = 0; row < 2; ++row)
        for (int n = 0; n <= 10; ++n) {
            Pose p = walkPose(f.build, row == 0, n / 10.0f);
            sheet.over(drawFigure(f, p, PART_LEGS), n * kCell, row * kCell);
        }
    // Shadow: a dithered ellipse just under the feet, so it darkens the floor, not the shoes.
    for (int y = 27; y <= 30; ++y)
        for (int x = 7; x <= 25; ++x) {
            float dx = (x + 0.5f - 16.0f) / 8.0f, dy = (y + 0.5f - 29.0f) / 2.0f;
            if (dx * dx + dy * dy <= 1.0f && (x + y) % 2 == 0) sheet.set(352 + x, y, rgbc(16, 14, 22));
        }
    for (int n = 0; n <= 10; ++n) {
        uint8_t a = static_cast<uint8_t>(n % 2 ? 92 : 44);
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x)
                sheet.set(n * kCell + x, 65 + y, Rgba{0, 255, 255, a});
    }
    return saveCanvas(ctx, "dude_legs.png", sheet);
}
} // namespace

bool generatePlayerSheets(const DataContext& ctx) {
    Figure f = playerFigure();
    bool ok = writeLegsSheet(ctx, f);
    for (const WeaponSheet& s : weaponSheets())
        ok = writeWeaponSheet(ctx, f, s) && ok;
    return ok;
}
