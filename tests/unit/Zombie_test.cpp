// Zombies: where they may start, the slot ring, the type table, re-planning and walking, contact
// with the player, blows, bursts, death on and off screen, and the corpse in the floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "DudeFixture.h"
#include "support/SoundSpy.h"
#include "support/SplatterSpy.h"

namespace {

class ZombieTest : public DudeFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(al_is_system_installed() || al_init());
        DudeFixture::SetUp();
        zombieManager.cleanup();
        for (ALLEGRO_BITMAP*& s : zombieManager.sheets)
            s = nullptr;
        zombieManager.floorCanvas = nullptr;
        zombieAliveCount = zombieKillCount = zombieTotalCount = 0;
        dude.inventory.current = INV_FIST;
        camera.x = camera.y = 0;
        bufW = 320;
        bufH = 240;
        menuX = 160;
    }
    void TearDown() override {
        unscriptRandom();
        for (ALLEGRO_BITMAP* b : created)
            al_destroy_bitmap(b);
        created.clear();
        DudeFixture::TearDown();
    }

    // Starts a zombie and returns it; fails the test when the start was refused.
    static Zombie& start(int col, int row, int type = ZOMBIE_TYPE_0, int height = 1) {
        int before = zombieTotalCount;
        zombieManager.startZombie(col, row, height, type);
        EXPECT_EQ(zombieTotalCount, before + 1) << "refused at " << col << "," << row;
        return zombiePool[curZombie];
    }
    // Runs one tick of a zombie as the level tick does, after ms milliseconds.
    static void tick(Zombie& z, int ms = 16) {
        ManualClock::advance(ms);
        readGameClock();
        z.update();
        if (z.dying || !z.placed) return;
        z.think();
        z.seekTarget();
    }
    static std::string captured(const std::function<void()>& f) {
        testing::internal::CaptureStdout();
        f();
        return testing::internal::GetCapturedStdout();
    }
    ALLEGRO_BITMAP* memoryBitmap(int w, int h) {
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        ALLEGRO_BITMAP* b = al_create_bitmap(w, h);
        created.push_back(b);
        return b;
    }
    std::vector<ALLEGRO_BITMAP*> created;
};

TEST_F(ZombieTest, StartRefusesCellsInTheirOrderWithTheirLogLines) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        int col, row;
        bool started;
        const char* log; // the whole output
    };
    auto raise = [](int c, int r, int h) { return [=] { setHeight(c, r, h); }; };
    const Case cases[] = {
        {"open floor", [] {}, 30, 40, true, " NOTHING ON 30 , 40\n"},
        {"zombie there", [] { worldGrid[30][40].addZombie(7); }, 30, 40, false, " already zombies here.\n"},
        {"tile there", [] { worldGrid[30][40].hasTiles = 1; }, 30, 40, false, " already a TILE here.\n"},
        {"covered by a tile", [] { worldGrid[30][40].coverTileY = 39; }, 30, 40, false,
         " already a TILE here.\n"},
        {"a corpse", [] { worldGrid[30][40].raiseCoverHeight(3); }, 30, 40, false, " already Z here.\n"},
        {"raised", raise(30, 40, 2), 30, 40, false, " already Z here.\n"},
        {"one high is open", raise(30, 40, 1), 30, 40, true, " NOTHING ON 30 , 40\n"},
        {"last column", [] {}, 99, 40, false, " NOTHING ON 99 , 40\n"},
        {"last row", [] {}, 30, 99, false, " NOTHING ON 30 , 99\n"},
        {"last column of a small map", [] { worldx = 50; }, 49, 40, false, " NOTHING ON 49 , 40\n"},
        {"top row has five neighbours", [] {}, 30, 0, false, " NOTHING ON 30 , 0\n"},
        {"left of the grid", [] {}, -1, 40, false, ""},
        {"below the grid", [] {}, 30, 100, false, ""},
        {"three walls around", [] { setHeight(30, 38, 2), setHeight(30, 39, 2), setHeight(31, 40, 2); }, 30,
         40, false, " NOTHING ON 30 , 40\n"},
        {"two walls around", [] { setHeight(30, 38, 2), setHeight(31, 39, 2); }, 30, 40, true,
         " NOTHING ON 30 , 40\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.prepare();
        int total = zombieTotalCount, alive = zombieAliveCount;
        std::string log = captured([&] { zombieManager.startZombie(c.col, c.row, 1, ZOMBIE_TYPE_0); });
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(zombieTotalCount - total, c.started ? 1 : 0);
        EXPECT_EQ(zombieAliveCount - alive, c.started ? 1 : 0);
        if (c.started) {
            const Zombie& z = zombiePool[curZombie];
            EXPECT_TRUE(z.active && z.placed);
            EXPECT_TRUE(worldGrid[z.cellX][z.cellY].hasZombie);
        }
    }
}

TEST_F(ZombieTest, SlotsAreTakenAfterTheLastOneAroundTheRing) {
    curZombie = 247;
    start(30, 40);
    EXPECT_EQ(curZombie, 248);
    start(30, 44);
    start(30, 48);
    EXPECT_EQ(curZombie, 0); // wrapped from 249

    // Only slot 5 and the cursor's own slot are free: the cursor's slot comes last.
    for (Zombie& z : zombiePool)
        z.active = true;
    zombiePool[5].active = zombiePool[0].active = false;
    start(40, 40);
    EXPECT_EQ(curZombie, 5);
    start(40, 44);
    EXPECT_EQ(curZombie, 0);

    // A full pool: nothing starts, the cursor and the counts stay.
    int total = zombieTotalCount, alive = zombieAliveCount;
    zombieManager.startZombie(50, 40, 0);
    EXPECT_EQ(curZombie, 0);
    EXPECT_EQ(zombieTotalCount, total);
    EXPECT_EQ(zombieAliveCount, alive);
    EXPECT_FALSE(worldGrid[50][40].hasZombie);
}

TEST_F(ZombieTest, TypeTableAndDifficulty) {
    struct Row {
        int type;
        float speed;
        int damage, health;
        int sheet; // index into the manager's sheets
        float walkEnd;
    };
    const Row rows[] = {
        {0, 15, 14, 100, 0, 9.9f}, {1, 18, 18, 100, 0, 9.9f}, {2, 23, 20, 120, 1, 9.9f},
        {3, 35, 28, 140, 2, 9.9f}, {4, 37, 30, 180, 3, 9.9f}, {5, 40, 33, 200, 4, 9.9f},
        {6, 42, 36, 250, 5, 9.9f}, {7, 45, 38, 300, 6, 9.9f}, {8, 45, 38, 200, 7, 3.9f},
        {9, 15, 5, 100, 0, 9.9f},  {-3, 15, 5, 100, 0, 9.9f},
    };
    ALLEGRO_BITMAP* sheets[ZOMBIE_SHEET_COUNT];
    for (int i = 0; i < ZOMBIE_SHEET_COUNT; ++i)
        sheets[i] = memoryBitmap(8, 8);
    struct Level {
        int difficulty;
        float speedFactor, speedBonus;
        int damageBonus, healthBonus;
    };
    const Level levels[] = {
        {DIFFICULTY_EASY, 1 / 1.5f, 0, 0, 0},
        {DIFFICULTY_NORMAL, 1, 0, 0, 0},
        {DIFFICULTY_HARD, 1, 0, 0, 0},
        {DIFFICULTY_IMPOSSIBLE, 1, 10, 8, 100},
    };
    for (const Level& level : levels) {
        for (const Row& row : rows) {
            for (int rand : {0, 32767}) {
                SCOPED_TRACE(testing::Message() << "difficulty " << level.difficulty << " type " << row.type
                                                << " random " << rand);
                SetUp();
                zombieManager.setup(nullptr, sheets);
                userState.difficulty = level.difficulty;
                scriptRandom({rand});
                Zombie& z = start(30, 40, row.type);
                float base = row.speed + (rand ? 0.1f : 0.0f);
                EXPECT_NEAR(z.baseSpeed, base * level.speedFactor + level.speedBonus, 1e-4);
                EXPECT_EQ(z.contactDamage, row.damage + level.damageBonus);
                EXPECT_EQ(z.health, row.health + level.healthBonus);
                EXPECT_EQ(z.sheet, sheets[row.sheet]);
                EXPECT_FLOAT_EQ(z.walkTween.to, row.walkEnd);
                EXPECT_TRUE(z.walkTween.loop);
            }
        }
    }
}

TEST_F(ZombieTest, ReplanningAimsAtThePlayerOrSpreadsOutOfASharedCell) {
    // Player at cell (20, 40), point (336, 164).
    struct Case {
        const char* name;
        int col, row; // where the zombie starts
        bool shared;  // a second zombie on its cell
        int rand;     // every random value
        int dx, dy;   // expected target relative to the player (or to the cell point when shared)
    };
    const Case cases[] = {
        {"near: the player's exact point", 22, 40, false, 0, 0, 0},
        {"far: jittered low", 40, 40, false, 0, -50, -50},
        {"far: jittered high", 40, 40, false, 32767, 50, 50},
        {"shared cell: spread around the cell point", 40, 40, true, 0, -50, -50},
        {"shared near cell: spread all the same", 22, 40, true, 32767, 50, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Zombie& z = start(c.col, c.row);
        if (c.shared) worldGrid[z.cellX][z.cellY].addZombie(200);
        scriptRandom({c.rand});
        readGameClock();
        z.think();
        int baseX = c.shared ? worldGrid[z.cellX][z.cellY].screenX : static_cast<int>(dude.x);
        int baseY = c.shared ? worldGrid[z.cellX][z.cellY].screenY : static_cast<int>(dude.y);
        EXPECT_EQ(z.targetX, baseX + c.dx);
        EXPECT_EQ(z.targetY, baseY + c.dy);
    }
}

TEST_F(ZombieTest, ReplansEveryHalfSecondAndGroansEveryFifteenToThirtySeconds) {
    Zombie& z = start(40, 40);
    readGameClock();
    int32_t t0 = nowMs;
    scriptRandom({16384});
    z.think();
    EXPECT_EQ(z.nextThinkMs, t0 + 500);
    EXPECT_EQ(z.nextGroanMs, t0 + 15000 + 7500); // the first re-plan groans
    int target = z.targetX;

    place(10, 40); // the player moves; the zombie keeps its plan for 500 ms
    ManualClock::advance(499);
    readGameClock();
    z.think();
    EXPECT_EQ(z.targetX, target);
    ManualClock::advance(1);
    readGameClock();
    z.think();
    EXPECT_NE(z.targetX, target);
    EXPECT_EQ(z.nextGroanMs, t0 + 22500); // not yet time for the next groan
}

TEST_F(ZombieTest, WalksTowardItsTargetAndReplansOnArrival) {
    Zombie& z = start(40, 40, ZOMBIE_TYPE_7);
    z.update();
    z.targetX = static_cast<int>(z.x) - 100;
    z.targetY = static_cast<int>(z.y);
    float x0 = z.x;
    z.seekTarget();
    EXPECT_NEAR(z.x, x0 - z.baseSpeed * frameTime, 1e-3);
    EXPECT_GT(z.speed, 0.0f);

    z.nextThinkMs = 123456;
    z.targetX = static_cast<int>(z.x) + 1;
    z.targetY = static_cast<int>(z.y) - 1;
    float x1 = z.x;
    z.seekTarget();
    EXPECT_EQ(z.x, x1);
    EXPECT_EQ(z.nextThinkMs, 0);

    // A walk of a few seconds brings it to the player.
    for (int i = 0; i < 600 && z.cellX > dude.gridX + 1; ++i)
        tick(z);
    EXPECT_LE(std::abs(z.cellX - dude.gridX), 1);
    EXPECT_EQ(z.facing & 2, 2); // faced left on the way
}

TEST_F(ZombieTest, WallsTurnItAwayAndAFullCellKeepsItWhereItIs) {
    Zombie& z = start(40, 40);
    int col = z.cellX, row = z.cellY;
    // The cell to its right is too high: the step is dropped and a new target picked nearby.
    setHeight(col + 1, row, 11);
    z.targetX = z.targetY = 0;
    float x0 = z.x, y0 = z.y;
    z.move(16.0f, 0.0f);
    EXPECT_EQ(z.x, x0);
    EXPECT_EQ(z.cellX, col);
    EXPECT_LE(std::abs(z.targetX - static_cast<int>(x0)), 50);
    EXPECT_LE(std::abs(z.targetY - static_cast<int>(y0)), 50);
    // Height 10 is still walkable.
    setHeight(col + 1, row, 10);
    z.move(16.0f, 0.0f);
    EXPECT_EQ(z.cellX, col + 1);

    // A cell whose next ring slot is taken refuses the zombie: it stays, with a log line.
    GridCell& next = worldGrid[col + 2][row];
    for (int s = 100; s < 104; ++s)
        next.addZombie(s);
    float x1 = z.x;
    std::string log = captured([&] { z.move(16.0f, 0.0f); });
    EXPECT_EQ(log, " cant move zombie " + std::to_string(z.slot) + " to grid " + std::to_string(col + 2) +
                       "," + std::to_string(row) + "\n");
    EXPECT_EQ(z.x, x1);
    EXPECT_EQ(z.cellX, col + 1);
    EXPECT_TRUE(worldGrid[col + 1][row].hasZombie);
}

TEST_F(ZombieTest, FallsFromAboveAndLandsOnTheCellHeight) {
    Zombie& z = start(40, 40, ZOMBIE_TYPE_0, 60);
    // set-up's first step already fell once
    EXPECT_NEAR(z.vz, -200.0f * frameTime, 1e-4);
    EXPECT_NEAR(z.z, 60.0f + z.vz * frameTime * 3.0f, 1e-4);
    setHeight(z.cellX, z.cellY, 0);
    float last = z.z;
    int steps = 0;
    while (z.vz != 0.0f && steps < 1000) {
        z.move(0.0f, 0.0f);
        if (z.vz != 0.0f) {
            EXPECT_LT(z.z, last);
        }
        last = z.z;
        ++steps;
    }
    EXPECT_LT(steps, 1000);
    EXPECT_EQ(z.z, 0.0f);
    EXPECT_EQ(z.vz, 0.0f);
}

TEST_F(ZombieTest, KnockBackKeepsItInsideTheGridAndStopsAtWalls) {
    struct Case {
        const char* name;
        int col, row;
        int fromDX, fromDY; // the blow comes from here, relative to the zombie
    };
    const Case cases[] = {
        {"pushed over the left edge", 1, 2, 30, 0},      {"pushed over the top edge", 3, 2, 0, 30},
        {"pushed into the corner", 1, 2, 30, 30},        {"pushed over the right edge", 97, 96, -30, 0},
        {"pushed over the bottom edge", 50, 97, 0, -30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        zombieManager.startZombie(c.col, c.row, 0);
        Zombie& z = zombiePool[curZombie];
        if (!z.active) { // the edge rows refuse a start: put it there by hand
            z = Zombie();
            z.active = z.placed = true;
            z.slot = 0;
            z.cellX = c.col, z.cellY = c.row;
            z.x = static_cast<float>(worldGrid[c.col][c.row].screenX);
            z.y = static_cast<float>(worldGrid[c.col][c.row].screenY);
            z.health = 100000;
            worldGrid[c.col][c.row].addZombie(0);
        }
        z.health = 100000;
        for (int blow = 0; blow < 5; ++blow) {
            z.hit(static_cast<int>(z.x) + c.fromDX, static_cast<int>(z.y) + c.fromDY, 200);
            for (int f = 0; f < 60; ++f)
                z.update();
            ASSERT_GE(z.cellX, 0);
            ASSERT_GE(z.cellY, 0);
            ASSERT_LT(z.cellX, worldx);
            ASSERT_LT(z.cellY, worldy);
            EXPECT_TRUE(worldGrid[z.cellX][z.cellY].hasZombie);
        }
    }

    // A high cell beside the path: a walker passes it, a pushed zombie stops at once. The wall
    // stands in the next row, between the zombie's cell and the one to its right.
    for (bool pushed : {false, true}) {
        SCOPED_TRACE(pushed ? "pushed" : "walking");
        SetUp();
        Zombie& z = start(40, 40);
        z.health = 100000;
        int col = z.cellX, row = z.cellY;
        int mid = worldGrid[col][row].screenX + 8;
        int wallCol = worldGrid[col][row + 1].screenX == mid ? col : col + 1;
        ASSERT_EQ(worldGrid[wallCol][row + 1].screenX, mid);
        setHeight(wallCol, row + 1, 11);
        int frames = 0;
        if (pushed) {
            z.hit(static_cast<int>(z.x) - 10, static_cast<int>(z.y), 100);
            for (; frames < 60 && z.knockVX != 0.0f; ++frames)
                z.update();
            EXPECT_LT(frames, 10); // a free push of 255 px/s would last 45 frames
            EXPECT_EQ(z.cellX, col);
        } else {
            for (; frames < 10; ++frames)
                z.move(4.0f, 0.0f);
            EXPECT_EQ(z.cellX, col + 2);
        }
    }
}

TEST_F(ZombieTest, ContactHurtsThePlayerUnlessAWallIsBetweenOrTheBlowIsReflected) {
    // The player stands on cell (20, 40) at (336, 164); the zombie touches him from (341, 168), in
    // cell (21, 42). Cell (21, 41) lies on the line between their cells.
    struct Case {
        const char* name;
        int wall;    // height of cell (21, 41)
        int powerup; // the player's timed mode
        bool dying;
        bool playerHurt;
        bool zombieHurt;
    };
    const Case cases[] = {
        {"open floor", 0, -1, false, true, false},       {"a desk is no wall", 12, -1, false, true, false},
        {"a wall between", 13, -1, false, false, false}, {"reflect", 0, PWR_REFLECT, false, false, true},
        {"a dying zombie", 0, -1, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Zombie& z = zombieAt(0, 21, 42, 341.0f, 168.0f);
        z.health = 100;
        z.contactDamage = 14;
        z.dying = c.dying;
        if (c.dying) z.knockVX = 1.0f; // a dying zombie moves only while pushed
        setHeight(21, 41, c.wall);
        dude.powerup = c.powerup;
        z.move(0.0f, 0.0f);
        EXPECT_EQ(dude.health, c.playerHurt ? 86 : 100);
        EXPECT_EQ(z.health, c.zombieHurt ? 86 : 100);
        if (c.zombieHurt) {
            EXPECT_GT(z.knockVX, 0.0f); // pushed away from the player
        }
    }

    // Farther than the contact radius (vertical distance counts double): no touch.
    SetUp();
    Zombie& far = zombieAt(0, 20, 42, 336.0f, 169.0f); // 5 rows of pixels below = 10
    far.contactDamage = 14;
    far.move(0.0f, 0.0f);
    EXPECT_EQ(dude.health, 100);
}

TEST_F(ZombieTest, BlowsPushLeaveZeroHealthAliveAndKillBelowIt) {
    struct Case {
        int difficulty;
        int damage;
        int health; // after the blow
        bool dead;
    };
    const Case cases[] = {
        {DIFFICULTY_NORMAL, 100, 0, false},      {DIFFICULTY_EASY, 50, 0, false},
        {DIFFICULTY_NORMAL, 101, -1, true},      {DIFFICULTY_EASY, 51, -2, true},
        {DIFFICULTY_IMPOSSIBLE, 150, 50, false}, // 200 health on this difficulty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.difficulty << " " << c.damage);
        SetUp();
        userState.difficulty = c.difficulty;
        Zombie& z = start(40, 40);
        int alive = zombieAliveCount;
        z.hit(static_cast<int>(z.x) - 10, static_cast<int>(z.y), c.damage);
        EXPECT_EQ(z.health, c.health);
        EXPECT_EQ(z.dying, c.dead);
        EXPECT_EQ(zombieAliveCount, alive - (c.dead ? 1 : 0));
        EXPECT_EQ(zombieKillCount, c.dead ? 1 : 0);
        // the push: 2 x damage + 55, at most 300, away from the blow
        float damage = static_cast<float>(c.difficulty == DIFFICULTY_EASY ? 2 * c.damage : c.damage);
        EXPECT_NEAR(z.knockVX, std::min(2 * damage + 55, 300.0f), 1e-3);
        EXPECT_NEAR(z.knockVY, 0.0f, 1e-3);
    }
    // At exactly 0 the next blow of any size kills.
    SetUp();
    Zombie& z = start(40, 40);
    z.hit(0, 0, 100);
    z.hit(0, 0, 1);
    EXPECT_TRUE(z.dying);
}

TEST_F(ZombieTest, DeathByWeaponAndTypeBurstsOrLeavesACorpse) {
    struct Case {
        int weapon;
        int type;
        bool killAll;
        bool gibbed; // no corpse, no animation
    };
    const Case cases[] = {
        {INV_FIST, ZOMBIE_TYPE_0, false, false},    {INV_HANDGUN, ZOMBIE_TYPE_3, false, false},
        {INV_SHOTGUN, ZOMBIE_TYPE_0, false, true},  {INV_MOLITOV, ZOMBIE_TYPE_7, false, true},
        {INV_SHOTGUN, ZOMBIE_TYPE_8, false, false}, {INV_MOLITOV, ZOMBIE_TYPE_8, false, false},
        {INV_KATANA, ZOMBIE_TYPE_2, false, false},  {INV_CHAINSAW, ZOMBIE_TYPE_5, false, false},
        {INV_FIST, ZOMBIE_TYPE_4, true, false},     {INV_SHOTGUN, ZOMBIE_TYPE_0, true, false},
        {INV_UZI, ZOMBIE_TYPE_8, true, false},      {INV_FLAMETHROWER, ZOMBIE_TYPE_6, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "weapon " << c.weapon << " type " << c.type << " kill-all " << c.killAll);
        SetUp();
        Zombie& z = start(30, 40, c.type);
        camera.x = static_cast<int>(z.x) - 100; // on screen
        int col = z.cellX, row = z.cellY;
        dude.inventory.current = c.weapon;
        dude.powerup = c.killAll ? PWR_KILL_ALL : -1;
        z.hit(static_cast<int>(z.x) - 5, static_cast<int>(z.y), 5000);
        ASSERT_TRUE(z.dying);
        EXPECT_EQ(z.gibbed, c.gibbed);
        EXPECT_TRUE(z.active); // on screen: gone at the next update, or after the animation
        z.update();
        EXPECT_EQ(z.active, !c.gibbed);
        ManualClock::advance(601);
        z.update();
        EXPECT_FALSE(z.active);
        EXPECT_FALSE(worldGrid[col][row].hasZombie);
        EXPECT_EQ(worldGrid[col][row].coverHeight, c.gibbed ? 0 : 3);
    }
}

// The body pieces a killed zombie throws and the blood it leaves, by weapon, type and kill-all.
TEST_F(ZombieTest, BurstThrowsItsPiecesByWeaponAndType) {
    struct Case {
        int weapon, type;
        bool killAll;
        int pieces; // PROJ_GIB projectiles started
    };
    const Case cases[] = {
        {INV_FIST, ZOMBIE_TYPE_0, false, 0},    {INV_UZI, ZOMBIE_TYPE_3, false, 0},
        {INV_SHOTGUN, ZOMBIE_TYPE_0, false, 4}, {INV_MOLITOV, ZOMBIE_TYPE_7, false, 4},
        {INV_KATANA, ZOMBIE_TYPE_2, false, 1},  {INV_CHAINSAW, ZOMBIE_TYPE_5, false, 1},
        {INV_FIST, ZOMBIE_TYPE_4, true, 7},     {INV_SHOTGUN, ZOMBIE_TYPE_1, true, 7},
        {INV_SHOTGUN, ZOMBIE_TYPE_8, false, 0}, {INV_FIST, ZOMBIE_TYPE_8, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "weapon " << c.weapon << " type " << c.type << " kill-all " << c.killAll);
        SetUp();
        projectileManager.cleanup();
        Zombie& z = start(30, 40, c.type);
        dude.inventory.current = c.weapon;
        dude.powerup = c.killAll ? PWR_KILL_ALL : -1;
        z.hit(static_cast<int>(z.x) - 5, static_cast<int>(z.y), 5000);
        int gibs = 0;
        for (const Projectile& p : projectilePool)
            gibs += p.active && p.type == PROJ_GIB;
        EXPECT_EQ(gibs, c.pieces);
    }
}

TEST_F(ZombieTest, DeathOnScreenAnimatesAndOffScreenBakesAtOnce) {
    struct Case {
        const char* name;
        int camX, camY;
        bool animates;
    };
    // The zombie stands at (496, 164): sprite point (480, 137) minus the camera.
    const Case cases[] = {
        {"on screen", 300, 0, true},
        {"sprite point on the left edge", 480, 0, false},
        {"sprite point on the right edge", 160, 0, false},
        {"just inside the right edge", 161, 0, true},
        {"above the top", 300, 137, false},
        {"below the bottom", 300, -103, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Zombie& z = zombieAt(0, 30, 40, 496.0f, 164.0f);
        z.placed = true;
        z.health = 10;
        camera.x = c.camX;
        camera.y = c.camY;
        z.hit(0, 0, 20);
        EXPECT_TRUE(z.dying);
        EXPECT_EQ(z.active, c.animates);
        EXPECT_EQ(worldGrid[30][40].hasZombie, c.animates);
        EXPECT_EQ(worldGrid[30][40].coverHeight, c.animates ? 0 : 3);
        if (!c.animates) continue;
        // Death frames 0 .. 11 over 600 ms, then the corpse.
        ManualClock::advance(300);
        z.update();
        EXPECT_NEAR(z.deathFrame, 5.95f, 0.1f);
        EXPECT_TRUE(z.active);
        ManualClock::advance(301);
        z.update();
        EXPECT_FALSE(z.active);
        EXPECT_EQ(worldGrid[z.cellX][z.cellY].coverHeight, 3); // where the blow pushed it
        EXPECT_FALSE(worldGrid[z.cellX][z.cellY].hasZombie);
        EXPECT_FALSE(z.deathTween.active);
    }
}

TEST_F(ZombieTest, CorpseIsBakedIntoTheFloorFacingTheLastStep) {
    ALLEGRO_BITMAP* sheet = memoryBitmap(768, 64);
    ALLEGRO_BITMAP* floor = memoryBitmap(400, 300);
    al_set_target_bitmap(sheet);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    // Corpse frame (x 672) of both rows: a red dot at its top left, blue in the front row.
    al_put_pixel(672, 0, al_map_rgb(255, 0, 0));
    al_put_pixel(672, 32, al_map_rgb(0, 0, 255));
    al_set_target_bitmap(floor);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    struct Case {
        int facing;
        int dotX;   // where the dot lands in the floor, relative to the sprite's corner
        bool front; // the front row
    };
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {2, 31, false}, {3, 31, true}};
    int slot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        Zombie& z = zombieAt(slot, 20 + 2 * slot, 40, 100.0f + 40.0f * static_cast<float>(slot), 100.0f);
        z.placed = true;
        z.sheet = sheet;
        z.floorCanvas = floor;
        z.facing = c.facing;
        z.z = 2;
        z.bakeCorpse();
        // the corner: x - 16 + 32, y - 27 - z + 32
        int cx = static_cast<int>(z.x) - 16 + 32 + c.dotX, cy = 100 - 27 - 2 + 32;
        ALLEGRO_COLOR px = al_get_pixel(floor, cx, cy);
        unsigned char r, g, b;
        al_unmap_rgb(px, &r, &g, &b);
        EXPECT_EQ(r, c.front ? 0 : 255);
        EXPECT_EQ(b, c.front ? 255 : 0);
        EXPECT_FALSE(z.active);
        EXPECT_EQ(worldGrid[z.cellX][z.cellY].coverHeight, 3);
        ++slot;
    }
    // A burst body leaves nothing in the floor.
    al_set_target_bitmap(floor);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    Zombie& burst = zombieAt(9, 40, 40, 100.0f, 100.0f);
    burst.placed = burst.gibbed = true;
    burst.sheet = sheet;
    burst.floorCanvas = floor;
    burst.facing = 0;
    burst.bakeCorpse();
    unsigned char r, g, b;
    al_unmap_rgb(al_get_pixel(floor, 100 - 16 + 32, 100 - 27 + 32), &r, &g, &b);
    EXPECT_EQ(r, 0);
    EXPECT_FALSE(worldGrid[40][40].hasZombie);
    EXPECT_EQ(worldGrid[40][40].coverHeight, 0);
}

TEST_F(ZombieTest, DrawsTheWalkOrDeathFrameOfItsRowMirroredForTheLeft) {
    ALLEGRO_BITMAP* sheet = memoryBitmap(768, 64);
    ALLEGRO_BITMAP* target = memoryBitmap(200, 100);
    al_set_target_bitmap(sheet);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    // One marker per frame cell we expect: walk frame 3 of the back row, death frame 7 of the front.
    al_put_pixel(3 * 32, 0, al_map_rgb(255, 0, 0));
    al_put_pixel(320 + 7 * 32, 32, al_map_rgb(0, 255, 0));
    struct Case {
        bool dying;
        int facing;
        int dotX; // in the drawn cell
        int green;
    };
    const Case cases[] = {{false, 0, 0, 0}, {false, 2, 31, 0}, {true, 1, 0, 255}, {true, 3, 31, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dying << " " << c.facing);
        Zombie z;
        z.sheet = sheet;
        z.x = 66;
        z.y = 60;
        z.z = 3;
        z.facing = c.facing;
        z.dying = c.dying;
        z.walkFrame = 3.7f;
        z.deathFrame = 7.2f;
        camera.x = 10;
        camera.y = 20;
        al_set_target_bitmap(target);
        al_clear_to_color(al_map_rgb(0, 0, 0));
        z.draw();
        unsigned char r, g, b;
        al_unmap_rgb(al_get_pixel(target, 66 - 10 - 16 + c.dotX, 60 - 20 - 27 - 3), &r, &g, &b);
        EXPECT_EQ(r, c.green ? 0 : 255);
        EXPECT_EQ(g, c.green);
    }
}

// A blow's push carries the zombie at its speed and fades by 350 pixels per second on each axis
// until it stops.
TEST_F(ZombieTest, KnockBackCarriesItAndFadesBy350PerSecond) {
    Zombie& z = start(40, 40);
    z.hit(static_cast<int>(z.x) - 30, static_cast<int>(z.y) - 40, 50); // push 155 along (0.6, 0.8)
    ASSERT_NEAR(z.knockVX, 93.0f, 1e-3);
    ASSERT_NEAR(z.knockVY, 124.0f, 1e-3);
    float x0 = z.x, y0 = z.y;
    frameTime = 0.02f;
    z.update();
    EXPECT_NEAR(z.x - x0, 93.0f * 0.02f, 1e-3);
    EXPECT_NEAR(z.y - y0, 124.0f * 0.02f, 1e-3);
    EXPECT_NEAR(z.knockVX, 93.0f - 7.0f, 1e-3);
    EXPECT_NEAR(z.knockVY, 124.0f - 7.0f, 1e-3);
    int ticks = 1;
    while ((z.knockVX != 0.0f || z.knockVY != 0.0f) && ticks < 100) {
        z.update();
        ++ticks;
    }
    EXPECT_EQ(ticks, 18); // 124 / 7 = 17.7: the last 5 px/s are dropped, not overshot
    EXPECT_EQ(z.knockVX, 0.0f);
}

// The same small world with the effects heard and the splatters stamped recorded.
class ZombieEffectsTest : public ZombieTest {
  protected:
    void SetUp() override {
        ZombieTest::SetUp();
        SoundSpy::install();
        SplatterSpy::install();
        userState.buzzwordsEnabled = true; // groans need it
        powerupManager.bucket.clear();     // no pickups unless a test fills the bag
    }
    void TearDown() override {
        SoundSpy::uninstall();
        userState.buzzwordsEnabled = false;
        ZombieTest::TearDown();
    }
    // Every pickup pool slot holding an active pickup of `type` on the cell.
    static bool pickupOn(int col, int row, int type) {
        int slot = worldGrid[col][row].powerupIndex;
        return slot >= 0 && powerupPool[slot].active && powerupPool[slot].type == type;
    }
    static std::vector<std::string> bloodTimes(int n) { return std::vector<std::string>(n, "blood"); }
};

// A blow bleeds four times on the zombie's cell; a survivor groans with hurt, a killed one dies
// with its death sound, a burst bleeds four times more.
TEST_F(ZombieEffectsTest, BlowsBleedAndSoundByOutcome) {
    struct Case {
        const char* name;
        int weapon, damage;
        int blood;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"survives", INV_FIST, 40, 4, {"zombie-hurt"}},
        {"killed", INV_FIST, 500, 4, {"zombie-death"}},
        {"burst by the shotgun", INV_SHOTGUN, 500, 8, {"zombie-death"}},
        {"one piece shed by the katana", INV_KATANA, 500, 8, {"zombie-death"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        scriptRandom({0}); // the death clip, not the groan some deaths play instead
        Zombie& z = start(30, 40);
        SplatterSpy::clear();
        SoundSpy::clear();
        dude.inventory.current = c.weapon;
        z.hit(static_cast<int>(z.x) - 5, static_cast<int>(z.y), c.damage);
        EXPECT_EQ(SplatterSpy::kindsOn(z.cellX, z.cellY), bloodTimes(c.blood));
        EXPECT_EQ(SplatterSpy::stamped().size(), static_cast<size_t>(c.blood)) << "only on its own cell";
        EXPECT_EQ(SoundSpy::heard(), c.heard);
    }
}

// The pieces of a burst fly along the blow at no more than 15 pixels per second, however hard the
// blow (the push itself reaches 300); the pool then scales a piece's speed by 5.5.
TEST_F(ZombieEffectsTest, BurstPiecesFlyAlongTheBlowAtFifteenAtMost) {
    struct Case {
        const char* name;
        int weapon;
        bool killAll;
        int fromDX, fromDY; // where the blow comes from, relative to the zombie
        int damage;
        float vx, vy; // every unscattered piece: (15 n.x, 15 n.y / 2)
    };
    const Case cases[] = {
        {"shotgun from the left", INV_SHOTGUN, false, -5, 0, 5000, 15.0f, 0.0f},
        {"molotov from above left", INV_MOLITOV, false, -30, -40, 5000, 9.0f, 6.0f},
        {"katana from below", INV_KATANA, false, 0, 40, 120, 0.0f, -7.5f},
        {"kill-all from the right", INV_FIST, true, 20, 0, 101, -15.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        projectileManager.cleanup();
        scriptRandom({16384}); // no jitter on the pieces, no scatter of the kill-all pieces
        Zombie& z = start(30, 40);
        dude.inventory.current = c.weapon;
        dude.powerup = c.killAll ? PWR_KILL_ALL : -1;
        z.hit(static_cast<int>(z.x) + c.fromDX, static_cast<int>(z.y) + c.fromDY, c.damage);
        ASSERT_TRUE(z.dying);
        int pieces = 0;
        for (const Projectile& p : projectilePool) {
            if (!p.active || p.type != PROJ_GIB) continue;
            ++pieces;
            float vx = p.vx / 5.5f, vy = p.vy / 5.5f;
            EXPECT_LE(std::sqrt(vx * vx + 4 * vy * vy), 15.0f + 1e-3f);
            bool scattered = std::fabs(vx) < 1e-3f && std::fabs(vy) < 1e-3f;
            if (c.killAll && scattered) continue;
            EXPECT_NEAR(vx, c.vx, 1e-3);
            EXPECT_NEAR(vy, c.vy, 1e-3);
        }
        EXPECT_GT(pieces, 0);
    }
}

// A zombie entering or walking in a cell hurts every civilian listed there, however far from its
// point, and no civilian of the next cell; each hurt sounds and bleeds once.
TEST_F(ZombieEffectsTest, ContactHurtsEveryCivilianOfItsCellAndNoOther) {
    auto civilianAt = [](int slot, int col, int row, float x, float y) -> Civilian& {
        Civilian& c = civilianPool[slot];
        c.active = true;
        c.slot = slot;
        c.x = c.prevX = x;
        c.y = c.prevY = y;
        c.cellX = col;
        c.cellY = row;
        c.health = 100;
        worldGrid[col][row].addCivilian(slot);
        return c;
    };
    // Cell (30, 40) holds the points with x in 480..495 and y in 160..163.
    Civilian& near = civilianAt(0, 30, 40, 486, 161);
    Civilian& far = civilianAt(1, 30, 40, 200, 300); // listed in the cell, wherever it stands
    Civilian& next = civilianAt(2, 31, 40, 500, 161);
    Zombie& z = zombieAt(5, 29, 40, 479.5f, 161.0f);
    z.contactDamage = 20;
    z.move(1.0f, 0.0f); // into cell (30, 40)
    ASSERT_EQ(z.cellX, 30);
    EXPECT_EQ(near.health, 80);
    EXPECT_EQ(far.health, 80);
    EXPECT_EQ(next.health, 100);
    EXPECT_EQ(SoundSpy::heard(), (std::vector<std::string>{"civilian-hurt", "civilian-hurt"}));
    EXPECT_EQ(SplatterSpy::kindsOn(30, 40), bloodTimes(2));

    // A step that stays inside the cell hurts a civilian who has come into it meanwhile.
    Civilian& comer = civilianAt(3, 30, 40, 484, 161);
    z.move(0.5f, 0.0f);
    ASSERT_EQ(z.cellX, 30);
    EXPECT_EQ(comer.health, 80);
    EXPECT_EQ(next.health, 100);
}

// A killed zombie drops a pickup on its cell two times in three, and the pickup is heard.
TEST_F(ZombieEffectsTest, AKilledZombieMayDropAPickup) {
    for (int random : {0, 32767}) { // the drop's draw: trunc(3r) + 1 <= 2 drops
        SCOPED_TRACE(random);
        SetUp();
        for (int& s : powerupManager.bucket.slots)
            s = PWR_DAMAGE_X2;
        scriptRandom({random});
        Zombie& z = start(30, 40);
        SoundSpy::clear();
        z.hit(0, 0, 500);
        bool drops = random == 0;
        EXPECT_EQ(pickupOn(z.cellX, z.cellY, PWR_DAMAGE_X2), drops);
        std::vector<std::string> heard = SoundSpy::heard();
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "powerup"), drops ? 1 : 0);
    }
}

// The first re-plan groans, panned by where the zombie stands on the screen; later re-plans keep
// quiet until the groan's deadline.
TEST_F(ZombieEffectsTest, GroansPannedByItsPlaceOnTheScreen) {
    for (int screenX : {160, 0, 240, 400}) { // pans 0, -1, 0.5 and (clamped) 1
        SCOPED_TRACE(screenX);
        SetUp();
        Zombie& z = start(30, 40);
        camera.x = static_cast<int>(z.x) - screenX;
        float pan = std::min((z.x - static_cast<float>(camera.x) - 160.0f) / 160.0f, 1.0f);
        readGameClock();
        z.think();
        EXPECT_EQ(SoundSpy::heard(), std::vector<std::string>{"zombie"});
        ASSERT_EQ(SoundSpy::pans().size(), 1u);
        EXPECT_NEAR(SoundSpy::pans()[0], pan, 1e-4);
        SoundSpy::clear();
        SoundSpy::resetLimits();
        ManualClock::advance(600);
        readGameClock();
        z.think();
        EXPECT_TRUE(SoundSpy::heard().empty());
    }
}

} // namespace
