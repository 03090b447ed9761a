#include "frontend/MenuManager.h"

#include "core/Globals.h"

namespace {
// Action codes handled inside the menus.
enum : int {
    ACTION_OPEN_QUIT = 4,
    ACTION_OPEN_QUIT_PAUSED = 9,
    ACTION_QUIT_CANCEL_PAUSED = 11,
    ACTION_CANCEL_TO_MAIN = 12,
};
} // namespace

void MenuManager::setup(ALLEGRO_BITMAP* bg, ALLEGRO_BITMAP* bg2, ALLEGRO_BITMAP* bg3,
                        ALLEGRO_BITMAP* bgMain) {
    active = false;
    menuBackground = bg;
    menuBackground2 = bg2;
    menuBackground3 = bg3;
    menuBackground_main = bgMain;
    ALLEGRO_BITMAP* backgrounds[MENU_COUNT] = {bgMain, bg2, bg, bg3, bg3, bg3, bg2, bg, bg2, bg, bg};
    const char* titles[MENU_COUNT] = {"",
                                      "Sound Setup",
                                      "Resume Level",
                                      "Paused",
                                      "Are you sure you want to quit?",
                                      "Are you sure you want to quit?",
                                      "Sound Setup",
                                      "Video Setup",
                                      "Game Options",
                                      "Controls Setup",
                                      "Endless Mode"};
    for (int i = 0; i < MENU_COUNT; ++i)
        menus[i].setup(backgrounds[i], titles[i]);

    Menu& main = menus[MENU_MAIN];
    main.addButton(menuX, menuY - 60, menuX + 120, menuY - 46, "Start New Game", ACTION_START_NEW_GAME);
    main.addButton(menuX, menuY + 84, menuX + 120, menuY + 98, "Quit", ACTION_OPEN_QUIT);

    Menu& paused = menus[MENU_PAUSED];
    paused.addButton(menuX, menuY - 50, menuX + 120, menuY - 36, "Resume", ACTION_RESUME);
    paused.addButton(menuX, menuY - 14, menuX + 120, menuY, "Quit Morvane", ACTION_OPEN_QUIT_PAUSED);
    paused.addButton(menuX, menuY + 4, menuX + 120, menuY + 18, "Quit to Main Menu", ACTION_QUIT_TO_MAIN);

    for (int id : {MENU_QUIT_PAUSED, MENU_QUIT}) {
        menus[id].addButton(menuX, menuY - 50, menuX + 120, menuY - 36, "OK", ACTION_QUIT_CONFIRM);
        menus[id].addButton(menuX, menuY - 32, menuX + 120, menuY - 18, "Cancel",
                            id == MENU_QUIT ? ACTION_CANCEL_TO_MAIN : ACTION_QUIT_CANCEL_PAUSED);
    }
}

void MenuManager::show(int id) {
    active = true;
    if (id < 0 || id >= MENU_COUNT) return;
    for (int i = 0; i < MENU_COUNT; ++i)
        menus[i].visible = (i == id);
}

void MenuManager::hide() {
    for (Menu& m : menus)
        m.visible = false;
    active = false;
}

std::pair<float, float> MenuManager::update() {
    if (!active) return {-1.0f, -1.0f};
    const int order[MENU_COUNT] = {MENU_MAIN,         MENU_SOUND,       MENU_PAUSED,      MENU_SOUND_PAUSED,
                                   MENU_RESUME_LEVEL, MENU_QUIT_PAUSED, MENU_QUIT,        MENU_VIDEO,
                                   MENU_ENDLESS,      MENU_CONTROLS,    MENU_GAME_OPTIONS};
    for (int id : order)
        if (menus[id].visible) return handleAction(id);
    return {-1.0f, -1.0f};
}

std::pair<float, float> MenuManager::handleAction(int id) {
    std::pair<float, float> r = menus[id].draw();
    switch (static_cast<int>(r.first)) {
    case ACTION_OPEN_QUIT:
        show(MENU_QUIT);
        break;
    case ACTION_OPEN_QUIT_PAUSED:
        show(MENU_QUIT_PAUSED);
        break;
    case ACTION_QUIT_CANCEL_PAUSED:
        show(MENU_PAUSED);
        break;
    case ACTION_CANCEL_TO_MAIN:
    case ACTION_QUIT_TO_MAIN:
        show(MENU_MAIN);
        break;
    default:
        break;
    }
    return r;
}

void MenuManager::cleanup() {
    for (Menu& m : menus)
        m.cleanup();
    active = false;
}
