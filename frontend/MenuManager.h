#pragma once
// The eleven menus and the actions of their items.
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

// Action codes that reach main as menu results.
enum MenuAction {
    ACTION_START_NEW_GAME = 0,
    ACTION_DOWNLOAD_SOUNDTRACK = 3,
    ACTION_PICK_RESUME_LEVEL = 7,
    ACTION_RESUME = 8,
    ACTION_QUIT_CONFIRM = 10,
    ACTION_QUIT_TO_MAIN = 14,
    ACTION_PICK_VIDEO_MODE = 19,
    ACTION_CONTROLS_OK = 22,
    ACTION_GAME_OPTIONS_OK = 41,
    ACTION_PICK_ENDLESS_LEVEL = 48,
};

class MenuManager {
  public:
    virtual ~MenuManager() {}
    Menu menus[MENU_COUNT]; // indexed by MenuId
    ALLEGRO_BITMAP* menuBackground = nullptr;
    ALLEGRO_BITMAP* menuBackground2 = nullptr;
    ALLEGRO_BITMAP* menuBackground3 = nullptr;
    ALLEGRO_BITMAP* menuBackground_main = nullptr;
    bool active = false;

    void setup(ALLEGRO_BITMAP* bg, ALLEGRO_BITMAP* bg2, ALLEGRO_BITMAP* bg3, ALLEGRO_BITMAP* bgMain);
    void show(int id);
    void hide();
    // (code, value) of the clicked item; (-1, -1) when nothing was clicked.
    std::pair<float, float> update();
    // Draws menu `id`, acts on its click inside the menus and returns the click.
    std::pair<float, float> handleAction(int id);
    void buildResumeLevelMenu() {}
    void buildControlsMenu() {}
    void cleanup();
};
