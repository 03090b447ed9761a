// A full frame of play (the tick and the draw) on the largest map with every projectile slot in
// flight and every splatter slot animating on screen, refilled before each frame: shots, flames,
// puke, missiles, gibs and foam over the view around the walking player. Needs a display (run under
// xvfb-run); reports CPU milliseconds per frame.
#include <benchmark/benchmark.h>

#include "bench/LevelBench.h"

namespace {

void BM_LevelFrameInCombat(benchmark::State& st) {
    bench::Level level;
    if (!level.ok) {
        st.SkipWithError(level.error.c_str());
        return;
    }
    st.SetLabel("map " + std::to_string(level.id));
    int frame = 0;
    for (auto _ : st) {
        // Walk a square so the camera crosses the map again and again.
        int leg = (frame / 120) % 4;
        keyState[BIND_RIGHT] = leg == 0;
        keyState[BIND_DOWN] = leg == 1;
        keyState[BIND_LEFT] = leg == 2;
        keyState[BIND_UP] = leg == 3;
        bench::fillProjectilesAndSplatters(*level.sg, frame++);
        dude.health = 100; // the missiles may hit him; he stays on his feet
        level.sg->update();
        level.sg->draw();
    }
}
BENCHMARK(BM_LevelFrameInCombat)->Unit(benchmark::kMillisecond)->Iterations(bench::frames());

} // namespace

BENCHMARK_MAIN();
