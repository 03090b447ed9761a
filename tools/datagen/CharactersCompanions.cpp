// Companion sheets "npc-groundskeeper.png", "npc-security.png", "npc-swat.png", 288 by 256:
// walk 0-8 at (32f, 32 facing) and attack at (32f, 128 + 32 facing), facing 0 up-right,
// 1 down-right, 2 up-left, 3 down-left (drawn, not mirrored by the game). Feet on (16, 24).
#include <cmath>

#include "CharacterArt.h"

namespace {
// Width and height in pixels of one sheet cell; frame n of a row starts at x n * kCell.
const int kCell = 32;

// One companion sheet: the file it is saved as, the figure, the item it holds, the hold used on
// every walk frame, and the attack holds, whose count sets how many attack columns are drawn.
struct Companion {
    const char* file;
    Figure figure;
    Held held;
    Hold carry;               // while walking
    std::vector<Hold> attack; // attack frames
};

// Builds the list afresh on each call, with three entries: the groundskeeper has three attack
// frames, security eight and the swat two.
std::vector<Companion> companions() {
    std::vector<Companion> v;
    v.push_back({"npc-groundskeeper.png",
                 companionFigure(COMPANION_GROUNDSKEEPER),
                 HELD_CHAINSAW,
                 gripHold(1.6f, 4.0f, 10, 0.8f, 0),
                 {gripHold(3.0f, 3.2f, 0, 0.8f, 0.6f, 1), gripHold(4.0f, 2.8f, -6, 0.8f, 1.0f, 0),
                  gripHold(4.4f, 3.2f, 6, 0.8f, 1.2f, 1)}});
    std::vector<Hold> a = {gripHold(2.2f, 1.6f, -20, 5.6f, -1.2f, 1), gripHold(2.6f, 1.7f, -12, 5.6f, -0.8f),
                           gripHold(3.0f, 1.9f, -5, 5.6f, -0.3f),     gripHold(3.2f, 2.0f, -2, 4.2f, 0),
                           gripHold(3.2f, 2.0f, 0, 3.2f, 0),          gripHold(3.2f, 2.0f, 0, 4.4f, 0),
                           gripHold(3.2f, 2.0f, 0, 5.6f, 0),          gripHold(3.2f, 2.0f, 0, 5.6f, 0)};
    v.push_back({"npc-security.png", companionFigure(COMPANION_SECURITY), HELD_SHOTGUN,
                 gripHold(2.4f, 3.8f, 22, 5.6f, 0), a});
    v.push_back({"npc-swat.png",
                 companionFigure(COMPANION_SWAT),
                 HELD_UZI,
                 gripHold(3.4f, 2.4f, 4, 1.6f, 0),
                 {gripHold(3.8f, 2.0f, -12, 1.6f, -0.4f, 1), gripHold(4.1f, 2.5f, -4, 1.6f, -0.2f, 2)}});
    return v;
}

} // namespace

// The seed passed to makeFigure is 31 + kind, so each kind gets its own seed. The switch then
// dresses the figure, and any kind that is neither the groundskeeper nor security gets the swat
// look.
Figure companionFigure(int kind) {
    Figure f = makeFigure(rgbc(226, 176, 136), 25.0f, 22.0f, 1.05f, 31 + kind);
    Look& L = f.look;
    switch (kind) {
    case COMPANION_GROUNDSKEEPER: // overalls, plaid shirt, cap, beard
        L.shirt = rgbc(190, 50, 40), L.overalls = true, L.pants = rgbc(70, 110, 60), L.shortSleeves = false;
        L.hat = HAT_CAP, L.hatColor = rgbc(230, 150, 40), L.hair = rgbc(120, 80, 40), L.mustache = true;
        break;
    case COMPANION_SECURITY: // grey uniform, cap
        L.shirt = rgbc(150, 156, 160), L.pants = rgbc(40, 44, 52), L.tieOn = true, L.tie = rgbc(30, 30, 36);
        L.hat = HAT_CAP, L.hatColor = rgbc(40, 44, 52), L.trim = rgbc(230, 196, 70),
        L.hair = rgbc(50, 36, 26);
        // Security replaces the skin colour that makeFigure set.
        L.skin = rgbc(160, 112, 76);
        break;
    default: // swat: black armour, helmet
        L.shirt = rgbc(40, 44, 54), L.pants = rgbc(36, 40, 48), L.vest = true, L.trim = rgbc(70, 76, 90);
        L.hat = HAT_HELMET, L.hatColor = rgbc(30, 34, 42), L.hair = rgbc(30, 30, 30), L.glasses = true;
        L.shoes = rgbc(20, 20, 24);
        break;
    }
    return f;
}

// The result is false if any sheet fails to save. Writing `saveCanvas(...) && ok` puts the save
// first, so a failure on one companion never skips the sheets after it.
bool generateCompanionSheets(const DataContext& ctx) {
    bool ok = true;
    for (const Companion& c : companions()) {
        Canvas sheet(288, 256);
        const Build& b = c.figure.build;
        for (int n = 0; n < 9; ++n) {
            // phase runs from 0 to 8/9 and never reaches 1, so frame 8 leads smoothly back into
            // frame 0.
            float phase = n / 9.0f;
            // The body bobs one pixel near the peaks of the stride. For n = 2, sin(0.444 * 2π) is
            // about 0.98, giving bob 1; for n = 1, about 0.64 gives 0.
            float bob = std::fabs(std::sin(phase * 6.2831853f)) > 0.7f ? 1.0f : 0.0f;
            Canvas faces[2] = {Canvas(32, 32), Canvas(32, 32)};
            for (int view = 0; view < 2; ++view) {
                Pose legs = walkPose(b, view == 0, phase);
                Pose p = holdPose(b, c.held, c.carry, view == 0, view == 0 ? -8.0f : 0.0f, bob, 0);
                // The upper body comes from the carry hold and the feet from walkPose, so the
                // figure strides while it carries.
                p.nearFoot = legs.nearFoot, p.farFoot = legs.farFoot;
                faces[view] = drawFigure(c.figure, p);
            }
            putFacings(sheet, faces[0], faces[1], n * kCell, 0);
        }
        for (size_t n = 0; n < c.attack.size(); ++n) {
            Canvas faces[2] = {Canvas(32, 32), Canvas(32, 32)};
            for (int view = 0; view < 2; ++view) {
                // Attack frames lean by -30 in view 0 and 4 in view 1, with no bob or swing.
                Pose p = holdPose(b, c.held, c.attack[n], view == 0, view == 0 ? -30.0f : 4.0f, 0, 0);
                faces[view] = drawFigure(c.figure, p);
            }
            putFacings(sheet, faces[0], faces[1], static_cast<int>(n) * kCell, 128);
        }
        // The save is called before `&& ok`, so a failed earlier sheet does not stop this one
        // being written.
        ok = saveCanvas(ctx, c.file, sheet) && ok;
    }
    return ok;
}
