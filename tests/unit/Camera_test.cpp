/*
 * Checks the global camera against the world grid: the column and row range it derives from its
 * view, its setup, the random shake that update adds, nearestCell's mapping of screen points to
 * cells, and findPath's search of the staggered grid. The fixture installs a manual clock so that
 * time moves only when a test advances it. It also rebuilds a flat 100 by 100 world before each
 * test, and the tests raise any walls themselves. Searches are rate-limited, so every findPath
 * after a test's first is preceded by nextSearch.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/Globals.h"
#include "support/TestSupport.h"

namespace {
using Cells = std::vector<std::pair<int, int>>;

// Truncates each PathPoint's float coordinates to a (column, row) pair so that whole paths compare
// with EXPECT_EQ against literal lists.
Cells cells(const Path& p) {
    Cells out;
    for (const PathPoint& q : p)
        out.emplace_back(static_cast<int>(q.x), static_cast<int>(q.y));
    return out;
}

class CameraTest : public ::testing::Test {
  protected:
    // Zeroing nextPathSearchMs lets a test's first findPath run at once. bufW and bufH are set
    // before camera.setup, which takes the view size from them. The heights are cleared after
    // setupWorld so that every cell starts as open floor.
    void SetUp() override {
        ManualClock::install();
        nextPathSearchMs = 0;
        bufW = 320;
        bufH = 240;
        camera.setup();
        worldx = worldy = 100;
        worldManager.setupWorld();
        for (auto& column : worldGrid)
            for (GridCell& c : column)
                c.height = 0;
    }
    void TearDown() override {
        unscriptRandom();
        ManualClock::uninstall();
    }
    // The next search is allowed.
    void nextSearch() { ManualClock::advance(PATH_SEARCH_PERIOD_MS); }
};

// At x 1400 the first column is 1400 / 16 - 1 = 86, the same form the shake test uses. A view that
// reaches past the grid stops at column and row 99, and a negative view starts at 0.
TEST_F(CameraTest, VisibleRangeFollowsTheViewAndStaysOnTheGrid) {
    struct Case {
        int x, y, w, h;
        int firstCol, lastCol, firstRow, lastRow;
    } cases[] = {
        {0, 0, 320, 240, 0, 25, 0, 65},
        {1400, 300, 320, 240, 86, 99, 70, 99},
        {-200, -100, 400, 240, 0, 17, 0, 39},
        {160, 80, 400, 240, 9, 40, 16, 85},
    };
    for (const Case& c : cases) {
        bufW = c.w;
        bufH = c.h;
        camera.setup();
        camera.x = c.x;
        camera.y = c.y;
        camera.update();
        EXPECT_EQ(camera.firstCol, c.firstCol) << c.x << "," << c.y;
        EXPECT_EQ(camera.lastCol, c.lastCol) << c.x << "," << c.y;
        EXPECT_EQ(camera.firstRow, c.firstRow) << c.x << "," << c.y;
        EXPECT_EQ(camera.lastRow, c.lastRow) << c.x << "," << c.y;
    }
}

TEST_F(CameraTest, SetupGivesTheViewAndTheRangeOfTheOrigin) {
    bufW = 400;
    camera.x = 77;
    camera.shaking = 1;
    camera.setup();
    EXPECT_EQ(camera.x, 0);
    EXPECT_FALSE(camera.shaking);
    EXPECT_EQ(camera.viewW, 400);
    EXPECT_EQ(camera.halfViewW, 200);
    EXPECT_EQ(camera.halfViewH, 120);
    EXPECT_EQ(camera.halfViewCols, 12);
    EXPECT_EQ(camera.lastCol, 30);
    EXPECT_EQ(camera.lastRow, 65);
}

TEST_F(CameraTest, ShakeStaysWithinItsAmplitudeAndStopsByItself) {
    camera.startShake(5.0f, 800);
    // Extremes of the random fractions: 1 pushes right/down, 0 left/up.
    scriptRandom({32767, 0});
    camera.x = 100;
    camera.y = 100;
    camera.update();
    EXPECT_EQ(camera.x, 105);
    EXPECT_EQ(camera.y, 95);
    EXPECT_EQ(camera.firstCol, 105 / 16 - 1); // the range follows the shaken view
    // Each tick moves the view back to 100 before update, since update shakes the current
    // position. The 100-tick cap makes a shake that never stops fail rather than hang. With ticks
    // of 16 ms, the shake's end must fall between 800 and 832 ms.
    int ticks = 0;
    for (; camera.shaking && ticks < 100; ++ticks) {
        ManualClock::advance(16);
        camera.x = camera.y = 100;
        camera.update();
        EXPECT_LE(std::abs(camera.x - 100), 5);
        EXPECT_LE(std::abs(camera.y - 100), 5);
    }
    EXPECT_FALSE(camera.shaking);
    EXPECT_GE(ticks * 16, 800);
    EXPECT_LE(ticks * 16, 800 + 32);
    camera.x = camera.y = 100;
    camera.update();
    EXPECT_EQ(camera.x, 100);
}

// The jittered view is cut toward zero, on either side of the origin.
TEST_F(CameraTest, ShakenViewIsCutTowardZero) {
    struct Case {
        int32_t start;
        int random; // 24575: +2.5 pixels at amplitude 5; 8192: -2.5
        int32_t shaken;
    } cases[] = {{0, 24575, 2}, {0, 8192, -2}, {-10, 24575, -7}, {10, 8192, 7}, {-1, 8192, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.random));
        camera.startShake(5.0f, 800);
        scriptRandom({c.random});
        camera.x = camera.y = c.start;
        camera.update();
        EXPECT_EQ(camera.x, c.shaken);
        EXPECT_EQ(camera.y, c.shaken);
    }
    unscriptRandom();
    camera.shaking = 0;
}

TEST_F(CameraTest, NearestCellPicksTheClosestCellPoint) {
    // Each cell's own point.
    for (auto [c, r] : Cells{{0, 0}, {10, 20}, {10, 21}, {98, 98}, {45, 7}}) {
        PathPoint p = camera.nearestCell(worldGrid[c][r].screenX, worldGrid[c][r].screenY);
        EXPECT_EQ(p.x, c);
        EXPECT_EQ(p.y, r);
    }
    struct Case {
        int x, y;
        float col, row;
    } cases[] = {
        {104, 44, 6, 9},         // as far from (6, 9) as from (6, 11): the first examined wins
        {5000, 5000, 312, 1250}, // far off the grid: the estimate itself
        {-5000, -900, -312, -224}, {1598, 204, 98, 50}, // column 99 is never answered
        {1598, 396, 98, 98},
    };
    for (const Case& c : cases) {
        PathPoint p = camera.nearestCell(c.x, c.y);
        EXPECT_EQ(p.x, c.col) << c.x << "," << c.y;
        EXPECT_EQ(p.y, c.row) << c.x << "," << c.y;
    }
}

TEST_F(CameraTest, PathOnOpenFloorGoesStraight) {
    // The start cell is left out and the goal kept: on open floor the path heads down column 10 in
    // two-row steps, then takes one row to reach 23.
    EXPECT_EQ(cells(camera.findPath(10, 20, 10, 23)), (Cells{{10, 22}, {10, 23}}));
    nextSearch();
    EXPECT_TRUE(camera.findPath(10, 20, 10, 20).empty());
    // A far goal: 23 steps of two rows each, then the search gives up where it stands.
    nextSearch();
    Cells far = cells(camera.findPath(10, 20, 10, 90));
    Cells expected;
    for (int r = 22; r <= 66; r += 2)
        expected.emplace_back(10, r);
    EXPECT_EQ(far, expected);
}

// Every step of a path moves to a neighbour of the staggered grid.
bool neighbours(std::pair<int, int> a, std::pair<int, int> b) {
    int dc = b.first - a.first, dr = b.second - a.second;
    if (dc == 0 && (dr == 2 || dr == -2)) return true;
    if (dr == 0) return dc == 1 || dc == -1;
    if (dr != 1 && dr != -1) return false;
    // Rows are staggered. From an even row the diagonal neighbours lie in the same column and the
    // next one; from an odd row they lie in the same column and the previous one. So (6, 26) to
    // (7, 27) is a step, but (7, 27) to (8, 28) is not.
    int side = a.second % 2 == 0 ? 1 : -1;
    return dc == 0 || dc == side;
}

TEST_F(CameraTest, PathGoesAroundAWall) {
    // A wall across column 10's way down: rows 24 and 25 of columns 7 to 13.
    for (int c = 7; c <= 13; ++c)
        worldGrid[c][24].height = worldGrid[c][25].height = 20;
    Path p = camera.findPath(10, 20, 10, 30);
    Cells way = cells(p);
    ASSERT_FALSE(way.empty());
    EXPECT_EQ(way.back(), std::make_pair(10, 30));
    std::pair<int, int> at{10, 20};
    // Each step must be a neighbour of the one before and lie on floor of height 0.
    for (auto step : way) {
        EXPECT_TRUE(neighbours(at, step))
            << at.first << "," << at.second << " -> " << step.first << "," << step.second;
        EXPECT_EQ(worldGrid[step.first][step.second].height, 0);
        at = step;
    }
    // Blocked straight ahead at (10, 23), the newest of the equally ranked cells wins: west.
    EXPECT_EQ(way, (Cells{{10, 22},
                          {10, 23},
                          {9, 23},
                          {8, 23},
                          {7, 23},
                          {6, 24},
                          {6, 26},
                          {7, 27},
                          {7, 29},
                          {8, 29},
                          {9, 29},
                          {10, 29},
                          {10, 30}}));
}

TEST_F(CameraTest, BlockedGoalIsNeverEnteredAndClosedInStartGivesNothing) {
    worldGrid[10][24].height = 1;
    // A goal at height 1 already counts as blocked, so any path that comes back must stop short of
    // it.
    Cells way = cells(camera.findPath(10, 20, 10, 24));
    for (auto step : way)
        EXPECT_NE(step, std::make_pair(10, 24));
    // Walled in on every side: the search runs dry.
    for (auto [c, r] : Cells{{30, 38}, {30, 39}, {30, 41}, {30, 42}, {29, 40}, {31, 40}, {31, 39}, {31, 41}})
        worldGrid[c][r].height = 14;
    nextSearch();
    // The eight raised cells are exactly the neighbours of (30, 40): rows 38 and 42 of column 30,
    // columns 29 and 31 of row 40, and, row 40 being even, rows 39 and 41 of columns 30 and 31.
    EXPECT_TRUE(camera.findPath(30, 40, 60, 40).empty());
}

// The limit is shared by every caller. After a search at 0 ms, a different start and goal is
// refused at 50 and 99 ms and answered at 100 ms.
TEST_F(CameraTest, OneSearchPer100MsForAllCallers) {
    EXPECT_FALSE(camera.findPath(10, 20, 10, 23).empty());
    ManualClock::advance(50);
    EXPECT_TRUE(camera.findPath(40, 40, 44, 40).empty());
    ManualClock::advance(49);
    EXPECT_TRUE(camera.findPath(40, 40, 44, 40).empty());
    ManualClock::advance(1);
    EXPECT_FALSE(camera.findPath(40, 40, 44, 40).empty());
}

TEST_F(CameraTest, PathsStayInsideTheMap) {
    worldx = 20;
    worldy = 30;
    // With the map cut to 20 by 30, a goal outside it still yields a path, but one that never
    // enters column 19 or row 29 or beyond.
    Cells way = cells(camera.findPath(2, 2, 40, 90));
    ASSERT_FALSE(way.empty());
    for (auto [c, r] : way) {
        EXPECT_LT(c, worldx - 1);
        EXPECT_LT(r, worldy - 1);
    }
    nextSearch();
    EXPECT_TRUE(camera.findPath(-3, 5, 10, 10).empty()); // a start off the map leads nowhere
}
} // namespace
