// The player's movement, heights, jumping, damage and per-frame update.
#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DudeFixture.h"
#include "support/SoundSpy.h"

namespace {
class DudeTest : public DudeFixture {
  protected:
    // n steps of the given size, each followed by a frame when `frames` is set.
    static void walk(float dx, float dy, int n, bool frames = false) {
        for (int i = 0; i < n; ++i) {
            dude.move(dx, dy);
            if (frames) frame();
        }
    }
    static void wallColumn(int col, int h = 20) {
        for (int r = 0; r < GRID_SIZE; ++r)
            setHeight(col, r, h);
    }
};

TEST_F(DudeTest, PlacedOnTheCellPointAndOffMapPlacementRefused) {
    EXPECT_EQ(dude.x, 336.0f); // 16 * 20 + 16 on an even row
    EXPECT_EQ(dude.y, 164.0f);
    worldx = 50;
    for (auto cell : {std::pair<int, int>{50, 10}, {-1, 10}, {10, 100}}) {
        dude.setGridPosition(cell.first, cell.second);
        EXPECT_EQ(dude.gridX, 20);
        EXPECT_EQ(dude.gridY, 40);
    }
}

TEST_F(DudeTest, WalkingStopsAtAWallAndNeverEntersIt) {
    wallColumn(23);
    walk(1.28f, 0, 200);
    EXPECT_GT(dude.x, 350.0f); // walked up to the wall
    EXPECT_LT(dude.x, 376.0f); // the wall's nearest cell points stand at x 376 and 384
    EXPECT_LT(dude.gridX, 23);
    EXPECT_LE(worldGrid[dude.gridX][dude.gridY].height, 11);
}

TEST_F(DudeTest, WalkingAtAnAngleIntoAWallSlidesAlongIt) {
    // A wall along the grid's down-right diagonal, passing right of the player.
    for (int k = -15; k < 30; ++k) {
        setHeight(23 + k, 30 + 2 * k, 20);
        setHeight(24 + k, 31 + 2 * k, 20);
    }
    for (int i = 0; i < 200; ++i) {
        dude.move(1.28f, 0); // walking right meets it at an angle
        ASSERT_LE(worldGrid[dude.gridX][dude.gridY].height, 11) << i;
    }
    EXPECT_GT(dude.y, 164.0f + 40.0f); // turned down along the wall
    EXPECT_GT(dude.x, 336.0f + 150.0f);
}

TEST_F(DudeTest, SlideTakesTheTurnWithFewerMissesAndThePositiveOneOnATie) {
    struct Case {
        std::vector<std::pair<int, int>> walls;
        float dx, dy;
        int col, row; // the cell the slide ends on
        int turn;     // +1: the step turned by a positive angle, -1: by a negative one
    };
    const Case cases[] = {
        {{{21, 41}}, 0, 3.0f, 20, 40, 1},                      // both turns find the same cell: a tie
        {{{21, 40}}, 6.0f, 0, 21, 41, 1},                      // turning down misses fewer cells
        {{{21, 40}, {20, 41}, {21, 41}}, 6.0f, 0, 21, 39, -1}, // the way down is walled too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " walls " << c.walls.size());
        SetUp();
        for (auto wall : c.walls)
            setHeight(wall.first, wall.second, 20);
        float x0 = dude.x, y0 = dude.y;
        dude.move(c.dx, c.dy);
        float cross = c.dx * (dude.y - y0) - c.dy * (dude.x - x0);
        EXPECT_EQ(cross > 0 ? 1 : (cross < 0 ? -1 : 0), c.turn);
        EXPECT_EQ(dude.gridX, c.col);
        EXPECT_EQ(dude.gridY, c.row);
    }
}

TEST_F(DudeTest, KnockedOrLongStepsMayNotCutPastAWall) {
    // From (20, 40) to (22, 40), 32 px right; one high cell near the way.
    struct Case {
        int wallCol, wallRow; // its point lies 4 px ((21, 41)) or 8 px ((21, 38)) from the way
        float knockVX, speed;
        bool allowed;
    };
    const Case cases[] = {
        {21, 41, 0, 1.28f, true},   // an ordinary step does not look along the way
        {21, 41, 50, 1.28f, false}, // knocked back: a wall within 5 px blocks
        {21, 41, 0, 2.2f, false},   // a slow frame's long step: the same
        {21, 38, 50, 1.28f, true},  // 8 px off the way: passes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wallRow << " " << c.knockVX << " " << c.speed);
        SetUp();
        setHeight(c.wallCol, c.wallRow, 12);
        dude.knockVX = c.knockVX;
        dude.speed = c.speed;
        EXPECT_EQ(dude.canMoveTo(22, 40), c.allowed);
    }
}

TEST_F(DudeTest, StepIntoACornerWithBothSidesBlockedDoesNotMove) {
    // Above the odd-row cell (20, 41) the even row has (19, 40) and (20, 40) to either side.
    place(20, 41);
    setHeight(19, 40, 20);
    setHeight(20, 40, 20);
    dude.move(0, -1.28f);
    EXPECT_EQ(dude.x, 328.0f);
    EXPECT_EQ(dude.y, 168.0f);
    // Without the walls the same step goes through.
    setHeight(19, 40, 0);
    setHeight(20, 40, 0);
    dude.move(0, -1.28f);
    EXPECT_LT(dude.y, 168.0f);
}

TEST_F(DudeTest, LedgeHeightsDecideStepHopOrStop) {
    struct Case {
        int height;
        bool entersWithoutFrames; // walking alone gets onto the ledge
        bool hops;                // the step makes the player jump instead
        bool entersWithFrames;    // walking while frames run (the hop lands on it)
    };
    const Case cases[] = {
        {4, true, false, true}, // at most 6 above: stepped onto
        {6, true, false, true},
        {7, false, true, true}, // 6 < rise < 11: hops up instead
        {10, false, true, true},
        {11, true, false, true},   // walkable, walked into at floor level (an odd rule of the game)
        {12, false, false, false}, // blocked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        SetUp();
        for (int col = 23; col < GRID_SIZE; ++col)
            for (int r = 0; r < GRID_SIZE; ++r)
                setHeight(col, r, c.height);
        walk(1.28f, 0, 60);
        EXPECT_EQ(dude.gridX >= 23, c.entersWithoutFrames);
        EXPECT_EQ(dude.vz == 42.0f, c.hops);
        if (c.height <= 6) {
            EXPECT_EQ(dude.z, static_cast<float>(c.height));
        }
        SetUp();
        for (int col = 23; col < GRID_SIZE; ++col)
            for (int r = 0; r < GRID_SIZE; ++r)
                setHeight(col, r, c.height);
        walk(1.28f, 0, 120, true);
        EXPECT_EQ(dude.gridX >= 23, c.entersWithFrames);
    }
}

TEST_F(DudeTest, SteppingOffALedgeFallsToTheFloor) {
    for (int col = 0; col < 21; ++col)
        for (int r = 0; r < GRID_SIZE; ++r)
            setHeight(col, r, 5);
    place(19, 40);
    dude.z = 5;
    walk(1.28f, 0, 40, true);
    EXPECT_GE(dude.gridX, 21);
    EXPECT_EQ(dude.z, 0.0f);
    EXPECT_FALSE(dude.airborne);
}

TEST_F(DudeTest, GhostWalksThroughWallsAndFallsWithoutHopping) {
    wallColumn(22, 8); // would make a walking player hop
    wallColumn(23);
    dude.powerup = PWR_GHOST;
    dude.powerupEndMs = 1000000;
    walk(1.28f, 0, 60);
    EXPECT_GT(dude.gridX, 23);
    EXPECT_EQ(dude.vz, 0.0f);
    EXPECT_EQ(dude.z, 0.0f);
}

TEST_F(DudeTest, StepsThatWouldLeaveTheMapAreRefused) {
    for (auto step : {std::pair<float, float>{-5000, 0}, {0, -5000}, {5000, 0}, {0, 5000}, {NAN, 0}}) {
        dude.move(step.first, step.second);
        EXPECT_EQ(dude.x, 336.0f);
        EXPECT_EQ(dude.y, 164.0f);
    }
    // Long steps (knock-back, slow frames) at the east edge of a full-size map.
    place(96, 40);
    walk(25.0f, 0, 5);
    EXPECT_EQ(dude.x, 1552.0f); // the screen point of (96, 96) bounds the player
    EXPECT_LT(dude.gridX, GRID_SIZE);
    // A map smaller than the grid: its edge is the limit, the cells past it are never entered.
    worldx = worldy = 30;
    place(26, 26);
    walk(1.28f, 1.28f, 100);
    EXPECT_LE(dude.x, static_cast<float>(worldGrid[26][26].screenX));
    EXPECT_LE(dude.y, static_cast<float>(worldGrid[26][26].screenY));
    EXPECT_LT(dude.gridX, 30);
}

TEST_F(DudeTest, RunningLengthensTheStepAndSpeedPickupHalfAgain) {
    frame();
    EXPECT_FLOAT_EQ(dude.speed, 80.0f * 0.016f);
    dude.running = true;
    frame();
    EXPECT_FLOAT_EQ(dude.speed, 120.0f * 0.016f);
    float x0 = dude.x;
    dude.powerup = PWR_SPEED;
    dude.powerupEndMs = 1000000;
    dude.move(2.0f, 0);
    EXPECT_FLOAT_EQ(dude.x - x0, 3.0f);
}

// A jump is heard once, in the centre; a jump in the air is neither made nor heard.
TEST_F(DudeTest, JumpRisesAndLandsAndIsIgnoredInTheAir) {
    SoundSpy::install();
    dude.jump();
    EXPECT_EQ(dude.vz, 42.0f);
    EXPECT_TRUE(dude.airborne);
    float peak = 0;
    int frames = 0;
    while (dude.airborne && frames < 100) {
        frame();
        ++frames;
        peak = std::max(peak, dude.z);
        if (frames == 3) {
            float vz = dude.vz;
            dude.jump(); // in the air: nothing
            EXPECT_EQ(dude.vz, vz);
        }
    }
    EXPECT_GT(peak, 10.0f);
    EXPECT_LT(peak, 15.0f);
    EXPECT_GT(frames, 20);
    EXPECT_LT(frames, 35);
    EXPECT_EQ(dude.z, 0.0f);
    EXPECT_EQ(dude.vz, 0.0f);
    EXPECT_EQ(SoundSpy::heard(), std::vector<std::string>{"swing"});
    SoundSpy::uninstall();
}

TEST_F(DudeTest, DamageByDifficultyAndTimedModes) {
    struct Case {
        int difficulty, powerup, damage, lost;
        bool counted; // the hurt window, knock-back and sound happen
    };
    const Case cases[] = {
        {DIFFICULTY_NORMAL, -1, 20, 20, true},
        {DIFFICULTY_EASY, -1, 20, 10, true},
        {DIFFICULTY_EASY, -1, 1, 0, true},
        {DIFFICULTY_HARD, PWR_SUPER, 20, 10, true},
        {DIFFICULTY_NORMAL, PWR_BERSERK, 20, 5, true},
        {DIFFICULTY_EASY, PWR_BERSERK, 21, 2, true},
        {DIFFICULTY_NORMAL, PWR_GHOST, 20, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.difficulty << " " << c.powerup << " " << c.damage);
        SetUp();
        userState.difficulty = c.difficulty;
        dude.powerup = c.powerup;
        dude.powerupEndMs = 1000000;
        // The blow comes from the left: the player is pushed right.
        dude.hurt(static_cast<int>(dude.x) - 10, static_cast<int>(dude.y), c.damage);
        EXPECT_EQ(dude.health, 100 - c.lost);
        EXPECT_EQ(dude.isHurt, c.counted);
        if (c.counted) {
            EXPECT_FLOAT_EQ(dude.knockVX, (10 + c.lost) * 5.0f);
        }
        EXPECT_EQ(dude.knockVY, 0.0f);
    }
}

TEST_F(DudeTest, HurtWindowIgnoresBlowsForHalfASecondThenDeathAtZero) {
    dude.hurt(0, 0, 30);
    dude.hurt(0, 0, 30);
    EXPECT_EQ(dude.health, 70);
    frame(400);
    dude.hurt(0, 0, 30);
    EXPECT_EQ(dude.health, 70);
    frame(100); // the window's last millisecond
    EXPECT_TRUE(dude.isHurt);
    frame(1);
    EXPECT_FALSE(dude.isHurt);
    EXPECT_EQ(dude.hurtFlash, 0.0f);
    triggerManager.nextCheckMs = 123456;
    dude.hurt(0, 0, 69);
    EXPECT_EQ(dude.health, 1);
    EXPECT_TRUE(dude.alive);
    frame(501);
    dude.hurt(0, 0, 5);
    EXPECT_EQ(dude.health, -4);
    EXPECT_FALSE(dude.alive);
    EXPECT_EQ(triggerManager.nextCheckMs, 0);
}

TEST_F(DudeTest, UpdateCapsHealthAndEndsTimedModes) {
    dude.health = 130;
    dude.powerup = PWR_DAMAGE_X2;
    dude.powerupEndMs = 1000 + 100;
    frame();
    EXPECT_EQ(dude.health, 100);
    EXPECT_EQ(dude.powerup, PWR_DAMAGE_X2);
    frame(100);
    EXPECT_EQ(dude.powerup, -1);
    EXPECT_EQ(dude.powerupEndMs, 0);
    // The kill-all mode is ended by the level tick, never by expiry.
    dude.powerup = PWR_KILL_ALL;
    frame(5000);
    EXPECT_EQ(dude.powerup, PWR_KILL_ALL);
}

TEST_F(DudeTest, KnockBackMovesThePlayerAndFrictionStopsIt) {
    dude.hurt(static_cast<int>(dude.x) - 10, static_cast<int>(dude.y), 10);
    float x0 = dude.x;
    for (int i = 0; i < 60 && dude.knockVX != 0.0f; ++i)
        frame();
    EXPECT_EQ(dude.knockVX, 0.0f);
    EXPECT_GT(dude.x, x0 + 5.0f);
}

TEST_F(DudeTest, StuckInABlockedCellEscapesToTheFirstFreeCellAndTakes25) {
    setHeight(20, 40, 20);
    setHeight(16, 36, 11); // not free enough: the escape wants height 10 or less
    dude.prevX = dude.x;   // the blow that comes with it pushes away from the last position
    frame();
    EXPECT_EQ(dude.gridX, 16);
    EXPECT_EQ(dude.gridY, 37);
    EXPECT_EQ(dude.health, 75);

    // Walled in completely: he stays and loses 25 at every hurt window.
    SetUp();
    for (int c = 16; c <= 24; ++c)
        for (int r = 36; r <= 44; ++r)
            setHeight(c, r, 20);
    frame();
    EXPECT_EQ(dude.health, 75);
    frame(100);
    EXPECT_EQ(dude.health, 75);
    frame(500); // the window ends in this frame, after the escape was tried
    EXPECT_EQ(dude.health, 75);
    frame();
    EXPECT_EQ(dude.health, 50);
    EXPECT_EQ(dude.gridX, 20);
}

TEST_F(DudeTest, TrailGrowsEveryFivePixelsAndFollowersAge) {
    Civilian& follower = civilianPool[3];
    follower.active = true;
    follower.trailing = true;
    follower.trailIndex = 98;
    civilianPool[4].active = true;
    civilianPool[4].trailIndex = 7; // not trailing: untouched
    walk(1.28f, 0, 4);              // 5.12 px: truncated to 5, not more than 5
    EXPECT_EQ(dude.trail[0].x, 336.0f);
    dude.move(1.28f, 0);
    EXPECT_EQ(dude.trail[0].x, dude.x);
    EXPECT_EQ(dude.trail[1].x, 336.0f);
    EXPECT_EQ(follower.trailIndex, 99);
    walk(1.28f, 0, 5);
    EXPECT_FALSE(follower.trailing);
    EXPECT_EQ(follower.trailIndex, 0);
    EXPECT_EQ(civilianPool[4].trailIndex, 7);
}

TEST_F(DudeTest, FacingFromMovementAimAndCell) {
    struct Case {
        float dx, dy;
        int facing;
    };
    // Walking level uses the lower row; left is mirrored.
    for (Case c : {Case{1, 0, 1}, Case{-1, 0, 3}, Case{0, -1, 0}, Case{-1, -1, 2}, Case{0, 1, 1}}) {
        SetUp();
        dude.move(c.dx, c.dy);
        frame();
        EXPECT_EQ(dude.facing, c.facing) << c.dx << "," << c.dy;
        EXPECT_EQ(dude.moving, 1);
    }
    struct Aim {
        int ax, ay, facing;
    };
    // Aiming level with the player uses the upper row; below, or above but mostly sideways, the lower.
    for (Aim a : {Aim{100, 0, 0}, Aim{-100, 0, 2}, Aim{0, 10, 1}, Aim{100, -10, 1}, Aim{10, -100, 0},
                  Aim{-100, -10, 3}}) {
        SetUp();
        dude.setAimPoint(static_cast<int>(dude.x) + a.ax, static_cast<int>(dude.y) + a.ay);
        frame();
        EXPECT_EQ(dude.facing, a.facing) << a.ax << "," << a.ay;
    }
    SetUp();
    dude.setMoveTarget(10, 50);
    frame();
    EXPECT_EQ(dude.facing, 3);
    EXPECT_EQ(dude.aimX, -1);
}

// Frames are composed from the sheets by position: each pixel of the test sheets names its frame
// column (red), its y (green) and its x inside the frame (blue).
class DudeFramesTest : public DudeFixture {
  protected:
    void SetUp() override {
        DudeFixture::SetUp();
        ASSERT_TRUE(al_init());
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        legs = sheet(384, 128);
        weapon = sheet(352, 192);
        other = sheet(352, 128);
    }
    void TearDown() override {
        dude.cleanup();
        for (ALLEGRO_BITMAP* b : {legs, weapon, other})
            al_destroy_bitmap(b);
        DudeFixture::TearDown();
    }
    static ALLEGRO_BITMAP* sheet(int w, int h) {
        ALLEGRO_BITMAP* b = al_create_bitmap(w, h);
        al_set_target_bitmap(b);
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
        for (int col = 0; col * 32 < w; ++col)
            for (int y = 0; y < h; ++y)
                for (int x = col * 32; x < col * 32 + 32; ++x)
                    al_put_pixel(x, y, al_map_rgba(col * 20, y, (x % 32) * 8, 255));
        return b;
    }
    // The frame column and the source y of the top-left pixel of a composed frame bitmap.
    static std::pair<int, int> source(ALLEGRO_BITMAP* frameBitmap) {
        unsigned char r, g, b, a;
        al_unmap_rgba(al_get_pixel(frameBitmap, 0, 0), &r, &g, &b, &a);
        return {r / 20, g};
    }
    static int sourceXInFrame(ALLEGRO_BITMAP* frameBitmap) {
        unsigned char r, g, b, a;
        al_unmap_rgba(al_get_pixel(frameBitmap, 0, 0), &r, &g, &b, &a);
        return b / 8;
    }
    ALLEGRO_BITMAP *legs = nullptr, *weapon = nullptr, *other = nullptr;
};

TEST_F(DudeFramesTest, LegsAndBodyFollowWalkAttackAndReloadRows) {
    worldManager.inventoryFlags[INV_HANDGUN] = 1;
    worldManager.handgunAmmo = 20;
    dude.setup(legs, other, other, other, weapon, other, other, other, other, weapon);
    ASSERT_NE(dude.shadowBitmap, nullptr);
    EXPECT_EQ(dude.inventory.current, INV_HANDGUN);
    EXPECT_EQ(al_get_bitmap_x(dude.shadowBitmap), 352);

    dude.facing = 1;
    dude.walkFrame = 3.5f;
    dude.lastWalkFrame = -1;
    dude.composeFrames();
    EXPECT_EQ(source(dude.legsBitmap), std::make_pair(3, 32));
    EXPECT_EQ(source(dude.bodyBitmap), std::make_pair(3, 32));

    dude.attacking = true;
    dude.attackFrame = 2.2f;
    dude.facing = 0;
    dude.composeFrames();
    EXPECT_EQ(source(dude.bodyBitmap), std::make_pair(2, 64));
    EXPECT_EQ(source(dude.legsBitmap), std::make_pair(3, 0));

    dude.attacking = false;
    dude.reloading = true;
    dude.reloadFrame = 7.9f;
    dude.facing = 3; // lower row, mirrored: the frame's right edge lands at x 0
    dude.composeFrames();
    EXPECT_EQ(source(dude.bodyBitmap), std::make_pair(7, 128 + 32));
    EXPECT_EQ(sourceXInFrame(dude.bodyBitmap), 31);
    EXPECT_EQ(sourceXInFrame(dude.legsBitmap), 31);
}

TEST_F(DudeFramesTest, UpdateLeavesACopyingBlenderEvenWithNothingToCompose) {
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
    frame(); // no sheets: no frame is composed
    int op = -1, src = -1, dst = -1;
    al_get_blender(&op, &src, &dst);
    EXPECT_EQ(op, ALLEGRO_ADD);
    EXPECT_EQ(src, ALLEGRO_ONE);
    EXPECT_EQ(dst, ALLEGRO_ZERO);
}

TEST_F(DudeFramesTest, HurtOverlayIsSubtractedFromBothFrames) {
    dude.setup(legs, other, other, other, weapon, other, other, other, other, weapon);
    dude.facing = 1;
    dude.walkFrame = 0;
    dude.composeFrames();
    auto green = [](ALLEGRO_BITMAP* frameBitmap) {
        unsigned char r, g, b, a;
        al_unmap_rgba(al_get_pixel(frameBitmap, 16, 16), &r, &g, &b, &a);
        return g;
    };
    EXPECT_EQ(green(dude.bodyBitmap), 32 + 16);
    EXPECT_EQ(green(dude.legsBitmap), 32 + 16);
    dude.isHurt = true;
    dude.hurtFlash = 2.7f; // overlay frame 2 at (64, 65): its green is 65 + y
    dude.composeFrames();
    EXPECT_EQ(green(dude.bodyBitmap), 0); // 48 - 81 clamps at 0
    EXPECT_EQ(green(dude.legsBitmap), 0);
}

// The overlay is the hurt frame's column of the legs sheet at y 65, drawn unmirrored: each pixel
// of it is subtracted from the same pixel of both frames, whichever way they face.
TEST_F(DudeFramesTest, HurtOverlayIsTheFlashFrameAtY65Unmirrored) {
    worldManager.inventoryFlags[INV_HANDGUN] = 1;
    worldManager.handgunAmmo = 20;
    dude.setup(legs, other, other, other, weapon, other, other, other, other, weapon);
    ASSERT_EQ(dude.inventory.current, INV_HANDGUN);
    dude.facing = 3; // lower row, mirrored
    dude.walkFrame = 9.5f;
    dude.reloading = true;
    dude.reloadFrame = 7.2f;
    dude.isHurt = true;
    dude.hurtFlash = 2.7f; // overlay frame 2 at (64, 65): red 40, green 65 + y, blue 8 x
    dude.composeFrames();
    // Top-left pixels: the body shows the reload frame 7 at (224, 160), the legs walk frame 9 at
    // (288, 32), both from their frames' right edge (blue 248).
    auto rgb = [](ALLEGRO_BITMAP* frameBitmap) {
        Rgba c = pixelAt(frameBitmap, 0, 0);
        return std::vector<int>{c.r, c.g, c.b};
    };
    EXPECT_EQ(rgb(dude.bodyBitmap), (std::vector<int>{140 - 40, 160 - 65, 248}));
    EXPECT_EQ(rgb(dude.legsBitmap), (std::vector<int>{180 - 40, 0, 248}));
}

// While a button is held the flamethrower and the guns show their attack frame between attacks
// too; any other weapon, or no button held, shows the walk frame.
TEST_F(DudeFramesTest, AHeldButtonShowsTheGunsAndTheFlamethrowersAttackFrame) {
    dude.setup(legs, weapon, weapon, weapon, weapon, weapon, weapon, weapon, weapon, weapon);
    struct Case {
        int weapon;
        bool held;
        std::pair<int, int> source; // frame column and source y of the body
    } cases[] = {
        {INV_FLAMETHROWER, true, {3, 64}}, {INV_HANDGUN, true, {3, 64}}, {INV_UZI, true, {3, 64}},
        {INV_FLAMETHROWER, false, {1, 0}}, {INV_KATANA, true, {1, 0}},
    };
    dude.facing = 0;
    dude.walkFrame = 1.5f;
    dude.attackFrame = 3.2f;
    for (const Case& c : cases) {
        SCOPED_TRACE(dude.inventory.items[c.weapon].name + (c.held ? " held" : ""));
        mouseDown = c.held;
        dude.inventory.current = c.weapon;
        dude.composeFrames();
        EXPECT_EQ(source(dude.bodyBitmap), c.source);
    }
    mouseDown = false;
}

// The hurt flash animates while the player stands still: the frames are composed anew at every
// update of the hurt window, with the overlay frame of the moment.
TEST_F(DudeFramesTest, TheHurtFlashAnimatesWhileThePlayerStandsStill) {
    ALLEGRO_BITMAP* white = al_create_bitmap(352, 192);
    al_set_target_bitmap(white);
    al_clear_to_color(al_map_rgb(255, 255, 255));
    dude.setup(legs, white, white, white, white, white, white, white, white, white);
    frame();
    frame();
    ASSERT_EQ(dude.moving, 0);
    dude.hurt(static_cast<int>(dude.x), static_cast<int>(dude.y), 1);
    dude.knockVX = dude.knockVY = 0; // held in place
    frame();
    std::vector<int> reds;
    for (int i = 0; i < 4; ++i) {
        frame(100);
        ASSERT_TRUE(dude.isHurt);
        ASSERT_EQ(dude.moving, 0);
        // White minus overlay frame n (red 20 n).
        EXPECT_NEAR(pixelAt(dude.bodyBitmap, 16, 16).r, 255 - 20 * static_cast<int>(dude.hurtFlash), 1);
        reds.push_back(pixelAt(dude.bodyBitmap, 16, 16).r);
    }
    EXPECT_LT(*std::min_element(reds.begin(), reds.end()), 255);
    dude.cleanup();
    al_destroy_bitmap(white);
}

// Each weapon in hand draws the body from its own sheet.
TEST_F(DudeFramesTest, EachWeaponDrawsTheBodyFromItsOwnSheet) {
    ALLEGRO_BITMAP* sheets[WEAPON_COUNT];
    for (int i = 0; i < WEAPON_COUNT; ++i) {
        sheets[i] = al_create_bitmap(352, 192);
        al_set_target_bitmap(sheets[i]);
        al_clear_to_color(al_map_rgba(10 + 20 * i, 0, 0, 255));
    }
    dude.setup(legs, sheets[INV_FIST], sheets[INV_BASEBALL_BAT], sheets[INV_CHAINSAW], sheets[INV_HANDGUN],
               sheets[INV_KATANA], sheets[INV_SHOTGUN], sheets[INV_MOLITOV], sheets[INV_FLAMETHROWER],
               sheets[INV_UZI]);
    for (int i = 0; i < WEAPON_COUNT; ++i) {
        SCOPED_TRACE(dude.inventory.items[i].name);
        dude.inventory.current = i;
        dude.composeFrames();
        EXPECT_EQ(pixelAt(dude.bodyBitmap, 16, 16).r, 10 + 20 * i);
    }
    dude.cleanup();
    for (ALLEGRO_BITMAP* b : sheets)
        al_destroy_bitmap(b);
}
} // namespace

namespace {
TEST_F(DudeFramesTest, SetupRestoresHealthByDifficultyAndSlowsNothingButTheDrunkFist) {
    struct Case {
        int difficulty;
        bool drunk;
        int health, fistPeriod, fistHitFrame;
    };
    for (Case c :
         {Case{DIFFICULTY_NORMAL, false, 100, 300, 5}, Case{DIFFICULTY_IMPOSSIBLE, true, 60, 180, 1}}) {
        userState.difficulty = c.difficulty;
        dude.drunk = c.drunk;
        dude.health = 3;
        dude.alive = false;
        dude.setup(legs, other, other, other, weapon, other, other, other, other, weapon);
        EXPECT_TRUE(dude.alive);
        EXPECT_EQ(dude.health, c.health);
        EXPECT_EQ(dude.inventory.items[INV_FIST].periodMs, c.fistPeriod);
        EXPECT_EQ(dude.inventory.items[INV_FIST].hitFrame, c.fistHitFrame);
        EXPECT_EQ(dude.knockVX, 0.0f); // the settling nudge is gone after the first update
        EXPECT_EQ(dude.powerup, -1);
    }
    dude.drunk = false;
    // A clean-up releases only what exists: a second one, or one after a failed set-up, is harmless.
    dude.cleanup();
    EXPECT_EQ(dude.legsBitmap, nullptr);
    EXPECT_EQ(dude.bodyBitmap, nullptr);
    EXPECT_EQ(dude.shadowBitmap, nullptr);
    dude.cleanup();
}
} // namespace

#include <allegro5/allegro_image.h>

#include <string>

namespace {
// Every frame the player's update can copy exists in the generated sheets: not fully transparent.
class DudeSheetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(al_init());
        ASSERT_TRUE(al_init_image_addon());
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    }
    static ALLEGRO_BITMAP* load(const std::string& name) {
        return al_load_bitmap((std::string(TEST_DATA_DIR) + "/" + name).c_str());
    }
    static bool drawn(ALLEGRO_BITMAP* sheet, int sx, int sy, int h = 32) {
        if (sx + 32 > al_get_bitmap_width(sheet) || sy + h > al_get_bitmap_height(sheet)) return false;
        for (int y = sy; y < sy + h; ++y)
            for (int x = sx; x < sx + 32; ++x)
                if (al_get_pixel(sheet, x, y).a > 0.0f) return true;
        return false;
    }
};

TEST_F(DudeSheetsTest, EveryFrameThePlayerReadsIsDrawn) {
    ALLEGRO_BITMAP* legs = load("dude_legs.png");
    ASSERT_NE(legs, nullptr);
    for (int n = 0; n <= 10; ++n) {
        EXPECT_TRUE(drawn(legs, 32 * n, 0) && drawn(legs, 32 * n, 32)) << "walk " << n;
        EXPECT_TRUE(drawn(legs, 32 * n, 65)) << "hurt overlay " << n;
    }
    EXPECT_TRUE(drawn(legs, 352, 0)) << "shadow";
    al_destroy_bitmap(legs);

    const char* sheets[WEAPON_COUNT] = {"dude_fist.png",         "dude_baseballbat.png", "dude_chainsaw.png",
                                        "dude_handgun.png",      "dude_katana.png",      "dude_shotgun.png",
                                        "dude_flamethrower.png", "dude_molitov.png",     "dude_uzi.png"};
    Inventory table;
    for (int w = 0; w <= WEAPON_COUNT; ++w) {
        std::string name = w < WEAPON_COUNT ? sheets[w] : "dude_puke.png"; // the drunk fist
        SCOPED_TRACE(name);
        ALLEGRO_BITMAP* sheet = load(name);
        ASSERT_NE(sheet, nullptr);
        const InventoryItem& item = table.items[w < WEAPON_COUNT ? w : INV_FIST];
        for (int row = 0; row < 2; ++row) {
            for (int n = 0; n <= 10; ++n)
                EXPECT_TRUE(drawn(sheet, 32 * n, 32 * row)) << "walk " << n;
            for (int n = 0; n <= static_cast<int>(item.attackEndFrame); ++n)
                EXPECT_TRUE(drawn(sheet, 32 * n, 64 + 32 * row)) << "attack " << n;
            int lastReload = item.name == "Handgun" ? 7 : (item.name == "Uzi" ? 6 : -1);
            for (int n = 0; n <= lastReload; ++n)
                EXPECT_TRUE(drawn(sheet, 32 * n, 128 + 32 * row)) << "reload " << n;
        }
        al_destroy_bitmap(sheet);
    }
}
// A hurt is heard, and a hurt that leaves exactly 0 health kills: death comes below 1.
TEST_F(DudeTest, AHurtIsHeardAndLeavingZeroHealthKills) {
    SoundSpy::install();
    for (int left : {1, 0}) {
        SCOPED_TRACE(left);
        SetUp();
        SoundSpy::clear();
        dude.health = 10;
        dude.hurt(0, 0, 10 - left);
        EXPECT_EQ(dude.health, left);
        EXPECT_EQ(dude.alive, left > 0);
        EXPECT_EQ(SoundSpy::heard(), std::vector<std::string>{"dude-hurt"});
    }
    SoundSpy::uninstall();
}

} // namespace
