#pragma once
// Map triggers: the pool records and their manager.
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
};

class TriggerManager {
public:
    virtual ~TriggerManager() {}
};
