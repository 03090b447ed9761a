#include "actors/ZombieManager.h"

#include "core/Globals.h"

void ZombieManager::cleanup() {
    for (Zombie& z : zombiePool)
        z.reset();
    curZombie = 0;
}

void ZombieManager::killZombie(int slot) {
    if (slot >= 0 && slot < ZOMBIE_POOL_SIZE) zombiePool[slot].reset();
}
