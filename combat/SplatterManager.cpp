#include "combat/SplatterManager.h"

#include "core/Globals.h"

void SplatterManager::cleanup() {
    for (Splatter& s : splatterPool)
        s.deactivate();
}
