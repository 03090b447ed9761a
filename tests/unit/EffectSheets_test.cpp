// The generated effect pictures: sizes the level loader and the atlas slots expect, every frame and
// region the game draws from has something in it, splatter sheets keep their never-shown column 0
// and row 0 blank, alpha is hard-edged (the darkness overlay excepted), overlays leave the view
// clear and the death picture is opaque and shows the player in his own shirt.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace {

// Loads an image from TEST_DATA_DIR into a memory bitmap and keeps it locked read-only until
// destruction. If loading fails, bitmap stays null and w and h stay 0, so every test checks bitmap
// before reading pixels.
struct Picture {
    ALLEGRO_BITMAP* bitmap = nullptr;
    int w = 0, h = 0;
    explicit Picture(const std::string& name) {
        // A memory bitmap needs no display. Without premultiplied alpha, the colour channels of
        // partly transparent pixels are not scaled by alpha, which the alpha counts and shirt
        // colour comparison depend on. These flags stay set for later bitmaps too.
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP | ALLEGRO_NO_PREMULTIPLIED_ALPHA);
        bitmap = al_load_bitmap((std::string(TEST_DATA_DIR) + "/" + name).c_str());
        if (!bitmap) return;
        w = al_get_bitmap_width(bitmap);
        h = al_get_bitmap_height(bitmap);
        // The lock is held for the object's whole life, and the destructor unlocks before it
        // destroys the bitmap.
        al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
    }
    ~Picture() {
        if (!bitmap) return;
        al_unlock_bitmap(bitmap);
        al_destroy_bitmap(bitmap);
    }
    // Copying is deleted because a copy would unlock and destroy the same bitmap a second time.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int alpha(int x, int y) const { return pixelAt(bitmap, x, y).a; }
    // Counts pixels with any nonzero alpha in the rectangle from (x, y) of size rw by rh. There is
    // no bounds check, so callers keep the rectangle inside the picture. A 12 by 12 rectangle
    // gives a count from 0 to 144.
    int opaqueIn(int x, int y, int rw, int rh) const {
        int n = 0;
        for (int j = y; j < y + rh; ++j)
            for (int i = x; i < x + rw; ++i)
                n += alpha(i, j) > 0 ? 1 : 0;
        return n;
    }
    // Compares two bw by bh blocks in the same rows, starting at columns ax and bx, with exact
    // equality on all four float channels. It returns false at the first difference and true when
    // bw or bh is 0.
    bool sameBlock(int ax, int bx, int y, int bw, int bh) const {
        for (int j = y; j < y + bh; ++j)
            for (int i = 0; i < bw; ++i) {
                ALLEGRO_COLOR p = al_get_pixel(bitmap, ax + i, j), q = al_get_pixel(bitmap, bx + i, j);
                if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) return false;
            }
        return true;
    }
};

class EffectSheets : public ::testing::Test {
  protected:
    // The system and image addon are installed once per suite with no display, which memory
    // bitmaps do not need. Failing either one aborts the suite setup.
    static void SetUpTestSuite() {
        ASSERT_TRUE(al_install_system(ALLEGRO_VERSION_INT, nullptr));
        ASSERT_TRUE(al_init_image_addon());
    }
    static void TearDownTestSuite() {
        al_shutdown_image_addon();
        al_uninstall_system();
    }
};

struct Size {
    const char* file;
    int w, h;
};
// Each file with its expected width and height. The first test also runs its alpha check over
// exactly these files.
const Size sizes[] = {
    {"splatter-wood.png", 288, 352},
    {"splatter-grey.png", 288, 352},
    {"splatter-glass.png", 288, 352},
    {"splatter-sparks.png", 288, 320},
    {"splatter-blood.png", 288, 352},
    {"splatter-handgun.png", 384, 224},
    {"splatter-shotgun.png", 384, 224},
    {"particles.png", 320, 384},
    {"explosion01.png", 880, 102},
    {"fire01.png", 680, 20},
    {"fire02.png", 448, 32},
    {"damageOverlay1.png", 320, 240},
    {"damageOverlay1_WIDE.png", 400, 240},
    {"overlay1.png", 320, 240},
    {"overlay1_WIDE.png", 400, 240},
    {"overlay2.png", 320, 240},
    {"overlay2_WIDE.png", 400, 240},
    {"flashlight_overlay.png", 500, 500},
    {"menu_die.png", 400, 240},
    {"entity-fountain.png", 256, 96},
    {"entity-coccoon.png", 576, 192},
    {"entity-maw.png", 576, 192},
    {"entity-puke.png", 384, 96},
    {"entity-void.png", 576, 128},
    {"entity-beartrap.png", 224, 96},
    {"entity-meeting.png", 512, 128},
};

TEST_F(EffectSheets, EveryPictureExistsWithItsSizeAndHardEdgedAlpha) {
    for (const Size& s : sizes) {
        SCOPED_TRACE(s.file);
        Picture p(s.file);
        // ASSERT returns from the whole test, so one missing file leaves the files after it in the
        // table unchecked.
        ASSERT_NE(p.bitmap, nullptr) << "missing";
        EXPECT_EQ(p.w, s.w);
        EXPECT_EQ(p.h, s.h);
        // The flashlight overlay is exempt. Every other picture must have alpha of exactly 0 or
        // 255 in each pixel.
        if (std::string(s.file) == "flashlight_overlay.png") continue; // soft darkness on purpose
        int soft = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                int a = p.alpha(x, y);
                soft += (a != 0 && a != 255) ? 1 : 0;
            }
        EXPECT_EQ(soft, 0) << "pixels with partial alpha";
    }
}

// A run of frames the game draws: `count` regions of w by h from (x, y), stepping by (dx, dy).
struct Frames {
    const char* what;
    const char* file;
    // Frame i lies at (x + i*dx, y + i*dy). Single regions use count 1 with zero steps. For
    // example, the molotov's 8 frames step by 16, so the last starts at x = 112 and ends at 128,
    // inside the 320-wide sheet.
    int x, y, w, h, count, dx, dy;
};
// The animation test below finds its entries in this table by the what string, so renaming an
// entry here breaks that lookup.
const Frames drawn[] = {
    {"molotov", "particles.png", 0, 0, 16, 16, 8, 16, 0},
    {"boss shot 1", "particles.png", 0, 16, 16, 16, 7, 16, 0},
    {"boss shot 3", "particles.png", 0, 64, 16, 16, 8, 16, 0},
    {"boss shot 7", "particles.png", 0, 80, 16, 16, 6, 16, 0},
    {"puke 1", "particles.png", 0, 112, 16, 16, 7, 16, 0},
    {"puke 2", "particles.png", 0, 128, 16, 16, 7, 16, 0},
    {"puke 3", "particles.png", 0, 144, 16, 16, 7, 16, 0},
    {"boss shot 8", "particles.png", 0, 160, 16, 16, 8, 16, 0},
    {"boss shot 2A", "particles.png", 0, 176, 16, 16, 7, 16, 0},
    {"boss shot 2B", "particles.png", 0, 192, 16, 16, 7, 16, 0},
    {"boss shot 2C", "particles.png", 0, 208, 16, 16, 7, 16, 0},
    {"boss shot 9", "particles.png", 0, 224, 16, 16, 4, 16, 0},
    {"zombie egg", "particles.png", 0, 240, 32, 32, 8, 32, 0},
    {"boss shot 10", "particles.png", 0, 272, 16, 16, 8, 16, 0},
    {"bonus shot", "particles.png", 0, 288, 16, 16, 2, 16, 0},
    {"ground shadow", "particles.png", 0, 304, 16, 16, 1, 0, 0},
    {"foam", "particles.png", 0, 320, 16, 32, 11, 16, 0},
    {"meeting throw", "particles.png", 0, 352, 16, 16, 1, 0, 0},
    {"scorch mark", "particles.png", 160, 0, 130, 50, 1, 0, 0},
    {"hostile ring", "particles.png", 240, 112, 16, 16, 1, 0, 0},
    {"friendly ring", "particles.png", 224, 112, 16, 16, 1, 0, 0},
    {"coccoon ring", "particles.png", 224, 128, 32, 16, 1, 0, 0},
    {"large ring", "particles.png", 192, 144, 64, 32, 1, 0, 0},
    {"reflect aura", "particles.png", 192, 80, 32, 32, 1, 0, 0},
    {"berserk aura", "particles.png", 224, 80, 32, 32, 1, 0, 0},
    {"pickup glow", "particles.png", 192, 176, 16, 16, 1, 0, 0},
    {"explosion", "explosion01.png", 0, 0, 80, 102, 11, 80, 0},
    {"cell fire", "fire01.png", 0, 0, 20, 20, 34, 20, 0},
    {"flamethrower", "fire02.png", 0, 0, 16, 32, 28, 16, 0},
    {"fountain idle", "entity-fountain.png", 0, 0, 32, 32, 4, 32, 0},
    {"fountain attack", "entity-fountain.png", 0, 32, 32, 32, 8, 32, 0},
    {"fountain death", "entity-fountain.png", 0, 64, 32, 32, 8, 32, 0},
    {"coccoon idle", "entity-coccoon.png", 0, 0, 64, 64, 6, 64, 0},
    {"coccoon attack", "entity-coccoon.png", 0, 64, 64, 64, 9, 64, 0},
    {"coccoon death", "entity-coccoon.png", 0, 128, 64, 64, 9, 64, 0},
    {"maw idle", "entity-maw.png", 0, 0, 64, 64, 5, 64, 0},
    {"maw attack", "entity-maw.png", 0, 64, 64, 64, 5, 64, 0},
    {"maw death", "entity-maw.png", 0, 128, 64, 64, 9, 64, 0},
    {"puke idle", "entity-puke.png", 0, 0, 32, 32, 5, 32, 0},
    {"puke attack", "entity-puke.png", 0, 32, 32, 32, 12, 32, 0},
    {"puke death", "entity-puke.png", 0, 64, 32, 32, 10, 32, 0},
    {"void idle", "entity-void.png", 0, 0, 64, 64, 8, 64, 0},
    {"void death", "entity-void.png", 0, 64, 64, 64, 9, 64, 0},
    {"beartrap idle", "entity-beartrap.png", 0, 0, 32, 32, 1, 32, 0},
    {"beartrap attack", "entity-beartrap.png", 0, 32, 32, 32, 4, 32, 0},
    {"beartrap death", "entity-beartrap.png", 0, 64, 32, 32, 7, 32, 0},
    {"meeting idle", "entity-meeting.png", 0, 0, 64, 64, 8, 64, 0},
    {"meeting death", "entity-meeting.png", 0, 64, 64, 64, 8, 64, 0},
};

TEST_F(EffectSheets, EveryFrameAndRegionTheGameDrawsHasSomethingInIt) {
    for (const Frames& f : drawn) {
        Picture p(f.file);
        ASSERT_NE(p.bitmap, nullptr) << f.file;
        for (int i = 0; i < f.count; ++i) {
            int x = f.x + i * f.dx, y = f.y + i * f.dy;
            // Bounds are asserted before opaqueIn reads the region, because opaqueIn itself reads
            // without checks.
            ASSERT_LE(x + f.w, p.w) << f.what << " frame " << i;
            ASSERT_LE(y + f.h, p.h) << f.what << " frame " << i;
            EXPECT_GT(p.opaqueIn(x, y, f.w, f.h), 0) << f.what << " frame " << i << " is empty";
        }
    }
}

TEST_F(EffectSheets, AnimationsMoveFromFrameToFrameAndLoopsHaveNoDoubledFrameAtTheSeam) {
    const struct {
        const char* what;
        bool loops;
    } animations[] = {{"explosion", false},    {"flamethrower", false}, {"cell fire", true},
                      {"fountain idle", true}, {"coccoon idle", true},  {"maw idle", true},
                      {"puke idle", true},     {"void idle", true},     {"meeting idle", true}};
    for (const auto& a : animations) {
        const Frames* f = nullptr;
        // A plain linear search; if a name appeared twice, the last match would win, and a name
        // not found fails the ASSERT below.
        for (const Frames& d : drawn)
            if (a.what == std::string(d.what)) f = &d;
        ASSERT_NE(f, nullptr) << a.what;
        Picture p(f->file);
        ASSERT_NE(p.bitmap, nullptr) << f->file;
        // A loop also compares its last frame with frame 0, through the modulo below. A one-shot
        // animation compares consecutive pairs only. Cell fire (34 frames) checks 34 pairs, ending
        // with 33 against 0, while the explosion (11 frames) checks 10, from 0 and 1 to 9 and 10.
        int steps = a.loops ? f->count : f->count - 1;
        for (int i = 0; i < steps; ++i) {
            int next = (i + 1) % f->count;
            // Both blocks use f->y and step only along x, which matches every listed animation,
            // since each has dy 0.
            EXPECT_FALSE(p.sameBlock(f->x + i * f->dx, f->x + next * f->dx, f->y, f->w, f->h))
                << a.what << ": frames " << i << " and " << next << " are the same";
        }
    }
}

// Sheets are grids of 32-pixel cells, so wood's 9 by 11 cells give the 288 by 352 listed in the
// size table.
TEST_F(EffectSheets, SplatterSheetsKeepColumnZeroAndRowZeroBlankAndFillEveryOtherCell) {
    // Variant rows are picked up to and including row N, so every row below row 0 is in use.
    const struct {
        const char* file;
        int columns, rows;
    } sheets[] = {{"splatter-wood.png", 9, 11},   {"splatter-grey.png", 9, 11},
                  {"splatter-glass.png", 9, 11},  {"splatter-sparks.png", 9, 10},
                  {"splatter-blood.png", 9, 11},  {"splatter-handgun.png", 12, 7},
                  {"splatter-shotgun.png", 12, 7}};
    for (const auto& s : sheets) {
        SCOPED_TRACE(s.file);
        Picture p(s.file);
        ASSERT_NE(p.bitmap, nullptr);
        ASSERT_EQ(p.w, s.columns * 32);
        ASSERT_EQ(p.h, s.rows * 32);
        // The full-width strip of row 0 and the full-height strip of column 0 must have no pixel
        // with nonzero alpha.
        EXPECT_EQ(p.opaqueIn(0, 0, p.w, 32), 0) << "row 0 must stay blank";
        EXPECT_EQ(p.opaqueIn(0, 0, 32, p.h), 0) << "column 0 must stay blank";
        // Every cell from (1, 1) to the last column and row must hold at least one pixel with
        // nonzero alpha.
        for (int row = 1; row < s.rows; ++row)
            for (int col = 1; col < s.columns; ++col)
                EXPECT_GT(p.opaqueIn(col * 32, row * 32, 32, 32), 0)
                    << "cell " << col << "," << row << " is empty";
    }
}

TEST_F(EffectSheets, OverlaysFrameTheViewAndLeaveItsMiddleClear) {
    for (const char* file : {"damageOverlay1.png", "damageOverlay1_WIDE.png", "overlay1.png",
                             "overlay1_WIDE.png", "overlay2.png", "overlay2_WIDE.png"}) {
        SCOPED_TRACE(file);
        Picture p(file);
        ASSERT_NE(p.bitmap, nullptr);
        // The middle runs from a fifth to four fifths of each side. For 320 by 240 that is x 64 to
        // 255 and y 48 to 191, and for 400 wide it is x 80 to 319.
        EXPECT_EQ(p.opaqueIn(p.w / 5, p.h / 5, p.w * 3 / 5, p.h * 3 / 5), 0) << "the middle is covered";
        // More than 72 of the 144 corner pixels must have nonzero alpha.
        EXPECT_GT(p.opaqueIn(0, 0, 12, 12), 12 * 12 / 2) << "the corner is not covered";
    }
}

TEST_F(EffectSheets, FlashlightLightsTheCentreAndTheConeToTheLeftOnly) {
    Picture p("flashlight_overlay.png");
    ASSERT_NE(p.bitmap, nullptr);
    // The 10 by 10 square around (250, 250) and the strip x 120 to 179, y 246 to 253 must be fully
    // transparent. The probes right of the centre, above it and at the corner must have alpha 255.
    EXPECT_EQ(p.opaqueIn(245, 245, 10, 10), 0) << "no light around the player";
    EXPECT_EQ(p.opaqueIn(120, 246, 60, 8), 0) << "no light in the cone ahead (left)";
    EXPECT_EQ(p.alpha(380, 250), 255) << "light behind the player";
    EXPECT_EQ(p.alpha(250, 60), 255) << "light beside the cone";
    EXPECT_EQ(p.alpha(0, 0), 255) << "light in the corner";
}

TEST_F(EffectSheets, DeathPictureIsOpaque) {
    Picture p("menu_die.png");
    ASSERT_NE(p.bitmap, nullptr);
    // Every pixel must have nonzero alpha. Together with the hard-edge check in the first test,
    // this means every alpha is 255.
    EXPECT_EQ(p.opaqueIn(0, 0, p.w, p.h), p.w * p.h);
}

// The median of each channel over a region's opaque pixels, outlines and other near-black left
// out: on a torso, the shirt whatever its shading.
Rgba medianColour(const Picture& p, int x, int y, int rw, int rh) {
    // Each channel is collected separately, so the result's r, g and b medians can come from
    // different pixels.
    std::vector<int> r, g, b;
    for (int j = y; j < y + rh; ++j)
        for (int i = x; i < x + rw; ++i) {
            Rgba c = pixelAt(p.bitmap, i, j);
            // Pixels that are not fully opaque, or whose channels sum to under 120, are skipped.
            if (c.a < 255 || c.r + c.g + c.b < 120) continue;
            r.push_back(c.r), g.push_back(c.g), b.push_back(c.b);
        }
    // Alpha 0 marks a region with no qualifying pixel, which the shirt test rejects with its alpha
    // asserts.
    if (r.empty()) return {0, 0, 0, 0};
    auto median = [](std::vector<int>& v) {
        // nth_element reorders the vector in place so that the element at size/2 is the one a full
        // sort would put there. For an even count it takes the upper middle: {10, 20, 30, 40}
        // gives index 2, which is 30.
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    return {median(r), median(g), median(b), 255};
}

// The man lying dead on the death screen is the player: his shirt has the colour of the shirt
// on the player's sprite (walk frame 0 seen from behind, where the arms hide none of it).
TEST_F(EffectSheets, DeathPictureShowsThePlayerInHisOwnShirt) {
    Picture death("menu_die.png"), sprite("dude_fist.png");
    ASSERT_NE(death.bitmap, nullptr);
    ASSERT_NE(sprite.bitmap, nullptr);
    // An 8 by 8 patch at (12, 12) of dude_fist.png.
    Rgba worn = medianColour(sprite, 12, 12, 8, 8);
    Rgba lying = medianColour(death, 112, 146, 34, 18); // the chest of the body on the carpet
    // Alpha 255 proves that each region contained at least one qualifying pixel.
    ASSERT_EQ(worn.a, 255);
    ASSERT_EQ(lying.a, 255);
    // Each channel median may differ by at most 48 between the sprite and the death picture.
    EXPECT_LE(std::abs(worn.r - lying.r), 48) << "sprite " << worn << ", death picture " << lying;
    EXPECT_LE(std::abs(worn.g - lying.g), 48) << "sprite " << worn << ", death picture " << lying;
    EXPECT_LE(std::abs(worn.b - lying.b), 48) << "sprite " << worn << ", death picture " << lying;
}

} // namespace
