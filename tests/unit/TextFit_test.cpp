// Every text the menus and the HUD can show, measured with the game's own font from the generated
// data set on each back-buffer width (320, 340, 400): button captions stay inside their outlines
// in every option state, with every offered screen mode and with every key name the controls menu
// can show; slider captions stay left of their sliders; a level's name shown on hover ends before
// "Cancel"; the HUD's kill counts, ammunition, pickup seconds and boss health stay inside their
// bars, at the places the HUD draws them. The hint panel's text is drawn in whole white pixels,
// never in faint grey edges.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Globals.h"
#include "frontend/HintWindow.h"
#include "platform/MessageBox.h"
#include "support/TestSupport.h"

namespace {

// The inked pixels of a text: columns [left, right), rows [top, bottom).
struct Ink {
    int left, top, right, bottom;
};

// Where a text drawn at (x, y) with the alignment leaves ink. Allegro moves a centred text left
// by half its width (an integer division) and a right-aligned one by its width.
Ink inkOf(const std::string& s, int x, int y, int align) {
    int bx = 0, by = 0, bw = 0, bh = 0;
    al_get_text_dimensions(smallFont, s.c_str(), &bx, &by, &bw, &bh);
    int width = al_get_text_width(smallFont, s.c_str());
    if (align == ALLEGRO_ALIGN_CENTRE) x -= width / 2;
    if (align == ALLEGRO_ALIGN_RIGHT) x -= width;
    return {x + bx, y + by, x + bx + bw, y + by + bh};
}

std::string describe(const std::string& s, const Ink& ink) {
    std::ostringstream os;
    os << "\"" << s << "\" inks columns " << ink.left << ".." << ink.right - 1 << ", rows " << ink.top << ".."
       << ink.bottom - 1 << " (buffer " << bufW << " wide)";
    return os.str();
}

// A caption inside its button's outline: strictly between the outline's columns and rows.
void expectCaptionInside(const MenuButton& b) {
    Ink ink = inkOf(b.text, b.x1 + (b.x2 - b.x1) / 2, b.y1 + (b.y2 - b.y1) / 2 - 5, ALLEGRO_ALIGN_CENTRE);
    EXPECT_TRUE(ink.left > b.x1 && ink.right <= b.x2 && ink.top > b.y1 && ink.bottom <= b.y2)
        << describe(b.text, ink) << " outside the button " << b.x1 << "," << b.y1 << " to " << b.x2 << ","
        << b.y2;
}

// Every caption of one menu: buttons, slider captions and the level names shown on hover.
void expectMenuFits(const Menu& m) {
    int cancelLeft = bufW;
    for (const MenuButton& b : m.buttons)
        if (b.id == ACTION_CANCEL_TO_MAIN) cancelLeft = b.x1;
    for (const MenuButton& b : m.buttons) {
        if (b.id == ACTION_PICK_RESUME_LEVEL || b.id == ACTION_PICK_ENDLESS_LEVEL) {
            Ink ink = inkOf(b.text, 15, bufH - 37, ALLEGRO_ALIGN_LEFT);
            EXPECT_LT(ink.right, cancelLeft) << describe(b.text, ink) << " runs into \"Cancel\"";
            continue;
        }
        expectCaptionInside(b);
    }
    for (const MenuSlider& s : m.sliders) {
        Ink ink = inkOf(s.text + " ", s.x1, s.y1 + 2, ALLEGRO_ALIGN_RIGHT);
        EXPECT_TRUE(ink.left >= 0 && ink.right <= s.x1 && ink.top > s.y1 && ink.bottom <= s.y2)
            << describe(s.text, ink) << " beside the slider at " << s.x1 << "," << s.y1;
    }
}

// The windowed modes of screen_defaults.txt, and the widest desktop entry the game can add.
std::vector<ScreenMode> offeredModes() {
    std::vector<ScreenMode> modes;
    std::ifstream in(std::string(TEST_DATA_DIR) + "/screen_defaults.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line != "<screen>") continue;
        ScreenMode m;
        std::string w, h;
        std::getline(in, w);
        std::getline(in, h);
        m.width = std::stoi(w);
        m.height = std::stoi(h);
        m.index = static_cast<int32_t>(modes.size());
        modes.push_back(m);
    }
    ScreenMode desktop{4399, 4399, false, true, static_cast<int32_t>(modes.size())};
    modes.push_back(desktop);
    return modes;
}

// Keys X names after a vendor's function ("XF86AudioRaiseVolume", "XF86MonBrightnessDown": media,
// laptop and browser keys) and the Japanese input keys have names longer than any label of the
// game, and are not keys a player binds to move or fire.
bool ordinaryKey(const std::string& name) {
    return name.rfind("XF86", 0) != 0 && name != "Hiragana_Katakana";
}

std::vector<int> bindableKeyCodes() {
    std::vector<int> codes;
    for (int k = 1; k < ALLEGRO_KEY_MAX; ++k)
        if (ordinaryKey(al_keycode_to_name(k))) codes.push_back(k);
    return codes;
}

int ignoreBox(ALLEGRO_DISPLAY*, const char*, const char*, const char*, int) {
    return 1;
}

class TextFitTest : public ::testing::TestWithParam<int> {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(startHeadlessDrawing()) << "the game's font " TEST_DATA_DIR "/MDTHA___.TTF";
        al_install_keyboard(); // key names come from the keyboard driver
    }
    static void TearDownTestSuite() { stopHeadlessDrawing(); }

    void SetUp() override {
        bufW = GetParam();
        bufH = 240;
        menuX = bufW / 2;
        menuY = bufH / 2;
        isWidescreen = bufW != 320;
        userDataPath = testTempDir("textfit") + "/";
        resourcesPath = std::string(TEST_DATA_DIR) + "/";
        messageBoxFunction = ignoreBox;
        ASSERT_TRUE(al_change_directory(TEST_DATA_DIR));
        levelManager = LevelManager();
        captureStdout([] { levelManager.load(); });
        ASSERT_GT(levelManager.maxLoadedLevels, 0);
        for (int i = 0; i <= levelManager.maxLoadedLevels; ++i)
            levelManager.entries[i].unlocked = true;
        screenModes = offeredModes();
        userState = UserState();
    }
    void TearDown() override {
        menuManager.cleanup();
        levelManager.cleanup();
        levelManager = LevelManager();
        screenModes.clear();
        userState = UserState();
        messageBoxFunction = nativeMessageBox;
    }
};

// Every menu with every option on, then off, on each difficulty; the video menu with every mode;
// the controls menu with every ordinary key bound to every action.
TEST_P(TextFitTest, MenuLabelsFitTheirButtons) {
    ASSERT_TRUE(al_is_keyboard_installed()) << "the controls menu's key names need the keyboard driver";
    for (bool on : {true, false}) {
        for (int difficulty = 0; difficulty < 4; ++difficulty) {
            SCOPED_TRACE(std::string(on ? "options on" : "options off") + ", difficulty " +
                         std::to_string(difficulty));
            userState.fireDamageEnabled = userState.molitovDamageEnabled = on;
            userState.indicatorsEnabled = userState.camShakeEnabled = on;
            userState.autoReloadEnabled = userState.buzzwordsEnabled = on;
            userState.difficulty = difficulty;
            captureStdout([] { menuManager.setup(nullptr, nullptr, nullptr, nullptr); });
            for (const Menu& m : menuManager.menus) {
                SCOPED_TRACE(m.title);
                expectMenuFits(m);
            }
        }
    }

    std::vector<int32_t*> keys = {&key_up,     &key_down, &key_left, &key_right, &key_run, &key_jump,
                                  &key_reload, &key_w1,   &key_w2,   &key_w3,    &key_w4,  &key_w5,
                                  &key_w6,     &key_w7,   &key_w8,   &key_w9,    &key_w10};
    std::vector<int32_t> saved;
    for (int32_t* k : keys)
        saved.push_back(*k);
    std::vector<int> codes = bindableKeyCodes();
    ASSERT_GT(codes.size(), 100u);
    for (int code : codes) {
        for (int32_t* k : keys)
            *k = code;
        captureStdout([] { menuManager.buildControlsMenu(); });
        for (const MenuButton& b : menuManager.menus[MENU_CONTROLS].buttons)
            expectCaptionInside(b);
    }
    for (size_t i = 0; i < keys.size(); ++i)
        *keys[i] = saved[i];
}

// The texts of the bars at the places UI::update draws them: in the bottom bar (20 rows)
// "kills/zombies" ends left of the zombie icon, or the boss's name and health ends inside the bar;
// in the top bar (26 rows) the ammunition stands between its icon and the health icon, and the
// timed pickup's seconds between the pickup's icon and the ammunition icon, with the weapon row
// shown or not.
TEST_P(TextFitTest, HudTextsFitTheirBars) {
    const HudLayout& L = UI::layout;
    const int icon = 16;
    auto expectInBar = [](const std::string& s, const Ink& ink, int left, int right, int rows) {
        EXPECT_TRUE(ink.left >= left && ink.right <= right && ink.top >= 0 && ink.bottom <= rows)
            << describe(s, ink) << " outside columns " << left << ".." << right - 1 << ", rows 0.."
            << rows - 1;
    };
    for (int total : {0, 7, 18, 250, 999})
        for (int kills : {0, total}) {
            std::string s = std::to_string(kills) + "/" + std::to_string(total);
            expectInBar(s, inkOf(s, bufW - L.killsTextFromRight, L.textY, ALLEGRO_ALIGN_RIGHT), 0,
                        bufW - L.zombieIconFromRight, HUD_BOTTOM_BAR_H);
        }
    for (const BossKindInfo& k : BOSS_KINDS)
        for (int health : {k.health, 0, -1}) {
            std::string s =
                std::string(k.name) + " " + std::to_string(health) + "/" + std::to_string(k.health);
            expectInBar(s, inkOf(s, bufW - L.bossTextFromRight, L.textY, ALLEGRO_ALIGN_RIGHT), 0, bufW,
                        HUD_BOTTOM_BAR_H);
        }
    const int ammoIconX = bufW - L.ammoIconFromRight;
    for (int ammo : {0, 8, 150, 999}) {
        std::string s = std::to_string(ammo);
        expectInBar(s, inkOf(s, ammoIconX + L.ammoTextDx, L.textY, ALLEGRO_ALIGN_LEFT), ammoIconX + icon,
                    bufW - L.healthIconFromRight, HUD_TOP_BAR_H);
    }
    for (int x0 : {L.rowX, L.rowX + icon * WEAPON_COUNT}) // drunk, sober
        for (int seconds : {0, 9, 30}) {
            std::string s = std::to_string(seconds);
            expectInBar(s, inkOf(s, x0 + L.pickupTextDx, L.textY, ALLEGRO_ALIGN_LEFT),
                        x0 + L.pickupIconDx + icon, ammoIconX, HUD_TOP_BAR_H);
        }
}

INSTANTIATE_TEST_SUITE_P(BufferWidths, TextFitTest, ::testing::Values(320, 340, 400),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param);
                         });

// The measure agrees with the drawing: a centred and a right-aligned text, drawn, ink exactly the
// pixels inkOf predicts.
TEST(TextFit, MeasureMatchesTheDrawnPixels) {
    ASSERT_TRUE(startHeadlessDrawing());
    ALLEGRO_BITMAP* canvas = al_create_bitmap(400, 40);
    for (const char* s : {"Zombie Buzzwords: Disabled", "1280x1024", "0/18", "Agy"})
        for (int align : {ALLEGRO_ALIGN_CENTRE, ALLEGRO_ALIGN_RIGHT}) {
            al_set_target_bitmap(canvas);
            al_clear_to_color(al_map_rgba(0, 0, 0, 0));
            al_draw_text(smallFont, al_map_rgb(255, 255, 255), 250, 10, align, s);
            Ink drawn{400, 40, 0, 0};
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 400; ++x)
                    if (pixelAt(canvas, x, y).a != 0) {
                        drawn.left = std::min(drawn.left, x);
                        drawn.top = std::min(drawn.top, y);
                        drawn.right = std::max(drawn.right, x + 1);
                        drawn.bottom = std::max(drawn.bottom, y + 1);
                    }
            Ink measured = inkOf(s, 250, 10, align);
            EXPECT_EQ(drawn.left, measured.left) << s;
            EXPECT_EQ(drawn.right, measured.right) << s;
            EXPECT_EQ(drawn.top, measured.top) << s;
            EXPECT_EQ(drawn.bottom, measured.bottom) << s;
        }
    al_destroy_bitmap(canvas);
    stopHeadlessDrawing();
}

// The objectives on the hint panel: every pixel of the box is the panel's colour or full white.
// A font drawn with soft edges would leave grey pixels, which the see-through panel makes faint.
TEST(TextFit, HintPanelTextIsWholeWhitePixels) {
    ASSERT_TRUE(startHeadlessDrawing());
    bufW = 320;
    bufH = 240;
    HintWindow hint;
    hint.setup("Reach the exit on the east side.\nTake the interns with you, and mind the glass!\n",
               smallFont);
    ALLEGRO_BITMAP* panel = hint.panel;
    ASSERT_NE(panel, nullptr);
    Rgba fill = pixelAt(panel, 12, 12);
    int white = 0, other = 0;
    for (int y = 11; y < static_cast<int>(hint.panelHeight) - 11; ++y)
        for (int x = 11; x < hint.okX1 - 1; ++x) {
            Rgba c = pixelAt(panel, x, y);
            if (c == Rgba{255, 255, 255, 255})
                ++white;
            else if (!(c == fill))
                ++other;
        }
    EXPECT_GT(white, 100);
    EXPECT_EQ(other, 0) << "pixels between the panel's colour and white";
    hint.cleanup();
    stopHeadlessDrawing();
}

} // namespace
