#pragma once
// The heads-up display and the game's own mouse cursor.
#include <allegro5/allegro.h>

class UI {
public:
    virtual ~UI() {}
    ALLEGRO_BITMAP* sheet = nullptr; // "UI.png", not owned
    void setup(ALLEGRO_BITMAP* uiSheet) { sheet = uiSheet; }
    void cleanup() { sheet = nullptr; }
};
