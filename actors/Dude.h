#pragma once
// The player character.
#include "actors/Inventory.h"

class Dude {
public:
    Inventory inventory;
    int attackFrame = 0;
    bool attacking = false;
};
