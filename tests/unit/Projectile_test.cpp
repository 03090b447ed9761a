// Projectiles: the slot ring, every type's flight and look, the move with its height test, edge
// and cell registration, the hits on entering a cell, hostile missiles, and landing by type.
#include <cmath>
#include <string>
#include <utility>

#include "CombatFixture.h"

namespace {

class ProjectileTest : public CombatFixture {
  protected:
    // The world point of a cell.
    static float cx(int col, int row) { return static_cast<float>(worldGrid[col][row].screenX); }
    static float cy(int col, int row) { return static_cast<float>(worldGrid[col][row].screenY); }
    // Ticks of the projectile manager, ms apart.
    static void ticks(int n, int ms = 16) {
        for (int i = 0; i < n; ++i) {
            ManualClock::advance(ms);
            frameTime = static_cast<float>(ms) / 1000.0f;
            projectileManager.update();
        }
    }
    static int inFlight() { return static_cast<int>(projectileManager.inFlight.size()); }
    // A shot that stays in the air and barely moves.
    int hover(int type, int col, int row) {
        return projectileManager.addProjectile(type, cx(col, row), cy(col, row), 30.0f, 0.0f, 0.0f, 0.0f,
                                               false);
    }
};

TEST_F(ProjectileTest, SlotsAreTakenAfterTheLastOneAndAFullPoolRefusesAndKeepsTheCursor) {
    EXPECT_EQ(hover(PROJ_BONUS_SHOT, 30, 40), 1); // the slot after the cursor comes first
    EXPECT_EQ(hover(PROJ_BONUS_SHOT, 30, 40), 2);
    projectilePool[1].land();
    ticks(1);
    EXPECT_EQ(hover(PROJ_BONUS_SHOT, 30, 40), 3); // a freed slot behind the cursor waits its turn
    curProjectile = 148;
    EXPECT_EQ(hover(PROJ_BONUS_SHOT, 30, 40), 149);
    EXPECT_EQ(hover(PROJ_BONUS_SHOT, 30, 40), 0); // wraps
    EXPECT_EQ(hover(PROJ_BONUS_SHOT, 30, 40), 1);

    while (hover(PROJ_BONUS_SHOT, 30, 40) >= 0) {
    }
    EXPECT_EQ(inFlight(), PROJECTILE_POOL_SIZE);
    int32_t cursor = curProjectile;
    EXPECT_EQ(hover(PROJ_MOLITOV, 30, 40), -1);
    EXPECT_EQ(curProjectile, cursor);
    EXPECT_EQ(inFlight(), PROJECTILE_POOL_SIZE);

    // With only the cursor's own slot free, it is taken, last.
    projectilePool[cursor].land();
    ticks(1);
    EXPECT_EQ(hover(PROJ_BONUS_SHOT, 30, 40), cursor);
}

TEST_F(ProjectileTest, UnusedTypesAndKnockedTilesNamingNoLoadedTileAreRefusedWithoutASlotInFlight) {
    struct Case {
        int type, extra;
    };
    const Case refused[] = {{3, 0},
                            {6, 0},
                            {19, 0},
                            {-1, 0},
                            {26, 0},
                            {PROJ_KNOCKED_TILE, -1},
                            {PROJ_KNOCKED_TILE, TILE_UNLOADED + 1}, // not below the tile count
                            {PROJ_KNOCKED_TILE, 400},
                            {PROJ_KNOCKED_TILE, TILE_UNLOADED},
                            {PROJ_KNOCKED_TILE, 7}}; // never defined
    for (const Case& c : refused) {
        SCOPED_TRACE(std::to_string(c.type) + " / " + std::to_string(c.extra));
        EXPECT_EQ(projectileManager.addProjectile(c.type, 300, 100, 16, 1, 0, 10, false, nullptr, c.extra),
                  -1);
        EXPECT_EQ(inFlight(), 0);
        for (const Projectile& p : projectilePool)
            EXPECT_FALSE(p.active);
    }
    ticks(2); // nothing left behind to update
    EXPECT_GE(projectileManager.addProjectile(PROJ_KNOCKED_TILE, 300, 100, 16, 1, 0, 10, false, nullptr,
                                              TILE_GLASS),
              0);
}

TEST_F(ProjectileTest, EachTypeFliesAndLooksAsItsRowSays) {
    struct Case {
        int type;
        float speed;     // ground speed for a caller's speed of 1 (r = 0.5 gives no jitter)
        bool spins;      // the tween drives the angle
        float from, end; // tween values (r = 0.5)
        int ms;          // tween duration (r = 0.5)
        bool loop;
        int w, h, offX, offY, row;
    };
    const Case cases[] = {
        {PROJ_MOLITOV, 1, false, 0, 7.9f, 600, true, 16, 16, -8, -8, 0},
        {PROJ_BOSS_SHOT_1, 110, false, 0, 6.9f, 200, true, 16, 16, -8, -8, 16},
        {PROJ_FLAME, 120, false, 1.5f, 27.9f, 400, false, 16, 32, -8, -16, 0},
        {PROJ_BOSS_SHOT_3, 100, false, 0, 7.9f, 200, true, 16, 16, -8, -8, 64},
        {PROJ_BOSS_SHOT_7, 110, false, 0, 5.0f, 200, true, 16, 16, -8, -8, 80},
        {PROJ_PUKE_1, 100, false, 0, 6.9f, 500, true, 16, 16, -8, -8, 112},
        {PROJ_PUKE_2, 100, false, 0, 6.9f, 500, true, 16, 16, -8, -8, 128},
        {PROJ_PUKE_3, 100, false, 0, 6.9f, 500, true, 16, 16, -8, -8, 144},
        {PROJ_BOSS_SHOT_8, 90, false, 0, 7.9f, 200, true, 16, 16, -8, -8, 160},
        {PROJ_BOSS_SHOT_2A, 100, false, 0, 6.9f, 500, true, 16, 16, -8, -8, 176},
        {PROJ_BOSS_SHOT_2B, 100, false, 0, 6.9f, 500, true, 16, 16, -8, -8, 192},
        {PROJ_BOSS_SHOT_2C, 100, false, 0, 6.9f, 500, true, 16, 16, -8, -8, 208},
        {PROJ_BOSS_SHOT_9, 150, false, 0, 3.9f, 200, true, 16, 16, -8, -8, 224},
        {PROJ_SPAWN_ZOMBIE, 60, false, 0, 7.9f, 500, true, 32, 32, -16, -16, 240},
        {PROJ_BOSS_SHOT_10, 130, false, 0, 7.9f, 200, true, 16, 16, -8, -8, 272},
        {PROJ_BONUS_SHOT, 160, false, 0, 1.9f, 200, true, 16, 16, -8, -8, 288},
        {PROJ_GIB, 5.5f, true, 0, 0.0f, 2400, false, 32, 32, 0, 0, 0},
        {PROJ_FOAM, 80, false, 1.5f, 10.0f, 500, false, 16, 32, -8, -16, 320},
        {PROJ_MEETING_THROW, 150, true, 0, 0.0f, 2400, false, 16, 16, -8, -8, 0},
        {PROJ_DUDE_PUKE_1, 110, false, 0, 6.9f, 200, true, 16, 16, -8, -8, 112},
        {PROJ_DUDE_PUKE_2, 110, false, 0, 6.9f, 200, true, 16, 16, -8, -8, 128},
        {PROJ_DUDE_PUKE_3, 110, false, 0, 6.9f, 200, true, 16, 16, -8, -8, 144},
        {PROJ_KNOCKED_TILE, 120, true, 0, 65.0f, 4000, false, 16, 24, -8, -12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        scriptRandom({16384}); // r = 0.50002: the jitters vanish, random ends sit mid-range
        int slot = projectileManager.addProjectile(c.type, 300, 100, 16, 1.0f, -2.0f, 5.0f, false,
                                                   zombieSheet, c.type == PROJ_KNOCKED_TILE ? TILE_WOOD : 1);
        ASSERT_GE(slot, 0);
        const Projectile& p = projectilePool[slot];
        EXPECT_NEAR(p.vx, c.speed, 0.01f);
        EXPECT_NEAR(p.vy, -2.0f * c.speed, 0.01f);
        EXPECT_EQ(p.vz, 5.0f); // the vertical speed is the caller's
        EXPECT_EQ(p.spriteW, c.w);
        EXPECT_EQ(p.spriteH, c.h);
        EXPECT_EQ(p.drawOffsetX, c.offX);
        EXPECT_EQ(p.drawOffsetY, c.offY);
        if (!c.spins) {
            EXPECT_EQ(p.spriteRow, c.row);
        }
        EXPECT_EQ(p.tween.floatTarget, c.spins ? &p.angle : &p.frame);
        EXPECT_NEAR(p.tween.from, c.from, 0.01f);
        EXPECT_NEAR(p.tween.to, c.end, 0.01f);
        EXPECT_NEAR(p.tween.durationMs, c.ms, 1);
        EXPECT_EQ(p.tween.loop != 0, c.loop);
        // The sheet: flames draw from the flame strip, gibs and the meeting throw from their own piece.
        if (c.type == PROJ_FLAME)
            EXPECT_EQ(p.bitmap, flames);
        else if (c.type == PROJ_GIB || c.type == PROJ_MEETING_THROW)
            EXPECT_TRUE(p.bitmap && p.ownsBitmap && al_get_parent_bitmap(p.bitmap) != nullptr);
        else if (c.type == PROJ_KNOCKED_TILE)
            EXPECT_EQ(p.bitmap, tileDefs[TILE_WOOD].bitmap);
        else
            EXPECT_EQ(p.bitmap, particles);
        projectileManager.cleanup();
    }
    unscriptRandom();

    // The random parts: flames and foam spread by up to 0.3 per axis and start at frame 3r; gibs
    // spread by 0.8 and spin up to 22 radians either way for 0.4 to 4.4 s.
    scriptRandom({32767});
    const Projectile& flame =
        projectilePool[projectileManager.addProjectile(PROJ_FLAME, 300, 100, 16, 0, 0, 0, false)];
    EXPECT_NEAR(flame.vx, 0.3f, 1e-4f);
    EXPECT_NEAR(flame.tween.from, 3.0f, 1e-4f);
    scriptRandom({0});
    const Projectile& gib = projectilePool[projectileManager.addProjectile(PROJ_GIB, 300, 100, 16, 0, 0, 0,
                                                                           false, zombieSheet, 2)];
    EXPECT_NEAR(gib.vx, -0.8f, 1e-4f);
    EXPECT_NEAR(gib.tween.to, -22.0f, 1e-4f);
    EXPECT_EQ(gib.tween.durationMs, 400);
    EXPECT_EQ(gib.spriteX, 736); // pieces 2 and 3 come from the second column
    unscriptRandom();
}

TEST_F(ProjectileTest, AProjectileMovesRegistersInItsCellAndLandsOnTallCellsAndAtTheEdge) {
    // Flying right at 16 px/s, 1 s a tick: one column per tick. Its cell is (trunc(x / 16), trunc(y / 4)).
    const float x0 = 488, y = 162;
    int slot = projectileManager.addProjectile(PROJ_BONUS_SHOT, x0, y, 30, 0.1f, 0, 0, false);
    Projectile& p = projectilePool[slot];
    const int row = rowOf(y), col = colOf(x0);
    ticks(1, 1000);
    EXPECT_EQ(p.cellX, col + 1);
    EXPECT_EQ(p.cellY, row);
    EXPECT_EQ(worldGrid[col + 1][row].projectileSlots[0], slot);
    ticks(1, 1000);
    EXPECT_EQ(p.cellX, col + 2);
    EXPECT_NE(worldGrid[col + 1][row].projectileSlots[0], slot); // unregistered from the cell it left
    EXPECT_EQ(worldGrid[col + 2][row].projectileSlots[0], slot);

    // A cell taller than the shot stops it where it is.
    setHeight(col + 3, row, 31);
    float x = p.x;
    ticks(1, 1000);
    EXPECT_FALSE(p.active);
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(inFlight(), 0); // dropped from the list in the same tick

    // Past the map's east edge (x 1584 is column 99) it lands at its last point.
    slot = projectileManager.addProjectile(PROJ_BONUS_SHOT, 1580, 200, 30, 0.05f, 0, 0, false);
    ticks(1, 1000);
    EXPECT_FALSE(projectilePool[slot].active);
    EXPECT_FLOAT_EQ(projectilePool[slot].x, 1580);
    // Above the top edge likewise.
    slot = projectileManager.addProjectile(PROJ_BONUS_SHOT, 200, 2, 30, 0, -0.05f, 0, false);
    ticks(1, 1000);
    EXPECT_FALSE(projectilePool[slot].active);
    EXPECT_FLOAT_EQ(projectilePool[slot].y, 2);
}

TEST_F(ProjectileTest, GravityPullsABottleDownUntilItLands) {
    int slot = projectileManager.addProjectile(PROJ_MOLITOV, cx(30, 40), cy(30, 40), 22, 0, 0, 30, true);
    Projectile& p = projectilePool[slot];
    float top = p.z;
    int n = 0;
    while (p.active && n < 200) {
        ticks(1);
        top = std::max(top, p.z);
        ++n;
    }
    EXPECT_GT(top, 22.0f); // it rose first
    EXPECT_FALSE(p.active);
    EXPECT_GT(n, 20);
    EXPECT_LT(n, 200);
}

TEST_F(ProjectileTest, AShotHitsOnEnteringACellAndOnTheNextMoveThenNoMore) {
    // A bonus shot (35 damage, radius 20) creeping from column 30 into 31, past a zombie.
    const float x0 = 495.5f, y = 164;
    Zombie& z = zombieAt(0, 31, 40, 505, y);
    int slot = projectileManager.addProjectile(PROJ_BONUS_SHOT, x0, y, 30, 0.05f, 0, 0, false);
    Projectile& p = projectilePool[slot];
    p.prevCellX = p.cellX = colOf(x0); // as if it had flown there
    p.prevCellY = p.cellY = rowOf(y);
    p.moved = true;
    std::vector<int> damage;
    for (int i = 0; i < 4; ++i) {
        int before = damageTaken(z);
        ticks(1, 100); // 0.8 px a tick, slower than the 50 ms a cell rests between hits
        damage.push_back(damageTaken(z) - before);
    }
    EXPECT_EQ(p.cellX, 31);
    EXPECT_EQ(damage, (std::vector<int>{35, 35, 0, 0}));
}

TEST_F(ProjectileTest, HostileMissilesHurtThePlayerWithinTheBossReachExceptDuringTheHurtWindow) {
    boss.contactRadius = 12;
    boss.projectileDamage = 7;
    struct Case {
        int type;
        float offset;    // the missile's distance from the player when it enters the player's cell
        bool hurtWindow; // the player is still hurt
        int damage;      // health lost
        bool landsOnHit;
    };
    const Case cases[] = {
        {PROJ_BOSS_SHOT_1, 5, false, 7, true},     {PROJ_BOSS_SHOT_3, 5, false, 7, true},
        {PROJ_BOSS_SHOT_8, 5, false, 7, false},    {PROJ_PUKE_2, 5, false, 7, false},
        {PROJ_MEETING_THROW, 5, false, 25, false}, {PROJ_BOSS_SHOT_1, 12, false, 0, false},
        {PROJ_BOSS_SHOT_1, 5, true, 0, false},     {PROJ_BONUS_SHOT, 5, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " at " + std::to_string(c.offset));
        reset();
        boss.contactRadius = 12;
        boss.projectileDamage = 7;
        dude.isHurt = c.hurtWindow;
        dude.hurtUntilMs = clockAdd(readGameClock(), 10000);
        int slot = projectileManager.addProjectile(c.type, dude.x - c.offset, dude.y, 30, 0.0f, 0, 0, false);
        Projectile& p = projectilePool[slot];
        p.cellX = p.prevCellX = 5; // entering the player's cell from elsewhere
        p.cellY = p.prevCellY = 5;
        p.moved = true;
        ticks(1, 16);
        EXPECT_EQ(100 - dude.health, c.damage);
        EXPECT_EQ(!p.active, c.landsOnHit);
    }
    reset();

    // A fixture's puke in a run without a boss: 10 px and no damage, but the hurt window starts.
    int slot = projectileManager.addProjectile(PROJ_PUKE_1, dude.x - 9, dude.y, 30, 0.0f, 0, 0, false);
    projectilePool[slot].cellX = projectilePool[slot].prevCellX = 5;
    projectilePool[slot].moved = true;
    ticks(1, 16);
    EXPECT_EQ(dude.health, 100);
    EXPECT_TRUE(dude.isHurt);
}

TEST_F(ProjectileTest, ABottleBlastsWithTheWeaponInHandAtLandingScorchesTheFloorAndShakes) {
    // Thrown with the molotov, landing after a switch to the fist: the fist's damage and reach.
    dude.inventory.items[INV_FIST].owned = true;
    dude.inventory.current = INV_FIST;
    const InventoryItem& fist = dude.inventory.items[INV_FIST];
    Zombie& near = zombieAt(0, 40, 40, cx(40, 40) + 2, cy(40, 40));
    Zombie& far = zombieAt(1, 44, 40, cx(40, 40) + fist.hitRadius + 20, cy(40, 40));
    // Dropped below the floor: it lands on its first move.
    int slot = projectileManager.addProjectile(PROJ_MOLITOV, cx(40, 40), cy(40, 40), -1, 0, 0, 0, true);
    ASSERT_GE(slot, 0);
    ALLEGRO_COLOR before =
        al_get_pixel(floor, static_cast<int>(cx(40, 40)) + 10, static_cast<int>(cy(40, 40)) + 20);
    ticks(1);
    EXPECT_FALSE(projectilePool[slot].active);
    EXPECT_EQ(damageTaken(near), fist.damage);
    EXPECT_EQ(damageTaken(far), 0);
    EXPECT_TRUE(near.onFire == false);      // the fist does not set zombies alight
    EXPECT_TRUE(worldGrid[40][40].burning); // but the blast ignites the cells
    EXPECT_TRUE(explosion.running);
    EXPECT_EQ(explosion.cellX, colOf(cx(40, 40)));
    EXPECT_EQ(explosion.cellY, rowOf(cy(40, 40)));
    EXPECT_TRUE(camera.shaking);
    EXPECT_EQ(SoundSpy::heard().front(), "molitov");
    // The scorch mark (particles' region at (160, 0)) lands at floor point (x - 30, y).
    ALLEGRO_COLOR after =
        al_get_pixel(floor, static_cast<int>(cx(40, 40)) + 10, static_cast<int>(cy(40, 40)) + 20);
    EXPECT_FALSE(same(before, after));
    EXPECT_TRUE(same(after, al_map_rgb(200, 200, 200)));
    EXPECT_EQ(dude.health, 100); // molotov damage to the player is off

    // With it on, the player within 35 px on both axes takes 15.
    reset();
    userState.molitovDamageEnabled = true;
    userState.camShakeEnabled = false;
    projectileManager.addProjectile(PROJ_MOLITOV, dude.x + 34, dude.y - 34, -1, 0, 0, 0, true);
    ticks(1);
    EXPECT_EQ(dude.health, 85);
    EXPECT_FALSE(camera.shaking);
}

TEST_F(ProjectileTest, LandingLeavesItsMarkByType) {
    struct Case {
        const char* what;
        int type, extra;
        std::vector<std::string> splatters;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {"gib", PROJ_GIB, 0, {"blood"}, {}},
        {"glass tile", PROJ_KNOCKED_TILE, TILE_GLASS, {"glass", "glass"}, {"glass"}},
        {"grey glass tile", PROJ_KNOCKED_TILE, TILE_GREYGLASS, {"glass", "grey"}, {"glass"}},
        {"water tile", PROJ_KNOCKED_TILE, TILE_WATER, {"glass", "grey", "glass", "grey"}, {"glass", "car"}},
        {"grey tile", PROJ_KNOCKED_TILE, TILE_GREY, {"grey", "grey", "grey"}, {"grey", "car"}},
        {"wood tile", PROJ_KNOCKED_TILE, TILE_WOOD, {"wood", "wood", "wood"}, {"wood"}},
        {"sparks tile", PROJ_KNOCKED_TILE, TILE_SPARKS, {"sparks", "sparks", "sparks"}, {"sparks", "car"}},
        {"metal tile", PROJ_KNOCKED_TILE, TILE_METAL, {"sparks", "grey"}, {"car"}},
        {"other tile", PROJ_KNOCKED_TILE, TILE_NONE, {}, {}},
        {"player's puke", PROJ_DUDE_PUKE_2, 0, {}, {"squish"}},
        {"boss shot", PROJ_BOSS_SHOT_8, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        scriptRandom({16384}); // every splatter gets a drawable row
        // Thrown low at a tall cell: it lands on the first move, on the cell it was launched in.
        const float x = 808, y = 244;
        setHeight(colOf(x), rowOf(y), 40);
        int slot = projectileManager.addProjectile(c.type, x, y, 5, 0, 0, 0, false, zombieSheet, c.extra);
        ASSERT_GE(slot, 0);
        ALLEGRO_COLOR before = al_get_pixel(floor, 808 + 32, 244 + 32 - 5);
        ticks(1);
        EXPECT_FALSE(projectilePool[slot].active);
        EXPECT_EQ(splattersOn(colOf(x), rowOf(y)), c.splatters);
        EXPECT_EQ(SoundSpy::heard(), c.sounds);
        // A landing is heard in the centre. The spy lets tile sounds come from a side (a hit
        // tile's do), so the pan is checked here.
        EXPECT_EQ(SoundSpy::pans(), std::vector<float>(c.sounds.size(), 0.0f));
        ALLEGRO_COLOR after = al_get_pixel(floor, 808 + 32, 244 + 32 - 5);
        if (c.type == PROJ_KNOCKED_TILE) // the tile's damaged picture is stamped where it fell
            EXPECT_TRUE(same(after, al_map_rgb(255, 0, 255)));
        else if (c.type == PROJ_GIB)
            EXPECT_TRUE(same(after, al_map_rgb(0, 160, 0)));
        else
            EXPECT_TRUE(same(after, before));
        unscriptRandom();
    }
}

TEST_F(ProjectileTest, ASlotReusedFromAFarFlightLandsWhereItIsNotWhereTheLastFlightEnded) {
    // The slot's previous flight ended far away.
    int slot = projectileManager.addProjectile(PROJ_GIB, 1288, 362, 30, 0, 0, 0, false, zombieSheet, 0);
    ticks(1);
    ASSERT_EQ(projectilePool[slot].cellX, 80);
    projectileManager.cleanup();
    curProjectile = slot - 1;

    // The next flight starts too low for its first cell and lands at once.
    const float x = 328, y = 122;
    setHeight(colOf(x), rowOf(y), 40);
    scriptRandom({16384});
    ASSERT_EQ(projectileManager.addProjectile(PROJ_GIB, x, y, 2, 0, 0, 0, false, zombieSheet, 0), slot);
    ticks(1);
    EXPECT_EQ(splattersOn(colOf(x), rowOf(y)), std::vector<std::string>{"blood"});
    EXPECT_TRUE(splattersOn(80, 90).empty());
    // A launch beyond the map's edge lands inside the grid too.
    EXPECT_GE(projectileManager.addProjectile(PROJ_GIB, -50, 900, 30, 0, 0, 0, false, zombieSheet, 0), 0);
    ticks(1);
    unscriptRandom();
    EXPECT_EQ(splattersOn(0, 99), std::vector<std::string>{"blood"});
}

TEST_F(ProjectileTest, FoamPutsOutFiresAroundItsWayIgnoresWallsAndVanishesAfterHalfASecond) {
    for (int c = 28; c <= 36; ++c)
        for (int r = 38; r <= 44; ++r)
            worldGrid[c][r].burning = 1;
    const float x0 = 500, y = 166; // column 31, row 41
    setHeight(32, 41, 50);         // a wall in its way
    Zombie& z = zombieAt(0, 32, 41, 512, y);
    int slot = projectileManager.addProjectile(PROJ_FOAM, x0, y, 10, 2.0f, 0, 0, false);
    Projectile& p = projectilePool[slot];
    ticks(1, 100); // 16 px on: into column 32, the wall's
    EXPECT_TRUE(p.active);
    EXPECT_EQ(p.cellX, 32);
    for (int c = 31; c <= 33; ++c)
        for (int r = 40; r <= 42; ++r)
            EXPECT_FALSE(worldGrid[c][r].burning) << c << "," << r;
    EXPECT_TRUE(worldGrid[34][41].burning);
    EXPECT_TRUE(worldGrid[32][43].burning);
    EXPECT_EQ(damageTaken(z), 0);
    ticks(3, 100);
    EXPECT_TRUE(p.active);
    ticks(2, 100);
    EXPECT_FALSE(p.active);
}

TEST_F(ProjectileTest, CleanupReleasesEverySlotAndItsOwnPieces) {
    int gib = projectileManager.addProjectile(PROJ_GIB, 300, 100, 30, 0, 0, 0, false, zombieSheet, 3);
    int table = projectileManager.addProjectile(PROJ_MEETING_THROW, 300, 100, 30, 0, 0, 0, false);
    ASSERT_NE(projectilePool[gib].bitmap, nullptr);
    ASSERT_NE(projectilePool[table].bitmap, nullptr);
    projectileManager.cleanup();
    EXPECT_EQ(inFlight(), 0);
    EXPECT_EQ(projectilePool[gib].bitmap, nullptr);
    EXPECT_EQ(projectilePool[table].bitmap, nullptr);
    EXPECT_FALSE(projectilePool[gib].active);
    projectileManager.cleanup(); // a second clean-up frees nothing twice
    EXPECT_EQ(inFlight(), 0);
    EXPECT_EQ(projectilePool[gib].bitmap, nullptr);
    int active = 0;
    for (const Projectile& p : projectilePool)
        active += p.active ? 1 : 0;
    EXPECT_EQ(active, 0);
    // The next level launches into the emptied pool as usual.
    int next = projectileManager.addProjectile(PROJ_GIB, 300, 100, 30, 0, 0, 0, false, zombieSheet, 1);
    ASSERT_GE(next, 0);
    EXPECT_TRUE(projectilePool[next].active);
    EXPECT_NE(projectilePool[next].bitmap, nullptr);
    EXPECT_EQ(inFlight(), 1);
}

TEST_F(ProjectileTest, DrawsTheFrameOfItsRowAtItsHeight) {
    ALLEGRO_BITMAP* sheet = solid(320, 384, al_map_rgba(0, 0, 0, 0));
    al_set_clipping_rectangle(48, 128, 16, 16); // frame 3 of row 128
    al_clear_to_color(al_map_rgb(255, 0, 0));
    al_reset_clipping_rectangle();
    projectileManager.particles = sheet;
    int slot = projectileManager.addProjectile(PROJ_PUKE_2, 100, 100, 20, 0, 0, 0, false);
    Projectile& p = projectilePool[slot];
    p.frame = 3.5f;
    ALLEGRO_BITMAP* target = solid(200, 200, al_map_rgb(0, 0, 0));
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
    p.draw();
    // Its top-left sits at (x - 8, y - z - 8).
    EXPECT_TRUE(same(al_get_pixel(target, 92, 72), al_map_rgb(255, 0, 0)));
    EXPECT_TRUE(same(al_get_pixel(target, 107, 87), al_map_rgb(255, 0, 0)));
    EXPECT_TRUE(same(al_get_pixel(target, 108, 88), al_map_rgb(0, 0, 0)));
    EXPECT_TRUE(same(al_get_pixel(target, 91, 72), al_map_rgb(0, 0, 0)));
    projectileManager.cleanup();
    al_destroy_bitmap(target);
    al_destroy_bitmap(sheet);
}

// A flame's hit sets fire: the cells it reaches burn, and the zombies it hits too while the player
// holds a weapon that burns; a bonus shot crossing the same way sets none.
TEST_F(ProjectileTest, AFlamesHitSetsFire) {
    struct Case {
        const char* name;
        int type, weapon;
        bool cellBurns, zombieBurns;
    };
    const Case cases[] = {
        {"flame, flamethrower in hand", PROJ_FLAME, INV_FLAMETHROWER, true, true},
        {"flame, fist in hand", PROJ_FLAME, INV_FIST, true, false},
        {"bonus shot", PROJ_BONUS_SHOT, INV_FLAMETHROWER, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        scriptRandom({16384}); // no jitter
        dude.inventory.current = c.weapon;
        // Creeping from column 30 into 31, past a zombie; cell (30, 40)'s point is (496, 164).
        const float x0 = 495.5f, y = 164;
        Zombie& z = zombieAt(0, 31, 40, 505, y);
        int slot = projectileManager.addProjectile(c.type, x0, y, 30, 0.05f, 0, 0, false);
        Projectile& p = projectilePool[slot];
        p.prevCellX = p.cellX = colOf(x0); // as if it had flown there
        p.prevCellY = p.cellY = rowOf(y);
        p.moved = true;
        ticks(1, 100);
        ASSERT_EQ(p.cellX, 31);
        EXPECT_GT(damageTaken(z), 0);
        EXPECT_EQ(worldGrid[30][40].burning != 0, c.cellBurns);
        EXPECT_EQ(z.onFire != 0, c.zombieBurns);
        unscriptRandom();
    }
}

// A spawn missile lobbed from the boss hatches a zombie of type 1 where it lands; a landing cell
// that already holds a zombie refuses it, as any start there would be refused.
TEST_F(ProjectileTest, ALandedSpawnMissileHatchesItsZombie) {
    auto fly = [this](std::string& log) {
        int slot =
            projectileManager.addProjectile(PROJ_SPAWN_ZOMBIE, cx(30, 40), cy(30, 40), 12, 1, 0, 30, true);
        Projectile& p = projectilePool[slot];
        log = captureStdout([&] {
            for (int i = 0; i < 300 && p.active; ++i)
                ticks(1);
        });
        EXPECT_FALSE(p.active);
        return std::make_pair(p.cellX, p.cellY);
    };
    scriptRandom({16384});
    std::string log;
    int total = zombieTotalCount;
    auto [col, row] = fly(log);
    EXPECT_GT(col, 31) << "it flew before it landed";
    EXPECT_NE(log.find(" NOTHING ON " + std::to_string(col) + " , " + std::to_string(row) + "\n"),
              std::string::npos)
        << log;
    ASSERT_EQ(zombieTotalCount, total + 1);
    const Zombie& hatched = zombiePool[curZombie];
    EXPECT_TRUE(hatched.active);
    EXPECT_EQ(hatched.type, ZOMBIE_TYPE_1);

    reset();
    scriptRandom({16384});
    worldGrid[col][row].addZombie(200);
    total = zombieTotalCount;
    auto landed = fly(log);
    EXPECT_EQ(landed, std::make_pair(col, row));
    EXPECT_NE(log.find(" already zombies here.\n"), std::string::npos) << log;
    EXPECT_EQ(zombieTotalCount, total);
    unscriptRandom();
}

// The player's own shots hit like small blasts on entering a cell: a bonus shot or puke 35 within
// 20 pixels, a knocked-off tile 45 within 28.
TEST_F(ProjectileTest, ThePlayersShotsHitByTheirTypesDamageAndReach) {
    struct Case {
        const char* name;
        int type, extra, damage, reach;
    } cases[] = {
        {"bonus shot", PROJ_BONUS_SHOT, 0, 35, 20},
        {"puke", PROJ_DUDE_PUKE_3, 0, 35, 20},
        {"knocked-off tile", PROJ_KNOCKED_TILE, TILE_GLASS, 45, 28},
    };
    for (const Case& c : cases) {
        for (int beyond : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.name << (beyond ? " just out of reach" : " at its reach"));
            reset();
            scriptRandom({16384});
            const float x0 = 495.5f, y = 164; // creeping from column 30 into 31
            float zx = x0 + static_cast<float>(c.reach + beyond) + 0.5f;
            Zombie& z = zombieAt(0, colOf(zx), 40, zx, y);
            int slot =
                projectileManager.addProjectile(c.type, x0, y, 30, 0.01f, 0, 0, false, nullptr, c.extra);
            ASSERT_GE(slot, 0);
            Projectile& p = projectilePool[slot];
            p.prevCellX = p.cellX = colOf(x0);
            p.prevCellY = p.cellY = rowOf(y);
            p.moved = true;
            p.vx = 10; // 1 px a tick, whatever the type's speed
            ticks(1, 100);
            ASSERT_EQ(p.cellX, 31);
            EXPECT_EQ(damageTaken(z), beyond ? 0 : c.damage);
            unscriptRandom();
        }
    }
}

// Height by type over one 100 ms move: gravity takes 100 px/s from the rise speed and moves three
// times the speed; a knocked-off tile falls at half that, with or without the flag; without
// gravity the rise speed is kept and moves once.
TEST_F(ProjectileTest, EachTypeRisesAndFallsByItsGravity) {
    struct Case {
        const char* name;
        int type, extra;
        bool gravity;
        float vz, z; // after the move, from z 30 and vz 20
    } cases[] = {
        {"bottle", PROJ_MOLITOV, 0, true, 10, 33},
        {"zombie egg", PROJ_SPAWN_ZOMBIE, 0, true, 10, 33},
        {"knocked-off tile", PROJ_KNOCKED_TILE, TILE_WOOD, false, 15, 34.5f},
        {"boss shot", PROJ_BOSS_SHOT_8, 0, false, 20, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        scriptRandom({16384});
        int slot = projectileManager.addProjectile(c.type, cx(30, 40), cy(30, 40), 30, 0, 0, 20, c.gravity,
                                                   nullptr, c.extra);
        ASSERT_GE(slot, 0);
        ticks(1, 100);
        EXPECT_NEAR(projectilePool[slot].vz, c.vz, 1e-3);
        EXPECT_NEAR(projectilePool[slot].z, c.z, 1e-3);
        unscriptRandom();
    }
}

// A bottle's blast shakes the camera from 2 to 0 over 400 ms and, on a dark level, lifts the
// darkness, which fades back in over 800 ms.
TEST_F(ProjectileTest, ABottlesBlastShakesAndLiftsTheDarkness) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "lit");
        reset();
        lightLevel(dark);
        projectileManager.addProjectile(PROJ_MOLITOV, cx(40, 40), cy(40, 40), -1, 0, 0, 0, true);
        ticks(1);
        expectBlastOnTheView(2.0f, 400, dark);
        flashlight = false;
    }
}

} // namespace
