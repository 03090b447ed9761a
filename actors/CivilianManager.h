#pragma once
// Civilians: the pool records and their manager.
constexpr int CIVILIAN_POOL_SIZE = 40;

struct Civilian {
    bool active = false;
};

class CivilianManager {
public:
    virtual ~CivilianManager() {}
};
