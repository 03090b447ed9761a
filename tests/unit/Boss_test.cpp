// The boss: the kind table, the step pattern, attacks and volleys at the fire frame, damage and
// death, the drawn frame with its tints, walking, contact and a walled-in boss.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <string>
#include <vector>

#include "CastFixture.h"

namespace {
class BossTest : public OneActorFixture<Boss, boss> {
  protected:
    void SetUp() override {
        OneActorFixture::SetUp();
        sheet = bitmap(352, 288, al_map_rgb(255, 255, 255));
    }
    void start(int kind, int col = 30, int row = 40) {
        boss.active = true;
        boss.kind = kind;
        boss.setGridPosition(col, row);
        boss.setup(sheet);
    }
    // Holds the pattern on its first attack step for a long time.
    static void holdAttackStep() {
        for (int i = 0; i <= boss.lastStep; ++i)
            if (boss.actions[i].action == BOSS_ACT_ATTACK) {
                boss.step = i;
                boss.actions[i].endMs = clockAdd(readGameClock(), 100000);
                return;
            }
    }
    static void tick(int ms = 5) {
        ManualClock::advance(ms);
        boss.update();
    }
    // The middle pixel of the frame the level draws, drawn alone with the level's blender.
    static ALLEGRO_COLOR framePixel() {
        int flags = al_get_new_bitmap_flags();
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        ALLEGRO_BITMAP* frame = al_create_bitmap(boss.size, boss.size);
        al_set_new_bitmap_flags(flags);
        ALLEGRO_STATE state;
        al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER);
        al_set_target_bitmap(frame);
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
        boss.draw(boss.x + static_cast<float>(boss.drawOffsetX),
                  boss.y + static_cast<float>(boss.drawOffsetY) - boss.z);
        al_restore_state(&state);
        ALLEGRO_COLOR pixel = al_get_pixel(frame, 16, 16);
        al_destroy_bitmap(frame);
        return pixel;
    }
};

TEST_F(BossTest, EachKindTakesItsRowOfTheTable) {
    struct Row {
        const char* name;
        int health, contact;
        float speed;
        int attackKind, cooldown, missileDamage, fireFrame, steps;
    } rows[BOSS_KIND_COUNT] = {
        {"Zombie Manager Tim", 1000, 27, 26, 8, 500, 20, 8, 3},
        {"Zombie Bob", 12500, 32, 60, 7, 160, 15, 3, 8},
        {"Zombie Dirk", 10000, 45, 65, 2, 300, 13, 2, 3},
        {"Zombie Arnold", 5000, 20, 50, 5, 500, 10, 3, 3},
        {"Zombie Mr. Creosote", 2500, 23, 50, 4, 150, 4, 2, 10},
        {"Zombie Monty", 7500, 13, 60, 3, 1500, 10, 7, 9},
        {"Zombie Kent", 15000, 10, 55, 10, 500, 25, 5, 5},
        {"Zombie Penelope", 10000, 10, 70, 1, 220, 6, 2, 3},
        {"Zombie Norm", 18000, 10, 100, 9, 200, 10, 5, 7},
    };
    for (int kind = 0; kind < BOSS_KIND_COUNT; ++kind) {
        SCOPED_TRACE(kind);
        const Row& r = rows[kind];
        start(kind);
        EXPECT_EQ(boss.name, r.name);
        EXPECT_EQ(boss.health, r.health);
        EXPECT_EQ(boss.maxHealth, r.health);
        EXPECT_EQ(boss.contactDamage, r.contact);
        EXPECT_EQ(boss.contactRadius, 16);
        EXPECT_EQ(boss.baseSpeed, r.speed);
        EXPECT_EQ(boss.attackKind, r.attackKind);
        EXPECT_EQ(boss.attackCooldownMs, r.cooldown);
        EXPECT_EQ(boss.projectileDamage, r.missileDamage);
        EXPECT_EQ(boss.fireFrame, r.fireFrame);
        EXPECT_EQ(boss.lastStep + 1, r.steps);
        EXPECT_TRUE(boss.alive && boss.active);
        EXPECT_EQ(boss.step, 0);
        EXPECT_EQ(boss.sheet, sheet);
        EXPECT_EQ(boss.actions[0].action, BOSS_ACT_CHASE);
    }
    // Kent's fourth step is a short pulse between two attack steps.
    start(BOSS_KIND_6);
    EXPECT_EQ(boss.actions[3].action, BOSS_ACT_PULSE);
    EXPECT_EQ(boss.actions[3].durationMs, 400);
    EXPECT_EQ(boss.actions[4].action, BOSS_ACT_ATTACK);
}

TEST_F(BossTest, UnknownKindLeavesTheLevelWithoutABoss) {
    for (int kind : {-1, 9}) {
        boss.kind = kind;
        boss.active = true;
        std::string log = logOf([&] { boss.setup(sheet); });
        EXPECT_FALSE(boss.active);
        EXPECT_FALSE(boss.alive);
        EXPECT_NE(log.find("unknown boss kind"), std::string::npos);
    }
}

// The pattern moves on when a step's time has passed and starts again after its last step.
TEST_F(BossTest, PatternStepsFollowTheirDurationsAndRepeat) {
    start(BOSS_KIND_0); // (chase 2200), (pulse 700), (attack 500)
    struct Check {
        int afterMs, step;
        bool pulsing;
    } checks[] = {{2190, 0, false}, {20, 1, true}, {690, 1, true}, {20, 2, false}, {520, 0, false}};
    // (a step ends on the first tick after its time, so each ends up to 10 ms late here)
    for (const Check& c : checks) {
        SCOPED_TRACE(c.afterMs);
        for (int t = 0; t < c.afterMs; t += 10)
            tick(10);
        EXPECT_EQ(boss.step, c.step);
        EXPECT_EQ(boss.pulsing, c.pulsing);
    }
    start(BOSS_KIND_4); // ten steps: the last one leads back to the first
    boss.step = 9;
    boss.actions[9].endMs = readGameClock();
    tick();
    EXPECT_EQ(boss.step, 0);
}

// Every kind's volley leaves at its fire frame, once per attack, aimed at the player.
TEST_F(BossTest, VolleysLeaveAtTheFireFrame) {
    struct Case {
        int kind;
        int random; // the kind 2 and 4 missile pick
        int count;
        int type;
        float z, vz;
        bool gravity;
    } cases[] = {
        {0, 0, 1, PROJ_BOSS_SHOT_8, 20, 0, false},      {1, 0, 1, PROJ_BOSS_SHOT_7, 20, 0, false},
        {2, 0, 1, PROJ_BOSS_SHOT_2C, 10, 0, false},     {2, 16384, 1, PROJ_BOSS_SHOT_2A, 10, 0, false},
        {2, 27000, 1, PROJ_BOSS_SHOT_2B, 10, 0, false}, {2, 32767, 1, PROJ_BOSS_SHOT_2C, 10, 0, false},
        {3, 0, 1, PROJ_SPAWN_ZOMBIE, 12, 30, true},     {4, 0, 1, PROJ_PUKE_3, 20, 0, false},
        {4, 16384, 1, PROJ_PUKE_1, 20, 0, false},       {4, 27000, 1, PROJ_PUKE_2, 20, 0, false},
        {5, 0, 1, PROJ_BOSS_SHOT_3, 20, 0, false},      {6, 0, 1, PROJ_BOSS_SHOT_10, 20, 0, false},
        {7, 0, 1, PROJ_BOSS_SHOT_1, 20, 0, false},      {8, 0, 3, PROJ_BOSS_SHOT_9, 20, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " random " << c.random);
        SetUp();
        start(c.kind);
        holdAttackStep();
        scriptRandom({c.random});
        float frameAtFire = -1;
        std::string log = logOf([&] {
            for (int i = 0; i < 1000 && launches.empty(); ++i) {
                tick(2);
                if (!launches.empty()) frameAtFire = boss.attackFrame;
            }
        });
        ASSERT_EQ(static_cast<int>(launches.size()), c.count);
        EXPECT_EQ(static_cast<int>(frameAtFire), boss.fireFrame);
        float nx = dude.x - boss.x, ny = dude.y - boss.y, len = std::sqrt(nx * nx + ny * ny);
        nx /= len;
        ny /= len;
        const float offsets[3][2] = {{0, 0}, {0.2f, -0.2f}, {-0.2f, 0.2f}};
        for (int i = 0; i < c.count; ++i) {
            const Launch& l = launches[i];
            EXPECT_EQ(l.type, c.type);
            EXPECT_EQ(l.x, boss.x);
            EXPECT_EQ(l.y, boss.y);
            EXPECT_EQ(l.z, c.z);
            EXPECT_EQ(l.vz, c.vz);
            EXPECT_EQ(l.gravity, c.gravity);
            EXPECT_NEAR(l.vx, nx + offsets[i][0], 1e-4);
            EXPECT_NEAR(l.vy, ny + offsets[i][1], 1e-4);
        }
        if (c.kind == 2) {
            int k = static_cast<int>(3.0f * c.random / 32767.0f);
            EXPECT_NE(log.find("r=" + std::to_string(k) + "\n"), std::string::npos) << log;
        }
        // The animation runs out without a second volley; the next attack fires again.
        int before = static_cast<int>(launches.size());
        while (boss.attacking)
            tick(2);
        EXPECT_EQ(static_cast<int>(launches.size()), before);
        for (int i = 0; i < 1000 && static_cast<int>(launches.size()) == before; ++i)
            tick(2);
        EXPECT_EQ(static_cast<int>(launches.size()), 2 * before);
    }
}

TEST_F(BossTest, DirksShotLiftsTheDarknessOnDarkLevels) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        SetUp();
        flashlight = dark;
        darknessTween = Tween{};
        darknessAlpha = 1.0f;
        start(BOSS_KIND_2);
        holdAttackStep();
        logOf([] {
            for (int i = 0; i < 200 && launches.empty(); ++i)
                tick(2);
        });
        ASSERT_EQ(launches.size(), 1u);
        EXPECT_EQ(darknessTween.active != 0, dark);
        if (dark) {
            EXPECT_EQ(darknessTween.durationMs, 900);
            EXPECT_EQ(darknessAlpha, 0.0f);
        }
        flashlight = false;
    }
}

TEST_F(BossTest, HitsCountDoubleOnEasyAndEveryHitCounts) {
    for (int difficulty : {DIFFICULTY_EASY, DIFFICULTY_NORMAL, DIFFICULTY_HARD, DIFFICULTY_IMPOSSIBLE}) {
        SCOPED_TRACE(difficulty);
        SetUp();
        userState.difficulty = difficulty;
        start(BOSS_KIND_0);
        boss.hurt(static_cast<int>(boss.x) - 10, static_cast<int>(boss.y), 50);
        ManualClock::advance(50);
        boss.hurt(static_cast<int>(boss.x) - 10, static_cast<int>(boss.y), 50); // inside the flash
        int factor = difficulty == DIFFICULTY_EASY ? 2 : 1;
        EXPECT_EQ(boss.health, 1000 - 2 * 50 * factor);
        EXPECT_GT(boss.knockVX, 0.0f); // pushed away from the blow
        EXPECT_EQ(boss.knockVY, 0.0f);
        EXPECT_FLOAT_EQ(boss.knockVX, std::fmin(2.0f * 50 * factor + 1.0f, 300.0f));
        userState.difficulty = DIFFICULTY_NORMAL;
    }
}

TEST_F(BossTest, ZeroHealthLivesTheNextHitKillsAndTheDeathEndsItsLife) {
    start(BOSS_KIND_3);
    boss.hurt(static_cast<int>(boss.x), static_cast<int>(boss.y), 5000);
    EXPECT_EQ(boss.health, 0);
    EXPECT_FALSE(boss.dying);
    boss.hurt(static_cast<int>(boss.x), static_cast<int>(boss.y), 1);
    EXPECT_TRUE(boss.dying);
    holdAttackStep();
    std::string log = logOf([] {
        for (int i = 0; i < 85; ++i) // 850 ms: Arnold's death lasts 900
            tick(10);
    });
    EXPECT_TRUE(boss.alive);
    EXPECT_TRUE(launches.empty()); // attacks may start while it dies, but nothing leaves
    log += logOf([] { tick(60); });
    EXPECT_FALSE(boss.alive);
    EXPECT_NE(log.find(" BOSS IS DEAD.\n"), std::string::npos);
    float x = boss.x;
    int health = boss.health;
    tick(100);
    boss.hurt(0, 0, 100); // dead: no longer hurt, moved or updated
    EXPECT_EQ(boss.health, health);
    EXPECT_EQ(boss.x, x);
}

// The frame image is tinted red while hurt and flickers in red while pulsing.
TEST_F(BossTest, FrameIsDrawnWithHurtAndPulseTints) {
    start(BOSS_KIND_7);
    holdAttackStep();
    boss.step = 1; // the pulse step, held
    boss.actions[1].action = BOSS_ACT_STAND;
    boss.actions[1].endMs = clockAdd(readGameClock(), 100000);
    tick();
    unsigned char r, g, b, a;
    al_unmap_rgba(framePixel(), &r, &g, &b, &a);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(a, 255);
    boss.hurt(0, static_cast<int>(boss.y), 1);
    tick(50);
    al_unmap_rgba(framePixel(), &r, &g, &b, &a);
    EXPECT_NEAR(g, 25, 2); // 0.1 of the sheet's white
    EXPECT_NEAR(b, 25, 2);
    EXPECT_NEAR(r / 255.0f, boss.hurtFlash, 0.02f);
    tick(200);
    al_unmap_rgba(framePixel(), &r, &g, &b, &a);
    EXPECT_EQ(g, 255); // the flash is over
    boss.actions[1].action = BOSS_ACT_PULSE;
    int darkest = 255;
    for (int i = 0; i < 10; ++i) {
        tick(30);
        EXPECT_TRUE(boss.pulsing);
        al_unmap_rgba(framePixel(), &r, &g, &b, &a);
        EXPECT_EQ(g, 255);
        EXPECT_NEAR(r / 255.0f, boss.pulse, 0.02f);
        darkest = std::min<int>(darkest, r);
    }
    EXPECT_LT(darkest, 128);
}

// A level's boss starts afresh whatever the last one did: the last boss, killed by a heavy blow
// in an attack step, kept its push and an attack it started while dying; neither carries over.
TEST_F(BossTest, NothingOfTheLastLevelsBossCarriesOver) {
    start(BOSS_KIND_0, 50, 50);
    holdAttackStep();
    boss.hurt(static_cast<int>(boss.x) - 10, static_cast<int>(boss.y), 5000);
    logOf([] {
        while (boss.alive)
            tick(10);
    });
    ASSERT_TRUE(boss.attacking);
    ASSERT_GT(boss.knockVX, 0.0f);
    boss.cleanup(); // the level ends

    start(BOSS_KIND_0);
    EXPECT_EQ(boss.knockVX, 0.0f);
    EXPECT_EQ(boss.knockVY, 0.0f);
    EXPECT_FALSE(boss.attacking);
    EXPECT_EQ(boss.targetX, -1);
    // Held standing for its first 640 ms: it neither slides nor fires.
    boss.actions[0].action = BOSS_ACT_STAND;
    const float x = boss.x, y = boss.y;
    for (int i = 0; i < 40; ++i)
        tick(16);
    EXPECT_EQ(boss.x, x) << "it slides";
    EXPECT_EQ(boss.y, y);
    EXPECT_TRUE(launches.empty());
}

TEST_F(BossTest, ChasesThePlayerAndHurtsOnContact) {
    start(BOSS_KIND_8, 26, 40); // fast, 100 px/s, 96 px from the player
    float d0 = std::fabs(boss.x - dude.x);
    for (int i = 0; i < 60; ++i) { // chasing for 1 s (its first step is 700 ms)
        ManualClock::advance(16);
        boss.update();
    }
    EXPECT_LT(std::fabs(boss.x - dude.x), d0 - 40);
    EXPECT_EQ(dude.health, 100) << "not there yet";
    // Its next chase step brings it onto the player: one contact, Norm's 10 points.
    for (int i = 0; i < 60 && dude.health == 100; ++i) {
        ManualClock::advance(16);
        boss.update();
    }
    EXPECT_EQ(dude.health, 100 - 10);
    EXPECT_TRUE(dude.isHurt);
    EXPECT_LT(std::fabs(boss.x - dude.x), 16.0f);
    // Standing right on the player: contact.
    dude = Dude();
    dude.health = 100;
    dude.alive = true;
    place(26, 40);
    boss.x = dude.x - 3;
    boss.y = dude.y;
    boss.move(1, 0);
    EXPECT_EQ(dude.health, 100 - 10);
}

TEST_F(BossTest, AWalledInBossStandsAndNeverLeavesTheOpenCells) {
    start(BOSS_KIND_0, 50, 50);
    for (int c = 44; c <= 56; ++c)
        for (int r = 38; r <= 62; ++r)
            if (std::abs(c - 50) > 1 || std::abs(r - 50) > 2) setHeight(c, r, 20);
    setHeight(51, 50, 20);
    setHeight(49, 50, 20);
    for (int i = 0; i < 300; ++i) { // never hangs, never enters a wall
        ManualClock::advance(16);
        boss.update();
        ASSERT_LE(worldGrid[boss.cellX][boss.cellY].height, 13);
    }
    // Next to the grid's edge the walk test refuses columns and rows 0 to 2.
    EXPECT_FALSE(boss.canWalkTo(2, 50));
    EXPECT_FALSE(boss.canWalkTo(50, 2));
    EXPECT_FALSE(boss.canWalkTo(98, 50));
    EXPECT_FALSE(boss.canWalkTo(-5, 50));
    EXPECT_TRUE(boss.canWalkTo(3, 3));
}

TEST_F(BossTest, KnockBackNeverCarriesItIntoAWall) {
    start(BOSS_KIND_0, 50, 50);
    for (int r = 40; r <= 60; ++r)
        setHeight(53, r, 20);
    boss.hurt(static_cast<int>(boss.x) - 10, static_cast<int>(boss.y), 100); // pushed east, 201 px/s
    for (int i = 0; i < 60; ++i) {
        ManualClock::advance(16);
        boss.update();
        ASSERT_LT(boss.cellX, 53);
        ASSERT_LT(boss.x + 5, 53 * 16.0f);
    }
    EXPECT_EQ(boss.knockVX, 0.0f);
    EXPECT_GT(boss.x, pointX(50, 50) + 20); // it was pushed up to the wall
}

// Held on an attack step, each kind attacks once per cooldown: the attack animation lasts the
// cooldown, except attack kind 3's 500 ms, after which "Zombie Monty" waits 1000 ms more.
TEST_F(BossTest, AttacksFollowEachOtherByTheKindsCooldown) {
    struct Case {
        int kind;
        int animationMs, cooldownMs;
    } cases[] = {
        {0, 500, 500},  {1, 160, 160}, {2, 300, 300}, {3, 500, 500}, {4, 150, 150},
        {5, 500, 1500}, {6, 500, 500}, {7, 220, 220}, {8, 200, 200},
    };
    const int tickMs = 2, slack = 4 * tickMs; // an attack ends, and the next starts, on later ticks
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        SetUp();
        start(c.kind);
        holdAttackStep();
        std::vector<int32_t> starts, ends;
        bool was = boss.attacking;
        logOf([&] {
            for (int t = 0; t < 5000 && starts.size() < 4; t += tickMs) {
                tick(tickMs);
                if (boss.attacking && !was) starts.push_back(nowMs);
                if (!boss.attacking && was && !starts.empty()) ends.push_back(nowMs);
                was = boss.attacking;
            }
        });
        ASSERT_EQ(starts.size(), 4u);
        for (size_t i = 1; i < starts.size(); ++i) {
            int32_t animation = clockSub(ends[i - 1], starts[i - 1]),
                    gap = clockSub(starts[i], starts[i - 1]);
            EXPECT_GE(animation, c.animationMs);
            EXPECT_LE(animation, c.animationMs + slack);
            EXPECT_GE(gap, c.cooldownMs);
            EXPECT_LE(gap, c.cooldownMs + slack);
        }
    }
}

// What the boss's attacks, hurts and death are heard and stamped as: an attack starts with a hurt
// groan (but "Zombie Dirk"'s) and "Zombie Monty"'s with two blood splatters; every hit bleeds seven
// times; a survivor groans, the killing hit bleeds the kind's death splatters and dies aloud.
TEST_F(BossTest, AttacksHurtsAndDeathAreHeardAndBleed) {
    struct AttackCase {
        int kind;
        std::vector<std::string> heard;
        int blood;
    } attacks[] = {
        {BOSS_KIND_0, {"zombie-hurt"}, 0}, {BOSS_KIND_2, {}, 0}, {BOSS_KIND_5, {"zombie-hurt"}, 2}};
    for (const AttackCase& c : attacks) {
        SCOPED_TRACE(testing::Message() << "attack of kind " << c.kind);
        SetUp();
        start(c.kind);
        holdAttackStep();
        SoundSpy::clear();
        SplatterSpy::clear();
        logOf([] {
            while (!boss.attacking)
                tick(2);
        });
        EXPECT_EQ(SoundSpy::heard(), c.heard);
        EXPECT_EQ(SplatterSpy::kindsOn(boss.cellX, boss.cellY), std::vector<std::string>(c.blood, "blood"));
    }

    struct DeathCase {
        int kind, deathBlood;
    } deaths[] = {{BOSS_KIND_0, 0}, {BOSS_KIND_3, 3}, {BOSS_KIND_8, 6}};
    for (const DeathCase& c : deaths) {
        SCOPED_TRACE(testing::Message() << "death of kind " << c.kind);
        SetUp();
        scriptRandom({0}); // the death clip
        start(c.kind);
        SoundSpy::clear();
        SplatterSpy::clear();
        boss.hurt(0, 0, boss.health - 1);
        EXPECT_EQ(SoundSpy::heard(), std::vector<std::string>{"zombie-hurt"});
        EXPECT_EQ(SplatterSpy::kindsOn(boss.cellX, boss.cellY), std::vector<std::string>(7, "blood"));
        SoundSpy::clear();
        SoundSpy::resetLimits();
        SplatterSpy::clear();
        boss.hurt(0, 0, 2);
        ASSERT_TRUE(boss.dying);
        EXPECT_EQ(SoundSpy::heard(), std::vector<std::string>{"zombie-death"});
        EXPECT_EQ(SplatterSpy::kindsOn(boss.cellX, boss.cellY),
                  std::vector<std::string>(7 + c.deathBlood, "blood"));
        EXPECT_EQ(SplatterSpy::stamped().size(), static_cast<size_t>(7 + c.deathBlood));
    }
}

// Standing still on a stand step, a pushed boss slides at the push's speed and the push fades by
// 250 pixels per second.
TEST_F(BossTest, KnockBackCarriesItAndFadesBy250PerSecond) {
    start(BOSS_KIND_0, 50, 50);
    boss.actions[boss.step].action = BOSS_ACT_STAND;
    boss.actions[boss.step].endMs = clockAdd(readGameClock(), 100000);
    boss.hurt(static_cast<int>(boss.x) - 10, static_cast<int>(boss.y), 50); // push 101 east
    ASSERT_FLOAT_EQ(boss.knockVX, 101.0f);
    float x0 = boss.x;
    frameTime = 0.02f;
    tick(20);
    EXPECT_NEAR(boss.x - x0, 101.0f * 0.02f, 1e-3);
    EXPECT_NEAR(boss.knockVX, 101.0f - 5.0f, 1e-3);
    int ticks = 1;
    while (boss.knockVX != 0.0f && ticks < 100) {
        tick(20);
        ++ticks;
    }
    EXPECT_EQ(ticks, 21); // 101 / 5 = 20.2: the last 1 px/s is dropped
}

// The walk test takes cells up to height 13 and refuses higher ones.
TEST_F(BossTest, WalksOverCellsUpToHeight13) {
    start(BOSS_KIND_0, 50, 50);
    for (int h : {0, 12, 13, 14, 40}) {
        SCOPED_TRACE(h);
        setHeight(52, 50, h);
        EXPECT_EQ(boss.canWalkTo(52, 50), h <= 13);
    }
}

// While an attack's aim point is set the boss faces it: down when it lies lower, or higher but
// farther across than up; up otherwise; right when it lies at or right of the boss.
TEST_F(BossTest, FacesTheAimPointOfItsAttack) {
    struct Case {
        int dx, dy; // the aim point from the boss
        int facing;
    } cases[] = {
        {10, 5, 1}, {0, 5, 1},   {10, -5, 1},  {5, -10, 0},  {5, -5, 0},
        {10, 0, 0}, {-10, 5, 3}, {-10, -5, 3}, {-5, -10, 2}, {-10, 0, 2},
    };
    start(BOSS_KIND_0, 50, 50);
    boss.actions[boss.step].action = BOSS_ACT_STAND;
    boss.actions[boss.step].endMs = clockAdd(readGameClock(), 100000);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        boss.targetX = static_cast<int>(boss.x) + c.dx;
        boss.targetY = static_cast<int>(boss.y) + c.dy;
        tick();
        EXPECT_EQ(boss.facing, c.facing);
    }
}

// While chasing, the boss asks for a new path to the player at most every 500 ms: a player who
// moves is followed along the old path until then.
TEST_F(BossTest, ReplansItsPathEveryHalfSecond) {
    start(BOSS_KIND_0, 40, 40); // its first step chases for 2200 ms
    tick(150);
    ASSERT_FALSE(boss.path.empty());
    auto goal = [] {
        return std::make_pair(static_cast<int>(boss.path.back().x), static_cast<int>(boss.path.back().y));
    };
    EXPECT_EQ(goal(), std::make_pair(20, 40));
    place(20, 60);
    for (int t = 0; t < 300; t += 100)
        tick(100);
    EXPECT_EQ(goal(), std::make_pair(20, 40)) << "300 ms later the old path is kept";
    tick(250);
    EXPECT_GT(goal().second, 50) << "a new path leads toward the player's new cell";
}

} // namespace

namespace {
// The boss is drawn from the walk cell of its facing's row, the attack cell of the attack rows
// while attacking, and the death row while dying, never mirrored; the cell's corner lies at the
// position plus (-16, -24), lifted by the height.
TEST_F(BossTest, DrawsTheCellOfItsStateAndFacingAtItsPlace) {
    sheet = codedSheet(352, 288);
    struct Case {
        bool attacking, dying;
        int aimDx, aimDy; // the aim point from the boss, which sets the facing
        int column, row;  // of the sheet cell drawn
    } cases[] = {
        {false, false, 5, -10, 0, 0}, {false, false, 10, 5, 0, 1}, {false, false, -5, -10, 0, 2},
        {false, false, -10, 5, 0, 3}, {true, false, 10, 5, 2, 5},  {true, false, -5, -10, 2, 6},
        {false, true, -10, 5, 7, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "attacking " << c.attacking << " dying " << c.dying << " aim "
                                        << c.aimDx << "," << c.aimDy);
        start(BOSS_KIND_4);
        boss.actions[boss.step].action = BOSS_ACT_STAND;
        boss.actions[boss.step].endMs = clockAdd(readGameClock(), 100000);
        boss.attacking = c.attacking;
        boss.dying = c.dying;
        boss.attackFrame = 2.5f;
        boss.deathFrame = 7.2f;
        boss.attackTween.active = boss.deathTween.active = 0; // the frames stay where they are put
        boss.fired = true;
        boss.targetX = static_cast<int>(boss.x) + c.aimDx;
        boss.targetY = static_cast<int>(boss.y) + c.aimDy;
        boss.z = 3;
        tick();
        ALLEGRO_BITMAP* target = bitmap(200, 200, al_map_rgba(0, 0, 0, 0));
        al_set_target_bitmap(target);
        boss.draw(boss.x - 100, boss.y - 100);
        EXPECT_TRUE(spriteAt(target, 100 - 16, 100 - 24 - 3, c.column, c.row, false));
        boss.cleanup();
    }

    // Walking to the right: the walk animation's frame of the upper row.
    start(BOSS_KIND_4);
    boss.actions[boss.step].action = BOSS_ACT_STAND;
    boss.actions[boss.step].endMs = clockAdd(readGameClock(), 100000);
    boss.knockVX = 200;
    tick(100);
    tick(100);
    ASSERT_GE(static_cast<int>(boss.walkFrame), 2);
    ALLEGRO_BITMAP* target = bitmap(200, 200, al_map_rgba(0, 0, 0, 0));
    al_set_target_bitmap(target);
    boss.draw(boss.x - 100, boss.y - 100);
    EXPECT_TRUE(spriteAt(target, 100 - 16, 100 - 24, static_cast<int>(boss.walkFrame), 0, false));
}

// A hurt boss flashes red also while it attacks.
TEST_F(BossTest, TheHurtFlashTintsTheAttackFrameToo) {
    start(BOSS_KIND_7);
    boss.actions[boss.step].action = BOSS_ACT_STAND;
    boss.actions[boss.step].endMs = clockAdd(readGameClock(), 100000);
    boss.attacking = boss.fired = true;
    boss.attackFrame = 1;
    boss.attackTween.active = 0;
    boss.hurt(0, static_cast<int>(boss.y), 1);
    tick(50);
    ASSERT_TRUE(boss.attacking);
    unsigned char r, g, b, a;
    al_unmap_rgba(framePixel(), &r, &g, &b, &a);
    EXPECT_NEAR(g, 25, 2); // 0.1 of the sheet's white
    EXPECT_NEAR(r / 255.0f, boss.hurtFlash, 0.02f);
}

// The boss touches the player within its contact radius of 16, vertical distances counting
// double.
TEST_F(BossTest, ContactReachCountsVerticalDistancesDouble) {
    struct Case {
        int dx, dy; // the boss's point from the player's
        bool hurts;
    } cases[] = {{15, 0, true},  {16, 0, false}, {0, 7, true},   {0, -8, false},
                 {-12, 5, true}, {12, 6, false}, {-20, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        SetUp();
        start(BOSS_KIND_8, 30, 40);
        place(26, 40);
        boss.x = dude.x + static_cast<float>(c.dx) - 1;
        boss.y = dude.y + static_cast<float>(c.dy);
        boss.move(1, 0);
        EXPECT_EQ(dude.health, c.hurts ? 90 : 100);
    }
}
} // namespace
