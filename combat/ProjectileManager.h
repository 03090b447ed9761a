#pragma once
// Projectiles: the pool records and their manager.
// Pool: 150 records; a new projectile takes the first free slot after the one used last and is
// refused when none is free.
#include <allegro5/allegro.h>

#include <cstdint>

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

class Projectile {
  public:
    virtual ~Projectile() {}
    float x = 0, y = 0, z = 0;
    int32_t type = 0;
    int32_t slot = 0;
    bool active = false;
    int32_t spriteW = 0, spriteH = 0;
    int32_t drawOffsetX = 0, drawOffsetY = 0;

    void draw() {}
};

class ProjectileManager {
  public:
    virtual ~ProjectileManager() {}
    ALLEGRO_BITMAP* canvas = nullptr;     // the level's floor, borrowed
    ALLEGRO_BITMAP* particles = nullptr;  // "particles.png", borrowed
    ALLEGRO_BITMAP* flameSheet = nullptr; // "fire02.png", borrowed

    void setup(ALLEGRO_BITMAP* floor, ALLEGRO_BITMAP* particleSheet, ALLEGRO_BITMAP* flame) {
        canvas = floor;
        particles = particleSheet;
        flameSheet = flame;
    }
    // Starts a projectile in a free slot (placeholder: nothing flies yet).
    void addProjectile(int type, float x, float y, float z, float vx, float vy, float vz, bool gravity,
                       ALLEGRO_BITMAP* piece = nullptr, int extra = 0) {
        (void)type, (void)x, (void)y, (void)z, (void)vx, (void)vy, (void)vz, (void)gravity, (void)piece,
            (void)extra;
    }
    void update() {}
    void cleanup();
};
