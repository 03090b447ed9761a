// The committed world data and the readers stay in step: every map and tile set parses with
// nothing refused, the atlas layout holds the generated sheets, and every story map can be won.
// With MORVANE_PREVIEW_DIR set, each map is also drawn (floor, tiles, actors) into a PNG there.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Globals.h"
#include "world/Atlas.h"
#include "world/LineReader.h"
#include "support/TestSupport.h"

namespace {
const std::string SOURCE_DATA = std::string(TEST_SOURCE_DIR) + "/data";
const std::string BUILT_DATA = TEST_DATA_DIR;

// The maps of the story and whether endless mode may play them.
struct StoryMap {
    int id;
    bool endless;
};
const StoryMap STORY_MAPS[] = {{0, true},  {1, true},  {2, false}, {3, false}, {4, false}, {5, false},
                               {6, false}, {7, false}, {8, false}, {9, false}, {10, false}};

// A record of the map's second pass: its tag and numbers.
struct Placement {
    std::string tag;
    int32_t a, x, y;
};

// The actor records of a map, read the way the map reader reads them.
std::vector<Placement> placements(const std::string& file) {
    std::vector<Placement> out;
    LineReader in(file, MAP_LINE_BYTES, MAP_MAX_LINES);
    while (in.next()) {
        std::string tag = in.tag();
        if (tag == "<dude>") {
            int32_t x = 0, y = 0;
            if (in.readNumber("<dude>", x) && in.readNumber("<dude>", y)) out.push_back({tag, 0, x, y});
        } else if (tag == "<zombie>" || tag == "<civilian>" || tag == "<trigger>" || tag == "<npc>" ||
                   tag == "<boss>" || tag == "<entity>") {
            int32_t v[3];
            if (in.readNumber(tag.c_str(), v[0]) && in.readNumber(tag.c_str(), v[1]) &&
                in.readNumber(tag.c_str(), v[2])) {
                out.push_back({tag, v[0], v[1], v[2]});
                std::string text;
                if (tag == "<trigger>" && v[0] == HINT_TEXT) in.readText("<trigger>", text);
            }
        }
    }
    return out;
}

class WorldDataTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(al_install_system(ALLEGRO_VERSION_INT, nullptr));
        ASSERT_TRUE(al_init_image_addon());
        ASSERT_TRUE(al_init_primitives_addon());
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    }
    void SetUp() override {
        ASSERT_TRUE(al_change_directory(SOURCE_DATA.c_str()));
        endlessMode = false;
        userState.difficulty = DIFFICULTY_NORMAL;
    }
    void TearDown() override {
        worldManager.cleanupTiles();
        worldManager.clearWorld();
        for (ALLEGRO_BITMAP*& b : images) {
            if (b) al_destroy_bitmap(b);
            b = nullptr;
        }
    }
    // Reads map id's header, lays the grid out, reads its tile set and its body; returns the log.
    std::string loadMap(int id) {
        testing::internal::CaptureStdout();
        worldManager.levelId = id;
        worldManager.getWorldInfo();
        const std::string names[3] = {worldManager.tileset, worldManager.tilesetDamaged,
                                      worldManager.tilesetBurn};
        for (int i = 0; i < 3; ++i)
            images[i] = al_load_bitmap((BUILT_DATA + "/" + names[i]).c_str());
        worldManager.setupWorld();
        worldManager.loadTiles(images[0], images[1], images[2]);
        worldManager.loadWorld();
        return testing::internal::GetCapturedStdout();
    }
    ALLEGRO_BITMAP* images[3] = {};
};

bool problem(const std::string& log) {
    return log.find("refused") != std::string::npos || log.find("error") != std::string::npos ||
           log.find("outside") != std::string::npos || log.find("ignored") != std::string::npos;
}

TEST_F(WorldDataTest, EveryMapAndItsTileSetParseWithNothingRefused) {
    for (const StoryMap& m : STORY_MAPS) {
        std::string log = loadMap(m.id);
        EXPECT_FALSE(problem(log)) << "map " << m.id << ":\n" << log;
        for (ALLEGRO_BITMAP* b : images) {
            ASSERT_NE(b, nullptr) << "map " << m.id << " names a tile-set image that was not generated";
            EXPECT_LE(al_get_bitmap_width(b), 640);
            EXPECT_LE(al_get_bitmap_height(b), 768);
        }
        EXPECT_TRUE(al_filename_exists((BUILT_DATA + "/" + worldManager.floor).c_str()))
            << worldManager.floor;
        EXPECT_TRUE(al_filename_exists((BUILT_DATA + "/ogg/" + worldManager.track).c_str()))
            << worldManager.track;
        EXPECT_TRUE(worldManager.inventoryFlags[INV_FIST]) << "map " << m.id;
        // Endless waves need the full 100 by 100 grid.
        if (m.endless) {
            EXPECT_EQ(worldx, 100);
            EXPECT_EQ(worldy, 100);
        }
        EXPECT_GT(thingsTotal, 0);
        // Every tile the map names is defined; the readers place tiles only inside the map.
        for (int c = 0; c < GRID_SIZE; ++c)
            for (int r = 0; r < GRID_SIZE; ++r)
                for (int i = 0; i < worldGrid[c][r].tileCount; ++i) {
                    int id = worldGrid[c][r].tileSlots[i];
                    if (id >= 0) {
                        EXPECT_TRUE(tileDefs[id].loaded) << "tile " << id;
                    }
                }
        TearDown();
        SetUp();
    }
}

// A hit tile shows its damaged picture and a burning one its burnt picture: both must be seen to
// differ from the whole tile, and every material the hits and the knocked-off tiles react to must
// stand somewhere on the committed maps, a car among them, so that each can be broken in play.
TEST_F(WorldDataTest, DamagedAndBurntTilesDifferAndEveryMaterialCanBeBrokenInPlay) {
    std::set<std::string> onMaps;
    for (const StoryMap& m : STORY_MAPS) {
        loadMap(m.id);
        for (int id = 0; id < tileDefCount; ++id) {
            const TileDef& t = tileDefs[id];
            if (!t.loaded) continue;
            int opaque = 0, damaged = 0, burnt = 0;
            for (int y = 0; y < t.h; ++y)
                for (int x = 0; x < t.w; ++x) {
                    ALLEGRO_COLOR n = al_get_pixel(t.bitmap, x, y);
                    if (n.a == 0) continue;
                    ++opaque;
                    auto differs = [&n](ALLEGRO_COLOR o) {
                        return std::fabs(o.r - n.r) + std::fabs(o.g - n.g) + std::fabs(o.b - n.b) > 0.1f ||
                               o.a != n.a;
                    };
                    damaged += differs(al_get_pixel(t.damagedBitmap, x, y)) ? 1 : 0;
                    burnt += differs(al_get_pixel(t.burntBitmap, x, y)) ? 1 : 0;
                }
            EXPECT_GE(damaged * 10, opaque) << "tile " << id << " looks the same damaged";
            EXPECT_GE(burnt * 4, opaque) << "tile " << id << " looks the same burnt";
        }
        for (int c = 0; c < GRID_SIZE; ++c)
            for (int r = 0; r < GRID_SIZE; ++r)
                for (int i = 0; i < worldGrid[c][r].tileCount; ++i) {
                    int id = worldGrid[c][r].tileSlots[i];
                    if (id < 0) continue;
                    // "water" only reacts when the fist knocks the tile off.
                    if (tileDefs[id].material != "water" || tileDefs[id].destructible)
                        onMaps.insert(tileDefs[id].material);
                }
        TearDown();
        SetUp();
    }
    for (const char* material : {"bathroomwater", "extinguisher", "glass", "greyglass", "grey", "wood",
                                 "sparks", "car", "metal", "water"})
        EXPECT_EQ(onMaps.count(material), 1u) << "no " << material << " tile on any map";
}

TEST_F(WorldDataTest, AtlasLayoutHoldsEverySheetWithoutOverlap) {
    std::map<int, std::vector<std::string>> sheetImages = {{9, {"tiles.png"}},
                                                           {10, {"tiles_burn.png"}},
                                                           {11, {"tiles_damaged.png"}},
                                                           {12, {"splatter-wood.png"}},
                                                           {13, {"splatter-grey.png"}},
                                                           {14, {"splatter-glass.png"}},
                                                           {15, {"splatter-sparks.png"}},
                                                           {16, {"splatter-blood.png"}},
                                                           {17, {"splatter-handgun.png"}},
                                                           {18, {"splatter-shotgun.png"}},
                                                           {19, {"civilians.png"}},
                                                           {20, {"dude_legs.png"}},
                                                           {21, {"dude_fist.png", "dude_puke.png"}},
                                                           {22, {"dude_baseballbat.png"}},
                                                           {23, {"dude_chainsaw.png"}},
                                                           {24, {"dude_katana.png"}},
                                                           {25, {"dude_flamethrower.png"}},
                                                           {26, {"dude_handgun.png"}},
                                                           {27, {"dude_uzi.png"}},
                                                           {28, {"dude_molitov.png"}},
                                                           {29, {"dude_shotgun.png"}},
                                                           {30, {"particles.png"}},
                                                           {31, {"explosion01.png"}},
                                                           {32, {"fire01.png"}},
                                                           {33, {"fire02.png"}}};
    for (int n = 1; n <= 8; ++n)
        sheetImages[n] = {"zombie-" + std::to_string(n) + ".png"};

    Atlas atlas;
    atlas.loadSheets();
    ASSERT_TRUE(atlas.created);
    EXPECT_LE(atlas.width, 2048);
    EXPECT_LE(atlas.height, 2048);
    struct Area {
        int sheet, x, y, w, h;
    };
    std::vector<Area> areas;
    std::set<int> seen;
    for (const AtlasSlot& s : atlas.slots) {
        EXPECT_TRUE(seen.insert(s.type).second) << "sheet " << s.type << " has two slots";
        int w = 0, h = 0;
        for (const std::string& name : sheetImages[s.type]) {
            ALLEGRO_BITMAP* b = al_load_bitmap((BUILT_DATA + "/" + name).c_str());
            ASSERT_NE(b, nullptr) << name;
            w = std::max(w, al_get_bitmap_width(b));
            h = std::max(h, al_get_bitmap_height(b));
            al_destroy_bitmap(b);
        }
        EXPECT_LE(s.x + w, atlas.width) << "sheet " << s.type;
        EXPECT_LE(s.y + h, atlas.height) << "sheet " << s.type;
        areas.push_back({s.type, s.x, s.y, w, h});
    }
    EXPECT_EQ(seen.size(), 33u);
    for (size_t i = 0; i < areas.size(); ++i)
        for (size_t j = i + 1; j < areas.size(); ++j) {
            const Area &a = areas[i], &b = areas[j];
            bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << "sheets " << a.sheet << " and " << b.sheet << " overlap";
        }
    atlas.cleanup();
}

// The staggered grid's eight neighbours of a cell.
std::vector<std::pair<int, int>> neighbours(int c, int r) {
    int side = r % 2 == 0 ? 1 : -1;
    return {{c, r - 2}, {c, r + 2}, {c - 1, r},        {c + 1, r},
            {c, r - 1}, {c, r + 1}, {c + side, r - 1}, {c + side, r + 1}};
}

bool inMap(int c, int r) {
    return c >= 0 && r >= 0 && c < worldx && r < worldy;
}

// The cells the player can walk to from a start: onto cells up to 11 px high, stepping up at most
// 6 px at a time, without jumping.
std::set<std::pair<int, int>> walkable(std::pair<int, int> start) {
    std::set<std::pair<int, int>> reached{start};
    std::deque<std::pair<int, int>> open{start};
    while (!open.empty()) {
        auto [c, r] = open.front();
        open.pop_front();
        for (auto next : neighbours(c, r)) {
            if (!inMap(next.first, next.second) || reached.count(next)) continue;
            int h = worldGrid[next.first][next.second].height;
            if (h > 11 || h - worldGrid[c][r].height > 6) continue;
            reached.insert(next);
            open.push_back(next);
        }
    }
    return reached;
}

TEST_F(WorldDataTest, StoryMapsCanBeWonAndTheirActorsStandWhereTheyMay) {
    for (const StoryMap& m : STORY_MAPS) {
        loadMap(m.id);
        std::vector<Placement> all = placements(worldManager.mapFileName());
        int dudes = 0, triggers = 0, fixtures = 0;
        std::pair<int, int> start{-1, -1};
        std::vector<std::pair<int, int>> exits;
        bool lastZombie = false, bossEnd = false, boss = false;
        std::pair<int, int> bossCell{-1, -1};
        for (const Placement& p : all) {
            SCOPED_TRACE("map " + std::to_string(m.id) + " " + p.tag + " at " + std::to_string(p.x) + "," +
                         std::to_string(p.y));
            if (p.tag == "<dude>") {
                ++dudes;
                start = {p.x, p.y};
                EXPECT_TRUE(p.x >= 3 && p.x <= worldx - 5 && p.y >= 6 && p.y <= worldy - 6);
                EXPECT_EQ(worldGrid[p.x][p.y].height, 0);
                continue;
            }
            ASSERT_TRUE(inMap(p.x, p.y));
            const GridCell& cell = worldGrid[p.x][p.y];
            if (p.tag == "<zombie>") {
                // The zombie start rules: a free open cell with at least 6 open neighbours.
                EXPECT_FALSE(cell.hasTiles);
                EXPECT_EQ(cell.coverTileX + cell.coverTileY, 0);
                EXPECT_LE(cell.height, 1);
                EXPECT_LT(p.x, worldx - 1);
                EXPECT_LT(p.y, worldy - 1);
                int open = 0;
                for (auto [c, r] : neighbours(p.x, p.y))
                    open += inMap(c, r) && worldGrid[c][r].height <= 1;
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
        EXPECT_EQ(dudes, 1) << "map " << m.id;
        EXPECT_LE(triggers, 9) << "map " << m.id;
        EXPECT_LE(fixtures, 10) << "map " << m.id;
        if (boss) {
            EXPECT_TRUE(bossEnd) << "map " << m.id << ": its boss's death must end the level";
        }
        ASSERT_TRUE(!exits.empty() || lastZombie || (boss && bossEnd)) << "map " << m.id << " cannot be won";
        // Walking from the start must reach an exit's box, or the boss.
        std::set<std::pair<int, int>> reached = walkable(start);
        if (!exits.empty()) {
            bool won = false;
            for (auto [c, r] : reached)
                for (auto [ec, er] : exits)
                    won |= std::abs(c - ec) < 5 && std::abs(r - er) < 10;
            EXPECT_TRUE(won) << "map " << m.id << ": no exit can be walked to from the start";
        }
        if (boss) {
            EXPECT_TRUE(reached.count(bossCell)) << "map " << m.id << ": the boss cannot be walked to";
        }
        TearDown();
        SetUp();
    }
}

// Every zombie the story maps place starts (none is refused by the one before it), and together
// the maps show every zombie type and every trigger type.
TEST_F(WorldDataTest, StoryMapsStartEveryZombieAndUseEveryTypeOfZombieAndTrigger) {
    std::set<int> zombieTypes, triggerTypes;
    for (const StoryMap& m : STORY_MAPS) {
        zombieManager.cleanup();
        for (int t = 0; t < TRIGGER_POOL_SIZE; ++t)
            triggerPool[t].reset();
        curTrigger = 0;
        loadMap(m.id);
        int records = 0;
        for (const Placement& p : placements(worldManager.mapFileName())) {
            if (p.tag == "<zombie>") {
                ++records;
                zombieTypes.insert(p.a);
            }
            if (p.tag == "<trigger>") triggerTypes.insert(p.a);
        }
        EXPECT_EQ(zombieTotalCount, records) << "map " << m.id;
        EXPECT_EQ(zombieAliveCount, records) << "map " << m.id;
        EXPECT_GT(records, 0) << "map " << m.id;
        for (const Trigger& t : triggerPool)
            if (t.active) triggerTypes.insert(t.type); // the death trigger every map gets
        TearDown();
        SetUp();
    }
    EXPECT_EQ(zombieTypes, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(triggerTypes, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// Somewhere in the story every boss kind, fixture type and companion kind stands, each placed
// record starts, and civilians wait to be rescued.
TEST_F(WorldDataTest, StoryMapsPlaceEveryBossFixtureAndCompanionKind) {
    std::set<int> bossKinds, fixtureTypes, companionKinds;
    int civilians = 0;
    for (const StoryMap& m : STORY_MAPS) {
        civilianManager.cleanup();
        entityManager.cleanup();
        loadMap(m.id);
        int fixtures = 0;
        for (const Placement& p : placements(worldManager.mapFileName())) {
            if (p.tag == "<boss>") {
                bossKinds.insert(p.a);
                EXPECT_TRUE(boss.active && boss.kind == p.a && boss.cellX == p.x && boss.cellY == p.y)
                    << "map " << m.id;
            }
            if (p.tag == "<npc>") {
                companionKinds.insert(p.a);
                EXPECT_TRUE(npc.present && npc.cellX == p.x && npc.cellY == p.y) << "map " << m.id;
            }
            if (p.tag == "<entity>") {
                fixtureTypes.insert(p.a);
                ++fixtures;
                EXPECT_EQ(worldGrid[p.x][p.y].entityIndex >= 0, true) << "map " << m.id << " fixture " << p.a;
            }
        }
        int started = 0;
        for (const Entity& e : entityPool)
            started += e.active ? 1 : 0;
        EXPECT_EQ(started, fixtures) << "map " << m.id;
        civilians += personsTotal;
        TearDown();
        SetUp();
    }
    EXPECT_EQ(bossKinds, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(fixtureTypes, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(companionKinds, (std::set<int>{0, 1, 2}));
    EXPECT_GT(civilians, 0);
}

// Draws a map as the level frame draws its cells, with the actors marked, into a PNG: into
// MORVANE_PREVIEW_DIR when it is set (to look at the maps), else into the test's own folder.
TEST_F(WorldDataTest, PreviewMaps) {
    const char* wanted = std::getenv("MORVANE_PREVIEW_DIR");
    std::string dir = wanted ? std::string(wanted) : testTempDir("map-previews");
    for (const StoryMap& m : STORY_MAPS) {
        worldManager.levelId = m.id;
        if (!al_filename_exists(worldManager.mapFileName().c_str())) continue;
        loadMap(m.id);
        ALLEGRO_BITMAP* floor = al_load_bitmap((BUILT_DATA + "/" + worldManager.floor).c_str());
        ASSERT_NE(floor, nullptr);
        ALLEGRO_BITMAP* out =
            al_create_bitmap(al_get_bitmap_width(floor) - 64, al_get_bitmap_height(floor) - 64);
        al_set_target_bitmap(out);
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
        al_draw_bitmap_region(floor, 32, 32, al_get_bitmap_width(out), al_get_bitmap_height(out), 0, 0, 0);
        std::map<std::pair<int, int>, ALLEGRO_COLOR> marks;
        for (const Placement& p : placements(worldManager.mapFileName())) {
            ALLEGRO_COLOR c = p.tag == "<zombie>"     ? al_map_rgb(230, 40, 40)
                              : p.tag == "<civilian>" ? al_map_rgb(60, 230, 60)
                              : p.tag == "<dude>"     ? al_map_rgb(255, 230, 0)
                              : p.tag == "<trigger>"  ? al_map_rgb(0, 230, 255)
                                                      : al_map_rgb(255, 0, 255);
            if (p.tag == "<dude>")
                marks[{p.x, p.y}] = c;
            else if (inMap(p.x, p.y))
                marks[{p.x, p.y}] = c;
        }
        for (int r = 0; r < GRID_SIZE; ++r) {
            for (int c = 0; c < GRID_SIZE; ++c) {
                const GridCell& cell = worldGrid[c][r];
                for (int i = 0; i < cell.tileCount; ++i) {
                    int id = cell.tileSlots[i];
                    if (id < 0 || !tileDefs[id].loaded) continue;
                    al_draw_bitmap(tileDefs[id].bitmap, cell.screenX - tileDefs[id].offsetX,
                                   cell.screenY - tileDefs[id].offsetY, 0);
                }
                auto mark = marks.find({c, r});
                if (mark != marks.end())
                    al_draw_filled_rectangle(cell.screenX - 3, cell.screenY - 14, cell.screenX + 3,
                                             cell.screenY, mark->second);
            }
        }
        std::string name = std::string(dir) + "/preview_map_" + util.padNumber(m.id, 2) + ".png";
        EXPECT_TRUE(al_save_bitmap(name.c_str(), out)) << name;
        al_destroy_bitmap(out);
        al_destroy_bitmap(floor);
        TearDown();
        SetUp();
    }
}
} // namespace
