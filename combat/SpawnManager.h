#pragma once
// Timed splatter and projectile emitters of a level.
class SpawnManager {
  public:
    virtual ~SpawnManager() {}
    void update() {}
    void cleanup() {} // empties both emitter lists
};
