// The companion: its kinds, line of sight, following with and without a path, target keeping,
// attacks with their hit frames, and the beam shot with its tile-hit budget.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CastFixture.h"

namespace {
class NpcTest : public OneActorFixture<NPC, npc> {
  protected:
    void SetUp() override {
        OneActorFixture::SetUp();
        sheet = bitmap(288, 256, al_map_rgb(30, 60, 200));
    }
    void start(int kind, int col, int row) {
        npc.kind = kind;
        npc.present = true;
        npc.setCell(col, row);
        scriptRandom({0});
        npc.setup(sheet);
    }
    // Everything the tick asks of the companion, in its order.
    static void tick(int ms = 16) {
        ManualClock::advance(ms);
        npc.think();
        npc.update();
        npc.followPath();
        npc.attack();
    }
    static Zombie& drawnZombie(int slot, int col, int row) {
        Zombie& z = zombieAt(slot, col, row, pointX(col, row), pointY(col, row));
        drawnZombieIds[drawnZombieCount++] = slot;
        return z;
    }
};

TEST_F(NpcTest, EachKindTakesItsRow) {
    struct Row {
        int cooldown, range, damage, hitFrame;
    } rows[NPC_KIND_COUNT] = {{500, 25, 90, 1}, {900, 48, 170, 1}, {100, 12, 40, 0}};
    for (int kind = 0; kind < NPC_KIND_COUNT; ++kind) {
        SCOPED_TRACE(kind);
        start(kind, 25, 40);
        EXPECT_EQ(npc.attackCooldownMs, rows[kind].cooldown);
        EXPECT_EQ(npc.attackRange, rows[kind].range);
        EXPECT_EQ(npc.damage, rows[kind].damage);
        EXPECT_EQ(npc.hitFrame, rows[kind].hitFrame);
        EXPECT_EQ(npc.health, 100);
        EXPECT_FLOAT_EQ(npc.speed, 70.0f);
        EXPECT_NE(npc.frameBitmap, nullptr);
        EXPECT_EQ(npc.x, pointX(25, 40));
    }
    npc.kind = 3;
    std::string log = logOf([&] { npc.setup(sheet); });
    EXPECT_FALSE(npc.present);
    EXPECT_NE(log.find("unknown companion kind 3"), std::string::npos);
    log = logOf([] { npc.setCell(100, 40); });
    EXPECT_NE(log.find("outside the map"), std::string::npos);
    EXPECT_EQ(npc.cellX, 25);
}

TEST_F(NpcTest, LineOfSightIsBlockedByWallsAboveTen) {
    start(NPC_SECURITY, 20, 40);
    struct Case {
        const char* what;
        int wallCol, wallRow, height;
        int toCol, toRow;
        bool clear;
    } cases[] = {
        {"open floor", -1, 0, 0, 40, 40, true},
        {"a wall of 11 between", 30, 40, 11, 40, 40, false},
        {"a wall of 10 between", 30, 40, 10, 40, 40, true},
        {"a wall beside the line", 30, 48, 20, 40, 40, true},
        {"a target outside the grid", -1, 0, 0, 100, 40, false},
        {"a target west of the grid", -1, 0, 0, -1, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        onlyWallAt(c.wallCol, c.wallRow, c.height);
        EXPECT_EQ(npc.lineOfSight(c.toCol, c.toRow), c.clear);
    }
}

// A shot breaks at most damage / 5 tile cells, each cell at most once per 100 ms, and hits the
// zombies on screen that stand in its beam.
TEST_F(NpcTest, ShotKeepsToItsTileBudgetAndHitsZombiesInTheBeam) {
    start(NPC_SECURITY, 20, 40);
    for (int c = 10; c < 60; ++c)
        for (int r = 30; r < 50; ++r)
            worldGrid[c][r].hasTiles = 1;
    Zombie& inBeam = drawnZombie(3, 30, 40);
    Zombie& aside = drawnZombie(4, 30, 60);
    Zombie& offScreen = zombieAt(5, 32, 40, pointX(32, 40), pointY(32, 40)); // not drawn
    auto tilesHit = [] {
        int n = 0;
        for (auto& column : worldGrid)
            for (GridCell& cell : column)
                n += cell.hitCount;
        return n;
    };
    npc.fireShot(170, 20, 40, 45, 40, 48);
    EXPECT_EQ(tilesHit(), 34);
    EXPECT_EQ(damageTaken(inBeam), 170);
    EXPECT_EQ(damageTaken(aside), 0);
    EXPECT_EQ(damageTaken(offScreen), 0);
    EXPECT_EQ(hitCellCount, 0); // the shared list is emptied
    ManualClock::advance(100);
    npc.fireShot(170, 20, 40, 45, 40, 48);
    EXPECT_EQ(tilesHit(), 34); // the cells were hit 100 ms ago
    ManualClock::advance(1);
    npc.fireShot(40, 20, 40, 45, 40, 12);
    EXPECT_EQ(tilesHit(), 34 + 8);
    // Cells outside the grid are clamped, never read.
    npc.fireShot(40, -5, 40, 140, 40, 12);
    EXPECT_EQ(hitCellCount, 0);
}

// The groundskeeper's reach is the square root of the truncated squares: 25 px reaches, 25.5 does not.
TEST_F(NpcTest, GunmenShootAtAnyDistanceTheGroundskeeperOnlyWithinReach) {
    struct Case {
        int kind;
        float dx, dy; // the zombie's place from the companion's
        bool attacks;
    } cases[] = {{NPC_SECURITY, 320, 0, true},        {NPC_SWAT, 320, 0, true},
                 {NPC_GROUNDSKEEPER, 320, 0, false},  {NPC_GROUNDSKEEPER, 16, 0, true},
                 {NPC_GROUNDSKEEPER, 25, 0, true},    {NPC_GROUNDSKEEPER, 25.5f, 0, false},
                 {NPC_GROUNDSKEEPER, 0, 25.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " at " << c.dx << "," << c.dy);
        SetUp();
        start(c.kind, 20, 40);
        int col = 20 + static_cast<int>(c.dx / 16), row = 40 + static_cast<int>(c.dy / 4);
        Zombie& z = drawnZombie(7, col, row);
        z.x = npc.x + c.dx;
        z.y = npc.y + c.dy;
        npc.targetZombie = 7;
        place(20, 38); // the player close by
        npc.attack();
        EXPECT_EQ(npc.attacking, c.attacks);
        EXPECT_EQ(npc.aimX, static_cast<int>(z.x)); // aims either way
        for (int i = 0; i < 10; ++i) {
            ManualClock::advance(16);
            npc.update();
        }
        EXPECT_EQ(damageTaken(z) > 0, c.attacks);
    }
}

TEST_F(NpcTest, ATargetThatDiesIsDroppedForAWhile) {
    start(NPC_SWAT, 20, 40);
    Zombie& z = drawnZombie(9, 30, 40);
    npc.targetZombie = 9;
    z.active = false;
    npc.update();
    EXPECT_EQ(npc.targetZombie, -1);
    EXPECT_EQ(npc.nextTargetMs, clockAdd(readGameClock(), 1900));
    npc.targetZombie = 300; // a slot outside the pool is dropped without being read
    npc.attack();
    EXPECT_EQ(npc.targetZombie, -1);
}

TEST_F(NpcTest, GroundskeeperLetsGoOfATargetFarFromThePlayer) {
    start(NPC_GROUNDSKEEPER, 20, 41);
    drawnZombie(2, 26, 40); // 96 px from the player
    npc.targetZombie = 2;
    npc.think();
    EXPECT_TRUE(npc.nearDude);
    EXPECT_EQ(npc.targetZombie, -1);
    drawnZombie(3, 22, 40); // 32 px: kept, and walked to
    npc.targetZombie = 3;
    npc.nextThinkMs = 0;
    ManualClock::advance(200);
    npc.think();
    EXPECT_EQ(npc.targetZombie, 3);
}

// Without a path (none found) the companion heads straight for the player, walls or not.
TEST_F(NpcTest, WithoutAPathItWalksStraightToThePlayer) {
    start(NPC_SECURITY, 40, 40);
    for (int r = 0; r < GRID_SIZE; ++r)
        setHeight(30, r, 20);
    nextPathSearchMs = clockAdd(readGameClock(), 1000000); // every search refused
    float d0 = npc.x - dude.x;
    tick();
    EXPECT_TRUE(npc.farFromDude);
    EXPECT_FALSE(npc.nearDude);
    EXPECT_TRUE(npc.path.empty());
    EXPECT_EQ(npc.targetX, static_cast<int>(dude.x)); // its waypoint is the player himself
    EXPECT_EQ(npc.targetY, static_cast<int>(dude.y));
    for (int i = 0; i < 199; ++i)
        tick();
    EXPECT_LT(npc.x - dude.x, d0 - 150);
    EXPECT_LT(npc.cellX, 30); // it went through the wall
}

// It follows the player along its path searches. Coming within 60 px of him it keeps the path it
// has and walks it to its end, the player's cell when it searched: it ends up on his own cell.
TEST_F(NpcTest, FollowsThePlayerAndWalksItsPathToItsEnd) {
    start(NPC_SECURITY, 30, 40); // 160 px east of the player, who walks east past it
    bool pathKeptWhenNear = false;
    for (int i = 0; i < 500; ++i) {
        if (i < 150) dude.move(1.28f, 0);
        bool wasNear = npc.nearDude;
        tick();
        if (!wasNear && npc.nearDude) pathKeptWhenNear = !npc.path.empty();
    }
    EXPECT_TRUE(pathKeptWhenNear);
    const GridCell& own = worldGrid[dude.gridX][dude.gridY];
    EXPECT_LE(std::fabs(npc.x - static_cast<float>(own.screenX)), 5.0f);
    EXPECT_LE(std::fabs(npc.y - static_cast<float>(own.screenY)), 5.0f);
    EXPECT_TRUE(npc.nearDude);
    EXPECT_TRUE(npc.path.empty());
}

TEST_F(NpcTest, ItsCellStaysInsideTheGridAtTheEdges) {
    start(NPC_SWAT, 97, 50);
    npc.move(7, 0); // the estimate 98.4: the nearest-cell window stops at column 99
    EXPECT_EQ(npc.cellX, 98);
    npc.move(40, 0);
    EXPECT_EQ(npc.cellX, 99);
    EXPECT_EQ(npc.x, 99 * 16.0f);
    npc.move(-2000, -1000);
    EXPECT_EQ(npc.cellX, 0);
    EXPECT_EQ(npc.cellY, 0);
    EXPECT_EQ(npc.x, 0.0f);
}
// An attack starts with the kind's sound and, for the gunmen, their muzzle splatter on the
// companion's own cell; a shot leaves blood where it ends.
TEST_F(NpcTest, AttacksAreHeardAndTheGunsFlashOnTheirCell) {
    struct Case {
        int kind;
        const char* sound;
        std::vector<std::string> splatters;
    } cases[] = {
        {NPC_GROUNDSKEEPER, "chain-start", {}},
        {NPC_SECURITY, "shotgun", {"shotgun"}},
        {NPC_SWAT, "uzi", {"handgun"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SetUp();
        start(c.kind, 25, 40);
        zombieAt(3, 26, 40, npc.x + 10, npc.y);
        npc.targetZombie = 3;
        npc.nextAttackMs = 0;
        SoundSpy::clear();
        SplatterSpy::clear();
        ManualClock::advance(16);
        npc.attack();
        ASSERT_TRUE(npc.attacking);
        EXPECT_EQ(SoundSpy::heard(), std::vector<std::string>{c.sound});
        EXPECT_EQ(SplatterSpy::kindsOn(npc.cellX, npc.cellY), c.splatters);
        EXPECT_EQ(SplatterSpy::stamped().size(), c.splatters.size());
    }
    SplatterSpy::clear();
    npc.fireShot(40, 25, 40, 35, 40, 10); // no zombie on the way
    EXPECT_EQ(SplatterSpy::stamped(), (std::vector<Stamp>{{35, 40, "blood"}}));
}

} // namespace

namespace {
// The companion's frame is the walk cell of its facing's row, or while attacking the attack cell
// of the attack rows below; the facing follows the quadrant of its aim point.
TEST_F(NpcTest, FrameIsTheCellOfItsFacingAndAttack) {
    sheet = codedSheet(288, 256);
    struct Case {
        bool attacking;
        int aimDx, aimDy;
        int column, row; // of the sheet cell in the frame
    } cases[] = {
        {false, 10, -5, 0, 0}, {false, 10, 5, 0, 1},  {false, -10, -5, 0, 2}, {false, -10, 5, 0, 3},
        {true, 10, 5, 2, 5},   {true, -10, -5, 2, 6}, {true, -10, 5, 2, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "attacking " << c.attacking << " aim " << c.aimDx << "," << c.aimDy);
        start(NPC_SECURITY, 20, 40);
        npc.attacking = c.attacking;
        npc.hitDone = true;
        npc.attackFrame = 2.5f;
        npc.attackTween.active = 0; // the frame stays where it is put
        npc.aimX = static_cast<int>(npc.x) + c.aimDx;
        npc.aimY = static_cast<int>(npc.y) + c.aimDy;
        ManualClock::advance(16);
        npc.update();
        ALLEGRO_BITMAP* target = bitmap(100, 100, al_map_rgba(0, 0, 0, 0));
        al_set_target_bitmap(target);
        al_draw_bitmap(npc.frameBitmap, 50, 50, 0);
        EXPECT_TRUE(spriteAt(target, 50, 50, c.column, c.row, false));
        npc.cleanup();
    }
}
} // namespace

namespace {
// The groundskeeper's blow lands on every zombie within its reach of 25 pixels around itself,
// the target or not, and on none beyond.
TEST_F(NpcTest, TheGroundskeepersBlowReachesTwentyFivePixelsAroundIt) {
    start(NPC_GROUNDSKEEPER, 20, 40);
    place(20, 38);
    struct Case {
        int slot;
        float dx, dy; // from the companion
        bool hit;
    } cases[] = {
        {7, 16, 0, true}, {8, -25, 0, true}, {9, 0, 18, true}, {10, 27, 0, false}, {11, -20, -18, false}};
    for (const Case& c : cases) {
        float zx = npc.x + c.dx, zy = npc.y + c.dy;
        zombieAt(c.slot, static_cast<int>(zx / 16), static_cast<int>(zy / 4), zx, zy);
    }
    npc.targetZombie = 7;
    npc.attack();
    ASSERT_TRUE(npc.attacking);
    for (int i = 0; i < 10; ++i) {
        ManualClock::advance(16);
        npc.update();
    }
    for (const Case& c : cases)
        EXPECT_EQ(damageTaken(zombiePool[c.slot]) > 0, c.hit) << "zombie at " << c.dx << "," << c.dy;
}
} // namespace

namespace {
// A gunman's shot is a beam of its kind's half-width around the line from its cell to the
// target's: the security guard's 48 pixels reach a zombie 28 pixels off the line, not one 56 off.
TEST_F(NpcTest, AShotsBeamIsAsWideAsTheKindsReach) {
    start(NPC_SECURITY, 20, 40);
    place(20, 38);
    Zombie& target = drawnZombie(7, 30, 40);
    Zombie& near = drawnZombie(8, 25, 47); // 28 px below the line
    Zombie& far = drawnZombie(9, 25, 54);  // 56 px below
    npc.targetZombie = 7;
    npc.attack();
    ASSERT_TRUE(npc.attacking);
    for (int i = 0; i < 20; ++i) {
        ManualClock::advance(16);
        npc.update();
    }
    EXPECT_GT(damageTaken(target), 0);
    EXPECT_GT(damageTaken(near), 0);
    EXPECT_EQ(damageTaken(far), 0);
}
} // namespace
