#pragma once
// Level fixtures: the pool records and their manager.
//
// Pool: 10 records in entityPool taken as a ring: each new fixture takes the slot after curEntity
// (wrapping from 9 to 0) and replaces whatever it held; the replaced fixture's cell lets go of the
// slot. A cell names its fixture by slot (entityIndex, -1 none).
//
// A fixture idles, attacks for 700 ms when the player comes within its activation reach (once per
// cooldown; a missile, the trap's snap or only the animation at its fire frame), hurts the player
// on contact, and once destroyed leaves its wreck baked into the floor and maybe a pickup.
#include <allegro5/allegro.h>

#include <cstdint>

#include "core/Tween.h"
#include "world/WorldManager.h"

constexpr int ENTITY_POOL_SIZE = 10;
constexpr int ENTITY_SHEET_COUNT = 8;

enum EntityType {
    ENTITY_FOUNTAIN = 0,
    ENTITY_COCCOON,
    ENTITY_MAW,
    ENTITY_PUKE,
    ENTITY_VOID,
    ENTITY_BEARTRAP,
    ENTITY_MEETING,
};
constexpr int ENTITY_TYPES = 7;

// Why a placement was refused: a fixture already there, tiles on the cell, or a raised cell.
enum EntityRefusal { REFUSED_FIXTURE = 0, REFUSED_TILED, REFUSED_COVERED, ENTITY_REFUSALS };

// What a fixture does at the fire frame of its attack.
enum EntityFire { FIRE_NOTHING = 0, FIRE_MISSILE, FIRE_SNAP };

// One row of the fixture table.
struct EntityKind {
    int32_t size, drawOffsetX, drawOffsetY;
    float idleTo;
    int32_t attackRow;
    float attackTo;
    int32_t deathRow;
    float deathTo;
    int32_t health, fireFrame;
    float coverHeight;
    int32_t trapRange, trapDamage, activationRange, cooldownMs;
    int32_t fire;    // EntityFire
    int32_t missile; // ProjectileType of FIRE_MISSILE
    float missileZ, missileVZ;
    bool missileGravity;
    int32_t hurtSounds[2], deathSounds[2]; // SoundIds, -1 none
};
extern const EntityKind ENTITY_KINDS[ENTITY_TYPES];

class Entity {
  public:
    virtual ~Entity() {}
    int32_t size = 32, drawOffsetX = 0, drawOffsetY = 0;
    bool placed = false; // stands on its cell (cleared only by reset)
    int32_t attackRow = 0, deathRow = 0;
    float frame = 0, attackFrame = 0, deathFrame = 0;
    float deathTo = 0, idleTo = 0, attackTo = 0;
    int32_t fireFrame = 0;
    bool dying = false, attacking = false, fired = false;
    int32_t slot = 0;
    bool active = false;
    ALLEGRO_BITMAP* sheet = nullptr;       // the type's picture, owned by the level
    ALLEGRO_BITMAP* floorCanvas = nullptr; // the level's floor, borrowed
    int32_t type = 0;
    float x = 0, y = 0;
    float coverHeight = 0;
    int32_t cellX = 0, cellY = 0;
    Tween idleTween{}, attackTween{}, deathTween{};
    int32_t trapRange = 0, trapDamage = 0, activationRange = 0, cooldownMs = 0, nextActivationMs = 0;
    int32_t health = 0;

    void setup(int col, int row, int type, int slot, ALLEGRO_BITMAP* sheet, ALLEGRO_BITMAP* canvas);
    void reset();
    void update();
    // Starts an attack unless one runs or the cooldown has not passed.
    void activate();
    void hurt(int damage);
    void die();
    void bake();
    // Onto the current target, at the position less the camera.
    void draw() const;

  private:
    void fireAction();
};

class EntityManager {
  public:
    virtual ~EntityManager() {}
    ALLEGRO_BITMAP* floorCanvas = nullptr;           // the level's floor, borrowed
    ALLEGRO_BITMAP* sheets[ENTITY_SHEET_COUNT] = {}; // the fixtures' pictures by type, borrowed
    // Refused placements by kind, each logged once a cell while a map is read (the map reader
    // begins and ends the tallies).
    RefusalTally<CELL_PLACES> refused[ENTITY_REFUSALS] = {{"fixtures refused", "cells with fixtures"},
                                                          {"fixtures refused", "cells with tiles"},
                                                          {"fixtures refused", "raised cells"}};

    void setup(ALLEGRO_BITMAP* floor, ALLEGRO_BITMAP* const entitySheets[ENTITY_SHEET_COUNT]) {
        floorCanvas = floor;
        for (int i = 0; i < ENTITY_SHEET_COUNT; ++i)
            sheets[i] = entitySheets[i];
    }
    // Places a fixture of a type on a cell, or refuses with a log line.
    void startEntity(int cellX, int cellY, int type);
    void cleanup();
};

extern int32_t curEntity; // ring cursor of the fixture pool
