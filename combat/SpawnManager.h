#pragma once
// Timed splatter and projectile emitters of a level.
#include <string>

class SpawnManager {
  public:
    virtual ~SpawnManager() {}
    void update() {}
    void cleanup() {} // empties both emitter lists
    // A splatter emitter on a cell: a `kind` splatter every periodMs for lifetimeMs.
    void addSpawnSplatter(int cellX, int cellY, const std::string& kind, int periodMs, int lifetimeMs) {
        (void)cellX, (void)cellY, (void)kind, (void)periodMs, (void)lifetimeMs;
    }
    // A projectile emitter at a point: a projectile every periodMs for lifetimeMs.
    void addSpawnProjectile(int type, float x, float y, float z, float vx, float vy, float vz, bool gravity,
                            int periodMs, int lifetimeMs) {
        (void)type, (void)x, (void)y, (void)z, (void)vx, (void)vy, (void)vz, (void)gravity, (void)periodMs,
            (void)lifetimeMs;
    }
};
