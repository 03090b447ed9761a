// The heads-up display: which sheet region each part of the bars shows for the game state, the
// texts, the bars and the cursor on the back buffer and in a menu. The bars are drawn from a test
// sheet whose 16 by 16 cells each have their own colour (red = the cell's x, green = its y), with
// the top-left pixel of every cell left transparent so that what lies under an icon shows there.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "core/Globals.h"
#include "support/TestSupport.h"

namespace {

// The colour of the sheet cell whose top-left corner is (x, y). The selection marks (y 32) are
// opaque all over.
Rgba cellColour(int x, int y) {
    return {x, y, 200, 255};
}
const Rgba CLEAR{0, 0, 0, 0};

bool anyWhite(ALLEGRO_BITMAP* b, int x, int y, int w, int h) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (pixelAt(b, i, j) == Rgba{255, 255, 255, 255}) return true;
    return false;
}

class HudTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(al_install_system(ALLEGRO_VERSION_INT, nullptr));
        ASSERT_TRUE(al_init_font_addon());
        ASSERT_TRUE(al_init_ttf_addon());
    }

    void SetUp() override {
        panelScreen();
        buf = al_create_bitmap(bufW, bufH);
        smallFont = al_create_builtin_font();
        sheet = al_create_bitmap(256, 128);
        al_set_target_bitmap(sheet);
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
        for (int y = 0; y < 128; y += 16)
            for (int x = 0; x < 256; x += 16)
                for (int j = 0; j < 16; ++j)
                    for (int i = 0; i < 16; ++i)
                        if (i || j || y == 32) al_put_pixel(x + i, y + j, al_map_rgba(x, y, 200, 255));
        // The ghost's icon starts at x 127: its own colour from there.
        for (int j = 1; j < 16; ++j)
            for (int i = 1; i < 16; ++i)
                al_put_pixel(127 + i, 112 + j, al_map_rgba(127, 112, 200, 255));
        dude = Dude();
        dude.health = 100;
        for (InventoryItem& item : dude.inventory.items)
            item.owned = false;
        dude.inventory.items[INV_FIST].owned = true;
        dude.inventory.current = INV_FIST;
        boss.active = false;
        zombieKillCount = 3;
        zombieTotalCount = 12;
        ui.setup(sheet);
    }

    void TearDown() override {
        ui.cleanup();
        al_destroy_bitmap(sheet);
        al_destroy_font(smallFont);
        smallFont = nullptr;
        al_destroy_bitmap(buf);
        buf = nullptr;
        ManualClock::uninstall();
    }

    // Whether a text drawn in the small font at (x, y) of the bar looks exactly as the bar does there.
    static bool showsText(ALLEGRO_BITMAP* bar, int x, int y, const std::string& text, int flags = 0) {
        int w = al_get_bitmap_width(bar), h = al_get_bitmap_height(bar);
        ALLEGRO_BITMAP* ref = al_create_bitmap(w, h);
        al_set_target_bitmap(ref);
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
        al_draw_text(smallFont, al_map_rgb(255, 255, 255), static_cast<float>(x), static_cast<float>(y),
                     flags, text.c_str());
        int tw = al_get_text_width(smallFont, text.c_str());
        int left = flags & ALLEGRO_ALIGN_RIGHT ? x - tw : x;
        bool same = true;
        for (int j = y; j < std::min(h, y + al_get_font_line_height(smallFont)); ++j)
            for (int i = std::max(0, left); i < std::min(w, left + tw); ++i)
                if (!(pixelAt(ref, i, j) == pixelAt(bar, i, j))) same = false;
        bool drawn = anyWhite(ref, 0, 0, w, h);
        al_destroy_bitmap(ref);
        return same && drawn;
    }

    ALLEGRO_BITMAP* sheet = nullptr;
};

TEST(HudColumns, HealthIconByHealth) {
    const struct {
        int health, column;
    } cases[] = {
        {150, 0},  {100, 0},  {91, 0},   {90, 16}, {81, 16}, {80, 32},   {71, 32},  {61, 48},
        {60, 64},  {51, 64},  {50, 80},  {41, 80}, {40, 96}, {31, 96},   {30, 112}, {21, 112},
        {20, 128}, {11, 128}, {10, 144}, {1, 144}, {0, 144}, {-30, 144},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UI::healthColumn(c.health), c.column) << "health " << c.health;
}

TEST(HudColumns, TimedPickupIconByType) {
    const struct {
        int type, column;
    } cases[] = {
        {PWR_DAMAGE_X2, 16},
        {PWR_DAMAGE_X3, 32},
        {PWR_DAMAGE_X4, 48},
        {PWR_DAMAGE_X10, 64},
        {PWR_BERSERK, 80},
        {PWR_BONUS_SHOT, 96},
        {PWR_SPEED, 112},
        {PWR_GHOST, 127},
        {PWR_BONUS_FLAME, 160},
        {PWR_SUPER, 208},
        {PWR_REFLECT, 0},
        {PWR_KILL_ALL, 0},
        {PWR_HEALTH, 0},
        {18, 0},
        {-1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UI::pickupColumn(c.type), c.column) << "type " << c.type;
}

// The weapon row: greyed icons for weapons not owned, plain icons for owned ones, and the mark
// under the weapon in hand, whose ammunition alone is shown.
TEST_F(HudTest, WeaponRowAndAmmunition) {
    dude.inventory.items[INV_HANDGUN].owned = true;
    dude.inventory.items[INV_HANDGUN].ammo = 37;
    dude.inventory.items[INV_UZI].owned = true;
    dude.inventory.items[INV_UZI].ammo = 99;
    dude.inventory.current = INV_HANDGUN;
    ui.update();
    ALLEGRO_BITMAP* top = ui.topBar;
    ASSERT_EQ(al_get_bitmap_width(top), 320);
    ASSERT_EQ(al_get_bitmap_height(top), 26);
    for (int i = 0; i < WEAPON_COUNT; ++i) {
        SCOPED_TRACE(i);
        int x = 5 + 16 * i;
        bool owned = i == INV_FIST || i == INV_HANDGUN || i == INV_UZI;
        EXPECT_EQ(pixelAt(top, x + 8, 13), cellColour(16 * i, owned ? 0 : 16));
        // The icon's corner shows the mark under the weapon in hand, nothing under the others.
        EXPECT_EQ(pixelAt(top, x, 5), i == INV_HANDGUN ? cellColour(16 * i, 32) : CLEAR);
    }
    EXPECT_EQ(ui.ammoIconX, 270);
    EXPECT_EQ(ui.healthIconX, 304);
    EXPECT_EQ(pixelAt(top, 270 + 8, 13), cellColour(16 * INV_HANDGUN, 48));
    EXPECT_TRUE(showsText(top, 286, 10, "37"));

    // A weapon in hand without ammunition shows neither icon nor count.
    dude.inventory.current = INV_FIST;
    ui.update();
    EXPECT_EQ(pixelAt(top, 270 + 8, 13), CLEAR);
    EXPECT_FALSE(anyWhite(top, 286, 0, 16, 26));
}

// The running timed pickup and its whole seconds from the clock's last reading.
TEST_F(HudTest, TimedPickupAndItsSeconds) {
    const struct {
        int type;
        int msLeft;
        const char* shown;
        bool drunk;
    } cases[] = {
        {PWR_GHOST, 1999, "1", false},    {PWR_GHOST, 999, "0", false}, {PWR_SPEED, 20000, "20", false},
        {PWR_REFLECT, 14001, "14", true}, {PWR_SUPER, 2500, "2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.shown);
        dude.drunk = c.drunk;
        dude.powerup = c.type;
        dude.powerupEndMs = readGameClock() + c.msLeft;
        ManualClock::advance(700); // not read again: the seconds count from the last reading
        ui.update();
        int x0 = c.drunk ? 5 : 149;
        EXPECT_EQ(pixelAt(ui.topBar, x0 + 28 + 8, 13), cellColour(UI::pickupColumn(c.type), 112));
        EXPECT_TRUE(showsText(ui.topBar, x0 + 50, 10, c.shown));
        // Drunk: no weapon row at all.
        EXPECT_EQ(pixelAt(ui.topBar, 5 + 8, 13), c.drunk ? CLEAR : cellColour(0, 0));
    }
    dude.powerup = -1;
    dude.drunk = false;
    ui.update();
    EXPECT_EQ(pixelAt(ui.topBar, 149 + 28 + 8, 13), CLEAR);
    EXPECT_FALSE(anyWhite(ui.topBar, 149 + 50, 0, 60, 26));
}

TEST_F(HudTest, HealthIcon) {
    for (int health : {100, 55, 10, -5}) {
        dude.health = health;
        ui.update();
        EXPECT_EQ(pixelAt(ui.topBar, 304 + 8, 13), cellColour(UI::healthColumn(health), 80)) << health;
    }
}

// The bottom bar: the kill count with its zombie, or with a boss only the boss's name and health.
TEST_F(HudTest, KillCountOrBoss) {
    ui.update();
    ALLEGRO_BITMAP* bottom = ui.bottomBar;
    ASSERT_EQ(al_get_bitmap_height(bottom), 20);
    EXPECT_TRUE(showsText(bottom, 304, 10, "3/12", ALLEGRO_ALIGN_RIGHT));
    EXPECT_EQ(pixelAt(bottom, 304 + 8, 8), cellColour(160, 0));
    EXPECT_EQ(pixelAt(bottom, 304 + 8, 18), cellColour(160, 16)); // the icon is 20 high

    boss.active = true;
    boss.name = "Norm";
    boss.health = 250;
    boss.maxHealth = 400;
    ui.update();
    EXPECT_TRUE(showsText(bottom, 310, 10, "Norm 250/400", ALLEGRO_ALIGN_RIGHT));
    EXPECT_EQ(pixelAt(bottom, 304 + 8, 8), CLEAR);
    EXPECT_FALSE(showsText(bottom, 304, 10, "3/12", ALLEGRO_ALIGN_RIGHT));
    boss.active = false;
}

// Each frame the cursor goes on the back buffer centred on the mouse, and the bars over it.
TEST_F(HudTest, CursorUnderTheBars) {
    ui.update();
    al_set_target_bitmap(buf);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    mouseGameX = 100;
    mouseGameY = 120;
    ui.draw();
    EXPECT_EQ(pixelAt(buf, 100, 120), cellColour(0, 96));
    EXPECT_EQ(pixelAt(buf, 92 + 1, 112 + 1), cellColour(0, 96));
    EXPECT_EQ(pixelAt(buf, 92 + 16, 120), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(buf, 304 + 8, 13), cellColour(0, 80)) << "top bar";
    EXPECT_EQ(pixelAt(buf, 304 + 8, 240 - 20 + 8), cellColour(160, 0)) << "bottom bar";

    // Partly outside the buffer at (3, 4); under a weapon icon the bar wins.
    mouseGameX = 3;
    mouseGameY = 4;
    al_clear_to_color(al_map_rgb(0, 0, 0));
    ui.draw();
    EXPECT_EQ(pixelAt(buf, 0, 0), cellColour(0, 96));
    EXPECT_EQ(pixelAt(buf, 10, 10), cellColour(0, 0));
}

// The game's font has soft (premultiplied) edges: a count on the HUD looks on the buffer as the
// font draws it straight onto an opaque picture, not faded by passing through the transparent bar.
TEST_F(HudTest, SoftTextKeepsItsStrength) {
    ALLEGRO_FONT* ttf = al_load_font((std::string(TEST_DATA_DIR) + "/MDTHA___.TTF").c_str(), 10, 0);
    ASSERT_NE(ttf, nullptr);
    std::swap(smallFont, ttf);
    ui.update();
    al_set_target_bitmap(buf);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    mouseGameX = 100;
    mouseGameY = 120;
    ui.draw();
    ALLEGRO_BITMAP* ref = al_create_bitmap(bufW, bufH);
    al_set_target_bitmap(ref);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
    al_draw_text(smallFont, al_map_rgb(255, 255, 255), 304, 230, ALLEGRO_ALIGN_RIGHT, "3/12");
    long drawn = 0, expected = 0;
    for (int y = 225; y < 240; ++y)
        for (int x = 260; x < 304; ++x) {
            drawn += pixelAt(buf, x, y).r;
            expected += pixelAt(ref, x, y).r;
        }
    EXPECT_GT(expected, 2000);
    EXPECT_NEAR(drawn, expected, expected / 20);
    al_destroy_bitmap(ref);
    std::swap(smallFont, ttf);
    al_destroy_font(ttf);
}

// In the menus the cursor is placed from the window position of the mouse.
TEST_F(HudTest, MenuCursorFollowsTheWindowPosition) {
    ALLEGRO_BITMAP* canvas = al_create_bitmap(bufW, bufH);
    al_set_target_bitmap(canvas);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    scaleX = 3.2f;
    scaleY = 3.2f;
    mouseX = 323; // 100.9 in the buffer
    mouseY = 640; // 200
    ui.drawCursor(canvas);
    EXPECT_EQ(pixelAt(canvas, 92 + 1, 192 + 1), cellColour(0, 96));
    EXPECT_EQ(pixelAt(canvas, 92 + 15, 192 + 15), cellColour(0, 96));
    EXPECT_EQ(pixelAt(canvas, 92 + 16, 192 + 8), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(canvas, 91, 192 + 8), (Rgba{0, 0, 0, 255}));
    al_destroy_bitmap(canvas);
}

// Before set-up and after clean-up the HUD draws nothing and keeps no bitmaps.
TEST_F(HudTest, CleanupReleasesTheBarsAndTheCursor) {
    ui.cleanup();
    EXPECT_EQ(ui.topBar, nullptr);
    EXPECT_EQ(ui.bottomBar, nullptr);
    EXPECT_EQ(ui.cursor, nullptr);
    ui.update();
    al_set_target_bitmap(buf);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    ui.draw();
    EXPECT_EQ(pixelAt(buf, 304 + 8, 13), (Rgba{0, 0, 0, 255}));
    ui.cleanup();
}

} // namespace
