#include "actors/CivilianManager.h"

#include <iostream>

#include "core/Globals.h"

void CivilianManager::setup(ALLEGRO_BITMAP* floor, ALLEGRO_BITMAP* civilianSheet) {
    floorCanvas = floor;
    sheet = civilianSheet;
    curCivilian = 0;
}

void CivilianManager::cleanup() {
    std::cout << "CivilianManager::cleanup();\n";
    for (Civilian& c : civilianPool)
        c.deactivate();
    curCivilian = 0;
}

void CivilianManager::removeCivilian(int slot) {
    if (slot >= 0 && slot < CIVILIAN_POOL_SIZE) civilianPool[slot].deactivate();
}
