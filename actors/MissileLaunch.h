#pragma once
// How the boss and the fixtures launch their missiles: through this function, which hands them to
// the projectile pool. Tests replace it to see every launch.
using MissileLaunchFunction = void (*)(int type, float x, float y, float z, float vx, float vy, float vz,
                                       bool gravity);
extern MissileLaunchFunction launchMissile;

// The default: ProjectileManager::addProjectile.
void addMissileToPool(int type, float x, float y, float z, float vx, float vy, float vz, bool gravity);
