// Pickups: the weighted bag's fill, shuffle and draw order, the drops of dying zombies and
// fixtures, the ring of 15 records with its cell links, and what collecting each pickup does.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/Globals.h"
#include "core/Random.h"
#include "support/SoundSpy.h"
#include "support/TestSupport.h"

namespace {

std::map<int, int> countSlots(const randomBucket& bag) {
    std::map<int, int> counts;
    for (int v : bag.slots)
        ++counts[v];
    return counts;
}

class PowerupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ManualClock::install();
        ManualClock::advance(5000);
        worldx = worldy = GRID_SIZE;
        for (auto& column : worldGrid)
            for (GridCell& cell : column)
                cell = GridCell();
        worldManager.setupWorld();
        dude = Dude();
        dude.health = 100;
        dude.alive = true;
        own({INV_FIST});
        boss.active = false;
        powerupManager = PowerupManager();
        for (Powerup& p : powerupPool)
            p.reset();
        testing::internal::CaptureStdout();
    }
    void TearDown() override {
        testing::internal::GetCapturedStdout();
        unscriptRandom();
        ManualClock::uninstall();
    }
    static void own(std::initializer_list<int> weapons) {
        for (InventoryItem& item : dude.inventory.items)
            item.owned = false;
        for (int w : weapons)
            dude.inventory.items[w].owned = true;
    }
    static void ownEverything() {
        for (InventoryItem& item : dude.inventory.items)
            item.owned = true;
    }
    // A bag whose every slot holds one type, so any draw gives it.
    static void bagOf(int type) {
        for (int& s : powerupManager.bucket.slots)
            s = type;
    }
    static int lyingOn(int x, int y) { return worldGrid[x][y].powerupIndex; }
};

// With every weapon owned the bag holds 1127 pickups; each item takes its weight's share of 1500
// slots, rounded up.
TEST_F(PowerupTest, BagHoldsEachItemByItsWeight) {
    ownEverything();
    powerupManager.resetDrops();
    std::map<int, int> counts = countSlots(powerupManager.bucket);
    const std::map<int, int> expected = {
        {PWR_HEALTH, 150},       {PWR_FULL_HEALTH, 10},    {PWR_AMMO_HANDGUN, 100},
        {PWR_AMMO_UZI, 100},     {PWR_AMMO_CHAINSAW, 100}, {PWR_AMMO_FLAMETHROWER, 100},
        {PWR_AMMO_MOLITOV, 100}, {PWR_AMMO_SHOTGUN, 100},  {PWR_AMMO_CURRENT, 300},
        {PWR_REFLECT, 3},        {PWR_DAMAGE_X2, 30},      {PWR_DAMAGE_X3, 5},
        {PWR_DAMAGE_X4, 3},      {PWR_DAMAGE_X10, 2},      {PWR_BERSERK, 2},
        {PWR_BONUS_SHOT, 5},     {PWR_BONUS_FLAME, 8},     {PWR_SPEED, 4},
        {PWR_GHOST, 1},          {PWR_KILL_ALL, 3},        {PWR_SUPER, 1},
        {-1, 1500 - 1127},
    };
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(powerupManager.bucket.cursor, 0);
}

// Ammunition follows the weapons owned when the bag is filled.
TEST_F(PowerupTest, AmmunitionOnlyForOwnedWeapons) {
    struct Case {
        std::initializer_list<int> weapons;
        std::map<int, int> ammo; // ammunition type -> slots
    };
    const Case cases[] = {
        {{INV_FIST}, {}},
        {{INV_FIST, INV_HANDGUN}, {{PWR_AMMO_HANDGUN, 100}}},
        {{INV_CHAINSAW, INV_SHOTGUN, INV_KATANA}, {{PWR_AMMO_CHAINSAW, 100}, {PWR_AMMO_SHOTGUN, 100}}},
    };
    const int ammoTypes[] = {PWR_AMMO_HANDGUN,      PWR_AMMO_UZI,     PWR_AMMO_CHAINSAW,
                             PWR_AMMO_FLAMETHROWER, PWR_AMMO_MOLITOV, PWR_AMMO_SHOTGUN};
    for (const Case& c : cases) {
        own(c.weapons);
        powerupManager.resetDrops();
        std::map<int, int> counts = countSlots(powerupManager.bucket);
        std::map<int, int> ammo;
        for (int t : ammoTypes)
            if (counts.count(t)) ammo[t] = counts[t];
        EXPECT_EQ(ammo, c.ammo);
        EXPECT_EQ(counts[PWR_HEALTH], 150);
        EXPECT_EQ(counts[PWR_AMMO_CURRENT], 300);
    }
}

// The shuffle swaps every slot with one of the 1500, even when the generator gives its largest
// value: nothing is written past the bag, so the counts survive; the pickups end up spread.
TEST_F(PowerupTest, ShuffleStaysInsideTheBag) {
    ownEverything();
    for (int extreme : {32767, 0}) {
        SCOPED_TRACE(extreme);
        scriptRandom({extreme});
        powerupManager.resetDrops();
        std::map<int, int> counts = countSlots(powerupManager.bucket);
        EXPECT_EQ(counts[-1], 1500 - 1127);
        EXPECT_EQ(counts[PWR_HEALTH], 150);
        EXPECT_EQ(powerupManager.bucket.cursor, 0);
    }
    unscriptRandom();
    gameSrand(7);
    powerupManager.resetDrops();
    int healthInFront = 0, emptyAtBack = 0;
    for (int i = 0; i < 150; ++i)
        healthInFront += powerupManager.bucket.slots[i] == PWR_HEALTH;
    for (int i = 1500 - 373; i < 1500; ++i)
        emptyAtBack += powerupManager.bucket.slots[i] == -1;
    EXPECT_LT(healthInFront, 60) << "the bag was not shuffled";
    EXPECT_LT(emptyAtBack, 200) << "the bag was not shuffled";
}

// The first draw after a fill reads slot 1; slot 0 comes 1500th, and then the bag repeats.
TEST_F(PowerupTest, DrawsReadTheSlotsInOrderFromSlotOne) {
    randomBucket& bag = powerupManager.bucket;
    bag.items.clear();
    bag.addItem(PWR_HEALTH, 1, 1);
    bag.fill();
    for (int i = 0; i < BUCKET_SLOTS; ++i)
        bag.slots[i] = i;
    EXPECT_EQ(bag.next(), 1);
    EXPECT_EQ(bag.next(), 2);
    for (int i = 3; i < BUCKET_SLOTS; ++i)
        bag.next();
    EXPECT_EQ(bag.next(), 0);
    EXPECT_EQ(bag.next(), 1);
}

// A cleared bag (between levels) never drops anything and says so in the log.
TEST_F(PowerupTest, ClearedBagDropsNothing) {
    powerupManager.resetDrops();
    testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    powerupManager.clearAll();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "deleting bucket...\n");
    testing::internal::CaptureStdout();
    for (int i = 0; i < 1600; ++i)
        powerupManager.dropPowerup(50, 50, "entity");
    EXPECT_EQ(lyingOn(50, 50), -1);
    for (const Powerup& p : powerupPool)
        EXPECT_FALSE(p.active);
}

// Fixtures always drop, zombies two times in three (by the random draw), anything else never.
TEST_F(PowerupTest, WhoDrops) {
    struct Case {
        const char* source;
        int random;
        bool drops;
    };
    const Case cases[] = {
        {"entity", 32767, true},  {"zombie", 0, true},      {"zombie", 21844, true},
        {"zombie", 21845, false}, {"zombie", 32767, false}, {"boss", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + std::to_string(c.random));
        bagOf(PWR_DAMAGE_X2);
        worldGrid[40][40].powerupIndex = -1;
        scriptRandom({c.random});
        powerupManager.dropPowerup(40, 40, c.source);
        EXPECT_EQ(lyingOn(40, 40) != -1, c.drops);
        if (c.drops) {
            const Powerup& p = powerupPool[lyingOn(40, 40)];
            EXPECT_TRUE(p.active);
            EXPECT_EQ(p.type, PWR_DAMAGE_X2);
            EXPECT_EQ(p.spriteX, 16);
            EXPECT_EQ(p.spriteY, 112);
        }
    }
}

// "Ammunition for the weapon in hand" becomes that weapon's pickup, health for melee weapons.
TEST_F(PowerupTest, AmmunitionForTheWeaponInHand) {
    const struct {
        int weapon, type;
    } cases[] = {
        {INV_FIST, PWR_HEALTH},
        {INV_BASEBALL, PWR_HEALTH},
        {INV_CHAINSAW, PWR_AMMO_CHAINSAW},
        {INV_HANDGUN, PWR_AMMO_HANDGUN},
        {INV_KATANA, PWR_HEALTH},
        {INV_SHOTGUN, PWR_AMMO_SHOTGUN},
        {INV_FLAMETHROWER, PWR_AMMO_FLAMETHROWER},
        {INV_MOLITOV, PWR_AMMO_MOLITOV},
        {INV_UZI, PWR_AMMO_UZI},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weapon);
        dude.inventory.current = c.weapon;
        bagOf(PWR_AMMO_CURRENT);
        powerupManager.dropPowerup(30, 30, "entity");
        ASSERT_NE(lyingOn(30, 30), -1);
        EXPECT_EQ(powerupPool[lyingOn(30, 30)].type, c.type);
    }
}

// Drops are clamped into columns and rows 3..97 and refused within three cells of the border,
// while the cell still names the slot.
TEST_F(PowerupTest, DropsNearTheBorderAreRefused) {
    const struct {
        int x, y;   // where it died
        int cx, cy; // the clamped cell
        bool laid;
    } cases[] = {
        {2, 50, 3, 50, false},   {-40, 50, 3, 50, false}, {4, 50, 4, 50, true},    {50, 4, 50, 4, true},
        {50, 99, 50, 97, false}, {96, 50, 96, 50, true},  {97, 97, 97, 97, false}, {50, 200, 50, 97, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        bagOf(PWR_HEALTH);
        powerupManager.dropPowerup(c.x, c.y, "entity");
        int slot = lyingOn(c.cx, c.cy);
        ASSERT_EQ(slot, powerupManager.cursor);
        EXPECT_EQ(powerupPool[slot].active, c.laid);
    }
    // A smaller map moves the border with it.
    worldx = worldy = 40;
    powerupManager.addPowerup(37, 20, PWR_HEALTH);
    EXPECT_FALSE(powerupPool[powerupManager.cursor].active);
    powerupManager.addPowerup(20, 37, PWR_HEALTH);
    EXPECT_FALSE(powerupPool[powerupManager.cursor].active);
    powerupManager.addPowerup(36, 36, PWR_HEALTH);
    EXPECT_TRUE(powerupPool[powerupManager.cursor].active);
}

// The ring starts at slot 1 and comes round after 15 pickups. A reused slot's old cell forgets it:
// it shows nothing there, and a later drop there leaves the live pickup alone.
TEST_F(PowerupTest, RingReuseUnlinksTheOldCell) {
    for (int k = 0; k < POWERUP_POOL_SIZE; ++k)
        powerupManager.addPowerup(10 + k, 20, PWR_HEALTH);
    EXPECT_EQ(lyingOn(10, 20), 1);
    EXPECT_EQ(lyingOn(23, 20), 14);
    EXPECT_EQ(lyingOn(24, 20), 0);
    powerupManager.addPowerup(60, 60, PWR_SPEED); // the 16th takes slot 1 again
    EXPECT_EQ(lyingOn(60, 60), 1);
    EXPECT_EQ(lyingOn(10, 20), -1);
    EXPECT_TRUE(powerupPool[1].active);
    EXPECT_EQ(powerupPool[1].cellX, 60);
    for (int k = 0; k < 14; ++k) // slots 2..14 and 0 again
        powerupManager.addPowerup(70 + k % 10, 70 + k / 10, PWR_HEALTH);
    EXPECT_EQ(powerupManager.cursor, 0);
    powerupManager.addPowerup(10, 20, PWR_HEALTH); // slot 1 once more, at its first cell
    EXPECT_EQ(lyingOn(10, 20), 1);
    EXPECT_EQ(lyingOn(60, 60), -1);

    // A refused pickup's cell forgets its slot too when the slot moves on.
    powerupManager.addPowerup(2, 2, PWR_HEALTH);
    int refused = powerupManager.cursor;
    EXPECT_EQ(lyingOn(2, 2), refused);
    for (int k = 0; k < POWERUP_POOL_SIZE; ++k)
        powerupManager.addPowerup(30 + k, 30, PWR_HEALTH);
    EXPECT_EQ(lyingOn(2, 2), -1);
    powerupManager.addPowerup(2, 2, PWR_HEALTH);
    int live = POWERUP_POOL_SIZE - 1; // the newest of the row above lives on
    EXPECT_TRUE(powerupPool[lyingOn(30 + live, 30)].active);
}

// A newer pickup on a cell replaces the older one: only the newer can be seen and collected.
TEST_F(PowerupTest, NewerPickupOnTheSameCellReplacesTheOlder) {
    scriptRandom({0});
    bagOf(PWR_HEALTH);
    powerupManager.dropPowerup(40, 44, "zombie");
    int first = lyingOn(40, 44);
    bagOf(PWR_SPEED);
    powerupManager.dropPowerup(40, 44, "zombie");
    int second = lyingOn(40, 44);
    ASSERT_NE(first, second);
    EXPECT_FALSE(powerupPool[first].active);
    EXPECT_TRUE(powerupPool[second].active);
    EXPECT_EQ(powerupPool[second].type, PWR_SPEED);
}

// Each pickup's effect.
TEST_F(PowerupTest, CollectingEachPickup) {
    struct Case {
        int type;
        int healthBefore, healthAfter;
        int weapon, ammoBefore, ammoAfter; // -1: no ammunition change
        int mode;                          // the player's timed mode afterwards
        int endsInMs;                      // its end time from now; -1 unchanged
    };
    const Case cases[] = {
        {PWR_HEALTH, 95, 105, -1, 0, 0, -1, -1},
        {PWR_HEALTH, 40, 50, -1, 0, 0, -1, -1},
        {PWR_FULL_HEALTH, 7, 100, -1, 0, 0, -1, -1},
        {PWR_AMMO_HANDGUN, 50, 50, INV_HANDGUN, 3, 23, -1, -1},
        {PWR_AMMO_UZI, 50, 50, INV_UZI, 0, 30, -1, -1},
        {PWR_AMMO_CHAINSAW, 50, 50, INV_CHAINSAW, 10, 85, -1, -1},
        {PWR_AMMO_FLAMETHROWER, 50, 50, INV_FLAMETHROWER, 1, 76, -1, -1},
        {PWR_AMMO_MOLITOV, 50, 50, INV_MOLITOV, 2, 17, -1, -1},
        {PWR_AMMO_SHOTGUN, 50, 50, INV_SHOTGUN, 5, 15, -1, -1},
        {PWR_REFLECT, 50, 50, -1, 0, 0, PWR_REFLECT, 15000},
        {PWR_DAMAGE_X2, 50, 50, -1, 0, 0, PWR_DAMAGE_X2, 20000},
        {PWR_DAMAGE_X3, 50, 50, -1, 0, 0, PWR_DAMAGE_X3, 20000},
        {PWR_DAMAGE_X4, 50, 50, -1, 0, 0, PWR_DAMAGE_X4, 20000},
        {PWR_DAMAGE_X10, 50, 50, -1, 0, 0, PWR_DAMAGE_X10, 20000},
        {PWR_BERSERK, 50, 50, -1, 0, 0, PWR_BERSERK, 10000},
        {PWR_BONUS_SHOT, 50, 50, -1, 0, 0, PWR_BONUS_SHOT, 30000},
        {PWR_SPEED, 50, 50, -1, 0, 0, PWR_SPEED, 20000},
        {PWR_GHOST, 50, 50, -1, 0, 0, PWR_GHOST, 10000},
        {PWR_KILL_ALL, 50, 50, -1, 0, 0, PWR_KILL_ALL, -1},
        {PWR_BONUS_FLAME, 50, 50, -1, 0, 0, PWR_BONUS_FLAME, 30000},
        {PWR_SUPER, 50, 50, -1, 0, 0, PWR_SUPER, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        dude.health = c.healthBefore;
        dude.powerup = -1;
        dude.powerupEndMs = 1234;
        for (InventoryItem& item : dude.inventory.items)
            item.ammo = 0;
        if (c.weapon >= 0) dude.inventory.items[c.weapon].ammo = c.ammoBefore;
        powerupManager.addPowerup(50, 50, c.type);
        int slot = lyingOn(50, 50);
        ASSERT_TRUE(powerupPool[slot].active);
        ManualClock::advance(10);
        int now = readGameClock();
        powerupPool[slot].collect();
        EXPECT_EQ(dude.health, c.healthAfter);
        for (int w = 0; w < WEAPON_COUNT; ++w)
            EXPECT_EQ(dude.inventory.items[w].ammo, w == c.weapon ? c.ammoAfter : 0) << "weapon " << w;
        EXPECT_EQ(dude.powerup, c.mode);
        EXPECT_EQ(dude.powerupEndMs, c.endsInMs < 0 ? 1234 : now + c.endsInMs);
        EXPECT_FALSE(powerupPool[slot].active);
        EXPECT_EQ(lyingOn(50, 50), -1);
    }
}

// A timed mode collected while another runs replaces it and restarts the clock.
TEST_F(PowerupTest, NewTimedModeReplacesTheRunningOne) {
    powerupManager.addPowerup(50, 50, PWR_DAMAGE_X4);
    powerupPool[lyingOn(50, 50)].collect();
    ManualClock::advance(15000);
    powerupManager.addPowerup(50, 50, PWR_GHOST);
    powerupPool[lyingOn(50, 50)].collect();
    EXPECT_EQ(dude.powerup, PWR_GHOST);
    EXPECT_EQ(dude.powerupEndMs, readGameClock() + 10000);
}

// Clearing the level empties every record and cell link; the ring goes on where it was.
TEST_F(PowerupTest, ClearAllResetsTheRecords) {
    powerupManager.resetDrops();
    for (int k = 0; k < 4; ++k)
        powerupManager.addPowerup(10 + k, 10, PWR_SPEED);
    powerupManager.clearAll();
    for (const Powerup& p : powerupPool) {
        EXPECT_FALSE(p.active);
        EXPECT_EQ(p.type, 0);
        EXPECT_EQ(p.cellX, 0);
        EXPECT_EQ(p.spriteX, 0);
    }
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(lyingOn(10 + k, 10), -1);
    EXPECT_EQ(powerupManager.cursor, 4);
    EXPECT_EQ(powerupManager.bucket.next(), -1);
}

// Each pickup shows its own cell of the HUD sheet (the ghost's starts one column early).
TEST_F(PowerupTest, EachPickupShowsItsSpriteCell) {
    struct Case {
        int type, x, y;
    } cases[] = {
        {PWR_HEALTH, 144, 48},       {PWR_FULL_HEALTH, 176, 112}, {PWR_AMMO_HANDGUN, 48, 48},
        {PWR_AMMO_UZI, 128, 48},     {PWR_AMMO_CHAINSAW, 32, 48}, {PWR_AMMO_FLAMETHROWER, 96, 48},
        {PWR_AMMO_MOLITOV, 112, 48}, {PWR_REFLECT, 0, 112},       {PWR_DAMAGE_X2, 16, 112},
        {PWR_DAMAGE_X3, 32, 112},    {PWR_DAMAGE_X4, 48, 112},    {PWR_DAMAGE_X10, 64, 112},
        {PWR_BERSERK, 80, 112},      {PWR_BONUS_SHOT, 96, 112},   {PWR_SPEED, 112, 112},
        {PWR_GHOST, 127, 112},       {PWR_KILL_ALL, 144, 112},    {PWR_BONUS_FLAME, 160, 112},
        {PWR_SUPER, 208, 112},       {PWR_AMMO_SHOTGUN, 80, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        powerupManager.addPowerup(50, 50, c.type);
        const Powerup& p = powerupPool[lyingOn(50, 50)];
        EXPECT_EQ(p.spriteX, c.x);
        EXPECT_EQ(p.spriteY, c.y);
    }
}

class PowerupSoundTest : public PowerupTest {
  protected:
    void SetUp() override {
        PowerupTest::SetUp();
        SoundSpy::install();
    }
    void TearDown() override {
        SoundSpy::uninstall();
        PowerupTest::TearDown();
    }
};

// A pickup is heard when it appears (even one refused by the border) and when it is collected:
// health beats, ammunition reloads, every timed mode and the screen-clearing blast stim.
TEST_F(PowerupSoundTest, PickupsAreHeardAppearingAndCollected) {
    struct Case {
        int type;
        const char* collected;
    };
    const Case cases[] = {
        {PWR_HEALTH, "heart"},        {PWR_FULL_HEALTH, "heart"},    {PWR_AMMO_HANDGUN, "reload"},
        {PWR_AMMO_UZI, "reload"},     {PWR_AMMO_CHAINSAW, "reload"}, {PWR_AMMO_FLAMETHROWER, "reload"},
        {PWR_AMMO_MOLITOV, "reload"}, {PWR_AMMO_SHOTGUN, "reload"},  {PWR_REFLECT, "stim"},
        {PWR_DAMAGE_X10, "stim"},     {PWR_BERSERK, "stim"},         {PWR_GHOST, "stim"},
        {PWR_KILL_ALL, "stim"},       {PWR_SUPER, "stim"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SoundSpy::clear();
        powerupManager.addPowerup(50, 50, c.type);
        EXPECT_EQ(SoundSpy::heard(), std::vector<std::string>{"powerup"});
        SoundSpy::clear();
        powerupPool[lyingOn(50, 50)].collect();
        EXPECT_EQ(SoundSpy::heard(), std::vector<std::string>{c.collected});
    }
    SoundSpy::clear();
    powerupManager.addPowerup(2, 50, PWR_HEALTH);
    EXPECT_FALSE(powerupPool[lyingOn(2, 50)].active);
    EXPECT_EQ(SoundSpy::heard(), std::vector<std::string>{"powerup"});
}

} // namespace
