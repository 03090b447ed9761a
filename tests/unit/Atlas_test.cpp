/*
 * Tests how an Atlas reads atlas.txt, where an "<atlas>" record gives a width and height and a
 * "<sheet>" record gives a type and an x, y place, and then draws images into those places.
 * loadSheets must run first: it parses the file, creates the atlas bitmap and keeps the slots.
 * After that, loadIntoSheet draws a named image at its type's slots and returns a sub-bitmap of
 * the atlas. Refusals are reported as log lines or as message boxes, which fakeBox records instead
 * of showing. Each test works in its own directory with memory bitmaps, and TearDown releases the
 * atlas and restores the two globals the tests change.
 */
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Globals.h"
#include "platform/MessageBox.h"
#include "support/TestSupport.h"
#include "world/Atlas.h"

namespace {
// Each message box shown, as "title: text", so tests can check both how many appeared and what
// they said; SetUp empties it.
std::vector<std::string> boxes;
// Installed through messageBoxFunction in place of nativeMessageBox, so no window opens; TearDown
// puts the native function back.
int fakeBox(ALLEGRO_DISPLAY*, const char* title, const char*, const char* text, int) {
    boxes.push_back(std::string(title) + ": " + text);
    return 1;
}

class AtlasTest : public ::testing::Test {
  protected:
    // Runs once per suite; the memory-bitmap flag lets the atlas and the test images exist without
    // a display.
    static void SetUpTestSuite() {
        ASSERT_TRUE(al_install_system(ALLEGRO_VERSION_INT, nullptr));
        ASSERT_TRUE(al_init_image_addon());
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    }
    void SetUp() override {
        // A directory named after the test keeps one test's atlas.txt and images away from
        // another's, and changing into it makes relative names such as "two.png" resolve there.
        dir = testTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_TRUE(al_change_directory(dir.c_str()));
        boxes.clear();
        messageBoxFunction = fakeBox;
    }
    void TearDown() override {
        // maxTextureSize is reset because two tests lower or raise it, and the next test must
        // start from ATLAS_MAX_SIZE.
        atlas.cleanup();
        messageBoxFunction = nativeMessageBox;
        maxTextureSize = ATLAS_MAX_SIZE;
    }
    std::string captured(const std::function<void()>& f) {
        testing::internal::CaptureStdout();
        f();
        return testing::internal::GetCapturedStdout();
    }
    // One value per line after each tag; the temporary stream closes at the end of the statement,
    // so the file is complete before loadSheets reads it.
    void writeAtlas(const std::string& text) { std::ofstream(dir + "/atlas.txt") << text; }
    // A w by h image filled with one opaque colour, saved as name.
    void writeImage(const std::string& name, int w, int h, ALLEGRO_COLOR c) {
        ALLEGRO_BITMAP* b = al_create_bitmap(w, h);
        al_set_target_bitmap(b);
        al_clear_to_color(c);
        ASSERT_TRUE(al_save_bitmap(name.c_str(), b));
        al_destroy_bitmap(b);
    }
    std::string dir;
    Atlas atlas;
};

// Only alpha is read: the atlas starts fully clear and the test images are opaque, so 255 marks
// drawn pixels and 0 untouched ones.
unsigned char alphaAt(ALLEGRO_BITMAP* b, int x, int y) {
    unsigned char r, g, bl, a;
    al_unmap_rgba(al_get_pixel(b, x, y), &r, &g, &bl, &a);
    return a;
}

TEST_F(AtlasTest, SheetIsDrawnAtItsSlotAndHandedOutAsASubBitmap) {
    // The atlas is 1024 by 256 and sheet 2 sits at 512,0, so the 256 by 128 image covers x
    // 512..767 and y 0..127. The checks below test those corners and the clear pixels just outside
    // them.
    writeAtlas("<atlas>\n1024\n256\n<sheet>\n1\n0\n0\n<sheet>\n2\n512\n0\n");
    writeImage("two.png", 256, 128, al_map_rgb(200, 10, 10));
    atlas.loadSheets();
    ASSERT_TRUE(atlas.created);
    EXPECT_EQ(atlas.width, 1024);
    EXPECT_EQ(atlas.height, 256);
    ASSERT_EQ(atlas.slots.size(), 2u);
    ALLEGRO_BITMAP* sheet = atlas.loadIntoSheet("two.png", 2);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(al_get_parent_bitmap(sheet), atlas.bitmap);
    EXPECT_EQ(al_get_bitmap_x(sheet), 512);
    EXPECT_EQ(al_get_bitmap_y(sheet), 0);
    EXPECT_EQ(al_get_bitmap_width(sheet), 256);
    EXPECT_EQ(al_get_bitmap_height(sheet), 128);
    EXPECT_EQ(alphaAt(atlas.bitmap, 512, 0), 255);
    EXPECT_EQ(alphaAt(atlas.bitmap, 767, 127), 255);
    EXPECT_EQ(alphaAt(atlas.bitmap, 511, 0), 0); // the rest stays clear
    EXPECT_EQ(alphaAt(atlas.bitmap, 512, 128), 0);
    EXPECT_TRUE(boxes.empty());
    // The test destroys the handed-out sub-bitmap itself, before TearDown releases the atlas it
    // points into.
    al_destroy_bitmap(sheet);
}

TEST_F(AtlasTest, MissingSlotImageOrRoomGiveNull) {
    writeAtlas("<sheet>\n3\n0\n0\n<atlas>\n300\n200\n<sheet>\n4\n200\n0\n");
    writeImage("img.png", 128, 64, al_map_rgb(0, 200, 0));
    atlas.loadSheets();                                    // slots may come before the size
    EXPECT_EQ(atlas.loadIntoSheet("img.png", 9), nullptr); // no slot: no box
    EXPECT_TRUE(boxes.empty());
    // The slot exists but the file does not, so a box appears; its title and its text both begin
    // with "Error", which doubles the prefix.
    EXPECT_EQ(atlas.loadIntoSheet("gone.png", 3), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Error: Error: Could not load gone.png for atlas_sheet type=3\n");
    EXPECT_EQ(atlas.loadIntoSheet("img.png", 4), nullptr); // 200 + 128 > 300
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[1].find("img.png"), std::string::npos);
    EXPECT_EQ(alphaAt(atlas.bitmap, 299, 0), 0); // nothing spilled
    // After both refusals the same image still fits slot 3 at 0,0, so a failed load leaves the
    // atlas usable.
    ALLEGRO_BITMAP* sheet = atlas.loadIntoSheet("img.png", 3);
    ASSERT_NE(sheet, nullptr);
    al_destroy_bitmap(sheet);
}

TEST_F(AtlasTest, NoFileOrNoSizeMeansNoAtlas) {
    std::string log;
    testing::internal::CaptureStdout();
    atlas.loadSheets();
    log = testing::internal::GetCapturedStdout();
    // A missing file is only logged; with no atlas created, loadIntoSheet gives null and no box
    // here, while slots without an atlas (below) do raise one.
    EXPECT_EQ(log, " Atlas::loadSheets() file open error.\n");
    EXPECT_FALSE(atlas.created);
    writeImage("img.png", 16, 16, al_map_rgb(0, 0, 200));
    EXPECT_EQ(atlas.loadIntoSheet("img.png", 1), nullptr);
    EXPECT_TRUE(boxes.empty());
    // Slots without an atlas: the image has nowhere to go.
    writeAtlas("<sheet>\n1\n0\n0\n");
    atlas.loadSheets();
    EXPECT_EQ(atlas.loadIntoSheet("img.png", 1), nullptr);
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(AtlasTest, ReadingAgainReplacesSlotsAndBitmap) {
    writeAtlas("<atlas>\n64\n64\n<sheet>\n1\n0\n0\n<atlas>\n128\n32\n<sheet>\n2\n64\n0\n");
    atlas.loadSheets();
    EXPECT_EQ(atlas.width, 128);
    EXPECT_EQ(al_get_bitmap_width(atlas.bitmap), 128);
    atlas.loadSheets();
    EXPECT_EQ(atlas.slots.size(), 2u);
}

TEST_F(AtlasTest, HostileRecordsAreRefused) {
    // Only sheet 7 is kept: the huge atlas, sheets 40 and 0, the sheet at -10 and the one with
    // "ten" are all refused, and the last "<atlas>" has one number before the file ends. The log
    // must give a reason for each.
    writeAtlas("<atlas>\n100000\n100000\n<sheet>\n40\n0\n0\n<sheet>\n0\n0\n0\n<sheet>\n5\n-10\n0\n"
               "<sheet>\n6\n1\nten\n<sheet>\n7\n0\n0\n<atlas>\n32\n");
    testing::internal::CaptureStdout();
    atlas.loadSheets();
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(atlas.created);
    ASSERT_EQ(atlas.slots.size(), 1u);
    EXPECT_EQ(atlas.slots[0].type, 7);
    for (const char* why : {"size 100000x100000", "sheet 40 is outside", "sheet 0 is outside",
                            "outside any atlas", "\"ten\" is not a number", "the file ends inside it"})
        EXPECT_NE(log.find(why), std::string::npos) << why;
}

// The largest atlas is what the display's textures allow, not a fixed number.
TEST_F(AtlasTest, SizeIsCappedByTheDisplaysTextureSize) {
    // The pairs 1024/2048 and 4096/4097 show that a size equal to maxTextureSize is accepted and
    // one past it is refused. The sheet at size-1 lies inside that largest atlas, so it is kept
    // whenever the size passes: {8192, 6000} keeps the sheet at x 5999.
    struct Case {
        int32_t maxTexture;
        int size;
        bool created;
    } cases[] = {{1024, 1024, true}, {1024, 2048, false}, {8192, 6000, true}, {4096, 4097, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        maxTextureSize = c.maxTexture;
        std::string n = std::to_string(c.size);
        writeAtlas("<atlas>\n" + n + "\n16\n<sheet>\n1\n" + std::to_string(c.size - 1) + "\n0\n");
        std::string log = captured([&] { atlas.loadSheets(); });
        EXPECT_EQ(bool(atlas.created), c.created);
        EXPECT_EQ(atlas.slots.size(), c.size <= c.maxTexture ? 1u : 0u); // places inside the largest atlas
        EXPECT_EQ(log.find("is outside 1.." + std::to_string(c.maxTexture)) != std::string::npos, !c.created)
            << log;
        atlas.cleanup();
    }
}

// Thousands of size records would each make a new atlas bitmap: only the first few are taken.
TEST_F(AtlasTest, OnlyAFewAtlasRecordsAreTaken) {
    std::string text;
    // The widths run 65..3064; a different width on each record shows which record the kept bitmap
    // came from.
    for (int i = 1; i <= 3000; ++i)
        text += "<atlas>\n" + std::to_string(64 + i) + "\n64\n";
    writeAtlas(text + "<sheet>\n1\n0\n0\n");
    std::string log = captured([&] { atlas.loadSheets(); });
    ASSERT_TRUE(atlas.created);
    EXPECT_EQ(atlas.width, 64 + ATLAS_MAX_RECORDS);
    EXPECT_EQ(al_get_bitmap_width(atlas.bitmap), 64 + ATLAS_MAX_RECORDS);
    EXPECT_EQ(atlas.slots.size(), 1u); // the records after them are still read
    const std::string line = "more than 8 <atlas> records; the rest are ignored\n";
    size_t at = log.find(line);
    EXPECT_NE(at, std::string::npos) << log.substr(0, 300);
    // The warning appears once, not once per extra record.
    EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "said once";
}

// However large the display's textures, the atlas bitmaps one file creates share a budget of
// pixels: a record that would go past it is refused, logged, and the atlas made last is kept.
TEST_F(AtlasTest, AtlasRecordsShareAPixelBudget) {
    // The budget is 16777216 = 4096 * 4096 pixels. In the second case, three 2048x2048 atlases
    // (12582912) plus two 1024x2048 (4194304) reach exactly 16777216 and are accepted; the 8x8
    // goes past and is refused, so the 1024-wide atlas is kept. In the third case, 16384x1024
    // alone fills the budget, so even 1x1 is refused.
    struct Case {
        std::vector<std::pair<int, int>> sizes;
        int width; // of the atlas kept, 0 for none
        size_t refused;
    } cases[] = {
        {{{16384, 16384}}, 0, 1},
        {{{2048, 2048}, {2048, 2048}, {2048, 2048}, {1024, 2048}, {1024, 2048}, {8, 8}}, 1024, 1},
        {{{16384, 1024}, {1, 1}}, 16384, 1},
        {{{4000, 4000}, {1000, 500}}, 1000, 0},
    };
    maxTextureSize = 16384;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sizes.size());
        std::string text;
        for (const auto& [w, h] : c.sizes)
            text += "<atlas>\n" + std::to_string(w) + "\n" + std::to_string(h) + "\n";
        writeAtlas(text);
        std::string log = captured([&] { atlas.loadSheets(); });
        EXPECT_EQ(bool(atlas.created), c.width > 0);
        if (c.width > 0) {
            EXPECT_EQ(al_get_bitmap_width(atlas.bitmap), c.width);
        }
        size_t refused = 0;
        // Counts every refusal line, since each record past the budget is logged on its own.
        for (size_t at = log.find(" past 16777216 pixels\n"); at != std::string::npos;
             at = log.find(" past 16777216 pixels\n", at + 1))
            ++refused;
        EXPECT_EQ(refused, c.refused) << log;
        atlas.cleanup();
    }
}

// Several slots for one sheet: the image is drawn at each and handed out from the last. Slots of
// different sheets that overlap are allowed but logged, with both sheets named.
TEST_F(AtlasTest, RepeatedAndOverlappingSlots) {
    // Sheet 1 has slots at 0,0 and 100,0 (32x32 each). Sheet 2's 16x16 at 120,20 lies inside the
    // second of them, and sheet 3 sits at 0,64.
    writeAtlas("<atlas>\n256\n128\n<sheet>\n1\n0\n0\n<sheet>\n1\n100\n0\n<sheet>\n2\n120\n20\n"
               "<sheet>\n3\n0\n64\n");
    writeImage("one.png", 32, 32, al_map_rgb(200, 0, 0));
    writeImage("two.png", 16, 16, al_map_rgb(0, 200, 0));
    writeImage("three.png", 64, 64, al_map_rgb(0, 0, 200));
    atlas.loadSheets();
    ALLEGRO_BITMAP* one = nullptr;
    std::string log = captured([&] { one = atlas.loadIntoSheet("one.png", 1); });
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(al_get_bitmap_x(one), 100);
    EXPECT_EQ(alphaAt(atlas.bitmap, 0, 0), 255); // drawn at the first slot too
    // 131,31 is the last pixel of the 32x32 image drawn at 100,0, the slot the sub-bitmap comes
    // from.
    EXPECT_EQ(alphaAt(atlas.bitmap, 131, 31), 255);
    EXPECT_EQ(log, "") << "two slots of one sheet are no overlap";

    ALLEGRO_BITMAP* two = nullptr;
    log = captured([&] { two = atlas.loadIntoSheet("two.png", 2); });
    EXPECT_NE(log.find("Atlas: two.png (sheet 2 at 120,20, 16x16) overlaps sheet 1 at 100,0 (32x32)\n"),
              std::string::npos)
        << log;
    // Only the slot that really overlaps is named, not every slot of sheet 1.
    EXPECT_EQ(log.find("at 0,0"), std::string::npos) << "the first slot of sheet 1 lies apart";
    ALLEGRO_BITMAP* three = nullptr;
    log = captured([&] { three = atlas.loadIntoSheet("three.png", 3); }); // touches sheet 1's edge only
    EXPECT_EQ(log, "");
    for (ALLEGRO_BITMAP* b : {one, two, three})
        al_destroy_bitmap(b);
}

TEST_F(AtlasTest, CleanupIsSafeBeforeLoadingAndWhenRepeated) {
    // Calling cleanup before any load, and again after a cleanup, leaves bitmap null and created
    // false each time.
    atlas.cleanup();
    EXPECT_FALSE(atlas.created);
    writeAtlas("<atlas>\n16\n16\n");
    atlas.loadSheets();
    ASSERT_TRUE(atlas.created);
    atlas.cleanup();
    EXPECT_EQ(atlas.bitmap, nullptr);
    EXPECT_FALSE(atlas.created);
    atlas.cleanup();
    EXPECT_EQ(atlas.bitmap, nullptr);
}
} // namespace
