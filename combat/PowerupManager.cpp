#include "combat/PowerupManager.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "core/Globals.h"
#include "core/Random.h"

namespace {

// What each pickup is and does, one row per PowerupType value.
struct PowerupRow {
    int32_t spriteX, spriteY; // cell in the HUD sheet; -1: no pickup of this value is ever laid
    const char* weapon;       // ammunition pickups: the weapon filled
    int32_t amount;           // health or ammunition added
    int32_t durationMs;       // timed modes: how long the mode runs; 0 for the others
};
const PowerupRow powerupTable[POWERUP_TYPE_COUNT] = {
    //  sprite    weapon          amount  duration
    {144, 48, nullptr, 10, 0},       // 0  PWR_HEALTH
    {176, 112, nullptr, 100, 0},     // 1  PWR_FULL_HEALTH (health set to the amount)
    {48, 48, "Handgun", 20, 0},      // 2  PWR_AMMO_HANDGUN
    {128, 48, "Uzi", 30, 0},         // 3  PWR_AMMO_UZI
    {32, 48, "Chainsaw", 75, 0},     // 4  PWR_AMMO_CHAINSAW
    {96, 48, "Flamethrower", 75, 0}, // 5  PWR_AMMO_FLAMETHROWER
    {112, 48, "Molitov", 15, 0},     // 6  PWR_AMMO_MOLITOV
    {0, 112, nullptr, 0, 15000},     // 7  PWR_REFLECT
    {16, 112, nullptr, 0, 20000},    // 8  PWR_DAMAGE_X2
    {32, 112, nullptr, 0, 20000},    // 9  PWR_DAMAGE_X3
    {48, 112, nullptr, 0, 20000},    // 10 PWR_DAMAGE_X4
    {64, 112, nullptr, 0, 20000},    // 11 PWR_DAMAGE_X10
    {80, 112, nullptr, 0, 10000},    // 12 PWR_BERSERK
    {96, 112, nullptr, 0, 30000},    // 13 PWR_BONUS_SHOT
    {112, 112, nullptr, 0, 20000},   // 14 PWR_SPEED
    {127, 112, nullptr, 0, 10000},   // 15 PWR_GHOST (its icon starts one column early)
    {144, 112, nullptr, 0, 0},       // 16 PWR_KILL_ALL (the mode, with no end time)
    {160, 112, nullptr, 0, 30000},   // 17 PWR_BONUS_FLAME
    {-1, -1, nullptr, 0, 0},         // 18 unused
    {208, 112, nullptr, 0, 10000},   // 19 PWR_SUPER
    {80, 48, "Shotgun", 10, 0},      // 20 PWR_AMMO_SHOTGUN
    {-1, -1, nullptr, 0, 0},         // 21 PWR_AMMO_CURRENT (replaced when dropped)
};

// The bag's items after the health pickups and the ammunition: type and denominator (numerator 1).
struct BagRow {
    int32_t type, denominator;
};
const BagRow ammoRows[] = {
    {PWR_AMMO_HANDGUN, 15},      {PWR_AMMO_UZI, 15},     {PWR_AMMO_CHAINSAW, 15},
    {PWR_AMMO_FLAMETHROWER, 15}, {PWR_AMMO_MOLITOV, 15}, {PWR_AMMO_SHOTGUN, 15},
};
const BagRow modeRows[] = {
    {PWR_AMMO_CURRENT, 5},  {PWR_REFLECT, 500},    {PWR_DAMAGE_X2, 50}, {PWR_DAMAGE_X3, 350},
    {PWR_DAMAGE_X4, 500},   {PWR_DAMAGE_X10, 800}, {PWR_BERSERK, 800},  {PWR_BONUS_SHOT, 300},
    {PWR_BONUS_FLAME, 200}, {PWR_SPEED, 430},      {PWR_GHOST, 1500},   {PWR_KILL_ALL, 500},
    {PWR_SUPER, 1500},
};

// The ammunition pickup for the weapon in hand; health for the melee weapons.
const struct {
    const char* weapon;
    int32_t type;
} currentAmmo[] = {
    {"Chainsaw", PWR_AMMO_CHAINSAW},         {"Handgun", PWR_AMMO_HANDGUN}, {"Shotgun", PWR_AMMO_SHOTGUN},
    {"Flamethrower", PWR_AMMO_FLAMETHROWER}, {"Molitov", PWR_AMMO_MOLITOV}, {"Uzi", PWR_AMMO_UZI},
};

InventoryItem* weaponNamed(const char* name) {
    for (InventoryItem& item : dude.inventory.items)
        if (item.name == name) return &item;
    return nullptr;
}

bool validType(int type) {
    return type >= 0 && type < POWERUP_TYPE_COUNT && powerupTable[type].spriteX >= 0;
}

} // namespace

bool powerupSprite(int type, int32_t& x, int32_t& y) {
    if (!validType(type)) return false;
    x = powerupTable[type].spriteX;
    y = powerupTable[type].spriteY;
    return true;
}

// ---- Powerup ----

void Powerup::setup(int x, int y, int t) {
    if (x <= 3 || y <= 3 || x >= worldx - 3 || y >= worldy - 3 || !validType(t)) return;
    type = t;
    cellX = x;
    cellY = y;
    active = true;
    powerupSprite(t, spriteX, spriteY);
}

void Powerup::collect() {
    if (!validType(type)) return;
    const PowerupRow& row = powerupTable[type];
    if (type == PWR_HEALTH) {
        dude.health += row.amount;
        soundManager.play(SND_HEART, 0);
    } else if (type == PWR_FULL_HEALTH) {
        dude.health = row.amount;
        soundManager.play(SND_HEART, 0);
    } else if (row.weapon) {
        if (InventoryItem* item = weaponNamed(row.weapon)) item->ammo += row.amount;
        soundManager.play(SND_RELOAD, 0);
    } else if (type == PWR_KILL_ALL) {
        dude.powerup = type; // ends on the next tick, after the zombies on screen fell
        soundManager.play(SND_STIM, 0);
    } else {
        dude.powerup = type;
        dude.powerupEndMs = clockAdd(readGameClock(), row.durationMs);
        soundManager.play(SND_STIM, 0);
    }
    ui.update();
    if (cellX >= 0 && cellX < GRID_SIZE && cellY >= 0 && cellY < GRID_SIZE) {
        int32_t& index = worldGrid[cellX][cellY].powerupIndex;
        if (index >= 0 && index < POWERUP_POOL_SIZE && &powerupPool[index] == this) index = -1;
    }
    active = false;
}

void Powerup::reset() {
    type = 0;
    cellX = cellY = 0;
    active = false;
    spriteX = spriteY = 0;
}

// ---- randomBucket ----

randomBucket::randomBucket() {
    std::fill(std::begin(slots), std::end(slots), -1);
}

void randomBucket::clear() {
    std::cout << "deleting bucket...\n";
    std::fill(std::begin(slots), std::end(slots), -1);
    cursor = 0;
    items.clear();
}

void randomBucket::addItem(int type, int numerator, int denominator) {
    if (denominator <= 0) return;
    items.push_back(Item{type, numerator, denominator, 0.0f});
}

void randomBucket::fill() {
    int32_t largest = 0;
    for (const Item& item : items)
        largest = std::max(largest, item.denominator);
    std::fill(std::begin(slots), std::end(slots), -1);
    int used = 0;
    for (Item& item : items) {
        if (used >= BUCKET_SLOTS) break;
        item.slots = static_cast<float>(item.numerator) * static_cast<float>(largest) /
                     static_cast<float>(item.denominator);
        int count = static_cast<int>(std::ceil(item.slots));
        if (item.slots > 0 && count < 1) count = 1;
        for (int k = 0; k < count && used < BUCKET_SLOTS; ++k)
            slots[used++] = item.type;
    }
    // Each slot in turn swaps with one of the 1500, chosen uniformly (a draw of 32767 stays inside).
    for (int i = 0; i < BUCKET_SLOTS; ++i) {
        int j = static_cast<int>(static_cast<int64_t>(gameRand()) * BUCKET_SLOTS / (GAME_RAND_MAX + 1));
        std::swap(slots[i], slots[j]);
    }
    cursor = 0;
}

int randomBucket::next() {
    cursor = cursor >= BUCKET_SLOTS - 1 ? 0 : cursor + 1;
    return slots[cursor];
}

// ---- PowerupManager ----

void PowerupManager::setup(ALLEGRO_BITMAP* uiSheet) {
    sheet = uiSheet;
    resetDrops();
}

void PowerupManager::resetDrops() {
    bucket.clear();
    bucket.addItem(PWR_HEALTH, 1, 10);
    bucket.addItem(PWR_FULL_HEALTH, 1, 150);
    for (const BagRow& row : ammoRows) {
        const InventoryItem* item = weaponNamed(powerupTable[row.type].weapon);
        if (item && item->owned) bucket.addItem(row.type, 1, row.denominator);
    }
    for (const BagRow& row : modeRows)
        bucket.addItem(row.type, 1, row.denominator);
    bucket.fill();
}

void PowerupManager::dropPowerup(int x, int y, const std::string& source) {
    x = std::clamp(x, 3, 97);
    y = std::clamp(y, 3, 97);
    if (source == "zombie") {
        float r = randFraction();
        if (static_cast<int>(3 * r) + 1 > 2) return;
    } else if (source != "entity") {
        return;
    }
    int type = bucket.next();
    if (type < 0) return;
    if (type == PWR_AMMO_CURRENT) {
        type = PWR_HEALTH;
        int current = dude.inventory.current;
        if (current >= 0 && current < WEAPON_COUNT)
            for (const auto& c : currentAmmo)
                if (dude.inventory.items[current].name == c.weapon) type = c.type;
    }
    addPowerup(x, y, type);
}

void PowerupManager::addPowerup(int x, int y, int type) {
    if (x < 0 || x >= GRID_SIZE || y < 0 || y >= GRID_SIZE) return;
    cursor = cursor >= POWERUP_POOL_SIZE - 1 ? 0 : cursor + 1;
    int slot = cursor;
    // The slot's old cell forgets it, so it neither shows nor deactivates the new pickup.
    unlink(slot);
    powerupPool[slot].active = false;
    powerupPool[slot].setup(x, y, type);
    soundManager.play(SND_POWERUP, 0);
    int32_t& index = worldGrid[x][y].powerupIndex;
    if (index >= 0 && index < POWERUP_POOL_SIZE && index != slot) powerupPool[index].active = false;
    index = slot;
    linkX[slot] = x;
    linkY[slot] = y;
}

void PowerupManager::unlink(int slot) {
    if (linkX[slot] >= 0 && worldGrid[linkX[slot]][linkY[slot]].powerupIndex == slot)
        worldGrid[linkX[slot]][linkY[slot]].powerupIndex = -1;
    linkX[slot] = linkY[slot] = -1;
}

void PowerupManager::clearAll() {
    bucket.clear();
    for (int slot = 0; slot < POWERUP_POOL_SIZE; ++slot) {
        unlink(slot);
        powerupPool[slot].reset();
    }
}
