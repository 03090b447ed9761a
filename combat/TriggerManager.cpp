/*
 * Keeps map triggers in a fixed pool and tests them on the game clock. addTrigger and
 * addTextTrigger take a slot from takeSlot, fill it with the radius triggerRadius gives the type,
 * and move curTrigger one past it. check and checkHints keep separate 900 ms schedules: check
 * returns the type of the first firing trigger that is not a hint, checkHints the slot of the
 * first firing hint. removeAt and cleanup clear records for reuse.
 */
#include "combat/TriggerManager.h"

#include <iostream>

#include "core/Globals.h"

namespace {
// Radius of each type when placed; hints with a text get HINT_RADIUS, everything else 0.
const int32_t TYPE_RADIUS[HINT_TEXT] = {4, 5, 2, 2, 0, 0, 0};
constexpr int32_t HINT_RADIUS = 10;
} // namespace

int triggerRadius(int type, bool withText) {
    // Tested before the range check because TYPE_RADIUS has no entry for HINT_TEXT; a DUDE_EXIT
    // gets 5, a BOSS_DIE 0.
    if (type == HINT_TEXT) return withText ? HINT_RADIUS : 0;
    if (type < 0 || type >= HINT_TEXT) return 0;
    return TYPE_RADIUS[type];
}

void Trigger::setup(int cellX_, int cellY_, int radius_, int type_) {
    active = true;
    cellX = cellX_;
    cellY = cellY_;
    radius = radius_;
    type = type_;
}

void Trigger::setupText(int cellX_, int cellY_, int radius_, int type_, const std::string& text_) {
    setup(cellX_, cellY_, radius_, type_);
    text = text_;
}

int Trigger::check() const {
    bool fires = false;
    switch (type) {
    case LAST_ZOMBIE_DIE:
        fires = zombieAliveCount <= 0;
        break;
    case BOSS_DIE:
        fires = boss.active && !boss.alive;
        break;
    case DUDE_DIE:
        fires = !dude.alive;
        break;
    default: // rows are half as high as columns are wide
        // With radius 5 on cell (50, 50) the player fires it on columns 46..54 and rows 41..59; a
        // radius of 0 can never fire.
        fires = cellX - radius < dude.gridX && dude.gridX < cellX + radius &&
                cellY - 2 * radius < dude.gridY && dude.gridY < cellY + 2 * radius;
        break;
    }
    return fires ? type : TRIGGER_NONE;
}

int TriggerManager::takeSlot(int cellX, int cellY, int type) {
    int start = curTrigger + 1;
    // A cursor outside the pool starts the search at slot 0.
    if (start < 0 || start >= TRIGGER_POOL_SIZE) start = 0;
    for (int i = 0; i < TRIGGER_POOL_SIZE; ++i) {
        int slot = (start + i) % TRIGGER_POOL_SIZE;
        if (!triggerPool[slot].active) return slot;
    }
    // Reached only when every slot is active.
    curTrigger = start;
    // A dropped exit or end trigger leaves a level that cannot end: never drop one without a word
    // (a map's further drops are counted in one line).
    if (!dropped.first(0)) return -1;
    std::cout << "TriggerManager: all " << TRIGGER_POOL_SIZE << " trigger slots are in use; the trigger on "
              << cellX << "," << cellY << " of type=" << type << " is dropped\n";
    return -1;
}

void TriggerManager::addTrigger(int cellX, int cellY, int type) {
    int slot = takeSlot(cellX, cellY, type);
    if (slot < 0) return;
    // The cursor goes one past the taken slot, where the next search begins.
    curTrigger = slot;
    triggerPool[slot].setup(cellX, cellY, triggerRadius(type, false), type);
    curTrigger += 1;
    std::cout << "setting up trigger on: " << cellX << "," << cellY << " of type=" << type << "\n";
}

void TriggerManager::addTextTrigger(int cellX, int cellY, int type, const std::string& text) {
    int slot = takeSlot(cellX, cellY, type);
    if (slot < 0) return;
    curTrigger = slot;
    triggerPool[slot].setupText(cellX, cellY, triggerRadius(type, true), type, text);
    curTrigger += 1;
    std::cout << "setting up trigger on: " << cellX << "," << cellY << " of type=" << type << "\n";
}

int TriggerManager::check() {
    int32_t now = readGameClock();
    // Before the due time nothing is tested and no type is returned.
    if (clockSub(now, nextCheckMs) < 0) return TRIGGER_NONE;
    // The next due time counts from now, not from the last due time, so a late call pushes every
    // later check back.
    nextCheckMs = clockAdd(now, TRIGGER_CHECK_PERIOD_MS);
    for (const Trigger& t : triggerPool) {
        if (!t.active || t.type == HINT_TEXT) continue;
        int fired = t.check();
        if (fired != TRIGGER_NONE) return fired;
    }
    return TRIGGER_NONE;
}

int TriggerManager::checkHints() {
    int32_t now = readGameClock();
    if (clockSub(now, nextHintCheckMs) < 0) return -1;
    nextHintCheckMs = clockAdd(now, TRIGGER_CHECK_PERIOD_MS);
    for (int slot = 0; slot < TRIGGER_POOL_SIZE; ++slot) {
        const Trigger& t = triggerPool[slot];
        if (t.active && t.type == HINT_TEXT && t.check() != TRIGGER_NONE) return slot;
    }
    return -1;
}

void TriggerManager::removeAt(int cellX, int cellY) {
    // Every active trigger on the cell is cleared, not only the first; their texts stay.
    for (Trigger& t : triggerPool)
        if (t.active && t.cellX == cellX && t.cellY == cellY) t.reset();
}

void TriggerManager::cleanup() {
    // Only the active flag and type are cleared; positions, radii, texts and curTrigger stay.
    for (Trigger& t : triggerPool) {
        t.active = false;
        t.type = TRIGGER_NONE;
    }
}
