/*
 * Tests the world readers against small fixture files or files written into a fresh temporary
 * folder: the map header and body, the tile-set records, the atlas sheet list, and the line reader
 * beneath them. Each test sets the global worldManager and related globals, calls a reader with
 * standard output captured, and checks the log text and the state filled in (worldGrid, tileDefs,
 * dude, the pools). A tile set must be read before a map body, so that the body's tile ids find
 * their definitions. SetUp and TearDown reset that shared state around each test. MapBodyTest
 * writes its own map 31 after reading tiles.png from the fixtures.
 */
#include <gtest/gtest.h>

#include <allegro5/allegro.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "core/Globals.h"
#include "support/TestSupport.h"
#include "world/Atlas.h"
#include "world/LineReader.h"

namespace {
// The folder SetUp changes into; the readers open relative names such as map_07.txt and
// tiles.png.txt, so those resolve here.
const std::string FIXTURES = std::string(TEST_FIXTURE_DIR) + "/world";

// Gives each test a fresh WorldManager, three blank images to cut tile pictures from, and a way to
// read a tile set and capture the log.
class WorldManagerTest : public ::testing::Test {
  protected:
    // Runs once per suite. With the memory-bitmap flag, every later al_create_bitmap and
    // sub-bitmap works without a display.
    static void SetUpTestSuite() {
        ASSERT_TRUE(al_install_system(ALLEGRO_VERSION_INT, nullptr));
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    }
    // The directory change comes first because every reader opens relative names. endlessMode and
    // the difficulty are globals that some tests change, so they go back to the defaults each
    // time.
    void SetUp() override {
        ASSERT_TRUE(al_change_directory(FIXTURES.c_str()));
        // Each image is 256 by 64. A tile record whose rectangle does not fit inside is refused as
        // lying outside its image.
        for (ALLEGRO_BITMAP*& b : images)
            b = al_create_bitmap(256, 64);
        worldManager = WorldManager{};
        endlessMode = false;
        userState.difficulty = DIFFICULTY_NORMAL;
        worldManager.setupWorld();
    }
    // Order matters. cleanupTiles releases the tile sub-bitmaps before their parent images are
    // destroyed at the end; Allegro needs sub-bitmaps gone before their parent. Assigning
    // TileDef{} then clears every remaining field, so the next test starts with no definitions.
    void TearDown() override {
        worldManager.cleanupTiles();
        worldManager.clearWorld();
        for (TileDef& t : tileDefs)
            t = TileDef{};
        for (ALLEGRO_BITMAP* b : images)
            al_destroy_bitmap(b);
    }
    // The reader takes its name from worldManager.tileset and opens "<name>.txt" in the current
    // folder. The three images are passed in the order whole, damaged, burnt; the desk test finds
    // images[1] and images[2] as the parents of the damaged and burnt pictures.
    void loadTileSet(const std::string& name) {
        worldManager.tileset = name;
        worldManager.loadTiles(images[0], images[1], images[2]);
    }
    // Runs f and returns what it wrote to standard output.
    template <typename F> std::string output(F f) {
        // gtest allows one capture at a time, so calls to output() must not be nested.
        testing::internal::CaptureStdout();
        f();
        return testing::internal::GetCapturedStdout();
    }
    // Zero-initialised, then replaced by SetUp before every test.
    ALLEGRO_BITMAP* images[3] = {};
};

// Tells whether the log holds the piece anywhere.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    // Searches again from one past each match, so overlapping matches count: "aa" occurs twice in
    // "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_F(WorldManagerTest, MapFilesAreNamedByTheLevelWithTwoDigitsAtLeast) {
    // 7 and 0 gain a leading zero. 123 shows that three digits are kept whole, not cut to two.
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
    // The fixture map_07.txt pads its "<floor>" tag with blanks and adds words after the file
    // name, and both still give a clean name.
    std::string log = output([&] { worldManager.getWorldInfo(); });
    EXPECT_TRUE(contains(log, "opening info for: map_07.txt\n"));
    EXPECT_EQ(worldManager.tileset, "tiles.png");
    EXPECT_EQ(worldManager.tilesetDamaged, "tiles_damaged.png");
    EXPECT_EQ(worldManager.tilesetBurn, "tiles_burn.png");
    EXPECT_EQ(worldManager.floor, "floor_07.png"); // blanks around the tag, words after the name
    EXPECT_EQ(worldManager.track, "level07.ogg");
    EXPECT_EQ(worldManager.objectives, "Reach the exit on the east side.\n\nTake the interns with you.\n");

    // Endless mode swaps the map's objectives for the fixed ENDLESS_OBJECTIVES text, whose length
    // is pinned at 147. The tile-set name still comes from the file.
    endlessMode = true;
    worldManager.getWorldInfo();
    EXPECT_EQ(worldManager.objectives.size(), 147u);
    EXPECT_EQ(worldManager.objectives, ENDLESS_OBJECTIVES);
    EXPECT_EQ(worldManager.tileset, "tiles.png");
}

TEST_F(WorldManagerTest, MissingMapLeavesTheHeaderAndGivesAnEmptyFullSizeMap) {
    // No map_55.txt exists among the fixtures. The header reader then logs only "file error." and
    // keeps whatever header values were set before.
    worldManager.levelId = 55;
    worldManager.tileset = "kept.png";
    thingsTotal = 17;
    EXPECT_EQ(output([&] { worldManager.getWorldInfo(); }), "file error.");
    std::string log = output([&] { worldManager.loadWorld(); });
    // "file error." is 11 characters, so this compares the end of the body reader's log.
    EXPECT_EQ(log.substr(log.size() - 11), "file error.");
    EXPECT_EQ(worldManager.tileset, "kept.png");
    // The missing body leaves a full-size empty map, 100 by 100, and the count of things stays as
    // it was (17).
    EXPECT_EQ(worldx, 100);
    EXPECT_EQ(worldy, 100);
    EXPECT_EQ(thingsTotal, 17);
}

TEST_F(WorldManagerTest, HeaderNamesOutsideTheDataFolderAreRefused) {
    worldManager.levelId = 8;
    // map_08.txt names files with "..", absolute paths, backslashes and folders. Refused names
    // leave their field empty and appear in the log.
    std::string log = output([&] { worldManager.getWorldInfo(); });
    EXPECT_EQ(worldManager.tileset, "");
    EXPECT_EQ(worldManager.tilesetDamaged, "tiles_damaged.png");
    EXPECT_EQ(worldManager.tilesetBurn, "sub/tiles_burn.png"); // images may sit in a sub-folder
    EXPECT_EQ(worldManager.floor, "");
    EXPECT_EQ(worldManager.track, ""); // the track may not
    // "music/level08.ogg" is refused for the track although "sub/tiles_burn.png" is accepted for
    // an image. This matches the scramble test, which checks images with sub-folders allowed and
    // the track without.
    for (const char* bad : {"../secret.png", "/etc/floor.png", "..\\music.ogg", "music/level08.ogg"})
        EXPECT_TRUE(contains(log, bad)) << bad;
    EXPECT_FALSE(contains(log, "sub/tiles_burn.png"));
    // With no tile-set name the tile set is not looked for at all.
    log = output([&] { worldManager.loadTiles(images[0], images[1], images[2]); });
    // The log shows nothing after "tileset=" because the refused name left the field empty.
    EXPECT_EQ(log, "world manager::loadTiles file open error.  tileset=\n");
}

TEST_F(WorldManagerTest, TileSetFillsDefinitionsAndCutsSubBitmaps) {
    // tiles.png.txt in the fixtures defines ids up to 100, so the count is 101: one more than the
    // highest id.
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
    // The damaged and burnt pictures are cut at the same rectangle as the whole one (x 32, y 0, 32
    // by 16), each from its own image.
    for (ALLEGRO_BITMAP* b : {desk.bitmap, desk.damagedBitmap, desk.burntBitmap}) {
        EXPECT_EQ(al_get_bitmap_x(b), 32);
        EXPECT_EQ(al_get_bitmap_y(b), 0);
        EXPECT_EQ(al_get_bitmap_width(b), 32);
        EXPECT_EQ(al_get_bitmap_height(b), 16);
    }
    EXPECT_EQ(al_get_parent_bitmap(desk.damagedBitmap), images[1]);
    EXPECT_EQ(al_get_parent_bitmap(desk.burntBitmap), images[2]);

    // desk is a reference into tileDefs, so it shows the cleared state directly: unloaded, no
    // bitmap, no cover boxes.
    worldManager.cleanupTiles();
    EXPECT_FALSE(desk.loaded);
    EXPECT_EQ(desk.bitmap, nullptr);
    EXPECT_TRUE(desk.zboxes.empty());
}

TEST_F(WorldManagerTest, OnlyTheTileSetNamedTilesPngHasBreakableTiles) {
    // The same fixture content is read under two names. Only the name "tiles.png" makes ids 0 and
    // 78 breakable, and ids 79 and 100 are unbreakable under either name.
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

// Every one of the 340 ids, in a tile set that defines them all: exactly the 110 listed ids of
// "tiles.png" break, and none of the same ids in another tile set.
TEST_F(WorldManagerTest, BreakableIdsOfTheWholeTable) {
    // Inclusive ranges. Their sizes add to 110: 8+8+1+17+1+2+3+17+6+11+4+2+7+1+3+8+3+8.
    const std::pair<int, int> breakable[] = {{0, 7},     {14, 21},   {50, 50},   {57, 73},   {78, 78},
                                             {80, 81},   {89, 91},   {113, 129}, {131, 136}, {189, 199},
                                             {205, 208}, {231, 232}, {239, 245}, {247, 247}, {253, 255},
                                             {264, 271}, {283, 285}, {287, 294}};
    // testTempDir gives a fresh folder, so the generated files cannot mix with the fixtures.
    std::string dir = testTempDir("breakable");
    ASSERT_TRUE(al_change_directory(dir.c_str()));
    std::string text;
    // Each record is tag, id, x, y, width, height, offsetX, offsetY, height and material. Every id
    // gets a 16 by 16 glass rectangle at 0,0, which fits inside the 256 by 64 images.
    for (int id = 0; id < TILE_DEF_COUNT; ++id)
        text += "<tile>\n" + std::to_string(id) + "\n0\n0\n16\n16\n8\n8\n4\nglass\n";
    // The same text is written under both names, so the name is the only difference between the
    // two readings.
    for (const char* name : {"tiles.png.txt", "other.png.txt"})
        std::ofstream(dir + "/" + name) << text;
    for (const char* tileset : {"tiles.png", "other.png"}) {
        loadTileSet(tileset);
        bool named = std::string(tileset) == "tiles.png";
        int count = 0;
        for (int id = 0; id < TILE_DEF_COUNT; ++id) {
            bool listed = false;
            for (const auto& r : breakable)
                listed |= id >= r.first && id <= r.second;
            EXPECT_EQ(bool(tileDefs[id].destructible), named && listed) << tileset << " id " << id;
            count += tileDefs[id].destructible;
        }
        EXPECT_EQ(count, named ? 110 : 0) << tileset;
    }
}

TEST_F(WorldManagerTest, TileCountIsOneMoreThanTheHighestIdWhateverTheOrder) {
    // order.png.txt lists its ids out of order, with 10 as the highest, so the count is 11
    // whatever the order.
    loadTileSet("order.png");
    EXPECT_EQ(tileDefCount, 11);
    worldManager.tileset = "nothing.png";
    // Reading a tile set that has no file logs the open error with the name, sets the count to 1,
    // and leaves the definitions read before untouched.
    std::string log = output([&] { worldManager.loadTiles(images[0], images[1], images[2]); });
    EXPECT_EQ(log, "world manager::loadTiles file open error.  tileset=nothing.png\n");
    EXPECT_EQ(tileDefCount, 1);
    EXPECT_TRUE(tileDefs[10].loaded); // the definitions keep what they held
}

TEST_F(WorldManagerTest, BrokenTileRecordsAreRefusedOneByOne) {
    // bad.png.txt holds one broken record for each reason checked below. A refused record stops
    // only itself, so the records after it are still read.
    std::string log = output([&] { loadTileSet("bad.png"); });
    for (int id : {5, 6, 7, 12})
        EXPECT_FALSE(tileDefs[id].loaded) << id;
    // Tile 11 is kept even though it has no cover boxes.
    EXPECT_TRUE(tileDefs[11].loaded);
    EXPECT_TRUE(tileDefs[11].zboxes.empty());
    EXPECT_TRUE(tileDefs[9].loaded); // a negative height raises nothing: it is read as 0
    EXPECT_EQ(tileDefs[9].height, 0);
    // 12 is one more than 11, the highest loaded id. The refused 12 and the out-of-range 400 add
    // nothing to the count.
    EXPECT_EQ(tileDefCount, 12);
    for (const char* why : {"no tile comes before it", "id 400 is outside 0..339", "\"zero\" is not a number",
                            "lies outside its image", "tile 9 height -2 is outside 0..1000; kept to it",
                            "the file ends inside it"})
        EXPECT_TRUE(contains(log, why)) << why;
}

// Values at the 32-bit extremes are kept to bounds the drawing and cover arithmetic can take; a
// blank material and any realistic number of cover boxes are a tile like any other.
TEST_F(WorldManagerTest, TileValuesAreBoundedAndLooseRecordsAccepted) {
    // These files are written into a fresh folder so that the tile-set reader finds loose.png.txt
    // there.
    std::string dir = testTempDir("bounded");
    ASSERT_TRUE(al_change_directory(dir.c_str()));
    // The extremes of a signed 32-bit int, written as text as a file would hold them.
    const std::string MIN = "-2147483648", MAX = "2147483647";
    auto tile = [](int id, const std::string& ox, const std::string& oy, const std::string& h,
                   const std::string& material) {
        return "<tile>\n" + std::to_string(id) + "\n0\n0\n16\n16\n" + ox + "\n" + oy + "\n" + h + "\n" +
               material + "\n";
    };
    // Tile 1 has extreme offsets and height, plus one box with extreme x, y, w and h. Tile 2 has a
    // blank material and height -7. Tile 3 is followed by 20 boxes, which all belong to it because
    // boxes attach to the tile read last.
    std::string text = tile(1, MIN, MAX, MAX, "grey") + "<zbox>\n" + MIN + "\n" + MAX + "\n" + MAX + "\n" +
                       MIN + "\n" + tile(2, "-8", "28", "-7", "") + tile(3, "4", "4", "12", "wood");
    for (int i = 0; i < 20; ++i)
        text += "<zbox>\n" + std::to_string(i) + "\n-4\n8\n8\n";
    std::ofstream(dir + "/loose.png.txt") << text;
    std::string log = output([&] { loadTileSet("loose.png"); });

    // Expected values after the bounds are applied. Tile 1's extremes go to plus or minus
    // TILE_MAX_OFFSET and TILE_MAX_HEIGHT, and tile 2's -7 height goes to 0.
    struct Case {
        int id;
        int32_t offsetX, offsetY, height;
        const char* material;
        size_t boxes;
    } cases[] = {
        {1, -TILE_MAX_OFFSET, TILE_MAX_OFFSET, TILE_MAX_HEIGHT, "grey", 1},
        {2, -8, 28, 0, "", 0},
        {3, 4, 4, 12, "wood", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const TileDef& t = tileDefs[c.id];
        ASSERT_TRUE(t.loaded);
        EXPECT_EQ(t.offsetX, c.offsetX);
        EXPECT_EQ(t.offsetY, c.offsetY);
        EXPECT_EQ(t.height, c.height);
        EXPECT_EQ(t.material, c.material);
        EXPECT_EQ(t.zboxes.size(), c.boxes);
    }
    // The box's x and y go to the offset bounds, its width to twice the offset bound, and its
    // negative height to 0.
    const ZBox& b = tileDefs[1].zboxes[0];
    EXPECT_EQ(b.x, -TILE_MAX_OFFSET);
    EXPECT_EQ(b.y, TILE_MAX_OFFSET);
    EXPECT_EQ(b.w, 2 * TILE_MAX_OFFSET);
    EXPECT_EQ(b.h, 0);
    // Boxes keep file order: the twentieth box written, with x 19, is the last one.
    EXPECT_EQ(tileDefs[3].zboxes[19].x, 19);
    for (const char* line : {"tile 1 offsetX -2147483648 is outside -4096..4096; kept to it",
                             "tile 1 offsetY 2147483647 is outside",
                             "tile 1 height 2147483647 is outside 0..1000", "tile 1 cover box x -2147483648",
                             "tile 1 cover box h -2147483648", "tile 2 height -7 is outside 0..1000"})
        EXPECT_TRUE(contains(log, line)) << line;
    // Values kept to a bound are logged with "kept to it", never "refused"; every record in this
    // file is accepted.
    EXPECT_FALSE(contains(log, "refused")) << log;

    // The extreme box covers the cells in reach without overflowing, and only with the kept height.
    worldx = worldy = 40;
    // The cell takes the tile's bounded height rather than the raw 2147483647.
    ASSERT_TRUE(worldManager.putTile(20, 20, 1));
    EXPECT_EQ(worldGrid[20][20].height, TILE_MAX_HEIGHT);
    worldx = worldy = 0;
}

TEST_F(WorldManagerTest, MapBodyGivesFlagsWeaponsTilesAndActors) {
    loadTileSet("tiles.png");
    // The ammo for a weapon the map does not name must survive from an earlier map.
    worldManager.chainsawAmmo = 30; // from an earlier map
    worldManager.levelId = 7;
    // Easy doubles the ammo read from the map: a handgun amount of 24 in the file gives 48.
    userState.difficulty = DIFFICULTY_EASY;
    std::string log = output([&] { worldManager.loadWorld(); });
    EXPECT_EQ(worldx, 40);
    EXPECT_EQ(worldy, 30);
    EXPECT_TRUE(flashlight);
    EXPECT_TRUE(dude.drunk);
    EXPECT_TRUE(contains(log, "baseballl enabled!\n"));
    // Ownership indexed by weapon number, in the order of inventoryFlags.
    bool owned[WEAPON_COUNT] = {true, true, false, true, false, true, false, false, false};
    for (int w = 0; w < WEAPON_COUNT; ++w)
        EXPECT_EQ(bool(worldManager.inventoryFlags[w]), owned[w]) << w;
    EXPECT_EQ(worldManager.handgunAmmo, 48); // doubled on Easy
    EXPECT_EQ(worldManager.shotgunAmmo, 0);
    EXPECT_EQ(worldManager.chainsawAmmo, 30); // not this map's: left alone

    // Tiles: none before the size, none on the last column or row.
    EXPECT_FALSE(worldGrid[5][10].hasTiles);
    // Cell 10,12 holds two tiles, and the second slot keeps id 100.
    EXPECT_EQ(worldGrid[10][12].tileCount, 2);
    EXPECT_EQ(worldGrid[10][12].tileSlots[1], 100);
    EXPECT_TRUE(worldGrid[11][13].hasTiles);
    EXPECT_TRUE(worldGrid[38][28].hasTiles);
    // With worldx 40 and worldy 30, cells on column 39 or row 29 are the last ones and never get
    // tiles.
    EXPECT_FALSE(worldGrid[39][12].hasTiles);
    EXPECT_FALSE(worldGrid[20][29].hasTiles);
    EXPECT_EQ(worldGrid[10][8].coverHeight, 20);
    EXPECT_EQ(thingsTotal, 3);
    EXPECT_EQ(thingsDestroyed, 0);

    // A plain trigger reads three lines: the second start is read, and it wins.
    EXPECT_EQ(dude.gridX, 7);
    EXPECT_EQ(dude.gridY, 14);
    // The player's screen position is taken from the cell he was placed on.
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
    // Both are set beforehand, so the assertions below show that the endless reading switched them
    // off.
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
    // Set to non-zero so that the reload of map 9 can be seen to reset them.
    zombieKillCount = zombieTotalCount = personsRescued = 9;
    worldManager.levelId = 9; // a map without flags
    // Captured only to keep map 9's log out of the test output.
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
    // The last size record wins: worldy goes 0, then "forty" is refused and leaves it alone, then
    // 60.
    EXPECT_EQ(worldx, 100); // 250 kept to 100
    EXPECT_EQ(worldy, 60);  // -7 kept to 0, "forty" refused, then 60
    EXPECT_TRUE(contains(log, "<worldx> 250 is outside 0..100"));
    EXPECT_TRUE(contains(log, "\"forty\" is not a number"));
    EXPECT_TRUE(contains(log, "tile id 400 is outside 0..339"));
    EXPECT_TRUE(contains(log, "\"x12\" is not a number"));
    // Column 99 is the last of a 100-wide map, so it gets no tiles. Cell 98,58 lies inside both
    // limits, so its tile is placed.
    EXPECT_FALSE(worldGrid[99][10].hasTiles);
    EXPECT_TRUE(worldGrid[98][58].hasTiles);
    // "<INV_CHAINSAW>" without its amount: refused, and the tag on the line it read still counts.
    EXPECT_TRUE(worldGrid[20][20].hasTiles);
    EXPECT_FALSE(worldManager.inventoryFlags[INV_CHAINSAW]);
    EXPECT_FALSE(worldManager.inventoryFlags[INV_HANDGUN]);
    EXPECT_TRUE(worldManager.inventoryFlags[INV_UZI]); // an amount of -5 is kept to 0, the gun stays
    EXPECT_EQ(worldManager.uziAmmo, 0);
    EXPECT_TRUE(contains(log, "<INV_UZI> amount -5 is outside 0..99999; kept to it"));
    EXPECT_EQ(thingsTotal, 2);
    EXPECT_EQ(dude.gridX, 21);
    EXPECT_EQ(dude.gridY, 22);
    EXPECT_FALSE(boss.active);
    EXPECT_FALSE(npc.present);
    for (const char* why :
         {"type 12 is outside 0..8", "<dude> refused: its cell lies outside the map",
          "<boss> refused: its cell lies outside the map", "kind 7 is outside 0..2", "type 9 is outside 0..6",
          "<entity> refused: its cell lies outside the map", "type 8 is outside 0..7",
          "<tile> refused: the file ends inside it", "<zombie> refused: its cell lies outside the map",
          "<trigger> refused: its cell lies outside the map"})
        EXPECT_TRUE(contains(log, why)) << why;
}

// Writes map 31 into a fresh folder and reads its body; returns the log.
class MapBodyTest : public WorldManagerTest {
  protected:
    // Reads tiles.png from the fixtures first and only then moves to the fresh folder, because the
    // tile-set file lives with the fixtures and the map is written beside nothing else. usable,
    // when given, receives what loadWorld returned.
    std::string readBody(const std::string& body, bool* usable = nullptr) {
        std::string dir = testTempDir("body");
        EXPECT_TRUE(al_change_directory(FIXTURES.c_str()));
        loadTileSet("tiles.png");
        EXPECT_TRUE(al_change_directory(dir.c_str()));
        std::ofstream(dir + "/map_31.txt") << body;
        worldManager.levelId = 31;
        bool ok = false;
        std::string log = output([&] { ok = worldManager.loadWorld(); });
        if (usable) *usable = ok;
        return log;
    }
};

TEST_F(MapBodyTest, WeaponAmountsOutsideTheRangeAreKeptToItAndTheWeaponStays) {
    // Three amounts: one above 99999, INT32_MIN, and one inside the range.
    std::string log = readBody(
        "<worldx>\n20\n<worldy>\n20\n<INV_SHOTGUN>\n100000\n<INV_UZI>\n-2147483648\n<INV_MOLITOV>\n7\n");
    struct Case {
        int weapon;
        // A pointer to the WorldManager member that holds that weapon's ammo, so one loop checks
        // all three.
        int32_t WorldManager::*ammo;
        int32_t amount;
    } cases[] = {{INV_SHOTGUN, &WorldManager::shotgunAmmo, 99999},
                 {INV_UZI, &WorldManager::uziAmmo, 0},
                 {INV_MOLITOV, &WorldManager::molitovAmmo, 7}};
    for (const Case& c : cases) {
        EXPECT_TRUE(worldManager.inventoryFlags[c.weapon]) << c.weapon;
        EXPECT_EQ(worldManager.*c.ammo, c.amount) << c.weapon;
    }
    EXPECT_TRUE(contains(log, "<INV_SHOTGUN> amount 100000 is outside 0..99999; kept to it"));
}

TEST_F(MapBodyTest, SizeAfterPlacedTilesIsRefused) {
    // The first tile comes before any size, while the map is still 0 by 0, so it lands nowhere.
    // The sizes after it are accepted. Once the tile at 30,20 is placed, the sizes 5 and 60 are
    // refused, and the 35,25 tile still fits the 40 by 30 map.
    std::string log = readBody("<tile>\n8\n2\n2\n<worldx>\n40\n<worldy>\n30\n<tile>\n8\n30\n20\n"
                               "<worldx>\n5\n<worldy>\n60\n<tile>\n8\n35\n25\n");
    EXPECT_EQ(worldx, 40);
    EXPECT_EQ(worldy, 30);
    EXPECT_TRUE(worldGrid[30][20].hasTiles);
    EXPECT_TRUE(worldGrid[35][25].hasTiles);
    EXPECT_FALSE(worldGrid[2][2].hasTiles); // before the size: not placed, and no reason to fix it
    EXPECT_TRUE(contains(log, "<worldx> refused: it comes after tiles were placed"));
    EXPECT_TRUE(contains(log, "<worldy> refused: it comes after tiles were placed"));
    EXPECT_EQ(thingsTotal, 2);
}

// People stand inside the map like every other actor: one outside it is refused and never counted
// in the level's rescue total.
TEST_F(MapBodyTest, CiviliansOutsideTheMapAreRefusedAndNotCounted) {
    struct Case {
        int x, y;
        bool placed;
    } cases[] = {{39, 29, true},  {0, 0, true},   {40, 5, false},  {5, 30, false},
                 {99, 99, false}, {-1, 3, false}, {3, 100, false}, {20, 15, true}};
    std::string body = "<worldx>\n40\n<worldy>\n30\n";
    for (const Case& c : cases)
        body += "<civilian>\n2\n" + std::to_string(c.x) + "\n" + std::to_string(c.y) + "\n";
    std::string log = readBody(body);
    int placed = 0, refused = 0;
    for (const Case& c : cases) {
        c.placed ? ++placed : ++refused;
        bool standing = false;
        for (const Civilian& p : civilianPool)
            standing |= p.active && p.cellX == c.x && p.cellY == c.y;
        EXPECT_EQ(standing, c.placed) << c.x << "," << c.y;
    }
    EXPECT_EQ(personsTotal, placed);
    EXPECT_EQ(civiliansAlive, placed);
    // Each refused civilian logs its own line: five here.
    EXPECT_EQ(occurrences(log, "<civilian> refused: its cell lies outside the map"),
              static_cast<size_t>(refused));
    // TearDown does not clear the civilian pool, so it is cleared here before the next test.
    civilianManager.cleanup();
}

// The game's death trigger and nine of the map's fill the ten trigger slots: a tenth of the map's,
// an exit or a hint, is dropped with a word, not lost silently (a lost exit ends no level).
TEST_F(MapBodyTest, ATriggerThatFindsNoSlotIsLogged) {
    struct Case {
        const char* last;
        const char* dropped;
    } cases[] = {{"<trigger>\n1\n20\n15\n", "the trigger on 20,15 of type=1 is dropped\n"},
                 {"<trigger>\n7\n21\n16\nLook up.\n", "the trigger on 21,16 of type=7 is dropped\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        // Clears the trigger slots that the previous case filled.
        worldManager.clearWorld();
        std::string body = "<worldx>\n40\n<worldy>\n30\n";
        // With ten slots, nine type-2 triggers take x = 5 to 13 on row 5. The one at 13,5 is the
        // last to find a slot.
        for (int i = 0; i < TRIGGER_POOL_SIZE - 1; ++i)
            body += "<trigger>\n2\n" + std::to_string(5 + i) + "\n5\n";
        std::string log = readBody(body + c.last);
        EXPECT_TRUE(contains(log, "setting up trigger on: 13,5 of type=2\n"));
        EXPECT_TRUE(
            contains(log, std::string("TriggerManager: all 10 trigger slots are in use; ") + c.dropped))
            << log;
    }
}

// A map that names one cell thousands of times is read with one line per full cell and one count
// for them all, on every reading of it.
TEST_F(MapBodyTest, TilesRefusedOnAFullCellAreLoggedOncePerCell) {
    std::string body = "<worldx>\n40\n<worldy>\n30\n";
    // 5000 tiles on cell 5,6 and 10 on cell 7,6, with eight slots per cell, leave 4992 + 2 = 4994
    // refused on two cells.
    for (int i = 0; i < 5000; ++i)
        body += "<tile>\n8\n5\n6\n";
    for (int i = 0; i < 10; ++i)
        body += "<tile>\n8\n7\n6\n";
    // The second reading shows that the record of which cells were already logged is reset between
    // loads, so each load logs again.
    for (int reading = 0; reading < 2; ++reading) {
        SCOPED_TRACE(reading);
        worldManager.clearWorld();
        std::string log = readBody(body);
        EXPECT_EQ(worldGrid[5][6].tileCount, CELL_TILE_SLOTS);
        EXPECT_EQ(occurrences(log, "already holds"), 2u);
        EXPECT_TRUE(contains(log, "putTile: cell 5,6 already holds 8 tiles; tile 8 refused"));
        EXPECT_TRUE(contains(log, "putTile: cell 7,6 already holds 8 tiles; tile 8 refused"));
        EXPECT_TRUE(contains(log, "map_31.txt: 4994 tiles refused on 2 full cells\n"));
    }
}

// Joins a record's text the given number of times.
std::string repeated(const std::string& record, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += record;
    return text;
}

// Counts the zombie pool entries marked active.
int activeZombies() {
    int n = 0;
    for (const Zombie& z : zombiePool)
        n += z.active;
    return n;
}

// A file that repeats a record thousands of times logs the first refusal once per place (cell,
// tile, pool, value) in its own words and one count per kind when the file has been read; what is
// kept is what was always kept.
TEST_F(MapBodyTest, RepeatedRecordsLogTheirFirstRefusalPerPlaceAndOneCount) {
    // Every case starts with a 40 by 30 map, except the one that tests worldy alone.
    const std::string size = "<worldx>\n40\n<worldy>\n30\n";
    const std::string hint = "<trigger>\n7\n20\n15\nLook up.\n";
    struct Case {
        const char* what;
        std::string tileSet; // read as the tile set "boxes.png" when not empty
        std::string map;
        const char* first; // the first refusal's line
        size_t firsts;     // how often it is logged: once per place
        const char* count; // the count line
        std::function<void()> kept;
    } cases[] = {
        {"fixtures on one cell", "", size + repeated("<entity>\n0\n5\n6\n", 2000),
         "EntityManager::startEntity( 5,6,0)\n already entitys here.\n", 1,
         "map_31.txt: 1999 fixtures refused on 1 cells with fixtures\n",
         [] {
             EXPECT_EQ(worldGrid[5][6].entityIndex, 1);
             EXPECT_EQ(curEntity, 1);
         }},
        {"fixtures on two cells", "",
         size + repeated("<entity>\n3\n5\n6\n", 30) + repeated("<entity>\n3\n9\n6\n", 40),
         " already entitys here.\n", 2, "map_31.txt: 68 fixtures refused on 2 cells with fixtures\n",
         [] {
             EXPECT_EQ(worldGrid[5][6].entityIndex, 1);
             EXPECT_EQ(worldGrid[9][6].entityIndex, 2);
             EXPECT_EQ(curEntity, 2);
         }},
        {"fixtures on a tiled cell", "", size + "<tile>\n8\n7\n7\n" + repeated("<entity>\n2\n7\n7\n", 500),
         "EntityManager::startEntity( 7,7,2)\n already a TILE here.\n", 1,
         "map_31.txt: 500 fixtures refused on 1 cells with tiles\n",
         [] { EXPECT_EQ(worldGrid[7][7].entityIndex, -1); }},
        // The first zombie and the next three walk into the cell below; the fifth finds it full
        // and stays; the rest find the cell taken.
        {"zombies on one cell", "", size + repeated("<zombie>\n1\n10\n10\n", 2000),
         " already zombies here.\n", 1, "map_31.txt: 1995 zombies refused on 1 cells with zombies\n",
         [] {
             EXPECT_EQ(activeZombies(), 5);
             EXPECT_EQ(zombieTotalCount, 5);
             EXPECT_TRUE(worldGrid[10][10].hasZombie);
         }},
        {"zombies on two cells", "",
         size + repeated("<zombie>\n1\n10\n10\n", 20) + repeated("<zombie>\n1\n20\n10\n", 30),
         " already zombies here.\n", 2, "map_31.txt: 40 zombies refused on 2 cells with zombies\n",
         [] { EXPECT_EQ(activeZombies(), 10); }},
        {"zombies on the last column", "", size + repeated("<zombie>\n1\n39\n5\n", 700),
         " NOTHING ON 39 , 5\n", 1, "map_31.txt: 700 zombies refused on 1 cells without room\n",
         [] { EXPECT_EQ(activeZombies(), 0); }},
        // The death trigger and nine hints fill the ten slots.
        {"hints past the trigger pool", "", size + repeated(hint, 2000),
         "TriggerManager: all 10 trigger slots are in use; the trigger on 20,15 of type=7 is dropped\n", 1,
         "map_31.txt: 1991 triggers dropped with every trigger slot in use\n",
         [] {
             int hints = 0;
             for (const Trigger& t : triggerPool)
                 hints += t.active && t.type == HINT_TEXT && t.text == "Look up.";
             EXPECT_EQ(hints, TRIGGER_POOL_SIZE - 1);
         }},
        {"sizes after tiles", "", size + "<tile>\n8\n2\n2\n" + repeated("<worldx>\n5\n", 2500),
         "<worldx> refused: it comes after tiles were placed\n", 1,
         "map_31.txt: 2500 <worldx> records refused after tiles were placed\n",
         [] {
             EXPECT_EQ(worldx, 40);
             EXPECT_TRUE(worldGrid[2][2].hasTiles);
         }},
        {"sizes outside the grid", "", "<worldx>\n40\n" + repeated("<worldy>\n500\n", 2500),
         "<worldy> 500 is outside 0..100; kept to it\n", 1,
         "map_31.txt: 2500 <worldy> records kept to 0..100\n", [] { EXPECT_EQ(worldy, GRID_SIZE); }},
        {"cover boxes on one tile",
         "<tile>\n3\n0\n0\n16\n16\n8\n8\n4\nwood\n" + repeated("<zbox>\n-8\n-8\n16\n8\n", 300), "",
         "<zbox> refused: tile 3 has too many cover boxes\n", 1,
         "boxes.png.txt: 44 cover boxes refused on 1 full tiles\n",
         [] { EXPECT_EQ(tileDefs[3].zboxes.size(), static_cast<size_t>(TILE_MAX_ZBOXES)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int reading = 0; reading < 2; ++reading) {
            SCOPED_TRACE(reading);
            // Resets the world, the zombie and fixture pools, and the trigger cursor before each
            // reading, so both readings start from the same empty state.
            worldManager.clearWorld();
            worldManager.setupWorld();
            zombieManager.cleanup();
            entityManager.cleanup();
            curTrigger = 0;
            std::string log;
            if (!c.tileSet.empty()) {
                // Tile-set cases write to and read from their own fresh folder.
                std::string dir = testTempDir("boxes");
                std::ofstream(dir + "/boxes.png.txt") << c.tileSet;
                EXPECT_TRUE(al_change_directory(dir.c_str()));
                log = output([&] { loadTileSet("boxes.png"); });
            } else {
                log = readBody(c.map);
            }
            EXPECT_EQ(occurrences(log, c.first), c.firsts) << log.substr(0, 2000);
            EXPECT_EQ(occurrences(log, c.count), 1u) << log.substr(0, 2000);
            // The whole log stays under 40 lines, which rules out one line per repeated record.
            EXPECT_LT(occurrences(log, "\n"), 40u);
            c.kept();
        }
    }
    // The fixture's TearDown does not touch these pools, so they are cleared before the next test.
    zombieManager.cleanup();
    entityManager.cleanup();
}

TEST_F(MapBodyTest, MapTooSmallToHoldThePlayerIsRefused) {
    struct Case {
        const char* sizes;
        bool usable;
    } cases[] = {
        {"", false},
        {"<worldx>\n0\n<worldy>\n0\n", false},
        {"<worldx>\n1\n<worldy>\n40\n", false},
        {"<worldx>\n40\n<worldy>\n1\n", false},
        {"<worldx>\nforty\n<worldy>\n40\n", false},
        {"<worldx>\n2\n<worldy>\n2\n", true},
        {"<worldx>\n100\n<worldy>\n100\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sizes);
        // Starts as the opposite of the expected value, so a pass proves that readBody wrote the
        // result.
        bool usable = !c.usable;
        // Every case puts the player on cell 0,0.
        std::string log = readBody(std::string(c.sizes) + "<dude>\n0\n0\n", &usable);
        EXPECT_EQ(usable, c.usable);
        EXPECT_EQ(contains(log, "map_31.txt: the map is "), !c.usable) << log;
        EXPECT_EQ(contains(log, "too small to play; it is not used\n"), !c.usable);
    }
}

// A byte-order mark at the start of a file is skipped: the first record is read like any other.
TEST_F(WorldManagerTest, ByteOrderMarkIsSkippedByEveryWorldReader) {
    std::string dir = testTempDir("bom");
    ASSERT_TRUE(al_change_directory(dir.c_str()));
    // The byte-order mark, written at the start of each of the four files: header, body, tile set
    // and atlas.
    const std::string BOM = "\xEF\xBB\xBF";
    std::ofstream(dir + "/map_32.txt") << BOM + "<tileset>\nbom.png\n";
    std::ofstream(dir + "/map_33.txt") << BOM + "<worldx>\n30\n<worldy>\n20\n";
    std::ofstream(dir + "/bom.png.txt") << BOM + "<tile>\n3\n0\n0\n16\n16\n8\n8\n4\nwood\n";
    std::ofstream(dir + "/atlas.txt") << BOM + "<atlas>\n64\n32\n";
    std::string log = output([&] {
        worldManager.levelId = 32;
        worldManager.getWorldInfo();
        // The tile-set name comes from the header just read, so this also checks that the marked
        // header gave "bom.png".
        loadTileSet(worldManager.tileset);
        worldManager.levelId = 33;
        EXPECT_TRUE(worldManager.loadWorld());
    });
    EXPECT_EQ(worldManager.tileset, "bom.png");
    EXPECT_TRUE(tileDefs[3].loaded);
    EXPECT_EQ(worldx, 30);
    Atlas atlas;
    // atlas.txt is read from the current folder, here the temporary one holding the marked atlas
    // file.
    atlas.loadSheets();
    EXPECT_EQ(atlas.width, 64);
    atlas.cleanup();
    // Only at the start: later the same bytes are text like any other.
    LineReader in("map_33.txt", MAP_LINE_BYTES, 10);
    ASSERT_TRUE(in.next());
    // line keeps its line end; the mark before it has already been skipped.
    EXPECT_EQ(in.line, "<worldx>\n");
    // After rewind the reader is back at the start and skips the mark again, so the first tag
    // still reads cleanly.
    in.rewind();
    ASSERT_TRUE(in.next());
    EXPECT_EQ(in.tag(), "<worldx>");
}

TEST_F(WorldManagerTest, OverlongLinesAreReadAsSeveralLines) {
    std::string dir = testTempDir("overlong");
    ASSERT_TRUE(al_change_directory(dir.c_str()));
    {
        std::ofstream map(dir + "/map_31.txt");
        map << "<worldx>\n20\n<worldy>\n20\n";
        // A line one short of MAP_LINE_BYTES cannot take more text, so "<flashlight>" and its line
        // end become a piece of their own and are read as a record.
        map << std::string(MAP_LINE_BYTES - 1, 'x') << "<flashlight>\n"; // its tail is a line of its own
        map << "<objectives>\n" << std::string(300, 'a') << "\n</objectives>\n";
        // This line and the final one without a line end both fit, so neither is logged.
        map << std::string(MAP_LINE_BYTES - 2, 'y') << "\n"; // fits with its line end
        map << std::string(MAP_LINE_BYTES - 1, 'z');         // the last line, without its end
    }
    worldManager.levelId = 31;
    // Only the header pass is captured, so the count below covers that pass alone.
    testing::internal::CaptureStdout();
    worldManager.getWorldInfo();
    std::string log = testing::internal::GetCapturedStdout();
    worldManager.loadWorld();
    EXPECT_TRUE(flashlight);
    // The 300 objective characters arrive as two pieces, 249 and 51, each given its own line end.
    EXPECT_EQ(worldManager.objectives, std::string(249, 'a') + "\n" + std::string(51, 'a') + "\n");
    // Each split line is logged once, by its first piece's number.
    const std::string tail = " is longer than 248 characters; its rest is read as the next line\n";
    // Pieces count as lines: the x line takes numbers 5 and 6, "<objectives>" is 7, and the long
    // objective text starts at 8.
    EXPECT_TRUE(contains(log, "map_31.txt line 5" + tail)) << log;
    EXPECT_TRUE(contains(log, "map_31.txt line 8" + tail));
    size_t count = 0;
    for (size_t at = log.find(tail); at != std::string::npos; at = log.find(tail, at + 1))
        ++count;
    EXPECT_EQ(count, 2u);
}

// A map is read three times per set-up: a pass stops at MAP_MAX_BYTES, so that a huge file
// cannot stall the game. Lines of zero bytes count by their size, not by the text they give.
TEST_F(WorldManagerTest, HugeMapsAreReadOnlyToTheirByteLimit) {
    // Fresh folder for a file too large to keep among the fixtures.
    std::string dir = testTempDir("huge");
    ASSERT_TRUE(al_change_directory(dir.c_str()));
    {
        // Binary mode writes the NUL bytes and line ends exactly as given.
        std::ofstream map(dir + "/map_35.txt", std::ios::binary);
        map << "<worldx>\n20\n<worldy>\n20\n<drunk>\n";
        // Each filler is a full-length line of NULs: it uses its full byte size but gives no text.
        const std::string filler = std::string(MAP_LINE_BYTES - 2, '\0') + "\n";
        // Well past the limit: the record after it is never read.
        const int64_t size = MAP_MAX_BYTES + 300 * static_cast<int64_t>(filler.size());
        for (int64_t n = 0; n < size; n += static_cast<int64_t>(filler.size()))
            map << filler;
        map << "<flashlight>\n";
    }
    worldManager.levelId = 35;
    testing::internal::CaptureStdout();
    worldManager.getWorldInfo();
    bool loaded = worldManager.loadWorld();
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(loaded);
    EXPECT_EQ(worldx, 20);
    // "<drunk>" lies before the limit and is read, while "<flashlight>" lies past it and is not.
    EXPECT_TRUE(dude.drunk);
    EXPECT_FALSE(flashlight);
    const std::string line = "map_35.txt is larger than 1048576 bytes; the rest is not read\n";
    // One header pass and two body passes each stop at the limit and log it once: three lines.
    EXPECT_EQ(occurrences(log, line), 3u) << log.substr(0, 400);
}

// Files of tags and values in random order, random numbers of every size and stray bytes: the
// readers refuse what they must and never reach outside the grid or the tables.
TEST_F(WorldManagerTest, ScrambledFilesKeepTheWorldInBounds) {
    // A fresh folder, since all three readers' files are overwritten every round.
    std::string dir = testTempDir("scrambled");
    ASSERT_TRUE(al_change_directory(dir.c_str()));
    const char* tags[] = {"<tile>",     "<zbox>",    "<worldx>",     "<worldy>",     "<zombie>",
                          "<civilian>", "<trigger>", "<npc>",        "<boss>",       "<dude>",
                          "<entity>",   "<INV_UZI>", "<floor>",      "<objectives>", "</objectives>",
                          "<atlas>",    "<sheet>",   "<flashlight>", "<track>"};
    // Values chosen for edges: ids just inside and outside 0..339, the int32 extremes,
    // non-numbers, the empty line and unsafe and safe file names.
    const char* oddValues[] = {"-1", "100",       "339",     "340",   "2147483647", "-2147483648", "x",
                               "",   "../up.png", "a/b.png", "12abc", "grey",       "floor.png"};
    uint32_t seed = 12345;
    int placed = 0;
    // A linear congruential generator with a fixed seed, so every run writes the same files.
    // Shifting right by 8 drops the low bits before the modulo.
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    for (int round = 0; round < 40; ++round) {
        // Mostly records of a tag and some values, now and then a line of stray bytes.
        std::string text =
            "<worldx>\n" + std::to_string(next(120)) + "\n<worldy>\n" + std::to_string(next(120)) + "\n";
        for (int record = 0; record < 300; ++record) {
            // One record in twelve, on average, is instead a line of up to 299 non-zero random
            // bytes.
            if (next(12) == 0) {
                for (int i = next(300); i > 0; --i)
                    text += static_cast<char>(1 + next(255));
                text += "\n";
                continue;
            }
            // A random tag followed by zero to nine values, one in eight of them an odd value and
            // the rest 0..63.
            text += std::string(tags[next(19)]) + "\n";
            for (int v = next(10); v > 0; --v)
                text += (next(8) == 0 ? std::string(oddValues[next(13)]) : std::to_string(next(64))) + "\n";
        }
        // The same text serves as the map, the tile set and the atlas list, so all three readers
        // meet it.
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
        // ASSERT stops at the first round whose size leaves the grid, before the loops below index
        // with it.
        ASSERT_GE(worldx, 0);
        ASSERT_LE(worldx, GRID_SIZE);
        ASSERT_GE(worldy, 0);
        ASSERT_LE(worldy, GRID_SIZE);
        EXPECT_GE(tileDefCount, 1);
        EXPECT_LE(tileDefCount, TILE_DEF_COUNT);
        // Size records after the first placed tile are refused: every tile stays inside the map.
        for (int c = 0; c < GRID_SIZE; ++c)
            for (int r = 0; r < GRID_SIZE; ++r)
                if (worldGrid[c][r].hasTiles) {
                    // A placed tile must lie inside the last column and the last row of the map
                    // size in force.
                    EXPECT_LT(c, worldx - 1);
                    EXPECT_LT(r, worldy - 1);
                }
        // Summed over the rounds, so the final check shows that some records did reach the grid.
        placed += thingsTotal;
        // Any image name that was kept passes the safety check with sub-folders allowed, while the
        // track passes it with them refused.
        for (const std::string& name : {worldManager.floor, worldManager.tileset})
            EXPECT_TRUE(name.empty() || isSafeDataName(name, true)) << name;
        EXPECT_TRUE(worldManager.track.empty() || isSafeDataName(worldManager.track, false))
            << worldManager.track;
        // TearDown runs only once per test, so each round clears tiles and world itself.
        worldManager.cleanupTiles();
        worldManager.clearWorld();
    }
    EXPECT_GT(placed, 0); // the scramble does reach the grid
}

// parseNumber skips leading blanks, accepts a sign, stops at the first non-digit and refuses
// values outside int32: "12abc" gives 12, while "- 5" and 2147483648 are refused.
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
    // firstWord skips blanks and tabs and stops at the next one, giving an empty string for a line
    // of blanks.
    EXPECT_EQ(firstWord("  \t<floor>   more\n"), "<floor>");
    EXPECT_EQ(firstWord(" \n"), "");
    // Refused: the empty name, anything with "..", slashes, backslashes or a colon.
    for (const char* bad : {"", "..", "../a.png", "a/b.png", "a\\b.png", "c:x.png", "x..png"})
        EXPECT_FALSE(isSafeDataName(bad, false)) << bad;
    EXPECT_TRUE(isSafeDataName("tiles_damaged.png", false));
}
} // namespace
