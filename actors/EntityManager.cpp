#include "actors/EntityManager.h"

#include "core/Globals.h"

void EntityManager::cleanup() {
    for (Entity& e : entityPool)
        e.reset();
    curEntity = 0;
}
