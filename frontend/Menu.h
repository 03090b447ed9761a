#pragma once
// One menu screen: a background, a title and its buttons. Drawing and the mouse poll happen in
// one call, which returns the clicked button's (id, value).
#include <allegro5/allegro.h>

#include <string>
#include <utility>
#include <vector>

struct MenuButton {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // back-buffer pixels
    std::string text;
    int id = -1;
    float value = 0;
};

class Menu {
  public:
    virtual ~Menu() {}
    std::string title;
    ALLEGRO_BITMAP* background = nullptr; // not owned
    bool visible = false;
    std::vector<MenuButton> buttons;

    void setup(ALLEGRO_BITMAP* bg, const std::string& t);
    void addButton(int x1, int y1, int x2, int y2, const std::string& text, int id, float value = 0);
    // Draws the menu into the back buffer, stretches it over the display and returns the
    // clicked button's (id, value), or (-1, -1).
    std::pair<float, float> draw();
    void cleanup();
};
