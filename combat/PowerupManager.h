#pragma once
// Pickups: the pool records, the weighted bag and their manager.
//
// Pool: 15 records taken as a ring (the cursor starts at 0, so the first pickup takes slot 1); a
// new pickup replaces whatever its slot held. A cell names the slot lying on it (powerupIndex);
// when a slot is reused, the cell it lay on before forgets it, and a newer pickup on a cell
// deactivates the older one there. Drops within three cells of the map's border are refused
// (the cell still names the slot and the sound still plays).
//
// The bag: 1500 slots filled in proportion to each item's weight (1/denominator), the rest -1
// (no drop), shuffled once per fill and then read in order, wrapping after 1500 draws.
#include <allegro5/allegro.h>

#include <cstdint>
#include <string>
#include <vector>

constexpr int POWERUP_POOL_SIZE = 15;
constexpr int BUCKET_SLOTS = 1500;

enum PowerupType {
    PWR_HEALTH = 0,
    PWR_FULL_HEALTH = 1,
    PWR_AMMO_HANDGUN = 2,
    PWR_AMMO_UZI = 3,
    PWR_AMMO_CHAINSAW = 4,
    PWR_AMMO_FLAMETHROWER = 5,
    PWR_AMMO_MOLITOV = 6,
    PWR_REFLECT = 7,
    PWR_DAMAGE_X2 = 8,
    PWR_DAMAGE_X3 = 9,
    PWR_DAMAGE_X4 = 10,
    PWR_DAMAGE_X10 = 11,
    PWR_BERSERK = 12,
    PWR_BONUS_SHOT = 13,
    PWR_SPEED = 14,
    PWR_GHOST = 15,
    PWR_KILL_ALL = 16,
    PWR_BONUS_FLAME = 17,
    PWR_SUPER = 19,
    PWR_AMMO_SHOTGUN = 20,
    PWR_AMMO_CURRENT = 21,
};
constexpr int POWERUP_TYPE_COUNT = 22; // values 0..21 (18 unused)

class Powerup {
  public:
    virtual ~Powerup() {}
    int32_t type = 0;
    int32_t cellX = 0, cellY = 0;
    bool active = false;
    int32_t spriteX = 0, spriteY = 0; // the sprite cell in the HUD sheet

    // Lays the pickup on a cell; inside the three-cell border it stays inactive.
    void setup(int x, int y, int t);
    // Applies the pickup's effect to the player, refreshes the HUD and takes it off its cell.
    void collect();
    void reset();
};

// The weighted bag the drops are drawn from.
class randomBucket {
  public:
    struct Item {
        int32_t type;
        int32_t numerator, denominator;
        float slots; // numerator * D / denominator, D the largest denominator
    };
    virtual ~randomBucket() {}
    std::vector<Item> items;
    int32_t slots[BUCKET_SLOTS];
    int32_t cursor = 0;

    randomBucket();
    // Drops every item and empties every slot (logs "deleting bucket...").
    void clear();
    void addItem(int type, int numerator, int denominator);
    // Writes the items into the slots by weight and shuffles them; the cursor goes to 0.
    void fill();
    // The next slot's value (a PowerupType or -1); the first draw after a fill reads slot 1.
    int next();
};

class PowerupManager {
  public:
    virtual ~PowerupManager() {}
    ALLEGRO_BITMAP* sheet = nullptr; // "UI.png", not owned
    randomBucket bucket;
    int32_t cursor = 0; // ring slot taken last
    // The cell each slot was laid on, so a reused slot's old cell can forget it (-1: none).
    int32_t linkX[POWERUP_POOL_SIZE] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int32_t linkY[POWERUP_POOL_SIZE] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

    // Keeps the HUD sheet and fills the bag.
    void setup(ALLEGRO_BITMAP* uiSheet);
    // Refills the bag from the weapons the player owns now.
    void resetDrops();
    // Maybe lays a pickup where something died: "entity" always draws, "zombie" two times in three.
    void dropPowerup(int x, int y, const std::string& source);
    // Lays a pickup in the next ring slot.
    void addPowerup(int x, int y, int type);
    // Empties the bag and resets every record; the ring cursor keeps its place.
    void clearAll();
    // The cell a slot was laid on forgets it (when it still names the slot).
    void unlink(int slot);
};

// The sprite cell of a pickup type in the HUD sheet; false for a value that is no pickup.
bool powerupSprite(int type, int32_t& x, int32_t& y);
