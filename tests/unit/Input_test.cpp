/*
 * Checks how key bindings set and clear the shared keyState flags, how the mouse wheel walks
 * through owned weapons, and that a new inventory owns nothing. The fixture clears every flag and
 * every owned mark before each test, and puts back key_run, the one binding a test changes.
 */
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "core/Input.h"

namespace {
class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (bool& k : keyState)
            k = false;
        savedRun = key_run;
        for (InventoryItem& it : dude.inventory.items)
            it.owned = false;
        dude.inventory.current = 0;
    }
    void TearDown() override { key_run = savedRun; }
    int32_t savedRun = 0;
};

TEST_F(InputTest, KeyBoundTwiceSetsAndClearsBothFlags) {
    // Run is bound to the same key as up, so one press must set both flags and one release must
    // clear both.
    key_run = key_up; // W for both
    pressBindings(key_up);
    EXPECT_TRUE(keyState[BIND_UP]);
    EXPECT_TRUE(keyState[BIND_RUN]);
    EXPECT_FALSE(keyState[BIND_DOWN]);
    releaseMoveBindings(key_up);
    EXPECT_FALSE(keyState[BIND_UP]);
    EXPECT_FALSE(keyState[BIND_RUN]);
}

TEST_F(InputTest, WeaponFlagsClearOnlyThroughWeaponRelease) {
    pressBindings(key_w3);
    EXPECT_TRUE(keyState[BIND_WEAPON_3]);
    releaseMoveBindings(key_w3);
    // The movement release leaves the weapon flag set; only the weapon release clears it.
    EXPECT_TRUE(keyState[BIND_WEAPON_3]);
    releaseWeaponBindings(key_w3);
    EXPECT_FALSE(keyState[BIND_WEAPON_3]);
}

TEST_F(InputTest, WheelWalksToNextOwnedWeaponWithWrap) {
    for (int i : {INV_FIST, INV_HANDGUN, INV_UZI})
        dude.inventory.items[i].owned = true;
    struct Case {
        int current, dz, want;
    } cases[] = {
        {INV_FIST, 1, INV_HANDGUN},     {INV_HANDGUN, 1, INV_UZI},  {INV_UZI, 1, INV_FIST},
        {INV_FIST, -1, INV_UZI},        {INV_UZI, -1, INV_HANDGUN}, {INV_HANDGUN, 0, -1},
        {INV_CHAINSAW, 3, INV_HANDGUN},
    };
    // A positive dz steps forward and a negative one back, wrapping past either end; 0 gives -1.
    // Starting from the chainsaw, which is not owned, still walks to the next owned weapon.
    for (const Case& c : cases)
        EXPECT_EQ(wheelWeapon(c.current, c.dz), c.want) << c.current << " " << c.dz;
}

TEST_F(InputTest, WheelWithNothingOwnedGivesUp) {
    EXPECT_EQ(wheelWeapon(0, 1), -1);
    EXPECT_EQ(wheelWeapon(0, -1), -1);
    dude.inventory.items[INV_KATANA].owned = true;
    EXPECT_EQ(wheelWeapon(INV_KATANA, 1), INV_KATANA); // only itself: selecting it changes nothing
}

TEST_F(InputTest, NoWeaponOwnedBeforeAnyLevel) {
    Inventory fresh;
    for (const InventoryItem& it : fresh.items)
        EXPECT_FALSE(it.owned);
    // A fresh inventory still carries its weapon names, so only ownership starts out empty.
    EXPECT_EQ(fresh.items[INV_MOLITOV].name, "Molitov");
}
} // namespace
