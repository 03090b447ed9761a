// Map triggers: placement order, the open box, the 900 ms cadence, the lowest slot winning, hints.
#include <gtest/gtest.h>

#include <functional>

#include "DudeFixture.h"

namespace {

// Each test starts from an empty trigger pool with the placement cursor at 0 and both cadence
// timers at 0. Five live zombies and an inactive boss keep the level-end triggers quiet until a
// test changes them.
class TriggerTest : public DudeFixture {
  protected:
    // Text is cleared here as well as reset() because reset() keeps a trigger's text, as the hint
    // test below shows.
    void SetUp() override {
        DudeFixture::SetUp();
        for (Trigger& t : triggerPool) {
            t.reset();
            t.text.clear();
        }
        curTrigger = 0;
        triggerManager.nextCheckMs = triggerManager.nextHintCheckMs = 0;
        zombieAliveCount = 5;
        boss.active = boss.alive = false;
    }
    // Zeroing nextCheckMs first lets check() run at once, whatever the 900 ms cadence would allow,
    // so a test can read the level state at any moment.
    static int checkNow() {
        triggerManager.nextCheckMs = 0;
        return triggerManager.check();
    }
};

TEST_F(TriggerTest, PlacementsSkipASlotAndFillTheRingThenStop) {
    // From cursor 0 each placement moves two slots on in a ten-slot ring: 1, 3, 5, 7, 9, then
    // wrapping to 0, 2, 4, 6, 8.
    const int order[] = {1, 3, 5, 7, 9, 0, 2, 4, 6, 8};
    testing::internal::CaptureStdout();
    for (int i = 0; i < 10; ++i) {
        triggerManager.addTrigger(10 + i, 20, DUDE_EXIT);
        EXPECT_TRUE(triggerPool[order[i]].active) << i;
        EXPECT_EQ(triggerPool[order[i]].cellX, 10 + i);
    }
    std::string log = testing::internal::GetCapturedStdout();
    // A placement logs its cell and its type as a number.
    EXPECT_NE(log.find("setting up trigger on: 10,20 of type=1\n"), std::string::npos);

    // The eleventh is not placed; the cursor rests where the search began.
    int cursor = curTrigger;
    // With every slot active, the search goes all the way round and places nothing. The cursor
    // still moves one slot from where it was.
    triggerManager.addTrigger(50, 50, DUDE_EXIT);
    EXPECT_EQ(curTrigger, (cursor + 1) % TRIGGER_POOL_SIZE);
    for (const Trigger& t : triggerPool)
        EXPECT_NE(t.cellX, 50);

    // A freed slot is found again.
    triggerPool[4].reset();
    // A text trigger of type HINT_TEXT gets radius 10, the value triggerRadius gives for a hint
    // that has text.
    triggerManager.addTextTrigger(60, 60, HINT_TEXT, "look");
    EXPECT_EQ(triggerPool[4].cellX, 60);
    EXPECT_EQ(triggerPool[4].radius, 10);
    EXPECT_EQ(triggerPool[4].text, "look");
}

TEST_F(TriggerTest, RadiusComesFromTheType) {
    // Indexed by type from 0 to HINT_TEXT. A HINT_TEXT placed by addTrigger has no text, so its
    // radius is 0.
    const int radius[] = {4, 5, 2, 2, 0, 0, 0, 0};
    for (int type = 0; type <= HINT_TEXT; ++type) {
        // Re-running SetUp puts the cursor back at 0, so each placement lands in slot 1.
        SetUp();
        triggerManager.addTrigger(30, 40, type);
        EXPECT_EQ(triggerPool[1].radius, radius[type]) << type;
    }
    EXPECT_EQ(triggerRadius(HINT_TEXT, true), 10);
    EXPECT_EQ(triggerRadius(8, false), 0);
}

TEST_F(TriggerTest, TheBoxIsOpen) {
    // An exit (radius 5) at (30, 40): columns 26..34 and rows 31..49 are inside.
    struct Case {
        int col, row;
        bool inside;
    };
    // Each edge is tested from both sides. Columns 25 and 35 are exactly the radius away and fall
    // outside. Rows reach twice as far, so rows 30 and 50, ten away, are outside and 31 and 49 are
    // inside.
    const Case cases[] = {
        {30, 40, true},  {26, 40, true}, {25, 40, false}, {34, 40, true}, {35, 40, false}, {30, 31, true},
        {30, 30, false}, {30, 49, true}, {30, 50, false}, {34, 49, true}, {35, 49, false},
    };
    triggerManager.addTrigger(30, 40, DUDE_EXIT);
    for (const Case& c : cases) {
        dude.gridX = c.col;
        dude.gridY = c.row;
        EXPECT_EQ(checkNow(), c.inside ? DUDE_EXIT : TRIGGER_NONE) << c.col << "," << c.row;
    }
}

// These trigger types fire on the game state alone, wherever the player stands. A zombie count of
// 0 or -1 fires LAST_ZOMBIE_DIE. BOSS_DIE needs a boss that is active and not alive. A marker out
// of reach never fires.
TEST_F(TriggerTest, LevelEndConditions) {
    struct Case {
        const char* name;
        int type;
        std::function<void()> make;
        bool fires;
    };
    const Case cases[] = {
        {"zombies left", LAST_ZOMBIE_DIE, [] {}, false},
        {"no zombie left", LAST_ZOMBIE_DIE, [] { zombieAliveCount = 0; }, true},
        {"a map without zombies", LAST_ZOMBIE_DIE, [] { zombieAliveCount = -1; }, true},
        {"no boss in the level", BOSS_DIE, [] {}, false},
        {"the boss lives", BOSS_DIE, [] { boss.active = boss.alive = true; }, false},
        {"the boss is dead", BOSS_DIE, [] { boss.active = true; }, true},
        {"the player lives", DUDE_DIE, [] {}, false},
        {"the player is dead", DUDE_DIE, [] { dude.alive = false; }, true},
        {"a marker far away", MARKER_2, [] {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        triggerManager.addTrigger(90, 90, c.type); // far from the player: no box counts
        c.make();
        EXPECT_EQ(checkNow(), c.fires ? c.type : TRIGGER_NONE);
    }
}

TEST_F(TriggerTest, StateIsCheckedEvery900MsAndTheLowestSlotWins) {
    // This placement lands in slot 1, and the exit at the player's cell in slot 3. Both hold once
    // the player is dead, and check() returns the lower slot.
    triggerManager.addTrigger(0, 0, DUDE_DIE);                    // slot 1
    triggerManager.addTrigger(dude.gridX, dude.gridY, DUDE_EXIT); // slot 3
    dude.alive = false;
    // The clock is read so that check() runs at the current time. The next check is then due 900
    // ms later.
    readGameClock();
    EXPECT_EQ(triggerManager.check(), DUDE_DIE); // slot 1 beats slot 3
    // Nothing for the next 900 ms, whatever fires.
    ManualClock::advance(899);
    EXPECT_EQ(triggerManager.check(), TRIGGER_NONE);
    ManualClock::advance(1);
    EXPECT_EQ(triggerManager.check(), DUDE_DIE);

    // The map's fifth record, an exit, sits in slot 0 and wins over the death trigger.
    SetUp();
    // The first five placements take slots 1, 3, 5, 7 and 9. The exit then wraps to slot 0 and is
    // found before the death trigger in slot 1.
    triggerManager.addTrigger(0, 0, DUDE_DIE);
    for (int i = 0; i < 4; ++i)
        triggerManager.addTrigger(90, 90, MARKER_3);
    triggerManager.addTrigger(dude.gridX, dude.gridY, DUDE_EXIT);
    ASSERT_EQ(triggerPool[0].type, DUDE_EXIT);
    dude.alive = false;
    EXPECT_EQ(checkNow(), DUDE_EXIT);
}

TEST_F(TriggerTest, HintsHaveTheirOwnCadenceAndAreNotLevelStates) {
    // The exit goes in slot 1 and the text hint, two columns off and within its radius of 10, goes
    // in slot 3. The HINT_TEXT in slot 5 has no text, so its radius is 0 and it covers nothing.
    // checkHints returns a slot index, or -1 when no hint applies.
    triggerManager.addTrigger(dude.gridX, dude.gridY, DUDE_EXIT);                      // slot 1
    triggerManager.addTextTrigger(dude.gridX + 2, dude.gridY, HINT_TEXT, "watch out"); // slot 3
    triggerManager.addTrigger(dude.gridX, dude.gridY, HINT_TEXT);                      // slot 5, no text
    readGameClock();
    EXPECT_EQ(triggerManager.checkHints(), 3); // the exit in the lower slot is no hint
    // With the exit gone only hint boxes cover the player, and check() ignores them.
    triggerPool[1].reset();
    EXPECT_EQ(triggerManager.check(), TRIGGER_NONE); // a hint box is no level state
    ManualClock::advance(899);
    EXPECT_EQ(triggerManager.checkHints(), -1);
    ManualClock::advance(1);
    EXPECT_EQ(triggerManager.checkHints(), 3);
    // Shown once: the level resets it.
    triggerPool[3].reset();
    ManualClock::advance(900);
    EXPECT_EQ(triggerManager.checkHints(), -1);
    EXPECT_EQ(triggerPool[3].text, "watch out");
}

// removeAt deactivates every trigger on the given cell and sets its type to TRIGGER_NONE, here
// slots 3 and 5. Slot 1 holds a trigger on another cell and keeps it.
TEST_F(TriggerTest, RemovingACellAndCleaningUp) {
    triggerManager.addTrigger(0, 0, DUDE_DIE);
    triggerManager.addTrigger(30, 40, DUDE_EXIT);
    triggerManager.addTextTrigger(30, 40, HINT_TEXT, "hi");
    triggerManager.removeAt(30, 40);
    EXPECT_TRUE(triggerPool[1].active);
    EXPECT_FALSE(triggerPool[3].active);
    EXPECT_FALSE(triggerPool[5].active);
    EXPECT_EQ(triggerPool[3].type, TRIGGER_NONE);

    triggerManager.addTrigger(30, 40, DUDE_EXIT);
    // cleanup empties the whole pool, so a dead player no longer fires DUDE_DIE.
    triggerManager.cleanup();
    for (const Trigger& t : triggerPool) {
        EXPECT_FALSE(t.active);
        EXPECT_EQ(t.type, TRIGGER_NONE);
    }
    dude.alive = false;
    EXPECT_EQ(checkNow(), TRIGGER_NONE);
}

} // namespace
