/*
 * Supplies the default clock source: the system's monotonic clock, with its nanoseconds cut to
 * microseconds.
 */
#include "core/GameClock.h"

#include <time.h>

ClockReading systemClock() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ClockReading{static_cast<int64_t>(ts.tv_sec), static_cast<int64_t>(ts.tv_nsec / 1000)};
}

// Every game-clock read goes through this pointer, so tests can reassign it.
ClockSource clockSource = systemClock;
