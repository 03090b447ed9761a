#pragma once
// Helpers shared by the unit tests.
#include <cstdint>
#include <string>

#include "core/GameClock.h"

// A wall clock the test moves by hand. Install it with ManualClock::install().
struct ManualClock {
    static int64_t ms; // wall-clock ms
    static WallClock read();
    static void install(int64_t startWallMs = 1000000); // also sets startMs to that time
    static void advance(int64_t deltaMs) { ms += deltaMs; }
    static void uninstall();
};

// Random values the test scripts; after the list runs out the last value repeats.
void scriptRandom(std::initializer_list<int> values);
void unscriptRandom();

// A fresh empty folder for one test, inside the test process's own temporary folder.
std::string testTempDir(const std::string& name);
