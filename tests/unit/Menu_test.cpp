// One menu: hit tests, which click wins, relabelling, slider drags on the real volumes and menu
// music, and what the canvas shows (background offset, title layouts, button, icon, screen-mode
// and slider looks, the key-capture box), drawn into memory bitmaps with the game's font.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <algorithm>
#include <vector>

#include "core/Globals.h"
#include "support/TestSupport.h"

namespace {
// Prefix under the test data directory; the slider test assigns it to resourcesPath before calling
// soundManager.init().
const std::string DATA = std::string(TEST_DATA_DIR) + "/";

// Both corners are inclusive, so {10, 40, 100, 60} covers 91 columns and 21 rows.
struct Box {
    int x0, y0, x1, y1; // inclusive
};

// The brightest value inside the box of one channel (0 red, 1 green, 2 blue) or of all three (-1).
int brightest(ALLEGRO_BITMAP* b, Box box, int channel = -1) {
    // Starting from 0 means a box that lies wholly off the bitmap reads as 0, the same as an
    // all-black area.
    int best = 0;
    // The box is clipped to the bitmap, so boxes that reach past an edge can be used as they are;
    // {162, 40, 319, 70} on a 320-wide canvas stops at column 319.
    for (int y = std::max(0, box.y0); y <= std::min(al_get_bitmap_height(b) - 1, box.y1); ++y)
        for (int x = std::max(0, box.x0); x <= std::min(al_get_bitmap_width(b) - 1, box.x1); ++x) {
            unsigned char r, g, bl;
            al_unmap_rgb(al_get_pixel(b, x, y), &r, &g, &bl);
            int v[3] = {r, g, bl};
            // With channel -1 a pixel of (25, 178, 25) counts as 178, while with channel 0 it
            // counts as 25; the screen-mode test relies on that difference.
            best = std::max(best, channel >= 0 ? v[channel] : std::max({v[0], v[1], v[2]}));
        }
    return best;
}

struct Rgb {
    int r, g, b;
};
// Reads one pixel as three 0–255 ints so expectations can compare single channels.
Rgb pixel(ALLEGRO_BITMAP* b, int x, int y) {
    unsigned char r, g, bl;
    al_unmap_rgb(al_get_pixel(b, x, y), &r, &g, &bl);
    return {r, g, bl};
}

// These are namespace-level because recordPlay is a plain function pointer with no user data; the
// slider test clears them before use.
std::vector<float> gains, pans; // effects started, by gain and by pan
// Has the same signature as al_play_sample so it can be assigned to playSampleFunction; it records
// the gain and pan instead of playing, and returns true as a successful start.
bool recordPlay(ALLEGRO_SAMPLE*, float gain, float pan, float, ALLEGRO_PLAYMODE, ALLEGRO_SAMPLE_ID*) {
    gains.push_back(gain);
    pans.push_back(pan);
    return true;
}

class MenuTest : public ::testing::Test {
  protected:
    // Headless drawing is started once for the whole suite, so every test shares that drawing
    // setup.
    static void SetUpTestSuite() { startHeadlessDrawing(); }
    static void TearDownTestSuite() { stopHeadlessDrawing(); }
    // Menu reads globals that persist between tests, so each test starts with no mouse input, no
    // key wait, screen mode 0 and both volumes at 1.
    void SetUp() override {
        // Every test draws text with smallFont, so a missing font stops the test here rather than
        // in a drawing call.
        ASSERT_NE(smallFont, nullptr);
        setBuffer(320, false);
        mouseGameX = mouseGameY = 0;
        mouseDown = mouseClicked = false;
        waitingForKey = false;
        currentScreenMode = 0;
        soundManager.effects_vol = soundManager.music_vol = 1.0f;
    }
    void TearDown() override {
        // cleanup can run on a menu that a test already cleaned up, as
        // NeverSetUpOrCleanedUpMenusDrawNothing checks, so tests may clean up themselves and still
        // pass through here.
        menu.cleanup();
        if (picture) al_destroy_bitmap(picture);
    }
    // Sets the buffer size and the menu centre. bufH is always 240, so width 320 gives menuX 160
    // and menuY 120. The canvas width is checked right after setup, so setBuffer must come before
    // menu.setup.
    static void setBuffer(int w, bool wide) {
        bufW = w;
        bufH = 240;
        menuX = bufW / 2;
        menuY = bufH / 2;
        isWidescreen = wide;
    }
    // Models the frame in which the button is released: mouseClicked is true and mouseDown is
    // false.
    static void click(int x, int y) {
        mouseGameX = x;
        mouseGameY = y;
        mouseClicked = true;
        mouseDown = false;
    }
    // Models a frame with the button held: mouseDown is true and mouseClicked is false, so no
    // click is reported.
    static void hold(int x, int y) {
        mouseGameX = x;
        mouseGameY = y;
        mouseDown = true;
        mouseClicked = false;
    }
    Menu menu;
    ALLEGRO_BITMAP* picture = nullptr;
};

TEST_F(MenuTest, ButtonsAreNormalisedAndTheirBorderIsOutside) {
    MenuButton b;
    // The corners are given swapped (50 before 10, 40 before 20), and the expectations below
    // require them stored as min and max.
    b.setup(50, 40, 10, 20, "x", 3, true, nullptr, 9);
    EXPECT_EQ(b.x1, 10);
    EXPECT_EQ(b.x2, 50);
    EXPECT_EQ(b.y1, 20);
    EXPECT_EQ(b.y2, 40);
    // Only the strict interior counts: x 11..49 and y 21..39 are inside, while the edges x 10 and
    // 50 and y 20 and 40 are outside.
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {{11, 21, true},  {49, 39, true},  {30, 30, true},  {10, 30, false},
                 {50, 30, false}, {30, 20, false}, {30, 40, false}, {9, 30, false}};
    // A slider set up with the same swapped corners must follow the same hit rule as the button.
    MenuSlider s;
    s.setup(50, 40, 10, 20, "s", 0, 0.5f);
    for (const Case& c : cases) {
        EXPECT_EQ(b.contains(c.x, c.y), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(s.contains(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
    // A default button has id -1, value 0 and is disabled; a slider becomes enabled through its
    // setup.
    MenuButton fresh;
    EXPECT_EQ(fresh.id, -1);
    EXPECT_EQ(fresh.value, 0);
    EXPECT_FALSE(fresh.enabled);
    EXPECT_TRUE(s.enabled);
}

TEST_F(MenuTest, AClickReportsTheFirstAddedEnabledButtonUnderIt) {
    menu.setup(nullptr, "Title");
    menu.addButton(10, 10, 100, 30, "first", 4, true, nullptr, 7);
    menu.addButton(50, 10, 150, 30, "second", 5);
    // This disabled button covers the whole area and carries value 1, so it would win every case
    // below if disabled buttons could be picked.
    menu.addButton(0, 0, 200, 100, "disabled", 6, false, nullptr, 1);
    // Although the newest button sits at the front, the cases expect the first added one to win.
    ASSERT_EQ(menu.buttons.front().text, "disabled"); // newest first
    // In case four, x 100 is the first button's right edge and therefore outside it, but inside
    // the second (50..150), so the result is id 5 with its default value 0.
    struct Case {
        int x, y;
        bool clicked;
        float id, value;
    } cases[] = {
        {60, 20, true, 4, 7},    // both enabled buttons: the first added
        {120, 20, true, 5, 0},   // only the second
        {5, 50, true, -1, -1},   // only the disabled one
        {100, 20, true, 5, 0},   // the first one's border
        {60, 20, false, -1, -1}, // no release this frame
    };
    for (const Case& c : cases) {
        if (c.clicked)
            click(c.x, c.y);
        else
            hold(c.x, c.y);
        // draw returns the picked button's id and value as floats, or (-1, -1) when no enabled
        // button was released on.
        std::pair<float, float> r = menu.draw();
        EXPECT_EQ(r.first, c.id) << c.x << "," << c.y;
        EXPECT_EQ(r.second, c.value) << c.x << "," << c.y;
    }
    // While a key is awaited the box is drawn, yet clicks still count.
    waitingForKey = true;
    click(60, 20);
    EXPECT_EQ(menu.draw().first, 4);
}

TEST_F(MenuTest, RelabelChangesTheNewestButtonWithTheIdAndShowsAtOnce) {
    menu.setup(nullptr, "Title");
    // Both buttons share id 4, so relabelling must choose between them; the expectations show that
    // the newest one, at y 40..60, is the one changed.
    menu.addButton(10, 10, 100, 30, "old", 4);
    menu.addButton(10, 40, 100, 60, "old", 4);
    al_set_target_bitmap(menu.canvas);
    // The canvas is cleared to black first, so bright pixels in the button box can only come from
    // setButtonText redrawing it.
    al_clear_to_color(al_map_rgb(0, 0, 0));
    menu.setButtonText(4, "new");
    EXPECT_EQ(menu.buttons.front().text, "new");
    EXPECT_EQ(menu.buttons.back().text, "old");
    EXPECT_GT(brightest(menu.canvas, {10, 40, 100, 60}), 150); // drawn without a call to draw()
    // An id that no button has leaves every label unchanged.
    menu.setButtonText(99, "nobody");
    EXPECT_EQ(menu.buttons.front().text, "new");
    EXPECT_EQ(menu.buttons.back().text, "old");
}

TEST_F(MenuTest, NeverSetUpOrCleanedUpMenusDrawNothing) {
    click(50, 20);
    EXPECT_EQ(menu.draw(), std::make_pair(-1.0f, -1.0f));
    menu.setup(nullptr, "T");
    menu.addButton(10, 10, 100, 30, "b", 2);
    menu.show();
    EXPECT_EQ(menu.draw().first, 2);
    menu.cleanup();
    EXPECT_FALSE(menu.visible);
    EXPECT_FALSE(menu.created);
    EXPECT_EQ(menu.canvas, nullptr);
    EXPECT_TRUE(menu.buttons.empty());
    EXPECT_EQ(menu.draw(), std::make_pair(-1.0f, -1.0f));
    menu.cleanup(); // a second clean-up frees nothing twice
    // setup after cleanup has to create a new canvas and mark the menu created again.
    menu.setup(nullptr, "T");
    EXPECT_TRUE(menu.created);
    EXPECT_NE(menu.canvas, nullptr);
}

TEST_F(MenuTest, SlidersSetTheVolumesWhileHeldAndPreviewOnRelease) {
    // The driver is set in the system configuration before soundManager.init(), which must return
    // 0.
    al_set_config_value(al_get_system_config(), "audio", "driver", "openal");
    resourcesPath = DATA;
    // A fresh SoundManager replaces whatever state earlier tests left in the global.
    soundManager = SoundManager();
    ASSERT_EQ(soundManager.init(), 0);
    playSampleFunction = recordPlay;
    gains.clear();
    pans.clear();
    // Starting menu music creates menuStream, whose gain is checked against the music slider
    // below.
    soundManager.playMenuMusic(MENU_MAIN);
    ASSERT_NE(soundManager.menuStream, nullptr);

    menu.setup(nullptr, "Sound Setup");
    // Each slider spans x 100..160, 60 pixels wide, so the value is (x − 100) / 60: 115 gives
    // 0.25, 130 gives 0.5 and 145 gives 0.75.
    menu.addSlider(100, 50, 160, 64, "Effects Volume", SLIDER_EFFECTS, 1.0f);
    menu.addSlider(100, 70, 160, 84, "Music Volume", SLIDER_MUSIC, 1.0f);

    hold(115, 57); // a quarter along the effects slider
    menu.draw();
    EXPECT_FLOAT_EQ(soundManager.effects_vol, 0.25f);
    // Holding alone only sets the volume; no preview is played until the release frame.
    EXPECT_TRUE(gains.empty());
    hold(130, 57);
    menu.draw();
    EXPECT_FLOAT_EQ(soundManager.effects_vol, 0.5f);
    click(130, 57); // released there: the preview at the volume just set, once, in the centre
    menu.draw();
    ASSERT_EQ(gains.size(), 1u);
    EXPECT_FLOAT_EQ(gains[0], 0.5f);
    EXPECT_EQ(pans[0], 0.0f);
    // With the mouse still at 130 but no release, the next draw must not play a second preview.
    mouseClicked = false;
    menu.draw();
    EXPECT_EQ(gains.size(), 1u);

    hold(145, 77); // music: the volume and the playing menu music follow at once
    menu.draw();
    EXPECT_FLOAT_EQ(soundManager.music_vol, 0.75f);
    // The music slider changes the live stream gain as well as music_vol.
    EXPECT_FLOAT_EQ(al_get_audio_stream_gain(soundManager.menuStream), 0.75f);
    click(145, 77);
    menu.draw();
    EXPECT_EQ(gains.size(), 1u); // no preview for the music

    // At x 160 the value would be 1.0 if the border counted, and x 170 lies past the end, so
    // unchanged volumes prove that both points are ignored.
    hold(160, 57); // the border is outside
    menu.draw();
    hold(170, 77);
    menu.draw();
    EXPECT_FLOAT_EQ(soundManager.effects_vol, 0.5f);
    EXPECT_FLOAT_EQ(soundManager.music_vol, 0.75f);

    // Restores the real player and shuts sound down so later tests don't record into gains or hear
    // this stream.
    playSampleFunction = al_play_sample;
    soundManager.cleanup();
}

TEST_F(MenuTest, TheBackgroundIsCentredOnEveryBufferWidth) {
    picture = al_create_bitmap(400, 240);
    al_set_target_bitmap(picture);
    for (int x = 0; x < 400; ++x)
        al_draw_filled_rectangle(x, 0, x + 1, 240, al_map_rgb(x / 2, 100, 0));
    struct Case {
        int bufW;
        bool wide;
        int firstColumn;
    } cases[] = {{320, false, 40}, {340, true, 30}, {400, true, 0}};
    for (const Case& c : cases) {
        setBuffer(c.bufW, c.wide);
        // The canvas size is fixed at setup, so the menu is cleaned up and set up again for each
        // width.
        menu.cleanup();
        menu.setup(picture, "T");
        menu.draw();
        EXPECT_EQ(al_get_bitmap_width(menu.canvas), c.bufW);
        EXPECT_EQ(pixel(menu.canvas, 0, 100).r, c.firstColumn / 2) << c.bufW;
        EXPECT_EQ(pixel(menu.canvas, c.bufW - 1, 100).r, (c.firstColumn + c.bufW - 1) / 2) << c.bufW;
    }
}

TEST_F(MenuTest, TheTitleLayoutFollowsItsFirstWord) {
    // One button from (100, 150) to (200, 164): titleX 150, minTop 150. menuX 160, menuY 120.
    const Box centredTitle{120, 124, 180, 129}, videoTitle{120, 112, 180, 118};
    const Box windowed{20, 140, 95, 146}, fullscreen{20, 160, 95, 166};
    const Box controls{205, 52, 265, 59}, versionText{5, 227, 30, 234};
    // Boxes in shown must reach above 200 and boxes in empty must stay exactly 0, so stray drawing
    // anywhere in an empty box fails the case.
    struct Case {
        const char* title;
        std::vector<Box> shown, empty;
    } cases[] = {
        {"Paused", {centredTitle}, {videoTitle, windowed, fullscreen, controls, versionText}},
        {"Video Setup", {videoTitle, windowed, fullscreen}, {centredTitle, controls, versionText}},
        {"  Video", {videoTitle, windowed, fullscreen}, {controls, versionText}},
        {"Videos", {centredTitle}, {windowed, fullscreen, controls}},
        {"Controls Setup", {controls}, {centredTitle, videoTitle, windowed, versionText}},
        {"", {versionText}, {centredTitle, videoTitle, windowed, fullscreen, controls}},
    };
    for (const auto& c : cases) {
        menu.cleanup();
        menu.setup(nullptr, c.title);
        menu.addButton(100, 150, 200, 164, "", 1);
        menu.draw();
        for (const Box& b : c.shown)
            EXPECT_GT(brightest(menu.canvas, b), 200) << c.title << " at " << b.x0 << "," << b.y0;
        for (const Box& b : c.empty)
            EXPECT_EQ(brightest(menu.canvas, b), 0) << c.title << " at " << b.x0 << "," << b.y0;
    }
    // No items: the title is centred on x 0, 30 pixels above the bottom edge.
    menu.cleanup();
    menu.setup(nullptr, "Lonely");
    menu.draw();
    // Centred on x 0, only the right half of the title falls on the canvas, and everything from
    // column 40 rightward stays black.
    EXPECT_GT(brightest(menu.canvas, {0, 212, 20, 219}), 200);
    EXPECT_EQ(brightest(menu.canvas, {40, 0, 319, 239}), 0);
}

TEST_F(MenuTest, ButtonLooks) {
    menu.setup(nullptr, "T");
    menu.addButton(20, 20, 140, 34, "Enabled", 1);
    menu.addButton(20, 60, 140, 74, "Disabled", 2, false);
    hold(80, 27); // over the enabled one
    menu.draw();
    // The rows 19..21 straddle the top edge at y 20, and x is inset to 30..130 so the corners
    // don't matter.
    EXPECT_EQ(brightest(menu.canvas, {30, 19, 130, 21}), 255) << "hovered outline is white";
    // The tolerance of 1 allows for colour rounding when the grey is mapped to 8-bit channels.
    EXPECT_NEAR(brightest(menu.canvas, {30, 59, 130, 61}), 178, 1) << "other outlines are light grey";
    EXPECT_EQ(brightest(menu.canvas, {22, 22, 138, 32}), 255) << "enabled caption is white";
    EXPECT_NEAR(brightest(menu.canvas, {22, 62, 138, 72}), 102, 1) << "disabled caption is grey";
    EXPECT_EQ(brightest(menu.canvas, {22, 37, 138, 57}), 0) << "no fill between";
    // Hovering the disabled button must leave both outlines grey, including the enabled one that
    // is no longer under the mouse.
    hold(80, 67); // a disabled button never lights up
    menu.draw();
    EXPECT_NEAR(brightest(menu.canvas, {30, 59, 130, 61}), 178, 1);
    EXPECT_NEAR(brightest(menu.canvas, {30, 19, 130, 21}), 178, 1);
}

TEST_F(MenuTest, LevelIconsAreDimmedWhenLockedAndNameTheLevelOnHover) {
    picture = al_create_bitmap(32, 32);
    al_set_target_bitmap(picture);
    // An all-white icon makes dimming visible as a lower red value.
    al_clear_to_color(al_map_rgb(255, 255, 255));
    menu.setup(nullptr, "Resume Level");
    menu.addButton(20, 50, 52, 82, "   Unlocked", 7, true, picture, 1);
    menu.addButton(57, 50, 89, 82, "   Locked", 48, false, picture, 2);
    // With bufH 240 this is rows 203..214 near the bottom-left.
    const Box nameBar{15, bufH - 37, 120, bufH - 26};

    // Parks the mouse at (300, 10), away from every button, so nothing is hovered.
    hold(300, 10);
    menu.draw();
    EXPECT_EQ(pixel(menu.canvas, 30, 60).r, 255);
    // The locked entry's icon reads at about 128, roughly half of the unlocked 255.
    EXPECT_NEAR(pixel(menu.canvas, 70, 60).r, 128, 2) << "locked icon dimmed";
    EXPECT_EQ(brightest(menu.canvas, nameBar), 0) << "no name without hover";

    // With a lock mark, the locked entry shows it over its dimmed icon; the unlocked one does not.
    levelManager.lockMark = al_create_bitmap(32, 32);
    al_set_target_bitmap(levelManager.lockMark);
    // The mark is transparent except for one blue pixel at (16, 16), so drawn at the locked
    // entry's corner (57, 50) it lands at (73, 66).
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    al_put_pixel(16, 16, al_map_rgb(0, 0, 255));
    menu.draw();
    EXPECT_EQ(pixel(menu.canvas, 57 + 16, 50 + 16).b, 255) << "lock mark on the locked entry";
    // The neighbouring pixel must equal the dimmed icon, showing that the transparent part of the
    // mark left the icon untouched.
    EXPECT_EQ(pixel(menu.canvas, 57 + 15, 50 + 16).r, pixel(menu.canvas, 70, 60).r)
        << "transparent elsewhere";
    EXPECT_EQ(pixel(menu.canvas, 20 + 16, 50 + 16).r, 255) << "no mark on the unlocked entry";
    al_destroy_bitmap(levelManager.lockMark);
    // Frees the mark and resets the global so later tests never draw a freed bitmap.
    levelManager.lockMark = nullptr;

    hold(30, 60);
    menu.draw();
    EXPECT_EQ(brightest(menu.canvas, nameBar), 255) << "name shown at the bottom left";
    hold(70, 60);
    // click overrides the hold; both place the mouse on the locked entry, which yields no pick and
    // no name at the bottom.
    click(70, 60);
    EXPECT_EQ(menu.draw().first, -1) << "a locked entry cannot be picked";
    EXPECT_EQ(brightest(menu.canvas, nameBar), 0);
}

TEST_F(MenuTest, ScreenModeButtonsMarkTheModeInUse) {
    // Mode 1 matches the value of the second button, so that button is the one marked as in use.
    currentScreenMode = 1;
    menu.setup(nullptr, "Video Setup");
    menu.addButton(20, 70, 70, 92, "800x600", 19, true, nullptr, 0);
    menu.addButton(75, 70, 125, 92, "1024x768", 19, true, nullptr, 1);
    hold(300, 10);
    menu.draw();
    // These points lie just inside each button: the fill is dark (about 25) for the other mode and
    // green 178 for the mode in use.
    Rgb other = pixel(menu.canvas, 23, 73), inUse = pixel(menu.canvas, 78, 73);
    EXPECT_NEAR(other.g, 25, 2);
    EXPECT_NEAR(other.r, 25, 2);
    EXPECT_NEAR(inUse.g, 178, 2);
    EXPECT_NEAR(inUse.r, 25, 2);
    // Only the red channel is read, so the grey outline gives 178 while the green outline of the
    // mode in use gives 102.
    EXPECT_NEAR(brightest(menu.canvas, {25, 69, 65, 71}, 0), 178, 1) << "grey outline on the others";
    EXPECT_NEAR(brightest(menu.canvas, {80, 69, 120, 71}, 0), 102, 1) << "a green outline on the mode in use";
}

TEST_F(MenuTest, SliderHandleAndCaption) {
    struct Case {
        float value;
        int lit, dark; // columns inside the slider's rows
    } cases[] = {{0.0f, 104, 150}, {1.0f, 155, 104}, {0.5f, 133, 145}, {2.5f, 155, 104}};
    for (const Case& c : cases) {
        menu.cleanup();
        menu.setup(nullptr, "Sound Setup");
        menu.addSlider(100, 50, 160, 64, "Effects Volume", SLIDER_EFFECTS, c.value);
        // The mouse is kept off the slider so drawing does not change the value under test.
        hold(300, 200);
        menu.draw();
        EXPECT_NEAR(brightest(menu.canvas, {c.lit, 55, c.lit, 58}), 178, 1) << c.value;
        EXPECT_EQ(brightest(menu.canvas, {c.dark, 55, c.dark, 58}), 0) << c.value;
        // The caption is drawn to the left of the slider and nothing is drawn to its right.
        EXPECT_EQ(brightest(menu.canvas, {30, 52, 98, 62}), 255) << "caption left of the slider";
        EXPECT_EQ(brightest(menu.canvas, {162, 40, 319, 70}), 0) << "nothing right of it";
    }
    // A value below 0 puts the handle left of the slider.
    menu.cleanup();
    menu.setup(nullptr, "Sound Setup");
    menu.addSlider(100, 50, 160, 64, "", SLIDER_EFFECTS, -0.5f);
    menu.draw();
    EXPECT_NEAR(brightest(menu.canvas, {72, 55, 76, 58}), 178, 1);
}

TEST_F(MenuTest, TheKeyCaptureBoxCoversEveryMenuWhileAKeyIsAwaited) {
    menu.setup(nullptr, "T");
    // A 120-by-120 button centred on the menu centre sits under where the key-capture box appears.
    menu.addButton(menuX - 60, menuY - 60, menuX + 60, menuY + 60, "", 1);
    menu.draw();
    // The button has no fill, so the inside reads black before a key is awaited.
    EXPECT_EQ(pixel(menu.canvas, menuX - 40, menuY - 40).r, 0);
    waitingForKey = true;
    menu.draw();
    // Once a key is awaited, the box's dark fill (red about 25) covers the button's interior.
    EXPECT_NEAR(pixel(menu.canvas, menuX - 40, menuY - 40).r, 25, 2);
    EXPECT_EQ(brightest(menu.canvas, {menuX - 30, menuY, menuX + 30, menuY + 11}), 255) << "Press a key...";
}

} // namespace
