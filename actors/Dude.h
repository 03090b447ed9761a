#pragma once
// The player character: the one global record `dude`.
//
// Movement works on the staggered grid: a step finds the cell nearest its target point, tests the
// collision diamonds of that cell and its neighbours, slides along blocked cells, steps up low
// heights, hops at middling ones and falls off ledges. The weapon in hand lives in `inventory`;
// attacks start in attack() and land at the weapon's hit frame inside update(), through the area
// hit (melee, blasts) or the beam hit (guns), or by releasing a projectile.
//
// Each frame update() composes the sprite into three frame bitmaps (legs, body, shadow) that the
// level frame draws; it leaves the drawing target on a frame bitmap and a copying or subtracting
// blender set, so the caller selects its own target and blender again.
#include <allegro5/allegro.h>

#include <cstdint>

#include "actors/Inventory.h"
#include "core/Tween.h"

constexpr int TRAIL_LENGTH = 100;
constexpr int HIT_ZOMBIES_MAX = 250;

struct TrailPoint {
    float x, y;
};

// A grid cell by column and row.
struct CellRef {
    int32_t col, row;
};

class Dude {
  public:
    int32_t size = 32;                            // frame bitmaps are size by size
    int32_t drawOffsetX = -16, drawOffsetY = -27; // sprite offset from the position
    int32_t attackRowY = 64;                      // first attack row of the weapon sheets
    bool alive = false;
    bool isHurt = false; // the hurt window runs: further damage is ignored
    int32_t hurtWindowMs = 500;
    int32_t hurtUntilMs = 0; // game-clock end of the hurt window
    float hurtFlash = 0;     // 0 .. hurtFlashMax, picks the hurt overlay frame
    int32_t hurtFlashMax = 10;
    float walkFrame = 0;
    float attackFrame = 0;
    int32_t reloadRowY = 128;     // first reload row of the handgun and uzi sheets
    int32_t shotsSinceReload = 0; // attacks made from the current clip
    bool reloading = false;
    TrailPoint trail[TRAIL_LENGTH] = {};              // breadcrumbs in world pixels, newest first
    int32_t lastWalkFrame = -1, lastAttackFrame = -1; // frames last composed; -1 forces a redraw
    float reloadFrame = 0;
    int32_t facing = 1; // 0/1 upper/lower sprite row; 2/3 the same mirrored
    bool running = false;
    bool airborne = false;
    bool attacking = false;
    bool hitDone = false; // the current attack has landed
    Inventory inventory;
    ALLEGRO_BITMAP* framesBitmap = nullptr; // legs and body, side by side, owned
    ALLEGRO_BITMAP* bodyBitmap = nullptr;   // composed frames: sub-bitmaps of framesBitmap, owned
    ALLEGRO_BITMAP* legsBitmap = nullptr;
    ALLEGRO_BITMAP* shadowBitmap = nullptr; // sub-bitmap of legsSheet, owned
    ALLEGRO_BITMAP* fistSheet = nullptr;    // sheets handed in by setup, not owned
    ALLEGRO_BITMAP* batSheet = nullptr;
    ALLEGRO_BITMAP* chainsawSheet = nullptr;
    ALLEGRO_BITMAP* legsSheet = nullptr;
    ALLEGRO_BITMAP* handgunSheet = nullptr;
    ALLEGRO_BITMAP* katanaSheet = nullptr;
    ALLEGRO_BITMAP* shotgunSheet = nullptr;
    ALLEGRO_BITMAP* molitovSheet = nullptr;
    ALLEGRO_BITMAP* flamethrowerSheet = nullptr;
    ALLEGRO_BITMAP* uziSheet = nullptr;
    float x = 0, y = 0;                    // world pixels
    float z = 0;                           // height above the floor
    float knockVX = 0, knockVY = 0;        // knock-back, pixels per second
    float vz = 0;                          // vertical speed
    float probeLeftX = 0, probeRightX = 0; // side probes of the last step
    float prevX = 0, prevY = 0;
    int32_t moving = 0;
    float walkSpeed = 80.0f, runSpeed = 120.0f; // pixels per second
    float speed = 0;                            // step of this frame
    int32_t gridX = 0, gridY = 0;
    int32_t health = 0;
    int32_t aimX = -1, aimY = -1;           // aim point in world pixels
    int32_t faceCellX = -1, faceCellY = -1; // cell to face
    Tween walkTween{}, attackTween{}, hurtTween{}, reloadTween{}, wobbleTween{};
    float wobble = 0;            // drunk sway
    int32_t knockbackBonus = 10; // added to the damage for the knock-back
    int32_t powerup = -1;        // running timed PowerupType, -1 none
    int32_t powerupEndMs = 0;
    bool drunk = false;
    int32_t hitZombies[HIT_ZOMBIES_MAX] = {}; // zombies one hit collects before damaging them
    int32_t hitZombieCount = 0;

    Dude();

    // ---- movement, health, frame (Dude.cpp) ----
    void setup(ALLEGRO_BITMAP* legs, ALLEGRO_BITMAP* fist, ALLEGRO_BITMAP* bat, ALLEGRO_BITMAP* chainsaw,
               ALLEGRO_BITMAP* handgun, ALLEGRO_BITMAP* katana, ALLEGRO_BITMAP* shotgun,
               ALLEGRO_BITMAP* molitov, ALLEGRO_BITMAP* flamethrower, ALLEGRO_BITMAP* uzi);
    void cleanup();
    // Puts the player on a cell's point; a cell outside the map is refused with a log line.
    void setGridPosition(int col, int row);
    void move(float dx, float dy);
    bool canMoveTo(int col, int row);
    void jump();
    void setAimPoint(int px, int py);
    void setMoveTarget(int col, int row);
    void hurt(int fromX, int fromY, int damage);
    void die();
    void update();

    // ---- combat (DudeCombat.cpp) ----
    void attack(int targetCol, int targetRow);
    void stopAttack();
    void reload();
    // Centre of a melee blow: reach pixels from the player toward the mouse (half on y).
    void reachPoint(float& outX, float& outY);
    void hitArea(int damage, float px, float py, int radius, bool ignite, bool skipCoverCheck = false);
    void rangedHit(int damage, int fromCol, int fromRow, int toCol, int toRow, int halfWidth);

    // ---- helpers ----
    // The cell and its staggered-grid neighbours that lie inside the map; returns the count.
    static int neighbours(int gx, int gy, CellRef out[9]);
    // Whether a point lies in a cell's collision diamond (half-width 9, half-height 5).
    static bool inCollisionDiamond(float px, float py, int sx, int sy);
    // Whether a point lies in a cell's tile diamond (half-width 8, half-height 4).
    static bool inTileDiamond(int px, int py, int sx, int sy);
    // Whether a cell higher than aboveHeight stands near the way between two cells: one of the nine
    // cells around a cell of the line, its point closer than withinPixels to the segment joining
    // the two cells' points. Both cells lie in the grid.
    static bool wallNearLine(int fromCol, int fromRow, int toCol, int toRow, int aboveHeight,
                             int withinPixels);
    // The damage factor of the running timed pickup.
    int damageMultiplier() const;
    bool hasPowerup(int type) const { return powerup == type; }
    // What update() runs at the hit frame: bonus projectiles, ammunition and the weapon's hit.
    void landHit();
    void composeFrames();
    ALLEGRO_BITMAP* weaponSheet(const InventoryItem& item) const;

  private:
    // One search of the slide: turns the step by sign * 0, 10, ... 170 degrees.
    struct SlideResult {
        CellRef cell;
        float stepX, stepY;
        int misses;
    };
    SlideResult slideSearch(float dx, float dy, float offset, float sign, const CellRef* cells, int count);
    void commitStep(float nx, float ny, int gx, int gy);
};
