#include "combat/PowerupManager.h"

#include "core/Globals.h"

void PowerupManager::clearAll() {
    for (Powerup& p : powerupPool)
        p.reset();
}
