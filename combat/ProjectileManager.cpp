/*
 * Hands out projectile slots round-robin, ticks the slots in flight and drops them from the list
 * as they land, and releases the whole pool at level end.
 */
#include "combat/ProjectileManager.h"

#include "core/Globals.h"

int ProjectileManager::addProjectile(int type, float x, float y, float z, float vx, float vy, float vz,
                                     bool gravity, ALLEGRO_BITMAP* piece, int extra) {
    int32_t slot = -1;
    for (int i = 1; i <= PROJECTILE_POOL_SIZE; ++i) {
        // The search starts just after curProjectile and wraps around; for example, from 149 it
        // tests 0 first and 149 last.
        int32_t s = (curProjectile + i) % PROJECTILE_POOL_SIZE;
        if (!projectilePool[s].active) {
            slot = s;
            break;
        }
    }
    if (slot < 0) return -1;
    ALLEGRO_BITMAP* sheet = particles;
    if (type == PROJ_FLAME) sheet = flameSheet;
    if (type == PROJ_GIB) sheet = piece;
    // The cursor advances even when setup() then refuses the type.
    curProjectile = slot;
    // A refused record (unused type, knocked tile naming no loaded tile) is not put in flight.
    if (!projectilePool[slot].setup(type, x, y, z, vx, vy, vz, gravity, slot, sheet, canvas, extra))
        return -1;
    inFlight.push_back(slot);
    return slot;
}

void ProjectileManager::update() {
    for (auto it = inFlight.begin(); it != inFlight.end();) {
        Projectile& p = projectilePool[*it];
        // An update may land the projectile, which is then erased in the same pass.
        p.update();
        if (p.active)
            ++it;
        else
            it = inFlight.erase(it);
    }
}

// Releasing frees each owned sub-bitmap before the list is emptied.
void ProjectileManager::cleanup() {
    for (Projectile& p : projectilePool)
        p.release();
    inFlight.clear();
}
