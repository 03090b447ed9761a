// The generated character sheets: sizes, every frame cell the game cuts out is drawn, hard-edged
// alpha, and the feet standing on the pixel the game places on the actor's position.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include <map>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace {

// A sheet's alpha channel, read once.
struct AlphaMap {
    // w and h are the sheet's size and a holds its alpha bytes row by row. A width of 0 marks a
    // sheet that failed to load.
    int w = 0, h = 0;
    std::vector<unsigned char> a;
    // Reads the alpha at index y * w + x, so callers must keep x below w and y below h.
    unsigned char at(int x, int y) const { return a[static_cast<size_t>(y) * w + x]; }
    // Counts only pixels whose alpha is exactly 255 in the cw by ch box with its top-left at (x0,
    // y0); partly transparent pixels are left out.
    int opaqueIn(int x0, int y0, int cw, int ch) const {
        int n = 0;
        for (int y = y0; y < y0 + ch; ++y)
            for (int x = x0; x < x0 + cw; ++x)
                n += at(x, y) == 255;
        return n;
    }
};

class CharacterSheetsTest : public ::testing::Test {
  protected:
    // Runs once for the suite. Memory bitmaps let the sheets load without a display, and turning
    // off premultiplied alpha keeps the loaded colours unscaled by alpha.
    static void SetUpTestSuite() {
        ASSERT_TRUE(al_install_system(ALLEGRO_VERSION_INT, nullptr));
        ASSERT_TRUE(al_init_image_addon());
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP | ALLEGRO_NO_PREMULTIPLIED_ALPHA);
    }
    // Loads each sheet at most once. The first request inserts a cache entry, so a file that fails
    // to load keeps width 0, and every later request returns nullptr without reading the disk
    // again.
    static const AlphaMap* sheet(const std::string& name) {
        static std::map<std::string, AlphaMap> cache;
        auto it = cache.find(name);
        if (it != cache.end()) return it->second.w ? &it->second : nullptr;
        AlphaMap& m = cache[name];
        ALLEGRO_BITMAP* b = al_load_bitmap((std::string(TEST_DATA_DIR) + "/" + name).c_str());
        if (!b) return nullptr;
        m.w = al_get_bitmap_width(b), m.h = al_get_bitmap_height(b);
        m.a.resize(static_cast<size_t>(m.w) * m.h);
        // Locking in a fixed four-byte format lets byte 3 of each pixel be read as alpha. Each row
        // starts y * pitch bytes in, since a locked row need not be exactly w * 4 bytes long.
        ALLEGRO_LOCKED_REGION* lr = al_lock_bitmap(b, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
        for (int y = 0; y < m.h; ++y) {
            const auto* row =
                static_cast<const unsigned char*>(lr->data) + static_cast<ptrdiff_t>(y) * lr->pitch;
            for (int x = 0; x < m.w; ++x)
                m.a[static_cast<size_t>(y) * m.w + x] = row[x * 4 + 3];
        }
        al_unlock_bitmap(b);
        al_destroy_bitmap(b);
        return &m;
    }
};

// The order matters: index i also picks attackFrames[i] in usedCells, so the two lists must stay
// aligned.
const char* const kWeapons[] = {"dude_fist.png",     "dude_puke.png",   "dude_baseballbat.png",
                                "dude_chainsaw.png", "dude_katana.png", "dude_flamethrower.png",
                                "dude_handgun.png",  "dude_uzi.png",    "dude_molitov.png",
                                "dude_shotgun.png"};
// Aligned by index with bossAttack and bossDeath in usedCells.
const char* const kBosses[] = {"boss-TIM.png",    "boss-BILL.png",     "boss-DIRK.png",
                               "boss-ARNOLD.png", "boss-CREOSOTE.png", "boss-MONTY.png",
                               "boss-KENT.png",   "boss-KELLY.png",    "boss-NORM.png"};
// Aligned by index with npcAttack in usedCells.
const char* const kCompanions[] = {"npc-groundskeeper.png", "npc-security.png", "npc-swat.png"};

std::string zombieSheet(int n) {
    return "zombie-" + std::to_string(n) + ".png";
}

// A run of 32 by 32 cells the game cuts out: `frames` cells from (x, y) to the right, repeated on
// `rows` rows 32 pixels apart.
struct Cells {
    std::string file;
    int x, y, frames, rows;
};

// Each entry stands for frames * rows cells. For example, {"dude_legs.png", 0, 0, 11, 2} covers x
// 0 to 320 on rows y 0 and 32, 22 cells in all.
std::vector<Cells> usedCells() {
    std::vector<Cells> v;
    v.push_back({"dude_legs.png", 0, 0, 11, 2});  // walk
    v.push_back({"dude_legs.png", 352, 0, 1, 1}); // shadow
    // Starting at y 65, the overlay's cells reach row 96, the last row of the 97-pixel-tall sheet.
    v.push_back({"dude_legs.png", 0, 65, 11, 1}); // hurt overlay
    const int attackFrames[] = {6, 6, 6, 3, 6, 2, 4, 2, 6, 10};
    for (int i = 0; i < 10; ++i) {
        v.push_back({kWeapons[i], 0, 0, 11, 2});
        v.push_back({kWeapons[i], 0, 64, attackFrames[i], 2});
    }
    // The handgun and uzi also have reload rows at y 128, which is why their sheets are 192 pixels
    // tall rather than 128.
    v.push_back({"dude_handgun.png", 0, 128, 8, 2});
    v.push_back({"dude_uzi.png", 0, 128, 7, 2});
    for (int z = 1; z <= 8; ++z) {
        v.push_back({zombieSheet(z), 0, 0, 10, 2});
        // The three runs at x 0, 320 and 704 fill a zombie sheet from edge to edge: 704 + 2 * 32 =
        // 768.
        v.push_back({zombieSheet(z), 320, 0, 12, 2});
        v.push_back({zombieSheet(z), 704, 0, 2, 2}); // body pieces
    }
    for (int look = 0; look < 9; ++look) {
        // Look n takes the two rows from y 64 * n, so nine looks need 576 pixels of height. The
        // second run ends at 352 + 6 * 32 = 544, the sheet's width.
        v.push_back({"civilians.png", 0, 64 * look, 10, 2});
        v.push_back({"civilians.png", 352, 64 * look, 6, 2});
    }
    const int npcAttack[] = {3, 8, 2};
    for (int i = 0; i < 3; ++i) {
        v.push_back({kCompanions[i], 0, 0, 9, 4});
        v.push_back({kCompanions[i], 0, 128, npcAttack[i], 4});
    }
    const int bossAttack[] = {10, 10, 3, 9, 5, 10, 10, 6, 8}, bossDeath[] = {7, 10, 10, 9, 8, 10, 10, 11, 9};
    for (int i = 0; i < 9; ++i) {
        v.push_back({kBosses[i], 0, 0, 9, 4});
        v.push_back({kBosses[i], 0, 128, bossAttack[i], 4});
        // The death strip is one row at y 256, so a boss sheet is 256 + 32 = 288 tall, and the
        // longest death, of 11 frames, is 352 wide.
        v.push_back({kBosses[i], 0, 256, bossDeath[i], 1});
    }
    return v;
}

TEST_F(CharacterSheetsTest, EverySheetExistsWithItsExactSize) {
    struct Size {
        std::string file;
        int w, h;
    };
    std::vector<Size> sizes = {{"dude_legs.png", 384, 97}, {"civilians.png", 544, 576}};
    for (const char* w : kWeapons) {
        bool reload = std::string(w) == "dude_handgun.png" || std::string(w) == "dude_uzi.png";
        sizes.push_back({w, 352, reload ? 192 : 128});
    }
    for (int z = 1; z <= 8; ++z)
        sizes.push_back({zombieSheet(z), 768, 64});
    for (const char* c : kCompanions)
        sizes.push_back({c, 288, 256});
    for (const char* b : kBosses)
        sizes.push_back({b, 352, 288});
    for (const Size& s : sizes) {
        const AlphaMap* m = sheet(s.file);
        ASSERT_NE(m, nullptr) << s.file << " missing from " << TEST_DATA_DIR;
        EXPECT_EQ(m->w, s.w) << s.file;
        EXPECT_EQ(m->h, s.h) << s.file;
    }
}

TEST_F(CharacterSheetsTest, EveryCellTheGameCutsOutIsDrawn) {
    for (const Cells& c : usedCells()) {
        const AlphaMap* m = sheet(c.file);
        ASSERT_NE(m, nullptr) << c.file;
        for (int r = 0; r < c.rows; ++r)
            for (int f = 0; f < c.frames; ++f) {
                int x = c.x + 32 * f, y = c.y + 32 * r;
                // The cell's bounds are asserted before its pixels are read, so a cell listed past
                // a sheet's edge stops the test instead of reading outside the alpha map.
                ASSERT_LE(x + 32, m->w) << c.file;
                ASSERT_LE(y + 32, m->h) << c.file;
                int drawn = 0;
                for (int yy = y; yy < y + 32; ++yy)
                    for (int xx = x; xx < x + 32; ++xx)
                        drawn += m->at(xx, yy) != 0;
                // A cell counts as drawn when at least 12 of its pixels have nonzero alpha.
                EXPECT_GE(drawn, 12) << c.file << " cell (" << x << ", " << y << ") is empty";
            }
    }
}

// Partly transparent pixels come out darkened and faded by the game's blending; only the hurt
// overlay (subtracted from the player's frames) may use them, and it must never be fully opaque
// or the player would vanish while hurt.
TEST_F(CharacterSheetsTest, AlphaIsHardEdgedExceptTheTranslucentHurtOverlay) {
    std::vector<std::string> files = {"dude_legs.png", "civilians.png"};
    for (const char* w : kWeapons)
        files.push_back(w);
    for (int z = 1; z <= 8; ++z)
        files.push_back(zombieSheet(z));
    for (const char* c : kCompanions)
        files.push_back(c);
    for (const char* b : kBosses)
        files.push_back(b);
    for (const std::string& f : files) {
        const AlphaMap* m = sheet(f);
        ASSERT_NE(m, nullptr) << f;
        int soft = 0;
        for (int y = 0; y < m->h; ++y)
            for (int x = 0; x < m->w; ++x) {
                // The overlay is dude_legs.png from row 65 down and left of x 352. So (10, 70)
                // must stay below alpha 160, while (360, 70) beside it must be 0 or 255.
                bool overlay = f == "dude_legs.png" && y >= 65 && x < 352;
                unsigned char a = m->at(x, y);
                if (overlay)
                    EXPECT_LT(a, 160) << "hurt overlay too opaque at (" << x << ", " << y << ")";
                else
                    soft += a != 0 && a != 255;
            }
        EXPECT_EQ(soft, 0) << f << " has partly transparent pixels";
    }
}

// The game draws a cell with its anchor pixel on the actor's position: (16, 27) for the player,
// zombies and civilians, (16, 24) for companions and bosses. The feet (the lowest drawn rows, one
// outline row allowed) must rest there, near the middle column.
TEST_F(CharacterSheetsTest, WalkFramesStandOnTheAnchor) {
    struct Anchor {
        std::string file;
        int cellX, cellY, anchorY;
    };
    // dude_legs (0, 32) is the first frame of the second walk row, and (160, 0) is the sixth frame
    // of the first. civilians (96, 512) is frame 3 of look 8.
    std::vector<Anchor> anchors = {{"dude_legs.png", 0, 32, 27},
                                   {"dude_legs.png", 160, 0, 27},
                                   {"civilians.png", 0, 32, 27},
                                   {"civilians.png", 96, 64 * 8, 27}};
    for (int z = 1; z <= 8; ++z)
        anchors.push_back({zombieSheet(z), 0, 32, 27});
    for (const char* c : kCompanions)
        anchors.push_back({c, 0, 32, 24});
    for (const char* b : kBosses)
        anchors.push_back({b, 64, 96, 24});
    for (const Anchor& a : anchors) {
        const AlphaMap* m = sheet(a.file);
        ASSERT_NE(m, nullptr) << a.file;
        int lowest = -1;
        // Scans up from the cell's bottom row and stops at the first row with any fully opaque
        // pixel. A cell with none leaves lowest at -1, which fails the first check.
        for (int y = 31; y >= 0 && lowest < 0; --y)
            if (m->opaqueIn(a.cellX, a.cellY + y, 32, 1)) lowest = y;
        // The feet may rest on the anchor row or one row below it: 27 or 28 for an anchor of 27.
        EXPECT_GE(lowest, a.anchorY) << a.file << " floats above its anchor";
        EXPECT_LE(lowest, a.anchorY + 1) << a.file << " sinks below its anchor";
        // The box covers columns 12 to 20 of the cell across the anchor row and the row above, for
        // example rows 26 and 27 for an anchor of 27.
        EXPECT_GT(m->opaqueIn(a.cellX + 12, a.cellY + a.anchorY - 1, 9, 2), 0)
            << a.file << " has no feet near the anchor column";
    }
}
} // namespace
