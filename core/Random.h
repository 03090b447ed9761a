#pragma once
// The game's own 15-bit random generator: values 0..32767, seeded once before main.
// A fraction is value / 32767, so both 0 and 1 can occur.
#include <cstdint>

constexpr int GAME_RAND_MAX = 32767;

// Tests replace the source to script the values; nullptr means the generator below.
using RandomSource = int (*)();
extern RandomSource randomSource;

void gameSrand(uint32_t seed);
int gameRand();

inline float randFraction() {
    return static_cast<float>(gameRand()) / static_cast<float>(GAME_RAND_MAX);
}
// A value in [a, b].
inline float randRange(float a, float b) {
    return a + randFraction() * (b - a);
}
// A symmetric jitter in [-amp, amp].
inline float randJitter(float amp) {
    return randFraction() * 2.0f * amp - amp;
}
