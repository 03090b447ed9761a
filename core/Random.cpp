/*
 * A linear congruential generator that returns bits 16 to 30 of its state; a set randomSource
 * replaces it, clamped to 0..GAME_RAND_MAX.
 */
#include "core/Random.h"

namespace {
uint32_t state = 1;
}

RandomSource randomSource = nullptr;

void gameSrand(uint32_t seed) {
    state = seed;
}

int gameRand() {
    if (randomSource) {
        int v = randomSource();
        if (v < 0) return 0;
        return v > GAME_RAND_MAX ? GAME_RAND_MAX : v;
    }
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}
