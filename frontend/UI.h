#pragma once
// The heads-up display and the game's own mouse cursor.
#include <allegro5/allegro.h>

class UI {
  public:
    virtual ~UI() {}
    ALLEGRO_BITMAP* sheet = nullptr; // "UI.png", not owned
    void setup(ALLEGRO_BITMAP* uiSheet) { sheet = uiSheet; }
    void update() {}                    // redraws the bars from the game state
    void draw() {}                      // the bars and the cursor, onto the back buffer
    void drawCursor(ALLEGRO_BITMAP*) {} // the cursor onto a menu's canvas
    void cleanup() { sheet = nullptr; }
};
