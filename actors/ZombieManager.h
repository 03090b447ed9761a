#pragma once
// Zombies: the pool records and their manager.
constexpr int ZOMBIE_POOL_SIZE = 250;

struct Zombie {
    bool active = false;
};

class ZombieManager {
public:
    virtual ~ZombieManager() {}
};
