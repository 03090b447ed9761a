// Level fixtures: placement, idling, attacks with their fire frames, the void's pull, the bear
// trap's snap, damage, death and the wreck baked into the floor.
#include "actors/EntityManager.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "actors/CastGeometry.h"
#include "actors/MissileLaunch.h"
#include "core/Globals.h"

namespace {
// Marks an empty slot in a kind's two hurt or death sounds; hurt and die skip it.
constexpr int NO_SOUND = -1;
// An attack lasts 700 ms. The cooldown starts when the attack starts and activate refuses while
// one runs, so a shorter cooldown (the bear trap's 300, the void's 0) still waits out the whole
// attack.
constexpr int ATTACK_MS = 700;
constexpr int DEATH_MS = 700;
constexpr int IDLE_MS = 700;
} // namespace

// clang-format off
const EntityKind ENTITY_KINDS[ENTITY_TYPES] = {
    // size  offset   idle  attack    death    health fire cover  contact  act  cool   at the fire frame                              hurt sounds                        death sounds
    {32, -16, -18,  3.9f, 32,  7.9f,  64, 7.9f,  250, 3,  7.0f, 10, 10, 120, 4000, FIRE_MISSILE, PROJ_PUKE_1,         0.0f, 40.0f, true,  {SND_HIT_SQUISH, NO_SOUND},        {SND_HIT_SQUISH, NO_SOUND}},        // fountain
    {64, -32, -38,  5.9f, 64,  8.9f, 128, 8.9f,  550, 4, 10.0f, 10, 10, 120, 4000, FIRE_MISSILE, PROJ_SPAWN_ZOMBIE, 12.0f, 30.0f, true,  {SND_HIT_SQUISH, NO_SOUND},        {SND_HIT_SQUISH, NO_SOUND}},        // coccoon
    {64, -38, -40,  4.9f, 64,  4.9f, 128, 8.9f,  550, 4,  3.0f, 20, 20,  20,  800, FIRE_NOTHING, 0,                  0.0f,  0.0f, false, {SND_HIT_SQUISH, NO_SOUND},        {SND_HIT_SQUISH, NO_SOUND}},        // maw
    {32, -16, -20,  4.9f, 32, 11.9f,  64, 9.9f,  550, 4,  6.0f, 10, 10,  60, 2000, FIRE_MISSILE, PROJ_PUKE_1,         0.0f, 40.0f, true,  {SND_HIT_SQUISH, SND_ZOMBIE_HURT}, {SND_ZOMBIE_HURT, SND_HIT_SQUISH}}, // puke pile
    {64, -32, -48,  7.9f,  0,  7.9f,  64, 8.9f,  750, 4,  1.0f, 26, 25, 120,    0, FIRE_NOTHING, 0,                  0.0f,  0.0f, false, {NO_SOUND, NO_SOUND},              {NO_SOUND, NO_SOUND}},              // void
    {32, -16, -20,  0.9f, 32,  3.9f,  64, 6.9f,   50, 3,  3.0f, 10,  0,  10,  300, FIRE_SNAP,    0,                  0.0f,  0.0f, false, {NO_SOUND, NO_SOUND},              {NO_SOUND, NO_SOUND}},              // bear trap
    {64, -28, -38,  7.9f,  0,  7.9f,  64, 7.9f, 1250, 3, 10.0f, 22, 20, 120, 1200, FIRE_MISSILE, PROJ_MEETING_THROW, 12.0f,  0.0f, false, {SND_ZOMBIE_HURT, NO_SOUND},       {SND_ZOMBIE_HURT, NO_SOUND}},       // meeting table
};
// clang-format on

// ---------------------------------------------------------------- the manager

void EntityManager::startEntity(int col, int row, int type) {
    // Indexed by EntityRefusal, so its order must follow the enum: fixture, tiles, raised cell.
    static const char* const REFUSAL_LINES[ENTITY_REFUSALS] = {
        " already entitys here.\n", " already a TILE here.\n", " already Z here.\n"};
    // The cell must lie inside both the loaded map and the grid arrays.
    const bool inside =
        col >= 0 && row >= 0 && col < worldx && row < worldy && col < GRID_SIZE && row < GRID_SIZE;
    const bool known = type >= 0 && type < ENTITY_TYPES;
    int why = -1;
    // The refusals are tested in a fixed order and only the first that matches counts. A tiled
    // cell that also has a fixture is refused as a fixture cell.
    if (inside && known) {
        const GridCell& cell = worldGrid[col][row];
        if (cell.entityIndex != -1)
            why = REFUSED_FIXTURE;
        else if (cell.hasTiles)
            why = REFUSED_TILED;
        else if (cell.coverHeight > 2)
            why = REFUSED_COVERED;
    }
    // While a map is read a cell logs each kind of refusal once; the others are only counted.
    if (why >= 0 && !refused[why].first(cellPlace(col, row))) return;
    // A placement outside the map or of an unknown type keeps why at -1, so it is logged on every
    // call and never goes through the tally.
    std::cout << "EntityManager::startEntity( " << col << "," << row << "," << type << ")\n";
    if (!inside) {
        std::cout << " lies outside the map; skipped.\n";
        return;
    }
    if (!known) {
        std::cout << " unknown fixture type; skipped.\n";
        return;
    }
    if (why >= 0) {
        std::cout << REFUSAL_LINES[why];
        return;
    }
    // The cursor moves before the slot is used. After cleanup sets it to 0 the first fixture takes
    // slot 1, and slot 0 is reached only on the wrap from 9.
    curEntity = (curEntity + 1) % ENTITY_POOL_SIZE;
    Entity& e = entityPool[curEntity];
    // The slot's earlier fixture leaves its cell, so that cell no longer draws the new one.
    if (e.placed && e.cellX >= 0 && e.cellY >= 0 && e.cellX < GRID_SIZE && e.cellY < GRID_SIZE &&
        worldGrid[e.cellX][e.cellY].entityIndex == curEntity)
        worldGrid[e.cellX][e.cellY].entityIndex = -1;
    // setup points the new cell at this slot and runs a first update.
    e.setup(col, row, type, curEntity, sheets[type], floorCanvas);
}

// Marks every slot unplaced and inactive and rewinds the ring cursor. Cells keep whatever
// entityIndex they hold.
void EntityManager::cleanup() {
    for (Entity& e : entityPool)
        e.reset();
    curEntity = 0;
}

// ---------------------------------------------------------------- one fixture

void Entity::setup(int col, int row, int type_, int slot_, ALLEGRO_BITMAP* sheet_, ALLEGRO_BITMAP* canvas) {
    const EntityKind& k = ENTITY_KINDS[type_];
    type = type_;
    slot = slot_;
    sheet = sheet_;
    floorCanvas = canvas;
    cellX = col;
    cellY = row;
    // World position comes from the cell. Column 5, row 7 gives x 80 and y 28, because row * 8 / 2
    // is integer arithmetic.
    x = static_cast<float>(col * 16);
    y = static_cast<float>(row * 8 / 2);
    size = k.size;
    drawOffsetX = k.drawOffsetX;
    drawOffsetY = k.drawOffsetY;
    idleTo = k.idleTo;
    attackRow = k.attackRow;
    attackTo = k.attackTo;
    deathRow = k.deathRow;
    deathTo = k.deathTo;
    health = k.health;
    fireFrame = k.fireFrame;
    coverHeight = k.coverHeight;
    trapRange = k.trapRange;
    trapDamage = k.trapDamage;
    activationRange = k.activationRange;
    cooldownMs = k.cooldownMs;
    active = placed = true;
    dying = attacking = fired = false;
    nextActivationMs = 0;
    frame = attackFrame = deathFrame = 0;
    // The idle animation runs frame from 0 to idleTo over 700 ms.
    idleTween.start(0.0f, idleTo, IDLE_MS, &frame, true);
    // Area and beam hits find the fixture through this index, so a fixture can be damaged only
    // while its cell names its slot.
    worldGrid[col][row].entityIndex = slot;
    update();
}

void Entity::reset() {
    placed = active = false;
}

void Entity::update() {
    if (!active) return;
    // The void pulls while the player is within activationRange across and half of it down. For
    // the void's 120 that is under 120 across and under 60 down. The pull is 500 per second toward
    // the void, scaled by frameTime.
    if (type == ENTITY_VOID && std::fabs(dude.x - x) < activationRange &&
        std::fabs(dude.y - y) < static_cast<float>(activationRange / 2)) {
        float dx = x - dude.x, dy = y - dude.y;
        normalise(dx, dy);
        dude.knockVX += dx * 500.0f * frameTime;
        dude.knockVY += dy * 500.0f * frameTime;
    }
    // Dying outranks attacking, which outranks idling. Only one tween advances each frame.
    if (dying) {
        deathTween.update();
        if (deathTween.finished) bake();
    } else if (attacking) {
        attackTween.update();
        // The fire action happens once per attack, on the first frame whose whole part reaches
        // fireFrame. It is rearmed when the attack ends.
        if (static_cast<int>(attackFrame) >= fireFrame && !fired) {
            fireAction();
            fired = true;
        }
        if (attackTween.finished) {
            attacking = false;
            fired = false;
        }
    } else {
        idleTween.update();
    }
}

void Entity::fireAction() {
    const EntityKind& k = ENTITY_KINDS[type];
    if (k.fire == FIRE_MISSILE) {
        // Aims at where the player stands at the fire frame, not where the player stood when the
        // attack began.
        float dx = dude.x - x, dy = dude.y - y;
        normalise(dx, dy);
        launchMissile(k.missile, x, y, k.missileZ, dx, dy, k.missileVZ, k.missileGravity);
    } else if (k.fire == FIRE_SNAP) {
        // A snap lands only within trapRange across and half of it down, and only when the
        // player's z does not exceed the fixture's cover height. For the bear trap that is under
        // 10 across, under 5 down, and z at most 3.
        if (std::fabs(dude.x - x) < trapRange && std::fabs(dude.y - y) < static_cast<float>(trapRange / 2) &&
            coverHeight >= dude.z)
            dude.hurt(static_cast<int>(x), static_cast<int>(y), trapDamage);
    }
}

void Entity::activate() {
    if (attacking) return;
    int32_t now = readGameClock();
    // Nothing starts until the clock is past nextActivationMs. setup sets that to 0.
    if (clockSub(now, nextActivationMs) <= 0) return;
    attackFrame = 0;
    attacking = true;
    fired = false;
    attackTween.start(0.0f, attackTo, ATTACK_MS, &attackFrame, true);
    nextActivationMs = clockAdd(now, cooldownMs);
}

// Health exactly 0 survives, and only a value below 0 kills. A puke pile with 550 health that
// takes 550 damage lives on at 0.
void Entity::hurt(int damage) {
    health -= damage;
    splatterManager.addSplatter(cellX, cellY, "blood");
    if (health < 0) {
        die();
        return;
    }
    // Hurt sounds play only when the fixture survives the hit. A killing hit plays the death
    // sounds through die instead.
    for (int id : ENTITY_KINDS[type].hurtSounds)
        if (id != NO_SOUND) soundManager.play(id, 0);
}

void Entity::die() {
    // The guard keeps a second killing hit from dropping a second pickup or restarting the death.
    if (dying) return;
    dying = true;
    attacking = false;
    powerupManager.dropPowerup(cellX, cellY, "entity");
    ui.update();
    float sx = x - static_cast<float>(camera.x) + static_cast<float>(drawOffsetX);
    float sy = y - static_cast<float>(camera.y) + static_cast<float>(drawOffsetY);
    // A fixture that dies with its drawn corner off the screen buffer skips the death animation
    // and is baked at once.
    if (sx <= 0 || sy <= 0 || sx >= static_cast<float>(bufW) || sy >= static_cast<float>(bufH))
        bake();
    else
        deathTween.start(0.0f, deathTo, DEATH_MS, &deathFrame);
    for (int id : ENTITY_KINDS[type].deathSounds)
        if (id != NO_SOUND) soundManager.play(id, 0);
}

void Entity::bake() {
    active = false;
    if (placed) {
        if (sheet && floorCanvas) {
            ALLEGRO_STATE state;
            // The caller's target bitmap and blender are saved here and restored below.
            al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER);
            al_set_target_bitmap(floorCanvas);
            al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
            // The floor canvas is drawn 32 pixels right and down of the world position, while draw
            // subtracts the camera instead.
            spriteTrim.drawRegion(sheet, static_cast<float>(size * static_cast<int>(deathTo)),
                                  static_cast<float>(deathRow), static_cast<float>(size),
                                  static_cast<float>(size), x + static_cast<float>(drawOffsetX + 32),
                                  y + static_cast<float>(drawOffsetY + 32), 0);
            al_restore_state(&state);
        }
        // Only a placed fixture passes its cover height to the cell.
        worldGrid[cellX][cellY].raiseCoverHeight(static_cast<int32_t>(coverHeight));
    }
    // The cell is cleared only if it still names this slot.
    if (worldGrid[cellX][cellY].entityIndex == slot) worldGrid[cellX][cellY].entityIndex = -1;
    // All three tweens stop, so none of them writes a frame value afterwards.
    idleTween.active = attackTween.active = deathTween.active = 0;
    idleTween.finished = attackTween.finished = deathTween.finished = 0;
}

void Entity::draw() const {
    if (!sheet) return;
    // Idle frames come from row 0. The column is size times the whole frame, so attack frame 5.6
    // at size 64 reads from x 320.
    float sx = static_cast<float>(size) * std::trunc(frame), sy = 0;
    if (dying) {
        sx = static_cast<float>(size) * std::trunc(deathFrame);
        sy = static_cast<float>(deathRow);
    } else if (attacking) {
        sx = static_cast<float>(size) * std::trunc(attackFrame);
        sy = static_cast<float>(attackRow);
    }
    spriteTrim.drawRegion(sheet, sx, sy, static_cast<float>(size), static_cast<float>(size),
                          x - static_cast<float>(camera.x) + static_cast<float>(drawOffsetX),
                          y - static_cast<float>(camera.y) + static_cast<float>(drawOffsetY), 0);
}
