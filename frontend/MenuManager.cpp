/*
 * Builds the menu screens from fixed tables and from the story, screen-mode, settings and
 * key-binding globals, and turns clicks on them into navigation, setting changes or codes for the
 * caller. setup fills every menu, and each build first empties its menu, so a single menu can be
 * rebuilt later. show leaves only the requested menu visible. update is called each frame and
 * hands the visible menu to handleAction, which draws it and acts on the returned button. Pure
 * navigation and toggles return (-1, -1), while game starts, level and video picks, some screen
 * openings and quitting go back as (action, value).
 */
#include "frontend/MenuManager.h"

#include <cmath>
#include <iostream>
#include <string>

#include "core/Globals.h"

namespace {
// A button of a column: its text, its rows relative to menuY and its action.
struct Row {
    const char* text;
    // Main and paused rows are 14 pixels tall and start 18 apart, as in -60..-46 followed by
    // -42..-28.
    int32_t top, bottom; // y1, y2 relative to menuY
    int32_t action;
};

// MENU_MAIN: x menuX to menuX + 120.
const Row MAIN_ROWS[] = {
    {"Start New Game", -60, -46, ACTION_START_NEW_GAME},
    {"Resume Level", -42, -28, ACTION_OPEN_RESUME_LEVEL},
    {"Endless Mode", -24, -10, ACTION_OPEN_ENDLESS},
    {"Sound Setup", -6, 8, ACTION_OPEN_SOUND},
    {"Video Setup", 12, 26, ACTION_OPEN_VIDEO},
    {"Controls Setup", 30, 44, ACTION_OPEN_CONTROLS},
    {"Game Options", 48, 62, ACTION_OPEN_GAME_OPTIONS},
    {"Download Soundtrack", 66, 80, ACTION_DOWNLOAD_SOUNDTRACK},
    {"Quit", 84, 98, ACTION_OPEN_QUIT},
};

// MENU_PAUSED: x menuX to menuX + 120.
const Row PAUSED_ROWS[] = {
    {"Resume", -50, -36, ACTION_RESUME},
    {"Sound Setup", -32, -18, ACTION_OPEN_SOUND_PAUSED},
    {"Quit Morvane", -14, 0, ACTION_OPEN_QUIT_PAUSED},
    {"Quit to Main Menu", 4, 18, ACTION_QUIT_TO_MAIN},
};

// MENU_GAME_OPTIONS: x menuX - 20 to menuX + 140; the options, then the difficulty, then "OK".
struct OptionRow {
    const char* label;
    // A pointer to the UserState flag the row shows and flips, so this one table drives the labels
    // built here, the toggle lookup in handleAction and the relabelling in toggleOption.
    bool UserState::*option;
    int32_t top, bottom;
    int32_t action;
};
// cycleDifficulty relabels rows 0 and 1 by index, so these must stay the fire and molotov rows.
// Rows are 14 pixels tall and 19 apart.
const OptionRow OPTION_ROWS[] = {
    {"Fire Hurts Dude: ", &UserState::fireDamageEnabled, -50, -36, ACTION_TOGGLE_FIRE_DAMAGE},
    {"Molitov Hurts Dude: ", &UserState::molitovDamageEnabled, -31, -17, ACTION_TOGGLE_MOLITOV_DAMAGE},
    {"Enemy/Friendly Indicators: ", &UserState::indicatorsEnabled, -12, 2, ACTION_TOGGLE_INDICATORS},
    {"Camera Shake: ", &UserState::camShakeEnabled, 7, 21, ACTION_TOGGLE_CAMERA_SHAKE},
    {"Auto Reload: ", &UserState::autoReloadEnabled, 26, 40, ACTION_TOGGLE_AUTO_RELOAD},
};
const char* const DIFFICULTY_LABEL = "Difficulty: ";
const char* const BUZZWORDS_LABEL = "Zombie Buzzwords: ";

// The self-damage options each difficulty starts with.
struct DifficultyDefaults {
    bool fireDamage, molitovDamage;
};
// Indexed by userState.difficulty after cycleDifficulty has moved it into range; the other three
// options keep their values when the difficulty changes.
const DifficultyDefaults DIFFICULTY_DEFAULTS[DIFFICULTY_COUNT] = {
    // fire   molotov
    {false, false}, // Easy
    {false, false}, // Normal
    {false, true},  // Hard
    {true, true},   // Impossible
};

// MENU_CONTROLS: the weapon column on the left, the movement column on the right.
struct BindRow {
    const char* label;
    // The global key code the row shows; its name is read into the label when buildControlsMenu
    // runs.
    int32_t* key;
    int32_t left, right; // x1, x2 relative to menuX
    int32_t top, bottom; // y1, y2 relative to menuY
    int32_t action;
};
// Weapon buttons sit left of menuX and movement buttons right of it, 19 pixels apart in each
// column.
const BindRow BIND_ROWS[] = {
    {"Weapon 1: ", &key_w1, -130, -20, -60, -46, ACTION_BIND_WEAPON_1},
    {"Weapon 2: ", &key_w2, -130, -20, -41, -27, ACTION_BIND_WEAPON_1 + 1},
    {"Weapon 3: ", &key_w3, -130, -20, -22, -8, ACTION_BIND_WEAPON_1 + 2},
    {"Weapon 4: ", &key_w4, -130, -20, -3, 11, ACTION_BIND_WEAPON_1 + 3},
    {"Weapon 5: ", &key_w5, -130, -20, 16, 30, ACTION_BIND_WEAPON_1 + 4},
    {"Weapon 6: ", &key_w6, -130, -20, 35, 49, ACTION_BIND_WEAPON_1 + 5},
    {"Weapon 7: ", &key_w7, -130, -20, 54, 68, ACTION_BIND_WEAPON_1 + 6},
    {"Weapon 8: ", &key_w8, -130, -20, 73, 87, ACTION_BIND_WEAPON_1 + 7},
    {"Weapon 9: ", &key_w9, -130, -20, 92, 106, ACTION_BIND_WEAPON_1 + 8},
    {"Move Up: ", &key_up, 20, 130, -50, -36, ACTION_BIND_UP},
    {"Move Down: ", &key_down, 20, 130, -31, -17, ACTION_BIND_DOWN},
    {"Move Left: ", &key_left, 20, 130, -12, 2, ACTION_BIND_LEFT},
    {"Move Right: ", &key_right, 20, 130, 7, 21, ACTION_BIND_RIGHT},
    {"Run: ", &key_run, 20, 130, 26, 40, ACTION_BIND_RUN},
    {"Jump: ", &key_jump, 20, 130, 45, 59, ACTION_BIND_JUMP},
    {"Reload: ", &key_reload, 20, 130, 64, 78, ACTION_BIND_RELOAD},
};

// The key variable each binding action captures into.
int32_t* const BIND_TARGETS[] = {
    &key_up, &key_down, &key_left, &key_right, &key_reload, &key_jump, &key_run, // 23 .. 29
    &key_w1, &key_w2,   &key_w3,   &key_w4,    &key_w5,     &key_w6,   &key_w7,  // 30 .. 36
    &key_w8, &key_w9,   &key_w10,                                                // 37 .. 39
};

// The order update looks for the shown menu.
const int UPDATE_ORDER[MENU_COUNT] = {
    MENU_MAIN, MENU_SOUND, MENU_PAUSED,  MENU_SOUND_PAUSED, MENU_RESUME_LEVEL, MENU_QUIT_PAUSED,
    MENU_QUIT, MENU_VIDEO, MENU_ENDLESS, MENU_CONTROLS,     MENU_GAME_OPTIONS};

// Allegro's name of a key code; it asks the keyboard driver, so only with a keyboard installed.
std::string keyName(int32_t code) {
    // Out-of-range codes or a missing keyboard driver give "(none)"; a code with no Allegro name
    // gives an empty name.
    if (code < 0 || code >= ALLEGRO_KEY_MAX || !al_is_keyboard_installed()) return "(none)";
    const char* name = al_keycode_to_name(code);
    return name ? name : "";
}

// Places cells left to right from (x0, y0), `pitchX` and `pitchY` apart, while x < limitX and
// y < limitY; each row starts again at x0.
struct GridWalk {
    int32_t x0, pitchX, limitX, pitchY, limitY;
    int32_t x, y;
    GridWalk(int32_t startX, int32_t startY, int32_t px, int32_t py, int32_t lx, int32_t ly)
        : x0(startX), pitchX(px), limitX(lx), pitchY(py), limitY(ly), x(startX), y(startY) {
        // Without this check, a start at or past limitX would still place one cell at x0 on every
        // row, since advance only wraps after moving.
        if (x >= limitX) y = limitY; // not even one column
    }
    bool full() const { return y >= limitY; }
    void advance() {
        // For a level grid (start 20, pitch 37) with bufW 320 and limitX 283, cells fall at 20,
        // 57, ... 242, 279. Then 316 reaches the limit, so the walk restarts at x 20 one row down.
        x += pitchX;
        if (x >= limitX) {
            x = x0;
            y += pitchY;
        }
    }
};

// Resume-grid filter: the endless flag is ignored and only cut-scene entries pass.
bool offeredForResume(int kind, bool) {
    return kind == STORY_CUTSCENE;
}
// Endless-grid filter: only level entries marked endless in the story list.
bool offeredForEndless(int kind, bool endless) {
    return kind == STORY_LEVEL && endless;
}
} // namespace

std::string optionLabel(const char* text, bool on) {
    // "Camera Shake: " with true gives "Camera Shake: Enabled"; every option button and the
    // buzzwords button are labelled through this.
    return std::string(text) + (on ? "Enabled" : "Disabled");
}

void MenuManager::setup(ALLEGRO_BITMAP* bg, ALLEGRO_BITMAP* bg2, ALLEGRO_BITMAP* bg3,
                        ALLEGRO_BITMAP* bgMain) {
    // Every menu is built but none is shown; active stays false until show.
    active = false;
    menuBackground = bg;
    menuBackground2 = bg2;
    menuBackground3 = bg3;
    menuBackground_main = bgMain;

    Menu& main = menus[MENU_MAIN];
    main.cleanup();
    // The empty title gives the main menu the version-text layout in Menu::draw.
    main.setup(menuBackground_main, "");
    for (const Row& r : MAIN_ROWS)
        main.addButton(menuX, menuY + r.top, menuX + 120, menuY + r.bottom, r.text, r.action);

    buildSoundMenu(MENU_SOUND, ACTION_SOUND_OK);
    buildSoundMenu(MENU_SOUND_PAUSED, ACTION_SOUND_OK_PAUSED);

    Menu& paused = menus[MENU_PAUSED];
    paused.cleanup();
    paused.setup(menuBackground3, "Paused");
    for (const Row& r : PAUSED_ROWS)
        paused.addButton(menuX, menuY + r.top, menuX + 120, menuY + r.bottom, r.text, r.action);

    // The two quit menus differ only in where Cancel leads: the main menu or the pause menu.
    for (int id : {MENU_QUIT_PAUSED, MENU_QUIT}) {
        Menu& quit = menus[id];
        quit.cleanup();
        quit.setup(menuBackground3, "Are you sure you want to quit?");
        quit.addButton(menuX, menuY - 50, menuX + 120, menuY - 36, "OK", ACTION_QUIT_CONFIRM);
        quit.addButton(menuX, menuY - 32, menuX + 120, menuY - 18, "Cancel",
                       id == MENU_QUIT ? ACTION_CANCEL_TO_MAIN : ACTION_QUIT_CANCEL_PAUSED);
    }

    // These builds copy the current story entries, screen modes, settings and key names into
    // labels, so later changes show only after the matching build runs again.
    buildVideoMenu();
    buildResumeLevelMenu();
    buildEndlessMenu();
    buildGameOptionsMenu();
    buildControlsMenu();
}

void MenuManager::buildSoundMenu(int id, int okAction) {
    Menu& m = menus[id];
    m.cleanup();
    m.setup(menuBackground2, "Sound Setup");
    // The sliders start at the sound manager's volumes; later drags change those volumes directly
    // inside Menu::draw.
    m.addSlider(menuX + 60, menuY - 50, menuX + 120, menuY - 36, "Effects Volume", SLIDER_EFFECTS,
                soundManager.effects_vol);
    m.addSlider(menuX + 60, menuY - 32, menuX + 120, menuY - 18, "Music Volume", SLIDER_MUSIC,
                soundManager.music_vol);
    // The buzzwords button exists on both sound menus, so handleAction relabels both when it is
    // toggled.
    m.addButton(menuX, menuY - 14, menuX + 120, menuY,
                optionLabel(BUZZWORDS_LABEL, userState.buzzwordsEnabled), ACTION_TOGGLE_BUZZWORDS);
    m.addButton(menuX, menuY + 4, menuX + 120, menuY + 18, "OK", okAction);
}

void MenuManager::buildGameOptionsMenu() {
    std::cout << " building game options menu...\n";
    Menu& m = menus[MENU_GAME_OPTIONS];
    m.cleanup();
    m.setup(menuBackground2, "Game Options");
    for (const OptionRow& r : OPTION_ROWS)
        m.addButton(menuX - 20, menuY + r.top, menuX + 140, menuY + r.bottom,
                    optionLabel(r.label, userState.*r.option), r.action);
    // The difficulty row follows the five option rows at the same 19-pixel pitch, with "OK" below
    // it.
    m.addButton(menuX - 20, menuY + 45, menuX + 140, menuY + 59,
                std::string(DIFFICULTY_LABEL) + difficultyName(userState.difficulty),
                ACTION_CYCLE_DIFFICULTY);
    m.addButton(menuX - 20, menuY + 64, menuX + 140, menuY + 78, "OK", ACTION_GAME_OPTIONS_OK);
}

void MenuManager::buildLevelGrid(int id, const char* title, int action, int last,
                                 bool (*offered)(int kind, bool endless)) {
    Menu& m = menus[id];
    m.cleanup();
    m.setup(menuBackground, title);
    // Grid cells are 37 pixels apart and hold 32-pixel icon buttons. The grid starts at (20, 50)
    // and stops 37 pixels short of the right and bottom edges.
    GridWalk cell(20, 50, 37, 37, bufW - 37, bufH - 37);
    // The walk stops at the last entry asked for, at the end of the story slots, or when the grid
    // is full, and entries left after that get no button. With an empty story (maxLoadedLevels -1)
    // only Cancel is added.
    for (int i = 0; i <= last && i < STORY_SLOTS && !cell.full(); ++i) {
        const LevelEntry& e = levelManager.entries[i];
        if (!offered(e.kind, e.endless)) continue;
        // The button reports the story index plus one and is enabled only for reached entries, so
        // locked ones draw dimmed with the lock mark and never report a click.
        m.addButton(cell.x, cell.y, cell.x + 32, cell.y + 32, "   " + e.name, action, e.unlocked, e.icon,
                    i + 1);
        cell.advance();
    }
    m.addButton(bufW - 100, bufH - 40, bufW - 30, bufH - 26, "Cancel", ACTION_CANCEL_TO_MAIN);
}

void MenuManager::buildResumeLevelMenu() {
    std::cout << " building resume level menu....\n";
    buildLevelGrid(MENU_RESUME_LEVEL, "Resume Level", ACTION_PICK_RESUME_LEVEL, levelManager.maxLoadedLevels,
                   offeredForResume);
    std::cout << " done rebuilding resume level menu.\n";
}

void MenuManager::buildEndlessMenu() {
    // The last story entry is never offered.
    buildLevelGrid(MENU_ENDLESS, "Endless Mode", ACTION_PICK_ENDLESS_LEVEL, levelManager.maxLoadedLevels - 1,
                   offeredForEndless);
    std::cout << " done rebuilding ENDLESS level menu.\n";
}

void MenuManager::buildVideoMenu() {
    Menu& m = menus[MENU_VIDEO];
    m.cleanup();
    m.setup(menuBackground, "Video Setup");
    // Windowed modes fill from y 70 and fullscreen modes from menuY + 50, both in 55 by 27 cells
    // holding 50 by 22 buttons.
    GridWalk windowed(20, 70, 55, 27, bufW - 55, bufH - 27);
    GridWalk fullscreen(20, menuY + 50, 55, 27, bufW - 55, bufH - 27);
    for (bool full : {false, true}) {
        GridWalk& cell = full ? fullscreen : windowed;
        for (const ScreenMode& mode : screenModes) {
            if (mode.fullscreen != full) continue;
            // A full grid ends that kind of mode; its remaining modes get no button.
            if (cell.full()) break;
            m.addButton(cell.x, cell.y, cell.x + 50, cell.y + 22,
                        std::to_string(mode.width) + "x" + std::to_string(mode.height),
                        ACTION_PICK_VIDEO_MODE, true, nullptr, mode.index);
            cell.advance();
        }
    }
    m.addButton(bufW - 100, bufH - 40, bufW - 30, bufH - 26, "Back", ACTION_VIDEO_BACK);
}

void MenuManager::buildControlsMenu() {
    Menu& m = menus[MENU_CONTROLS];
    m.cleanup();
    m.setup(menuBackground, "Controls Setup");
    for (const BindRow& r : BIND_ROWS)
        m.addButton(menuX + r.left, menuY + r.top, menuX + r.right, menuY + r.bottom,
                    r.label + keyName(*r.key), r.action);
    std::cout << "DONE setting up menu menuKeyboard\n";
    m.addButton(menuX + 20, menuY + 83, menuX + 130, menuY + 97, "OK", ACTION_CONTROLS_OK);
}

void MenuManager::show(int id) {
    active = true;
    // active is set even for an out-of-range id, and the visibility then stays as it was.
    if (id < 0 || id >= MENU_COUNT) return;
    for (int i = 0; i < MENU_COUNT; ++i)
        menus[i].visible = (i == id);
}

void MenuManager::hide() {
    for (Menu& m : menus)
        m.hide();
    active = false;
}

std::pair<float, float> MenuManager::update() {
    if (!active) return {-1.0f, -1.0f};
    // The first visible menu in UPDATE_ORDER is drawn and handled. After show only one is visible,
    // so each call draws at most one menu.
    for (int id : UPDATE_ORDER)
        if (menus[id].visible) return handleAction(id);
    return {-1.0f, -1.0f};
}

void MenuManager::toggleOption(bool& option, int action, const char* label) {
    // The flag is flipped through the reference, then the options-menu button carrying the same
    // action id is relabelled and redrawn.
    option = !option;
    menus[MENU_GAME_OPTIONS].setButtonText(action, optionLabel(label, option));
}

void MenuManager::cycleDifficulty() {
    int& d = userState.difficulty;
    // The difficulty steps from Easy to Normal, Hard and Impossible, then wraps back to Easy. Any
    // value outside that range also becomes Easy, which keeps the table index below valid. For
    // example, Hard goes to Impossible, and that turns both fire and molotov damage on.
    d = (d >= DIFFICULTY_EASY && d < DIFFICULTY_IMPOSSIBLE) ? d + 1 : DIFFICULTY_EASY;
    Menu& m = menus[MENU_GAME_OPTIONS];
    m.setButtonText(ACTION_CYCLE_DIFFICULTY, std::string(DIFFICULTY_LABEL) + difficultyName(d));
    userState.fireDamageEnabled = DIFFICULTY_DEFAULTS[d].fireDamage;
    userState.molitovDamageEnabled = DIFFICULTY_DEFAULTS[d].molitovDamage;
    m.setButtonText(ACTION_TOGGLE_FIRE_DAMAGE,
                    optionLabel(OPTION_ROWS[0].label, userState.fireDamageEnabled));
    m.setButtonText(ACTION_TOGGLE_MOLITOV_DAMAGE,
                    optionLabel(OPTION_ROWS[1].label, userState.molitovDamageEnabled));
}

std::pair<float, float> MenuManager::handleAction(int id) {
    std::pair<float, float> clicked = menus[id].draw();
    // Ids and values come back as floats and are truncated before use as an action code and value.
    float code = std::trunc(clicked.first);
    float value = std::trunc(clicked.second);
    // Cases that only move between menus leave this at (-1, -1); only actions the caller must
    // carry out return a code.
    std::pair<float, float> result{-1.0f, -1.0f};
    int action = static_cast<int>(code);
    switch (action) {
    case ACTION_START_NEW_GAME:
    case ACTION_PICK_RESUME_LEVEL:
        hide();
        // The value is the story index plus one for a grid pick, or 0 for Start New Game, the
        // default button value.
        result = {code, value};
        break;
    case ACTION_OPEN_RESUME_LEVEL:
        show(MENU_RESUME_LEVEL);
        break;
    case ACTION_OPEN_SOUND:
        show(MENU_SOUND);
        break;
    case ACTION_DOWNLOAD_SOUNDTRACK:
        result = {code, -1.0f};
        break;
    case ACTION_OPEN_QUIT:
        show(MENU_QUIT);
        break;
    case ACTION_SOUND_OK:
        userState.save();
        show(MENU_MAIN);
        break;
    case ACTION_RESUME:
    case ACTION_QUIT_CONFIRM:
        hide();
        result = {code, -1.0f};
        break;
    case ACTION_OPEN_QUIT_PAUSED:
        show(MENU_QUIT_PAUSED);
        break;
    case ACTION_QUIT_CANCEL_PAUSED:
        show(MENU_PAUSED);
        break;
    case ACTION_CANCEL_TO_MAIN:
        show(MENU_MAIN);
        break;
    case ACTION_QUIT_TO_MAIN:
        show(MENU_MAIN);
        result = {code, value};
        break;
    case ACTION_SOUND_OK_PAUSED:
        userState.save();
        show(MENU_PAUSED);
        break;
    case ACTION_OPEN_SOUND_PAUSED:
        show(MENU_SOUND_PAUSED);
        break;
    case ACTION_TOGGLE_BUZZWORDS:
        userState.buzzwordsEnabled = !userState.buzzwordsEnabled;
        // Both sound menus carry this button, so both labels are updated whichever one was
        // clicked.
        menus[MENU_SOUND].setButtonText(action, optionLabel(BUZZWORDS_LABEL, userState.buzzwordsEnabled));
        menus[MENU_SOUND_PAUSED].setButtonText(action,
                                               optionLabel(BUZZWORDS_LABEL, userState.buzzwordsEnabled));
        break;
    case ACTION_OPEN_VIDEO:
        show(MENU_VIDEO);
        result = {code, -1.0f};
        break;
    case ACTION_PICK_VIDEO_MODE:
        std::cout << "VIDEO MODE SWITCH TO: " << value << "\n";
        hide();
        result = {code, value};
        break;
    case ACTION_VIDEO_BACK:
        userState.saveScreenConfig();
        show(MENU_MAIN);
        break;
    case ACTION_OPEN_CONTROLS:
        show(MENU_CONTROLS);
        result = {code, value};
        break;
    case ACTION_CONTROLS_OK:
        // A capture still pending ends with the menu, so no later key is bound by surprise.
        waitingForKey = false;
        keyToBind = nullptr;
        show(MENU_MAIN);
        result = {code, -1.0f};
        break;
    case ACTION_OPEN_GAME_OPTIONS:
        show(MENU_GAME_OPTIONS);
        result = {code, -1.0f};
        break;
    case ACTION_GAME_OPTIONS_OK:
        show(MENU_MAIN);
        result = {code, -1.0f};
        break;
    case ACTION_TOGGLE_AUTO_RELOAD:
    case ACTION_TOGGLE_CAMERA_SHAKE:
    case ACTION_TOGGLE_INDICATORS:
    case ACTION_TOGGLE_MOLITOV_DAMAGE:
    case ACTION_TOGGLE_FIRE_DAMAGE:
        // The row whose action matches decides which UserState flag flips and which label is
        // written.
        for (const OptionRow& r : OPTION_ROWS)
            if (r.action == action) toggleOption(userState.*r.option, action, r.label);
        break;
    case ACTION_CYCLE_DIFFICULTY:
        cycleDifficulty();
        break;
    case ACTION_PICK_ENDLESS_LEVEL:
        // endlessMode is set here, then the pick is returned like a resume pick, with the story
        // index plus one as its value.
        endlessMode = true;
        hide();
        result = {code, value};
        break;
    case ACTION_OPEN_ENDLESS:
        show(MENU_ENDLESS);
        break;
    default:
        // For key-binding buttons, the action minus ACTION_BIND_UP indexes BIND_TARGETS, so that
        // table must list the key variables in action-code order. The chosen variable waits in
        // keyToBind while waitingForKey shows the capture box.
        if (action >= ACTION_BIND_UP && action <= ACTION_BIND_WEAPON_10) {
            keyToBind = BIND_TARGETS[action - ACTION_BIND_UP];
            waitingForKey = true;
        }
        break;
    }
    return result;
}

void MenuManager::cleanup() {
    // Every menu's canvas is released and its items removed, so setup must run again before any
    // menu can be drawn.
    for (Menu& m : menus)
        m.cleanup();
    active = false;
}
