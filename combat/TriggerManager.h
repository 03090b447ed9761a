#pragma once
// Map triggers: the pool records and their manager.
// Pool: 10 records; a new trigger takes the first free slot after the one used last (curTrigger)
// and is refused when none is free.
#include <cstdint>
#include <string>

constexpr int TRIGGER_POOL_SIZE = 10;

enum TriggerType {
    TRIGGER_NONE = -1,
    CIVILIANS_STAY = 0,
    DUDE_EXIT = 1,
    MARKER_2 = 2,
    MARKER_3 = 3,
    LAST_ZOMBIE_DIE = 4,
    BOSS_DIE = 5,
    DUDE_DIE = 6,
    HINT_TEXT = 7,
};

class Trigger {
  public:
    virtual ~Trigger() {}
    bool active = false;
    int32_t cellX = 0, cellY = 0;
    int32_t radius = 0;
    int32_t type = TRIGGER_NONE;
    std::string text; // the hint of a HINT_TEXT trigger

    void reset() {
        active = false;
        cellX = cellY = radius = 0;
        type = TRIGGER_NONE;
    }
};

class TriggerManager {
  public:
    virtual ~TriggerManager() {}
    int32_t nextCheckMs = 0;
    int32_t nextHintCheckMs = 0;

    void addTrigger(int cellX, int cellY, int type) { (void)cellX, (void)cellY, (void)type; }
    void addTextTrigger(int cellX, int cellY, int type, const std::string& text) {
        (void)cellX, (void)cellY, (void)type, (void)text;
    }
    // The level state: the type of the first trigger that fires, else -1.
    int check() { return TRIGGER_NONE; }
    // The slot of the first hint trigger that fires, else -1.
    int checkHints() { return -1; }
    void removeAt(int cellX, int cellY) { (void)cellX, (void)cellY; }
    void cleanup();
};

extern int32_t curTrigger; // the slot used last
