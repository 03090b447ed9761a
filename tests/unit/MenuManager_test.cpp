// The eleven menus: their items on every buffer width, the action of every button (the menu shown
// next, the effect and the pair handed to main), the relabelling toggles, the difficulty cycle,
// key capture, and the level grids and screen-mode list built from the story and the modes.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <vector>

#include "core/Globals.h"
#include "platform/MessageBox.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {
// Every test points resourcesPath here, so the menus read their resources from the test data
// folder.
const std::string DATA = std::string(TEST_DATA_DIR) + "/";

// Takes the place of the native message box so that no dialog stops a test; it answers 1 to
// everything.
int ignoreBox(ALLEGRO_DISPLAY*, const char*, const char*, const char*, int) {
    return 1;
}

// A button as the tables below give it: rectangle relative to the buffer centre.
struct Item {
    std::string text;
    int x1, y1, x2, y2; // relative to (menuX, menuY)
    int id;
};

// The label a binding button is expected to show: its text followed by Allegro's name for the key
// code.
std::string keyLabel(const char* label, int32_t code) {
    return std::string(label) + al_keycode_to_name(code);
}

// The buttons of a menu in the order they were added.
std::vector<MenuButton> added(const Menu& m) {
    // A menu keeps its newest button first, so reading it backwards gives the order in which
    // buttons were added, which is the order of the tables below.
    return std::vector<MenuButton>(m.buttons.rbegin(), m.buttons.rend());
}

class MenuManagerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        startHeadlessDrawing();
        al_install_keyboard();
    }
    static void TearDownTestSuite() { stopHeadlessDrawing(); }
    void SetUp() override {
        static int n = 0;
        // A new user-data folder per test means the userstate file one test saves cannot make
        // another test's check pass.
        userDataPath = testTempDir("menus" + std::to_string(n++)) + "/";
        resourcesPath = DATA;
        messageBoxFunction = ignoreBox;
        setBuffer(320);
        userState = UserState();
        levelManager = LevelManager();
        screenModes.clear();
        currentScreenMode = 0;
        waitingForKey = false;
        keyToBind = nullptr;
        endlessMode = false;
        mouseDown = mouseClicked = false;
        // The sliders are expected to start at these volumes.
        soundManager.effects_vol = 0.5f;
        soundManager.music_vol = 0.25f;
    }
    void TearDown() override {
        mm.cleanup();
        // The real message box is put back so that tests outside this suite get the normal
        // behaviour.
        messageBoxFunction = nativeMessageBox;
    }
    static void setBuffer(int w) {
        bufW = w;
        bufH = 240;
        // The menu centre: at a width of 320 it is (160, 120), and every rectangle in the tables
        // is an offset from it.
        menuX = bufW / 2;
        menuY = bufH / 2;
        // Any width other than 320 counts as widescreen.
        isWidescreen = w != 320;
    }
    int shown() const {
        // Returns the one visible menu, or -1, and fails the test if more than one is visible.
        int found = -1;
        for (int i = 0; i < MENU_COUNT; ++i)
            if (mm.menus[i].visible) {
                EXPECT_EQ(found, -1) << "two menus shown";
                found = i;
            }
        return found;
    }
    const MenuButton* button(int menu, const std::string& textStart) {
        for (const MenuButton& b : mm.menus[menu].buttons)
            if (b.text.compare(0, textStart.size(), textStart) == 0) return &b;
        return nullptr;
    }
    // Clicks the button of the shown menu whose text starts with `textStart` for one frame.
    std::pair<float, float> press(const std::string& textStart) {
        int menu = shown();
        const MenuButton* b = menu >= 0 ? button(menu, textStart) : nullptr;
        EXPECT_NE(b, nullptr) << "\"" << textStart << "\" in menu " << menu;
        // A missing button returns {-2, -2}, which no menu reports, so the failed lookup cannot
        // pass a later check.
        if (!b) return {-2, -2};
        // Aims at the centre using integer halves; for a button spanning x 160 to 280 that is 220.
        mouseGameX = b->x1 + (b->x2 - b->x1) / 2;
        mouseGameY = b->y1 + (b->y2 - b->y1) / 2;
        mouseClicked = true;
        std::pair<float, float> r = mm.update();
        // The click lasts exactly one update, so later updates in the same test see no click.
        mouseClicked = false;
        return r;
    }
    void story(const std::vector<std::pair<int, const char*>>& kinds) {
        // each entry: kind, flags ("u" unlocked, "e" endless)
        levelManager.maxLoadedLevels = static_cast<int>(kinds.size()) - 1;
        for (size_t i = 0; i < kinds.size(); ++i) {
            LevelEntry& e = levelManager.entries[i];
            e.kind = kinds[i].first;
            e.name = "Entry " + std::to_string(i);
            e.unlocked = std::string(kinds[i].second).find('u') != std::string::npos;
            e.endless = std::string(kinds[i].second).find('e') != std::string::npos;
        }
    }
    // Builds every menu with no background pictures.
    void setup() { mm.setup(nullptr, nullptr, nullptr, nullptr); }
    MenuManager mm;
};

TEST_F(MenuManagerTest, EveryFixedMenuHasItsItemsOnEveryBufferWidth) {
    // Each item is its label, its rectangle as offsets from the centre, and the action id that the
    // button reports when clicked.
    const std::vector<Item> mainItems = {{"Start New Game", 0, -60, 120, -46, 0},
                                         {"Resume Level", 0, -42, 120, -28, 1},
                                         {"Endless Mode", 0, -24, 120, -10, 49},
                                         {"Sound Setup", 0, -6, 120, 8, 2},
                                         {"Video Setup", 0, 12, 120, 26, 18},
                                         {"Controls Setup", 0, 30, 120, 44, 21},
                                         {"Game Options", 0, 48, 120, 62, 40},
                                         {"Download Soundtrack", 0, 66, 120, 80, 3},
                                         {"Quit", 0, 84, 120, 98, 4}};
    const std::vector<Item> pausedItems = {{"Resume", 0, -50, 120, -36, 8},
                                           {"Sound Setup", 0, -32, 120, -18, 16},
                                           {"Quit Morvane", 0, -14, 120, 0, 9},
                                           {"Quit to Main Menu", 0, 4, 120, 18, 14}};
    const std::vector<Item> quitPausedItems = {{"OK", 0, -50, 120, -36, 10},
                                               {"Cancel", 0, -32, 120, -18, 11}};
    const std::vector<Item> quitItems = {{"OK", 0, -50, 120, -36, 10}, {"Cancel", 0, -32, 120, -18, 12}};
    const std::vector<Item> soundItems = {{"Zombie Buzzwords: Enabled", 0, -14, 120, 0, 17},
                                          {"OK", 0, 4, 120, 18, 5}};
    const std::vector<Item> soundPausedItems = {{"Zombie Buzzwords: Enabled", 0, -14, 120, 0, 17},
                                                {"OK", 0, 4, 120, 18, 15}};
    // The option buttons run from 20 left of the centre to 140 right of it, wider than the other
    // menus, to fit their longer labels.
    const std::vector<Item> optionItems = {{"Fire Hurts Dude: Disabled", -20, -50, 140, -36, 46},
                                           {"Molitov Hurts Dude: Disabled", -20, -31, 140, -17, 45},
                                           {"Enemy/Friendly Indicators: Enabled", -20, -12, 140, 2, 44},
                                           {"Camera Shake: Enabled", -20, 7, 140, 21, 43},
                                           {"Auto Reload: Enabled", -20, 26, 140, 40, 42},
                                           {"Difficulty: Normal", -20, 45, 140, 59, 47},
                                           {"OK", -20, 64, 140, 78, 41}};
    std::vector<Item> controlItems;
    const char* weapons[] = {"Weapon 1: ", "Weapon 2: ", "Weapon 3: ", "Weapon 4: ", "Weapon 5: ",
                             "Weapon 6: ", "Weapon 7: ", "Weapon 8: ", "Weapon 9: "};
    // The weapon bindings fill the left column, 19 pixels apart, starting 60 above the centre,
    // with ids 30 onward.
    for (int i = 0; i < 9; ++i)
        controlItems.push_back({keyLabel(weapons[i], 28 + i), -130, -60 + 19 * i, -20, -46 + 19 * i, 30 + i});
    const std::pair<const char*, int32_t> moves[] = {
        {"Move Up: ", 23}, {"Move Down: ", 19}, {"Move Left: ", 1}, {"Move Right: ", 4},
        {"Run: ", 215},    {"Jump: ", 75},      {"Reload: ", 18}};
    // Ids follow the order of the labels above, so Run comes out as 29 and Jump as 28 even though
    // both sit above Reload, which is 27.
    const int moveIds[] = {23, 24, 25, 26, 29, 28, 27};
    // The movement bindings fill the right column, 19 pixels apart, starting 50 above the centre.
    for (int i = 0; i < 7; ++i)
        controlItems.push_back(
            {keyLabel(moves[i].first, moves[i].second), 20, -50 + 19 * i, 130, -36 + 19 * i, moveIds[i]});
    controlItems.push_back({"OK", 20, 83, 130, 97, 22});

    struct MenuCase {
        int id;
        const char* title;
        const std::vector<Item>* items;
    } menus[] = {
        {MENU_MAIN, "", &mainItems},
        {MENU_SOUND, "Sound Setup", &soundItems},
        {MENU_SOUND_PAUSED, "Sound Setup", &soundPausedItems},
        {MENU_PAUSED, "Paused", &pausedItems},
        {MENU_QUIT_PAUSED, "Are you sure you want to quit?", &quitPausedItems},
        {MENU_QUIT, "Are you sure you want to quit?", &quitItems},
        {MENU_GAME_OPTIONS, "Game Options", &optionItems},
        {MENU_CONTROLS, "Controls Setup", &controlItems},
    };
    // One narrow width and two widescreen widths; the menus are torn down and built again for
    // each.
    for (int width : {320, 340, 400}) {
        setBuffer(width);
        mm.cleanup();
        setup();
        // Right after setup no menu is shown and the manager stays inactive until show is called.
        EXPECT_EQ(shown(), -1);
        EXPECT_FALSE(mm.active);
        for (const MenuCase& mc : menus) {
            const Menu& m = mm.menus[mc.id];
            EXPECT_TRUE(m.created);
            // Each menu draws on a canvas exactly as wide as the buffer.
            EXPECT_EQ(al_get_bitmap_width(m.canvas), width);
            EXPECT_EQ(m.title, mc.title);
            std::vector<MenuButton> got = added(m);
            ASSERT_EQ(got.size(), mc.items->size()) << mc.title << " " << width;
            for (size_t i = 0; i < got.size(); ++i) {
                const Item& want = (*mc.items)[i];
                const MenuButton& b = got[i];
                std::string where =
                    std::string(mc.title) + " #" + std::to_string(i) + " at " + std::to_string(width);
                EXPECT_EQ(b.text, want.text) << where;
                EXPECT_EQ(b.x1, menuX + want.x1) << where;
                EXPECT_EQ(b.y1, menuY + want.y1) << where;
                EXPECT_EQ(b.x2, menuX + want.x2) << where;
                EXPECT_EQ(b.y2, menuY + want.y2) << where;
                EXPECT_EQ(b.id, want.id) << where;
                // Fixed buttons carry no value and no icon, and they are always enabled.
                EXPECT_EQ(b.value, 0) << where;
                EXPECT_TRUE(b.enabled) << where;
                EXPECT_EQ(b.icon, nullptr) << where;
            }
        }
        for (int id : {MENU_SOUND, MENU_SOUND_PAUSED}) {
            // Both sound menus have the same two sliders, with values taken from soundManager's
            // volumes.
            std::vector<MenuSlider> sliders(mm.menus[id].sliders.rbegin(), mm.menus[id].sliders.rend());
            ASSERT_EQ(sliders.size(), 2u);
            EXPECT_EQ(sliders[0].text, "Effects Volume");
            EXPECT_EQ(sliders[0].id, 0);
            EXPECT_FLOAT_EQ(sliders[0].value, 0.5f);
            EXPECT_EQ(sliders[0].x1, menuX + 60);
            EXPECT_EQ(sliders[0].y1, menuY - 50);
            EXPECT_EQ(sliders[0].x2, menuX + 120);
            EXPECT_EQ(sliders[0].y2, menuY - 36);
            EXPECT_EQ(sliders[1].text, "Music Volume");
            EXPECT_EQ(sliders[1].id, 1);
            EXPECT_FLOAT_EQ(sliders[1].value, 0.25f);
            EXPECT_EQ(sliders[1].y1, menuY - 32);
            EXPECT_EQ(sliders[1].y2, menuY - 18);
        }
    }
}

TEST_F(MenuManagerTest, MenusGetTheirPictures) {
    ALLEGRO_BITMAP* pics[4];
    for (ALLEGRO_BITMAP*& p : pics)
        p = al_create_bitmap(4, 4);
    mm.setup(pics[0], pics[1], pics[2], pics[3]);
    // Each menu id is matched with one of the four pictures passed to setup, in the order they
    // were passed.
    const int expected[MENU_COUNT] = {3, 1, 0, 2, 2, 2, 1, 0, 1, 0, 0}; // by MenuId
    for (int id = 0; id < MENU_COUNT; ++id)
        EXPECT_EQ(mm.menus[id].background, pics[expected[id]]) << id;
    mm.cleanup();
    for (ALLEGRO_BITMAP* p : pics)
        al_destroy_bitmap(p);
}

TEST_F(MenuManagerTest, EveryButtonDoesItsAction) {
    // Four unlocked entries, with endless play on entries 1 and 3, so both level grids have
    // buttons to press.
    story({{STORY_CUTSCENE, "u"}, {STORY_LEVEL, "ue"}, {STORY_CUTSCENE, "u"}, {STORY_LEVEL, "ue"}});
    // Two windowed modes with indices 0 and 1, which come back as the value of a video pick.
    screenModes = {{800, 600, false, false, 0}, {1024, 768, false, false, 1}};
    setup();
    // NONE means the press closed every menu and left the manager inactive.
    const int NONE = -1;
    struct Case {
        int from;
        const char* button;
        float code, value;
        int next;
        bool saves;
    } cases[] = {
        {MENU_MAIN, "Start New Game", 0, 0, NONE, false},
        {MENU_MAIN, "Resume Level", -1, -1, MENU_RESUME_LEVEL, false},
        {MENU_MAIN, "Endless Mode", -1, -1, MENU_ENDLESS, false},
        {MENU_MAIN, "Sound Setup", -1, -1, MENU_SOUND, false},
        {MENU_MAIN, "Video Setup", 18, -1, MENU_VIDEO, false},
        {MENU_MAIN, "Controls Setup", 21, 0, MENU_CONTROLS, false},
        {MENU_MAIN, "Game Options", 40, -1, MENU_GAME_OPTIONS, false},
        {MENU_MAIN, "Download Soundtrack", 3, -1, MENU_MAIN, false},
        {MENU_MAIN, "Quit", -1, -1, MENU_QUIT, false},
        {MENU_SOUND, "OK", -1, -1, MENU_MAIN, true},
        {MENU_PAUSED, "Resume", 8, -1, NONE, false},
        {MENU_PAUSED, "Sound Setup", -1, -1, MENU_SOUND_PAUSED, false},
        {MENU_PAUSED, "Quit Morvane", -1, -1, MENU_QUIT_PAUSED, false},
        {MENU_PAUSED, "Quit to Main Menu", 14, 0, MENU_MAIN, false},
        {MENU_SOUND_PAUSED, "OK", -1, -1, MENU_PAUSED, true},
        {MENU_QUIT_PAUSED, "OK", 10, -1, NONE, false},
        {MENU_QUIT_PAUSED, "Cancel", -1, -1, MENU_PAUSED, false},
        {MENU_QUIT, "OK", 10, -1, NONE, false},
        {MENU_QUIT, "Cancel", -1, -1, MENU_MAIN, false},
        {MENU_VIDEO, "Back", -1, -1, MENU_MAIN, false},
        {MENU_VIDEO, "1024x768", 19, 1, NONE, false},
        {MENU_VIDEO, "800x600", 19, 0, NONE, false},
        {MENU_CONTROLS, "OK", 22, -1, MENU_MAIN, false},
        {MENU_GAME_OPTIONS, "OK", 41, -1, MENU_MAIN, false},
        {MENU_RESUME_LEVEL, "Cancel", -1, -1, MENU_MAIN, false},
        {MENU_RESUME_LEVEL, "   Entry 2", 7, 3, NONE, false},
        {MENU_ENDLESS, "Cancel", -1, -1, MENU_MAIN, false},
        {MENU_ENDLESS, "   Entry 1", 48, 2, NONE, false},
    };
    // Each case starts from its own menu, with endless mode off and no saved userstate, so any
    // save or endless switch can only come from this press.
    for (const Case& c : cases) {
        mm.show(c.from);
        endlessMode = false;
        fs::remove(userDataPath + "userstate");
        std::pair<float, float> r;
        // stdout is captured because a video pick announces the switch there.
        std::string log = captureStdout([&] { r = press(c.button); });
        std::string where = std::to_string(c.from) + " \"" + c.button + "\"";
        // A pair of -1, -1 hands nothing to main. Level picks report the entry index plus one, so
        // "Entry 2" gives 3 and "Entry 1" gives 2.
        EXPECT_EQ(r.first, c.code) << where;
        EXPECT_EQ(r.second, c.value) << where;
        EXPECT_EQ(shown(), c.next) << where;
        EXPECT_EQ(mm.active, c.next != NONE) << where;
        // Only the two sound menus' OK buttons save the user state.
        EXPECT_EQ(fs::exists(userDataPath + "userstate"), c.saves) << where;
        // Endless mode is turned on by an endless pick and by nothing else.
        EXPECT_EQ(endlessMode, c.code == ACTION_PICK_ENDLESS_LEVEL) << where;
        if (c.code == ACTION_PICK_VIDEO_MODE) {
            EXPECT_NE(log.find("VIDEO MODE SWITCH TO: " + std::to_string(static_cast<int>(c.value)) + "\n"),
                      std::string::npos);
        }
    }
}

TEST_F(MenuManagerTest, TogglesFlipTheirOptionAndRelabelWithoutSaving) {
    setup();
    struct Case {
        const char* label;
        bool UserState::*option;
    } cases[] = {
        {"Fire Hurts Dude: ", &UserState::fireDamageEnabled},
        {"Molitov Hurts Dude: ", &UserState::molitovDamageEnabled},
        {"Enemy/Friendly Indicators: ", &UserState::indicatorsEnabled},
        {"Camera Shake: ", &UserState::camShakeEnabled},
        {"Auto Reload: ", &UserState::autoReloadEnabled},
    };
    mm.show(MENU_GAME_OPTIONS);
    for (const Case& c : cases) {
        bool before = userState.*c.option;
        // Each toggle is pressed twice and ends where it began; every press stays on the options
        // menu and hands nothing to main.
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(press(c.label), std::make_pair(-1.0f, -1.0f));
            bool now = userState.*c.option;
            EXPECT_EQ(now, round == 0 ? !before : before) << c.label;
            ASSERT_NE(button(MENU_GAME_OPTIONS, c.label), nullptr);
            // The button is relabelled from the option's new value through optionLabel.
            EXPECT_EQ(button(MENU_GAME_OPTIONS, c.label)->text, optionLabel(c.label, now));
            EXPECT_EQ(shown(), MENU_GAME_OPTIONS);
        }
    }
    // Buzzwords live in both sound menus: either one relabels both.
    mm.show(MENU_SOUND);
    press("Zombie Buzzwords: ");
    EXPECT_FALSE(userState.buzzwordsEnabled);
    EXPECT_EQ(button(MENU_SOUND, "Zombie")->text, "Zombie Buzzwords: Disabled");
    EXPECT_EQ(button(MENU_SOUND_PAUSED, "Zombie")->text, "Zombie Buzzwords: Disabled");
    mm.show(MENU_SOUND_PAUSED);
    press("Zombie Buzzwords: ");
    EXPECT_TRUE(userState.buzzwordsEnabled);
    EXPECT_EQ(button(MENU_SOUND, "Zombie")->text, "Zombie Buzzwords: Enabled");
    // None of the toggles above wrote the userstate file.
    EXPECT_FALSE(fs::exists(userDataPath + "userstate"));
}

TEST_F(MenuManagerTest, DifficultyCyclesAndResetsTheSelfDamageOptions) {
    struct Case {
        int from, to;
        const char* name;
        bool fire, molotov;
    } cases[] = {
        {0, 1, "Normal", false, false}, {1, 2, "Hard", false, true},  {2, 3, "Impossible", true, true},
        {3, 0, "Easy", false, false},   {7, 0, "Easy", false, false}, {-1, 0, "Easy", false, false},
    };
    for (const Case& c : cases) {
        userState.difficulty = c.from;
        // The options start as the opposite of what is expected, so the reset is visible in the
        // checks.
        userState.fireDamageEnabled = !c.fire;
        userState.molitovDamageEnabled = !c.molotov;
        // The menus are rebuilt so their labels show the starting state before the press.
        mm.cleanup();
        setup();
        mm.show(MENU_GAME_OPTIONS);
        press("Difficulty: ");
        EXPECT_EQ(userState.difficulty, c.to) << c.from;
        EXPECT_EQ(userState.fireDamageEnabled, c.fire) << c.from;
        EXPECT_EQ(userState.molitovDamageEnabled, c.molotov) << c.from;
        EXPECT_EQ(button(MENU_GAME_OPTIONS, "Difficulty")->text, std::string("Difficulty: ") + c.name);
        EXPECT_EQ(button(MENU_GAME_OPTIONS, "Fire")->text, optionLabel("Fire Hurts Dude: ", c.fire));
        EXPECT_EQ(button(MENU_GAME_OPTIONS, "Molitov")->text, optionLabel("Molitov Hurts Dude: ", c.molotov));
    }
    // The player may then set either option; the next change resets both again.
    press("Fire Hurts Dude: ");
    EXPECT_TRUE(userState.fireDamageEnabled);
    press("Difficulty: ");
    EXPECT_FALSE(userState.fireDamageEnabled);
    EXPECT_FALSE(userState.molitovDamageEnabled);
}

TEST_F(MenuManagerTest, BindingButtonsCaptureTheNextKeyIntoTheirVariable) {
    setup();
    mm.show(MENU_CONTROLS);
    struct Case {
        const char* label;
        int32_t* key;
    } cases[] = {{"Move Up: ", &key_up},       {"Move Down: ", &key_down}, {"Move Left: ", &key_left},
                 {"Move Right: ", &key_right}, {"Run: ", &key_run},        {"Jump: ", &key_jump},
                 {"Reload: ", &key_reload},    {"Weapon 1: ", &key_w1},    {"Weapon 2: ", &key_w2},
                 {"Weapon 3: ", &key_w3},      {"Weapon 4: ", &key_w4},    {"Weapon 5: ", &key_w5},
                 {"Weapon 6: ", &key_w6},      {"Weapon 7: ", &key_w7},    {"Weapon 8: ", &key_w8},
                 {"Weapon 9: ", &key_w9}};
    for (const Case& c : cases) {
        // Every binding press leaves the menu open and starts a capture aimed at that binding's
        // variable.
        EXPECT_EQ(press(c.label), std::make_pair(-1.0f, -1.0f));
        EXPECT_TRUE(waitingForKey) << c.label;
        EXPECT_EQ(keyToBind, c.key) << c.label; // a later binding redirects the capture
        EXPECT_EQ(shown(), MENU_CONTROLS);
    }
    // Leaving with "OK" ends the capture: no key pressed later in play gets bound.
    press("OK");
    EXPECT_FALSE(waitingForKey);
    EXPECT_EQ(keyToBind, nullptr);
    EXPECT_EQ(shown(), MENU_MAIN);

    // A rebuilt controls menu names the new key and is hidden until shown.
    int32_t old = key_up;
    key_up = ALLEGRO_KEY_UP;
    // A rebuild reads key_up again, so the new key name shows without the menu being visible.
    mm.buildControlsMenu();
    EXPECT_EQ(button(MENU_CONTROLS, "Move Up: ")->text, keyLabel("Move Up: ", ALLEGRO_KEY_UP));
    EXPECT_FALSE(mm.menus[MENU_CONTROLS].visible);
    // key_up is a global that other tests read, so its old value is put back.
    key_up = old;
}

TEST_F(MenuManagerTest, LevelGridsOfferTheirEntries) {
    // 0 cut scene, 1 endless level, 2 locked cut scene, 3 level, 4 locked endless level,
    // 5 cut scene, 6 endless level (the last entry: never offered for endless play)
    story({{STORY_CUTSCENE, "u"},
           {STORY_LEVEL, "ue"},
           {STORY_CUTSCENE, ""},
           {STORY_LEVEL, "u"},
           {STORY_LEVEL, "e"},
           {STORY_CUTSCENE, "u"},
           {STORY_LEVEL, "ue"}});
    // One shared icon, because the grid buttons only store the pointer and the test compares it.
    ALLEGRO_BITMAP* icon = al_create_bitmap(32, 32);
    for (int i = 0; i < 7; ++i)
        levelManager.entries[i].icon = icon;
    setup();
    struct Want {
        int x, y, value;
        bool enabled;
    };
    struct Case {
        int menu;
        const char* title;
        int id;
        std::vector<Want> cells;
    } cases[] = {
        {MENU_RESUME_LEVEL, "Resume Level", 7, {{20, 50, 1, true}, {57, 50, 3, false}, {94, 50, 6, true}}},
        {MENU_ENDLESS, "Endless Mode", 48, {{20, 50, 2, true}, {57, 50, 5, false}}},
    };
    for (const Case& c : cases) {
        std::vector<MenuButton> got = added(mm.menus[c.menu]);
        EXPECT_EQ(mm.menus[c.menu].title, c.title);
        ASSERT_EQ(got.size(), c.cells.size() + 1) << c.title;
        for (size_t i = 0; i < c.cells.size(); ++i) {
            const Want& w = c.cells[i];
            EXPECT_EQ(got[i].x1, w.x);
            EXPECT_EQ(got[i].y1, w.y);
            EXPECT_EQ(got[i].x2, w.x + 32);
            EXPECT_EQ(got[i].y2, w.y + 32);
            EXPECT_EQ(got[i].value, w.value) << c.title;
            EXPECT_EQ(got[i].enabled, w.enabled) << c.title << " " << w.value;
            EXPECT_EQ(got[i].id, c.id);
            EXPECT_EQ(got[i].icon, icon);
            // A cell's text is three spaces followed by the entry name, so "Entry 2" is value 3.
            EXPECT_EQ(got[i].text, "   Entry " + std::to_string(w.value - 1));
        }
        const MenuButton& cancel = got.back();
        EXPECT_EQ(cancel.text, "Cancel");
        EXPECT_EQ(cancel.id, ACTION_CANCEL_TO_MAIN);
        EXPECT_EQ(cancel.x1, bufW - 100);
        EXPECT_EQ(cancel.y1, bufH - 40);
        EXPECT_EQ(cancel.x2, bufW - 30);
        EXPECT_EQ(cancel.y2, bufH - 26);
    }
    // A locked entry cannot be picked.
    mm.show(MENU_RESUME_LEVEL);
    // Clicking a locked cell hands nothing to main and leaves the grid shown.
    EXPECT_EQ(press("   Entry 2"), std::make_pair(-1.0f, -1.0f));
    EXPECT_EQ(shown(), MENU_RESUME_LEVEL);
    // A rebuild after an unlock offers it, and leaves the menu hidden.
    levelManager.unlock(2);
    mm.buildResumeLevelMenu();
    EXPECT_FALSE(mm.menus[MENU_RESUME_LEVEL].visible);
    EXPECT_TRUE(button(MENU_RESUME_LEVEL, "   Entry 2")->enabled);
    mm.cleanup();
    al_destroy_bitmap(icon);
}

TEST_F(MenuManagerTest, LevelGridsEndWithTheirCellsOrTheStory) {
    struct Case {
        int width, entries, listed;
        int lastX, lastY;
    } cases[] = {
        {320, 52, 40, 279, 198}, {340, 52, 40, 279, 198}, {400, 52, 50, 353, 198}, {320, 3, 3, 94, 50},
        {320, 9, 9, 20, 87},     {320, 1, 1, 20, 50},     {320, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        setBuffer(c.width);
        levelManager = LevelManager();
        std::vector<std::pair<int, const char*>> kinds(static_cast<size_t>(c.entries), {STORY_CUTSCENE, "u"});
        story(kinds);
        mm.cleanup();
        setup();
        std::vector<MenuButton> got = added(mm.menus[MENU_RESUME_LEVEL]);
        ASSERT_EQ(static_cast<int>(got.size()), c.listed + 1) << c.width << " " << c.entries;
        if (c.listed > 0) {
            EXPECT_EQ(got[c.listed - 1].x1, c.lastX) << c.width << " " << c.entries;
            EXPECT_EQ(got[c.listed - 1].y1, c.lastY) << c.width << " " << c.entries;
        }
        // Every entry here is a cut scene, so the endless grid offers only Cancel.
        EXPECT_EQ(added(mm.menus[MENU_ENDLESS]).size(), 1u);
    }
}

TEST_F(MenuManagerTest, VideoMenuListsTheModesInTwoSections) {
    struct Case {
        int width;
        int windowed;
        std::vector<std::pair<int, int>> corners; // of the windowed buttons, then the full-screen one
    } cases[] = {
        {320, 7, {{20, 70}, {75, 70}, {130, 70}, {185, 70}, {240, 70}, {20, 97}, {75, 97}, {20, 170}}},
        {400, 7, {{20, 70}, {75, 70}, {130, 70}, {185, 70}, {240, 70}, {295, 70}, {20, 97}, {20, 170}}},
        {320, 0, {{20, 170}}},
    };
    for (const Case& c : cases) {
        setBuffer(c.width);
        screenModes.clear();
        for (int i = 0; i < c.windowed; ++i)
            screenModes.push_back({800 + 100 * i, 600 + 50 * i, false, false, i});
        screenModes.push_back({1280, 1024, false, true, c.windowed});
        mm.cleanup();
        setup();
        std::vector<MenuButton> got = added(mm.menus[MENU_VIDEO]);
        ASSERT_EQ(got.size(), c.corners.size() + 1);
        for (size_t i = 0; i < c.corners.size(); ++i) {
            const ScreenMode& m = screenModes[i];
            EXPECT_EQ(got[i].text, std::to_string(m.width) + "x" + std::to_string(m.height));
            EXPECT_EQ(got[i].x1, c.corners[i].first) << c.width << " #" << i;
            EXPECT_EQ(got[i].y1, c.corners[i].second) << c.width << " #" << i;
            EXPECT_EQ(got[i].x2 - got[i].x1, 50);
            EXPECT_EQ(got[i].y2 - got[i].y1, 22);
            EXPECT_EQ(got[i].id, ACTION_PICK_VIDEO_MODE);
            EXPECT_EQ(got[i].value, m.index);
        }
        EXPECT_EQ(got.back().text, "Back");
        EXPECT_EQ(got.back().id, ACTION_VIDEO_BACK);
        EXPECT_EQ(got.back().x1, bufW - 100);
    }
    // A long list of windowed modes stops at the bottom limit; nothing is offered past it.
    screenModes.clear();
    for (int i = 0; i < 40; ++i)
        screenModes.push_back({800, 600, false, false, i});
    setBuffer(320);
    mm.cleanup();
    setup();
    std::vector<MenuButton> got = added(mm.menus[MENU_VIDEO]);
    // Forty windowed modes fill 6 rows of 5, the last row at 70 + 5 * 27 = 205, and the remaining
    // 10 are dropped.
    EXPECT_EQ(got.size(), 31u); // 6 rows of 5, then "Back"
    EXPECT_EQ(got[29].y1, 205);
    // No modes: only "Back".
    screenModes.clear();
    mm.cleanup();
    setup();
    EXPECT_EQ(added(mm.menus[MENU_VIDEO]).size(), 1u);
}

TEST_F(MenuManagerTest, ShowHideAndUpdate) {
    setup();
    EXPECT_EQ(mm.update(), std::make_pair(-1.0f, -1.0f)); // nothing shown yet
    mm.show(MENU_PAUSED);
    EXPECT_TRUE(mm.active);
    EXPECT_EQ(shown(), MENU_PAUSED);
    // An id with no menu only sets active; the paused menu stays visible.
    mm.show(42); // no such menu: only `active`
    EXPECT_EQ(shown(), MENU_PAUSED);
    mm.hide();
    EXPECT_FALSE(mm.active);
    EXPECT_EQ(shown(), -1);
    // Active with nothing visible: nothing happens.
    mm.show(-1);
    EXPECT_TRUE(mm.active);
    mouseClicked = true;
    EXPECT_EQ(mm.update(), std::make_pair(-1.0f, -1.0f));
    mouseClicked = false;
    // A click outside every button does nothing.
    mm.show(MENU_MAIN);
    // (5, 5) lies outside every main-menu button, so the click changes nothing.
    mouseGameX = 5;
    mouseGameY = 5;
    mouseClicked = true;
    EXPECT_EQ(mm.update(), std::make_pair(-1.0f, -1.0f));
    EXPECT_EQ(shown(), MENU_MAIN);
    mouseClicked = false;
}

} // namespace
