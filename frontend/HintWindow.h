#pragma once
// The sliding message panel of a level (objectives and hints). While it is visible the level's
// tick is paused.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include <string>

class HintWindow {
  public:
    virtual ~HintWindow() {}
    bool visible = false;
    bool opening = false, closing = false;

    void setup(const std::string& text, ALLEGRO_FONT* font) { (void)text, (void)font; }
    void show() {}
    void update() {}
    void draw() {}
    bool click(int x, int y) {
        (void)x, (void)y;
        return false;
    }
    // Releases the panel and leaves it hidden.
    void cleanup() { visible = opening = closing = false; }
};
