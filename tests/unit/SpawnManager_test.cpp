// Timed emitters: their periods and lifetimes on the game clock, the refusal of a second emitter
// for the same cell or point, sleeping lists off screen, the foam's jitter and the water splatters.
// The splatters and projectiles the emitters start are recorded instead of made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Globals.h"
#include "support/TestSupport.h"

namespace {

struct Stamp {
    int cellX, cellY;
    std::string kind;
    int atMs;
};
struct Shot {
    int type;
    float x, y, z, vx, vy, vz;
    bool gravity;
    int atMs;
};
std::vector<Stamp> stamps;
std::vector<Shot> shots;

void recordSplatter(int cellX, int cellY, const std::string& kind) {
    stamps.push_back({cellX, cellY, kind, nowMs});
}
void recordProjectile(int type, float x, float y, float z, float vx, float vy, float vz, bool gravity) {
    shots.push_back({type, x, y, z, vx, vy, vz, gravity, nowMs});
}

class EmitterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ManualClock::install();
        ManualClock::advance(1000);
        stamps.clear();
        shots.clear();
        spawnManager.cleanup();
        spawnManager.startSplatter = recordSplatter;
        spawnManager.launchProjectile = recordProjectile;
        // The view: cells 10..30 by 20..60, pixels (100, 200) to (420, 440).
        camera.firstCol = 10;
        camera.lastCol = 30;
        camera.firstRow = 20;
        camera.lastRow = 60;
        camera.x = 100;
        camera.y = 200;
        camera.viewW = 320;
        camera.viewH = 240;
        testing::internal::CaptureStdout();
    }
    void TearDown() override {
        testing::internal::GetCapturedStdout();
        spawnManager.cleanup();
        spawnManager.startSplatter = startEmitterSplatter;
        spawnManager.launchProjectile = launchEmitterProjectile;
        unscriptRandom();
        ManualClock::uninstall();
    }
    // Updates every ms milliseconds for a while.
    static void run(int forMs, int stepMs) {
        for (int t = 0; t < forMs; t += stepMs) {
            spawnManager.update();
            ManualClock::advance(stepMs);
        }
    }
};

// A burst extinguisher on screen: foam every 50 ms for 6 s and glass splatters every 350 ms for
// 3 s (the update must see the period passed, so the gaps are one step longer than the period).
TEST_F(EmitterTest, PeriodsAndLifetimes) {
    int start = readGameClock();
    spawnManager.addSpawnSplatter(20, 40, "extinguisher", 350, 3000);
    spawnManager.addSpawnProjectile(PROJ_FOAM, 200, 300, 10, 0, 1, 0, false, 50, 6000);
    run(8000, 10);
    ASSERT_FALSE(stamps.empty());
    EXPECT_EQ(stamps.front().atMs, start);
    for (size_t k = 1; k < stamps.size(); ++k)
        EXPECT_EQ(stamps[k].atMs - stamps[k - 1].atMs, 360) << k;
    EXPECT_LE(stamps.back().atMs, start + 3000);
    EXPECT_EQ(stamps.size(), 9u);
    EXPECT_EQ(shots.front().atMs, start);
    for (size_t k = 1; k < shots.size(); ++k)
        EXPECT_EQ(shots[k].atMs - shots[k - 1].atMs, 60) << k;
    EXPECT_LE(shots.back().atMs, start + 6000);
    EXPECT_EQ(shots.size(), 101u);
    EXPECT_TRUE(spawnManager.splatterEmitters.empty()) << "expired emitters are removed";
    EXPECT_TRUE(spawnManager.projectileEmitters.empty());

    // With 1 ms updates the foam comes every 51 ms: about 120 over the 6 seconds.
    shots.clear();
    spawnManager.addSpawnProjectile(PROJ_FOAM, 200, 300, 10, 0, 1, 0, false, 50, 6000);
    run(6100, 1);
    EXPECT_EQ(shots.size(), 118u);
}

// Water and extinguisher spray splash as glass; other kinds keep theirs.
TEST_F(EmitterTest, SplatterKinds) {
    const struct {
        const char* kind;
        const char* stamped;
    } cases[] = {
        {"bathroomwater", "glass"}, {"extinguisher", "glass"}, {"glass", "glass"}, {"blood", "blood"}};
    int col = 12;
    for (const auto& c : cases) {
        stamps.clear();
        spawnManager.addSpawnSplatter(col, 30, c.kind, 350, 99999);
        spawnManager.update();
        ASSERT_EQ(stamps.size(), 1u) << c.kind;
        EXPECT_EQ(stamps[0].kind, c.stamped);
        EXPECT_EQ(stamps[0].cellX, col);
        EXPECT_EQ(stamps[0].cellY, 30);
        spawnManager.cleanup();
        ++col;
    }
}

// A second emitter on a running emitter's cell or point is refused: one leak, one stream of foam.
TEST_F(EmitterTest, DuplicatesAreRefused) {
    spawnManager.addSpawnSplatter(20, 40, "bathroomwater", 350, 99999);
    spawnManager.addSpawnSplatter(20, 40, "glass", 100, 3000);
    spawnManager.addSpawnSplatter(21, 40, "glass", 350, 3000);
    ASSERT_EQ(spawnManager.splatterEmitters.size(), 2u);
    EXPECT_EQ(spawnManager.splatterEmitters[0].cellX, 21) << "new emitters go first";
    EXPECT_EQ(spawnManager.splatterEmitters[1].kind, "bathroomwater");

    testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    spawnManager.addSpawnProjectile(PROJ_FOAM, 200.9f, 300.2f, 10, 0.7f, 1.9f, -0.5f, false, 50, 6000);
    spawnManager.addSpawnProjectile(PROJ_FOAM, 200.1f, 300.8f, 10, 0, 1, 0, false, 50, 6000);
    spawnManager.addSpawnProjectile(PROJ_FOAM, 201, 300, 10, 0, 1, 0, false, 50, 6000);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "SpawnManager::addSpawnProjectile  type=20 \n"
                                                      "SpawnManager::addSpawnProjectile  type=20 \n");
    testing::internal::CaptureStdout();
    ASSERT_EQ(spawnManager.projectileEmitters.size(), 2u);
    const ProjectileEmitter& e = spawnManager.projectileEmitters[1];
    EXPECT_EQ(e.x, 200);
    EXPECT_EQ(e.y, 300);
    EXPECT_EQ(e.vx, 0) << "speeds are kept as whole numbers, truncated";
    EXPECT_EQ(e.vy, 1);
    EXPECT_EQ(e.vz, 0);

    // Once the first has expired, the cell takes a new one.
    ManualClock::advance(100000);
    spawnManager.update();
    spawnManager.addSpawnSplatter(20, 40, "glass", 350, 3000);
    EXPECT_EQ(spawnManager.splatterEmitters.size(), 1u);
}

// Only emitters strictly inside the view fire. A list whose emitters were all off screen sleeps:
// nothing fires or expires until a new emitter of its kind wakes the whole list.
TEST_F(EmitterTest, OffScreenListsSleepUntilANewEmitter) {
    const struct {
        int col, row;
        bool fires;
    } cells[] = {{10, 40, false}, {11, 40, true},  {29, 21, true},
                 {30, 40, false}, {20, 20, false}, {20, 60, false}};
    for (const auto& c : cells) {
        stamps.clear();
        spawnManager.cleanup();
        spawnManager.addSpawnSplatter(c.col, c.row, "glass", 350, 3000);
        spawnManager.update();
        EXPECT_EQ(stamps.size(), c.fires ? 1u : 0u) << c.col << "," << c.row;
        EXPECT_EQ(spawnManager.splatterEmittersAwake, c.fires);
    }
    const struct {
        int x, y;
        bool fires;
    } points[] = {
        {100, 300, false}, {101, 300, true}, {419, 439, true}, {420, 300, false}, {200, 440, false}};
    for (const auto& p : points) {
        shots.clear();
        spawnManager.cleanup();
        spawnManager.addSpawnProjectile(PROJ_FOAM, p.x, p.y, 10, 0, 1, 0, false, 50, 6000);
        spawnManager.update();
        EXPECT_EQ(shots.size(), p.fires ? 1u : 0u) << p.x << "," << p.y;
    }

    // A leak the player walked away from stays dry when he comes back...
    spawnManager.cleanup();
    stamps.clear();
    spawnManager.addSpawnSplatter(20, 40, "bathroomwater", 350, 99999);
    spawnManager.update();
    ASSERT_EQ(stamps.size(), 1u);
    camera.firstCol = 50;
    camera.lastCol = 70;
    run(1000, 10);
    camera.firstCol = 10;
    camera.lastCol = 30;
    run(1000, 10);
    EXPECT_EQ(stamps.size(), 1u);
    // ... until a new leak wakes the list, and both drip.
    spawnManager.addSpawnSplatter(25, 40, "bathroomwater", 350, 99999);
    spawnManager.update();
    EXPECT_EQ(stamps.size(), 3u);

    // A sleeping list does not expire its emitters either.
    spawnManager.cleanup();
    spawnManager.addSpawnSplatter(5, 5, "glass", 350, 100);
    spawnManager.update();
    ManualClock::advance(5000);
    spawnManager.update();
    EXPECT_EQ(spawnManager.splatterEmitters.size(), 1u);
}

// Foam gets a fresh random nudge of -0.5..0.5 on each speed; other projectiles fly as stored.
TEST_F(EmitterTest, FoamSpeedsAreNudged) {
    spawnManager.addSpawnProjectile(PROJ_FOAM, 200, 300, 10, 1, 2, 0, true, 50, 6000);
    scriptRandom({32767, 0, 0});
    spawnManager.update();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].type, PROJ_FOAM);
    EXPECT_FLOAT_EQ(shots[0].x, 200);
    EXPECT_FLOAT_EQ(shots[0].y, 300);
    EXPECT_FLOAT_EQ(shots[0].z, 10);
    EXPECT_FLOAT_EQ(shots[0].vx, 1.5f);
    EXPECT_FLOAT_EQ(shots[0].vy, 1.5f);
    EXPECT_FLOAT_EQ(shots[0].vz, -0.5f);
    EXPECT_TRUE(shots[0].gravity);

    spawnManager.cleanup();
    shots.clear();
    spawnManager.addSpawnProjectile(PROJ_GIB, 200, 300, 10, 1, 2, 3, false, 50, 6000);
    spawnManager.update();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FLOAT_EQ(shots[0].vx, 1);
    EXPECT_FLOAT_EQ(shots[0].vy, 2);
    EXPECT_FLOAT_EQ(shots[0].vz, 3);
}

TEST_F(EmitterTest, CleanupEmptiesBothLists) {
    spawnManager.addSpawnSplatter(20, 40, "glass", 350, 3000);
    spawnManager.addSpawnProjectile(PROJ_FOAM, 200, 300, 10, 0, 1, 0, false, 50, 6000);
    spawnManager.cleanup();
    spawnManager.update();
    EXPECT_TRUE(spawnManager.splatterEmitters.empty());
    EXPECT_TRUE(spawnManager.projectileEmitters.empty());
    EXPECT_TRUE(stamps.empty());
    EXPECT_TRUE(shots.empty());
}

} // namespace
