#pragma once
// The level's boss: the one global record `boss`.
//
// Each kind runs a fixed pattern of timed steps for ever (chase along a path, pulse, stand,
// attack). An attack plays its animation and, at the kind's fire frame, launches a volley of
// missiles. The boss hurts the player by contact, is pushed back by blows, flashes red while
// hurt and dies with a death animation, after which it is no longer alive and the level's boss
// trigger ends the level. Every update composes the frame image the level frame draws; it leaves
// that image as the drawing target with a copying blender set.
#include <allegro5/allegro.h>

#include <cstdint>
#include <string>

#include "core/Camera.h"
#include "core/Tween.h"

enum BossKind {
    BOSS_KIND_0 = 0,
    BOSS_KIND_1,
    BOSS_KIND_2,
    BOSS_KIND_3,
    BOSS_KIND_4,
    BOSS_KIND_5,
    BOSS_KIND_6,
    BOSS_KIND_7,
    BOSS_KIND_8,
};
constexpr int BOSS_KIND_COUNT = 9;

enum BossActionCode {
    BOSS_ACT_CHASE = 0,  // re-plans its path every 500 ms and walks along it
    BOSS_ACT_ATTACK = 1, // attacks whenever it may, and stands
    BOSS_ACT_STANCE = 2, // stands
    BOSS_ACT_STAND = 3,  // stands
    BOSS_ACT_PULSE = 4,  // stands and flickers
};

constexpr int BOSS_MAX_STEPS = 10;
// At most this many random waypoint picks when the boss is stuck; then it stands for the tick.
constexpr int BOSS_WAYPOINT_PICKS = 16;

struct BossAction {
    int32_t action = 0; // BossActionCode
    int32_t durationMs = 0;
    int32_t startMs = 0, endMs = 0; // game-clock times of its current run
};

// One row of the kind table.
struct BossKindInfo {
    const char* name;
    int32_t health, contactDamage;
    float baseSpeed;
    int32_t attackKind, attackCooldownMs, projectileDamage, fireFrame;
    float primedAttackTo;            // end frame of the attack animation prepared at set-up
    float deathTo;                   // death animation: end frame, time and blood
    int32_t deathMs, deathSplatters; //
    int32_t steps;                   // pattern length
    int32_t pattern[BOSS_MAX_STEPS][2];
};
extern const BossKindInfo BOSS_KINDS[BOSS_KIND_COUNT];

// One attack kind: its animation, its start and its volley.
struct BossAttackInfo {
    int32_t attackKind;
    float endFrame;
    int32_t timeMs; // 0: the boss kind's cooldown
    bool sound;     // SND_ZOMBIE_HURT at the start
    int32_t startBlood;
    int32_t missile; // ProjectileType; -1: one of `choices` at random
    int32_t choices[3];
    float z, vz;
    bool gravity;
    bool spread;    // three missiles, the outer two 0.2 off on both axes
    bool darkFlash; // lifts the darkness on dark levels and logs the random pick
};
// The attack kind's row, or null for a kind no boss uses.
const BossAttackInfo* bossAttackInfo(int attackKind);

class Boss {
  public:
    Boss() = default;
    virtual ~Boss() {}
    bool active = false; // the level has a boss
    bool onFire = false;
    bool alive = false;
    int32_t size = 32;
    int32_t drawOffsetX = -16, drawOffsetY = -24;
    int32_t targetX = -1, targetY = -1; // aim point of the running attack
    bool pulsing = false;
    float pulse = 0;
    Tween pulseTween{};
    float hurtFlash = 0;
    int32_t attackStripY = 128;
    int32_t deathStripY = 256;
    float walkFrame = 0, attackFrame = 0, deathFrame = 0;
    BossAction actions[BOSS_MAX_STEPS];
    int32_t step = 0;
    int32_t lastStep = 0;
    std::string name;
    int32_t facing = 1;
    bool dying = false;
    bool attacking = false;
    bool fired = false;
    ALLEGRO_BITMAP* sheet = nullptr; // the kind's sheet, owned by the level
    // The frame the level draws, chosen at the end of each tick: its corner on the sheet and its
    // tint (the hurt flash or the pulse). Drawn straight from the sheet: a frame copied into a
    // bitmap of its own each tick made the renderer finish all its work before the level could
    // draw it.
    float frameX = 0, frameY = 0;
    ALLEGRO_COLOR frameTint{1, 1, 1, 1};
    int32_t kind = 0;
    float x = 0, y = 0, z = 0;
    float prevX = 0, prevY = 0;
    int32_t moving = 0;
    float baseSpeed = 30.0f;
    float speed = 0;
    int32_t cellX = 0, cellY = 0;
    int32_t waypointX = 0, waypointY = 0;
    int32_t nextRepathMs = 0;
    int32_t repathPeriodMs = 500;
    Tween walkTween{}, attackTween{}, deathTween{}, hurtTween{};
    bool isHurt = false; // the hurt flash runs
    int32_t hurtWindowMs = 200;
    int32_t hurtUntilMs = 0;
    // Reach (contactRadius) and damage (projectileDamage) of the boss's missiles; the fixtures'
    // missiles use them too, so they keep the values of the last boss set up.
    int32_t contactRadius = 10;
    int32_t contactDamage = 0;
    int32_t attackKind = 0;
    int32_t nextAttackMs = 0;
    int32_t attackCooldownMs = 0;
    int32_t fireFrame = 0;
    int32_t projectileDamage = 0;
    float knockbackBase = 1.0f;
    float knockVX = 0, knockVY = 0;
    int32_t health = 0, maxHealth = 0;
    Path path; // cells of the last path search, next first

    // Places the boss on a cell of the map (outside the grid: refused with a log line).
    void setGridPosition(int x, int y);
    void setup(ALLEGRO_BITMAP* bossSheet);
    void update();
    // The chosen frame with its top-left corner at the boss's point less the camera's, plus the
    // draw offsets, on the target with its blender; nothing without a sheet.
    void draw(float camX, float camY) const;
    void hurt(int fromX, int fromY, int damage);
    void cleanup();

    void startAttack();
    void repath();
    void moveAlongPath();
    void move(float dx, float dy);
    bool canWalkTo(int x, int y);
    void die();
    void logDeath();

  private:
    void headFor(float gx, float gy);
    void fireVolley();
    void chooseFrame();
};
