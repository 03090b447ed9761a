#pragma once
// The one blast animation of a level: a landed molotov or an exploding car starts it at a point;
// a new start while it plays moves it there and restarts it, so at most one blast shows.
#include <allegro5/allegro.h>

#include <cstdint>

#include "core/Tween.h"

class Explosion {
  public:
    virtual ~Explosion() {}
    int32_t cellX = 0, cellY = 0; // the cell in whose pass it is drawn
    float frame = 0;              // 0 .. 10.9
    int32_t lastFrame = -1;       // the frame last copied into frameBitmap
    Tween tween{};
    ALLEGRO_BITMAP* frameBitmap = nullptr; // 80 by 102, the current frame, owned
    ALLEGRO_BITMAP* sheet = nullptr;       // "explosion01.png": frame n at (80n, 0, 80, 102), borrowed
    bool running = false;

    static constexpr int FRAME_W = 80, FRAME_H = 102;

    void setup(ALLEGRO_BITMAP* explosionSheet);
    // Restarts the blast standing on the cell of world point (x, y).
    void start(int x, int y);
    // Advances the frame clock; copies a new frame only when the whole frame number changes.
    // Leaves frameBitmap as the drawing target with the copying blender.
    void update();
    void cleanup();
};
