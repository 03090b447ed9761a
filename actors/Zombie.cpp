// The zombie record: set-up, the tick (animation, re-planning, walking, knock-back), contact with
// the player and civilians, blows, death, bursts and the corpse baked into the floor.
#include "actors/Zombie.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

#include "actors/GridLine.h"
#include "core/Globals.h"
#include "core/Random.h"

namespace {

// clang-format off
const ZombieTypeStats TYPE_STATS[ZOMBIE_TYPE_COUNT + 1] = {
    // speed  contact  health  walk ms  walk end  sheet
    {15.0f,   14,      100,    500,     9.9f,     1}, // ZOMBIE_TYPE_0
    {18.0f,   18,      100,    800,     9.9f,     1}, // ZOMBIE_TYPE_1
    {23.0f,   20,      120,    700,     9.9f,     2}, // ZOMBIE_TYPE_2
    {35.0f,   28,      140,    300,     9.9f,     3}, // ZOMBIE_TYPE_3
    {37.0f,   30,      180,    300,     9.9f,     4}, // ZOMBIE_TYPE_4
    {40.0f,   33,      200,    300,     9.9f,     5}, // ZOMBIE_TYPE_5
    {42.0f,   36,      250,    300,     9.9f,     6}, // ZOMBIE_TYPE_6
    {45.0f,   38,      300,    300,     9.9f,     7}, // ZOMBIE_TYPE_7
    {45.0f,   38,      200,    300,     3.9f,     8}, // ZOMBIE_TYPE_8: four-frame crawl, never bursts
    {15.0f,    5,      100,    800,     9.9f,     1}, // any other value
};
// clang-format on

constexpr int WALL_FOR_WALKING = 10; // a zombie never enters a cell higher than this
constexpr int WALL_FOR_CONTACT = 12; // contact does not reach through cells higher than this
// A cell above the contact limit blocks only when its point lies closer than 6 px to the line
// between the two cells; knock-back uses 5 px.
constexpr int CONTACT_WALL_DISTANCE = 6;
constexpr int PUSH_WALL_DISTANCE = 5;
// Each axis of the knock-back speed shrinks by 350 px/s every second until it reaches zero.
constexpr float KNOCKBACK_DECAY = 350.0f; // pixels per second, per second
// Caps the knock-back force: 2 × damage + knockbackBase is clipped to 300 px/s.
constexpr float MAX_PUSH = 300.0f;
// Caps burst speed: any force above 15 gives pieces a speed of 15 along the blow.
constexpr float MAX_GIB_SPEED = 15.0f;
// The death animation plays frames 0 to 11.9 over 600 ms; the baked corpse then uses frame 11.
constexpr int DEATH_MS = 600;
constexpr float DEATH_END_FRAME = 11.9f;
constexpr int CORPSE_FRAME = 11;
// A baked corpse raises its cell's cover height by 3.
constexpr int CORPSE_COVER_HEIGHT = 3;
constexpr float FLOOR_MARGIN = 32.0f; // the floor image is addressed as world + 32

// True once nowMs reaches or passes the deadline.
bool deadlinePassed(int32_t deadlineMs) {
    return clockSub(nowMs, deadlineMs) >= 0;
}
int jitter(float amplitude) {
    return static_cast<int>(std::trunc(randFraction() * amplitude * 2.0f - amplitude));
}
void clearTween(Tween& t) {
    // Resets every field, then restores the float mode.
    t = Tween{};
    t.mode = TWEEN_FLOAT;
}
void bloodOn(int col, int row) {
    for (int i = 0; i < 4; ++i)
        splatterManager.addSplatter(col, row, "blood");
}

} // namespace

const ZombieTypeStats& zombieTypeStats(int type) {
    // The table has one row past ZOMBIE_TYPE_COUNT; any type out of range gets that slow, weak
    // row.
    if (type < 0 || type >= ZOMBIE_TYPE_COUNT) return TYPE_STATS[ZOMBIE_TYPE_COUNT];
    return TYPE_STATS[type];
}

void Zombie::setup(int x_, int y_, int height, int type_, int slot_, ALLEGRO_BITMAP* sheet_,
                   ALLEGRO_BITMAP* floor) {
    type = type_;
    slot = slot_;
    sheet = sheet_;
    floorCanvas = floor;
    active = placed = true;
    dying = gibbed = onFire = false;
    nextGroanMs = 0; // the first re-plan groans
    knockVX = knockVY = vz = 0;
    cellX = x_;
    cellY = y_;
    // The zombie starts on its cell's screen point, with prevX and prevY equal, so the first
    // update sees no movement.
    x = prevX = static_cast<float>(worldGrid[x_][y_].screenX);
    y = prevY = static_cast<float>(worldGrid[x_][y_].screenY);
    z = static_cast<float>(height);
    // The zombie is registered in its cell's list; move later transfers it between cell lists.
    worldGrid[x_][y_].addZombie(slot);

    const ZombieTypeStats& stats = zombieTypeStats(type);
    walkFrame = 0;
    walkTween.start(0.0f, stats.walkEndFrame, stats.walkPeriodMs, &walkFrame, true, false);
    baseSpeed = stats.baseSpeed + randFraction() / 10.0f;
    contactDamage = stats.contactDamage;
    health = stats.health;

    // Difficulty applies after the type stats: easy divides speed by 1.5 (45 px/s becomes 30),
    // impossible adds 8 contact damage, 100 health and 10 px/s.
    if (userState.difficulty == DIFFICULTY_EASY) {
        baseSpeed /= 1.5f;
    } else if (userState.difficulty == DIFFICULTY_IMPOSSIBLE) {
        contactDamage += 8;
        health += 100;
        baseSpeed += 10.0f;
    }

    // A first move of one pixel on each axis sets the cell, the height and any contact before the
    // first update.
    move(1.0f, 1.0f);
    update();
}

void Zombie::update() {
    if (!active) return;
    if (dying) {
        deathTween.update();
        // The corpse is baked when the death animation ends, or at once for a gibbed zombie.
        if (deathTween.finished || gibbed) bakeCorpse();
    } else {
        if (walkTween.active) walkTween.update();
        // speed becomes this tick's step length in pixels, which seekTarget uses.
        speed = baseSpeed * frameTime;
        bool moved = x != prevX || y != prevY;
        if (moved && moving == 0) {
            walkFrame = 0;
            walkTween.active = 1;
            walkTween.update();
        }
        moving = moved ? 1 : 0;
        // Facing gets 1 for moving down and 2 for x not increasing; 1 and 3 pick the lower sheet
        // row and 2 and 3 flip the image.
        if (moved) facing = (y > prevY ? 1 : 0) + (x <= prevX ? 2 : 0);
    }

    // Knock-back applies even while dying, since move accepts a dying zombie's motion only while
    // it has knock-back.
    if (knockVX != 0.0f || knockVY != 0.0f) {
        move(knockVX * frameTime, knockVY * frameTime);
        float decay = KNOCKBACK_DECAY * frameTime;
        for (float* v : {&knockVX, &knockVY}) {
            // Each axis moves toward zero by 350 × frameTime; at 1/60 s that is about 5.8, so a
            // push of 100 px/s stops after 18 ticks.
            if (std::fabs(*v) < decay)
                *v = 0.0f;
            else
                *v += *v > 0.0f ? -decay : decay;
        }
    }
    if (moving == 0) {
        walkTween.active = 0;
        walkFrame = 0;
    }
    prevX = x;
    prevY = y;
}

void Zombie::think() {
    if (dying || !deadlinePassed(nextThinkMs)) return;
    // Manhattan distance with each axis truncated; under 51 px the zombie heads straight for the
    // player, otherwise for a point jittered around the player.
    float d = std::fabs(std::trunc(x - dude.x)) + std::fabs(std::trunc(y - dude.y));
    if (d < 51.0f) {
        targetX = static_cast<int32_t>(dude.x);
        targetY = static_cast<int32_t>(dude.y);
    } else {
        int jx = jitter(50.0f);
        int jy = jitter(50.0f);
        targetX = static_cast<int32_t>(dude.x + static_cast<float>(jx));
        targetY = static_cast<int32_t>(dude.y + static_cast<float>(jy));
    }
    const GridCell& cell = worldGrid[cellX][cellY];
    // When another zombie shares its cell, the target becomes a random point near the cell's own
    // point instead.
    if (cell.hasOtherZombie(slot)) {
        int jx = jitter(50.0f);
        int jy = jitter(50.0f);
        targetX = cell.screenX + jx;
        targetY = cell.screenY + jy;
    }
    nextThinkMs = clockAdd(nowMs, thinkPeriodMs);

    if (clockSub(nowMs, nextGroanMs) > 0) {
        float pan = 0.0f;
        // The pan is x relative to camera.x minus menuX, over menuX: a zombie at camera.x pans −1,
        // at camera.x + 2·menuX pans +1; a menuX of 0 leaves it centred.
        if (menuX != 0)
            pan = (x - static_cast<float>(camera.x) - static_cast<float>(menuX)) / static_cast<float>(menuX);
        soundManager.play(SND_ZOMBIE, pan);
        // The next groan waits groanIntervalMs plus a random share of that interval.
        int extra = static_cast<int>(std::trunc(randFraction() * static_cast<float>(groanIntervalMs)));
        nextGroanMs = clockAdd(nowMs, groanIntervalMs + extra);
    }
}

void Zombie::seekTarget() {
    if (dying) return;
    float dx = static_cast<float>(targetX) - x, dy = static_cast<float>(targetY) - y;
    float tx = std::trunc(dx), ty = std::trunc(dy);
    if (tx >= -1.0f && tx <= 1.0f && ty >= -1.0f && ty <= 1.0f) {
        nextThinkMs = 0; // arrived: re-plan on the next tick
        return;
    }
    float len = std::sqrt(dx * dx + dy * dy);
    if (len != 0.0f) {
        dx /= len;
        dy /= len;
    }
    // The direction is a unit vector, so the step is speed, that is baseSpeed × frameTime, pixels.
    move(dx * speed, dy * speed);
}

void Zombie::move(float dx, float dy) {
    if (!active) return;
    if (dying && knockVX == 0.0f && knockVY == 0.0f) return;
    float tw = static_cast<float>(tileWidth()), th = static_cast<float>(tileHeight());
    float nx = x + dx, ny = y + dy;
    // The row is 2·ny / tile height and the probes test columns 5 px left and right: with 16 × 8
    // tiles, nx = 37 and ny = 22 give row 5 and columns 2 and 2.
    int row = static_cast<int>(std::trunc(2.0f * ny / th));
    int leftCol = static_cast<int>(std::trunc((nx - 5.0f) / tw));
    int rightCol = static_cast<int>(std::trunc((nx + 5.0f) / tw));
    // When either probe is refused the zombie stays put and takes a new random target near its
    // position, which think may replace later.
    if (!canEnter(leftCol, row) || !canEnter(rightCol, row)) {
        targetX = static_cast<int32_t>(std::trunc(
            x + static_cast<float>(static_cast<int>(std::trunc(randFraction() * 101.0f - 50.0f)))));
        targetY = static_cast<int32_t>(std::trunc(
            y + static_cast<float>(static_cast<int>(std::trunc(randFraction() * 101.0f - 50.0f)))));
        return;
    }

    int col = static_cast<int>(std::trunc(nx / tw));
    // Positions past the grid's first or last column or row are pulled onto that edge along with
    // the cell.
    if (col < 0) {
        col = 0;
        nx = 0.0f;
    } else if (col >= GRID_SIZE - 1) {
        col = GRID_SIZE - 1;
        nx = tw * (GRID_SIZE - 1);
    }
    if (row < 0) {
        row = 0;
        ny = 0.0f;
    } else if (row >= GRID_SIZE - 1) {
        row = GRID_SIZE - 1;
        ny = std::trunc(th * (GRID_SIZE - 1) / 2.0f);
    }

    // The zombie joins the new cell before leaving the old; if the new cell refuses it, neither
    // position nor cell changes.
    if (col != cellX || row != cellY) {
        if (!worldGrid[col][row].addZombie(slot)) {
            std::cout << " cant move zombie " << slot << " to grid " << col << "," << row << "\n";
            return;
        }
        worldGrid[cellX][cellY].removeZombie(slot);
    }
    x = nx;
    y = ny;
    float h = static_cast<float>(worldGrid[col][row].height);
    // More than 1 above its cell's height it falls: vz gains 200 px/s downward each second and z
    // moves by 3 × vz × frameTime; otherwise it snaps to the cell's height.
    if (h + 1.0f < z) {
        vz -= 200.0f * frameTime;
        z += vz * frameTime * 3.0f;
    } else {
        z = h;
        vz = 0.0f;
    }
    cellX = col;
    cellY = row;

    // Contact is tested at the new position before civilians in the new cell are hurt.
    touchPlayer(nx, ny);

    // A hurt civilian may leave the cell while the list is walked: walk a copy.
    const std::list<int32_t>& here = worldGrid[col][row].civilianIds;
    if (here.empty()) return;
    std::vector<int32_t> civilians(here.begin(), here.end());
    for (int32_t c : civilians)
        if (c >= 0 && c < CIVILIAN_POOL_SIZE)
            civilianPool[c].hurt(static_cast<int>(x), static_cast<int>(y), contactDamage);
}

// Contact with the player at the new position (nx, ny); vertical distances count double.
void Zombie::touchPlayer(float nx, float ny) {
    float reach = static_cast<float>(contactRadius + 5);
    // A box test of contactRadius + 5 per axis precedes the distance where vertical offsets count
    // double: with a radius of 20, offsets 12 and 6 give sqrt(144 + 144) ≈ 17, a touch.
    if (std::fabs(std::trunc(nx - dude.x)) >= reach || std::fabs(std::trunc(ny - dude.y)) >= reach) return;
    float ex = std::trunc(dude.x) - std::trunc(nx), ey = std::trunc(dude.y) - std::trunc(ny);
    if (std::sqrt(ex * ex + 4.0f * ey * ey) >= static_cast<float>(contactRadius)) return;
    // With the reflect power-up the zombie takes its own contact damage, and this comes before the
    // dying and wall tests.
    if (dude.powerup == PWR_REFLECT) {
        hit(static_cast<int>(dude.x), static_cast<int>(dude.y), contactDamage);
        return;
    }
    if (dying || !insideMap(dude.gridX, dude.gridY) || !insideMap(cellX, cellY)) return;
    // Contact needs the line between the player's and the zombie's cells to be free of cells
    // higher than 12 within 6 px.
    if (!cellLineClear(dude.gridX, dude.gridY, cellX, cellY, WALL_FOR_CONTACT, CONTACT_WALL_DISTANCE)) return;
    dude.hurt(static_cast<int>(x), static_cast<int>(y), contactDamage);
}

bool Zombie::canEnter(int col, int row) {
    if (col < 0 || row < 0 || col >= worldx || row >= worldy || col >= GRID_SIZE || row >= GRID_SIZE)
        return false;
    if (worldGrid[col][row].height > WALL_FOR_WALKING) return false;
    // Without knock-back only the height limit applies; a knocked zombie also needs a clear line
    // from its current cell, otherwise the knock-back stops.
    if (knockVX == 0.0f && knockVY == 0.0f) return true;
    if (cellLineClear(col, row, cellX, cellY, WALL_FOR_WALKING, PUSH_WALL_DISTANCE)) return true;
    knockVX = knockVY = 0.0f;
    return false;
}

void Zombie::hit(int fromX, int fromY, int damage) {
    // Easy doubles the damage before the push is computed, so it also pushes harder.
    if (userState.difficulty == DIFFICULTY_EASY) damage *= 2;
    float nx = x - static_cast<float>(fromX), ny = y - static_cast<float>(fromY);
    float len = std::sqrt(nx * nx + ny * ny);
    if (len != 0.0f) {
        nx /= len;
        ny /= len;
    }
    // With a knockbackBase of 20, 40 damage gives min(100, 300) = 100 px/s away from (fromX,
    // fromY).
    float force = std::min(2.0f * static_cast<float>(damage) + knockbackBase, MAX_PUSH);
    knockVX = force * nx;
    knockVY = force * ny;
    health -= damage;
    bloodOn(cellX, cellY);
    // Health exactly 0 still lives; only negative health kills.
    if (health >= 0) {
        soundManager.play(SND_ZOMBIE_HURT, 0.0f);
        return;
    }

    // The burst reads the weapon in the player's hand and the player's power-up.
    int weapon = dude.inventory.current;
    bool killAll = dude.powerup == PWR_KILL_ALL;
    bool cuttingWeapon =
        weapon == INV_CHAINSAW || weapon == INV_KATANA || weapon == INV_SHOTGUN || weapon == INV_MOLITOV;
    if (type != ZOMBIE_TYPE_8 && !dying && (cuttingWeapon || killAll)) {
        // Pieces fly at most 15 px/s along the blow: a force of 100 gives 15 times the direction.
        float k = force <= MAX_GIB_SPEED ? force : MAX_GIB_SPEED;
        burst(k * nx, k * ny);
    }
    die();
}

// Launches the body pieces of a killed zombie by the weapon in the player's hand: (kx, ky) is the
// pieces' speed along the blow.
void Zombie::burst(float kx, float ky) {
    int weapon = dude.inventory.current;
    bool killAll = dude.powerup == PWR_KILL_ALL;
    auto launch = [&](int piece, float vx, float vy, float vz) {
        float pz = 5.0f + 5.0f * randFraction();
        projectileManager.addProjectile(PROJ_GIB, x, y, pz, vx, vy, vz, true, sheet, piece);
    };
    // The rise speed of pieces 1, 0 and 3.
    auto riseOf = [](int piece) {
        float r = randFraction();
        if (piece == 1) return 22.0f + 20.0f * r;
        if (piece == 0) return 4.0f + 4.0f * r;
        return 11.0f + 20.0f * r;
    };
    // Pieces 1, 0 and 3 follow piece 2 when the zombie bursts fully.
    static const int REST[3] = {1, 0, 3};

    // Piece 2 always flies, along the blow with half the vertical speed.
    launch(2, kx, ky / 2.0f, 22.0f + 20.0f * randFraction());
    // Kill-all scatters pieces 1, 0 and 3 by random fractions of the blow and launches them again
    // below, seven pieces in all; the molotov or shotgun launches four.
    if (killAll) {
        for (int piece : REST) {
            float sx = (2.0f * randFraction() - 1.0f) * kx;
            float sy = (2.0f * randFraction() - 1.0f) * ky / 2.0f;
            launch(piece, sx, sy, riseOf(piece));
        }
    } else if (weapon == INV_MOLITOV || weapon == INV_SHOTGUN) {
        // gibbed makes update bake at once and bakeCorpse leave no corpse; kill-all leaves it
        // unset.
        gibbed = true;
    }
    if (killAll || weapon == INV_MOLITOV || weapon == INV_SHOTGUN)
        for (int piece : REST)
            launch(piece, kx, ky / 2.0f, riseOf(piece));
    bloodOn(cellX, cellY);
}

void Zombie::die() {
    // The guard keeps a second death from counting twice or dropping another power-up.
    if (dying) return;
    dying = true;
    soundManager.play(SND_ZOMBIE_DEATH, 0.0f);
    zombieKillCount += 1;
    zombieAliveCount -= 1;
    powerupManager.dropPowerup(cellX, cellY, "zombie");
    ui.update();
    float px = x - static_cast<float>(camera.x) + static_cast<float>(drawOffsetX);
    float py = y - static_cast<float>(camera.y) + static_cast<float>(drawOffsetY);
    // When the draw position lies inside the bufW × bufH buffer the death animation plays;
    // otherwise the corpse is baked at once.
    if (px > 0.0f && px < static_cast<float>(bufW) && py > 0.0f && py < static_cast<float>(bufH))
        deathTween.start(0.0f, DEATH_END_FRAME, DEATH_MS, &deathFrame, false, false);
    else
        bakeCorpse();
}

void Zombie::bakeCorpse() {
    active = false;
    // A gibbed or never-placed zombie leaves no corpse or cover, but still leaves its cell's list.
    if (!gibbed && placed) {
        if (sheet && floorCanvas) {
            // The corpse takes frame 11 of the death strip, with row and flip from facing as in
            // draw.
            float sx = static_cast<float>(CORPSE_FRAME * size + deathStripX);
            float sy = (facing == 1 || facing == 3) ? static_cast<float>(size) : 0.0f;
            int flags = facing >= 2 ? ALLEGRO_FLIP_HORIZONTAL : 0;
            // The corpse is drawn into the floor image with alpha blending, lifted by z like the
            // live sprite.
            al_set_target_bitmap(floorCanvas);
            al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
            spriteTrim.drawRegion(sheet, sx, sy, static_cast<float>(size), static_cast<float>(size),
                                  x + static_cast<float>(drawOffsetX) + FLOOR_MARGIN,
                                  y + static_cast<float>(drawOffsetY) - z + FLOOR_MARGIN, flags);
        }
        worldGrid[cellX][cellY].raiseCoverHeight(CORPSE_COVER_HEIGHT);
    }
    worldGrid[cellX][cellY].removeZombie(slot);
    clearTween(walkTween);
    clearTween(deathTween);
}

void Zombie::draw() {
    if (!sheet) return;
    // A dying zombie draws from the death strip starting at deathStripX; a living one from the
    // walk frames starting at column 0.
    float sx = dying ? std::trunc(deathFrame) * static_cast<float>(size) + static_cast<float>(deathStripX)
                     : std::trunc(walkFrame) * static_cast<float>(size);
    float sy = (facing == 1 || facing == 3) ? static_cast<float>(size) : 0.0f;
    int flags = facing >= 2 ? ALLEGRO_FLIP_HORIZONTAL : 0;
    // Screen position is world minus camera plus the draw offset, lifted by the height z.
    spriteTrim.drawRegion(sheet, sx, sy, static_cast<float>(size), static_cast<float>(size),
                          x - static_cast<float>(camera.x) + static_cast<float>(drawOffsetX),
                          y - static_cast<float>(camera.y) + static_cast<float>(drawOffsetY) - z, flags);
}
