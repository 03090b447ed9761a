// The cell walk and the cell-line test shared by the player, zombies, civilians and the boss.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "actors/GridLine.h"
#include "DudeFixture.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

// Collects every cell the walk visits, in order; the visitor returns false each time, so the walk
// never stops early.
Cells walk(int c0, int r0, int c1, int r1) {
    Cells cells;
    walkCellLine(c0, r0, c1, r1, [&](int c, int r) {
        cells.push_back({c, r});
        return false;
    });
    return cells;
}

// Both end cells are always visited, and when a step could go either way the walk moves along one
// axis only rather than diagonally.
TEST(CellWalk, VisitsBothEndsAndTakesSingleStepsOnTies) {
    struct Case {
        int c0, r0, c1, r1;
        Cells cells;
    };
    const Case cases[] = {
        {5, 5, 5, 5, {{5, 5}}},
        {5, 5, 8, 5, {{5, 5}, {6, 5}, {7, 5}, {8, 5}}},
        {5, 5, 5, 2, {{5, 5}, {5, 4}, {5, 3}, {5, 2}}},
        {5, 5, 7, 7, {{5, 5}, {6, 6}, {7, 7}}},
        {0, 0, 1, 2, {{0, 0}, {0, 1}, {1, 2}}}, // a tie: the row step alone
        {0, 0, 2, 1, {{0, 0}, {1, 0}, {2, 1}}}, // a tie: the column step alone
        {3, 3, 1, 2, {{3, 3}, {2, 3}, {1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.c0 << "," << c.r0 << " -> " << c.c1 << "," << c.r1);
        EXPECT_EQ(walk(c.c0, c.r0, c.c1, c.r1), c.cells);
    }
    // The visitor stops the walk.
    int seen = 0;
    // The visitor counts each call and asks to stop at column 3; walkCellLine then returns true,
    // reporting that the walk was stopped.
    EXPECT_TRUE(walkCellLine(0, 0, 9, 0, [&](int c, int) { return ++seen, c == 3; }));
    // Columns 0 to 3 are visited, so four calls and nothing past the stopping cell.
    EXPECT_EQ(seen, 4);
}

class CellLineTest : public DudeFixture {};

TEST_F(CellLineTest, HighCellsNearTheLineBlockIt) {
    // Cells (20, 40) and (30, 40) lie on one row; (25, 41) sits 4 px below the line between them,
    // (25, 42) 8 px below it, (33, 40) 48 px past its end.
    struct Case {
        const char* name;
        // Height 0 at (0, 0) in the first case leaves the map with nothing raised.
        int col, row, height; // the one raised cell
        int fromCol, fromRow, toCol, toRow;
        // A cell blocks only when its height is above limit and it lies within distance; 13 over a
        // limit of 12 blocks, 12 does not.
        int limit, distance;
        bool clear;
    };
    // The distance cases show that a cell exactly distance away, 4 px at distance 4, does not
    // block. A line along an edge stays clear even with a cell of height 50 one row off.
    const Case cases[] = {
        {"nothing raised", 0, 0, 0, 20, 40, 30, 40, 12, 6, true},
        {"on the line", 25, 40, 13, 20, 40, 30, 40, 12, 6, false},
        {"at the height limit", 25, 40, 12, 20, 40, 30, 40, 12, 6, true},
        {"4 px beside it", 25, 41, 13, 20, 40, 30, 40, 12, 6, false},
        {"4 px beside it, distance 4", 25, 41, 13, 20, 40, 30, 40, 12, 4, true},
        {"8 px beside it", 25, 42, 13, 20, 40, 30, 40, 12, 6, true},
        {"past the end", 33, 40, 13, 20, 40, 30, 40, 12, 6, true},
        {"the start cell itself", 20, 40, 13, 20, 40, 30, 40, 12, 6, false},
        {"the end cell itself", 30, 40, 13, 20, 40, 30, 40, 12, 6, false},
        {"one cell, raised itself", 20, 40, 13, 20, 40, 20, 40, 12, 6, false},
        {"one cell, raised neighbour", 21, 40, 13, 20, 40, 20, 40, 12, 6, true},
        {"direction does not matter", 25, 41, 13, 30, 40, 20, 40, 12, 6, false},
        {"a line along the map's edge brings no cells", 5, 1, 50, 2, 0, 9, 0, 12, 6, true},
        {"nor one near the far edge", 90, 98, 50, 85, 98, 95, 98, 12, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Re-runs the fixture's setup so the cell raised by the previous case does not carry into
        // this one.
        SetUp();
        setHeight(c.col, c.row, c.height);
        EXPECT_EQ(cellLineClear(c.fromCol, c.fromRow, c.toCol, c.toRow, c.limit, c.distance), c.clear);
        // wallNearLine must give the exact opposite of cellLineClear for every case.
        EXPECT_EQ(Dude::wallNearLine(c.fromCol, c.fromRow, c.toCol, c.toRow, c.limit, c.distance), !c.clear);
    }
}

} // namespace
