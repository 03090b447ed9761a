// The committed world data and the readers stay in step: every map and tile set parses with
// nothing refused, damaged and burnt tiles show, and the atlas layout holds the generated sheets.
// Story_test checks the story's levels: that each can be won and that together they show everything.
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
#include "support/StoryMaps.h"
#include "support/TestSupport.h"

namespace {
const std::string SOURCE_DATA = std::string(TEST_SOURCE_DIR) + "/data";
const std::string BUILT_DATA = TEST_DATA_DIR;

// Every committed map, by number.
std::vector<int> committedMaps() {
    std::vector<int> ids;
    for (int id = 0; id < 100; ++id)
        if (al_filename_exists(
                (SOURCE_DATA + "/map_" + (id < 10 ? "0" : "") + std::to_string(id) + ".txt").c_str()))
            ids.push_back(id);
    return ids;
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
    void TearDown() override { map.unload(); }
    // Reads map id's header, lays the grid out, reads its tile set and its body; returns the log.
    std::string loadMap(int id) { return map.load(id, BUILT_DATA); }
    LoadedMap map;
    ALLEGRO_BITMAP* (&images)[3] = map.images;
};

bool problem(const std::string& log) {
    return log.find("refused") != std::string::npos || log.find("error") != std::string::npos ||
           log.find("outside") != std::string::npos || log.find("ignored") != std::string::npos;
}

TEST_F(WorldDataTest, EveryMapAndItsTileSetParseWithNothingRefused) {
    for (int id : committedMaps()) {
        std::string log = loadMap(id);
        EXPECT_FALSE(problem(log)) << "map " << id << ":\n" << log;
        for (ALLEGRO_BITMAP* b : images) {
            ASSERT_NE(b, nullptr) << "map " << id << " names a tile-set image that was not generated";
            EXPECT_LE(al_get_bitmap_width(b), 640);
            EXPECT_LE(al_get_bitmap_height(b), 768);
        }
        EXPECT_TRUE(al_filename_exists((BUILT_DATA + "/" + worldManager.floor).c_str()))
            << worldManager.floor;
        EXPECT_TRUE(al_filename_exists((BUILT_DATA + "/ogg/" + worldManager.track).c_str()))
            << worldManager.track;
        EXPECT_TRUE(worldManager.inventoryFlags[INV_FIST]) << "map " << id;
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
// differ from the whole tile.
TEST_F(WorldDataTest, DamagedAndBurntTilesDiffer) {
    for (int mapId : committedMaps()) {
        loadMap(mapId);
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
        TearDown();
        SetUp();
    }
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

// Cubicle Farm ends at the player's car on the parking deck beside the office.
const int CUBICLE_FARM = 1;
const int EXIT_MARK_TILE = 106; // the green exit marking painted on the floor

bool holdsTile(int c, int r, int id) {
    const GridCell& cell = worldGrid[c][r];
    for (int i = 0; i < cell.tileCount; ++i)
        if (cell.tileSlots[i] == id) return true;
    return false;
}

bool holdsCar(int c, int r) {
    const GridCell& cell = worldGrid[c][r];
    for (int i = 0; i < cell.tileCount; ++i)
        if (cell.tileSlots[i] >= 0 && tileDefs[cell.tileSlots[i]].material == "car") return true;
    return false;
}

// The player can stand here with room on every side for a colleague beside him.
bool roomy(GridPoint p) {
    if (!dude.canMoveTo(p.first, p.second)) return false;
    for (GridPoint n : gridNeighbours(p.first, p.second))
        if (!dude.canMoveTo(n.first, n.second)) return false;
    return true;
}

// The staggered grid's steps along the parking bays (down-right on screen) and across them
// (down-left).
GridPoint alongBays(GridPoint p) {
    return {p.first + (p.second % 2 == 0 ? 1 : 0), p.second + 1};
}
GridPoint acrossBays(GridPoint p, int steps) {
    for (int i = 0; i < steps; ++i)
        p = {p.first - (p.second % 2 == 0 ? 0 : 1), p.second + 1};
    for (int i = 0; i > steps; --i)
        p = {p.first + (p.second % 2 == 0 ? 1 : 0), p.second - 1};
    return p;
}

GridPoint exitOf(int id) {
    worldManager.levelId = id;
    for (const Placement& p : placements(worldManager.mapFileName()))
        if (p.tag == "<trigger>" && p.a == DUDE_EXIT) return {p.x, p.y};
    return {-1, -1};
}

TEST_F(WorldDataTest, CubicleFarmSendsThePlayerToHisCarAtAMarkedExit) {
    loadMap(CUBICLE_FARM);
    // The lift brought him up to this floor: the way out is the parking deck, not the lobby.
    EXPECT_EQ(worldManager.objectives.find("lobby"), std::string::npos) << worldManager.objectives;
    EXPECT_NE(worldManager.objectives.find("car"), std::string::npos) << worldManager.objectives;
    EXPECT_NE(worldManager.objectives.find("exit marking"), std::string::npos) << worldManager.objectives;

    GridPoint exit = exitOf(CUBICLE_FARM);
    ASSERT_TRUE(insideMap(exit.first, exit.second));
    for (GridPoint n : gridNeighbours(exit.first, exit.second))
        EXPECT_TRUE(holdsTile(n.first, n.second, EXIT_MARK_TILE))
            << "no exit marking on " << n.first << "," << n.second << " beside the exit";

    // A lane wide enough for the player and a colleague beside him runs from the office's doors
    // onto the deck and on to the exit.
    dude = Dude();
    const GridPoint doors{45, 55}; // the pavement outside the doors by the lifts
    ASSERT_TRUE(roomy(doors));
    std::set<GridPoint> lane{doors};
    std::deque<GridPoint> open{doors};
    while (!open.empty()) {
        GridPoint p = open.front();
        open.pop_front();
        for (GridPoint n : gridNeighbours(p.first, p.second))
            if (insideMap(n.first, n.second) && !lane.count(n) && roomy(n)) {
                lane.insert(n);
                open.push_back(n);
            }
    }
    EXPECT_TRUE(reachesExit(lane, exit));
}

// Between two parked cars the gap is either shut or wide enough to walk through with followers:
// the player holding up and right comes out on the other side of every gap instead of sticking
// in it.
TEST_F(WorldDataTest, CubicleFarmsParkedCarsLeaveNoGapThePlayerSticksIn) {
    loadMap(CUBICLE_FARM);
    const int laneWidth = 5;
    int gaps = 0;
    for (int c = 0; c < GRID_SIZE; ++c)
        for (int r = 0; r < GRID_SIZE; ++r) {
            if (!holdsCar(c, r)) continue;
            // The open cells along the bays up to the next car, if there is one within reach.
            std::vector<GridPoint> open;
            GridPoint p = alongBays({c, r});
            for (int step = 0; step < 12 && insideMap(p.first, p.second) && !holdsCar(p.first, p.second);
                 ++step, p = alongBays(p))
                if (worldGrid[p.first][p.second].height <= 11) open.push_back(p);
            if (!holdsCar(p.first, p.second) || open.empty()) continue;
            ++gaps;
            EXPECT_GE(static_cast<int>(open.size()), laneWidth)
                << "the gap after the car on " << c << "," << r << " is " << open.size() << " cells wide";

            GridPoint middle = open[open.size() / 2];
            GridPoint before = acrossBays(middle, 5), beyond = acrossBays(middle, -5);
            dude = Dude();
            dude.alive = true;
            dude.health = 100;
            dude.setGridPosition(before.first, before.second);
            for (TrailPoint& t : dude.trail)
                t = {dude.x, dude.y};
            dude.speed = dude.walkSpeed / 60.0f;
            const float goalY = static_cast<float>(worldGrid[beyond.first][beyond.second].screenY);
            for (int frame = 0; frame < 600 && dude.y > goalY; ++frame)
                dude.move(dude.speed, -dude.speed);
            EXPECT_LE(dude.y, goalY) << "the player sticks in the gap after the car on " << c << "," << r
                                     << ": he is on " << dude.gridX << "," << dude.gridY;
        }
    EXPECT_GT(gaps, 0) << "no gaps between the cars were found";
}

// Draws a map as the level frame draws its cells, with the actors marked, into a PNG: into
// MORVANE_PREVIEW_DIR when it is set (to look at the maps), else into the test's own folder.
TEST_F(WorldDataTest, PreviewMaps) {
    const char* wanted = std::getenv("MORVANE_PREVIEW_DIR");
    std::string dir = wanted ? std::string(wanted) : testTempDir("map-previews");
    for (int id : committedMaps()) {
        worldManager.levelId = id;
        if (!al_filename_exists(worldManager.mapFileName().c_str())) continue;
        loadMap(id);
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
            else if (insideMap(p.x, p.y))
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
        std::string name = std::string(dir) + "/preview_map_" + util.padNumber(id, 2) + ".png";
        EXPECT_TRUE(al_save_bitmap(name.c_str(), out)) << name;
        al_destroy_bitmap(out);
        al_destroy_bitmap(floor);
        TearDown();
        SetUp();
    }
}
} // namespace
