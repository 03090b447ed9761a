// The boss: its kind tables, the step pattern, attacks and volleys, the chase along a path, the
// walk test and knock-back, damage, death and the composed frame image.
#include "actors/Boss.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "actors/CastGeometry.h"
#include "actors/MissileLaunch.h"
#include "core/Globals.h"
#include "core/Random.h"

namespace {
// These short aliases let each pattern step in the kind table below read as an (action, ms) pair.
constexpr int CHASE = BOSS_ACT_CHASE, ATTACK = BOSS_ACT_ATTACK, STANCE = BOSS_ACT_STANCE,
              STAND = BOSS_ACT_STAND, PULSE = BOSS_ACT_PULSE;
} // namespace

// clang-format off
const BossKindInfo BOSS_KINDS[BOSS_KIND_COUNT] = {
    // name                   health contact speed attack cooldown missile fire primed death: to, ms, blood  pattern (action, ms)
    {"Zombie Manager Tim",     1000, 27,  26.0f,  8,  500, 20, 8, 8.9f,  6.9f,  600, 0, 3,
     {{CHASE, 2200}, {PULSE, 700}, {ATTACK, 500}}},
    {"Zombie Bob",            12500, 32,  60.0f,  7,  160, 15, 3, 1.9f,  9.9f, 1200, 3, 8,
     {{CHASE, 2200}, {PULSE, 1100}, {ATTACK, 500}, {PULSE, 400}, {ATTACK, 500}, {CHASE, 1400}, {PULSE, 400}, {ATTACK, 500}}},
    {"Zombie Dirk",           10000, 45,  65.0f,  2,  300, 13, 2, 1.9f,  9.9f, 1200, 3, 3,
     {{CHASE, 3200}, {PULSE, 1300}, {ATTACK, 1200}}},
    {"Zombie Arnold",          5000, 20,  50.0f,  5,  500, 10, 3, 1.9f,  8.9f,  900, 3, 3,
     {{CHASE, 1500}, {PULSE, 400}, {ATTACK, 800}}},
    {"Zombie Mr. Creosote",    2500, 23,  50.0f,  4,  150,  4, 2, 4.9f,  7.9f,  900, 3, 10,
     {{CHASE, 1200}, {PULSE, 800}, {ATTACK, 400}, {STAND, 200}, {PULSE, 800}, {ATTACK, 400}, {CHASE, 1200}, {PULSE, 800}, {ATTACK, 1500}, {STAND, 500}}},
    {"Zombie Monty",           7500, 13,  60.0f,  3, 1500, 10, 7, 9.9f,  9.9f, 1200, 3, 9,
     {{CHASE, 500}, {PULSE, 200}, {ATTACK, 500}, {STAND, 400}, {ATTACK, 200}, {CHASE, 500}, {PULSE, 400}, {ATTACK, 200}, {STANCE, 500}}},
    // Kent's fourth step was never given a value; it pulses briefly between two attack steps.
    {"Zombie Kent",           15000, 10,  55.0f, 10,  500, 25, 5, 1.9f,  9.9f, 1200, 3, 5,
     {{CHASE, 1800}, {PULSE, 200}, {ATTACK, 1200}, {PULSE, 400}, {ATTACK, 100}}},
    {"Zombie Penelope",       10000, 10,  70.0f,  1,  220,  6, 2, 5.9f, 10.9f, 1200, 3, 3,
     {{CHASE, 2400}, {PULSE, 800}, {ATTACK, 800}}},
    {"Zombie Norm",           18000, 10, 100.0f,  9,  200, 10, 5, 1.9f,  8.9f, 1200, 6, 7,
     {{CHASE, 700}, {PULSE, 200}, {ATTACK, 200}, {CHASE, 900}, {PULSE, 200}, {ATTACK, 400}, {STAND, 200}}},
};

// Attack rows are found by attackKind through bossAttackInfo, not by index. Every attack kind used
// in the kind table (1 to 5 and 7 to 10) has one row here. A timeMs of 0 makes the animation last
// the boss kind's cooldown, so kind 2 with a 300 ms cooldown plays frames 0 to 2.0 in 300 ms.
const BossAttackInfo BOSS_ATTACKS[] = {
    // kind end   time  sound  blood missile             random choices                                          z      vz     gravity spread dark
    { 1, 5.9f,   0, true,  0, PROJ_BOSS_SHOT_1,   {0, 0, 0},                                                20.0f,  0.0f, false, false, false},
    { 2, 2.0f,   0, false, 0, -1,                 {PROJ_BOSS_SHOT_2C, PROJ_BOSS_SHOT_2A, PROJ_BOSS_SHOT_2B}, 10.0f,  0.0f, false, false, true},
    { 3, 9.9f, 500, true,  2, PROJ_BOSS_SHOT_3,   {0, 0, 0},                                                20.0f,  0.0f, false, false, false},
    { 4, 4.9f,   0, true,  0, -1,                 {PROJ_PUKE_3, PROJ_PUKE_1, PROJ_PUKE_2},                  20.0f,  0.0f, false, false, false},
    { 5, 8.9f,   0, true,  0, PROJ_SPAWN_ZOMBIE,  {0, 0, 0},                                                12.0f, 30.0f, true,  false, false},
    { 7, 9.0f,   0, true,  0, PROJ_BOSS_SHOT_7,   {0, 0, 0},                                                20.0f,  0.0f, false, false, false},
    { 8, 9.9f,   0, true,  0, PROJ_BOSS_SHOT_8,   {0, 0, 0},                                                20.0f,  0.0f, false, false, false},
    { 9, 7.9f,   0, true,  0, PROJ_BOSS_SHOT_9,   {0, 0, 0},                                                20.0f,  0.0f, false, true,  false},
    {10, 9.0f,   0, true,  0, PROJ_BOSS_SHOT_10,  {0, 0, 0},                                                20.0f,  0.0f, false, false, false},
};
// clang-format on

const BossAttackInfo* bossAttackInfo(int attackKind) {
    // A linear search over the rows, where the first matching attackKind wins.
    for (const BossAttackInfo& a : BOSS_ATTACKS)
        if (a.attackKind == attackKind) return &a;
    return nullptr;
}

// ---------------------------------------------------------------- placement, set-up, clean-up

void Boss::setGridPosition(int col, int row) {
    placeOnCell("boss", col, row, cellX, cellY, x, y);
}

// A kind outside the table leaves the boss inactive and keeps every other field from before.
void Boss::setup(ALLEGRO_BITMAP* bossSheet) {
    if (kind < 0 || kind >= BOSS_KIND_COUNT) {
        std::cout << "unknown boss kind " << kind << "; the level has no boss\n";
        active = false;
        return;
    }
    const BossKindInfo& k = BOSS_KINDS[kind];
    onFire = false;
    active = alive = true;
    dying = false;
    nextAttackMs = 0;
    // Nothing of the last boss carries over: no push from its last blow, no attack under way.
    knockVX = knockVY = 0;
    attacking = fired = false;
    targetX = targetY = -1;
    step = 0;
    sheet = bossSheet;

    walkFrame = 0;
    // The walk cycle runs from 0 to 8.9 over 500 ms, and chooseFrame truncates that to columns 0
    // to 8.
    walkTween.start(0.0f, 8.9f, 500, &walkFrame, true);
    pulse = 0;
    pulseTween.start(0.0f, 1.0f, 100, &pulse, true, true);

    name = k.name;
    health = maxHealth = k.health;
    contactDamage = k.contactDamage;
    contactRadius = 16;
    baseSpeed = k.baseSpeed;
    int32_t now = readGameClock();
    // The pattern's step count becomes the last index that update advances to before it wraps to
    // 0.
    lastStep = k.steps - 1;
    // Only the kind's own steps are copied. Entries past lastStep may keep an earlier boss's
    // values, but update never reaches them.
    for (int i = 0; i < k.steps; ++i) {
        actions[i].action = k.pattern[i][0];
        actions[i].durationMs = k.pattern[i][1];
    }
    // Only step 0 gets its times here; each later step is stamped when update moves onto it.
    actions[0].startMs = now;
    actions[0].endMs = clockAdd(now, actions[0].durationMs);
    attackKind = k.attackKind;
    attackCooldownMs = k.attackCooldownMs;
    projectileDamage = k.projectileDamage;
    fireFrame = k.fireFrame;
    attackFrame = 0;
    // startAttack restarts this tween with the attack row's end frame before any attack is shown.
    attackTween.start(0.0f, k.primedAttackTo, attackCooldownMs, &attackFrame);

    // This one-pixel nudge runs the walk test, height, cell and contact check from the placed
    // point. It needs active set and dying cleared above, because move does nothing otherwise.
    // update then picks the first frame.
    move(1.0f, 1.0f);
    update();
}

// Only the pointer is dropped, since the level owns the sheet. draw does nothing from here on.
void Boss::cleanup() {
    sheet = nullptr;
}

// ---------------------------------------------------------------- the tick

void Boss::update() {
    // Once logDeath has cleared alive, the boss freezes on its last chosen frame.
    if (!alive) return;
    int32_t now = readGameClock();

    if (isHurt) {
        if (hurtTween.active) hurtTween.update();
        // The red flash ends once the hurt window set in hurt has passed.
        if (clockSub(now, hurtUntilMs) > 0) {
            isHurt = false;
            hurtFlash = 0;
        }
    }

    // A step index out of range is sent back to 0 before it indexes actions.
    if (step < 0 || step > lastStep) step = 0;
    // When the current step's end time has passed, the boss moves on one step, wrapping after
    // lastStep. For kind 0 this is chase 2200, pulse 700 and attack 500, a 3400 ms cycle. Only one
    // step can change per tick.
    if (clockSub(actions[step].endMs, now) < 0) {
        step = step >= lastStep ? 0 : step + 1;
        actions[step].startMs = now;
        actions[step].endMs = clockAdd(now, actions[step].durationMs);
    }
    switch (actions[step].action) {
    // startAttack is called on every tick of an attack step and returns at once while an attack
    // runs or the cooldown lasts. A long step, such as kind 2's 1200 ms with a 300 ms cooldown,
    // can therefore start several attacks in turn.
    case BOSS_ACT_ATTACK:
        startAttack();
        break;
    case BOSS_ACT_CHASE:
        repath();
        moveAlongPath();
        break;
    default:
        break;
    }
    // Leaving a pulse step sets pulse back to 0, so the tint no longer carries the pulse.
    if (actions[step].action == BOSS_ACT_PULSE) {
        pulsing = true;
        if (pulseTween.active) pulseTween.update();
    } else {
        pulsing = false;
        pulse = 0;
    }

    if (dying) {
        deathTween.update();
        // When the death tween ends, alive is cleared and the next update returns at the top.
        if (deathTween.finished) logDeath();
    }

    if (walkTween.active) walkTween.update();
    // speed is the distance for this tick. For example, a baseSpeed of 60 with a frameTime of 0.02
    // gives 1.2 per tick.
    speed = baseSpeed * frameTime;

    if (attacking) {
        // An attack ends on the tick after its tween finishes. Clearing finished stops this branch
        // from firing again before startAttack restarts the tween.
        if (attackTween.finished) {
            attacking = fired = false;
            attackFrame = 0;
            targetX = targetY = -1;
            attackTween.finished = 0;
        } else if (attackTween.active) {
            attackTween.update();
        }
    }

    // Knock-back goes through move, so the walk test and contact damage still apply. Each axis
    // loses 250 * frameTime per tick, so a push of 300 at a frameTime of 0.02 lasts about 60
    // ticks.
    if (knockVX != 0.0f || knockVY != 0.0f) {
        move(knockVX * frameTime, knockVY * frameTime);
        decayKnockback(knockVX, knockVY, 250.0f * frameTime);
    }

    // This compares against the previous tick's point, which is why prevX and prevY are only
    // stored at the very end of update.
    noteWalk(x, y, prevX, prevY, dying, moving, facing, walkFrame, walkTween);

    // During an attack, facing turns toward the aim point and overrides noteWalk. For example, a
    // target 30 to the right and 10 above gives ax 30 > ay 10, so down is true and facing is 1.
    if (targetX != -1) {
        int ax = std::abs(static_cast<int>(static_cast<float>(targetX) - x));
        int ay = std::abs(static_cast<int>(static_cast<float>(targetY) - y));
        float tx = static_cast<float>(targetX), ty = static_cast<float>(targetY);
        bool down = ty > y || (ty < y && ax > ay);
        facing = tx >= x ? (down ? 1 : 0) : (down ? 3 : 2);
    }

    // A boss standing still holds walk frame 0.
    if (moving == 0) {
        walkTween.active = 0;
        walkFrame = 0;
    }

    chooseFrame();

    // The volley fires once per attack, when the truncated frame reaches the kind's fireFrame. The
    // fired flag keeps later ticks on the same frame from firing again.
    if (attacking && !dying && !fired && static_cast<int>(attackFrame) == fireFrame) {
        fireVolley();
        fired = true;
    }
    prevX = x;
    prevY = y;
}

// The sheet has walk rows by facing from y 0, attack rows by facing from attackStripY, and one
// death row at deathStripY. The column is the truncated frame times size, so attackFrame 3.7 with
// facing 2 gives (96, 192) for size 32.
void Boss::chooseFrame() {
    float s = static_cast<float>(size);
    float& sx = frameX;
    float& sy = frameY;
    ALLEGRO_COLOR& tint = frameTint;
    tint = al_map_rgba_f(1, 1, 1, 1);
    // The hurt tint keeps red at the flash level and almost drops green and blue.
    ALLEGRO_COLOR hurtTint = al_map_rgba_f(hurtFlash, 0.1f, 0.1f, 1);
    // A dying boss is drawn untinted.
    if (dying) {
        sx = s * std::trunc(deathFrame);
        sy = static_cast<float>(deathStripY);
    } else if (attacking) {
        sx = s * std::trunc(attackFrame);
        sy = static_cast<float>(attackStripY + size * facing);
        if (isHurt) tint = hurtTint;
    } else {
        sx = s * std::trunc(walkFrame);
        sy = s * static_cast<float>(facing);
        // In the walk pose the pulse tint wins over the hurt flash, with pulse driving the red
        // channel.
        if (pulsing)
            tint = al_map_rgba_f(pulse, 1, 1, 1);
        else if (isHurt)
            tint = hurtTint;
    }
}

// The draw point is truncated to whole pixels, and z lifts the sprite. For example, x 200, camX
// 100 and offset -16 give 84.
void Boss::draw(float camX, float camY) const {
    if (!sheet) return;
    float s = static_cast<float>(size);
    al_draw_tinted_bitmap_region(sheet, frameTint, frameX, frameY, s, s,
                                 std::trunc(x - camX + static_cast<float>(drawOffsetX)),
                                 std::trunc(y - camY + static_cast<float>(drawOffsetY) - z), 0);
}

// ---------------------------------------------------------------- attacks

void Boss::startAttack() {
    if (attacking) return;
    int32_t now = readGameClock();
    // The next attack may start only once nextAttackMs has passed.
    if (clockSub(now, nextAttackMs) <= 0) return;
    attackFrame = 0;
    // The aim point is fixed at the start; update then turns the facing toward it.
    targetX = static_cast<int32_t>(dude.x);
    targetY = static_cast<int32_t>(dude.y);
    const BossAttackInfo* a = bossAttackInfo(attackKind);
    if (!a) return;
    attackTween.start(0.0f, a->endFrame, a->timeMs > 0 ? a->timeMs : attackCooldownMs, &attackFrame);
    attacking = true;
    fired = false;
    // The cooldown counts from the attack's start. When the animation lasts the whole cooldown, a
    // new attack can begin on the tick after this one clears.
    nextAttackMs = clockAdd(now, attackCooldownMs);
    if (a->sound) soundManager.play(SND_ZOMBIE_HURT, 0);
    for (int i = 0; i < a->startBlood; ++i)
        splatterManager.addSplatter(cellX, cellY, "blood");
}

void Boss::fireVolley() {
    const BossAttackInfo* a = bossAttackInfo(attackKind);
    if (!a) return;
    // The volley aims at the player's point at the fire frame, not at the aim point fixed when the
    // attack started.
    float nx = dude.x - x, ny = dude.y - y;
    normalise(nx, ny);
    int type = a->missile;
    int pick = 0;
    if (type < 0) {
        pick = static_cast<int>(3.0f * randFraction());
        // Any pick outside 1 to 2 falls back to choice 0.
        type = a->choices[pick >= 1 && pick <= 2 ? pick : 0];
    }
    launchMissile(type, x, y, a->z, nx, ny, a->vz, a->gravity);
    // The side missiles use offset directions that are not normalised. With an aim of (1, 0), they
    // get (1.2, -0.2) and (0.8, 0.2).
    if (a->spread) {
        launchMissile(type, x, y, a->z, nx + 0.2f, ny - 0.2f, a->vz, a->gravity);
        launchMissile(type, x, y, a->z, nx - 0.2f, ny + 0.2f, a->vz, a->gravity);
    }
    if (a->darkFlash) {
        // The darkness tween starts only on levels with the flashlight.
        if (flashlight) darknessTween.start(0.0f, 1.0f, 900, &darknessAlpha);
        std::cout << "r=" << pick << "\n";
    }
}

// ---------------------------------------------------------------- the chase and moving

void Boss::repath() {
    int32_t now = readGameClock();
    // The path is planned again at most once per repathPeriodMs (500 ms by default) and never
    // while dying.
    if (clockSub(now, nextRepathMs) < 0 || dying) return;
    // The path runs from the boss's cell to the player's cell, and the waypoint moves to its first
    // cell.
    path = camera.findPath(cellX, cellY, dude.gridX, dude.gridY);
    aimAtPathFront(path, waypointX, waypointY);
    nextRepathMs = clockAdd(now, repathPeriodMs);
}

void Boss::moveAlongPath() {
    // With no path, the boss walks straight at the player.
    if (path.empty()) {
        headFor(dude.x, dude.y);
        return;
    }
    bool dropped = false;
    int c = static_cast<int>(path.front().x), r = static_cast<int>(path.front().y);
    // A front cell counts as reached once the boss is within 4 pixels of its point on both axes.
    // It is then dropped so the waypoint can advance.
    if (insideGrid(c, r) &&
        std::abs(static_cast<int>(x - static_cast<float>(worldGrid[c][r].screenX))) <= 4 &&
        std::abs(static_cast<int>(y - static_cast<float>(worldGrid[c][r].screenY))) <= 4) {
        path.pop_front();
        dropped = true;
    }
    // A waypoint of (0, 0) counts as unset. If the pop emptied the path, the waypoint stays on the
    // last cell's point.
    if (dropped || (waypointX == 0 && waypointY == 0)) aimAtPathFront(path, waypointX, waypointY);
    headFor(static_cast<float>(waypointX), static_cast<float>(waypointY));
}

// The boss covers speed along the unit direction each tick, whatever the distance left.
void Boss::headFor(float gx, float gy) {
    float dx = gx - x, dy = gy - y;
    normalise(dx, dy);
    move(dx * speed, dy * speed);
}

void Boss::move(float dx, float dy) {
    // Moves, including knock-back, are ignored while inactive or dying.
    if (!active || dying) return;
    float tw = static_cast<float>(camera.tileW > 0 ? camera.tileW : 16);
    float th = static_cast<float>(camera.tileH > 0 ? camera.tileH : 8);
    float nx = x + dx, ny = y + dy;
    // The column is x / tileW and the row is 2y / tileH. With tiles of 16 by 8, the point (100,
    // 50) gives column 6 and row 12.
    int col = static_cast<int>(nx / tw), row = static_cast<int>(2.0f * ny / th);
    z = 0;
    // Probe points 5 pixels to the left and right of the new point must both be walkable in the
    // new row.
    if (!canWalkTo(static_cast<int>((nx - 5) / tw), row) ||
        !canWalkTo(static_cast<int>((nx + 5) / tw), row)) {
        // If the new point's own cell is walkable, the boss just skips this tick's step.
        if (canWalkTo(col, row)) return;
        // Stuck: a random walkable cell close by becomes the waypoint, if one turns up soon.
        for (int i = 0; i < BOSS_WAYPOINT_PICKS; ++i) {
            // 4f - 2 is truncated toward zero. For example, f = 0.1 gives -1.6, which becomes -1,
            // and f = 0.9 gives 1.6, which becomes 1.
            int c = cellX + static_cast<int>(4.0f * randFraction() - 2.0f);
            int r = cellY + static_cast<int>(4.0f * randFraction() - 2.0f);
            if (!canWalkTo(c, r)) continue;
            // The chase heads for this cell until a path pop or a new plan replaces the waypoint.
            waypointX = worldGrid[c][r].screenX;
            waypointY = worldGrid[c][r].screenY;
            break;
        }
        return;
    }
    StepCell c{col, row};
    if (insideGrid(col, row)) z = static_cast<float>(worldGrid[col][row].height);
    clampToGrid(c, nx, ny);
    x = nx;
    y = ny;
    cellX = c.col;
    cellY = c.row;

    // For contact, vertical distance counts double, and the box test prefilters the check. With
    // contactRadius 16, a player 10 to the right and 6 below gives sqrt(100 + 144) ≈ 15.6, which
    // hurts. Each successful move that touches the player can hurt again.
    int ex = static_cast<int>(dude.x) - static_cast<int>(x),
        ey = static_cast<int>(dude.y) - static_cast<int>(y);
    if (std::abs(static_cast<int>(nx - dude.x)) < contactRadius + 5 &&
        std::abs(static_cast<int>(ny - dude.y)) < contactRadius + 5 &&
        std::sqrt(static_cast<float>(ex * ex + 4 * ey * ey)) < static_cast<float>(contactRadius))
        dude.hurt(static_cast<int>(x), static_cast<int>(y), contactDamage);
}

bool Boss::canWalkTo(int col, int row) {
    // Cells within 3 of the low edges or 2 of the map's high edges, or off the grid, are never
    // walkable.
    if (col < 3 || row < 3 || col >= worldx - 2 || row >= worldy - 2 || col >= GRID_SIZE || row >= GRID_SIZE)
        return false;
    if (worldGrid[col][row].height > 13) return false;
    // Without knock-back, only the cell itself is tested.
    if (knockVX == 0.0f && knockVY == 0.0f) return true;
    if (!insideGrid(cellX, cellY)) return true;
    // During knock-back, a cell taller than 13 within 5 of the line from the boss's cell blocks
    // the move and stops the push.
    if (cellLineBlocked(col, row, cellX, cellY, 13, 5)) {
        knockVX = knockVY = 0;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- damage and death

void Boss::hurt(int fromX, int fromY, int damage) {
    // On easy, damage is doubled.
    if (userState.difficulty == DIFFICULTY_EASY) damage *= 2;
    if (!alive) return;
    isHurt = true;
    hurtFlash = 0;
    // The flash ramps over 200 ms, and isHurt lasts for hurtWindowMs.
    hurtTween.start(0.0f, 1.0f, 200, &hurtFlash, true);
    hurtUntilMs = clockAdd(readGameClock(), hurtWindowMs);
    for (int i = 0; i < 7; ++i)
        splatterManager.addSplatter(cellX, cellY, "blood");
    float nx = x - static_cast<float>(fromX), ny = y - static_cast<float>(fromY);
    normalise(nx, ny);
    // The push is 2 * damage + knockbackBase, capped at 300, and points away from the hit. With
    // the base of 1, damage 50 gives 101, and damage 200 hits the 300 cap.
    float force = std::fmin(2.0f * static_cast<float>(damage) + knockbackBase, 300.0f);
    knockVX = force * nx;
    knockVY = force * ny;
    health -= damage;
    ui.update();
    // Health of exactly 0 survives. A dying boss stays alive until logDeath, so later hits still
    // land, but die returns early.
    if (health >= 0)
        soundManager.play(SND_ZOMBIE_HURT, 0);
    else
        die();
}

void Boss::die() {
    if (dying) return;
    dying = true;
    attacking = false;
    attackFrame = 0;
    // A kind out of range falls back to row 0.
    const BossKindInfo& k = BOSS_KINDS[kind >= 0 && kind < BOSS_KIND_COUNT ? kind : 0];
    deathFrame = 0;
    // Kind 0 plays frames 0 to 6.9 over 600 ms, showing columns 0 to 6.
    deathTween.start(0.0f, k.deathTo, k.deathMs, &deathFrame);
    for (int i = 0; i < k.deathSplatters; ++i)
        splatterManager.addSplatter(cellX, cellY, "blood");
    soundManager.play(SND_ZOMBIE_DEATH, 0);
}

void Boss::logDeath() {
    alive = false;
    std::cout << " BOSS IS DEAD.\n";
}
