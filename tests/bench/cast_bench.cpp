// A full frame of play (the tick and the draw) on the largest map of the data set with every pool
// busy: 250 zombies and 40 following colleagues on the free cells nearest the player, "Zombie
// Norm" (three missiles a volley) and the security guard beside him, 10 fixtures of every kind
// around him, and every projectile and splatter slot refilled before each frame. The player
// stands as a ghost and the others do not die, so nothing ends the level and no pool empties. The
// same map without the added cast runs first, in the same window, for comparison. Needs a display
// (run under xvfb-run); reports wall and CPU milliseconds per frame.
#include <benchmark/benchmark.h>

#include <iostream>
#include <string>

#include "bench/LevelBench.h"

namespace {

// Colleagues and fixtures on the free cells nearest the player beyond the zombies; the number of
// each started.
void fillCast(int& civilians, int& fixtures) {
    for (Civilian& c : civilianPool)
        c.deactivate();
    std::streambuf* quiet = std::cout.rdbuf(nullptr);
    civilians = fixtures = 0;
    for (const auto& [c, r] : bench::cellsNearestPlayer()) {
        const GridCell& cell = worldGrid[c][r];
        if (cell.hasZombie || cell.hasTiles || cell.coverHeight > 2) continue;
        if (civilians < CIVILIAN_POOL_SIZE) {
            int before = personsTotal;
            civilianManager.startCivilian(c, r, civilians % CIVILIAN_LOOKS, true);
            if (personsTotal > before) civilianPool[curCivilian].following = true;
            civilians += personsTotal - before;
        } else if (fixtures < ENTITY_POOL_SIZE && (c + r) % 3 == 0 && cell.entityIndex < 0) {
            entityManager.startEntity(c, r, fixtures % ENTITY_TYPES);
            fixtures += cell.entityIndex >= 0 ? 1 : 0;
        }
        if (civilians == CIVILIAN_POOL_SIZE && fixtures == ENTITY_POOL_SIZE) break;
    }
    std::cout.rdbuf(quiet);
}

// The boss and the companion on the cells two columns either side of the player.
bool placeBossAndCompanion(Game& sg) {
    std::streambuf* quiet = std::cout.rdbuf(nullptr);
    boss.active = true;
    boss.kind = BOSS_KIND_8;
    boss.setGridPosition(dude.gridX + 2, dude.gridY);
    sg.loadBoss();
    npc.present = true;
    npc.kind = NPC_SECURITY;
    npc.setCell(dude.gridX - 2, dude.gridY);
    sg.loadNpc();
    std::cout.rdbuf(quiet);
    return boss.active && boss.alive && npc.present;
}

// The flights of every frame, the companion's shots, the boss's missiles and the zombies' touch
// hit hard: the zombies, colleagues, fixtures and the boss get their health back before each
// frame, so every pool stays full.
void keepCastStanding() {
    for (Zombie& z : zombiePool)
        if (z.active && !z.dying) z.health = 100000;
    for (Civilian& c : civilianPool)
        if (c.active && !c.dying) c.health = 100;
    for (Entity& e : entityPool)
        if (e.active && !e.dying) e.health = 100000;
    boss.health = boss.maxHealth;
}

// The same map as the level sets it up, the player standing as a ghost: the frame the full cast is
// measured against, in the same run.
void BM_PlainLevelFrame(benchmark::State& st) {
    bench::Level level;
    if (!level.ok) {
        st.SkipWithError(level.error.c_str());
        return;
    }
    for (bool& k : keyState)
        k = false;
    mouseDown = false;
    level.sg->draw();
    for (auto _ : st) {
        bench::keepPlayerStanding();
        level.sg->update();
        level.sg->draw();
    }
    st.SetLabel("map " + std::to_string(level.id) +
                ", drawn at the end: " + std::to_string(drawnZombieCount) + " zombies");
}
BENCHMARK(BM_PlainLevelFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::frames())
    ->MeasureProcessCPUTime();

void BM_FullCastFrame(benchmark::State& st) {
    bench::Level level;
    if (!level.ok) {
        st.SkipWithError(level.error.c_str());
        return;
    }
    int zombies = bench::fillZombiesAroundPlayer();
    int civilians = 0, fixtures = 0;
    fillCast(civilians, fixtures);
    if (zombies != ZOMBIE_POOL_SIZE || civilians != CIVILIAN_POOL_SIZE || fixtures != ENTITY_POOL_SIZE ||
        !placeBossAndCompanion(*level.sg)) {
        std::string error = std::to_string(zombies) + " zombies, " + std::to_string(civilians) +
                            " colleagues, " + std::to_string(fixtures) +
                            " fixtures started, or no boss or companion";
        st.SkipWithError(error.c_str());
        return;
    }
    for (bool& k : keyState)
        k = false;
    mouseDown = false;
    level.sg->draw(); // the first tick updates what this frame drew
    int frame = 0;
    for (auto _ : st) {
        bench::keepPlayerStanding();
        keepCastStanding();
        bench::fillProjectilesAndSplatters(*level.sg, frame++);
        level.sg->update();
        level.sg->draw();
    }
    st.SetLabel("map " + std::to_string(level.id) +
                ", drawn at the end: " + std::to_string(drawnZombieCount) + " zombies, " +
                std::to_string(drawnCivilianCount) + " colleagues, " + std::to_string(drawnEntityCount) +
                " fixtures; boss " + (boss.alive ? "alive" : "dead"));
}
BENCHMARK(BM_FullCastFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::frames())
    ->MeasureProcessCPUTime();
// The same with the CPU time of the drawing thread alone.
BENCHMARK(BM_FullCastFrame)->Unit(benchmark::kMillisecond)->Iterations(bench::frames());

} // namespace

BENCHMARK_MAIN();
