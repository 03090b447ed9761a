#pragma once
// The one blast animation of a level.
#include <allegro5/allegro.h>

#include <cstdint>

class Explosion {
  public:
    virtual ~Explosion() {}
    int32_t cellX = 0, cellY = 0;          // the cell it is drawn in
    ALLEGRO_BITMAP* frameBitmap = nullptr; // the current frame, owned
    ALLEGRO_BITMAP* sheet = nullptr;       // "explosion01.png", owned by the level
    bool running = false;

    void setup(ALLEGRO_BITMAP* explosionSheet) {
        sheet = explosionSheet;
        running = false;
    }
    void start(int x, int y) { (void)x, (void)y; }
    void update() {}
    void cleanup() {
        if (frameBitmap) al_destroy_bitmap(frameBitmap);
        frameBitmap = nullptr;
        sheet = nullptr;
        running = false;
    }
};
