#include "combat/ProjectileManager.h"

#include "core/Globals.h"

void ProjectileManager::cleanup() {
    for (Projectile& p : projectilePool)
        p.active = false;
}
