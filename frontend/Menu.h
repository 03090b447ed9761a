#pragma once
// One menu: a background, a title and its items.
#include <allegro5/allegro.h>

#include <string>

class Menu {
public:
    virtual ~Menu() {}
    ALLEGRO_BITMAP* background = nullptr; // not owned
    std::string title;
    bool visible = false;
    void setup(ALLEGRO_BITMAP* bg, const std::string& t) {
        background = bg;
        title = t;
    }
    // Draws the menu into the back buffer and stretches it over the display.
    void draw();
    void cleanup() { visible = false; }
};
