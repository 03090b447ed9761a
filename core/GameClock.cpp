#include "core/GameClock.h"

#include <sys/time.h>

WallClock systemWallClock() {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return WallClock{static_cast<int64_t>(tv.tv_sec), static_cast<int64_t>(tv.tv_usec)};
}

WallClockSource wallClockSource = systemWallClock;
