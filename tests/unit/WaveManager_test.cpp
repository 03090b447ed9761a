// Endless-mode waves: when they come (at once, every 30 s, or when all are killed), how large they
// are, and where their zombies start (around the player, clamped to 10..90, off tiled cells and
// away from the player's own cell, with a bounded search). The zombie starts are recorded instead of made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/Globals.h"
#include "core/Random.h"
#include "support/TestSupport.h"

namespace {

struct Start {
    int col, row, height, type;
};
std::vector<Start> starts;

void recordStart(int col, int row, int height, int type) {
    starts.push_back({col, row, height, type});
}

// The random value whose fraction times k truncates to n (for n < k).
int randomFor(int n, int k) {
    return (n * 32767 + k - 1) / k;
}

class WaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ManualClock::install();
        ManualClock::advance(50000);
        for (auto& column : worldGrid)
            for (GridCell& cell : column)
                cell = GridCell();
        dude = Dude();
        dude.gridX = 50;
        dude.gridY = 50;
        zombieKillCount = 0;
        zombieTotalCount = 5;
        starts.clear();
        waveManager.startZombie = recordStart;
        waveManager.reset();
    }
    void TearDown() override {
        waveManager.startZombie = startWaveZombie;
        unscriptRandom();
        ManualClock::uninstall();
    }
};

// The first wave comes at once (20), the next ones every 30 s (30, 40) or as soon as every zombie
// started has been killed.
TEST_F(WaveTest, WavesComeEveryThirtySecondsOrWhenAllAreKilled) {
    waveManager.update();
    EXPECT_EQ(starts.size(), 20u);
    EXPECT_EQ(waveManager.wave, 1);
    int first = waveManager.lastWaveMs;
    EXPECT_EQ(first, nowMs);

    ManualClock::advance(30000);
    waveManager.update();
    EXPECT_EQ(starts.size(), 20u) << "30 s after the wave is not yet past it";
    ManualClock::advance(1);
    waveManager.update();
    EXPECT_EQ(starts.size(), 50u);
    EXPECT_EQ(waveManager.wave, 2);

    ManualClock::advance(5000);
    waveManager.update();
    EXPECT_EQ(starts.size(), 50u);
    zombieKillCount = zombieTotalCount = 57; // the last zombie fell
    waveManager.update();
    EXPECT_EQ(starts.size(), 90u);
    EXPECT_EQ(waveManager.wave, 3);
    for (const Start& s : starts)
        EXPECT_EQ(s.height, 60);

    waveManager.reset();
    EXPECT_EQ(waveManager.wave, 0);
    EXPECT_EQ(waveManager.lastWaveMs, -100000);
}

// Type and cell of each zombie from three random draws; cells stay within 10..90.
TEST_F(WaveTest, ZombiesStartAroundThePlayerInsideTheClampedArea) {
    struct Case {
        int playerCol, playerRow;
        int type, dc, dr; // the draws: type 0..8, offsets 0..39 from 20 cells up and left
        int col, row;
    };
    const Case cases[] = {
        {50, 50, 0, 0, 0, 30, 30}, {50, 50, 7, 39, 39, 69, 69}, {50, 50, 3, 20, 5, 50, 35},
        {2, 95, 5, 0, 39, 10, 90}, {2, 95, 5, 35, 0, 17, 75},   {98, 3, 1, 39, 0, 90, 10},
        {98, 3, 1, 0, 39, 78, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.col) + "," + std::to_string(c.row));
        dude.gridX = c.playerCol;
        dude.gridY = c.playerRow;
        starts.clear();
        waveManager.reset();
        scriptRandom({randomFor(c.type, 8), randomFor(c.dc, 40), randomFor(c.dr, 40)});
        waveManager.update();
        ASSERT_EQ(starts.size(), 20u);
        EXPECT_EQ(starts[0].type, c.type);
        EXPECT_EQ(starts[0].col, c.col);
        EXPECT_EQ(starts[0].row, c.row);
    }
    // A draw of exactly 1 gives type 8 and the far edge of the area.
    dude.gridX = dude.gridY = 50;
    waveManager.reset();
    starts.clear();
    scriptRandom({32767});
    waveManager.update();
    EXPECT_EQ(starts[0].type, 8);
    EXPECT_EQ(starts[0].col, 70);
    EXPECT_EQ(starts[0].row, 70);
}

// Cells with tiles are drawn again; when every cell around is tiled, each zombie is given up after
// a bounded search and the wave ends.
TEST_F(WaveTest, TiledCellsAreSkippedAndTheSearchEnds) {
    worldGrid[30][30].hasTiles = 1;
    scriptRandom({0, 0, 0, randomFor(1, 40), randomFor(2, 40)});
    waveManager.update();
    ASSERT_EQ(starts.size(), 20u);
    EXPECT_EQ(starts[0].col, 31);
    EXPECT_EQ(starts[0].row, 32);

    for (int c = 10; c <= 90; ++c)
        for (int r = 10; r <= 90; ++r)
            worldGrid[c][r].hasTiles = 1;
    worldGrid[60][60].hasTiles = 0;
    starts.clear();
    unscriptRandom();
    gameSrand(3);
    ManualClock::advance(30001);
    waveManager.update();
    EXPECT_EQ(waveManager.wave, 2);
    for (const Start& s : starts) {
        EXPECT_EQ(s.col, 60);
        EXPECT_EQ(s.row, 60);
    }
    EXPECT_LT(starts.size(), 30u);
}

// No zombie starts within 6 columns and 12 rows of the player's cell (rows are 4 pixels apart, so
// that box is about 100 by 100 pixels on screen): such a draw is drawn again like a tiled cell.
TEST_F(WaveTest, NoZombieStartsNextToThePlayer) {
    struct Case {
        int dc, dr;   // the first draw's offsets from the player's cell
        bool refused; // drawn again
    };
    const Case cases[] = {
        {0, 0, true},  {6, 12, true},   {-6, -12, true}, {6, -12, true},  {-6, 0, true},
        {7, 0, false}, {-7, 12, false}, {0, 13, false},  {0, -13, false}, {6, 13, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dc) + "," + std::to_string(c.dr));
        starts.clear();
        waveManager.reset();
        // A first draw at the offsets, then one far up and left of the player.
        scriptRandom({0, randomFor(20 + c.dc, 40), randomFor(20 + c.dr, 40), 0, 0});
        waveManager.update();
        ASSERT_FALSE(starts.empty());
        EXPECT_EQ(starts[0].col, c.refused ? 30 : 50 + c.dc);
        EXPECT_EQ(starts[0].row, c.refused ? 30 : 50 + c.dr);
    }

    // Whole waves, in the open and where the clamp to 10..90 crowds the draws onto the player.
    unscriptRandom();
    gameSrand(7);
    for (int at : {50, 12, 88}) {
        SCOPED_TRACE(at);
        dude.gridX = dude.gridY = at;
        starts.clear();
        waveManager.reset();
        for (int w = 0; w < 3; ++w) {
            ManualClock::advance(30001);
            waveManager.update();
        }
        EXPECT_GT(starts.size(), 60u);
        for (const Start& s : starts)
            EXPECT_FALSE(std::abs(s.col - at) <= 6 && std::abs(s.row - at) <= 12) << s.col << "," << s.row;
    }
}

} // namespace
