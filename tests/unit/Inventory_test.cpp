// The weapon records a level starts with and the weapon selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DudeFixture.h"
#include "support/SoundSpy.h"

namespace {
class InventoryTest : public DudeFixture {
  protected:
    Inventory& inv = dude.inventory;
    static void mapOwns(std::initializer_list<int> weapons) {
        for (int w : weapons)
            worldManager.inventoryFlags[w] = 1;
    }
};

TEST_F(InventoryTest, LevelStartsWithTheHighestOwnedWeaponAndTheMapsAmounts) {
    mapOwns({INV_FIST, INV_BASEBALL, INV_HANDGUN});
    worldManager.handgunAmmo = 24;
    worldManager.uziAmmo = 50; // an amount for a weapon the map does not give
    inv.items[INV_UZI].owned = true;
    inv.items[INV_HANDGUN].nextReadyMs = 99999;
    inv.setup();
    EXPECT_EQ(inv.current, INV_HANDGUN);
    EXPECT_TRUE(inv.items[INV_BASEBALL].owned);
    EXPECT_FALSE(inv.items[INV_UZI].owned);
    EXPECT_EQ(inv.items[INV_HANDGUN].ammo, 24);
    EXPECT_EQ(inv.items[INV_UZI].ammo, 50);
    EXPECT_EQ(inv.items[INV_BASEBALL].ammo, -1);
    EXPECT_EQ(inv.items[INV_HANDGUN].nextReadyMs, 0);
    for (const InventoryItem& item : inv.items)
        EXPECT_EQ(item.type, "weapon");
}

TEST_F(InventoryTest, MapOwningNothingKeepsThePreviousSelection) {
    inv.current = INV_SHOTGUN;
    inv.setup();
    EXPECT_EQ(inv.current, INV_SHOTGUN);
    EXPECT_FALSE(inv.items[INV_SHOTGUN].owned);
}

TEST_F(InventoryTest, EndlessModeGrantsEverythingAndSelectsTheFist) {
    endlessMode = true;
    mapOwns({INV_FIST, INV_UZI});
    worldManager.uziAmmo = 7;
    inv.setup();
    EXPECT_EQ(inv.current, INV_FIST);
    const int expected[WEAPON_COUNT] = {-1, -1, 200, 24, -1, 24, 100, 10, 200};
    for (int n = 0; n < WEAPON_COUNT; ++n) {
        EXPECT_TRUE(inv.items[n].owned) << n;
        EXPECT_EQ(inv.items[n].ammo, expected[n]) << n;
    }
}

// A selection is heard, in the centre; an ignored one is not.
TEST_F(InventoryTest, SelectionIgnoresUnownedCurrentAndOutOfRangeWeapons) {
    SoundSpy::install();
    inv.items[INV_KATANA].owned = true;
    for (int n : {-1, 9, int{INV_UZI}, int{INV_FIST}}) {
        inv.selectWeapon(n);
        EXPECT_EQ(inv.current, INV_FIST) << n;
    }
    EXPECT_TRUE(SoundSpy::heard().empty());
    inv.selectWeapon(INV_KATANA);
    EXPECT_EQ(inv.current, INV_KATANA);
    EXPECT_EQ(SoundSpy::heard(), std::vector<std::string>{"swap"});
    // The weapon keys' form skips the owned test (their caller makes it) but not the range.
    SoundSpy::clear();
    SoundSpy::resetLimits(); // swaps closer than 200 ms apart are heard once
    inv.selectWeaponUnchecked(INV_UZI);
    EXPECT_EQ(inv.current, INV_UZI);
    inv.selectWeaponUnchecked(WEAPON_COUNT);
    EXPECT_EQ(inv.current, INV_UZI);
    EXPECT_EQ(SoundSpy::heard(), std::vector<std::string>{"swap"});
    SoundSpy::uninstall();
}
} // namespace
