// Sprites drawn without their empty margins, and sprites and tiles that land wholly outside the
// target left out, give the picture they gave drawn whole, pixel for pixel.
// A busy moment of the first map (zombies walking, dying and bursting, a bottle landing,
// splatters of every kind, a colleague and a fixture dying) is played on a hand-moved clock with a
// seeded generator; every third frame is drawn again both ways, and at the end every corpse,
// wreck and splatter on the map is baked both ways into copies of the floor. Once on memory
// bitmaps, once on the real display (OpenGL; a software renderer under Xvfb).
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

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
