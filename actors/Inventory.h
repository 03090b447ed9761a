#pragma once
// The player's nine weapons.
#include <string>

enum WeaponId {
    INV_FIST = 0,
    INV_BASEBALL_BAT,
    INV_CHAINSAW,
    INV_HANDGUN,
    INV_KATANA,
    INV_SHOTGUN,
    INV_FLAMETHROWER,
    INV_MOLITOV,
    INV_UZI,
};
constexpr int WEAPON_COUNT = 9;

struct InventoryItem {
    std::string name;
    bool owned = false;
    int ammo = 0;
};

class Inventory {
public:
    Inventory();
    InventoryItem items[WEAPON_COUNT];
    int current = 0;
    // Makes weapon n current when it differs from the current one.
    void selectWeapon(int n);
};
