/*
 * Checks a grid cell's bookkeeping of tiles, heights, actors, splatters and projectiles, with a
 * fixture that rebuilds the global tile table before every test: each of the first 30 ids is 4 *
 * id high, and only ids 5 and 20 are destructible. Each test drives one GridCell through its add,
 * remove, pop, raise and clear calls, then reads the slot arrays, counters and flags back
 * directly. The later tests also reach into the zombie and civilian pools, the boss and companion
 * globals and the world grid built by worldManager. Those tests set the globals they need and
 * reset the tile they change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Globals.h"

namespace {
// Tiles 1..9 of height 4 * id, ids 5 and 20 destructible; other tests set what they need.
class GridTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Every definition goes back to its default first, so fields that one test sets, such as
        // loaded or zboxes, do not carry over into the next.
        for (TileDef& t : tileDefs)
            t = TileDef{};
        for (int id = 0; id < 30; ++id)
            tileDefs[id].height = 4 * id;
        tileDefs[5].destructible = 1;
        tileDefs[20].destructible = 1;
        tileDefCount = 30;
    }
    // gtest builds a new fixture for each test, so every test starts from a new cell.
    GridCell cell;
};

// Copies every slot below tileCount, including empty ones (-1), so a test can see the holes that
// removals leave behind.
std::vector<int> tiles(const GridCell& c) {
    return std::vector<int>(c.tileSlots, c.tileSlots + c.tileCount);
}

TEST_F(GridTest, NewCellIsEmptyAndClearingTwiceIsHarmless) {
    EXPECT_EQ(cell.height, 0);
    EXPECT_EQ(cell.tileCount, 0);
    EXPECT_FALSE(cell.hasTiles);
    EXPECT_EQ(cell.screenX, -1);
    EXPECT_EQ(cell.powerupIndex, -1);
    EXPECT_EQ(cell.entityIndex, -1);
    for (int s : cell.zombieSlots)
        EXPECT_EQ(s, -1);
    // A second clear on an already empty cell must change nothing.
    cell.clear();
    cell.clear();
    EXPECT_EQ(cell.tileCount, 0);
    EXPECT_EQ(cell.screenY, -1);
}

TEST_F(GridTest, TilesStackBottomFirstAndReAddingLeavesAHole) {
    EXPECT_TRUE(cell.addTile(3));
    EXPECT_TRUE(cell.addTile(5));
    EXPECT_EQ(tiles(cell), (std::vector<int>{3, 5}));
    // Adding tile 3 again empties its old slot and stacks it on top, so the count grows to 3 even
    // though only two tiles are present.
    EXPECT_TRUE(cell.addTile(3));
    EXPECT_EQ(tiles(cell), (std::vector<int>{-1, 5, 3}));
    EXPECT_TRUE(cell.hasTiles);
    // Removing keeps the count and the height; the flag follows the slots.
    cell.removeTile(5);
    // After both removals every slot is -1, yet tileCount stays 3 and height stays 20, the taller
    // of tile 3 (12) and tile 5 (20).
    cell.removeTile(3);
    EXPECT_EQ(cell.tileCount, 3);
    EXPECT_FALSE(cell.hasTiles);
    EXPECT_EQ(cell.height, 20);
}

TEST_F(GridTest, NinthTileAndNonTileIdsAreRefusedWithoutChange) {
    for (int id = 1; id <= 8; ++id)
        EXPECT_TRUE(cell.addTile(id));
    std::vector<int> before = tiles(cell);
    // Eight tiles fill the cell, so both adds fail and the slots still equal the snapshot.
    EXPECT_FALSE(cell.addTile(9));
    EXPECT_FALSE(cell.addTile(3)); // already there, but a full cell keeps it where it is
    EXPECT_EQ(tiles(cell), before);
    GridCell other;
    // An id below 0 or at TILE_DEF_COUNT lies outside the definition table, so it is refused and
    // the cell stays without tiles.
    EXPECT_FALSE(other.addTile(-1));
    EXPECT_FALSE(other.addTile(TILE_DEF_COUNT));
    EXPECT_FALSE(other.hasTiles);
}

TEST_F(GridTest, HeightsFollowTheTallestTileAndPoppingLowersThem) {
    tileDefs[1].height = 4;
    cell.addTile(1);
    cell.addTile(20); // height 80, destructible
    EXPECT_EQ(cell.height, 80);
    // Tile 20 is on top and destructible, so it is removed, and the height is worked out again
    // from what is left: tile 1 at 4.
    EXPECT_EQ(cell.popDestructibleTile(), 20);
    EXPECT_EQ(cell.height, 4);
    EXPECT_EQ(tiles(cell), (std::vector<int>{1}));
    // A top tile that does not break: nothing changes.
    EXPECT_EQ(cell.popDestructibleTile(), -1);
    EXPECT_EQ(tiles(cell), (std::vector<int>{1}));
    EXPECT_EQ(cell.height, 4);
    // The cover height survives a pop.
    cell.raiseCoverHeight(10);
    // The cover of 10 is above tile 1's 4. Tile 5 lifts the height to 20, and popping it brings
    // the height back to the cover's 10, not to 4.
    cell.addTile(5);
    EXPECT_EQ(cell.popDestructibleTile(), 5);
    EXPECT_EQ(cell.height, 10);
}

TEST_F(GridTest, PoppingSkipsEmptySlotsAtTheTop) {
    cell.addTile(5);
    cell.addTile(7);
    cell.removeTile(7); // leaves slot 1 empty below tileCount
    // The pop steps past the empty top slot to tile 5 and removes it. tileCount then drops to 0,
    // so the empty slot above is discarded with it.
    EXPECT_EQ(cell.popDestructibleTile(), 5);
    EXPECT_EQ(cell.tileCount, 0);
    EXPECT_EQ(cell.popDestructibleTile(), -1);
}

TEST_F(GridTest, CoverHeightOnlyRises) {
    cell.addTile(2); // height 8
    // The height is the larger of the cover and the tallest tile: 12 against tile 2's 8 gives 12.
    // The later 6 leaves the cover at 12, and 30 lifts both.
    cell.raiseCoverHeight(12);
    EXPECT_EQ(cell.height, 12);
    cell.raiseCoverHeight(6);
    EXPECT_EQ(cell.coverHeight, 12);
    EXPECT_EQ(cell.height, 12);
    cell.raiseCoverHeight(30);
    EXPECT_EQ(cell.height, 30);
}

TEST_F(GridTest, ZombieRingRefusesABusySlotEvenWhenAnotherIsFree) {
    EXPECT_TRUE(cell.addZombie(10));
    EXPECT_TRUE(cell.addZombie(11));
    // The ring is forced back to slot 0, which holds zombie 10. The add fails and only moves the
    // ring to slot 1; it does not search for the free slot 2.
    cell.zombieRing = 0;
    EXPECT_FALSE(cell.addZombie(12));
    EXPECT_EQ(cell.zombieRing, 1);
    // Slot 1 holds zombie 11, so this add fails too and moves the ring to slot 2, where the third
    // try succeeds.
    EXPECT_FALSE(cell.addZombie(12));
    EXPECT_TRUE(cell.addZombie(12));
    EXPECT_EQ(cell.zombieSlots[2], 12);
    // An id already in a slot counts as added, even though no slot is free.
    EXPECT_TRUE(cell.addZombie(11)); // already on the cell
    EXPECT_TRUE(cell.hasOtherZombie(10));
    cell.removeZombie(10);
    cell.removeZombie(11);
    // Zombie 12 is still on the cell, so the flag stays set, and no zombie other than 12 remains.
    EXPECT_TRUE(cell.hasZombie);
    EXPECT_FALSE(cell.hasOtherZombie(12));
    cell.removeZombie(12);
    EXPECT_FALSE(cell.hasZombie);
}

TEST_F(GridTest, SplatterAndProjectileRingsReplaceTheOldest) {
    for (int s = 1; s <= 5; ++s)
        cell.addSplatter(s);
    // Five adds wrap a four-slot ring, so splatter 5 overwrites splatter 1 in slot 0 while slot 1
    // keeps 2. Likewise, projectile 3 overwrites 1 in a two-slot ring.
    EXPECT_EQ(cell.splatterSlots[0], 5);
    EXPECT_EQ(cell.splatterSlots[1], 2);
    cell.addProjectile(1);
    cell.addProjectile(2);
    cell.addProjectile(3);
    EXPECT_EQ(cell.projectileSlots[0], 3);
    EXPECT_EQ(cell.projectileSlots[1], 2);
    cell.addProjectile(3); // never twice in one cell
    // The earlier copy of 3 in slot 0 is cleared, and 3 is written at the ring's next position,
    // slot 1.
    EXPECT_EQ(cell.projectileSlots[0], -1);
    EXPECT_EQ(cell.projectileSlots[1], 3);
    cell.removeProjectile(3);
    EXPECT_EQ(cell.projectileSlots[1], -1);
    for (int s = 2; s <= 5; ++s)
        cell.removeSplatter(s);
    EXPECT_FALSE(cell.hasSplatters);
}

TEST_F(GridTest, CiviliansAreListedNewestFirstOnce) {
    cell.addCivilian(4);
    cell.addCivilian(7);
    // Adding 4 again moves it to the front instead of listing it twice: {4}, then {7, 4}, then {4,
    // 7}.
    cell.addCivilian(4);
    EXPECT_EQ(std::vector<int>(cell.civilianIds.begin(), cell.civilianIds.end()), (std::vector<int>{4, 7}));
    cell.removeCivilian(4);
    EXPECT_TRUE(cell.hasCivilians);
    cell.removeCivilian(7);
    EXPECT_FALSE(cell.hasCivilians);
}

TEST_F(GridTest, ClearingReleasesTheActorsOnTheCell) {
    // The pool entries are made active so that clear has actors to let go of; the checks below
    // expect clear to set them inactive.
    zombiePool[3].active = zombiePool[3].placed = true;
    civilianPool[6].active = true;
    cell.addZombie(3);
    cell.addCivilian(6);
    cell.addTile(4);
    cell.burning = cell.damaged = 1;
    cell.entityIndex = 2;
    cell.clear();
    EXPECT_FALSE(zombiePool[3].active);
    EXPECT_FALSE(civilianPool[6].active);
    EXPECT_TRUE(cell.civilianIds.empty());
    EXPECT_EQ(cell.tileCount, 0);
    EXPECT_EQ(cell.height, 0);
    EXPECT_FALSE(cell.burning || cell.damaged || cell.hasTiles || cell.hasZombie);
    EXPECT_EQ(cell.entityIndex, -1);
}

// Every field of a cell, in one list, to compare whole cells.
std::vector<int64_t> fields(const GridCell& c) {
    // The four slot arrays come first, then each scalar widened to int64_t, so one vector
    // comparison checks two whole cells; the civilian list takes part only through its size.
    std::vector<int64_t> f(c.projectileSlots, c.projectileSlots + CELL_PROJECTILE_SLOTS);
    f.insert(f.end(), c.tileSlots, c.tileSlots + CELL_TILE_SLOTS);
    f.insert(f.end(), c.splatterSlots, c.splatterSlots + CELL_SPLATTER_SLOTS);
    f.insert(f.end(), c.zombieSlots, c.zombieSlots + CELL_ZOMBIE_SLOTS);
    for (int64_t v : {int64_t(c.civilianIds.size()),
                      int64_t(c.projectileRing),
                      int64_t(c.tileCount),
                      int64_t(c.splatterRing),
                      int64_t(c.zombieRing),
                      int64_t(c.screenX),
                      int64_t(c.screenY),
                      int64_t(c.powerupIndex),
                      int64_t(c.hasZombie),
                      int64_t(c.hasTiles),
                      int64_t(c.hasSplatters),
                      int64_t(c.hasCivilians),
                      int64_t(c.hasProjectiles),
                      int64_t(c.entityIndex),
                      int64_t(c.coverHeight),
                      int64_t(c.tileHeight),
                      int64_t(c.height),
                      int64_t(c.hitCount),
                      int64_t(c.damaged),
                      int64_t(c.burning),
                      int64_t(c.column),
                      int64_t(c.row),
                      int64_t(c.coverTileX),
                      int64_t(c.coverTileY),
                      int64_t(c.lastHitMs)})
        f.push_back(v);
    return f;
}

// Clearing leaves a cell exactly as a new one, whatever a level did to it.
TEST_F(GridTest, ClearingResetsEveryFieldToANewCell) {
    cell.column = 12;
    cell.row = 40;
    cell.screenX = cell.screenY = 200;
    cell.addTile(4);
    cell.addTile(7);
    for (int slot : {1, 2, 3, 4, 5})
        cell.addSplatter(slot);
    for (int slot : {6, 7, 8})
        cell.addProjectile(slot);
    civilianPool[2].active = true;
    cell.addCivilian(2);
    zombiePool[9].active = zombiePool[9].placed = true;
    cell.addZombie(9);
    cell.raiseCoverHeight(33);
    cell.hitCount = 4;
    cell.damaged = cell.burning = 1;
    cell.coverTileX = 11;
    cell.coverTileY = 38;
    cell.lastHitMs = 123456;
    cell.powerupIndex = 3;
    cell.entityIndex = 5;
    cell.clear();
    // The cell is compared with a newly built one, so any field that clear leaves alone makes the
    // vectors differ.
    EXPECT_EQ(fields(cell), fields(GridCell()));
}

TEST_F(GridTest, ClearingLetsGoOfBossAndCompanionOnlyOnCellZero) {
    boss.active = true;
    npc.present = true;
    // Only an actor whose cell coordinates are (0, 0) is let go, so the companion is released now
    // and the boss only once it is moved to (0, 0).
    boss.cellX = boss.cellY = 5;
    npc.cellX = npc.cellY = 0;
    cell.clear();
    EXPECT_TRUE(boss.active);
    EXPECT_FALSE(npc.present);
    boss.cellX = boss.cellY = 0;
    cell.clear();
    EXPECT_FALSE(boss.active);
}

// A tile with the cover box (-8, -40, 16, 40) on cell (10, 40), cell point (176, 164), hides the
// cells whose points lie strictly inside x 168..184, y 124..164 and within 6 rows of it: rows 34,
// 36 and 38 of column 10 (row 32 lies inside the box but too far away).
TEST_F(GridTest, CoverBoxesRaiseTheCellsStrictlyInside) {
    worldx = worldy = 100;
    // A 100 by 100 world gives each cell its screen point; cell (10, 40) lands at (176, 164),
    // which the cover-box header works from.
    worldManager.setupWorld();
    ASSERT_EQ(worldGrid[10][40].screenX, 176);
    ASSERT_EQ(worldGrid[10][40].screenY, 164);
    tileDefs[8].height = 20;
    tileDefs[8].loaded = 1;
    tileDefs[8].zboxes = {ZBox{-8, -40, 16, 40}};
    // Placing tile 8 spreads its height of 20 as cover onto the cells its box hides, and records
    // which tile covers each of them.
    worldManager.putTile(10, 40, 8);
    // Scans a band around the tile wide enough to catch cover that lands too far left, right, up
    // or down.
    for (int r = 26; r <= 46; ++r) {
        for (int c = 8; c <= 12; ++c) {
            bool covered = c == 10 && (r == 34 || r == 36 || r == 38);
            EXPECT_EQ(worldGrid[c][r].coverHeight, covered ? 20 : 0) << c << "," << r;
            if (covered) {
                EXPECT_EQ(worldGrid[c][r].coverTileX, 10);
                EXPECT_EQ(worldGrid[c][r].coverTileY, 40);
            }
        }
    }
    // The tile's own cell takes its height from the tile itself, not from cover.
    EXPECT_EQ(worldGrid[10][40].height, 20); // its own tile
    EXPECT_EQ(worldGrid[10][40].coverHeight, 0);
    // The world and tile 8 are reset because both are globals that later tests read.
    worldManager.clearWorld();
    tileDefs[8] = TileDef{};
}
} // namespace
