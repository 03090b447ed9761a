// Level fixtures: the type table, placement and the ring, activation and the fire frame, the
// void's pull, the bear trap, damage, death and the wreck baked into the floor.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CastFixture.h"

namespace {
class EntityTest : public CastFixture {
  protected:
    void SetUp() override {
        CastFixture::SetUp();
        ALLEGRO_BITMAP* sheets[ENTITY_SHEET_COUNT];
        for (ALLEGRO_BITMAP*& s : sheets)
            s = bitmap(576, 192, al_map_rgb(90, 160, 60));
        floor = bitmap(1700, 500, al_map_rgba(0, 0, 0, 0));
        entityManager.setup(floor, sheets);
    }
    // Places a fixture and returns it.
    Entity& fixtureAt(int col, int row, int type) {
        logOf([&] { entityManager.startEntity(col, row, type); });
        return entityPool[curEntity];
    }
    // The level tick's contact and activation tests for one fixture, after its update.
    static void tick(Entity& e, int ms = 16) {
        ManualClock::advance(ms);
        e.update();
        float ax = std::fabs(dude.x - e.x), ay = std::fabs(dude.y - e.y);
        if (ax < e.activationRange && ay < e.activationRange) e.activate();
    }
    // Puts the player at a point without moving it through the grid.
    static void putDude(float x, float y) {
        dude.x = dude.prevX = x;
        dude.y = dude.prevY = y;
    }
    ALLEGRO_BITMAP* floor = nullptr;
};

TEST_F(EntityTest, EachTypeTakesItsRowOfTheTable) {
    struct Row {
        int size, offX, offY;
        float idleTo;
        int attackRow;
        float attackTo;
        int deathRow;
        float deathTo;
        int health, fireFrame;
        float cover;
        int trapRange, trapDamage, activation, cooldown;
    } rows[ENTITY_TYPES] = {
        {32, -16, -18, 3.9f, 32, 7.9f, 64, 7.9f, 250, 3, 7, 10, 10, 120, 4000},
        {64, -32, -38, 5.9f, 64, 8.9f, 128, 8.9f, 550, 4, 10, 10, 10, 120, 4000},
        {64, -38, -40, 4.9f, 64, 4.9f, 128, 8.9f, 550, 4, 3, 20, 20, 20, 800},
        {32, -16, -20, 4.9f, 32, 11.9f, 64, 9.9f, 550, 4, 6, 10, 10, 60, 2000},
        {64, -32, -48, 7.9f, 0, 7.9f, 64, 8.9f, 750, 4, 1, 26, 25, 120, 0},
        {32, -16, -20, 0.9f, 32, 3.9f, 64, 6.9f, 50, 3, 3, 10, 0, 10, 300},
        {64, -28, -38, 7.9f, 0, 7.9f, 64, 7.9f, 1250, 3, 10, 22, 20, 120, 1200},
    };
    for (int type = 0; type < ENTITY_TYPES; ++type) {
        SCOPED_TRACE(type);
        const Row& r = rows[type];
        Entity& e = fixtureAt(30 + 2 * type, 41, type);
        EXPECT_EQ(e.type, type);
        EXPECT_EQ(e.sheet, entityManager.sheets[type]);
        EXPECT_EQ(e.x, (30 + 2 * type) * 16.0f); // the odd row's shift is not applied
        EXPECT_EQ(e.y, 41 * 4.0f);
        EXPECT_EQ(worldGrid[30 + 2 * type][41].entityIndex, e.slot);
        EXPECT_EQ(e.size, r.size);
        EXPECT_EQ(e.drawOffsetX, r.offX);
        EXPECT_EQ(e.drawOffsetY, r.offY);
        EXPECT_FLOAT_EQ(e.idleTo, r.idleTo);
        EXPECT_EQ(e.attackRow, r.attackRow);
        EXPECT_FLOAT_EQ(e.attackTo, r.attackTo);
        EXPECT_EQ(e.deathRow, r.deathRow);
        EXPECT_FLOAT_EQ(e.deathTo, r.deathTo);
        EXPECT_EQ(e.health, r.health);
        EXPECT_EQ(e.fireFrame, r.fireFrame);
        EXPECT_EQ(e.coverHeight, r.cover);
        EXPECT_EQ(e.trapRange, r.trapRange);
        EXPECT_EQ(e.trapDamage, r.trapDamage);
        EXPECT_EQ(e.activationRange, r.activation);
        EXPECT_EQ(e.cooldownMs, r.cooldown);
        EXPECT_TRUE(e.active && e.placed);
    }
}

TEST_F(EntityTest, PlacementRefusalsAreLoggedAndBadRecordsSkipped) {
    struct Case {
        const char* what;
        int col, row, type;
        void (*prepare)(GridCell&);
        const char* log;
    } cases[] = {
        {"a fixture there", 30, 40, 0, [](GridCell& c) { c.entityIndex = 4; }, " already entitys here.\n"},
        {"tiles", 30, 40, 1, [](GridCell& c) { c.hasTiles = 1; }, " already a TILE here.\n"},
        {"cover 3", 30, 40, 2, [](GridCell& c) { c.coverHeight = 3; }, " already Z here.\n"},
        {"type 7", 30, 40, 7, [](GridCell&) {}, "unknown fixture type"},
        {"type -1", 30, 40, -1, [](GridCell&) {}, "unknown fixture type"},
        {"outside the map", 100, 40, 0, nullptr, "outside the map"},
        {"west of the map", -3, 40, 0, nullptr, "outside the map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.prepare) c.prepare(worldGrid[c.col][c.row]);
        std::string log = logOf([&] { entityManager.startEntity(c.col, c.row, c.type); });
        EXPECT_EQ(log.rfind("EntityManager::startEntity( ", 0), 0u) << log;
        EXPECT_NE(log.find(c.log), std::string::npos) << log;
        EXPECT_EQ(curEntity, 0);
        for (const Entity& e : entityPool)
            EXPECT_FALSE(e.active);
    }
    worldx = 50; // a narrower map: its last column is 49
    std::string log = logOf([] { entityManager.startEntity(50, 40, 0); });
    EXPECT_NE(log.find("outside the map"), std::string::npos);
}

TEST_F(EntityTest, TheEleventhFixtureReplacesTheOldestAndItsCellLetsGo) {
    for (int i = 0; i < ENTITY_POOL_SIZE; ++i)
        fixtureAt(10 + 2 * i, 60, ENTITY_MAW);
    EXPECT_EQ(curEntity, 0); // 1 .. 9, then 0
    int oldestCol = 10;      // slot 1
    ASSERT_EQ(worldGrid[oldestCol][60].entityIndex, 1);
    Entity& e = fixtureAt(50, 70, ENTITY_FOUNTAIN);
    EXPECT_EQ(e.slot, 1);
    EXPECT_EQ(worldGrid[50][70].entityIndex, 1);
    EXPECT_EQ(worldGrid[oldestCol][60].entityIndex, -1);
    entityManager.cleanup();
    EXPECT_EQ(curEntity, 0);
    for (const Entity& f : entityPool)
        EXPECT_FALSE(f.active || f.placed);
}

// An attack launches at its fire frame, once, toward where the player stood.
TEST_F(EntityTest, AttackFiresItsMissileOnceAtTheFireFrame) {
    struct Case {
        int type;
        int missiles;
        int missile;
        float z, vz;
        bool gravity;
    } cases[] = {
        {ENTITY_FOUNTAIN, 1, PROJ_PUKE_1, 0, 40, true},
        {ENTITY_COCCOON, 1, PROJ_SPAWN_ZOMBIE, 12, 30, true},
        {ENTITY_MAW, 0, 0, 0, 0, false},
        {ENTITY_PUKE, 1, PROJ_PUKE_1, 0, 40, true},
        {ENTITY_VOID, 0, 0, 0, 0, false},
        {ENTITY_MEETING, 1, PROJ_MEETING_THROW, 12, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SetUp();
        Entity& e = fixtureAt(30, 40, c.type);
        putDude(e.x + 9, e.y + 4); // within every activation reach
        dude.z = 50;               // above every contact
        float frameAtFire = -1;
        for (int i = 0; i < 44 && launches.empty(); ++i) { // 700 ms of attack
            tick(e);
            if (!launches.empty()) frameAtFire = e.attackFrame;
        }
        ASSERT_EQ(static_cast<int>(launches.size()), c.missiles);
        if (c.missiles) {
            const Launch& l = launches[0];
            EXPECT_EQ(l.type, c.missile);
            EXPECT_EQ(l.x, e.x);
            EXPECT_EQ(l.y, e.y);
            EXPECT_EQ(l.z, c.z);
            EXPECT_EQ(l.vz, c.vz);
            EXPECT_EQ(l.gravity, c.gravity);
            EXPECT_NEAR(l.vx, 9 / std::sqrt(97.0f), 1e-5);
            EXPECT_NEAR(l.vy, 4 / std::sqrt(97.0f), 1e-5);
            EXPECT_EQ(static_cast<int>(frameAtFire), e.fireFrame);
        }
        for (int i = 0; i < 40; ++i)
            tick(e);
        EXPECT_EQ(static_cast<int>(launches.size()), c.missiles); // the cooldown holds the next
        if (e.cooldownMs >= 1200) {
            EXPECT_FALSE(e.attacking); // 700 ms of attack are over
        }
    }
}

TEST_F(EntityTest, NothingFiresOutsideTheActivationReach) {
    Entity& e = fixtureAt(30, 40, ENTITY_FOUNTAIN);
    putDude(e.x + 120, e.y); // the reach is strict
    for (int i = 0; i < 60; ++i)
        tick(e);
    EXPECT_TRUE(launches.empty());
    EXPECT_FALSE(e.attacking);
}

TEST_F(EntityTest, TheVoidPullsThePlayerWhileInsideItsReach) {
    Entity& e = fixtureAt(30, 40, ENTITY_VOID);
    struct Case {
        float dx, dy;
        bool pulled;
    } cases[] = {{-100, 0, true}, {0, 59, true}, {0, 60, false}, {120, 0, false}, {60, -30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        putDude(e.x + c.dx, e.y + c.dy);
        dude.knockVX = dude.knockVY = 0;
        ManualClock::advance(16);
        e.update();
        float len = std::sqrt(c.dx * c.dx + c.dy * c.dy);
        float want = c.pulled ? 500.0f * frameTime : 0.0f;
        EXPECT_NEAR(dude.knockVX, -c.dx / len * want, 1e-4);
        EXPECT_NEAR(dude.knockVY, -c.dy / len * want, 1e-4);
    }
}

TEST_F(EntityTest, BearTrapSnapsWithoutDamageButAJumpClearsIt) {
    for (float height : {0.0f, 3.0f, 4.0f}) {
        SCOPED_TRACE(height);
        SetUp();
        Entity& e = fixtureAt(30, 40, ENTITY_BEARTRAP);
        putDude(e.x + 2, e.y + 1);
        dude.z = height;
        for (int i = 0; i < 40; ++i) // the snap comes at frame 3 of 3.9 over 700 ms
            tick(e);
        EXPECT_EQ(dude.health, 100);
        EXPECT_EQ(dude.isHurt, height <= 3.0f); // knocked back and flashing, nothing lost
        EXPECT_EQ(dude.knockVX != 0.0f, height <= 3.0f);
    }
}

// The snap reaches 10 pixels to either side of the trap and half that up or down the screen;
// the trap wakes within 10 pixels on both axes, so a player 5 to 9 pixels above or below it sees
// it snap shut without being caught.
TEST_F(EntityTest, BearTrapSnapReachesHalfAsFarUpAndDown) {
    struct Case {
        float dx, dy;
        bool caught;
    } cases[] = {{9, 0, true}, {-9, 4, true}, {0, 5, false}, {3, -7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        SetUp();
        Entity& e = fixtureAt(30, 40, ENTITY_BEARTRAP);
        putDude(e.x + c.dx, e.y + c.dy);
        for (int i = 0; i < 40; ++i)
            tick(e);
        EXPECT_NE(e.nextActivationMs, 0); // it woke
        EXPECT_EQ(dude.isHurt, c.caught);
    }
}

TEST_F(EntityTest, ZeroHealthSurvivesAndTheNextHitKills) {
    Entity& e = fixtureAt(30, 40, ENTITY_BEARTRAP);
    camera.x = static_cast<int32_t>(e.x) - 160; // on screen
    camera.y = static_cast<int32_t>(e.y) - 120;
    e.hurt(50);
    EXPECT_EQ(e.health, 0);
    EXPECT_FALSE(e.dying);
    e.hurt(1);
    EXPECT_TRUE(e.dying);
    EXPECT_TRUE(e.active); // the death animation runs first
    for (int i = 0; i < 44; ++i)
        tick(e);
    EXPECT_FALSE(e.active);
    EXPECT_EQ(worldGrid[30][40].entityIndex, -1);
    EXPECT_EQ(worldGrid[30][40].coverHeight, 3);
}

TEST_F(EntityTest, KilledOffScreenTheWreckIsBakedAtOnce) {
    struct Case {
        int type;
        int cover;
    } cases[] = {{ENTITY_COCCOON, 10}, {ENTITY_MEETING, 10}, {ENTITY_FOUNTAIN, 7}, {ENTITY_VOID, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SetUp();
        Entity& e = fixtureAt(60, 80, c.type);
        camera.x = camera.y = 0; // the fixture lies outside the view
        e.hurt(5000);
        EXPECT_FALSE(e.active);
        const GridCell& cell = worldGrid[60][80];
        EXPECT_EQ(cell.entityIndex, -1);
        EXPECT_EQ(cell.coverHeight, c.cover);
        // The wreck cell lies in the floor at the position + offset + 32.
        int wx = static_cast<int>(e.x) + e.drawOffsetX + 32, wy = static_cast<int>(e.y) + e.drawOffsetY + 32;
        EXPECT_TRUE(opaqueAt(floor, wx + e.size / 2, wy + e.size / 2));
        EXPECT_FALSE(opaqueAt(floor, wx - 2, wy + e.size / 2));
        EXPECT_FALSE(opaqueAt(floor, wx + e.size + 1, wy + e.size / 2));
        // A second placement on a wreck higher than 2 is refused; the void's flat wreck takes one.
        bool refused = c.cover > 2;
        std::string log = logOf([] { entityManager.startEntity(60, 80, ENTITY_MAW); });
        EXPECT_EQ(log.find(" already Z here.") != std::string::npos, refused) << log;
        EXPECT_EQ(cell.entityIndex != -1, !refused);
    }
}
// Hurt and destroyed, each type sounds as its row says and bleeds once per hit; destroyed, on screen
// or off, it always drops a pickup on its cell, which is heard appearing before the death sounds.
TEST_F(EntityTest, HurtsAndDeathSoundByTypeAndDropAPickup) {
    struct Case {
        int type;
        std::vector<std::string> hurt, death;
    };
    const Case cases[] = {
        {ENTITY_FOUNTAIN, {"squish"}, {"squish"}},
        {ENTITY_COCCOON, {"squish"}, {"squish"}},
        {ENTITY_MAW, {"squish"}, {"squish"}},
        {ENTITY_PUKE, {"squish", "zombie-hurt"}, {"zombie-hurt", "squish"}},
        {ENTITY_VOID, {}, {}},
        {ENTITY_BEARTRAP, {}, {}},
        {ENTITY_MEETING, {"zombie-hurt"}, {"zombie-hurt"}},
    };
    for (const Case& c : cases) {
        for (bool onScreen : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "type " << c.type << (onScreen ? " on screen" : " off screen"));
            SetUp();
            for (int& slot : powerupManager.bucket.slots)
                slot = PWR_DAMAGE_X3;
            Entity& e = fixtureAt(30, 40, c.type);
            camera.x = onScreen ? static_cast<int32_t>(e.x) - 160 : 0;
            camera.y = onScreen ? static_cast<int32_t>(e.y) - 120 : 0;
            SoundSpy::clear();
            SplatterSpy::clear();
            e.hurt(10);
            EXPECT_EQ(SoundSpy::heard(), c.hurt);
            EXPECT_EQ(SplatterSpy::stamped(), (std::vector<Stamp>{{30, 40, "blood"}}));

            SoundSpy::clear();
            SoundSpy::resetLimits();
            e.hurt(5000);
            ASSERT_TRUE(e.dying);
            std::vector<std::string> death = {"powerup"};
            death.insert(death.end(), c.death.begin(), c.death.end());
            EXPECT_EQ(SoundSpy::heard(), death);
            EXPECT_EQ(SplatterSpy::stamped().size(), 2u);
            int slot = worldGrid[30][40].powerupIndex;
            ASSERT_GE(slot, 0);
            EXPECT_TRUE(powerupPool[slot].active);
            EXPECT_EQ(powerupPool[slot].type, PWR_DAMAGE_X3);
        }
    }
    powerupManager.bucket.clear();
}

// A fixture dies with its animation only while its sprite's corner lies strictly inside the
// screen; on an edge or beyond, its wreck is baked at once.
TEST_F(EntityTest, TheDeathAnimatesOnlyStrictlyInsideTheScreen) {
    struct Case {
        int sx, sy; // the sprite corner on the 320 by 240 screen
        bool animates;
    } cases[] = {
        {1, 100, true},  {0, 100, false},  {319, 100, true},  {320, 100, false}, {100, 1, true},
        {100, 0, false}, {100, 239, true}, {100, 240, false}, {-20, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sx << "," << c.sy);
        SetUp();
        Entity& e = fixtureAt(30, 40, ENTITY_FOUNTAIN);
        camera.x = static_cast<int32_t>(e.x) + e.drawOffsetX - c.sx;
        camera.y = static_cast<int32_t>(e.y) + e.drawOffsetY - c.sy;
        e.hurt(5000);
        EXPECT_TRUE(e.dying);
        EXPECT_EQ(e.active, c.animates);
        EXPECT_EQ(worldGrid[30][40].entityIndex, c.animates ? e.slot : -1);
    }
}

} // namespace

namespace {
// Each type is drawn from its sheet's idle row, attack row while attacking and death row while
// dying, at the frame of the running animation, with its cell's corner at the position plus the
// type's offset; its wreck in the floor is the death animation's last frame, placed the same way
// at floor point + 32.
TEST_F(EntityTest, EachTypeDrawsItsRowsAtItsOffsetAndLeavesItsLastDeathFrame) {
    ALLEGRO_BITMAP* sheets[ENTITY_SHEET_COUNT];
    for (ALLEGRO_BITMAP*& s : sheets)
        s = codedSheet(576, 192);
    entityManager.setup(floor, sheets);
    struct Case {
        int type, size, offsetX, offsetY, attackRow, deathRow, lastDeathFrame;
    } cases[] = {
        {ENTITY_FOUNTAIN, 32, -16, -18, 32, 64, 7}, {ENTITY_COCCOON, 64, -32, -38, 64, 128, 8},
        {ENTITY_MAW, 64, -38, -40, 64, 128, 8},     {ENTITY_PUKE, 32, -16, -20, 32, 64, 9},
        {ENTITY_VOID, 64, -32, -48, 0, 64, 8},      {ENTITY_BEARTRAP, 32, -16, -20, 32, 64, 6},
        {ENTITY_MEETING, 64, -28, -38, 0, 64, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Entity& e = fixtureAt(10 + 8 * c.type, 20, c.type);
        ASSERT_TRUE(e.active);
        int cells = c.size / 32; // 32-pixel cells per frame
        camera.x = static_cast<int>(e.x) - 60;
        camera.y = static_cast<int>(e.y) - 50;
        struct State {
            bool attacking, dying;
            int column, row;
        } states[] = {{false, false, 1 * cells, 0},
                      {true, false, 2 * cells, c.attackRow / 32},
                      {false, true, 3 * cells, c.deathRow / 32}};
        for (const State& s : states) {
            SCOPED_TRACE(testing::Message() << "attacking " << s.attacking << " dying " << s.dying);
            e.frame = 1.5f;
            e.attackFrame = 2.5f;
            e.deathFrame = 3.5f;
            e.attacking = s.attacking;
            e.dying = s.dying;
            ALLEGRO_BITMAP* target = bitmap(200, 150, al_map_rgba(0, 0, 0, 0));
            al_set_target_bitmap(target);
            e.draw();
            EXPECT_TRUE(spriteAt(target, 60 + c.offsetX, 50 + c.offsetY, s.column, s.row, false));
        }
        e.bake();
        EXPECT_TRUE(spriteAt(floor, static_cast<int>(e.x) + c.offsetX + 32,
                             static_cast<int>(e.y) + c.offsetY + 32, c.lastDeathFrame * cells,
                             c.deathRow / 32, false));
    }
}
} // namespace
