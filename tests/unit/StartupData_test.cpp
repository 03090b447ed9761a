// The files the game loads before the main menu, as the data generator writes them: they must
// exist, load, have the sizes and regions the menus and the HUD draw from, and keep to the limits
// of the game's text readers.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace {

std::string dataPath(const std::string& name) {
    return std::string(TEST_DATA_DIR) + "/" + name;
}

struct BitmapDeleter {
    void operator()(ALLEGRO_BITMAP* b) const { al_destroy_bitmap(b); }
};
using Bitmap = std::unique_ptr<ALLEGRO_BITMAP, BitmapDeleter>;

Bitmap load(const std::string& name) {
    return Bitmap(al_load_bitmap(dataPath(name).c_str()));
}

bool anyDrawn(ALLEGRO_BITMAP* b, int x, int y, int w, int h) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (pixelAt(b, i, j).a) return true;
    return false;
}

std::vector<std::string> readLines(const std::string& name, std::string* raw = nullptr) {
    std::ifstream in(dataPath(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (raw) *raw = text.str();
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(text, line))
        lines.push_back(line);
    return lines;
}

class StartupData : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(al_install_system(ALLEGRO_VERSION_INT, nullptr));
        ASSERT_TRUE(al_init_image_addon());
        ASSERT_TRUE(al_init_font_addon());
        ASSERT_TRUE(al_init_ttf_addon());
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    }
    static void TearDownTestSuite() { al_uninstall_system(); }
};

TEST_F(StartupData, PicturesLoadWithTheSizesTheGameDrawsThem) {
    struct Case {
        const char* name;
        int w, h;
        bool atLeast; // the size is a minimum rather than exact
    };
    const Case cases[] = {
        {"menu.png", 400, 240, false},      {"menu2.png", 400, 240, false}, {"menu3.png", 400, 240, false},
        {"menu_main.png", 400, 240, false}, {"UI.png", 224, 128, true},     {"icon.bmp", 32, 32, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap b = load(c.name);
        ASSERT_TRUE(b);
        int w = al_get_bitmap_width(b.get()), h = al_get_bitmap_height(b.get());
        if (c.atLeast) {
            EXPECT_GE(w, c.w);
            EXPECT_GE(h, c.h);
        } else {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        }
    }
}

// White 10 px text goes straight over the menu pictures: no holes, and dark where it shows.
TEST_F(StartupData, MenuPicturesAreOpaqueAndDarkInTheMiddle) {
    for (const char* name : {"menu.png", "menu2.png", "menu3.png", "menu_main.png"}) {
        SCOPED_TRACE(name);
        Bitmap b = load(name);
        ASSERT_TRUE(b);
        int holes = 0;
        double light = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 400; ++x) {
                Rgba c = pixelAt(b.get(), x, y);
                if (c.a != 255) ++holes;
                if (x >= 40 && x < 360) light += 0.30 * c.r + 0.59 * c.g + 0.11 * c.b;
            }
        EXPECT_EQ(holes, 0);
        EXPECT_LT(light / (320 * 240), 48.0);
    }
}

TEST_F(StartupData, FontLoadsAtBothSizes) {
    for (int size : {10, 30}) {
        ALLEGRO_FONT* f = al_load_ttf_font(dataPath("MDTHA___.TTF").c_str(), size, 0);
        ASSERT_NE(f, nullptr) << size;
        EXPECT_GT(al_get_text_width(f, "Start New Game"), 0);
        al_destroy_font(f);
    }
}

TEST_F(StartupData, HudSheetHoldsEveryRegionWithHardEdges) {
    Bitmap sheet = load("UI.png");
    ASSERT_TRUE(sheet);
    struct Region {
        const char* what;
        int x, y, w, h;
    };
    std::vector<Region> regions;
    for (int i = 0; i < 9; ++i) {
        regions.push_back({"weapon", 16 * i, 0, 16, 16});
        regions.push_back({"weapon not owned", 16 * i, 16, 16, 16});
        regions.push_back({"selection mark", 16 * i, 32, 16, 16});
    }
    for (int x : {32, 48, 80, 96, 112, 128})
        regions.push_back({"ammunition", x, 48, 16, 16});
    regions.push_back({"heart", 144, 48, 16, 16});
    for (int k = 0; k < 10; ++k)
        regions.push_back({"health", 16 * k, 80, 16, 16});
    regions.push_back({"cursor", 0, 96, 16, 16});
    for (int x : {0, 16, 32, 48, 64, 80, 96, 112, 127, 144, 160, 176, 208})
        regions.push_back({"timed pickup", x, 112, 16, 16});
    regions.push_back({"zombie", 160, 0, 16, 20});
    regions.push_back({"person", 176, 0, 16, 20});
    for (const Region& r : regions)
        EXPECT_TRUE(anyDrawn(sheet.get(), r.x, r.y, r.w, r.h)) << r.what << " at " << r.x << ", " << r.y;

    // the ghost is cut from x 127, so the speed icon must leave that column clear
    EXPECT_FALSE(anyDrawn(sheet.get(), 127, 112, 1, 16));
    // the cursor's hot spot is its centre
    EXPECT_TRUE(anyDrawn(sheet.get(), 8, 104, 1, 1));

    // partial alpha comes out darkened under the game's blending
    int soft = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 224; ++x) {
            int a = pixelAt(sheet.get(), x, y).a;
            if (a != 0 && a != 255) ++soft;
        }
    EXPECT_EQ(soft, 0);
}

// Every icon named by the story list loads as a 32 by 32 picture, and so does the lock mark drawn
// over the locked ones. "Resume Level" lists only cut
// scenes and "Endless Mode" never offers the last entry, so the story starts and ends with one.
TEST_F(StartupData, StoryListIconsLoadAndTheStoryIsFramedByCutScenes) {
    std::vector<std::string> lines = readLines("levels.txt");
    std::vector<std::string> kinds;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != "<level>" && lines[i] != "<cutscene>") continue;
        ASSERT_LT(i + 3, lines.size());
        std::string icon = lines[i + 3];
        SCOPED_TRACE(icon);
        Bitmap b = load(icon);
        ASSERT_TRUE(b);
        EXPECT_EQ(al_get_bitmap_width(b.get()), 32);
        EXPECT_EQ(al_get_bitmap_height(b.get()), 32);
        kinds.push_back(lines[i]);
    }
    ASSERT_FALSE(kinds.empty());
    EXPECT_LE(kinds.size(), 52u);
    // The padlock over locked entries: as large as an icon, see-through around a solid lock.
    Bitmap lock = load("icons/locked.png");
    ASSERT_TRUE(lock);
    EXPECT_EQ(al_get_bitmap_width(lock.get()), 32);
    EXPECT_EQ(al_get_bitmap_height(lock.get()), 32);
    int solid = 0, clear = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            int a = pixelAt(lock.get(), x, y).a;
            EXPECT_TRUE(a == 0 || a == 255) << x << "," << y;
            (a == 255 ? solid : clear) += 1;
        }
    EXPECT_GT(solid, 100);
    EXPECT_GT(clear, 600);
    EXPECT_EQ(kinds.front(), "<cutscene>");
    EXPECT_EQ(kinds.back(), "<cutscene>");
}

// The readers take 49 bytes a line with its end: longer lines split, and every line that starts
// with "<" is tested as a tag.
TEST_F(StartupData, TextFilesFitTheReaders) {
    for (const char* name :
         {"levels.txt", "DEFAULT_userstate.txt", "DEFAULT_screenres.txt", "screen_defaults.txt"}) {
        SCOPED_TRACE(name);
        std::string raw;
        std::vector<std::string> lines = readLines(name, &raw);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(raw.find('\r'), std::string::npos);
        for (const std::string& l : lines) {
            EXPECT_LE(l.size(), 47u) << l;
            bool tagLike = !l.empty() && l[0] == '<';
            EXPECT_TRUE(!tagLike || (l.back() == '>' && l.find(' ') == std::string::npos)) << l;
        }
    }
    EXPECT_EQ(readLines("DEFAULT_screenres.txt").size(), 4u);
}

} // namespace
