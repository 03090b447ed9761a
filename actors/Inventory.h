#pragma once
// The player's nine weapons: the weapon table, what the player owns and which weapon is in hand.
// Every rule that depends on the weapon compares the record's name ("Fist" ... "Uzi").
#include <cstdint>
#include <string>

enum WeaponId {
    INV_FIST = 0,
    INV_BASEBALL,
    INV_CHAINSAW,
    INV_HANDGUN,
    INV_KATANA,
    INV_SHOTGUN,
    INV_FLAMETHROWER,
    INV_MOLITOV,
    INV_UZI,
    INV_BASEBALL_BAT = INV_BASEBALL, // the longer name of the bat
};
constexpr int WEAPON_COUNT = 9;

struct InventoryItem {
    std::string type = "weapon";
    std::string name;          // "Fist", "Baseball Bat", ... "Uzi"
    int32_t ammo = -1;         // bullets, shells, fuel or bottles; -1 = unlimited
    bool usesAmmo = false;     // one unit is spent at each hit frame
    int32_t periodMs = 0;      // least time between attacks, also the attack animation's length
    bool owned = false;        // the weapon can be selected
    int32_t nextReadyMs = 0;   // game-clock time after which the next attack may start
    int32_t hitFrame = 0;      // attack frame at which the blow or shot lands
    int32_t hitRadius = 0;     // radius of the area hit, world pixels
    int32_t reach = 0;         // distance of the area hit's centre from the player toward the mouse
    int32_t beamHalfWidth = 0; // half-width of the beam of a ranged hit
    int32_t damage = 0;        // base damage
    int32_t clipSize = 0;      // attacks per clip (one more is allowed), 0 = no clip
    float attackEndFrame = 0;  // the attack animation runs from frame 0 to this value
};

class Inventory {
  public:
    int32_t current = 0; // WeaponId in hand; kept from level to level
    InventoryItem items[WEAPON_COUNT];

    // Fills the records from the weapon table; nothing is owned.
    Inventory();
    // Rebuilds the records for a new level from the map's weapons and amounts, selects the
    // highest owned weapon, and in endless mode grants everything and selects the fist.
    void setup();
    // Makes weapon n current; ignored for an unowned, the current or an out-of-range weapon.
    void selectWeapon(int n);
    // The same without the owned and current tests (the weapon keys test them themselves).
    void selectWeaponUnchecked(int n);
    // Restores record n from the weapon table (owned off, ammunition from the table).
    void resetItem(int n);
};
