#pragma once
// Flames: one looping clock shared by every flame of the level (burning cells, burning zombies,
// a burning boss); each flame adds its own phase so neighbours flicker out of step.
#include <allegro5/allegro.h>

#include "core/Tween.h"

class Fire {
  public:
    virtual ~Fire() {}
    float clock = 0; // 0 .. 33.9, one run in 2200 ms
    Tween tween{};
    ALLEGRO_BITMAP* sheet = nullptr; // "fire01.png": flame n at (20n, 0, 20, 20), borrowed

    static constexpr float CYCLE = 33.9f;

    void setup(ALLEGRO_BITMAP* fireSheet);
    void update();
    // The flame frame shown at world point (x, y) with a phase (0: the point's own x + y).
    int frameAt(int x, int y, int phase) const;
    // One flame standing on the world point (x, y).
    void draw(int x, int y, int phase);
    void cleanup() {}
};
