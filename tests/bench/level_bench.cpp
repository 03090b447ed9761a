// One full frame of play (the tick and the draw) on the largest map of the data set, with the
// player walking so that the camera keeps moving, and that map's set-up. Needs a display (run
// under xvfb-run); reports CPU milliseconds per frame and per set-up.
#include <benchmark/benchmark.h>

#include <iostream>
#include <sstream>

#include "bench/LevelBench.h"

namespace {

void BM_LevelFrame(benchmark::State& st) {
    bench::Level level;
    if (!level.ok) {
        st.SkipWithError(level.error.c_str());
        return;
    }
    st.SetLabel("map " + std::to_string(level.id));
    int frame = 0;
    for (auto _ : st) {
        // Walk a square so the camera crosses the map again and again.
        int leg = (frame++ / 120) % 4;
        keyState[BIND_RIGHT] = leg == 0;
        keyState[BIND_DOWN] = leg == 1;
        keyState[BIND_LEFT] = leg == 2;
        keyState[BIND_UP] = leg == 3;
        level.sg->update();
        level.sg->draw();
    }
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond)->Iterations(bench::frames());

// Setting the largest map up again after cleaning it up: what the player waits for between the
// tally (or the cut scene) and the next level. Reports milliseconds per set-up.
void BM_LevelSetup(benchmark::State& st) {
    bench::Level level;
    if (!level.ok) {
        st.SkipWithError(level.error.c_str());
        return;
    }
    st.SetLabel("map " + std::to_string(level.id));
    bench::timeSetups(st, level);
}
BENCHMARK(BM_LevelSetup)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
