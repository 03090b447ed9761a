#pragma once
// The game clock: milliseconds since the globals were built, in wrapping 32-bit arithmetic.
// It is never paused; every read refreshes nowMs.
#include <cstdint>

extern int32_t startMs; // source ms taken once before main runs: the clock's origin
extern int32_t nowMs;   // game-clock ms as of the latest read

// A clock reading as seconds and microseconds. The game reads the system's monotonic clock, which
// never steps when the date is set (by hand or by time synchronisation); tests replace the source
// to drive time by hand.
struct ClockReading {
    int64_t sec;
    int64_t usec;
};
using ClockSource = ClockReading (*)();
extern ClockSource clockSource;
ClockReading systemClock();

// seconds * 1000 + usec / 1000, wrapped to 32 bits.
inline int32_t clockSourceMs() {
    ClockReading w = clockSource();
    uint32_t ms = static_cast<uint32_t>(w.sec) * 1000u + static_cast<uint32_t>(w.usec / 1000);
    return static_cast<int32_t>(ms);
}

inline int32_t readGameClock() {
    uint32_t t = static_cast<uint32_t>(clockSourceMs()) - static_cast<uint32_t>(startMs);
    nowMs = static_cast<int32_t>(t);
    return nowMs;
}

// Adds two clock values the way the game's 32-bit arithmetic does (wrapping, never UB).
inline int32_t clockAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t clockSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
