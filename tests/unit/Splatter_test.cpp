// Splatter: the ring, the kinds and their rows, the animation and its bake into the floor; hit
// tiles: the 20 ms rest, cover and chain hits, ignition, the reaction of every material by hit
// count, and the car that blows up at its tenth hit, once.
#include <algorithm>
#include <utility>

#include "CombatFixture.h"

namespace {

class SplatterTest : public CombatFixture {
  protected:
    // Every splatter kind started since the pool was last emptied, in start order.
    static std::vector<std::string> started() {
        std::vector<std::string> kinds;
        for (int i = 1; i <= SPLATTER_POOL_SIZE; ++i) {
            const Splatter& s = splatterPool[i % SPLATTER_POOL_SIZE];
            if (s.active) kinds.push_back(s.kind);
        }
        return kinds;
    }
    static void emptyPool() {
        for (Splatter& s : splatterPool)
            s = Splatter();
        splatterManager.cursor = 0;
    }
    static std::string joined(const std::vector<std::string>& v) {
        std::string s;
        for (const std::string& w : v)
            s += (s.empty() ? "" : ",") + w;
        return s;
    }
    // One hit on a cell ms after the last one.
    static void hitAfter(int ms, int col, int row, bool chain = true, bool ignite = false) {
        ManualClock::advance(ms);
        readGameClock();
        splatterManager.hitTile(col, row, ignite, chain);
    }
    // One hit after a pause long enough for the cell and for every sound's rate limit.
    static void hitAfterPause(int col, int row, bool chain = true, bool ignite = false) {
        SoundSpy::resetLimits();
        hitAfter(250, col, row, chain, ignite);
    }
    // Fills a sheet's (column, row) frame with a colour of its own.
    static void paintCell(ALLEGRO_BITMAP* sheet, int col, int row, ALLEGRO_COLOR c) {
        fillRect(sheet, col * 32, row * 32, 32, 32, c);
    }
};

TEST_F(SplatterTest, TheRingStartsAtSlotOneWrapsAndMovesOnEvenForUnknownKinds) {
    splatterManager.addSplatter(10, 20, "blood");
    EXPECT_TRUE(splatterPool[1].active);
    EXPECT_EQ(splatterPool[1].slot, 1);
    splatterManager.addSplatter(10, 20, "ketchup"); // the cursor moves, nothing starts
    EXPECT_EQ(splatterManager.cursor, 2);
    EXPECT_FALSE(splatterPool[2].active);
    splatterManager.addSplatter(-1, 20, "blood"); // off the grid: not even the cursor moves
    splatterManager.addSplatter(10, 100, "blood");
    EXPECT_EQ(splatterManager.cursor, 2);

    splatterManager.cursor = 248;
    splatterManager.addSplatter(11, 20, "wood");
    splatterManager.addSplatter(12, 20, "wood");
    EXPECT_EQ(splatterManager.cursor, 0);
    EXPECT_TRUE(splatterPool[249].active);
    EXPECT_EQ(splatterPool[0].cellX, 12);
    // The next one replaces slot 1's running blood.
    splatterManager.addSplatter(13, 20, "grey");
    EXPECT_EQ(splatterPool[1].kind, "grey");
    EXPECT_EQ(splatterPool[1].cellX, 13);
}

TEST_F(SplatterTest, EachKindHasItsFramesAndRowsAndTheRandomRowCanReachTheExtraRow) {
    struct Case {
        const char* kind;
        int sheet; // index into splatSheets: blood, handgun, shotgun, wood, grey, glass, sparks
        float end;
        int last, rows;
    };
    const Case cases[] = {{"blood", 0, 8.9f, 8, 10},    {"handgun", 1, 11.9f, 11, 6},
                          {"shotgun", 2, 11.9f, 11, 6}, {"wood", 3, 8.0f, 8, 10},
                          {"grey", 4, 8.0f, 8, 10},     {"glass", 5, 8.0f, 8, 10},
                          {"sparks", 6, 8.0f, 8, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        scriptRandom({32767}); // r = 1: the jitters' top end and row N
        splatterManager.addSplatter(30, 40, c.kind);
        const Splatter& s = splatterPool[splatterManager.cursor];
        EXPECT_EQ(s.sheet, splatSheets[c.sheet]);
        EXPECT_EQ(s.frameCount, c.last);
        EXPECT_FLOAT_EQ(s.tween.to, c.end);
        EXPECT_EQ(s.tween.durationMs, 600);
        EXPECT_EQ(s.variantRow, c.rows);
        EXPECT_EQ(s.jitterX, 5);
        EXPECT_EQ(s.jitterY, 5);
        scriptRandom({0});
        splatterManager.addSplatter(30, 40, c.kind);
        EXPECT_EQ(splatterPool[splatterManager.cursor].variantRow, 0);
        EXPECT_EQ(splatterPool[splatterManager.cursor].jitterX, -5);
    }
    unscriptRandom();
    // Each start registers in the cell's four-slot ring.
    EXPECT_TRUE(worldGrid[30][40].hasSplatters);
    EXPECT_EQ(worldGrid[30][40].splatterSlots[0] >= 0, true);
}

TEST_F(SplatterTest, AFinishedSplatterBakesItsLastFrameIntoTheFloorAndFreesItsCell) {
    ALLEGRO_BITMAP* sheet = splatSheets[0];
    al_set_target_bitmap(sheet);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    paintCell(sheet, 8, 5, al_map_rgb(0, 255, 0)); // blood's last frame, row 5
    for (int f = 1; f < 8; ++f)
        paintCell(sheet, f, 5, al_map_rgb(255, 0, 0)); // the frames before the last
    scriptRandom({16384, 16384, 16384});               // jitters 0, row trunc(10 * 0.5) = 5
    splatterManager.addSplatter(30, 40, "blood");
    unscriptRandom();
    Splatter& s = splatterPool[1];
    ASSERT_EQ(s.variantRow, 5);
    const GridCell& cell = worldGrid[30][40];
    int fx = cell.screenX - 16 + 32, fy = cell.screenY - 27 + 32; // its spot on the floor
    ALLEGRO_COLOR floorColour = al_get_pixel(floor, fx + 16, fy + 16);

    // Halfway it draws a middle frame on the screen and has baked nothing.
    ManualClock::advance(300);
    s.update();
    EXPECT_TRUE(s.active);
    ALLEGRO_BITMAP* screen = solid(400, 300, al_map_rgb(0, 0, 0));
    camera.x = cell.screenX - 100;
    camera.y = cell.screenY - 100;
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
    s.draw();
    EXPECT_TRUE(same(al_get_pixel(screen, 100 - 16 + 5, 100 - 27 + 5), al_map_rgb(255, 0, 0)));
    EXPECT_TRUE(same(al_get_pixel(floor, fx + 16, fy + 16), floorColour));

    // After 600 ms, updated with the floor as the target (as the level tick does), it bakes.
    ManualClock::advance(301);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
    al_set_target_bitmap(floor);
    s.update();
    EXPECT_FALSE(s.active);
    EXPECT_TRUE(same(al_get_pixel(floor, fx, fy), al_map_rgb(0, 255, 0)));
    EXPECT_TRUE(same(al_get_pixel(floor, fx + 31, fy + 31), al_map_rgb(0, 255, 0)));
    EXPECT_TRUE(same(al_get_pixel(floor, fx + 32, fy + 32), floorColour));
    EXPECT_FALSE(cell.hasSplatters);

    // Row 0 (and column 0) are never shown: such a splatter leaves no trace.
    paintCell(sheet, 8, 0, al_map_rgb(0, 0, 255));
    scriptRandom({16384, 16384, 0});
    splatterManager.addSplatter(50, 40, "blood");
    unscriptRandom();
    Splatter& hidden = splatterPool[2];
    const GridCell& other = worldGrid[50][40];
    ManualClock::advance(601);
    al_set_target_bitmap(floor);
    hidden.update();
    EXPECT_FALSE(hidden.active);
    EXPECT_TRUE(same(al_get_pixel(floor, other.screenX + 16 + 16, other.screenY + 5 + 16), floorColour));
    al_destroy_bitmap(screen);
}

TEST_F(SplatterTest, CleanupStopsEverySplatterAndKeepsTheCursor) {
    scriptRandom({16384}); // no jitter, row 5: each would bake its last frame at its cell's spot
    for (int i = 0; i < 5; ++i)
        splatterManager.addSplatter(10 + i, 20, "glass");
    unscriptRandom();
    splatterManager.cleanup();
    EXPECT_EQ(activeSplatters(), 0);
    EXPECT_EQ(splatterManager.cursor, 5);
    ManualClock::advance(700);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
    al_set_target_bitmap(floor);
    for (Splatter& s : splatterPool)
        s.update(); // nothing bakes after a clean-up
    for (int i = 0; i < 5; ++i) {
        const GridCell& cell = worldGrid[10 + i][20];
        EXPECT_TRUE(same(al_get_pixel(floor, cell.screenX - 16 + 32 + 16, cell.screenY - 27 + 32 + 16),
                         al_map_rgb(10, 10, 10)))
            << 10 + i;
    }
}

TEST_F(SplatterTest, EachMaterialReactsByItsHitCount) {
    // Per hit 1 to 5: the effects heard and the splatters started, "|" between hits.
    struct Case {
        int tile;
        const char* sounds;
        const char* splatters;
    };
    const Case cases[] = {
        {TILE_GLASS, "glass|glass|glass|glass-quiet|glass-quiet", "glass|glass|glass||"},
        {TILE_GREYGLASS, "glass|glass|glass|glass-quiet|glass-quiet", "glass,grey|glass,grey|glass,grey||"},
        {TILE_GREY, "grey|grey|grey|grey|grey", "grey|grey|grey||"},
        {TILE_WOOD, "wood|wood|wood|wood|wood", "wood|wood|wood|wood|wood"},
        {TILE_SPARKS, "sparks|sparks|sparks|sparks|sparks", "sparks|sparks|sparks|sparks|sparks"},
        {TILE_METAL, "car|car|car|car|car", "sparks,grey|sparks,grey|sparks,grey|sparks,grey|sparks,grey"},
        {TILE_BATHROOM, "glass-quiet|glass-quiet|glass-quiet|glass-quiet|glass-quiet", "||||"},
        {TILE_EXTINGUISHER, "extinguisher||||", "||||"},
        {TILE_CAR, "glass,car|alarm,glass,car|car|car|car",
         "sparks,glass,grey|sparks,glass,grey|sparks,grey|sparks|sparks"},
        {TILE_NONE, "||||", "||||"},
        {TILE_UNLOADED, "||||", "||||"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tileDefs[c.tile].material + " " + std::to_string(c.tile));
        reset();
        putTile(40, 50, c.tile);
        std::string sounds, splatters;
        for (int hit = 1; hit <= 5; ++hit) {
            emptyPool();
            SoundSpy::clear();
            hitAfterPause(40, 50);
            sounds += (hit > 1 ? "|" : "") + joined(SoundSpy::heard());
            splatters += (hit > 1 ? "|" : "") + joined(started());
            if (c.tile == TILE_EXTINGUISHER && hit == 1) {
                EXPECT_EQ(worldGrid[40][50].hitCount, 4);
            }
        }
        EXPECT_EQ(sounds, c.sounds);
        EXPECT_EQ(splatters, c.splatters);
        EXPECT_TRUE(worldGrid[40][50].damaged);
        EXPECT_FALSE(worldGrid[40][50].burning);
    }

    // Two reacting tiles on one cell react twice; a hit count stops at 200.
    reset();
    putTile(40, 50, TILE_WOOD);
    putTile(40, 50, TILE_SPARKS);
    hitAfterPause(40, 50);
    EXPECT_EQ(joined(started()), "wood,sparks");
    worldGrid[40][50].hitCount = 200;
    hitAfterPause(40, 50);
    EXPECT_EQ(worldGrid[40][50].hitCount, 200);
}

TEST_F(SplatterTest, ACellRestsTwentyMillisecondsIgnitesAndOutsideTheGridNothingHappens) {
    putTile(40, 50, TILE_WOOD);
    hitAfterPause(40, 50, true, true);
    EXPECT_EQ(worldGrid[40][50].hitCount, 1);
    EXPECT_TRUE(worldGrid[40][50].burning);
    hitAfter(19, 40, 50);
    EXPECT_EQ(worldGrid[40][50].hitCount, 1);
    hitAfter(1, 40, 50);
    EXPECT_EQ(worldGrid[40][50].hitCount, 2);

    // A bare cell counts the hit and may burn, but shows no damage.
    hitAfterPause(60, 50, true, true);
    EXPECT_EQ(worldGrid[60][50].hitCount, 1);
    EXPECT_TRUE(worldGrid[60][50].burning);
    EXPECT_FALSE(worldGrid[60][50].damaged);

    // Outside the grid nothing is read or changed: no sound, no splatter, and not the wooden
    // cells an unchecked row past either end would reach in the next or previous column.
    putTile(6, 0, TILE_WOOD);  // where (5, 100) would land
    putTile(4, 99, TILE_WOOD); // where (5, -1) would land
    SoundSpy::clear();
    emptyPool();
    const std::pair<int, int> outside[] = {{-1, 5}, {5, -1}, {100, 5}, {5, 100}};
    for (auto [c, r] : outside)
        hitAfterPause(c, r, true, true);
    EXPECT_TRUE(SoundSpy::heard().empty());
    EXPECT_EQ(activeSplatters(), 0);
    for (const GridCell* cell : {&worldGrid[6][0], &worldGrid[4][99]}) {
        EXPECT_EQ(cell->hitCount, 0);
        EXPECT_FALSE(cell->burning || cell->damaged);
    }
}

class CarTest : public SplatterTest {
  protected:
    void SetUp() override {
        SplatterTest::SetUp();
        // A car on (50, 60) whose body covers its own cell and the cells around it.
        putTile(50, 60, TILE_CAR);
        for (int c = 49; c <= 51; ++c)
            for (int r = 58; r <= 62; ++r) {
                worldGrid[c][r].coverTileX = 50;
                worldGrid[c][r].coverTileY = 60;
            }
    }
};

TEST_F(CarTest, HitsOnTheBodyCountOnTheCarsCellOncePerTwentyMilliseconds) {
    hitAfterPause(49, 59);
    EXPECT_EQ(worldGrid[50][60].hitCount, 1);
    EXPECT_EQ(worldGrid[49][59].hitCount, 1);
    EXPECT_TRUE(worldGrid[49][59].damaged);
    // A second body cell 5 ms later: it reacts itself, the car rests.
    hitAfter(5, 51, 61);
    EXPECT_EQ(worldGrid[51][61].hitCount, 1);
    EXPECT_EQ(worldGrid[50][60].hitCount, 1);
    // Without the chain flag the car does not hear of it.
    hitAfterPause(51, 59, false);
    EXPECT_EQ(worldGrid[50][60].hitCount, 1);
    // The car's own sounds come only from its own cell's reaction.
    SoundSpy::clear();
    hitAfterPause(49, 61);
    EXPECT_EQ(joined(SoundSpy::heard()), "alarm,glass,car");
}

TEST_F(CarTest, TheTenthHitBlowsTheCarUpOnceAtTheMiddleOfItsBody) {
    Zombie& inReach = zombieAt(0, 55, 60, static_cast<float>(worldGrid[50][60].screenX + 90),
                               static_cast<float>(worldGrid[50][60].screenY));
    Zombie& outOfReach = zombieAt(1, 57, 60, static_cast<float>(worldGrid[50][60].screenX + 110),
                                  static_cast<float>(worldGrid[50][60].screenY));
    for (int hit = 1; hit <= 9; ++hit)
        hitAfterPause(hit % 2 ? 49 : 51, 59 + hit % 3);
    EXPECT_EQ(worldGrid[50][60].hitCount, 9);
    EXPECT_FALSE(explosion.running);
    EXPECT_EQ(damageTaken(inReach), 0);

    SoundSpy::clear();
    hitAfterPause(50, 62);
    EXPECT_TRUE(explosion.running);
    // The mean screen point of the 15 covered cells.
    int sx = 0, sy = 0;
    for (int c = 49; c <= 51; ++c)
        for (int r = 58; r <= 62; ++r) {
            sx += worldGrid[c][r].screenX;
            sy += worldGrid[c][r].screenY;
        }
    EXPECT_EQ(explosion.cellX, colOf(static_cast<float>(sx / 15)));
    EXPECT_EQ(explosion.cellY, rowOf(static_cast<float>(sy / 15)));
    EXPECT_EQ(damageTaken(inReach), 340);
    EXPECT_EQ(damageTaken(outOfReach), 0);
    EXPECT_TRUE(worldGrid[50][60].burning);
    EXPECT_TRUE(camera.shaking);
    std::vector<std::string> heard = SoundSpy::heard();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "molitov"), heard.end());

    // Further hits only spark.
    explosion.running = false;
    for (int hit = 11; hit <= 14; ++hit)
        hitAfterPause(49, 59);
    EXPECT_FALSE(explosion.running);
    EXPECT_EQ(damageTaken(inReach), 340);
    // The count stops at 200 and never passes 10 again.
    worldGrid[50][60].hitCount = 199;
    hitAfterPause(50, 60);
    hitAfterPause(50, 60);
    EXPECT_FALSE(explosion.running);
}

TEST_F(CarTest, ACarWithNothingUnderItsCoverBlowsUpWithoutTheAnimation) {
    for (int c = 49; c <= 51; ++c)
        for (int r = 58; r <= 62; ++r)
            worldGrid[c][r].coverTileX = worldGrid[c][r].coverTileY = 0;
    for (int hit = 1; hit <= 10; ++hit)
        hitAfterPause(50, 60);
    EXPECT_FALSE(explosion.running);
    EXPECT_TRUE(worldGrid[50][60].burning);
}

// The emitters a hit tile leaves behind: a burst extinguisher sprays glass on its cell every 350 ms
// for 3 s and foam from its point every 50 ms for 6 s, once; a leaking basin drips for 99999 ms,
// one emitter however often it is hit; glass leaves none.
TEST_F(SplatterTest, TilesThatBurstOrLeakStartTheirEmitters) {
    struct Case {
        int tile;
        const char* splatterKind; // the splatter emitter, or none
        int periodMs, lifetimeMs;
        bool foam;
    };
    const Case cases[] = {
        {TILE_EXTINGUISHER, "glass", 350, 3000, true},
        {TILE_BATHROOM, "bathroomwater", 350, 99999, false},
        {TILE_GLASS, nullptr, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tileDefs[c.tile].material);
        reset();
        spawnManager.cleanup();
        scriptRandom({0, 32767}); // the foam flies at (2r - 1, 1 + r') = (-1, 2)
        putTile(40, 50, c.tile);
        const GridCell& cell = worldGrid[40][50];
        std::string log = captureStdout([] {
            for (int hit = 0; hit < 3; ++hit)
                hitAfterPause(40, 50);
        });
        int32_t firstHitMs = nowMs - 500;
        ASSERT_EQ(spawnManager.splatterEmitters.size(), c.splatterKind ? 1u : 0u);
        if (c.splatterKind) {
            const SplatterEmitter& e = spawnManager.splatterEmitters[0];
            EXPECT_EQ(e.kind, c.splatterKind);
            EXPECT_EQ(e.cellX, 40);
            EXPECT_EQ(e.cellY, 50);
            EXPECT_EQ(e.periodMs, c.periodMs);
            EXPECT_EQ(e.endMs, firstHitMs + c.lifetimeMs);
        }
        ASSERT_EQ(spawnManager.projectileEmitters.size(), c.foam ? 1u : 0u);
        if (c.foam) {
            const ProjectileEmitter& e = spawnManager.projectileEmitters[0];
            EXPECT_EQ(e.type, PROJ_FOAM);
            EXPECT_EQ(e.x, cell.screenX);
            EXPECT_EQ(e.y, cell.screenY);
            EXPECT_EQ(e.z, 10);
            EXPECT_EQ(e.vx, -1);
            EXPECT_EQ(e.vy, 2);
            EXPECT_EQ(e.vz, 0);
            EXPECT_FALSE(e.gravity);
            EXPECT_EQ(e.periodMs, 50);
            EXPECT_EQ(e.endMs, firstHitMs + 6000);
            EXPECT_TRUE(spawnManager.projectileEmittersAwake);
        }
        spawnManager.cleanup();
        unscriptRandom();
    }
}

// The car's blast shakes the camera from 5 to 0 over 800 ms and, on a dark level, lifts the
// darkness, which fades back in over 800 ms.
TEST_F(CarTest, TheBlastShakesAndLiftsTheDarkness) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "lit");
        reset();
        lightLevel(dark);
        worldGrid[50][60].hitCount = 9;
        hitAfterPause(50, 60);
        ASSERT_TRUE(explosion.running);
        expectBlastOnTheView(5.0f, 800, dark);
        flashlight = false;
    }
}

// A hit tile is heard from where its column lies in the view: -1 at the view's left edge, 0 in
// its middle, 1 at the right edge and beyond.
TEST_F(SplatterTest, TileSoundsArePannedByTheColumnInTheView) {
    camera.firstCol = 20;
    camera.halfViewCols = 10; // the middle is column 30
    struct Case {
        int col;
        float pan;
    } cases[] = {{30, 0.0f}, {25, -0.5f}, {35, 0.5f}, {20, -1.0f}, {40, 1.0f}, {45, 1.0f}, {10, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        putTile(c.col, 50, TILE_WOOD);
        SoundSpy::clear();
        hitAfterPause(c.col, 50);
        ASSERT_EQ(SoundSpy::pans().size(), 1u);
        EXPECT_NEAR(SoundSpy::pans()[0], c.pan, 1e-5);
    }
}

} // namespace
