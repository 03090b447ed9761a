#pragma once
// Level fixtures: the pool records and their manager.
// Pool: 10 records taken as a ring (curEntity); a new fixture replaces what its slot held.
#include <allegro5/allegro.h>

#include <cstdint>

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

class Entity {
  public:
    virtual ~Entity() {}
    int32_t drawOffsetX = 0, drawOffsetY = 0;
    bool placed = false;
    int32_t slot = 0;
    bool active = false;
    int32_t type = 0;
    float x = 0, y = 0;
    float coverHeight = 0;
    int32_t cellX = 0, cellY = 0;
    int32_t trapRange = 0, trapDamage = 0, activationRange = 0;

    void reset() { placed = active = false; }
    void update() {}
    void activate(int dudeCellX, int dudeCellY) { (void)dudeCellX, (void)dudeCellY; }
    void hurt(int damage) { (void)damage; }
    void draw() {}
};

class EntityManager {
  public:
    virtual ~EntityManager() {}
    ALLEGRO_BITMAP* floorCanvas = nullptr;           // the level's floor, borrowed
    ALLEGRO_BITMAP* sheets[ENTITY_SHEET_COUNT] = {}; // the fixtures' pictures, borrowed

    void setup(ALLEGRO_BITMAP* floor, ALLEGRO_BITMAP* const entitySheets[ENTITY_SHEET_COUNT]) {
        floorCanvas = floor;
        for (int i = 0; i < ENTITY_SHEET_COUNT; ++i)
            sheets[i] = entitySheets[i];
    }
    void startEntity(int cellX, int cellY, int type) { (void)cellX, (void)cellY, (void)type; }
    void cleanup();
};

extern int32_t curEntity; // ring cursor of the fixture pool
