/*
 * Builds the player's weapon records from a fixed per-weapon table and keeps which one is in hand.
 * The constructor and resetItem copy table rows into items. setup then applies the level's
 * ownership flags and ammunition from worldManager, so it must run after worldManager holds the
 * level. Selection swaps the weapon in hand, stopping the looping chainsaw and torch sounds of the
 * outgoing weapon and starting the chainsaw idle for the incoming one.
 */
#include "actors/Inventory.h"

#include "core/Globals.h"

namespace {
// The weapon table, one weapon per line in WeaponId order.
struct WeaponRow {
    const char* name;
    bool usesAmmo;
    int32_t periodMs, hitFrame, hitRadius, reach, beamHalfWidth, damage, clipSize;
    float attackEndFrame;
};
// Rows must stay in WeaponId order because items[n] is filled from weaponTable[n]; e.g. the
// Handgun row (index 3) gives a 250 ms period, a hit at frame 2 and a clip of 9.
const WeaponRow weaponTable[WEAPON_COUNT] = {
    //  name          ammo?  period hit radius reach beam damage clip  end frame
    {"Fist", false, 300, 5, 18, 8, 0, 10, 0, 5.9f},
    {"Baseball Bat", false, 300, 5, 20, 14, 0, 22, 0, 5.9f},
    {"Chainsaw", true, 80, 2, 12, 14, 0, 28, 0, 2.9f},
    {"Handgun", true, 250, 2, 10, 0, 10, 40, 9, 3.9f},
    {"Katana", false, 200, 4, 20, 14, 0, 40, 0, 5.9f},
    {"Shotgun", true, 900, 1, 31, 20, 20, 120, 0, 9.0f},
    {"Flamethrower", true, 80, 1, 20, 13, 0, 45, 0, 1.9f},
    {"Molitov", true, 300, 5, 50, 1, 0, 140, 0, 5.9f},
    {"Uzi", true, 80, 1, 10, 0, 12, 35, 23, 1.9f},
};

// Endless mode hands out every weapon with these amounts (-1: the melee weapons keep theirs).
const int32_t endlessAmmo[WEAPON_COUNT] = {-1, -1, 200, 24, -1, 24, 100, 10, 200};
} // namespace

Inventory::Inventory() {
    for (int n = 0; n < WEAPON_COUNT; ++n)
        resetItem(n);
}

void Inventory::resetItem(int n) {
    const WeaponRow& row = weaponTable[n];
    InventoryItem& item = items[n];
    item.type = "weapon";
    item.name = row.name;
    // Ammunition starts unlimited; setup overwrites it only for the six ammunition weapons, so the
    // fist, bat and katana keep -1.
    item.ammo = -1;
    item.usesAmmo = row.usesAmmo;
    item.periodMs = row.periodMs;
    item.owned = false;
    item.nextReadyMs = 0;
    item.hitFrame = row.hitFrame;
    item.hitRadius = row.hitRadius;
    item.reach = row.reach;
    item.beamHalfWidth = row.beamHalfWidth;
    item.damage = row.damage;
    item.clipSize = row.clipSize;
    item.attackEndFrame = row.attackEndFrame;
}

void Inventory::setup() {
    for (int n = 0; n < WEAPON_COUNT; ++n) {
        resetItem(n);
        items[n].owned = worldManager.inventoryFlags[n];
    }
    items[INV_CHAINSAW].ammo = worldManager.chainsawAmmo;
    items[INV_HANDGUN].ammo = worldManager.handgunAmmo;
    items[INV_SHOTGUN].ammo = worldManager.shotgunAmmo;
    items[INV_FLAMETHROWER].ammo = worldManager.flamethrowerAmmo;
    items[INV_MOLITOV].ammo = worldManager.molitovAmmo;
    items[INV_UZI].ammo = worldManager.uziAmmo;

    // Each owned weapon is selected in turn, so the highest one ends up in hand.
    for (int n = 0; n < WEAPON_COUNT; ++n)
        if (worldManager.inventoryFlags[n]) selectWeapon(n);

    // Index 0 is skipped, so the fist stays owned only if the map set it; the fist is then
    // selected through selectWeapon, which ignores it if it is already in hand or not owned.
    if (endlessMode) {
        for (int n = 1; n < WEAPON_COUNT; ++n) {
            items[n].owned = true;
            if (endlessAmmo[n] != -1) items[n].ammo = endlessAmmo[n];
        }
        selectWeapon(INV_FIST);
    }
}

void Inventory::selectWeapon(int n) {
    if (n < 0 || n >= WEAPON_COUNT || n == current || !items[n].owned) return;
    selectWeaponUnchecked(n);
}

void Inventory::selectWeaponUnchecked(int n) {
    if (n < 0 || n >= WEAPON_COUNT) return;
    // The swap sound plays on every call that passes the range test, including a reselect of the
    // current weapon, since this path skips that test.
    soundManager.play(SND_SWAP, 0);
    if (current >= 0 && current < WEAPON_COUNT) {
        // The looping sounds are keyed on the outgoing weapon's name, so they stop before current
        // changes; the chainsaw idle starts only when the new chainsaw still has ammunition.
        if (items[current].name == "Chainsaw") soundManager.stopAllChainsaws();
        if (items[current].name == "Flamethrower") soundManager.stopTorch();
    }
    current = n;
    if (items[n].name == "Chainsaw" && items[n].ammo > 0) soundManager.playChainsawIdle();
    ui.update();
}
