// The splatter ring and the reactions of hit tiles by material: sounds, shards, leaks, the
// extinguisher's burst, and the car that blows up at its tenth hit.
#include "combat/SplatterManager.h"

#include <algorithm>

#include "core/Globals.h"
#include "core/Random.h"

namespace {

// The cell's hit count stops rising here, so a long fight cannot overflow it.
constexpr int32_t HIT_COUNT_MAX = 200;
// Compared with ==, so a car's own cell explodes only on the hit that brings its count to exactly
// 10.
constexpr int32_t CAR_BLAST_HIT = 10;

// How a tile of one material reacts to a hit. `n` is the cell's hit count including this hit,
// `origin` whether the hit cell is the one the tile's cover points to (a car's own cell).
void react(const std::string& material, int a, int b, int32_t n, bool origin, float pan, GridCell& cell) {
    // Every splatter of a reaction lands on the hit cell itself.
    auto splat = [a, b](const char* kind) { splatterManager.addSplatter(a, b, kind); };
    if (material == "bathroomwater") {
        soundManager.play(SND_GLASS_QUIET, pan);
        // Water spawns only on the first three hits, while the sound plays on every hit.
        if (n < 4) spawnManager.addSpawnSplatter(a, b, "bathroomwater", 350, 99999);
    } else if (material == "extinguisher") {
        if (n >= 4) return; // it bursts once
        soundManager.play(SND_EXTINGUISHER, pan);
        spawnManager.addSpawnSplatter(a, b, "glass", 350, 3000);
        // With r from randFraction, vx = 2r - 1 and vy = 1 + r: r = 0.25 gives -0.5 and 1.25.
        float vx = 2.0f * randFraction() - 1.0f;
        float vy = 1.0f + randFraction();
        spawnManager.addSpawnProjectile(PROJ_FOAM, static_cast<float>(cell.screenX),
                                        static_cast<float>(cell.screenY), 10.0f, vx, vy, 0.0f, false, 50,
                                        6000);
        // Setting the count to 4 is what stops every later hit at the n >= 4 test above, whatever
        // the count was before.
        cell.hitCount = 4;
    } else if (material == "glass" || material == "greyglass") {
        // Loud for the first three hits and quiet from the fourth, when the shards stop as well.
        soundManager.play(n < 4 ? SND_GLASS : SND_GLASS_QUIET, pan);
        if (n < 4) {
            splat("glass");
            if (material == "greyglass") splat("grey");
        }
    } else if (material == "grey") {
        soundManager.play(SND_GREY, pan);
        if (n < 4) splat("grey");
    } else if (material == "wood") {
        soundManager.play(SND_WOOD, pan);
        splat("wood");
    } else if (material == "sparks") {
        soundManager.play(SND_SPARKS, pan);
        splat("sparks");
    } else if (material == "car") {
        // Only the car's own cell makes sounds; body cells, whose cover points elsewhere, answer
        // with splatters alone, so one shot on the body chains to the car's cell and gives one set
        // of sounds.
        if (origin) {
            // The alarm starts on the second hit only; glass breaks on the first two.
            if (n == 2) soundManager.play(SND_ALARM, pan);
            if (n <= 2) soundManager.play(SND_GLASS, pan);
            soundManager.play(SND_CAR, pan);
        }
        splat("sparks");
        if (n <= 2) splat("glass");
        if (n <= 3) splat("grey");
        if (origin && n == CAR_BLAST_HIT) splatterManager.explodeCar(a, b);
    } else if (material == "metal") {
        if (origin) soundManager.play(SND_CAR, pan);
        splat("sparks");
        splat("grey");
    }
}

} // namespace

// Any other kind gets no sheet, and frameShown then refuses every frame.
ALLEGRO_BITMAP* SplatterManager::sheetFor(const std::string& kind) const {
    if (kind == "blood") return blood;
    if (kind == "handgun") return handgun;
    if (kind == "shotgun") return shotgun;
    if (kind == "wood") return wood;
    if (kind == "grey") return grey;
    if (kind == "glass") return glass;
    if (kind == "sparks") return sparks;
    return nullptr;
}

void SplatterManager::addSplatter(int cellX, int cellY, const std::string& kind) {
    if (cellX < 0 || cellY < 0 || cellX >= GRID_SIZE || cellY >= GRID_SIZE) return;
    // The cursor moves before the kind is checked, so an unknown kind uses up a step but leaves
    // that slot's record as it was; from 249 the cursor wraps to 0.
    cursor = (cursor + 1) % SPLATTER_POOL_SIZE;
    bool known = std::any_of(std::begin(SPLATTER_KINDS), std::end(SPLATTER_KINDS),
                             [&kind](const SplatterKind& k) { return kind == k.kind; });
    if (!known) return;
    splatterPool[cursor].start(cellX, cellY, kind, cursor, sheetFor(kind), canvas);
}

void SplatterManager::hitTile(int a, int b, bool ignite, bool chain) {
    if (a < 0 || b < 0 || a >= GRID_SIZE || b >= GRID_SIZE) return;
    GridCell& cell = worldGrid[a][b];
    int32_t now = nowMs;
    if (clockSub(now, cell.lastHitMs) <= 19) return; // a cell reacts at most once in 20 ms
    cell.lastHitMs = now;

    // Chaining recurses once with chain off, so a cover cell never chains further; that cell
    // passes its own 20 ms gate and counts its own hit before this cell reacts.
    int32_t coverX = cell.coverTileX, coverY = cell.coverTileY;
    if (chain && coverX >= 1 && coverY >= 1 && (coverX != a || coverY != b) && coverX < GRID_SIZE &&
        coverY < GRID_SIZE)
        hitTile(coverX, coverY, ignite, false);

    float pan = 0.0f;
    if (camera.halfViewCols > 0) {
        float cols = static_cast<float>(camera.halfViewCols);
        // Pan runs from -1 at the view's left edge to 1 at its right: with firstCol 10 and
        // halfViewCols 20, column 10 gives -1, column 30 gives 0 and column 40 gives 0.5.
        pan =
            std::clamp(-(static_cast<float>(camera.firstCol + camera.halfViewCols - a) / cols), -1.0f, 1.0f);
    }
    // Burning and the count are set before the tile test below, so a cell with no tiles and no
    // cover still records the hit.
    if (ignite) cell.burning = 1;
    if (cell.hitCount < HIT_COUNT_MAX) cell.hitCount += 1;

    bool covered = coverX >= 1 && coverY >= 1;
    if (!cell.hasTiles && !covered) return;
    cell.damaged = 1;
    // A cell with no cover, or one that covers itself, is its own origin; a car's body cells are
    // not.
    bool origin = (coverX < 1 && coverY < 1) || (coverX == a && coverY == b);
    // tileCount is capped at the slot array's length.
    int32_t count = std::min(cell.tileCount, CELL_TILE_SLOTS);
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = cell.tileSlots[i];
        if (!isTileId(id) || !tileDefs[id].loaded) continue;
        // Each valid tile reacts on its own, so two tiles of one material give two sounds and two
        // sets of splatters.
        react(tileDefs[id].material, a, b, cell.hitCount, origin, pan, cell);
    }
}

void SplatterManager::explodeCar(int a, int b) {
    GridCell& cell = worldGrid[a][b];
    if (userState.camShakeEnabled) camera.startShake(5.0f, 800);
    cell.burning = 1;
    soundManager.play(SND_MOLITOV, 0);
    dude.hitArea(340, static_cast<float>(cell.screenX), static_cast<float>(cell.screenY), 100, true, true);
    // The blast stands at the middle of the cells the car's body covers.
    int64_t sumX = 0, sumY = 0;
    int32_t n = 0;
    // Scans the 7 by 7 box around (a, b), clipped to the grid, for the cells whose cover is (a,
    // b); three such cells at screen x 100, 132 and 164 put the blast at x 132.
    for (int c = std::max(a - 3, 0); c <= std::min(a + 3, GRID_SIZE - 1); ++c)
        for (int r = std::max(b - 3, 0); r <= std::min(b + 3, GRID_SIZE - 1); ++r) {
            const GridCell& other = worldGrid[c][r];
            if (other.coverTileX != a || other.coverTileY != b) continue;
            sumX += other.screenX;
            sumY += other.screenY;
            ++n;
        }
    // With no such cell there is no explosion sprite, though the shake, burning, sound and area
    // damage above still happen.
    if (n > 0) explosion.start(static_cast<int>(sumX / n), static_cast<int>(sumY / n));
    // The darkness fades in over 800 ms only while the flashlight is on.
    if (flashlight) darknessTween.start(0.0f, 1.0f, 800, &darknessAlpha);
}

void SplatterManager::cleanup() {
    // Records are only deactivated: nothing is baked and no cell's splatter link is removed.
    for (Splatter& s : splatterPool)
        s.deactivate();
}
