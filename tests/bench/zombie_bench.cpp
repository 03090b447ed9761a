// 250 zombies chasing the player on the largest map of the data set: the level tick alone, and
// the full frame (tick and draw). The zombies are started on the free cells nearest the player,
// so the whole pool is on screen, re-planning and walking; the player stands and cannot die.
// Needs a display (run under xvfb-run); reports CPU milliseconds per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "bench/LevelBench.h"

namespace {

// The mean distance of the live zombies from the player, in pixels: the chase shortens it.
float meanDistance() {
    float sum = 0;
    int n = 0;
    for (const Zombie& z : zombiePool) {
        if (!z.active) continue;
        sum += std::abs(z.x - dude.x) + std::abs(z.y - dude.y);
        ++n;
    }
    return n ? sum / static_cast<float>(n) : 0.0f;
}

// The largest map with a full pool of zombies around the player; `error` when it failed.
bool openChase(bench::Level& level, std::string& error) {
    if (!level.ok) {
        error = level.error;
        return false;
    }
    int started = bench::fillZombiesAroundPlayer();
    if (started != ZOMBIE_POOL_SIZE) {
        error = "only " + std::to_string(started) + " zombies started";
        return false;
    }
    for (bool& k : keyState)
        k = false;
    mouseDown = false;
    level.sg->draw(); // the first tick updates what this frame drew
    return true;
}

void BM_ZombieTick(benchmark::State& st) {
    bench::Level level;
    std::string error;
    if (!openChase(level, error)) {
        st.SkipWithError(error.c_str());
        return;
    }
    st.SetLabel("map " + std::to_string(level.id) + ", " + std::to_string(drawnZombieCount) +
                " zombies drawn");
    float before = meanDistance();
    for (auto _ : st) {
        bench::keepPlayerStanding();
        frameTime = 1.0f / 60.0f; // the frame clock runs in the draw, which this loop leaves out
        level.sg->update();
    }
    st.counters["px_to_player_start"] = before;
    st.counters["px_to_player_end"] = meanDistance();
}
BENCHMARK(BM_ZombieTick)->Unit(benchmark::kMillisecond)->Iterations(bench::frames());

void BM_ZombieFrame(benchmark::State& st) {
    bench::Level level;
    std::string error;
    if (!openChase(level, error)) {
        st.SkipWithError(error.c_str());
        return;
    }
    int drawnAtStart = drawnZombieCount;
    float before = meanDistance();
    for (auto _ : st) {
        bench::keepPlayerStanding();
        level.sg->update();
        level.sg->draw();
    }
    st.counters["px_to_player_start"] = before;
    st.counters["px_to_player_end"] = meanDistance();
    st.SetLabel("map " + std::to_string(level.id) + ", " + std::to_string(drawnAtStart) +
                " zombies drawn at the start, " + std::to_string(drawnZombieCount) + " at the end");
}
BENCHMARK(BM_ZombieFrame)->Unit(benchmark::kMillisecond)->Iterations(bench::frames())->MeasureProcessCPUTime();
// The same with the CPU time of the drawing thread alone.
BENCHMARK(BM_ZombieFrame)->Unit(benchmark::kMillisecond)->Iterations(bench::frames());

} // namespace

BENCHMARK_MAIN();
