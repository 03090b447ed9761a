#pragma once
// The eleven menus of the front end and the actions of their items. One menu is shown at a time;
// MenuManager::update draws it, acts on its click (showing another menu, toggling an option,
// cycling the difficulty, starting a key capture, saving) and hands main the (code, value) pair
// of the clicks main acts on.
#include <allegro5/allegro.h>

#include <utility>

#include "frontend/Menu.h"

enum MenuId {
    MENU_MAIN = 0,
    MENU_SOUND = 1,
    MENU_RESUME_LEVEL = 2,
    MENU_PAUSED = 3,
    MENU_QUIT_PAUSED = 4,
    MENU_QUIT = 5,
    MENU_SOUND_PAUSED = 6,
    MENU_VIDEO = 7,
    MENU_GAME_OPTIONS = 8,
    MENU_CONTROLS = 9,
    MENU_ENDLESS = 10,
};
constexpr int MENU_COUNT = 11;

// The action code a button carries.
enum MenuAction {
    ACTION_START_NEW_GAME = 0,
    ACTION_OPEN_RESUME_LEVEL = 1,
    ACTION_OPEN_SOUND = 2,
    ACTION_DOWNLOAD_SOUNDTRACK = 3,
    ACTION_OPEN_QUIT = 4,
    ACTION_SOUND_OK = 5,
    ACTION_PICK_RESUME_LEVEL = 7,
    ACTION_RESUME = 8,
    ACTION_OPEN_QUIT_PAUSED = 9,
    ACTION_QUIT_CONFIRM = 10,
    ACTION_QUIT_CANCEL_PAUSED = 11,
    ACTION_CANCEL_TO_MAIN = 12,
    ACTION_QUIT_TO_MAIN = 14,
    ACTION_SOUND_OK_PAUSED = 15,
    ACTION_OPEN_SOUND_PAUSED = 16,
    ACTION_TOGGLE_BUZZWORDS = 17,
    ACTION_OPEN_VIDEO = 18,
    ACTION_PICK_VIDEO_MODE = 19,
    ACTION_VIDEO_BACK = 20,
    ACTION_OPEN_CONTROLS = 21,
    ACTION_CONTROLS_OK = 22,
    ACTION_BIND_UP = 23,
    ACTION_BIND_DOWN = 24,
    ACTION_BIND_LEFT = 25,
    ACTION_BIND_RIGHT = 26,
    ACTION_BIND_RELOAD = 27,
    ACTION_BIND_JUMP = 28,
    ACTION_BIND_RUN = 29,
    ACTION_BIND_WEAPON_1 = 30, // ... ACTION_BIND_WEAPON_9 = 38
    ACTION_BIND_WEAPON_10 = 39,
    ACTION_OPEN_GAME_OPTIONS = 40,
    ACTION_GAME_OPTIONS_OK = 41,
    ACTION_TOGGLE_AUTO_RELOAD = 42,
    ACTION_TOGGLE_CAMERA_SHAKE = 43,
    ACTION_TOGGLE_INDICATORS = 44,
    ACTION_TOGGLE_MOLITOV_DAMAGE = 45,
    ACTION_TOGGLE_FIRE_DAMAGE = 46,
    ACTION_CYCLE_DIFFICULTY = 47,
    ACTION_PICK_ENDLESS_LEVEL = 48,
    ACTION_OPEN_ENDLESS = 49,
};

class MenuManager {
  public:
    virtual ~MenuManager() {}
    Menu menus[MENU_COUNT];                    // indexed by MenuId; menus[MENU_CONTROLS] is the keyboard menu
    ALLEGRO_BITMAP* menuBackground = nullptr;  // "menu.png": level grids, video, controls
    ALLEGRO_BITMAP* menuBackground2 = nullptr; // "menu2.png": the sound menus, game options
    ALLEGRO_BITMAP* menuBackground3 = nullptr; // "menu3.png": pause and quit menus
    ALLEGRO_BITMAP* menuBackground_main = nullptr; // "menu_main.png": the main menu
    bool active = false;                           // some menu has been shown and not hidden since

    // Builds every menu (after the user state, the story list and the buffer size are settled).
    // Shows none.
    void setup(ALLEGRO_BITMAP* bg, ALLEGRO_BITMAP* bg2, ALLEGRO_BITMAP* bg3, ALLEGRO_BITMAP* bgMain);
    // Shows menu `id` and hides the others; any id sets `active`.
    void show(int id);
    void hide();
    // Runs the shown menu: (code, value) for main, (-1, -1) when nothing reaches it.
    std::pair<float, float> update();
    // Draws menu `id`, acts on its click and returns the result for main.
    std::pair<float, float> handleAction(int id);
    // Rebuilders, each leaving its menu hidden.
    void buildGameOptionsMenu();
    void buildResumeLevelMenu();
    void buildEndlessMenu();
    void buildVideoMenu();
    void buildControlsMenu();
    void cleanup();

  private:
    void buildSoundMenu(int id, int okAction);
    // The story entries up to `last` that `offered` accepts, as a grid of icon buttons.
    void buildLevelGrid(int id, const char* title, int action, int last,
                        bool (*offered)(int kind, bool endless));
    void toggleOption(bool& option, int action, const char* label);
    void cycleDifficulty();
};

// An option's label: the text followed by "Enabled" or "Disabled".
std::string optionLabel(const char* text, bool on);
