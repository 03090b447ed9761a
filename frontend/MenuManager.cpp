#include "frontend/MenuManager.h"

void MenuManager::setup(ALLEGRO_BITMAP* bg, ALLEGRO_BITMAP* bg2, ALLEGRO_BITMAP* bg3, ALLEGRO_BITMAP* bgMain) {
    active = false;
    menuBackground = bg;
    menuBackground2 = bg2;
    menuBackground3 = bg3;
    menuBackground_main = bgMain;
    ALLEGRO_BITMAP* backgrounds[MENU_COUNT] = {bgMain, bg2, bg, bg3, bg3, bg3, bg2, bg, bg2, bg, bg};
    for (int i = 0; i < MENU_COUNT; ++i) menus[i].setup(backgrounds[i], "");
}

void MenuManager::show(int id) {
    active = true;
    if (id < 0 || id >= MENU_COUNT) return;
    for (int i = 0; i < MENU_COUNT; ++i) menus[i].visible = (i == id);
}

void MenuManager::hide() {
    for (Menu& m : menus) m.visible = false;
    active = false;
}

std::pair<float, float> MenuManager::update() {
    if (!active) return {-1.0f, -1.0f};
    for (Menu& m : menus) {
        if (m.visible) {
            m.draw();
            return {-1.0f, -1.0f};
        }
    }
    return {-1.0f, -1.0f};
}

void MenuManager::cleanup() {
    for (Menu& m : menus) m.cleanup();
    active = false;
}
