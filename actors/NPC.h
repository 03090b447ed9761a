#pragma once
// The friendly companion.
#include <allegro5/allegro.h>

#include <cstdint>

enum NpcKind { NPC_GROUNDSKEEPER = 0, NPC_SECURITY, NPC_SWAT };
constexpr int NPC_KIND_COUNT = 3;

class NPC {
  public:
    virtual ~NPC() {}
    bool present = false; // the companion is on this map
    int32_t drawOffsetX = -16, drawOffsetY = -24;
    int32_t targetZombie = -1; // zombie slot it attacks, -1 none
    int32_t nextTargetMs = 0;  // earliest time a new target may be picked
    bool nearDude = false;
    ALLEGRO_BITMAP* sheet = nullptr;       // the kind's image, owned by the level
    ALLEGRO_BITMAP* frameBitmap = nullptr; // the frame drawn by the level, owned
    int32_t kind = 0;
    float x = 0, y = 0, z = 0;
    int32_t cellX = 0, cellY = 0;

    // Places the companion on a cell of the map (outside the grid: refused with a log line).
    void setCell(int x, int y);
    void setup(ALLEGRO_BITMAP* npcSheet) { sheet = npcSheet; }
    void think() {}
    void update() {}
    void followPath() {}
    void attack() {}
    bool lineOfSight(int x, int y) {
        (void)x, (void)y;
        return false;
    }
    void cleanup() {
        if (frameBitmap) al_destroy_bitmap(frameBitmap);
        frameBitmap = nullptr;
        sheet = nullptr;
        present = false;
    }
};
