#pragma once
// Civilians: the pool records and their manager.
//
// Pool: 40 records in civilianPool. A new civilian takes the first free slot after the one handed
// out last (curCivilian), wrapping from 39 to 0, curCivilian itself tested last; with all 40 in
// use the start is refused with a log line and curCivilian stays. Cells list civilians by slot;
// a record taken out of play (rescued, baked, cleared) keeps its slot in its cell's list, and
// readers skip inactive records.
//
// A civilian stands where the map put it until the level tick recruits it (the player close by
// with a clear line); it then walks to the player and, once there, along the player's trail,
// trail point slot + 3 behind the newest, so that followers form a queue.
#include <allegro5/allegro.h>

#include <cstdint>

#include "core/Tween.h"

constexpr int CIVILIAN_POOL_SIZE = 40;
constexpr int CIVILIAN_LOOKS = 9; // looks 0..8: row pairs of "civilians.png"

struct Civilian {
    int32_t size = 32;                            // sprite cell size
    int32_t drawOffsetX = -16, drawOffsetY = -27; // sprite offset from the position
    int32_t deathStripX = 352;                    // x of death frame 0 in the sheet
    float walkFrame = 0;
    float deathFrame = 0;
    int32_t facing = 1; // bit 0: last move went down; bit 1: it went left (mirrored)
    bool dying = false;
    int32_t slot = 0;
    bool active = false;
    ALLEGRO_BITMAP* sheet = nullptr;       // "civilians.png", borrowed
    ALLEGRO_BITMAP* floorCanvas = nullptr; // the level's floor, borrowed
    int32_t look = 0;
    float x = 0, y = 0, z = 0;
    float prevX = 0, prevY = 0;
    int32_t moving = 0;
    float walkSpeed = 80.0f; // pixels per second
    float speed = 0;         // step of this frame
    int32_t cellX = 0, cellY = 0;
    bool trailing = false;  // reached the player once: targets come from the trail
    int32_t trailIndex = 0; // trail point it follows (newest = 0)
    int32_t targetX = 0, targetY = 0;
    int32_t nextRetargetMs = 0;
    int32_t retargetPeriodMs = 500;
    Tween walkTween{};
    Tween deathTween{};
    bool isHurt = false; // hurt window running: further hurts are ignored
    int32_t hurtWindowMs = 500;
    int32_t hurtUntilMs = 0;
    bool following = false; // recruited by the player (the level tick sets and clears it)
    float knockbackBase = 1.0f;
    float knockVX = 0, knockVY = 0; // pixels per second
    int32_t health = 100;

    void setup(int col, int row, int look, int slot, ALLEGRO_BITMAP* sheet, ALLEGRO_BITMAP* floor);
    void deactivate() { active = false; }
    // Is the line from cell (col, row), the player's, to the civilian clear?
    bool lineClear(int col, int row) const;
    void update();
    void updateTarget();
    void followStep();
    void move(float dx, float dy);
    // A zombie's contact: pushes, costs health, may start the death.
    void hurt(int fromX, int fromY, int damage);
    void die();
    void bakeCorpse();
    // Onto the current target, at the position less the camera.
    void draw() const;

  private:
    // Sheet cell of the current frame and whether it is mirrored.
    void frameSource(int& sx, int& sy, int& flags, bool lastDeathFrame) const;
};

class CivilianManager {
  public:
    virtual ~CivilianManager() {}
    ALLEGRO_BITMAP* floorCanvas = nullptr; // the level's floor, borrowed
    ALLEGRO_BITMAP* sheet = nullptr;       // "civilians.png", borrowed

    void setup(ALLEGRO_BITMAP* floor, ALLEGRO_BITMAP* civilianSheet);
    // Places a civilian of a look on a cell, or refuses with a log line (the flag has no effect).
    void startCivilian(int x, int y, int look, bool fromMap);
    void cleanup();
    void removeCivilian(int slot);
};

extern int32_t curCivilian; // the slot handed out last
