#pragma once
// Projectiles: the pool records and their manager.
constexpr int PROJECTILE_POOL_SIZE = 150;

class Projectile {
public:
    virtual ~Projectile() {}
    bool active = false;
};

class ProjectileManager {
public:
    virtual ~ProjectileManager() {}
};
