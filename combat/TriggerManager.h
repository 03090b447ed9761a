#pragma once
// Map triggers: the pool records and their manager.
//
// Pool `triggerPool`: 10 records. A new trigger takes the first inactive slot after `curTrigger`
// (a cursor of 9 or more starts at slot 0), wrapping from 9 to 0; the cursor then moves one past
// the taken slot, so from a cursor of 0 the placements go to slots 1, 3, 5, 7, 9, 0, 2, 4, 6, 8.
// When all 10 are active nothing is placed (with a log line, once a map while it is read) and the
// cursor stays at the slot the search began with. Triggers are tested every 900 ms of the game
// clock; the lowest slot that fires wins.
#include <cstdint>
#include <string>

#include "world/WorldManager.h"

constexpr int TRIGGER_POOL_SIZE = 10;
constexpr int32_t TRIGGER_CHECK_PERIOD_MS = 900;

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
    std::string text; // the hint of a HINT_TEXT trigger; kept by reset

    void setup(int cellX, int cellY, int radius, int type);
    void setupText(int cellX, int cellY, int radius, int type, const std::string& text);
    // This trigger's type when it fires now, else -1. The end-of-level types test their condition,
    // every other type whether the player's cell lies inside the trigger's open box.
    int check() const;
    void reset() {
        active = false;
        cellX = cellY = radius = 0;
        type = TRIGGER_NONE;
    }
};

class TriggerManager {
  public:
    virtual ~TriggerManager() {}
    int32_t nextCheckMs = 0;     // game-clock time of the next level-state check
    int32_t nextHintCheckMs = 0; // game-clock time of the next hint check
    // Triggers dropped for want of a slot: the first is logged while a map is read, the others
    // only counted (the map reader begins and ends the tally).
    RefusalTally<1> dropped{"triggers dropped", "with every trigger slot in use"};

    void addTrigger(int cellX, int cellY, int type);
    void addTextTrigger(int cellX, int cellY, int type, const std::string& text);
    // The level state: the type of the first trigger (hints aside) that fires, else -1.
    int check();
    // The slot of the first hint trigger that fires, else -1.
    int checkHints();
    void removeAt(int cellX, int cellY);
    void cleanup();

  private:
    // The slot for a new trigger, or -1, logged, when the pool is full.
    int takeSlot(int cellX, int cellY, int type);
};

extern int32_t curTrigger; // the slot cursor of the pool

// The radius a trigger type gets from the map (a hint gets its radius only with a text).
int triggerRadius(int type, bool withText);
