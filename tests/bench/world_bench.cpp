// Speed of the world: the path search at its worst on a 100 by 100 map, and reading the largest
// committed map (header, grid layout, tile set and body).
#include <benchmark/benchmark.h>

#include <allegro5/allegro.h>

#include <iostream>
#include <sstream>

#include "core/Globals.h"

namespace {
void startAllegro() {
    static bool started = false;
    if (started) return;
    started = al_install_system(ALLEGRO_VERSION_INT, nullptr);
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
}

// An open 100 by 100 floor, or one with a closed ring of walls around the goal.
void prepareGrid(bool walledGoal) {
    worldx = worldy = GRID_SIZE;
    worldManager.setupWorld();
    for (auto& column : worldGrid)
        for (GridCell& c : column)
            c.height = 0;
    if (walledGoal) {
        for (int c = 40; c <= 60; ++c)
            for (int r = 30; r <= 70; ++r) {
                bool edge = c == 40 || c == 60 || r <= 31 || r >= 69;
                if (edge) worldGrid[c][r].height = 20;
            }
    }
}

void runPathSearch(benchmark::State& state, bool walledGoal) {
    prepareGrid(walledGoal);
    size_t steps = 0;
    for (auto _ : state) {
        nextPathSearchMs = clockSub(readGameClock(), 1); // lift the throttle for each search
        Path p = camera.findPath(10, 20, 50, 50);
        steps += p.size();
        benchmark::DoNotOptimize(p);
    }
    state.counters["cells"] =
        benchmark::Counter(static_cast<double>(steps) / static_cast<double>(state.iterations()));
}

void BM_FindPathOpenFloorFarGoal(benchmark::State& state) {
    runPathSearch(state, false);
}
void BM_FindPathGoalWalledIn(benchmark::State& state) {
    runPathSearch(state, true);
}

void BM_ReadLargestMap(benchmark::State& state) {
    startAllegro();
    al_change_directory((std::string(TEST_SOURCE_DIR) + "/data").c_str());
    ALLEGRO_BITMAP* images[3];
    for (ALLEGRO_BITMAP*& b : images)
        b = al_create_bitmap(640, 768);
    std::ostringstream sink;
    std::streambuf* log = std::cout.rdbuf(sink.rdbuf());
    worldManager.levelId = 1;
    for (auto _ : state) {
        worldManager.getWorldInfo();
        worldManager.setupWorld();
        worldManager.loadTiles(images[0], images[1], images[2]);
        worldManager.loadWorld();
        state.PauseTiming();
        worldManager.cleanupTiles();
        worldManager.clearWorld();
        sink.str("");
        state.ResumeTiming();
    }
    std::cout.rdbuf(log);
    for (ALLEGRO_BITMAP* b : images)
        al_destroy_bitmap(b);
}
} // namespace

BENCHMARK(BM_FindPathOpenFloorFarGoal);
BENCHMARK(BM_FindPathGoalWalledIn);
BENCHMARK(BM_ReadLargestMap)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
