// The story as a player meets it: every entry of "levels.txt" loads with nothing refused or warned
// about, every level can be walked from its start to its way out, and together the levels put every
// kind of zombie, boss, companion, fixture, pickup, tile material and trigger in play, with
// civilians to rescue. The cut scenes' scripts, pictures and tracks are checked entry by entry in
// CutSceneData_test.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_image.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Globals.h"
#include "support/StoryMaps.h"
#include "support/TestSupport.h"

namespace {

const std::string DATA = TEST_DATA_DIR;

class StoryTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(al_install_system(ALLEGRO_VERSION_INT, nullptr));
        ASSERT_TRUE(al_init_image_addon());
        al_set_config_value(al_get_system_config(), "audio", "driver", "openal");
        al_install_audio();
        al_init_acodec_addon();
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    }
    static void TearDownTestSuite() { al_uninstall_audio(); }
    void SetUp() override {
        ASSERT_TRUE(al_change_directory(DATA.c_str()));
        usePhysfs = false;
        endlessMode = false;
        userState.difficulty = DIFFICULTY_NORMAL;
        storyLog = captureStdout([] { levelManager.load(); });
    }
    void TearDown() override {
        map.unload();
        levelManager.cleanup();
    }
    // The story's levels in play order.
    std::vector<const LevelEntry*> levels() const {
        std::vector<const LevelEntry*> out;
        for (int i = 0; i <= levelManager.maxLoadedLevels; ++i)
            if (levelManager.entries[i].kind == STORY_LEVEL) out.push_back(&levelManager.entries[i]);
        return out;
    }
    // Loads each level in turn with fresh pools and calls `visit` with it and its map's records.
    void forEachLevel(const std::function<void(const LevelEntry&, const std::vector<Placement>&)>& visit) {
        for (const LevelEntry* e : levels()) {
            SCOPED_TRACE("level \"" + e->name + "\", map " + std::to_string(e->id));
            zombieManager.cleanup();
            civilianManager.cleanup();
            entityManager.cleanup();
            for (Trigger& t : triggerPool)
                t.reset();
            curTrigger = 0;
            std::string log = map.load(e->id, DATA);
            EXPECT_FALSE(problem(log)) << log;
            visit(*e, placements(worldManager.mapFileName()));
            map.unload();
        }
    }
    static bool problem(const std::string& log) {
        for (const char* word : {"refused", "rror", "outside", "ignored", "arning", "Failed", "missing"})
            if (log.find(word) != std::string::npos) return true;
        return false;
    }
    std::string storyLog;
    LoadedMap map;
};

// The icon's pixels, to tell two icons apart.
std::vector<uint32_t> pixels(ALLEGRO_BITMAP* b) {
    std::vector<uint32_t> out;
    for (int y = 0; y < al_get_bitmap_height(b); ++y)
        for (int x = 0; x < al_get_bitmap_width(b); ++x) {
            unsigned char r, g, bl, a;
            al_unmap_rgba(al_get_pixel(b, x, y), &r, &g, &bl, &a);
            out.push_back(uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(bl) << 8 | a);
        }
    return out;
}

TEST_F(StoryTest, RunsFromMondayMorningToQuittingTimeAndEveryLevelHasWhatItNeeds) {
    EXPECT_EQ(storyLog, "") << "an entry of levels.txt was refused";
    const int last = levelManager.maxLoadedLevels;
    ASSERT_GE(last, 1);
    EXPECT_EQ(levelManager.entries[0].kind, STORY_CUTSCENE);
    EXPECT_EQ(levelManager.entries[last].kind, STORY_CUTSCENE);
    EXPECT_FALSE(levelManager.entries[last].endless) << "the last entry is never offered in endless mode";
    EXPECT_GE(levels().size(), 12u);
    // Cut scenes come between the chapters, never two in a row.
    for (int i = 1; i <= last; ++i)
        EXPECT_FALSE(levelManager.entries[i].kind == STORY_CUTSCENE &&
                     levelManager.entries[i - 1].kind == STORY_CUTSCENE)
            << "entries " << i - 1 << " and " << i;

    std::set<int> ids;
    std::set<std::string> tracks, names;
    std::set<std::vector<uint32_t>> icons;
    for (int i = 0; i <= last; ++i) {
        const LevelEntry& e = levelManager.entries[i];
        ASSERT_NE(e.icon, nullptr);
        EXPECT_TRUE(icons.insert(pixels(e.icon)).second) << "\"" << e.name << "\" has its own icon";
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
    }
    int endless = 0;
    forEachLevel([&](const LevelEntry& e, const std::vector<Placement>&) {
        EXPECT_TRUE(ids.insert(e.id).second) << "each map is played once";
        for (ALLEGRO_BITMAP* b : map.images)
            EXPECT_NE(b, nullptr) << "a tile-set image is missing";
        EXPECT_TRUE(al_filename_exists((DATA + "/" + worldManager.floor).c_str())) << worldManager.floor;
        EXPECT_GE(worldManager.objectives.size(), 20u) << "the objectives tell the player what to do";
        // Its own track, which loads.
        EXPECT_TRUE(tracks.insert(worldManager.track).second) << worldManager.track << " is shared";
        ALLEGRO_SAMPLE* music = al_load_sample(("ogg/" + worldManager.track).c_str());
        EXPECT_NE(music, nullptr) << worldManager.track;
        if (music) al_destroy_sample(music);
        // Endless waves need the whole 100 by 100 grid.
        if (e.endless) {
            ++endless;
            EXPECT_EQ(worldx, 100);
            EXPECT_EQ(worldy, 100);
        }
        EXPECT_TRUE(worldManager.inventoryFlags[INV_FIST]);
    });
    EXPECT_GE(endless, 3) << "endless mode offers a few arenas";
}

// "Resume Level" lists only cut scenes: a level is resumed from the scene right in front of it,
// so every level has one, each scene stands once in the story, and the grid holds them all in the
// four rows above its "Cancel" (eight a row on the narrowest buffer).
TEST_F(StoryTest, EveryLevelCanBeResumedFromTheSceneInFrontOfIt) {
    std::set<int> scenes;
    for (int i = 0; i <= levelManager.maxLoadedLevels; ++i) {
        const LevelEntry& e = levelManager.entries[i];
        if (e.kind == STORY_CUTSCENE) {
            EXPECT_TRUE(scenes.insert(e.id).second) << "scene " << e.id << " stands twice";
            continue;
        }
        ASSERT_GT(i, 0);
        EXPECT_EQ(levelManager.entries[i - 1].kind, STORY_CUTSCENE)
            << "\"" << e.name << "\" has no cut scene in front of it";
    }
    EXPECT_LE(scenes.size(), 32u);
}

TEST_F(StoryTest, EveryLevelCanBeWalkedFromItsStartToItsWayOut) {
    forEachLevel([&](const LevelEntry&, const std::vector<Placement>& all) {
        int dudes = 0, triggers = 0, fixtures = 0;
        GridPoint start{-1, -1}, bossCell{-1, -1};
        std::vector<GridPoint> exits;
        bool lastZombie = false, bossEnd = false, boss = false;
        for (const Placement& p : all) {
            SCOPED_TRACE(p.tag + " at " + std::to_string(p.x) + "," + std::to_string(p.y));
            if (p.tag == "<dude>") {
                ++dudes;
                start = {p.x, p.y};
                EXPECT_TRUE(p.x >= 3 && p.x <= worldx - 5 && p.y >= 6 && p.y <= worldy - 6);
                EXPECT_EQ(worldGrid[p.x][p.y].height, 0);
                continue;
            }
            ASSERT_TRUE(insideMap(p.x, p.y));
            const GridCell& cell = worldGrid[p.x][p.y];
            if (p.tag == "<zombie>") {
                // The zombie start rules: a free open cell with at least 6 open neighbours.
                EXPECT_FALSE(cell.hasTiles);
                EXPECT_EQ(cell.coverTileX + cell.coverTileY, 0);
                EXPECT_LE(cell.height, 1);
                EXPECT_LT(p.x, worldx - 1);
                EXPECT_LT(p.y, worldy - 1);
                int open = 0;
                for (auto [c, r] : gridNeighbours(p.x, p.y))
                    open += insideMap(c, r) && worldGrid[c][r].height <= 1;
                EXPECT_GE(open, 6);
            } else if (p.tag == "<civilian>" || p.tag == "<entity>") {
                EXPECT_FALSE(cell.hasTiles);
                EXPECT_LE(cell.coverHeight, 2);
                fixtures += p.tag == "<entity>";
            } else if (p.tag == "<trigger>") {
                ++triggers;
                if (p.a == DUDE_EXIT) exits.emplace_back(p.x, p.y);
                lastZombie |= p.a == LAST_ZOMBIE_DIE;
                bossEnd |= p.a == BOSS_DIE;
            } else if (p.tag == "<boss>") {
                boss = true;
                bossCell = {p.x, p.y};
            }
        }
        EXPECT_EQ(dudes, 1);
        EXPECT_LE(triggers, 9);
        EXPECT_LE(fixtures, 10);
        if (boss) {
            EXPECT_TRUE(bossEnd) << "the boss's death must end the level";
        }
        ASSERT_TRUE(!exits.empty() || lastZombie || (boss && bossEnd)) << "the level cannot be won";
        std::set<GridPoint> walked = walkableFrom(start);
        for (GridPoint exit : exits)
            EXPECT_TRUE(reachesExit(walked, exit))
                << "the exit at " << exit.first << "," << exit.second << " cannot be walked to";
        if (boss) {
            EXPECT_TRUE(walked.count(bossCell)) << "the boss cannot be walked to";
        }
    });
}

// What the story must hold somewhere, and what each level shows of it.
TEST_F(StoryTest, PutsEveryKindInPlay) {
    std::map<std::string, std::set<int>> seen;
    std::set<std::string> materials;
    int civilians = 0;
    forEachLevel([&](const LevelEntry&, const std::vector<Placement>& all) {
        int zombies = 0, fixtures = 0;
        for (const Placement& p : all) {
            if (p.tag == "<zombie>") {
                seen["zombie type"].insert(p.a);
                ++zombies;
            }
            if (p.tag == "<trigger>") seen["trigger type"].insert(p.a);
            if (p.tag == "<boss>") {
                seen["boss kind"].insert(p.a);
                EXPECT_TRUE(boss.active && boss.kind == p.a && boss.cellX == p.x && boss.cellY == p.y);
            }
            if (p.tag == "<npc>") {
                seen["companion kind"].insert(p.a);
                EXPECT_TRUE(npc.present && npc.cellX == p.x && npc.cellY == p.y);
            }
            if (p.tag == "<entity>") {
                seen["fixture kind"].insert(p.a);
                ++fixtures;
                EXPECT_GE(worldGrid[p.x][p.y].entityIndex, 0) << "fixture " << p.a;
            }
        }
        // Every record starts: none is refused by the one before it.
        EXPECT_EQ(zombieTotalCount, zombies);
        EXPECT_EQ(zombieAliveCount, zombies);
        EXPECT_GT(zombies, 0);
        int started = 0;
        for (const Entity& e : entityPool)
            started += e.active ? 1 : 0;
        EXPECT_EQ(started, fixtures);
        for (const Trigger& t : triggerPool)
            if (t.active) seen["trigger type"].insert(t.type); // the death trigger every level gets
        civilians += personsTotal;
        // The pickups come from the bag that the level's weapons fill; zombies and fixtures drop them.
        dude.inventory.setup();
        powerupManager.resetDrops();
        for (const randomBucket::Item& item : powerupManager.bucket.items)
            if (item.type != PWR_AMMO_CURRENT) seen["pickup"].insert(item.type);
        powerupManager.clearAll();
        for (int c = 0; c < GRID_SIZE; ++c)
            for (int r = 0; r < GRID_SIZE; ++r)
                for (int i = 0; i < worldGrid[c][r].tileCount; ++i) {
                    int id = worldGrid[c][r].tileSlots[i];
                    if (id < 0) continue;
                    // "water" only reacts when the fist knocks the tile off.
                    if (tileDefs[id].material != "water" || tileDefs[id].destructible)
                        materials.insert(tileDefs[id].material);
                }
    });
    const std::set<int> pickups = {
        PWR_HEALTH,        PWR_FULL_HEALTH,       PWR_AMMO_HANDGUN, PWR_AMMO_UZI,
        PWR_AMMO_CHAINSAW, PWR_AMMO_FLAMETHROWER, PWR_AMMO_MOLITOV, PWR_REFLECT,
        PWR_DAMAGE_X2,     PWR_DAMAGE_X3,         PWR_DAMAGE_X4,    PWR_DAMAGE_X10,
        PWR_BERSERK,       PWR_BONUS_SHOT,        PWR_SPEED,        PWR_GHOST,
        PWR_KILL_ALL,      PWR_BONUS_FLAME,       PWR_SUPER,        PWR_AMMO_SHOTGUN};
    const struct {
        const char* what;
        std::set<int> all;
    } mustHold[] = {
        {"zombie type", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"boss kind", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"companion kind", {NPC_GROUNDSKEEPER, NPC_SECURITY, NPC_SWAT}},
        {"fixture kind", {0, 1, 2, 3, 4, 5, 6}},
        {"trigger type",
         {CIVILIANS_STAY, DUDE_EXIT, MARKER_2, MARKER_3, LAST_ZOMBIE_DIE, BOSS_DIE, DUDE_DIE, HINT_TEXT}},
        {"pickup", pickups},
    };
    for (const auto& row : mustHold)
        for (int kind : row.all)
            EXPECT_EQ(seen[row.what].count(kind), 1u) << "no " << row.what << " " << kind << " in the story";
    EXPECT_GT(civilians, 0) << "no civilians to rescue";
    for (const char* material : {"bathroomwater", "extinguisher", "glass", "greyglass", "grey", "wood",
                                 "sparks", "car", "metal", "water"})
        EXPECT_EQ(materials.count(material), 1u) << "no " << material << " tile in the story";
}

} // namespace
