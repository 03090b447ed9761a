// Civilians: where they may start, the pool, following and queueing on the player's trail, the
// line test, being hurt, dying and the corpse baked into the floor.
#include <gtest/gtest.h>

#include <cmath>

#include "CastFixture.h"

namespace {
class CivilianTest : public CastFixture {
  protected:
    // One tick of the level for a following civilian.
    static void tick(Civilian& c) {
        c.update();
        c.updateTarget();
        c.followStep();
    }
    static void recruit(Civilian& c) {
        c.following = true;
        c.trailing = false;
        c.trailIndex = c.slot + 3;
    }
    static int activeCount() {
        int n = 0;
        for (const Civilian& c : civilianPool)
            n += c.active ? 1 : 0;
        return n;
    }
    // The cells that list a slot.
    static int cellsListing(int slot) {
        int n = 0;
        for (auto& column : worldGrid)
            for (GridCell& cell : column)
                for (int s : cell.civilianIds)
                    n += s == slot ? 1 : 0;
        return n;
    }
};

TEST_F(CivilianTest, StartRulesByCell) {
    struct Case {
        const char* what;
        int col, row, look;
        void (*prepare)(GridCell&);
        bool starts;
        const char* log;
    } cases[] = {
        {"open floor", 30, 40, 0, [](GridCell&) {}, true, "create civilian:    curCivilian: 1 at 30,40\n"},
        {"a zombie", 30, 40, 1, [](GridCell& c) { c.hasZombie = 1; }, false,
         "CivilianManager::startCivilian already zombies here.\n"},
        {"tiles", 30, 40, 2, [](GridCell& c) { c.hasTiles = 1; }, false,
         "CivilianManager::startCivilian already a TILE here.\n"},
        {"cover 3", 30, 40, 3, [](GridCell& c) { c.coverHeight = 3; }, false,
         "CivilianManager::startCivilian already Z here.\n"},
        {"cover 2 and a neighbour's tile", 30, 40, 4,
         [](GridCell& c) {
             c.coverHeight = 2;
             c.coverTileX = 31;
         },
         true, "create civilian"},
        {"the last column and row", 99, 99, 8, [](GridCell&) {}, true, "create civilian"},
        {"look 9", 30, 40, 9, [](GridCell&) {}, false, "unknown look 9"},
        {"look -1", 30, 40, -1, [](GridCell&) {}, false, "unknown look -1"},
        {"west of the grid", -1, 40, 0, [](GridCell&) {}, false, ""},
        {"south of the grid", 30, 100, 0, [](GridCell&) {}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.col >= 0 && c.col < GRID_SIZE && c.row >= 0 && c.row < GRID_SIZE)
            c.prepare(worldGrid[c.col][c.row]);
        std::string log = logOf([&] { civilianManager.startCivilian(c.col, c.row, c.look, true); });
        EXPECT_EQ(activeCount(), c.starts ? 1 : 0);
        EXPECT_EQ(personsTotal, c.starts ? 1 : 0);
        EXPECT_EQ(civiliansAlive, c.starts ? 1 : 0);
        if (*c.log)
            EXPECT_NE(log.find(c.log), std::string::npos) << log;
        else
            EXPECT_EQ(log, "");
        if (c.starts) {
            const Civilian& civ = civilianPool[1];
            EXPECT_EQ(civ.x, pointX(c.col, c.row));
            EXPECT_EQ(civ.y, pointY(c.col, c.row));
            EXPECT_EQ(civ.look, c.look);
            EXPECT_EQ(cellsListing(1), 1);
            EXPECT_EQ(worldGrid[c.col][c.row].civilianIds.front(), 1);
        }
    }
}

TEST_F(CivilianTest, SlotsAfterTheLastOneWrapAndAFullPoolRefuses) {
    for (int i = 0; i < CIVILIAN_POOL_SIZE; ++i)
        logOf([&] { civilianManager.startCivilian(10 + i, 20, 0, true); });
    EXPECT_EQ(activeCount(), CIVILIAN_POOL_SIZE);
    EXPECT_EQ(curCivilian, 0); // 1, 2, ... 39, then 0
    EXPECT_EQ(civilianPool[0].cellX, 49);
    std::string log = logOf([] { civilianManager.startCivilian(10, 30, 0, true); });
    EXPECT_EQ(log, "CivilianManager::startCivilian()  COULDNT START CIVILIAN?  (no empty slots?)\n");
    EXPECT_EQ(curCivilian, 0);
    civilianPool[5].deactivate();
    civilianPool[7].deactivate();
    logOf([] { civilianManager.startCivilian(10, 30, 2, true); });
    EXPECT_EQ(curCivilian, 5);
    EXPECT_EQ(civilianPool[5].cellY, 30);
    civilianManager.cleanup();
    EXPECT_EQ(activeCount(), 0);
    EXPECT_EQ(curCivilian, 0);
}

// Recruited colleagues walk to the player, then queue on the trail: slot k follows point k + 3.
TEST_F(CivilianTest, FollowersReachThePlayerThenQueueOnTheTrail) {
    logOf([] {
        civilianManager.startCivilian(18, 44, 0, true);
        civilianManager.startCivilian(19, 36, 1, true);
    });
    Civilian& first = civilianPool[1];
    Civilian& second = civilianPool[2];
    recruit(first);
    recruit(second);
    for (int i = 0; i < 120; ++i) { // the player waits for them
        ManualClock::advance(16);
        tick(first);
        tick(second);
    }
    EXPECT_TRUE(first.trailing);
    EXPECT_TRUE(second.trailing);
    for (int i = 0; i < 300; ++i) { // then walks east, as fast as they do
        dude.move(dude.walkSpeed * frameTime, 0);
        ManualClock::advance(16);
        tick(first);
        tick(second);
    }
    ASSERT_GT(dude.x, pointX(20, 40) + 300);
    for (Civilian* c : {&first, &second}) {
        SCOPED_TRACE(c->slot);
        EXPECT_GE(c->trailIndex, c->slot + 3); // one more while the newest point is fresh
        EXPECT_LE(c->trailIndex, c->slot + 4);
        const TrailPoint& p = dude.trail[c->trailIndex];
        EXPECT_LT(std::fabs(c->x - p.x) + std::fabs(c->y - p.y), 10.0f);
        EXPECT_EQ(cellsListing(c->slot), 1);
        EXPECT_EQ(c->facing & 2, 0); // last move went right: drawn as stored
    }
    EXPECT_GT(first.x, second.x);    // slot 1 walks ahead of slot 2
    EXPECT_LT(first.x, dude.x - 10); // behind the player
}

TEST_F(CivilianTest, LineToThePlayerIsBlockedByWallsAboveSeven) {
    logOf([] { civilianManager.startCivilian(30, 40, 0, true); });
    const Civilian& c = civilianPool[1];
    struct Case {
        const char* what;
        int wallCol, wallRow, height;
        int fromCol, fromRow;
        bool clear;
    } cases[] = {
        {"open floor", -1, 0, 0, 20, 40, true},
        {"a wall of 8 between", 25, 40, 8, 20, 40, false},
        {"a wall of 7 between", 25, 40, 7, 20, 40, true},
        {"a wall off the line", 25, 60, 20, 20, 40, true},
        {"the player's own cell high", 20, 40, 8, 20, 40, false},
        {"the player outside the map", -1, 0, 0, -1, 40, false},
        {"the player past the map's width", -1, 0, 0, 100, 40, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        onlyWallAt(k.wallCol, k.wallRow, k.height);
        EXPECT_EQ(c.lineClear(k.fromCol, k.fromRow), k.clear);
    }
}

TEST_F(CivilianTest, HurtPushesAtOnceAndTheWindowIgnoresFurtherHurts) {
    logOf([] { civilianManager.startCivilian(30, 40, 0, true); });
    Civilian& c = civilianPool[1];
    recruit(c);
    float x0 = c.x;
    c.hurt(static_cast<int>(c.x) - 10, static_cast<int>(c.y), 20);
    EXPECT_EQ(c.health, 80);
    EXPECT_FLOAT_EQ(c.x, x0 + 3.0f); // 20 / 8 + 1
    EXPECT_FLOAT_EQ(c.knockVX, 3.0f);
    c.hurt(static_cast<int>(c.x) - 10, static_cast<int>(c.y), 20);
    EXPECT_EQ(c.health, 80); // inside the 500 ms window
    ManualClock::advance(501);
    c.update();
    EXPECT_EQ(c.knockVX, 0.0f); // decayed
    c.hurt(static_cast<int>(c.x), static_cast<int>(c.y) + 10, 500);
    EXPECT_EQ(c.health, -420);
    EXPECT_NEAR(c.y, pointY(30, 40) - 40.0f, 0.01f); // the push is capped at 40
    EXPECT_TRUE(c.dying);
}

TEST_F(CivilianTest, SixthContactOfTwentyKillsAndTheCorpseIsBaked) {
    ALLEGRO_BITMAP* sheet = bitmap(544, 576, al_map_rgb(200, 40, 40));
    ALLEGRO_BITMAP* floor = bitmap(1700, 500, al_map_rgba(0, 0, 0, 0));
    civilianManager.setup(floor, sheet);
    logOf([] { civilianManager.startCivilian(30, 40, 3, true); });
    Civilian& c = civilianPool[1];
    recruit(c);
    for (int contact = 1; contact <= 6; ++contact) {
        SCOPED_TRACE(contact);
        c.hurt(static_cast<int>(c.x), static_cast<int>(c.y) - 1, 20);
        EXPECT_EQ(c.dying, contact == 6);
        ManualClock::advance(501);
        c.update();
    }
    EXPECT_EQ(civiliansAlive, 0);
    ASSERT_TRUE(c.active); // the death animation runs
    for (int i = 0; i < 10; ++i) {
        ManualClock::advance(100);
        c.update();
    }
    EXPECT_FALSE(c.active);
    EXPECT_EQ(civiliansAlive, 0); // counted once
    const GridCell& cell = worldGrid[c.cellX][c.cellY];
    EXPECT_EQ(cell.coverHeight, 3);
    EXPECT_EQ(cell.civilianIds.front(), 1); // still listed
    // The last death frame lies in the floor at the cell point + offset + 32.
    EXPECT_TRUE(opaqueAt(floor, cell.screenX - 16 + 32 + 16, cell.screenY - 27 + 32 + 16));
    EXPECT_FALSE(opaqueAt(floor, cell.screenX - 16 + 32 + 40, cell.screenY - 27 + 32 + 16));
    // A corpse's cell refuses the next civilian.
    std::string log = logOf([&] { civilianManager.startCivilian(c.cellX, c.cellY, 0, true); });
    EXPECT_NE(log.find("already Z here"), std::string::npos);
}

TEST_F(CivilianTest, PushedAtTheGridEdgeTheCellStaysInsideTheGrid) {
    struct Case {
        int col, row;
        float dx, dy;
        int wantCol, wantRow;
    } cases[] = {
        {98, 50, 20, 0, 99, 51}, // east: past the margin the estimate is kept, clamped
        {1, 50, -40, 0, 0, 51},  // west
        {50, 97, 0, 20, -1, 99}, // south
        {50, 2, 0, -40, -1, 0},  // north
        {97, 50, 7, 0, 98, 51},  // estimate 98.4: the nearest-cell window stops at column 99
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.col << "," << k.row);
        SetUp();
        logOf([&] { civilianManager.startCivilian(k.col, k.row, 0, true); });
        Civilian& c = civilianPool[1];
        c.move(k.dx, k.dy);
        EXPECT_GE(c.cellX, 0);
        EXPECT_LT(c.cellX, GRID_SIZE);
        EXPECT_GE(c.cellY, 0);
        EXPECT_LT(c.cellY, GRID_SIZE);
        if (k.wantCol >= 0) {
            EXPECT_EQ(c.cellX, k.wantCol);
        }
        EXPECT_EQ(c.cellY, k.wantRow);
        EXPECT_EQ(cellsListing(1), 1);
        EXPECT_EQ(worldGrid[c.cellX][c.cellY].civilianIds.front(), 1);
    }
}
// A hurt civilian ignores further hurts for 500 ms, until the update after them; the push of a
// hurt carries it on at its speed and fades by 250 pixels per second.
TEST_F(CivilianTest, TheHurtWindowLasts500MsAndThePushFadesBy250PerSecond) {
    logOf([] { civilianManager.startCivilian(30, 40, 0, true); });
    Civilian& c = civilianPool[1];
    recruit(c);
    c.hurt(static_cast<int>(c.x) - 10, static_cast<int>(c.y), 90); // push 90 / 8 + 1 = 12
    ASSERT_EQ(c.health, 10);
    ASSERT_FLOAT_EQ(c.knockVX, 12.0f);
    float x0 = c.x;
    frameTime = 0.02f;
    ManualClock::advance(500);
    c.update();
    EXPECT_NEAR(c.x - x0, 12.0f * 0.02f, 1e-3);
    EXPECT_NEAR(c.knockVX, 12.0f - 5.0f, 1e-3);
    int health = c.health;
    c.hurt(static_cast<int>(c.x) - 10, static_cast<int>(c.y), 20);
    EXPECT_EQ(c.health, health) << "still inside the window at 500 ms";
    ManualClock::advance(1);
    c.update();
    c.hurt(static_cast<int>(c.x) - 10, static_cast<int>(c.y), 5);
    EXPECT_EQ(c.health, health - 5);
}

// A trailing colleague takes its trail point again at most every 500 ms; one still walking up to
// the player re-aims at the player's position on every tick.
TEST_F(CivilianTest, ATrailingColleagueReAimsEveryHalfSecond) {
    logOf([] { civilianManager.startCivilian(30, 40, 0, true); });
    Civilian& c = civilianPool[1];
    recruit(c);
    c.nextRetargetMs = 0;
    ManualClock::advance(10);
    c.updateTarget();
    EXPECT_EQ(c.targetX, static_cast<int>(dude.x)) << "walking up: the player's point";
    dude.x += 7;
    ManualClock::advance(10);
    c.updateTarget();
    EXPECT_EQ(c.targetX, static_cast<int>(dude.x)) << "and again on the next tick";

    c.trailing = true;
    dude.trail[c.trailIndex] = {100.0f, 120.0f};
    c.updateTarget();
    EXPECT_EQ(c.targetX, 100);
    EXPECT_EQ(c.targetY, 120);
    dude.trail[c.trailIndex] = {140.0f, 160.0f};
    ManualClock::advance(499);
    c.updateTarget();
    EXPECT_EQ(c.targetX, 100) << "kept for 500 ms";
    ManualClock::advance(1);
    c.updateTarget();
    EXPECT_EQ(c.targetX, 140);
    EXPECT_EQ(c.targetY, 160);
}

// A following colleague has arrived when it stands less than 2 pixels (across plus down) from its
// target: it starts trailing there and, deep enough in the queue, stands still.
TEST_F(CivilianTest, ArrivalIsWithinTwoPixels) {
    struct Case {
        int dx, dy; // from the target
        bool arrived;
    } cases[] = {{0, 0, true}, {1, 0, true}, {0, -1, true}, {1, 1, false}, {2, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        SetUp();
        logOf([] { civilianManager.startCivilian(30, 40, 0, true); });
        Civilian& civ = civilianPool[1];
        recruit(civ);
        civ.targetX = static_cast<int>(civ.x) - c.dx;
        civ.targetY = static_cast<int>(civ.y) - c.dy;
        civ.x = std::trunc(civ.x);
        civ.y = std::trunc(civ.y);
        float x0 = civ.x, y0 = civ.y;
        civ.speed = 1.0f;
        civ.followStep();
        EXPECT_EQ(civ.trailing, c.arrived);
        EXPECT_EQ(civ.x == x0 && civ.y == y0, c.arrived);
    }
}

} // namespace

namespace {
// A colleague is drawn from its look's pair of rows, the lower row after a step down the screen,
// mirrored after a step to the left, from the death strip while dying, standing on its position
// lifted by its height. Its corpse in the floor is the last death frame, placed the same way at
// its cell point.
TEST_F(CivilianTest, DrawsTheFrameOfItsLookFacingAndDeath) {
    ALLEGRO_BITMAP* sheet = codedSheet(544, 576);
    ALLEGRO_BITMAP* floor = bitmap(1700, 500, al_map_rgba(0, 0, 0, 0));
    struct Case {
        int look, facing;
        bool dying;
        int column, row; // of the sheet cell drawn
        bool mirrored;
    } cases[] = {
        {0, 0, false, 3, 0, false}, {0, 1, false, 3, 1, false}, {4, 2, false, 3, 8, true},
        {8, 3, false, 3, 17, true}, {2, 1, true, 15, 5, false}, {5, 2, true, 15, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "look " << c.look << " facing " << c.facing << " dying " << c.dying);
        ALLEGRO_BITMAP* target = bitmap(200, 120, al_map_rgba(0, 0, 0, 0));
        Civilian civilian;
        civilian.sheet = sheet;
        civilian.look = c.look;
        civilian.facing = c.facing;
        civilian.dying = c.dying;
        civilian.walkFrame = 3.7f;
        civilian.deathFrame = 4.2f;
        civilian.x = 80.0f;
        civilian.y = 70.0f;
        civilian.z = 2.0f;
        camera.x = 10;
        camera.y = 20;
        al_set_target_bitmap(target);
        civilian.draw();
        EXPECT_TRUE(spriteAt(target, 80 - 10 - 16, 70 - 20 - 27 - 2, c.column, c.row, c.mirrored));

        civilian.floorCanvas = floor;
        civilian.cellX = 30;
        civilian.cellY = 40;
        civilian.bakeCorpse();
        const GridCell& cell = worldGrid[30][40];
        EXPECT_TRUE(spriteAt(floor, cell.screenX - 16 + 32, cell.screenY - 27 + 32, 16, c.row, c.mirrored));
        al_set_target_bitmap(floor);
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    }
}
} // namespace
