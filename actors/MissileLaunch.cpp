/*
 * Forwards every missile launch unchanged to the global projectile manager's pool.
 */
#include "actors/MissileLaunch.h"

#include "core/Globals.h"

void addMissileToPool(int type, float x, float y, float z, float vx, float vy, float vz, bool gravity) {
    projectileManager.addProjectile(type, x, y, z, vx, vy, vz, gravity);
}

MissileLaunchFunction launchMissile = addMissileToPool;
