#pragma once
// Burning cells and their shared flame clock.
#include <allegro5/allegro.h>

class Fire {
  public:
    virtual ~Fire() {}
    float clock = 0;                 // flame frame clock
    ALLEGRO_BITMAP* sheet = nullptr; // "fire01.png", owned by the level

    void setup(ALLEGRO_BITMAP* fireSheet) { sheet = fireSheet; }
    void update() {}
    // One flame standing on the world point (x, y); phase shifts its frame.
    void draw(int x, int y, int phase) { (void)x, (void)y, (void)phase; }
    void cleanup() {}
};
