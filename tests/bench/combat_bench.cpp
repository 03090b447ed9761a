// A full frame of play (the tick and the draw) on the largest map with every projectile slot in
// flight and every splatter slot animating on screen, refilled before each frame: shots, flames,
// puke, missiles, gibs and foam over the view around the walking player. Needs a display (run under
// xvfb-run); reports CPU milliseconds per frame.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/LevelBench.h"

namespace {

void fillCombat(Game& sg, int frame) {
    static const int types[] = {PROJ_BONUS_SHOT,  PROJ_FLAME,         PROJ_BOSS_SHOT_8, PROJ_PUKE_1,
                                PROJ_DUDE_PUKE_2, PROJ_MEETING_THROW, PROJ_GIB,         PROJ_FOAM};
    for (int i = frame * 7;; ++i) {
        float x = dude.x + static_cast<float>((i * 37) % 300 - 150);
        float y = dude.y + static_cast<float>((i * 53) % 200 - 100);
        float dx = static_cast<float>(i % 5 - 2) * 0.2f, dy = static_cast<float>(i % 3 - 1) * 0.2f;
        if (projectileManager.addProjectile(types[i % 8], x, y, 40, dx, dy, 0, false, sg.zombieImages[0],
                                            i % 4) < 0)
            break; // all 150 fly
    }
    static const char* const kinds[] = {"blood", "handgun", "shotgun", "wood", "grey", "glass", "sparks"};
    int cols = std::max(camera.lastCol - camera.firstCol - 8, 1);
    int rows = std::max(camera.lastRow - camera.firstRow - 10, 1);
    for (int i = 0; i < SPLATTER_POOL_SIZE; ++i) {
        Splatter& s = splatterPool[i];
        if (s.active) continue;
        const char* kind = kinds[(i + frame) % 7];
        s.start(camera.firstCol + 4 + (i * 7 + frame) % cols, camera.firstRow + 5 + (i * 11 + frame) % rows,
                kind, i, splatterManager.sheetFor(kind), splatterManager.canvas);
    }
    dude.health = 100; // the missiles may hit him; he stays on his feet
}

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
        fillCombat(*level.sg, frame++);
        level.sg->update();
        level.sg->draw();
    }
}
BENCHMARK(BM_LevelFrameInCombat)->Unit(benchmark::kMillisecond)->Iterations(2000);

} // namespace

BENCHMARK_MAIN();
