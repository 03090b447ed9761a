#pragma once
// The shared input state's key and wheel rules, kept apart from the event loop so they can be
// driven without a window.

// Key down: sets the flag of every binding whose key is `keycode` (a key bound twice sets both).
void pressBindings(int keycode);
// Key up: clears the movement, run, jump and reload flags whose key is `keycode`.
void releaseMoveBindings(int keycode);
// Key up: clears the weapon flags whose key is `keycode`.
void releaseWeaponBindings(int keycode);
// The owned weapon the mouse wheel moves to from `current` (dz > 0 next, dz < 0 previous),
// or -1 when dz is 0 or no weapon is owned.
int wheelWeapon(int current, int dz);
