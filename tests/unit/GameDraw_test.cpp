// Sprites drawn without their empty margins, and sprites and tiles that land wholly outside the
// target left out, give the picture they gave drawn whole, pixel for pixel.
// A busy moment of the first map (zombies walking, dying and bursting, a bottle landing,
// splatters of every kind, a colleague and a fixture dying) is played on a hand-moved clock with a
// seeded generator; every third frame is drawn again both ways, and at the end every corpse,
// wreck and splatter on the map is baked both ways into copies of the floor. Once on memory
// bitmaps, once on the real display (OpenGL; a software renderer under Xvfb).
// Then where the frame puts each thing: on a small open level whose sheets are cut from one
// point-coded picture, the player, the companion, the boss, the explosion, the projectiles and
// the markers stand at their positions less the view plus their offsets, and the layers of a
// cell lie in their order.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "CastFixture.h"
#include "core/Game.h"
#include "core/Globals.h"
#include "core/Random.h"
#include "platform/MessageBox.h"
#include "support/TestSupport.h"

namespace {

// The first map set up on the screen as it is (memory bitmaps or the display's), on the
// hand-moved clock and the seeded generator, the hint panel closed and the mouse still.
std::unique_ptr<Game> setUpFirstMap() {
    ManualClock::install();
    lastSecondMs = lastFrameMs = 0;
    frameCount = 0;
    resourcesPath = std::string(TEST_DATA_DIR) + "/";
    al_change_directory(TEST_DATA_DIR);
    gameSrand(7);
    // What a level leaves to the next one starts as at the program's start.
    frameTime = 0.016f;
    dude = Dude();
    splatterManager.cursor = 0;
    curProjectile = 0;
    curZombie = 0;
    for (Projectile& p : projectilePool)
        p = Projectile();
    for (Splatter& sp : splatterPool)
        sp = Splatter();
    auto game = std::make_unique<Game>();
    testing::internal::CaptureStdout();
    bool ok = game->setup(1);
    testing::internal::GetCapturedStdout();
    if (!ok) return nullptr;
    game->hintWindow.cleanup();
    mouseGameX = 230;
    mouseGameY = 90;
    mouseDown = false;
    for (bool& k : keyState)
        k = false;
    return game;
}

void tearDown(std::unique_ptr<Game>& game) {
    testing::internal::CaptureStdout();
    if (game) game->cleanup();
    testing::internal::GetCapturedStdout();
    game.reset();
    ManualClock::uninstall();
}

// One frame of play 40 ms after the last; the player keeps his feet.
void playFrame(Game& game) {
    ManualClock::advance(40);
    dude.health = 100;
    dude.alive = true;
    game.update();
    game.draw();
}

// The busy moment, staged around the player with the game's own calls.
void stageTheMoment() {
    int gx = dude.gridX, gy = dude.gridY;
    std::streambuf* quiet = std::cout.rdbuf(nullptr);
    // Zombies of every type on the cells around the player.
    int type = 0;
    for (int dc = -8; dc <= 8; dc += 2)
        for (int dr = -18; dr <= 18; dr += 5)
            zombieManager.startZombie(gx + dc, gy + dr, 1, type++ % 8 + 1);
    // A colleague and a fixture nearby, and one zombie far out of sight.
    civilianManager.startCivilian(gx - 3, gy + 7, 1, true);
    entityManager.startEntity(gx + 4, gy - 9, ENTITY_MEETING);
    zombieManager.startZombie(gx + 20 < GRID_SIZE - 2 ? gx + 20 : gx - 20, gy + 1, 1, 2);
    std::cout.rdbuf(quiet);

    // Deaths: by the fist (a corpse after the animation), by the shotgun (pieces that land),
    // and the one out of sight (its corpse baked at once).
    int killed = 0;
    for (Zombie& z : zombiePool) {
        if (!z.active) continue;
        dude.inventory.current = killed % 3 == 1 ? INV_SHOTGUN : INV_FIST;
        if (killed++ % 2 == 0) z.hit(static_cast<int>(dude.x), static_cast<int>(dude.y), 100000);
    }
    dude.inventory.current = INV_FIST;
    for (Civilian& c : civilianPool)
        if (c.active && c.cellX == gx - 3) {
            c.following = true;
            c.hurt(static_cast<int>(dude.x), static_cast<int>(dude.y), 1000);
        }
    for (Entity& e : entityPool)
        if (e.active) e.hurt(100000);

    // A bottle and splatters of every kind.
    projectileManager.addProjectile(PROJ_MOLITOV, dude.x + 40, dude.y - 30, 2, 0, 0, 0, true);
    static const char* const kinds[] = {"blood", "handgun", "shotgun", "wood", "grey", "glass", "sparks"};
    for (int i = 0; i < 60; ++i)
        splatterManager.addSplatter(gx - 7 + i % 15, gy - 14 + (i * 7) % 29, kinds[i % 7]);
}

// Whether two pictures are the same size and every pixel the same; `where` tells the first
// difference and how many pixels differ.
bool samePixels(ALLEGRO_BITMAP* a, ALLEGRO_BITMAP* b, std::string& where) {
    int w = al_get_bitmap_width(a), h = al_get_bitmap_height(a);
    if (w != al_get_bitmap_width(b) || h != al_get_bitmap_height(b)) {
        where = "sizes differ";
        return false;
    }
    long differ = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba p = pixelAt(a, x, y), q = pixelAt(b, x, y);
            if (p == q) continue;
            if (differ++ == 0) {
                std::ostringstream s;
                s << "first at " << x << "," << y << ": " << p << " instead of " << q;
                where = s.str();
            }
        }
    where += ", " + std::to_string(differ) + " pixels differ";
    return differ == 0;
}

// A memory copy of a bitmap.
ALLEGRO_BITMAP* memoryCopy(ALLEGRO_BITMAP* b) {
    int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* copy = al_clone_bitmap(b);
    al_set_new_bitmap_flags(flags);
    return copy;
}

// Runs `draw` leaving out the sprites' margins and what lands outside the target, or with every
// sprite and tile drawn whole wherever it lands.
template <typename F> void withTrimming(bool trimmed, F draw) {
    spriteTrim.leaveOut = trimmed;
    draw();
    spriteTrim.leaveOut = true;
}

// A memory copy of the frame drawn again at the same moment (the clock stands: nothing moves).
ALLEGRO_BITMAP* drawAgain(Game& game, bool trimmed) {
    withTrimming(trimmed, [&] { game.draw(); });
    return memoryCopy(buf);
}

// A memory copy of the floor with every corpse, wreck and splatter the map's records can leave
// baked into it once more, by copies of the records (the records stay as they are).
ALLEGRO_BITMAP* bakeEverything(Game& game, bool trimmed) {
    ALLEGRO_BITMAP* floor = al_clone_bitmap(game.office_floor);
    withTrimming(trimmed, [&] {
        for (const Zombie& z : zombiePool)
            if (z.sheet) {
                Zombie corpse = z;
                corpse.floorCanvas = floor;
                corpse.placed = true;
                corpse.gibbed = false;
                corpse.bakeCorpse();
            }
        for (const Civilian& c : civilianPool)
            if (c.sheet) {
                Civilian corpse = c;
                corpse.floorCanvas = floor;
                corpse.bakeCorpse();
            }
        for (const Entity& e : entityPool)
            if (e.sheet) {
                Entity wreck = e;
                wreck.floorCanvas = floor;
                wreck.placed = true;
                wreck.bake();
            }
        for (const Splatter& sp : splatterPool)
            if (sp.sheet) {
                Splatter last = sp;
                last.active = last.placed = true;
                al_set_target_bitmap(floor);
                al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
                last.finish();
            }
    });
    ALLEGRO_BITMAP* copy = memoryCopy(floor);
    al_destroy_bitmap(floor);
    return copy;
}

// The busy moment on the screen set up by the caller: every third frame drawn again both ways,
// then the floor baked both ways.
void expectTheSamePictureBothWays() {
    std::unique_ptr<Game> game = setUpFirstMap();
    ASSERT_NE(game, nullptr);
    game->draw();
    stageTheMoment();
    // Walkers mirrored or not, dying, pieces, flames and splatters at every stage, and the zombies
    // moved between pixels by a quarter, a half (where texels are sampled at their edges), three
    // quarters and close to a half.
    static const float between[] = {0.0f, 0.25f, 0.5f, 0.75f, 0.49f, 0.51f, 0.48f, 0.52f};
    int mirrored = 0, corpses = 0, splatters = 0;
    for (int i = 0; i < 30; ++i) {
        playFrame(*game);
        if (i % 3 != 2) continue;
        for (int k = 0; k < drawnZombieCount; ++k) {
            Zombie& z = zombiePool[drawnZombieIds[k]];
            z.x = std::trunc(z.x) + between[k % 8];
            z.y = std::trunc(z.y) + between[(k / 8 + i) % 8];
            mirrored += z.facing >= 2 ? 1 : 0;
        }
        ALLEGRO_BITMAP* trimmed = drawAgain(*game, true);
        ALLEGRO_BITMAP* whole = drawAgain(*game, false);
        std::string where;
        EXPECT_TRUE(samePixels(trimmed, whole, where)) << "frame " << i << ": " << where;
        al_destroy_bitmap(trimmed);
        al_destroy_bitmap(whole);
    }
    for (const Zombie& z : zombiePool)
        corpses += z.sheet ? 1 : 0;
    for (const Splatter& sp : splatterPool)
        splatters += sp.sheet ? 1 : 0;
    EXPECT_GT(mirrored, 0);
    EXPECT_GT(corpses, 20);
    EXPECT_GT(splatters, 60);
    ALLEGRO_BITMAP* trimmed = bakeEverything(*game, true);
    ALLEGRO_BITMAP* whole = bakeEverything(*game, false);
    std::string where;
    EXPECT_TRUE(samePixels(trimmed, whole, where)) << "floor: " << where;
    al_destroy_bitmap(trimmed);
    al_destroy_bitmap(whole);
    tearDown(game);
}

TEST(FramePicture, SpritesWithoutTheirEmptyMarginsDrawTheSamePicture) {
    ASSERT_TRUE(startLevelAddons());
    recordMessageBoxes();
    headlessScreen();
    expectTheSamePictureBothWays();
    releaseHeadlessScreen();
    messageBoxFunction = nativeMessageBox;
}

// The level's window, opened once for the whole program (a second display after the first one's
// shutdown cannot be had under Xvfb), with a fresh back buffer and small font for each test.
void openLevelWindow() {
    levelScreenSizes();
    endlessMode = usePhysfs = false;
    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
    if (!display) display = al_create_display(finalW, finalH);
    if (!display) return;
    smallFont = al_create_builtin_font();
    buf = al_create_bitmap(bufW, bufH);
}

void closeLevelWindow() {
    if (buf) al_destroy_bitmap(buf);
    buf = nullptr;
    if (smallFont) al_destroy_font(smallFont);
    smallFont = nullptr;
    messageBoxFunction = nativeMessageBox;
}

TEST(FramePictureOnDisplay, SpritesWithoutTheirEmptyMarginsDrawTheSamePicture) {
    REQUIRE_DISPLAY();
    ASSERT_TRUE(startLevelAddons());
    recordMessageBoxes();
    openLevelWindow();
    ASSERT_NE(display, nullptr);
    expectTheSamePictureBothWays();
    closeLevelWindow();
}

// The frame replaces the whole display, also where it leaves the back buffer partly transparent
// (the ghost drawn at half opacity over the floor): whatever the display held before, the same
// frame gives the same picture, with nothing of the previous frame showing through.
TEST(FramePictureOnDisplay, TheFrameCoversWhatTheDisplayHeld) {
    REQUIRE_DISPLAY();
    ASSERT_TRUE(startLevelAddons());
    recordMessageBoxes();
    openLevelWindow();
    ASSERT_NE(display, nullptr);
    std::unique_ptr<Game> game = setUpFirstMap();
    ASSERT_NE(game, nullptr);
    dude.powerup = PWR_GHOST;
    dude.powerupEndMs = clockAdd(readGameClock(), 1000000);
    playFrame(*game);
    ALLEGRO_BITMAP* frame = memoryCopy(buf);
    int seeThrough = 0;
    for (int y = 0; y < al_get_bitmap_height(frame); ++y)
        for (int x = 0; x < al_get_bitmap_width(frame); ++x)
            seeThrough += pixelAt(frame, x, y).a < 255 ? 1 : 0;
    al_destroy_bitmap(frame);
    EXPECT_GT(seeThrough, 0) << "the ghost should leave the buffer partly transparent";

    ALLEGRO_BITMAP* shown[2];
    const ALLEGRO_COLOR before[2] = {al_map_rgb(255, 0, 0), al_map_rgb(0, 0, 255)};
    for (int i = 0; i < 2; ++i) {
        al_set_target_backbuffer(display);
        al_clear_to_color(before[i]);
        game->draw();
        shown[i] = memoryCopy(al_get_backbuffer(display));
    }
    std::string where;
    EXPECT_TRUE(samePixels(shown[0], shown[1], where)) << "over red, then blue: " << where;
    al_destroy_bitmap(shown[0]);
    al_destroy_bitmap(shown[1]);
    tearDown(game);
    closeLevelWindow();
}

} // namespace

// ---------------------------------------------------------------- where the frame puts things

namespace {

// A sheet of the frame's tests: a part of one point-coded picture, so that every pixel drawn
// from it tells which sheet and which point of it it came from.
struct SheetPlace {
    int x, y, w, h;
};
constexpr SheetPlace PARTICLES{0, 0, 320, 384}, LEGS{320, 0, 384, 128}, FIST{320, 128, 352, 192},
    NPC_SHEET{704, 0, 288, 256}, BOSS_SHEET{992, 0, 352, 288}, EXPLOSION{0, 384, 880, 102},
    FIRE{0, 486, 680, 20}, FLAMES{0, 506, 448, 32}, ZOMBIE_SHEET{0, 538, 768, 64}, TILE{1344, 0, 32, 32},
    KNOCKED{1376, 0, 16, 24};

// A small open level seen from (200, 60): the player on cell (20, 40), his legs and fist sheets,
// the particles, flames, fire and explosion sheets all cut from one point-coded picture, and a
// Game that is not set up (the frame draws what the records hold). The clock stands still, so
// nothing moves while a frame is drawn.
class FrameTest : public CastFixture {
  protected:
    static constexpr int CAM_X = 200, CAM_Y = 60;
    static constexpr int TILE_ID = 1, KNOCKED_ID = 2;

    void SetUp() override {
        CastFixture::SetUp();
        SoundSpy::uninstall(); // no flame sound
        picture = pointSheet(2048, 640);
        buf = al_create_bitmap(bufW, bufH);
        camera.setup();
        camera.x = CAM_X;
        camera.y = CAM_Y;
        camera.update();
        userState.indicatorsEnabled = false;
        game.particlesSheet = cut(PARTICLES);
        fire.sheet = cut(FIRE);
        fire.clock = 0;
        projectileManager.setup(nullptr, game.particlesSheet, cut(FLAMES));
        zombieSheet = cut(ZOMBIE_SHEET);
        savedTileDefCount = tileDefCount;
        tileDefCount = std::max(tileDefCount, KNOCKED_ID + 1);
        dude.setup(cut(LEGS), cut(FIST), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr);
        place(20, 40);
        dude.knockVX = dude.knockVY = 0;
        lastSecondMs = lastFrameMs = readGameClock();
        frameCount = 0;
    }
    void TearDown() override {
        dude.cleanup();
        npc.frameBitmap = nullptr;
        npc = NPC();
        boss = Boss();
        explosion.cleanup();
        explosion = Explosion();
        fire = Fire();
        projectileManager.cleanup();
        for (int id : {TILE_ID, KNOCKED_ID})
            tileDefs[id] = TileDef();
        tileDefCount = savedTileDefCount;
        userState.indicatorsEnabled = true;
        for (auto it = sheets.rbegin(); it != sheets.rend(); ++it)
            al_destroy_bitmap(*it);
        sheets.clear();
        al_destroy_bitmap(buf);
        buf = nullptr;
        CastFixture::TearDown();
    }

    // A sheet cut from the point-coded picture (released before it).
    ALLEGRO_BITMAP* cut(SheetPlace p) {
        sheets.push_back(al_create_sub_bitmap(picture, p.x, p.y, p.w, p.h));
        return sheets.back();
    }
    // The frame, drawn into buf.
    void drawFrame() {
        frameCount = 0;
        lastSecondMs = lastFrameMs = readGameClock();
        game.draw();
    }
    // A cell's point on the screen.
    static int screenX(int col, int row) { return worldGrid[col][row].screenX - CAM_X; }
    static int screenY(int col, int row) { return worldGrid[col][row].screenY - CAM_Y; }
    // A tile definition drawing a region of the picture with its top-left at the cell point minus
    // (offsetX, offsetY).
    void defineTile(int id, SheetPlace p, int offsetX, int offsetY) {
        TileDef& t = tileDefs[id];
        t.w = p.w;
        t.h = p.h;
        t.offsetX = offsetX;
        t.offsetY = offsetY;
        t.bitmap = t.damagedBitmap = t.burntBitmap = cut(p);
        t.loaded = 1;
    }
    // A projectile of a type on its own cell, hovering at height z, showing a frame.
    Projectile& projectile(int type, float x, float y, float z, float frame, int extra = 0) {
        int slot = projectileManager.addProjectile(type, x, y, z, 0, 0, 0, false, zombieSheet, extra);
        EXPECT_GE(slot, 0) << "type " << type;
        Projectile& p = projectilePool[slot < 0 ? 0 : slot];
        p.frame = frame;
        p.cellX = static_cast<int>(x / 16);
        p.cellY = static_cast<int>(y / 4);
        worldGrid[p.cellX][p.cellY].addProjectile(slot);
        return p;
    }

    Game game;
    ALLEGRO_BITMAP* picture = nullptr;
    ALLEGRO_BITMAP* zombieSheet = nullptr;
    std::vector<ALLEGRO_BITMAP*> sheets;
    int savedTileDefCount = 0;
};

// Whether a pixel of buf is, within rounding, the given colour (red, green and blue).
testing::AssertionResult colourAt(int x, int y, float r, float g, float b) {
    Rgba got = pixelAt(buf, x, y);
    if (std::fabs(got.r - r) <= 2 && std::fabs(got.g - g) <= 2 && std::fabs(got.b - b) <= 2)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "pixel " << x << "," << y << " is " << got << ", expected " << r << "," << g << "," << b;
}

// The player's legs, body and shadow stand at his position less the view plus (-16, -27), lifted
// by his height; the shadow only by his cell's height, and under him on the ground. The drunk
// body is tinted green by the wobble, the ghost is drawn at half opacity without a shadow, and
// the reflect and berserk auras cover him.
TEST_F(FrameTest, ThePlayerStandsAtHisPositionLessTheViewPlusHisOffset) {
    enum Top { BODY, LEGS_ONLY, SHADOW, DRUNK_BODY, GHOST, REFLECT, BERSERK };
    struct Case {
        const char* what;
        int weapon; // the bat has no sheet here: its body frame is empty
        int powerup;
        bool drunk, airborne;
        float z;
        Top top; // what shows at his top-left corner
        bool shadow;
    } cases[] = {
        {"standing: the shadow lies over him", INV_FIST, -1, false, false, 4, SHADOW, true},
        {"in the air: the body above the shadow", INV_FIST, -1, false, true, 10, BODY, true},
        {"in the air without a body frame: the legs", INV_BASEBALL_BAT, -1, false, true, 10, LEGS_ONLY, true},
        {"drunk: lifted by the wobble, body tinted", INV_FIST, -1, true, false, 0, DRUNK_BODY, true},
        {"ghost: half opacity, no shadow", INV_FIST, PWR_GHOST, false, true, 10, GHOST, false},
        {"reflect aura", INV_FIST, PWR_REFLECT, false, true, 10, REFLECT, true},
        {"berserk aura", INV_FIST, PWR_BERSERK, false, true, 10, BERSERK, true},
    };
    const Rgba body = pointColour(FIST.x, FIST.y + 32), legs = pointColour(LEGS.x, LEGS.y + 32);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(20, 40);
        setHeight(20, 40, 4);
        dude.inventory.current = c.weapon;
        dude.powerup = c.powerup;
        dude.powerupEndMs = clockAdd(readGameClock(), 100000);
        dude.drunk = c.drunk;
        dude.wobble = 2.5f;
        dude.airborne = c.airborne;
        dude.vz = 0;
        dude.z = c.z;
        dude.lastWalkFrame = -1; // the frames are composed anew
        drawFrame();
        ASSERT_EQ(dude.facing, 1); // the lower row, not mirrored
        ASSERT_EQ(static_cast<int>(dude.walkFrame), 0);
        if (c.drunk) {
            EXPECT_FLOAT_EQ(dude.z, 4 + 6 + 2.5f);
        }
        int px = static_cast<int>(std::trunc(dude.x - CAM_X - 16));
        int py = static_cast<int>(std::trunc(dude.y - CAM_Y - 27 - dude.z));
        int shadowY = static_cast<int>(std::trunc(dude.y - CAM_Y - 27 - 4));
        switch (c.top) {
        case BODY:
            EXPECT_TRUE(regionAt(buf, px, py, 32, 1, FIST.x, FIST.y + 32));
            break;
        case LEGS_ONLY:
            EXPECT_TRUE(regionAt(buf, px, py, 32, 1, LEGS.x, LEGS.y + 32));
            break;
        case SHADOW:
            EXPECT_TRUE(regionAt(buf, px, py, 32, 32, LEGS.x + 352, LEGS.y));
            break;
        case DRUNK_BODY:
            EXPECT_TRUE(colourAt(px, py, body.r * 0.5f, body.g, body.b * 0.5f));
            break;
        case GHOST:
            EXPECT_TRUE(colourAt(px, py, body.r * 0.5f + legs.r * 0.25f, body.g * 0.5f + legs.g * 0.25f,
                                 body.b * 0.5f + legs.b * 0.25f));
            break;
        case REFLECT:
            EXPECT_TRUE(regionAt(buf, px, py, 32, 32, PARTICLES.x + 192, 80));
            break;
        case BERSERK:
            EXPECT_TRUE(regionAt(buf, px, py, 32, 32, PARTICLES.x + 224, 80));
            break;
        }
        // The shadow's bottom row: below the auras, at the cell's height, not his.
        if (c.shadow) {
            EXPECT_TRUE(regionAt(buf, px, shadowY + 31, 32, 1, LEGS.x + 352, LEGS.y + 31));
        } else {
            EXPECT_FALSE(drawnFrom(buf, px, shadowY + 31, LEGS.x + 352, LEGS.y + 31));
        }
    }
}

// The companion's frame and the boss's sheet cell stand at their position less the view plus
// (-16, -24), lifted by their height and truncated; a burning boss's flame stands 13 above it;
// the explosion's frame stands with its bottom centre on its cell's point.
TEST_F(FrameTest, TheCompanionBossAndExplosionStandWhereTheirOffsetsPutThem) {
    npc.present = true;
    npc.cellX = 24;
    npc.cellY = 30;
    npc.x = static_cast<float>(worldGrid[24][30].screenX) + 0.6f;
    npc.y = static_cast<float>(worldGrid[24][30].screenY) + 0.3f;
    npc.z = 3;
    npc.frameBitmap = cut({NPC_SHEET.x + 64, NPC_SHEET.y + 96, 32, 32}); // as its update composes it
    boss.active = true;
    boss.cellX = 24;
    boss.cellY = 50;
    boss.x = static_cast<float>(worldGrid[24][50].screenX) + 0.6f;
    boss.y = static_cast<float>(worldGrid[24][50].screenY) + 0.3f;
    boss.z = 5;
    boss.sheet = cut(BOSS_SHEET);
    boss.frameX = 64;
    boss.frameY = 160;
    boss.onFire = true;
    explosion.setup(cut(EXPLOSION));
    explosion.start(272, 228);
    ASSERT_TRUE(explosion.running);
    drawFrame();

    int ex = screenX(explosion.cellX, explosion.cellY), ey = screenY(explosion.cellX, explosion.cellY);
    const float flame = std::fmod(69.0f + fire.clock, Fire::CYCLE); // the boss's flame phase
    struct Case {
        const char* what;
        int left, top, w, h; // where it stands on the screen
        int sx, sy;          // its top-left on the picture
    } cases[] = {
        {"companion", static_cast<int>(std::trunc(npc.x - CAM_X - 16)),
         static_cast<int>(std::trunc(npc.y - CAM_Y - 24 - 3)), 32, 32, NPC_SHEET.x + 64, NPC_SHEET.y + 96},
        {"boss", static_cast<int>(std::trunc(boss.x - CAM_X - 16)),
         static_cast<int>(std::trunc(boss.y - CAM_Y - 24 - 5)), 32, 32, BOSS_SHEET.x + 64,
         BOSS_SHEET.y + 160},
        {"boss's flame", static_cast<int>(std::trunc(boss.x)) - CAM_X - 10,
         static_cast<int>(std::trunc(boss.y - 13 - 5)) - CAM_Y - 20, 20, 20,
         FIRE.x + 20 * static_cast<int>(flame), FIRE.y},
        {"explosion", ex - 40, ey - 102, 80, 102, EXPLOSION.x, EXPLOSION.y},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(regionAt(buf, c.left, c.top, c.w, c.h, c.sx, c.sy)) << c.what;
    EXPECT_EQ(game.flamesDrawn, 1) << "the boss's flame counts";
}

// Each projectile draws its frame of its row at its position less the view plus its offsets,
// lifted by its height (pieces and thrown pictures about their centre), and most cast a ground
// shadow under their position, not lifted; the knocked tile's is stretched to twice its width.
TEST_F(FrameTest, EachProjectileDrawsItsFrameAndShadowWhereItFlies) {
    defineTile(KNOCKED_ID, KNOCKED, 8, 12);
    enum Shadow { NONE, SMALL, STRETCHED };
    struct Case {
        int type;
        float frame;
        int extra;
        int sx, sy;     // the frame's top-left on the picture
        int w, h;       // the part of it checked
        int offX, offY; // its top-left from the flying point on the screen
        Shadow shadow;
    } cases[] = {
        {PROJ_MOLITOV, 2.5f, 0, PARTICLES.x + 32, 0, 16, 16, -8, -8, SMALL},
        {PROJ_BOSS_SHOT_1, 1, 0, PARTICLES.x + 16, 16, 16, 16, -8, -8, NONE},
        {PROJ_FLAME, 3, 0, FLAMES.x + 48, FLAMES.y, 16, 32, -8, -16, NONE},
        {PROJ_PUKE_3, 4, 0, PARTICLES.x + 64, 144, 16, 16, -8, -8, SMALL},
        {PROJ_BOSS_SHOT_2B, 2, 0, PARTICLES.x + 32, 192, 16, 16, -8, -8, NONE},
        {PROJ_SPAWN_ZOMBIE, 1, 0, PARTICLES.x + 32, 240, 32, 32, -16, -16, SMALL},
        {PROJ_FOAM, 2, 0, PARTICLES.x + 32, 320, 16, 24, -8, -16, SMALL}, // its foot under the shadow
        {PROJ_GIB, 0, 1, ZOMBIE_SHEET.x + 704, ZOMBIE_SHEET.y + 32, 32, 32, -16, -16, SMALL},
        {PROJ_MEETING_THROW, 0, 0, PARTICLES.x, 352, 16, 16, -16, -16, SMALL},
        {PROJ_KNOCKED_TILE, 0, KNOCKED_ID, KNOCKED.x, KNOCKED.y, 16, 1, -8, -12, STRETCHED},
    };
    const float z = 20;
    struct Placed {
        const Case* c;
        int x, y; // its flying point on the screen
    };
    std::vector<Placed> placed;
    for (size_t i = 0; i < std::size(cases); ++i) {
        int x = 40 + 60 * static_cast<int>(i % 5), y = i < 5 ? 160 : 215;
        projectile(cases[i].type, static_cast<float>(x + CAM_X), static_cast<float>(y + CAM_Y), z,
                   cases[i].frame, cases[i].extra);
        placed.push_back({&cases[i], x, y});
    }
    drawFrame();
    for (const Placed& p : placed) {
        const Case& c = *p.c;
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        int top = p.y - static_cast<int>(z);
        EXPECT_TRUE(regionAt(buf, p.x + c.offX, top + c.offY, c.w, c.h, c.sx, c.sy));
        switch (c.shadow) {
        case NONE:
            EXPECT_FALSE(drawnFrom(buf, p.x + 7, p.y + 7, PARTICLES.x + 15, 319));
            break;
        case SMALL:
            EXPECT_TRUE(regionAt(buf, p.x - 8, p.y - 8, 16, 16, PARTICLES.x, 304));
            break;
        case STRETCHED:
            EXPECT_TRUE(drawnFrom(buf, p.x - 8, p.y - 12, PARTICLES.x, 304));
            EXPECT_TRUE(drawnFrom(buf, p.x - 8 + 31, p.y - 12 + 15, PARTICLES.x + 15, 319));
            EXPECT_FALSE(drawnFrom(buf, p.x - 8 + 32, p.y - 12 + 15, PARTICLES.x + 15, 319));
            break;
        }
    }
}

// With the markers on, each zombie, colleague, the companion and the fixtures that hurt or
// spawn get theirs around their position (lifted for the walkers); with them off, none.
TEST_F(FrameTest, MarkersStandUnderTheActorsWhenTheyAreOn) {
    struct Case {
        const char* what;
        int col, row;
        int sx, sy, w, h; // the marker's region of the particles
        int offX, offY;   // its top-left from the actor's point on the screen, before the lift
        float z;
    } cases[] = {
        {"zombie", 16, 60, 240, 112, 16, 16, -8, -12, 3},
        {"colleague", 20, 60, 224, 112, 16, 16, -8, -12, 2},
        {"companion", 24, 60, 224, 112, 16, 16, -8, -12, 1},
        {"fountain", 16, 68, 240, 112, 16, 16, -8, -8, 0},
        {"coccoon", 21, 68, 224, 128, 32, 16, -16, -8, 0},
        {"maw", 26, 68, 192, 144, 64, 32, -32, -16, 0},
    };
    const int fixtureTypes[] = {ENTITY_FOUNTAIN, ENTITY_COCCOON, ENTITY_MAW};
    auto px = [](const Case& c) { return worldGrid[c.col][c.row].screenX + 3; };
    auto py = [](const Case& c) { return worldGrid[c.col][c.row].screenY + 1; };
    // Each actor without a sheet, so that only its marker shows.
    Zombie& z = zombieAt(0, cases[0].col, cases[0].row, static_cast<float>(px(cases[0])),
                         static_cast<float>(py(cases[0])));
    z.z = cases[0].z;
    Civilian& colleague = civilianPool[0];
    colleague.active = true;
    colleague.x = static_cast<float>(px(cases[1]));
    colleague.y = static_cast<float>(py(cases[1]));
    colleague.z = cases[1].z;
    worldGrid[cases[1].col][cases[1].row].addCivilian(0);
    npc.present = true;
    npc.cellX = cases[2].col;
    npc.cellY = cases[2].row;
    npc.x = static_cast<float>(px(cases[2]));
    npc.y = static_cast<float>(py(cases[2]));
    npc.z = cases[2].z;
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[3 + i];
        Entity& e = entityPool[i];
        e.type = fixtureTypes[i];
        e.x = static_cast<float>(px(c));
        e.y = static_cast<float>(py(c));
        worldGrid[c.col][c.row].entityIndex = i;
    }
    for (bool on : {true, false}) {
        userState.indicatorsEnabled = on;
        drawFrame();
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (on ? ", markers on" : ", markers off"));
            int left = px(c) - CAM_X + c.offX, top = py(c) - CAM_Y + c.offY - static_cast<int>(c.z);
            if (on)
                EXPECT_TRUE(regionAt(buf, left, top, c.w, c.h, PARTICLES.x + c.sx, PARTICLES.y + c.sy));
            else
                EXPECT_FALSE(drawnFrom(buf, left, top, PARTICLES.x + c.sx, PARTICLES.y + c.sy));
        }
    }
}

// Within a cell the tiles come first, then the fixture, the player, the companion, the boss,
// the explosion and the projectiles, each over the ones before: laid like shingles, every one
// shows its own top-left corner, though the one before covers that point.
TEST_F(FrameTest, TheLayersOfACellLieInTheirOrder) {
    const int sx = screenX(20, 40), sy = screenY(20, 40); // the player's cell
    defineTile(TILE_ID, TILE, 70, 30);
    GridCell& cell = worldGrid[20][40];
    cell.addTile(TILE_ID);
    const SheetPlace fixtureSheet{1408, 0, 64, 32};
    Entity& fixture = entityPool[0];
    fixture.type = ENTITY_BEARTRAP;
    fixture.sheet = cut(fixtureSheet);
    fixture.x = static_cast<float>(sx - 64 + CAM_X);
    fixture.y = static_cast<float>(sy - 24 + CAM_Y);
    cell.entityIndex = 0;
    dude.x = static_cast<float>(sx - 58 + 16 + CAM_X);
    dude.y = dude.prevY = static_cast<float>(sy - 18 + 27 + CAM_Y);
    dude.prevX = dude.x;
    npc.present = true;
    npc.cellX = 20;
    npc.cellY = 40;
    npc.x = static_cast<float>(sx - 52 + 16 + CAM_X);
    npc.y = static_cast<float>(sy - 12 + 24 + CAM_Y);
    npc.frameBitmap = cut({NPC_SHEET.x, NPC_SHEET.y + 32, 32, 32});
    boss.active = true;
    boss.cellX = 20;
    boss.cellY = 40;
    boss.x = static_cast<float>(sx - 46 + 16 + CAM_X);
    boss.y = static_cast<float>(sy - 6 + 24 + CAM_Y);
    boss.sheet = cut(BOSS_SHEET);
    boss.frameY = 32;
    explosion.setup(cut(EXPLOSION));
    explosion.start(worldGrid[20][40].screenX, worldGrid[20][40].screenY);
    explosion.cellX = 20;
    explosion.cellY = 40;
    Projectile& bottle = projectile(PROJ_MOLITOV, static_cast<float>(sx - 26 + CAM_X),
                                    static_cast<float>(sy - 12 + CAM_Y), 10, 1);
    worldGrid[bottle.cellX][bottle.cellY].removeProjectile(bottle.slot);
    cell.addProjectile(bottle.slot);
    drawFrame();

    struct Case {
        const char* what;
        int x, y;   // a point on the screen
        int px, py; // the point of the picture it shows
    } cases[] = {
        {"tile", sx - 70, sy - 30, TILE.x, TILE.y},
        {"fixture over the tile", sx - 64, sy - 24, fixtureSheet.x, fixtureSheet.y},
        {"player (his shadow) over the fixture", sx - 58, sy - 18, LEGS.x + 352, LEGS.y},
        {"companion over the player", sx - 52, sy - 12, NPC_SHEET.x, NPC_SHEET.y + 32},
        {"boss over the companion", sx - 46, sy - 6, BOSS_SHEET.x, BOSS_SHEET.y + 32},
        {"explosion over the boss", sx - 40, sy - 6, EXPLOSION.x, EXPLOSION.y + 96},
        {"bottle over the explosion", sx - 34, sy - 30, PARTICLES.x + 16, PARTICLES.y},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(drawnFrom(buf, c.x, c.y, c.px, c.py)) << c.what;
}

} // namespace
