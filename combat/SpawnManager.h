#pragma once
// Timed emitters that broken tiles leave behind: a splatter emitter stamps splatters on a cell
// (dripping water, extinguisher spray), a projectile emitter fires projectiles from a point
// (extinguisher foam), each once per period until its lifetime ends.
//
// Lists: new emitters go to the front; a second emitter for the same cell (splatters) or the same
// point (projectiles) is refused. An update looks at a list only while it is awake: it fires the
// emitters on screen, removes the expired ones, and the list sleeps when none of its emitters was
// on screen, until a new emitter of its kind is added. Both lists are emptied at every level
// set-up and clean-up.
#include <cstdint>
#include <string>
#include <vector>

struct SplatterEmitter {
    std::string kind;
    int32_t cellX, cellY;
    int32_t periodMs, endMs, nextFireMs;
};

struct ProjectileEmitter {
    int32_t type;                // ProjectileType
    int32_t x, y, z, vx, vy, vz; // truncated toward zero when stored
    bool gravity;
    int32_t periodMs, endMs, nextFireMs;
};

// Where the emitters' splatters and projectiles go; the real managers unless a test records them.
using SplatterStarter = void (*)(int cellX, int cellY, const std::string& kind);
using ProjectileLauncher = void (*)(int type, float x, float y, float z, float vx, float vy, float vz,
                                    bool gravity);
void startEmitterSplatter(int cellX, int cellY, const std::string& kind);
void launchEmitterProjectile(int type, float x, float y, float z, float vx, float vy, float vz, bool gravity);

class SpawnManager {
  public:
    virtual ~SpawnManager() {}
    std::vector<SplatterEmitter> splatterEmitters;
    bool splatterEmittersAwake = false;
    std::vector<ProjectileEmitter> projectileEmitters;
    bool projectileEmittersAwake = false;
    SplatterStarter startSplatter = startEmitterSplatter;
    ProjectileLauncher launchProjectile = launchEmitterProjectile;

    void addSpawnSplatter(int cellX, int cellY, const std::string& kind, int periodMs, int lifetimeMs);
    void addSpawnProjectile(int type, float x, float y, float z, float vx, float vy, float vz, bool gravity,
                            int periodMs, int lifetimeMs);
    void update();
    void cleanup(); // empties both emitter lists
};
