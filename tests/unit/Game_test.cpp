// The level object: set-up and clean-up (also after failures), the frame's drawn lists and the
// tick's freezing of what is off screen, the frame clock, the aim clipping and the end screens.
// Everything runs on memory bitmaps without a display, from the generated data set.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/Globals.h"
#include "platform/MessageBox.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Every image handle the level owns.
std::vector<ALLEGRO_BITMAP*> levelImages(const Game& g) {
    std::vector<ALLEGRO_BITMAP*> all = {g.fistSheet,
                                        g.chainsawSheet,
                                        g.legsSheet,
                                        g.batSheet,
                                        g.handgunSheet,
                                        g.katanaSheet,
                                        g.shotgunSheet,
                                        g.molitovSheet,
                                        g.flamethrowerSheet,
                                        g.uziSheet,
                                        g.tilesetSheet,
                                        g.tilesetDamagedSheet,
                                        g.tilesetBurnSheet,
                                        g.civilianSheet,
                                        g.explosionSheet,
                                        g.fireSheet,
                                        g.fireSheet2,
                                        g.bloodSheet,
                                        g.handgunSplatterSheet,
                                        g.shotgunSplatterSheet,
                                        g.glassSheet,
                                        g.greySheet,
                                        g.woodSheet,
                                        g.sparksSheet,
                                        g.particlesSheet,
                                        g.bossImage,
                                        g.npcImage,
                                        g.damageOverlay1,
                                        g.flashlightOverlay,
                                        g.frameOverlay,
                                        g.deathImage,
                                        g.office_floor};
    for (ALLEGRO_BITMAP* b : g.entityBitmaps)
        all.push_back(b);
    for (ALLEGRO_BITMAP* b : g.zombieImages)
        all.push_back(b);
    return all;
}

int countOf(const std::string& log, const std::string& line) {
    int n = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
        ++n;
    return n;
}

// What a running level holds in the pools, the grid, the counts and the player, one line a record.
std::string levelState() {
    std::ostringstream s;
    for (const Zombie& z : zombiePool)
        if (z.active || z.placed)
            s << "zombie " << z.slot << " at " << z.cellX << "," << z.cellY << " type " << z.type << " dying "
              << z.dying << " health " << z.health << "\n";
    for (const Civilian& c : civilianPool)
        if (c.active)
            s << "colleague " << c.slot << " at " << c.cellX << "," << c.cellY << " following " << c.following
              << " trailing " << c.trailing << " health " << c.health << "\n";
    for (int i = 0; i < ENTITY_POOL_SIZE; ++i)
        if (entityPool[i].active || entityPool[i].placed)
            s << "fixture " << i << " type " << entityPool[i].type << " at " << entityPool[i].cellX << ","
              << entityPool[i].cellY << " health " << entityPool[i].health << "\n";
    for (int i = 0; i < TRIGGER_POOL_SIZE; ++i)
        if (triggerPool[i].active)
            s << "trigger " << i << " type " << triggerPool[i].type << " at " << triggerPool[i].cellX << ","
              << triggerPool[i].cellY << "\n";
    for (const Powerup& p : powerupPool)
        if (p.active) s << "pickup " << p.type << " at " << p.cellX << "," << p.cellY << "\n";
    int projectiles = 0, splatters = 0;
    for (const Projectile& p : projectilePool)
        projectiles += p.active ? 1 : 0;
    for (const Splatter& sp : splatterPool)
        splatters += sp.active ? 1 : 0;
    s << "projectiles " << projectiles << " in flight " << projectileManager.inFlight.size() << "\n";
    s << "splatters " << splatters << "\n";
    s << "emitters " << spawnManager.splatterEmitters.size() << " " << spawnManager.projectileEmitters.size()
      << "\n";
    int hits = 0, damaged = 0, burning = 0;
    for (auto& column : worldGrid)
        for (const GridCell& cell : column) {
            hits += cell.hitCount;
            damaged += cell.damaged ? 1 : 0;
            burning += cell.burning ? 1 : 0;
        }
    s << "cells hit " << hits << " damaged " << damaged << " burning " << burning << "\n";
    s << "counts " << zombieKillCount << " " << zombieAliveCount << " " << zombieTotalCount << " "
      << personsRescued << " " << personsTotal << " " << civiliansAlive << " " << thingsDestroyed << " "
      << thingsTotal << "\n";
    s << "player at " << dude.gridX << "," << dude.gridY << " health " << dude.health << " weapon "
      << dude.inventory.current << " attacking " << dude.attacking << " frame " << dude.attackFrame << "\n";
    s << "companion " << npc.present << " boss " << boss.active << "\n";
    return s.str();
}

// What a moment of play leaves behind: a zombie killed, a bottle in the air, blood on the floor,
// a broken and burning cell, a pickup, a trigger gone, a colleague following, an emitter running,
// counts raised, and the player in the middle of a blow.
void playAMoment() {
    for (Zombie& z : zombiePool)
        if (z.active) {
            z.hit(static_cast<int>(dude.x), static_cast<int>(dude.y), 100000);
            break;
        }
    projectileManager.addProjectile(PROJ_MOLITOV, dude.x, dude.y, 30, 1, 0, 30, true);
    splatterManager.addSplatter(dude.gridX, dude.gridY, "blood");
    GridCell& cell = worldGrid[dude.gridX + 1][dude.gridY];
    cell.hitCount = 3;
    cell.damaged = cell.burning = 1;
    powerupManager.addPowerup(dude.gridX + 2, dude.gridY, 0);
    for (Trigger& t : triggerPool)
        if (t.active) {
            t.reset();
            break;
        }
    for (Civilian& c : civilianPool)
        if (c.active) {
            c.following = true;
            break;
        }
    spawnManager.addSpawnSplatter(dude.gridX, dude.gridY, "blood", 100, 5000);
    zombieKillCount += 1;
    thingsDestroyed += 3;
    personsRescued += 1;
    dude.health = 40;
    dude.attacking = true; // its hit frame is due
    dude.hitDone = false;
    dude.attackFrame = 20;
}

class GameTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(startLevelAddons()); }

    void SetUp() override {
        // Every test starts as a fresh game does: the clock starts again, so the last test's
        // deadline for the level checks would hold this test's first checks back, and its
        // triggers would move the slots this test's first map gets.
        ManualClock::install();
        triggerManager.nextCheckMs = triggerManager.nextHintCheckMs = 0;
        curTrigger = 0;
        headlessScreen();
        recordMessageBoxes();
        game = std::make_unique<Game>();
    }

    void TearDown() override {
        testing::internal::CaptureStdout();
        game->cleanup();
        testing::internal::GetCapturedStdout();
        game.reset();
        releaseHeadlessScreen();
        messageBoxFunction = nativeMessageBox;
        ManualClock::uninstall();
    }

    // Game data are read from this folder (the working directory, as in the game).
    void useData(const std::string& dir) {
        resourcesPath = dir + "/";
        ASSERT_TRUE(al_change_directory(dir.c_str())) << dir;
    }

    // A private copy of the data set that a test may break.
    std::string copyData() {
        std::string dir = testTempDir("data-copy");
        fs::remove_all(dir);
        fs::copy(TEST_DATA_DIR, dir, fs::copy_options::recursive);
        useData(dir);
        return dir;
    }

    std::unique_ptr<Game> game;
};

// Tests that load levels from the data set.
class LevelTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        useData(TEST_DATA_DIR);
    }
};

// Playing a level again (a replay after death) sets it up from its files: nothing of the first
// run carries over, the player's blow under way at its end included.
TEST_F(LevelTest, SetUpCleanUpAndSetUpAgain) {
    testing::internal::CaptureStdout();
    ASSERT_TRUE(game->setup(1));
    const std::string fresh = levelState();
    EXPECT_TRUE(boxesShown.empty()) << boxesShown.front();
    EXPECT_TRUE(game->loaded);
    EXPECT_FALSE(game->clean);
    EXPECT_EQ(game->state, -1);
    for (ALLEGRO_BITMAP* b : levelImages(*game)) {
        if (b != game->bossImage && b != game->npcImage) {
            EXPECT_NE(b, nullptr);
        }
    }
    // The camera starts centred on the player, its visible range around him.
    EXPECT_EQ(camera.x, static_cast<int>(dude.x) - camera.halfViewW);
    EXPECT_EQ(camera.y, static_cast<int>(dude.y) - camera.halfViewH);
    EXPECT_GE(dude.gridX, camera.firstCol);
    EXPECT_LE(dude.gridX, camera.lastCol);
    EXPECT_GE(dude.gridY, camera.firstRow);
    EXPECT_LE(dude.gridY, camera.lastRow);

    playAMoment();
    ASSERT_NE(levelState(), fresh);
    game->hintWindow.visible = true; // quitting while the objectives show
    game->cleanup();
    EXPECT_FALSE(game->hintWindow.visible) << "a hidden panel would pause the next level for ever";
    EXPECT_FALSE(game->loaded);
    EXPECT_TRUE(game->clean);
    for (ALLEGRO_BITMAP* b : levelImages(*game))
        EXPECT_EQ(b, nullptr);
    EXPECT_EQ(game->atlas.bitmap, nullptr);
    game->cleanup(); // a second clean-up releases nothing again
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(countOf(log, "now all clean\n"), 1);
    size_t setupAt = log.find("loading map: levelid = 1   worldManager.level/getWorldInfo...\n");
    size_t doneAt = log.find(" done game.setup();  \n");
    size_t floorAt = log.find(" cleaning: BITMAPS: office_floor....\n");
    ASSERT_NE(setupAt, std::string::npos);
    EXPECT_LT(setupAt, doneAt);
    EXPECT_LT(doneAt, floorAt);

    testing::internal::CaptureStdout();
    ASSERT_TRUE(game->setup(1));
    testing::internal::GetCapturedStdout();
    EXPECT_NE(game->office_floor, nullptr);
    EXPECT_EQ(levelState(), fresh);
}

// A missing picture abandons the set-up at once with its own box; the clean-up that follows
// releases exactly what was loaded, and the next level loads normally.
TEST_F(LevelTest, MissingLevelImageAbandonsTheSetUp) {
    std::string dir = copyData();
    struct Case {
        const char* file;
        const char* box;
        bool mapRead; // the set-up got as far as reading the map
    } cases[] = {
        {"damageOverlay1.png", "Failed to load damageOverlay1 image!", false},
        {"menu_die.png", "Failed to load  menu_die image!", false},
        {"zombie-3.png", "Failed to load  zombie-3. image!", false},
        {"entity-maw.png", "Failed to load entity-fountain.png image!", false},
        {"dude_uzi.png", "Failed to load  dude_uziimage!", false},
        {"fire02.png", "Failed to load  fire02 image!", false},
        {"flashlight_overlay.png", "Failed to load flashlight_overlay image!", true},
        {"dude_fist.png", "Failed to load dude_fist image!", true},
        {"overlay1.png", "Failed to load overlay image!", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fs::path file = fs::path(dir) / c.file, aside = fs::path(dir) / "aside.png";
        fs::rename(file, aside);
        boxesShown.clear();
        worldManager.levelId = -1;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(game->setup(1));
        std::string log = testing::internal::GetCapturedStdout();
        // The atlas may add its own box first; the level's box is the last one.
        ASSERT_FALSE(boxesShown.empty());
        EXPECT_EQ(boxesShown.back(), c.box);
        EXPECT_TRUE(game->loaded);
        EXPECT_EQ(worldManager.levelId == 1, c.mapRead);
        EXPECT_EQ(log.find(" done game.setup();"), std::string::npos);
        game->cleanup();
        for (ALLEGRO_BITMAP* b : levelImages(*game))
            EXPECT_EQ(b, nullptr);
        EXPECT_EQ(game->atlas.bitmap, nullptr);
        fs::rename(aside, file);
    }
    boxesShown.clear();
    EXPECT_TRUE(game->setup(1));
    EXPECT_TRUE(boxesShown.empty());
}

// A map too small to hold the player cannot be played: its set-up is abandoned with a box, like a
// missing picture, and the clean-up releases what it loaded.
TEST_F(LevelTest, MapTooSmallAbandonsTheSetUp) {
    std::string dir = copyData();
    {
        std::ifstream in(dir + "/map_01.txt");
        std::ofstream out(dir + "/map_78.txt");
        std::string line;
        while (std::getline(in, line) && line != "<worldx>")
            out << line << "\n";
        out << "<worldx>\n1\n<worldy>\n1\n<dude>\n0\n0\n";
    }
    testing::internal::CaptureStdout();
    EXPECT_FALSE(game->setup(78));
    std::string log = testing::internal::GetCapturedStdout();
    ASSERT_EQ(boxesShown.size(), 1u);
    EXPECT_EQ(boxesShown[0], "Map map_78.txt is too small to play!");
    EXPECT_NE(log.find("map_78.txt: the map is 1 by 1 cells, too small to play"), std::string::npos);
    EXPECT_EQ(log.find(" done game.setup();"), std::string::npos);
    EXPECT_TRUE(game->loaded);
    testing::internal::CaptureStdout();
    game->cleanup();
    testing::internal::GetCapturedStdout();
    for (ALLEGRO_BITMAP* b : levelImages(*game))
        EXPECT_EQ(b, nullptr);
    boxesShown.clear();
    EXPECT_TRUE(game->setup(1));
    EXPECT_TRUE(boxesShown.empty());
}

// A map with a companion and a boss: their pictures are loaded and released with the level; a
// missing one shows its box, keeps that actor out of play, and the level goes on.
TEST_F(LevelTest, CompanionAndBossPictures) {
    std::string dir = copyData();
    {
        std::ifstream in(dir + "/map_01.txt");
        std::ofstream out(dir + "/map_77.txt");
        out << in.rdbuf() << "\n<npc>\n1\n10\n20\n<boss>\n4\n12\n24\n";
    }
    struct Case {
        const char* removed; // picture taken away, or null
        const char* box;
        bool npcPresent, bossActive;
    } cases[] = {
        {nullptr, nullptr, true, true},
        {"npc-security.png", "Failed to load NPC image!", false, true},
        {"boss-CREOSOTE.png", "Failed to load BOSS image!", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed ? c.removed : "none");
        fs::path file = fs::path(dir) / (c.removed ? c.removed : ""), aside = fs::path(dir) / "aside.png";
        if (c.removed) fs::rename(file, aside);
        boxesShown.clear();
        testing::internal::CaptureStdout();
        EXPECT_TRUE(game->setup(77));
        std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find("loading boss-CREOSOTE.png\n"), std::string::npos);
        if (c.box) {
            ASSERT_EQ(boxesShown.size(), 1u);
            EXPECT_EQ(boxesShown[0], c.box);
        } else {
            EXPECT_TRUE(boxesShown.empty());
        }
        EXPECT_EQ(npc.present, c.npcPresent);
        EXPECT_EQ(boss.active, c.bossActive);
        EXPECT_EQ(game->npcImage != nullptr, c.npcPresent);
        EXPECT_EQ(game->bossImage != nullptr, c.bossActive);
        game->cleanup();
        EXPECT_EQ(game->npcImage, nullptr);
        EXPECT_EQ(game->bossImage, nullptr);
        if (c.removed) fs::rename(aside, file);
    }
}

// Whether a level picture shows exactly the image file.
bool showsFile(ALLEGRO_BITMAP* b, const char* file) {
    ALLEGRO_BITMAP* f = al_load_bitmap(file);
    bool same = b && f && al_get_bitmap_width(b) == al_get_bitmap_width(f) &&
                al_get_bitmap_height(b) == al_get_bitmap_height(f);
    for (int y = 0; same && y < al_get_bitmap_height(f); ++y)
        for (int x = 0; same && x < al_get_bitmap_width(f); ++x) {
            ALLEGRO_COLOR p = al_get_pixel(b, x, y), q = al_get_pixel(f, x, y);
            same = p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
        }
    if (f) al_destroy_bitmap(f);
    return same;
}

// A drunk map throws up instead of punching and sees the world through another frame; a wide
// buffer takes the wide overlays.
TEST_F(LevelTest, DrunkAndWidescreenPictures) {
    std::string dir = copyData();
    {
        std::ifstream in(dir + "/map_01.txt");
        std::ofstream out(dir + "/map_78.txt");
        out << in.rdbuf() << "\n<drunk>\n";
    }
    struct Case {
        int map;
        bool wide;
        const char *fist, *overlay, *damage;
    } cases[] = {
        {1, false, "dude_fist.png", "overlay1.png", "damageOverlay1.png"},
        {78, false, "dude_puke.png", "overlay2.png", "damageOverlay1.png"},
        {1, true, "dude_fist.png", "overlay1_WIDE.png", "damageOverlay1_WIDE.png"},
        {78, true, "dude_puke.png", "overlay2_WIDE.png", "damageOverlay1_WIDE.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.map) + (c.wide ? " wide" : ""));
        isWidescreen = c.wide;
        testing::internal::CaptureStdout();
        ASSERT_TRUE(game->setup(c.map));
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(dude.drunk, c.map == 78);
        EXPECT_TRUE(showsFile(game->fistSheet, c.fist));
        EXPECT_TRUE(showsFile(game->frameOverlay, c.overlay));
        EXPECT_TRUE(showsFile(game->damageOverlay1, c.damage));
        testing::internal::CaptureStdout();
        game->cleanup();
        testing::internal::GetCapturedStdout();
    }
}

// In endless mode the waves start over before anything is loaded, even when loading then fails.
TEST_F(LevelTest, EndlessModeResetsTheWavesFirst) {
    std::string dir = copyData();
    fs::remove(fs::path(dir) / "damageOverlay1.png");
    endlessMode = true;
    waveManager.wave = 7;
    waveManager.lastWaveMs = 1234;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(game->setup(1));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(waveManager.wave, 0);
    EXPECT_EQ(waveManager.lastWaveMs, -100000);
    endlessMode = false;
}

TEST_F(LevelTest, LevelWithoutCompanionOrBossHoldsNoPictureForThem) {
    testing::internal::CaptureStdout();
    ASSERT_TRUE(game->setup(1));
    game->cleanup();
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.find("BITMAPS: NPC"), std::string::npos);
    EXPECT_EQ(log.find("BITMAPS: BOSS"), std::string::npos);
}

// Cells of the map on and off screen, seen from a running level.
class LevelFrameTest : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        testing::internal::CaptureStdout();
        ASSERT_TRUE(game->setup(1));
        testing::internal::GetCapturedStdout();
        game->hintWindow.cleanup();
        // The map's own zombies leave: the tests place theirs.
        for (Zombie& z : zombiePool) {
            if (z.active) worldGrid[z.cellX][z.cellY].removeZombie(z.slot);
            z.reset();
        }
    }
    // A visible cell some steps right of and below the player.
    static GridCell& near(int dc, int dr) { return worldGrid[dude.gridX + dc][dude.gridY + dr]; }
    // A cell well outside the view.
    static GridCell& farAway() {
        int c = dude.gridX > 50 ? dude.gridX - 45 : dude.gridX + 45;
        return worldGrid[c][dude.gridY];
    }
    static void placeZombie(int slot, GridCell& cell) {
        Zombie& z = zombiePool[slot];
        z.active = z.placed = true;
        z.dying = false;
        z.slot = slot;
        z.cellX = cell.column;
        z.cellY = cell.row;
        z.x = static_cast<float>(cell.screenX);
        z.y = static_cast<float>(cell.screenY);
        cell.addZombie(slot);
    }
};

TEST_F(LevelFrameTest, DrawnListsHoldWhatIsOnScreenUpToTheirCapacity) {
    for (Civilian& c : civilianPool) // the map's own colleagues stay out of this count
        c.deactivate();
    placeZombie(3, near(2, 1));
    placeZombie(4, farAway());
    // More fixtures and splatters on screen than their lists hold.
    int cells = 0;
    for (int dc = -4; dc <= 4; ++dc)
        for (int dr = -10; dr <= 10; dr += 2, ++cells) {
            GridCell& cell = near(dc, dr);
            cell.entityIndex = cells % ENTITY_POOL_SIZE;
            for (int k = 0; k < 4; ++k) {
                int slot = (cells * 4 + k) % SPLATTER_POOL_SIZE;
                splatterPool[slot].active = splatterPool[slot].placed = true;
                cell.addSplatter(slot);
            }
        }
    ASSERT_GT(cells * 4, 250);
    game->draw();
    ASSERT_EQ(drawnZombieCount, 1);
    EXPECT_EQ(drawnZombieIds[0], 3);
    EXPECT_EQ(drawnEntityCount, DRAWN_ENTITY_MAX);
    EXPECT_EQ(drawnSplatterCount, 250);
    EXPECT_EQ(drawnCivilianCount, 0);
}

// The tick updates only what the last frame drew: the companion keeps a target only while that
// zombie is on screen.
TEST_F(LevelFrameTest, OffScreenRecordsStayFrozen) {
    placeZombie(3, near(2, 1));
    placeZombie(4, farAway());
    npc.present = true;
    npc.nextTargetMs = clockAdd(readGameClock(), 100000); // no new target this tick
    for (int target : {3, 4}) {
        SCOPED_TRACE(target);
        npc.targetZombie = target;
        game->draw();
        game->update();
        EXPECT_EQ(npc.targetZombie, target == 3 ? 3 : -1);
    }
    npc.present = false;
}

// When its target drops out (dying here), the companion picks the nearest zombie on screen in the
// same tick, however much farther that one is than the old target.
TEST_F(LevelFrameTest, CompanionPicksANewTargetInTheTickItsOldOneDropsOut) {
    placeZombie(3, near(1, 0));
    placeZombie(4, near(4, 2));
    zombiePool[3].dying = true;
    npc = NPC(); // nothing left by an earlier test (its next think time, say)
    npc.kind = NPC_SECURITY;
    npc.present = true;
    npc.setCell(dude.gridX, dude.gridY);
    ASSERT_TRUE(npc.lineOfSight(near(4, 2).column, near(4, 2).row));
    npc.targetZombie = 3;
    npc.nextTargetMs = clockAdd(readGameClock(), -1);
    game->draw();
    game->update();
    EXPECT_EQ(npc.targetZombie, 4);
    npc = NPC();
}

// A colleague who is not following is left alone by the tick: a push it took does not move it and
// its hurt window does not end. Recruited, it is updated in that same tick.
TEST_F(LevelFrameTest, TheTickLeavesAStandingColleagueAlone) {
    for (Civilian& civilian : civilianPool) {
        worldGrid[civilian.cellX][civilian.cellY].removeCivilian(civilian.slot);
        civilian.deactivate();
    }
    triggerManager.cleanup();
    Civilian& civilian = civilianPool[5];
    civilian.setup(near(4, 0).column, near(4, 0).row, 0, 5, nullptr, nullptr); // 64 px away
    civilian.knockVX = 100;
    civilian.isHurt = true;
    civilian.hurtUntilMs = clockAdd(readGameClock(), -1);
    const float x = civilian.x;
    for (int i = 0; i < 3; ++i) {
        ManualClock::advance(16);
        game->draw();
        game->update();
    }
    EXPECT_FALSE(civilian.following);
    EXPECT_EQ(civilian.x, x);
    EXPECT_EQ(civilian.knockVX, 100.0f);
    EXPECT_TRUE(civilian.isHurt);

    civilian.x = dude.x + 20; // the player comes within reach
    ManualClock::advance(16);
    game->draw();
    game->update();
    EXPECT_TRUE(civilian.following);
    EXPECT_FALSE(civilian.isHurt);
    EXPECT_LT(civilian.knockVX, 100.0f);
}

// The mouse cell stays inside the grid however far the mouse points.
TEST_F(LevelFrameTest, MouseCellStaysInsideTheGrid) {
    camera.x = 5000;
    camera.y = 3000;
    mouseGameX = 300;
    mouseGameY = 200;
    game->draw();
    EXPECT_EQ(mouseCellX, GRID_SIZE - 1);
    EXPECT_EQ(mouseCellY, GRID_SIZE - 1);
    mouseDown = true;
    game->update();
    EXPECT_GE(mouseCellX, 0);
    EXPECT_LT(mouseCellX, GRID_SIZE);
    EXPECT_GE(mouseCellY, 0);
    EXPECT_LT(mouseCellY, GRID_SIZE);
    mouseDown = false;
}

TEST_F(LevelFrameTest, FireUnderThePlayerHurtsOnceInTheNextTick) {
    GridCell& cell = worldGrid[dude.gridX][dude.gridY];
    cell.burning = 1;
    cell.hasTiles = 1; // something there to burn
    userState.difficulty = DIFFICULTY_NORMAL;
    for (bool hurts : {false, true}) {
        SCOPED_TRACE(hurts);
        userState.fireDamageEnabled = hurts;
        dude.health = 100;
        dude.isHurt = false;
        dude.powerup = -1;
        game->draw();
        EXPECT_EQ(game->pendingDamage, hurts);
        EXPECT_EQ(game->pendingDamageAmount, hurts ? 5 : 0);
        EXPECT_GE(game->flamesDrawn, 1);
        game->update();
        EXPECT_FALSE(game->pendingDamage);
        EXPECT_EQ(dude.health, hurts ? 95 : 100);
    }
    userState.fireDamageEnabled = false;
}

// With the button held, the tick starts the chainsaw in hand while it has fuel, and lets it go
// when the button is released.
TEST_F(LevelFrameTest, HeldButtonRunsTheChainsaw) {
    al_set_config_value(al_get_system_config(), "audio", "driver", "openal");
    testing::internal::CaptureStdout();
    ASSERT_EQ(soundManager.init(), 0);
    ASSERT_EQ(soundManager.setup(nullptr), 0);
    testing::internal::GetCapturedStdout();
    Inventory& inv = dude.inventory;
    inv.items[INV_CHAINSAW].owned = true;
    inv.current = INV_CHAINSAW;
    struct Case {
        int ammo;
        bool held, running;
    } cases[] = {{0, true, false}, {50, true, true}, {50, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ammo) + (c.held ? " held" : " released"));
        inv.items[INV_CHAINSAW].ammo = c.ammo;
        mouseDown = c.held;
        game->update();
        EXPECT_EQ(soundManager.chainsawRunning, c.running);
    }
    mouseDown = false;
    testing::internal::CaptureStdout();
    soundManager.cleanup();
    testing::internal::GetCapturedStdout();
    soundManager = SoundManager();
}

// A pickup within 15 pixels of the player on both axes is in reach; one pixel more is not.
TEST_F(LevelFrameTest, PickupReach) {
    GridCell& cell = near(2, 2);
    const int slot = 1;
    powerupPool[slot].active = true;
    powerupPool[slot].cellX = cell.column;
    powerupPool[slot].cellY = cell.row;
    cell.powerupIndex = slot;
    float x0 = dude.x, y0 = dude.y;
    struct Case {
        float dx, dy;
        bool inReach;
    } cases[] = {{0, 0, true},   {15, 0, true},   {-15, 15, true},
                 {16, 0, false}, {0, -16, false}, {15.5f, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        dude.x = static_cast<float>(cell.screenX) + c.dx;
        dude.y = static_cast<float>(cell.screenY) + c.dy;
        game->draw();
        EXPECT_EQ(game->nearPowerup, c.inReach);
    }
    dude.x = x0;
    dude.y = y0;
    cell.powerupIndex = -1;
    powerupPool[slot].active = false;
}

// The damage overlay darkens the screen from 25 health down, the more the lower (still clear at 25);
// above that it shows only in the hurt window, fading as the flash runs. From 25 down the darkening
// takes the flash's place.
TEST_F(LevelFrameTest, DamageOverlayFollowsHealthAndTheHurtFlash) {
    // What the overlay adds at the middle of the screen: the frame drawn with a white overlay
    // against the same frame with a clear one.
    ALLEGRO_BITMAP* overlay = game->damageOverlay1;
    ALLEGRO_BITMAP* white = al_create_bitmap(bufW, bufH);
    ALLEGRO_BITMAP* clear = al_create_bitmap(bufW, bufH);
    al_set_target_bitmap(white);
    al_clear_to_color(al_map_rgb(255, 255, 255));
    al_set_target_bitmap(clear);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    auto added = [&] {
        int sum[2] = {};
        for (int i = 0; i < 2; ++i) {
            game->damageOverlay1 = i == 0 ? white : clear;
            game->draw();
            unsigned char r, g, b;
            al_unmap_rgb(al_get_pixel(buf, bufW / 2 + 40, bufH / 2 + 30), &r, &g, &b);
            sum[i] = r + g + b;
        }
        return sum[0] - sum[1];
    };
    struct Case {
        int health;
        bool hurt;
        float flash;
        bool shows;
    } cases[] = {{100, false, 0, false},  {26, false, 0, false}, {25, false, 0, false},
                 {24, false, 0, true},    {5, false, 0, true},   {100, true, 0, true},
                 {100, true, 9.0f, true}, {26, true, 0, true},   {25, true, 0, false}};
    int lowHealth = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        dude.health = c.health;
        dude.isHurt = c.hurt;
        dude.hurtFlash = c.flash;
        dude.hurtFlashMax = 10;
        int a = added();
        EXPECT_EQ(a > 0, c.shows) << a;
        if (c.health == 24) lowHealth = a;
        if (c.health == 5) {
            EXPECT_GT(a, lowHealth) << "darker at lower health";
        }
    }
    dude.isHurt = false;
    dude.health = 100;
    game->damageOverlay1 = overlay;
    al_destroy_bitmap(white);
    al_destroy_bitmap(clear);
}

// Keys of one tick: left beats right and down beats up; a held weapon key picks its weapon only
// between attacks, and keeps clearing the clip count even for the weapon in hand.
TEST_F(LevelFrameTest, KeysOfOneTick) {
    for (int dc = -3; dc <= 3; ++dc) // open floor around the player: every step is taken
        for (int dr = -6; dr <= 6; ++dr)
            near(dc, dr).height = near(dc, dr).tileHeight = near(dc, dr).coverHeight = 0;
    struct Move {
        bool up, down, left, right;
        int sx, sy; // sign of the step
    } moves[] = {
        {false, false, true, true, -1, 0},
        {true, true, false, false, 0, 1},
        {true, false, false, true, 1, -1},
        {false, false, false, false, 0, 0},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(std::to_string(m.sx) + "," + std::to_string(m.sy));
        keyState[BIND_UP] = m.up;
        keyState[BIND_DOWN] = m.down;
        keyState[BIND_LEFT] = m.left;
        keyState[BIND_RIGHT] = m.right;
        float x0 = dude.x, y0 = dude.y;
        dude.speed = 2;
        game->update();
        EXPECT_EQ((dude.x > x0) - (dude.x < x0), m.sx);
        EXPECT_EQ((dude.y > y0) - (dude.y < y0), m.sy);
    }
    keyState[BIND_UP] = keyState[BIND_DOWN] = keyState[BIND_LEFT] = keyState[BIND_RIGHT] = false;

    Inventory& inv = dude.inventory;
    inv.items[INV_FIST].owned = inv.items[INV_HANDGUN].owned = true;
    inv.items[INV_KATANA].owned = false;
    inv.current = INV_FIST;
    struct Key {
        int binding;
        bool attacking;
        int current, shots; // afterwards
    } keys[] = {
        {BIND_WEAPON_4, true, INV_FIST, 5},     // nothing changes during an attack
        {BIND_WEAPON_4, false, INV_HANDGUN, 0}, // the handgun
        {BIND_WEAPON_4, false, INV_HANDGUN, 0}, // already in hand: the clip count still clears
        {BIND_WEAPON_5, false, INV_HANDGUN, 0}, // the katana is not owned
        {BIND_WEAPON_10, false, INV_HANDGUN, 0},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.binding);
        keyState[k.binding] = true;
        dude.attacking = k.attacking;
        dude.shotsSinceReload = 5;
        game->update();
        keyState[k.binding] = false;
        EXPECT_EQ(inv.current, k.current);
        EXPECT_EQ(dude.shotsSinceReload, k.shots);
    }
    dude.attacking = false;
}

// A fixture hurts the player within its range across and half its range along the rows (all of
// it for the maw), when its cover reaches the player's height; all edges are exclusive.
TEST_F(LevelFrameTest, FixtureTrapReach) {
    userState.difficulty = DIFFICULTY_NORMAL;
    const int slot = 2;
    near(1, 2).entityIndex = slot;
    struct Case {
        int range, dx, dy, type;
        float cover; // above the player's height
        bool hurts;
    } cases[] = {
        {20, 0, 0, ENTITY_FOUNTAIN, 0, true},   {20, 19, 0, ENTITY_FOUNTAIN, 0, true},
        {20, 20, 0, ENTITY_FOUNTAIN, 0, false}, {20, -19, 9, ENTITY_BEARTRAP, 0, true},
        {20, 0, 10, ENTITY_BEARTRAP, 0, false}, {21, 0, 10, ENTITY_BEARTRAP, 0, false}, // whole half
        {20, 0, 19, ENTITY_MAW, 0, true},       {20, 0, -20, ENTITY_MAW, 0, false},
        {20, 0, 0, ENTITY_PUKE, -1, false},     {20, 0, 0, ENTITY_PUKE, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.range) + ": " + std::to_string(c.dx) + "," + std::to_string(c.dy) +
                     " type " + std::to_string(c.type));
        game->draw();
        ASSERT_EQ(drawnEntityCount, 1);
        Entity& e = entityPool[slot];
        e.type = c.type;
        e.trapRange = c.range;
        e.trapDamage = 7;
        e.x = dude.x + static_cast<float>(c.dx);
        e.y = dude.y + static_cast<float>(c.dy);
        e.coverHeight = dude.z + c.cover;
        dude.isHurt = false;
        dude.powerup = -1;
        dude.health = 100;
        game->update();
        EXPECT_EQ(dude.health, c.hurts ? 93 : 100);
    }
}

// A fixture the last frame drew starts its attack when the player stands within its activation
// reach on both axes.
TEST_F(LevelFrameTest, FixturesAttackWhenThePlayerComesWithinReach) {
    const int slot = 3;
    struct Case {
        float dx, dy;
        bool attacks;
    } cases[] = {{119, 0, true}, {120, 0, false}, {-60, 119, true}, {0, -120, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        Entity& e = entityPool[slot];
        e.setup(near(1, 2).column, near(1, 2).row, ENTITY_FOUNTAIN, slot, nullptr, nullptr);
        e.x = dude.x + c.dx;
        e.y = dude.y + c.dy;
        game->draw();
        ASSERT_EQ(drawnEntityCount, 1);
        ManualClock::advance(100); // past the first activation time
        game->update();
        EXPECT_EQ(e.attacking, c.attacks);
        e.reset();
        near(1, 2).entityIndex = -1;
    }
}

// Under the kill-everything pickup every zombie the last frame drew takes a deadly blow in the
// next tick, and the pickup ends there; a zombie off screen is spared.
TEST_F(LevelFrameTest, KillAllStrikesWhatIsOnScreen) {
    placeZombie(3, near(2, 1));
    placeZombie(4, farAway());
    zombiePool[3].health = zombiePool[4].health = 100;
    dude.powerup = PWR_KILL_ALL;
    game->draw();
    game->update();
    EXPECT_LE(zombiePool[3].health, 0);
    EXPECT_EQ(zombiePool[4].health, 100);
    EXPECT_EQ(dude.powerup, -1);
}

// The tick recruits a standing colleague when the player comes within 35 pixels of it on both
// axes with no wall above 7 between them; the recruit follows trail point slot + 3.
TEST_F(LevelFrameTest, TheTickRecruitsAColleagueCloseByWithAClearLine) {
    struct Case {
        float dx, dy;
        bool wall; // a wall between them
        bool recruited;
    } cases[] = {{34, 0, false, true},
                 {35, 0, false, false},
                 {-20, 34, false, true},
                 {0, -35, false, false},
                 {20, 0, true, false}};
    triggerManager.cleanup();
    const int slot = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy) + (c.wall ? " wall" : ""));
        for (Civilian& civilian : civilianPool) {
            worldGrid[civilian.cellX][civilian.cellY].removeCivilian(civilian.slot);
            civilian.deactivate();
        }
        near(1, 0).height = c.wall ? 20 : 0;
        Civilian& civilian = civilianPool[slot];
        civilian.setup(near(2, 0).column, near(2, 0).row, 0, slot, nullptr, nullptr);
        civilian.x = dude.x + c.dx;
        civilian.y = dude.y + c.dy;
        civilian.trailIndex = 0;
        game->draw();
        ASSERT_EQ(drawnCivilianCount, 1);
        game->update();
        EXPECT_EQ(civilian.following, c.recruited);
        EXPECT_EQ(civilian.trailIndex, c.recruited ? slot + 3 : 0);
    }
    near(1, 0).height = 0;
}

// On the tick the map ends by its exit or by the last zombie, every colleague the last frame drew
// is rescued, following or standing; one already dying was counted as lost and one off screen
// stays where it is. Any other tick rescues nobody.
TEST_F(LevelFrameTest, TheEndOfTheMapRescuesTheColleaguesOnScreen) {
    struct Case {
        int trigger; // the level state the tick reads
        int rescued;
    } cases[] = {{DUDE_EXIT, 2}, {LAST_ZOMBIE_DIE, 2}, {HINT_TEXT, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        for (Civilian& civilian : civilianPool) {
            worldGrid[civilian.cellX][civilian.cellY].removeCivilian(civilian.slot);
            civilian.deactivate();
        }
        triggerManager.cleanup();
        testing::internal::CaptureStdout();
        if (c.trigger != HINT_TEXT) triggerManager.addTrigger(dude.gridX, dude.gridY, c.trigger);
        testing::internal::GetCapturedStdout();
        triggerManager.nextCheckMs = readGameClock();
        zombieAliveCount = 0;
        GridCell* cells[4] = {&near(1, 2), &near(-2, 4), &near(2, -4), &farAway()};
        for (int slot = 0; slot < 4; ++slot)
            civilianPool[slot].setup(cells[slot]->column, cells[slot]->row, slot, slot, nullptr, nullptr);
        civilianPool[0].following = true;
        civilianPool[2].die();
        personsRescued = 0;
        civiliansAlive = 3;

        game->draw();
        ASSERT_EQ(drawnCivilianCount, 3);
        game->update();
        EXPECT_EQ(game->state, c.trigger == HINT_TEXT ? TRIGGER_NONE : c.trigger);
        EXPECT_EQ(personsRescued, c.rescued);
        EXPECT_EQ(civiliansAlive, 3 - c.rescued);
        EXPECT_EQ(civilianPool[0].active, c.rescued == 0);
        EXPECT_EQ(civilianPool[1].active, c.rescued == 0);
        EXPECT_TRUE(civilianPool[2].active);
        EXPECT_TRUE(civilianPool[3].active);
    }
}

// The view centres on the player (on the midpoint with a boss); a shaking view jitters twice a
// tick, and the visible range follows where it ended.
TEST_F(LevelFrameTest, CameraFollowsAndShakesTwice) {
    struct Case {
        bool withBoss;
        int random; // every random value of the tick
        int jitter; // total jitter on both axes
    } cases[] = {{false, 32767, 8}, {false, 0, -8}, {true, 32767, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.withBoss) + " " + std::to_string(c.random));
        boss.active = c.withBoss;
        boss.alive = false; // placed, not walking: the view follows where it stands
        boss.x = dude.x + 100;
        boss.y = dude.y + 60;
        float cx = c.withBoss ? (dude.x + boss.x) / 2 : dude.x,
              cy = c.withBoss ? (dude.y + boss.y) / 2 : dude.y;
        camera.startShake(4, 800); // the clock stands still: the amplitude stays 4
        scriptRandom({c.random});
        game->update();
        unscriptRandom();
        EXPECT_EQ(camera.x, static_cast<int>(cx) - camera.halfViewW + c.jitter);
        EXPECT_EQ(camera.y, static_cast<int>(cy) - camera.halfViewH + c.jitter);
        EXPECT_EQ(camera.firstCol, std::max(camera.x / 16 - 1, 0));
        EXPECT_EQ(camera.firstRow, std::max((camera.y / 8) * 2 - 4, 0));
    }
    boss.active = false;
    camera.shaking = 0;
}

// Pickups: the frame draws the one on the player's cell and notes that it is within reach; the
// next tick collects every pickup within 15 pixels of the player on both axes, not one further.
TEST_F(LevelFrameTest, PickupsWithinReachAreCollectedInOneTick) {
    GridCell& here = worldGrid[dude.gridX][dude.gridY];
    GridCell& right = near(1, 0); // 16 pixels to the right
    GridCell& below = near(0, 2); // 8 pixels down
    dude.x = static_cast<float>(here.screenX);
    dude.y = static_cast<float>(here.screenY);
    dude.health = 50;
    for (InventoryItem& item : dude.inventory.items)
        item.ammo = 0;
    powerupManager.addPowerup(here.column, here.row, PWR_HEALTH);
    powerupManager.addPowerup(below.column, below.row, PWR_AMMO_UZI);
    powerupManager.addPowerup(right.column, right.row, PWR_SPEED);
    int farSlot = right.powerupIndex;
    game->draw();
    ASSERT_TRUE(game->nearPowerup);
    game->update();
    EXPECT_GE(dude.health, 60);
    EXPECT_EQ(dude.inventory.items[INV_UZI].ammo, 30);
    EXPECT_EQ(here.powerupIndex, -1);
    EXPECT_EQ(below.powerupIndex, -1);
    EXPECT_NE(dude.powerup, PWR_SPEED);
    EXPECT_TRUE(powerupPool[farSlot].active);
    EXPECT_EQ(right.powerupIndex, farSlot);
}

// The mouse cell is worked out again only when the mouse's world point moved, by the mouse or by
// the view; otherwise the cell the tick clipped the aim to stays.
TEST_F(LevelFrameTest, MouseCellFollowsOnlyAMovedPoint) {
    mouseGameX = 100;
    mouseGameY = 100;
    game->draw();
    PathPoint at = camera.nearestCell(mouseWorldX, mouseWorldY);
    EXPECT_EQ(mouseCellX, static_cast<int>(at.x));
    EXPECT_EQ(mouseCellY, static_cast<int>(at.y));
    mouseCellX = 7; // as clipped by the tick
    mouseCellY = 9;
    game->draw();
    EXPECT_EQ(mouseCellX, 7);
    EXPECT_EQ(mouseCellY, 9);
    camera.x += 16; // the view moved under a still mouse
    game->draw();
    at = camera.nearestCell(mouseWorldX, mouseWorldY);
    EXPECT_EQ(mouseCellX, static_cast<int>(at.x));
    EXPECT_EQ(mouseCellY, static_cast<int>(at.y));
}

// The tick that finds the player dead starts the death screen's two-second wait; a tick with the
// player alive leaves it alone.
TEST_F(LevelFrameTest, DeathStartsTheDeathScreensWait) {
    const int32_t untouched = 7;
    game->deathReadyMs = untouched;
    ManualClock::advance(TRIGGER_CHECK_PERIOD_MS);
    game->update();
    EXPECT_NE(game->state, DUDE_DIE);
    EXPECT_EQ(game->deathReadyMs, untouched);

    dude.alive = false;
    ManualClock::advance(TRIGGER_CHECK_PERIOD_MS);
    int32_t diedAt = readGameClock();
    testing::internal::CaptureStdout();
    game->update();
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(game->state, DUDE_DIE);
    EXPECT_NE(log.find("triggerCheck= DUDE_DIE at :"), std::string::npos) << log;
    EXPECT_EQ(game->deathReadyMs, clockAdd(diedAt, 2000));
    dude.alive = true;
}

TEST_F(GameTest, FrameClockCountsFramesAndOnceASecondRefreshes) {
    struct Case {
        int health, powerup, healthAfter;
    } cases[] = {{50, -1, 51}, {99, -1, 100}, {100, -1, 100}, {100, PWR_SPEED, 101}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        lastSecondMs = lastFrameMs = readGameClock();
        frameCount = 0;
        dude.health = c.health;
        dude.powerup = c.powerup;
        int frames = 0;
        for (int elapsed = 20; elapsed < 1000; elapsed += 20, ++frames) {
            ManualClock::advance(20);
            game->updateFrameClock();
            EXPECT_FLOAT_EQ(frameTime, 0.02f);
        }
        EXPECT_EQ(frameCount, frames);
        EXPECT_EQ(dude.health, c.health);
        ManualClock::advance(20); // 1000 ms after the last second began
        game->updateFrameClock();
        EXPECT_EQ(fps, frames);
        EXPECT_FLOAT_EQ(frameTime, 1.0f / static_cast<float>(frames));
        EXPECT_EQ(frameCount, 0);
        EXPECT_EQ(lastSecondMs, nowMs);
        EXPECT_EQ(dude.health, c.healthAfter);
    }
    dude.powerup = -1;
}

TEST_F(GameTest, AimIsClippedToThePlayRectangle) {
    playMinX = 32, playMinY = 8, playMaxX = 1568, playMaxY = 392;
    const float px = 800, py = 200; // the player
    struct Case {
        int x, y;
        bool outside;
        float cx, cy; // where the aim leaves the rectangle
    } cases[] = {
        {800, 100, false, 0, 0},      {33, 9, false, 0, 0},         {1567, 391, false, 0, 0},
        {32, 200, true, 32, 200},     {1568, 200, true, 1568, 200}, {800, 8, true, 800, 8},
        {800, 392, true, 800, 392},   {2000, 200, true, 1568, 200}, {-400, 200, true, 32, 200},
        {800, -100, true, 800, 8},    {800, 800, true, 800, 392},   {2000, 800, true, 1184, 392},
        {2336, 584, true, 1568, 392}, // through the bottom-right corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        Point2 at{-1, -1};
        EXPECT_EQ(Game::clipToPlayRect(px, py, c.x, c.y, at), c.outside);
        EXPECT_NEAR(at.x, c.cx, 0.01);
        EXPECT_NEAR(at.y, c.cy, 0.01);
    }
}

TEST_F(GameTest, BorderCellsAreShaded) {
    struct Case {
        int col, row;
        float shade;
    } cases[] = {
        {10, 3, 0.5f}, {1, 3, 1.0f / 3}, {0, 40, 0},  {10, 6, 1},  {2, 40, 2.0f / 3}, {3, 40, 1}, {10, 94, 1},
        {10, 95, 0},   {10, 93, 1},      {97, 40, 1}, {98, 40, 0}, {99, 40, 0},       {98, 3, 0}, {10, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Game::borderShade(c.col, c.row, 100, 100), c.shade, 1e-6) << c.col << "," << c.row;
}

// The tally counts up one step a frame and is ready once the counting is done and 5 s have
// passed since the level ended; a boss tally only waits.
TEST_F(GameTest, TallyReadiness) {
    struct Case {
        int killed, rescued, destroyed;
        bool withBoss;
        int readyFrame; // first frame (16 ms apart) that returns true
    } cases[] = {
        {0, 0, 0, false, 313}, // 5000 ms: 312.5 frames
        {120, 3, 13, false, 313},
        {400, 0, 0, false, 400}, // the counting takes longer than 5 s
        {400, 0, 0, true, 313},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.killed);
        game->tallyKilled = game->tallyRescued = game->tallyDestroyed = 0;
        zombieKillCount = c.killed;
        personsRescued = c.rescued;
        thingsDestroyed = c.destroyed;
        boss.active = c.withBoss;
        game->tallyReadyMs = clockAdd(readGameClock(), 5000);
        game->fadeAlpha = 0;
        int frame = 0;
        bool ready = false;
        while (!ready && frame < 1000) {
            ManualClock::advance(16);
            ready = game->drawLevelEnd(3, "Lobby");
            ++frame;
            if (c.withBoss) {
                EXPECT_EQ(game->tallyKilled, 0);
            }
        }
        EXPECT_EQ(frame, c.readyFrame);
        EXPECT_FLOAT_EQ(game->fadeAlpha, 1.0f);
    }
    boss.active = false;
}

TEST_F(GameTest, TallyCountersStepOncePerFrame) {
    zombieKillCount = 2;
    personsRescued = 1;
    thingsDestroyed = 13;
    game->tallyReadyMs = readGameClock();
    const int killed[] = {1, 2, 2}, rescued[] = {1, 1, 1}, destroyed[] = {5, 10, 13};
    for (int f = 0; f < 3; ++f) {
        game->drawLevelEnd(0, "x");
        EXPECT_EQ(game->tallyKilled, killed[f]);
        EXPECT_EQ(game->tallyRescued, rescued[f]);
        EXPECT_EQ(game->tallyDestroyed, destroyed[f]);
    }
}

TEST_F(GameTest, DeathScreenIsReadyTwoSecondsAfterTheDeath) {
    game->deathReadyMs = clockAdd(readGameClock(), 2000);
    ManualClock::advance(2000);
    EXPECT_FALSE(game->drawDeathScreen());
    ManualClock::advance(1);
    EXPECT_TRUE(game->drawDeathScreen());
}
} // namespace
