/*
 * Maps key codes to the flags in keyState through keyBindingVars. A key down tests every binding
 * in pressOrder. A key up clears only the group its release function covers: movement, run, jump
 * and reload, or the ten weapons. Clearing every binding of a key therefore needs both release
 * functions.
 */
#include "core/Input.h"

#include "core/Globals.h"

namespace {
// Order in which bindings are tested on a key down.
const KeyBinding pressOrder[] = {BIND_RELOAD,   BIND_UP,       BIND_LEFT,     BIND_DOWN,     BIND_RIGHT,
                                 BIND_JUMP,     BIND_RUN,      BIND_WEAPON_1, BIND_WEAPON_2, BIND_WEAPON_3,
                                 BIND_WEAPON_4, BIND_WEAPON_5, BIND_WEAPON_6, BIND_WEAPON_7, BIND_WEAPON_8,
                                 BIND_WEAPON_9, BIND_WEAPON_10};
const KeyBinding moveBindings[] = {BIND_RELOAD, BIND_UP,   BIND_LEFT, BIND_DOWN,
                                   BIND_RIGHT,  BIND_JUMP, BIND_RUN};
} // namespace

void pressBindings(int keycode) {
    for (KeyBinding b : pressOrder)
        if (*keyBindingVars[b] == keycode) keyState[b] = true;
}

void releaseMoveBindings(int keycode) {
    for (KeyBinding b : moveBindings)
        if (*keyBindingVars[b] == keycode) keyState[b] = false;
}

void releaseWeaponBindings(int keycode) {
    for (int b = BIND_WEAPON_1; b <= BIND_WEAPON_10; ++b)
        if (*keyBindingVars[b] == keycode) keyState[b] = false;
}

int wheelWeapon(int current, int dz) {
    if (dz == 0) return -1;
    int step = dz > 0 ? 1 : -1;
    int i = current;
    // One full turn at most: with nothing owned the search gives up.
    for (int n = 0; n < WEAPON_COUNT; ++n) {
        // Adding WEAPON_COUNT keeps the index from going negative on a backward step, so from 0 it
        // wraps to WEAPON_COUNT - 1.
        i = (i + step + WEAPON_COUNT) % WEAPON_COUNT;
        // The last of the WEAPON_COUNT steps lands on current itself, so current is returned when
        // it is the only owned weapon.
        if (dude.inventory.items[i].owned) return i;
    }
    return -1;
}
