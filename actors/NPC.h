#pragma once
// The friendly companion: the one global record `npc`.
//
// It follows the player along path searches, and attacks the zombie the level tick picks for it
// among those on screen: the groundskeeper saws what stands next to it, the gunmen shoot a beam
// at any distance. Nothing hurts it. Each update composes the frame image the level frame draws.
#include <allegro5/allegro.h>

#include <cstdint>

#include "core/Camera.h"
#include "core/Tween.h"

enum NpcKind { NPC_GROUNDSKEEPER = 0, NPC_SECURITY, NPC_SWAT };
constexpr int NPC_KIND_COUNT = 3;

// One row of the companion table.
struct NpcKindInfo {
    int32_t attackCooldownMs, attackRange, damage, hitFrame;
    float attackTo;
    int32_t attackMs;
    bool attackLoops;
    int32_t sound;        // SoundId at the start of an attack
    const char* splatter; // splatter on its own cell at the start, or null
};
extern const NpcKindInfo NPC_KINDS[NPC_KIND_COUNT];

class NPC {
  public:
    virtual ~NPC() {}
    bool present = false; // the companion is on this map
    int32_t size = 32, drawOffsetX = -16, drawOffsetY = -24;
    int32_t aimX = -1, aimY = -1; // the zombie it attacks, -1 none
    int32_t attackRowBase = 128;
    float walkFrame = 0, attackFrame = 0;
    int32_t facing = 1;
    bool attacking = false, hitDone = false;
    bool nearDude = false, farFromDude = false;
    int32_t targetZombie = -1;             // zombie slot it attacks, -1 none
    int32_t nextTargetMs = 0;              // earliest time a new target may be picked
    ALLEGRO_BITMAP* sheet = nullptr;       // the kind's image, owned by the level
    ALLEGRO_BITMAP* frameBitmap = nullptr; // the frame drawn by the level, owned
    int32_t kind = 0;
    float x = 0, y = 0, z = 0;
    float prevX = 0, prevY = 0;
    int32_t moving = 0;
    float speed = 70.0f; // pixels per second
    int32_t cellX = 0, cellY = 0;
    int32_t targetX = 0, targetY = 0; // the waypoint it walks to
    int32_t nextThinkMs = 0, thinkPeriodMs = 500;
    Tween walkTween{}, attackTween{};
    int32_t followDistance = 60;
    int32_t nextAttackMs = 0, attackCooldownMs = 0, attackRange = 0, hitFrame = 0, damage = 0;
    int32_t health = 100;
    Path path; // cells of the last path search, front first
    int32_t drawnWalkFrame = -1, drawnAttackFrame = -1, drawnFacing = -1;
    bool drawnAttacking = false;

    // Places the companion on a cell of the map (outside the grid: refused with a log line).
    void setCell(int x, int y);
    void setup(ALLEGRO_BITMAP* npcSheet);
    void think();
    void update();
    void followPath();
    void attack();
    void move(float dx, float dy);
    // Whether the line from the companion's cell to a cell is free of walls.
    bool lineOfSight(int x, int y) const;
    void fireShot(int damage, int fromCol, int fromRow, int toCol, int toRow, int halfWidth);
    void cleanup();

  private:
    void walkTo(int col, int row);
    void composeFrame();
};
