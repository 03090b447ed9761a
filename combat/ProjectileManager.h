#pragma once
// Projectiles: everything that flies through a level (bottles, flames, missiles, puke, gibs,
// knocked-off tiles, foam), the pool records and their manager.
//
// Pool: 150 records (projectilePool). A new projectile takes the first inactive slot after the
// one handed out last (curProjectile), that slot itself tested last; when all 150 fly, the launch
// is refused silently and curProjectile stays. The manager keeps the slots in flight in launch
// order; a projectile that lands is released and dropped from that list in the same tick.
// A released projectile stays registered in its last cell; the slot's next flight unregisters it
// at its first move, so readers of a cell skip inactive slots.
#include <allegro5/allegro.h>

#include <cstdint>
#include <list>

#include "core/Tween.h"

constexpr int PROJECTILE_POOL_SIZE = 150;

enum ProjectileType {
    PROJ_MOLITOV = 0,
    PROJ_BOSS_SHOT_1 = 1,
    PROJ_FLAME = 2,
    PROJ_BOSS_SHOT_3 = 4,
    PROJ_BOSS_SHOT_7 = 5,
    PROJ_PUKE_1 = 7,
    PROJ_PUKE_2 = 8,
    PROJ_PUKE_3 = 9,
    PROJ_BOSS_SHOT_8 = 10,
    PROJ_BOSS_SHOT_2A = 11,
    PROJ_BOSS_SHOT_2B = 12,
    PROJ_BOSS_SHOT_2C = 13,
    PROJ_BOSS_SHOT_9 = 14,
    PROJ_SPAWN_ZOMBIE = 15,
    PROJ_BOSS_SHOT_10 = 16,
    PROJ_BONUS_SHOT = 17,
    PROJ_GIB = 18,
    PROJ_FOAM = 20,
    PROJ_MEETING_THROW = 21,
    PROJ_DUDE_PUKE_1 = 22,
    PROJ_DUDE_PUKE_2 = 23,
    PROJ_DUDE_PUKE_3 = 24,
    PROJ_KNOCKED_TILE = 25,
};
constexpr int PROJECTILE_TYPE_COUNT = 26; // 3, 6 and 19 are not used and are refused

// How one projectile type flies and looks.
struct ProjectileKind {
    bool used;        // a type the game fires
    float speed;      // factor on the caller's ground speed
    float jitter;     // each ground axis gets a random shift in [-jitter, jitter]
    bool spins;       // the tween drives the angle (rotating sprite) instead of the frame
    bool randomStart; // the frame tween starts at 3r instead of 0
    float tweenEnd;   // last frame value (spinning types draw their own end)
    int32_t tweenMs;  // tween duration
    bool loop;        // the frame tween loops
    int32_t w, h;     // frame size
    int32_t offX, offY;
    int32_t row; // source y of the frames in the sheet
};
extern const ProjectileKind PROJECTILE_KINDS[PROJECTILE_TYPE_COUNT];

class Projectile {
  public:
    virtual ~Projectile() {}
    float x = 0, y = 0, z = 0;    // world pixels; z is the height above the floor
    float vx = 0, vy = 0, vz = 0; // pixels per second
    float angle = 0;              // rotation of the spinning types
    int32_t spriteRow = 0, spriteX = 0;
    bool gravity = false;
    int32_t type = 0;
    int32_t slot = 0;
    int32_t cellX = 0, cellY = 0;         // the cell it is registered in
    int32_t prevCellX = 0, prevCellY = 0; // its cell at the start of the previous move
    bool active = false;
    bool moved = false;               // a move has been committed in this flight
    ALLEGRO_BITMAP* bitmap = nullptr; // sheet; for gibs and the meeting throw an owned sub-bitmap
    bool ownsBitmap = false;
    ALLEGRO_BITMAP* canvas = nullptr; // the floor landings are stamped into
    int32_t spriteW = 16, spriteH = 16;
    int32_t drawOffsetX = 0, drawOffsetY = 0;
    int32_t objectIndex = 0; // tile id of a knocked-off tile
    float frame = 0;
    Tween tween{};

    // False (the record stays inactive) for an unused type or a knocked tile that names no
    // loaded tile definition.
    bool setup(int type, float x, float y, float z, float vx, float vy, float vz, bool gravity, int slot,
               ALLEGRO_BITMAP* sheet, ALLEGRO_BITMAP* canvas, int extra);
    void update();
    void move();
    void land();
    void release();
    void draw();
    // The cell a landing takes effect on.
    void landingCell(int32_t& col, int32_t& row) const;
};

class ProjectileManager {
  public:
    virtual ~ProjectileManager() {}
    std::list<int32_t> inFlight;          // slots in flight, in launch order
    ALLEGRO_BITMAP* canvas = nullptr;     // the level's floor, borrowed
    ALLEGRO_BITMAP* particles = nullptr;  // "particles.png", borrowed
    ALLEGRO_BITMAP* flameSheet = nullptr; // "fire02.png", borrowed

    void setup(ALLEGRO_BITMAP* floor, ALLEGRO_BITMAP* particleSheet, ALLEGRO_BITMAP* flame) {
        canvas = floor;
        particles = particleSheet;
        flameSheet = flame;
    }
    // Starts a projectile in a free slot. `piece` is the zombie sheet of a gib; `extra` the gib's
    // piece (0..3) or a knocked tile's id. Returns the slot, or -1 when refused.
    int addProjectile(int type, float x, float y, float z, float vx, float vy, float vz, bool gravity,
                      ALLEGRO_BITMAP* piece = nullptr, int extra = 0);
    void update();
    void cleanup();
};

extern int32_t curProjectile; // the slot handed out last
