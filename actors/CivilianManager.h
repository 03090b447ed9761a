#pragma once
// Civilians: the pool records and their manager.
// Pool: 40 records; a new civilian takes the first free slot after the one handed out last
// (curCivilian) and is refused when none is free.
#include <allegro5/allegro.h>

#include <cstdint>

constexpr int CIVILIAN_POOL_SIZE = 40;

struct Civilian {
    int32_t drawOffsetX = -16, drawOffsetY = -27;
    bool dying = false;
    int32_t slot = 0;
    bool active = false;
    float x = 0, y = 0, z = 0;
    int32_t cellX = 0, cellY = 0;
    bool trailing = false;  // follows the player's trail
    int32_t trailIndex = 0; // trail point it follows
    int32_t nextRetargetMs = 0;
    bool following = false; // recruited by the player

    void deactivate() { active = false; }
    // Is the line from cell (x, y) to the civilian clear?
    bool lineClear(int x, int y) {
        (void)x, (void)y;
        return false;
    }
    // A blow or a zombie's touch from world point (fromX, fromY).
    void hurt(int fromX, int fromY, int damage) { (void)fromX, (void)fromY, (void)damage; }
    void update() {}
    void updateTarget() {}
    void followStep() {}
    void draw() {}
};

class CivilianManager {
  public:
    virtual ~CivilianManager() {}
    ALLEGRO_BITMAP* floorCanvas = nullptr; // the level's floor, borrowed
    ALLEGRO_BITMAP* sheet = nullptr;       // "civilians.png", borrowed

    void setup(ALLEGRO_BITMAP* floor, ALLEGRO_BITMAP* civilianSheet);
    void startCivilian(int x, int y, int look, bool fromMap) { (void)x, (void)y, (void)look, (void)fromMap; }
    void cleanup();
    void removeCivilian(int slot);
};

extern int32_t curCivilian; // the slot handed out last
