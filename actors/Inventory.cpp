#include "actors/Inventory.h"

namespace {
const char* const weaponNames[WEAPON_COUNT] = {"Fist",    "Baseball Bat", "Chainsaw", "Handgun", "Katana",
                                               "Shotgun", "Flamethrower", "Molitov",  "Uzi"};
}

Inventory::Inventory() {
    for (int i = 0; i < WEAPON_COUNT; ++i) items[i].name = weaponNames[i];
}

void Inventory::selectWeapon(int n) {
    if (n < 0 || n >= WEAPON_COUNT || n == current) return;
    current = n;
}
