#include <gtest/gtest.h>

#include <allegro5/allegro.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "core/Globals.h"
#include "support/TestSupport.h"
#include "world/Atlas.h"
#include "world/LineReader.h"

namespace {
const std::string FIXTURES = std::string(TEST_FIXTURE_DIR) + "/world";

class WorldManagerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(al_install_system(ALLEGRO_VERSION_INT, nullptr));
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    }
    void SetUp() override {
        ASSERT_TRUE(al_change_directory(FIXTURES.c_str()));
        for (ALLEGRO_BITMAP*& b : images)
            b = al_create_bitmap(256, 64);
        worldManager = WorldManager{};
        endlessMode = false;
        userState.difficulty = DIFFICULTY_NORMAL;
        worldManager.setupWorld();
    }
    void TearDown() override {
        worldManager.cleanupTiles();
        worldManager.clearWorld();
        for (TileDef& t : tileDefs)
            t = TileDef{};
        for (ALLEGRO_BITMAP* b : images)
            al_destroy_bitmap(b);
    }
    void loadTileSet(const std::string& name) {
        worldManager.tileset = name;
        worldManager.loadTiles(images[0], images[1], images[2]);
    }
    // Runs f and returns what it wrote to standard output.
    template <typename F> std::string output(F f) {
        testing::internal::CaptureStdout();
        f();
        return testing::internal::GetCapturedStdout();
    }
    ALLEGRO_BITMAP* images[3] = {};
};

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(WorldManagerTest, MapFilesAreNamedByTheLevelWithTwoDigitsAtLeast) {
    struct Case {
        int id;
        const char* name;
    } cases[] = {{7, "map_07.txt"}, {12, "map_12.txt"}, {0, "map_00.txt"}, {123, "map_123.txt"}};
    for (const Case& c : cases) {
        worldManager.levelId = c.id;
        EXPECT_EQ(worldManager.mapFileName(), c.name);
    }
}

TEST_F(WorldManagerTest, HeaderGivesNamesTrackAndObjectives) {
    worldManager.levelId = 7;
    std::string log = output([&] { worldManager.getWorldInfo(); });
    EXPECT_TRUE(contains(log, "opening info for: map_07.txt\n"));
    EXPECT_EQ(worldManager.tileset, "tiles.png");
    EXPECT_EQ(worldManager.tilesetDamaged, "tiles_damaged.png");
    EXPECT_EQ(worldManager.tilesetBurn, "tiles_burn.png");
    EXPECT_EQ(worldManager.floor, "floor_07.png"); // blanks around the tag, words after the name
    EXPECT_EQ(worldManager.track, "level07.ogg");
    EXPECT_EQ(worldManager.objectives, "Reach the exit on the east side.\n\nTake the interns with you.\n");

    endlessMode = true;
    worldManager.getWorldInfo();
    EXPECT_EQ(worldManager.objectives.size(), 147u);
    EXPECT_EQ(worldManager.objectives, ENDLESS_OBJECTIVES);
    EXPECT_EQ(worldManager.tileset, "tiles.png");
}

TEST_F(WorldManagerTest, MissingMapLeavesTheHeaderAndGivesAnEmptyFullSizeMap) {
    worldManager.levelId = 55;
    worldManager.tileset = "kept.png";
    thingsTotal = 17;
    EXPECT_EQ(output([&] { worldManager.getWorldInfo(); }), "file error.");
    std::string log = output([&] { worldManager.loadWorld(); });
    EXPECT_EQ(log.substr(log.size() - 11), "file error.");
    EXPECT_EQ(worldManager.tileset, "kept.png");
    EXPECT_EQ(worldx, 100);
    EXPECT_EQ(worldy, 100);
    EXPECT_EQ(thingsTotal, 17);
}

TEST_F(WorldManagerTest, HeaderNamesOutsideTheDataFolderAreRefused) {
    worldManager.levelId = 8;
    std::string log = output([&] { worldManager.getWorldInfo(); });
    EXPECT_EQ(worldManager.tileset, "");
    EXPECT_EQ(worldManager.tilesetDamaged, "tiles_damaged.png");
    EXPECT_EQ(worldManager.tilesetBurn, "sub/tiles_burn.png"); // images may sit in a sub-folder
    EXPECT_EQ(worldManager.floor, "");
    EXPECT_EQ(worldManager.track, ""); // the track may not
    for (const char* bad : {"../secret.png", "/etc/floor.png", "..\\music.ogg", "music/level08.ogg"})
        EXPECT_TRUE(contains(log, bad)) << bad;
    EXPECT_FALSE(contains(log, "sub/tiles_burn.png"));
    // With no tile-set name the tile set is not looked for at all.
    log = output([&] { worldManager.loadTiles(images[0], images[1], images[2]); });
    EXPECT_EQ(log, "world manager::loadTiles file open error.  tileset=\n");
}

TEST_F(WorldManagerTest, TileSetFillsDefinitionsAndCutsSubBitmaps) {
    loadTileSet("tiles.png");
    EXPECT_EQ(tileDefCount, 101);
    const TileDef& wall = tileDefs[8];
    EXPECT_EQ(wall.material, "grey");
    EXPECT_EQ(wall.height, 20);
    EXPECT_EQ(wall.offsetX, 8);
    EXPECT_EQ(wall.offsetY, 28);
    ASSERT_EQ(wall.zboxes.size(), 1u);
    EXPECT_EQ(wall.zboxes[0].y, -28);
    EXPECT_EQ(wall.zboxes[0].h, 24);
    EXPECT_EQ(tileDefs[0].material, "glass"); // a tag line with words after it, a material with words
    EXPECT_EQ(tileDefs[14].zboxes.size(), 2u);
    const TileDef& desk = tileDefs[14];
    ASSERT_TRUE(desk.loaded);
    for (ALLEGRO_BITMAP* b : {desk.bitmap, desk.damagedBitmap, desk.burntBitmap}) {
        EXPECT_EQ(al_get_bitmap_x(b), 32);
        EXPECT_EQ(al_get_bitmap_y(b), 0);
        EXPECT_EQ(al_get_bitmap_width(b), 32);
        EXPECT_EQ(al_get_bitmap_height(b), 16);
    }
    EXPECT_EQ(al_get_parent_bitmap(desk.damagedBitmap), images[1]);
    EXPECT_EQ(al_get_parent_bitmap(desk.burntBitmap), images[2]);

    worldManager.cleanupTiles();
    EXPECT_FALSE(desk.loaded);
    EXPECT_EQ(desk.bitmap, nullptr);
    EXPECT_TRUE(desk.zboxes.empty());
}

TEST_F(WorldManagerTest, OnlyTheTileSetNamedTilesPngHasBreakableTiles) {
    struct Case {
        const char* tileset;
        bool glass, cabinet, markBreakable;
    } cases[] = {{"tiles.png", true, false, false}, {"other.png", false, false, false}};
    for (const Case& c : cases) {
        loadTileSet(c.tileset);
        EXPECT_EQ(bool(tileDefs[0].destructible), c.glass) << c.tileset;
        EXPECT_EQ(bool(tileDefs[78].destructible), c.glass) << c.tileset;
        EXPECT_EQ(bool(tileDefs[79].destructible), c.cabinet) << c.tileset;
        EXPECT_EQ(bool(tileDefs[100].destructible), c.markBreakable) << c.tileset;
    }
    // Reading again replaces the images and the boxes instead of adding to them.
    EXPECT_EQ(tileDefs[8].zboxes.size(), 1u);
}

TEST_F(WorldManagerTest, TileCountIsOneMoreThanTheHighestIdWhateverTheOrder) {
    loadTileSet("order.png");
    EXPECT_EQ(tileDefCount, 11);
    worldManager.tileset = "nothing.png";
    std::string log = output([&] { worldManager.loadTiles(images[0], images[1], images[2]); });
    EXPECT_EQ(log, "world manager::loadTiles file open error.  tileset=nothing.png\n");
    EXPECT_EQ(tileDefCount, 1);
    EXPECT_TRUE(tileDefs[10].loaded); // the definitions keep what they held
}

TEST_F(WorldManagerTest, BrokenTileRecordsAreRefusedOneByOne) {
    std::string log = output([&] { loadTileSet("bad.png"); });
    for (int id : {5, 6, 7, 9, 12})
        EXPECT_FALSE(tileDefs[id].loaded) << id;
    EXPECT_TRUE(tileDefs[11].loaded);
    EXPECT_TRUE(tileDefs[11].zboxes.empty());
    EXPECT_EQ(tileDefCount, 12);
    for (const char* why : {"no tile comes before it", "id 400 is outside 0..339", "\"zero\" is not a number",
                            "lies outside its image", "negative height", "the file ends inside it"})
        EXPECT_TRUE(contains(log, why)) << why;
}

TEST_F(WorldManagerTest, MapBodyGivesFlagsWeaponsTilesAndActors) {
    loadTileSet("tiles.png");
    worldManager.chainsawAmmo = 30; // from an earlier map
    worldManager.levelId = 7;
    userState.difficulty = DIFFICULTY_EASY;
    std::string log = output([&] { worldManager.loadWorld(); });
    EXPECT_EQ(worldx, 40);
    EXPECT_EQ(worldy, 30);
    EXPECT_TRUE(flashlight);
    EXPECT_TRUE(dude.drunk);
    EXPECT_TRUE(contains(log, "baseballl enabled!\n"));
    bool owned[WEAPON_COUNT] = {true, true, false, true, false, true, false, false, false};
    for (int w = 0; w < WEAPON_COUNT; ++w)
        EXPECT_EQ(bool(worldManager.inventoryFlags[w]), owned[w]) << w;
    EXPECT_EQ(worldManager.handgunAmmo, 48); // doubled on Easy
    EXPECT_EQ(worldManager.shotgunAmmo, 0);
    EXPECT_EQ(worldManager.chainsawAmmo, 30); // not this map's: left alone

    // Tiles: none before the size, none on the last column or row.
    EXPECT_FALSE(worldGrid[5][10].hasTiles);
    EXPECT_EQ(worldGrid[10][12].tileCount, 2);
    EXPECT_EQ(worldGrid[10][12].tileSlots[1], 100);
    EXPECT_TRUE(worldGrid[11][13].hasTiles);
    EXPECT_TRUE(worldGrid[38][28].hasTiles);
    EXPECT_FALSE(worldGrid[39][12].hasTiles);
    EXPECT_FALSE(worldGrid[20][29].hasTiles);
    EXPECT_EQ(worldGrid[10][8].coverHeight, 20);
    EXPECT_EQ(thingsTotal, 3);
    EXPECT_EQ(thingsDestroyed, 0);

    // A plain trigger reads three lines: the second start is read, and it wins.
    EXPECT_EQ(dude.gridX, 7);
    EXPECT_EQ(dude.gridY, 14);
    EXPECT_EQ(dude.x, worldGrid[7][14].screenX);
    EXPECT_TRUE(npc.present);
    EXPECT_EQ(npc.kind, 1);
    EXPECT_EQ(npc.cellX, 12);
    EXPECT_TRUE(boss.active);
    EXPECT_EQ(boss.kind, 3);
    EXPECT_EQ(boss.cellY, 20);
    // The hint trigger at the very end has no text line.
    EXPECT_TRUE(contains(log, "<trigger> refused: the file ends inside it"));
}

TEST_F(WorldManagerTest, EndlessModeKeepsOnlyThePlayerAndTheFixtures) {
    loadTileSet("tiles.png");
    worldManager.levelId = 7;
    npc.present = boss.active = true;
    endlessMode = true;
    std::string log = output([&] { worldManager.loadWorld(); });
    EXPECT_FALSE(npc.present);
    EXPECT_FALSE(boss.active);
    EXPECT_EQ(dude.gridX, 7);
    EXPECT_TRUE(worldGrid[10][12].hasTiles);
    EXPECT_FALSE(contains(log, "<trigger> refused")); // the triggers are not read at all
}

TEST_F(WorldManagerTest, ReloadingResetsStatisticsAndFlags) {
    loadTileSet("tiles.png");
    worldManager.levelId = 7;
    worldManager.loadWorld();
    zombieKillCount = zombieTotalCount = personsRescued = 9;
    worldManager.levelId = 9; // a map without flags
    testing::internal::CaptureStdout();
    worldManager.loadWorld();
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(flashlight);
    EXPECT_FALSE(dude.drunk);
    EXPECT_FALSE(npc.present);
    EXPECT_FALSE(worldManager.inventoryFlags[INV_FIST]);
    EXPECT_EQ(zombieKillCount + zombieTotalCount + personsRescued, 0);
}

TEST_F(WorldManagerTest, BrokenMapRecordsAreRefusedAndTheRestIsRead) {
    loadTileSet("tiles.png");
    worldManager.levelId = 9;
    std::string log = output([&] { worldManager.loadWorld(); });
    EXPECT_EQ(worldx, 100); // 250 kept to 100
    EXPECT_EQ(worldy, 60);  // -7 kept to 0, "forty" refused, then 60
    EXPECT_TRUE(contains(log, "<worldx> 250 is outside 0..100"));
    EXPECT_TRUE(contains(log, "\"forty\" is not a number"));
    EXPECT_TRUE(contains(log, "tile id 400 is outside 0..339"));
    EXPECT_TRUE(contains(log, "\"x12\" is not a number"));
    EXPECT_FALSE(worldGrid[99][10].hasTiles);
    EXPECT_TRUE(worldGrid[98][58].hasTiles);
    // "<INV_CHAINSAW>" without its amount: refused, and the tag on the line it read still counts.
    EXPECT_TRUE(worldGrid[20][20].hasTiles);
    EXPECT_FALSE(worldManager.inventoryFlags[INV_CHAINSAW]);
    EXPECT_FALSE(worldManager.inventoryFlags[INV_HANDGUN]);
    EXPECT_FALSE(worldManager.inventoryFlags[INV_UZI]);
    EXPECT_EQ(thingsTotal, 2);
    EXPECT_EQ(dude.gridX, 21);
    EXPECT_EQ(dude.gridY, 22);
    EXPECT_FALSE(boss.active);
    EXPECT_FALSE(npc.present);
    for (const char* why : {"type 12 is outside 0..8", "<dude> refused: its cell lies outside the map",
                            "<boss> refused: its cell lies outside the map", "kind 7 is outside 0..2",
                            "type 9 is outside 0..6", "<entity> refused: its cell lies outside the map",
                            "type 8 is outside 0..7", "<tile> refused: the file ends inside it"})
        EXPECT_TRUE(contains(log, why)) << why;
}

TEST_F(WorldManagerTest, OverlongLinesAreReadAsSeveralLines) {
    std::string dir = testTempDir("overlong");
    ASSERT_TRUE(al_change_directory(dir.c_str()));
    {
        std::ofstream map(dir + "/map_31.txt");
        map << "<worldx>\n20\n<worldy>\n20\n";
        map << std::string(MAP_LINE_BYTES - 1, 'x') << "<flashlight>\n"; // its tail is a line of its own
        map << "<objectives>\n" << std::string(300, 'a') << "\n</objectives>\n";
    }
    worldManager.levelId = 31;
    testing::internal::CaptureStdout();
    worldManager.getWorldInfo();
    worldManager.loadWorld();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(flashlight);
    EXPECT_EQ(worldManager.objectives, std::string(249, 'a') + "\n" + std::string(51, 'a') + "\n");
}

// Files of tags and values in random order, random numbers of every size and stray bytes: the
// readers refuse what they must and never reach outside the grid or the tables.
TEST_F(WorldManagerTest, ScrambledFilesKeepTheWorldInBounds) {
    std::string dir = testTempDir("scrambled");
    ASSERT_TRUE(al_change_directory(dir.c_str()));
    const char* tags[] = {"<tile>",     "<zbox>",    "<worldx>",     "<worldy>",     "<zombie>",
                          "<civilian>", "<trigger>", "<npc>",        "<boss>",       "<dude>",
                          "<entity>",   "<INV_UZI>", "<floor>",      "<objectives>", "</objectives>",
                          "<atlas>",    "<sheet>",   "<flashlight>", "<track>"};
    const char* oddValues[] = {"-1", "100",       "339",     "340",   "2147483647", "-2147483648", "x",
                               "",   "../up.png", "a/b.png", "12abc", "grey",       "floor.png"};
    uint32_t seed = 12345;
    int placed = 0;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    for (int round = 0; round < 40; ++round) {
        // Mostly records of a tag and some values, now and then a line of stray bytes.
        std::string text =
            "<worldx>\n" + std::to_string(next(120)) + "\n<worldy>\n" + std::to_string(next(120)) + "\n";
        for (int record = 0; record < 300; ++record) {
            if (next(12) == 0) {
                for (int i = next(300); i > 0; --i)
                    text += static_cast<char>(1 + next(255));
                text += "\n";
                continue;
            }
            text += std::string(tags[next(19)]) + "\n";
            for (int v = next(10); v > 0; --v)
                text += (next(8) == 0 ? std::string(oddValues[next(13)]) : std::to_string(next(64))) + "\n";
        }
        for (const char* name : {"map_40.txt", "scrambled.png.txt", "atlas.txt"})
            std::ofstream(dir + "/" + name) << text;
        testing::internal::CaptureStdout();
        worldManager.levelId = 40;
        worldManager.getWorldInfo();
        worldManager.setupWorld();
        loadTileSet("scrambled.png");
        worldManager.loadWorld();
        Atlas atlas;
        atlas.loadSheets();
        atlas.cleanup();
        testing::internal::GetCapturedStdout();
        ASSERT_GE(worldx, 0);
        ASSERT_LE(worldx, GRID_SIZE);
        ASSERT_GE(worldy, 0);
        ASSERT_LE(worldy, GRID_SIZE);
        EXPECT_GE(tileDefCount, 1);
        EXPECT_LE(tileDefCount, TILE_DEF_COUNT);
        // A later size record may shrink the map under tiles already placed; they stay on the grid.
        for (int c = 0; c < GRID_SIZE; ++c)
            for (int r = 0; r < GRID_SIZE; ++r)
                if (worldGrid[c][r].hasTiles) {
                    EXPECT_LT(c, GRID_SIZE - 1);
                    EXPECT_LT(r, GRID_SIZE - 1);
                }
        placed += thingsTotal;
        for (const std::string& name : {worldManager.floor, worldManager.tileset})
            EXPECT_TRUE(name.empty() || isSafeDataName(name, true)) << name;
        EXPECT_TRUE(worldManager.track.empty() || isSafeDataName(worldManager.track, false))
            << worldManager.track;
        worldManager.cleanupTiles();
        worldManager.clearWorld();
    }
    EXPECT_GT(placed, 0); // the scramble does reach the grid
}

TEST(LineReaderTest, NumbersAndWordsAreReadTheWayAStringStreamReadsThem) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    } cases[] = {
        {"42\n", true, 42},
        {"  -7 apples", true, -7},
        {"+3", true, 3},
        {"12abc", true, 12},
        {"abc", false, 0},
        {"", false, 0},
        {"- 5", false, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        int32_t v = 0;
        EXPECT_EQ(parseNumber(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    EXPECT_EQ(firstWord("  \t<floor>   more\n"), "<floor>");
    EXPECT_EQ(firstWord(" \n"), "");
    for (const char* bad : {"", "..", "../a.png", "a/b.png", "a\\b.png", "c:x.png", "x..png"})
        EXPECT_FALSE(isSafeDataName(bad, false)) << bad;
    EXPECT_TRUE(isSafeDataName("tiles_damaged.png", false));
}
} // namespace
