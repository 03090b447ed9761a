// The player's per-frame work: a step along a wall, the frame update, and the hits of the
// heaviest weapons on an open 100 by 100 grid full of zombies.
#include <benchmark/benchmark.h>

#include "core/Globals.h"
#include "support/TestSupport.h"

namespace {
void layOutWorld() {
    ManualClock::install();
    worldx = worldy = GRID_SIZE;
    camera.tileW = 16;
    camera.tileH = 8;
    camera.halfTileW = 8;
    camera.halfTileH = 4;
    for (int c = 0; c < GRID_SIZE; ++c) {
        for (int r = 0; r < GRID_SIZE; ++r) {
            worldGrid[c][r] = GridCell();
            worldGrid[c][r].hasTiles = (c + r) % 3 == 0;
        }
    }
    worldManager.setupWorld(); // the cells' staggered screen points
    // A zombie on every fourth cell of the middle, as many as the pool holds.
    int slot = 0;
    for (int c = 30; c < 70 && slot < ZOMBIE_POOL_SIZE; c += 2) {
        for (int r = 30; r < 70 && slot < ZOMBIE_POOL_SIZE; r += 2, ++slot) {
            Zombie& z = zombiePool[slot];
            z = Zombie();
            z.active = true;
            z.x = static_cast<float>(worldGrid[c][r].screenX);
            z.y = static_cast<float>(worldGrid[c][r].screenY);
            z.health = 1 << 30;
            worldGrid[c][r].addZombie(slot);
        }
    }
    frameTime = 0.016f;
    dude = Dude();
    dude.health = 100;
    dude.alive = true;
    dude.setGridPosition(50, 50);
}

void BM_StepAlongAWall(benchmark::State& state) {
    layOutWorld();
    // A wall along the grid's down-right diagonal, ending at the bottom row.
    for (int k = -30; k <= 9; ++k) {
        worldGrid[73 + k][80 + 2 * k].height = 20;
        worldGrid[74 + k][81 + 2 * k].height = 20;
    }
    dude.setGridPosition(70, 90);
    float x0 = dude.x, y0 = dude.y;
    int n = 0;
    for (auto _ : state) {
        dude.move(1.28f, 0);
        if (++n == 200) { // back to the start before the wall's end
            n = 0;
            dude.x = x0;
            dude.y = y0;
        }
    }
}
BENCHMARK(BM_StepAlongAWall);

void BM_FrameUpdateWalking(benchmark::State& state) {
    layOutWorld();
    float dx = 1.28f;
    for (auto _ : state) {
        ManualClock::advance(16);
        dude.move(dx, 0);
        dude.update();
        if (dude.x > 1200 || dude.x < 400) dx = -dx;
    }
}
BENCHMARK(BM_FrameUpdateWalking);

void BM_ShotgunBlastAndBeam(benchmark::State& state) {
    layOutWorld();
    for (auto _ : state) {
        ManualClock::advance(60); // every cell may be hit again
        dude.rangedHit(120, 50, 50, 80, 70, 20);
        dude.hitArea(120, dude.x + 20, dude.y, 31, false);
    }
}
BENCHMARK(BM_ShotgunBlastAndBeam);

void BM_BerserkCarBlast(benchmark::State& state) {
    layOutWorld();
    dude.powerup = PWR_BERSERK;
    dude.powerupEndMs = 1 << 30;
    for (auto _ : state) {
        ManualClock::advance(60);
        dude.hitArea(340, 816.0f, 204.0f, 100, true, true);
    }
}
BENCHMARK(BM_BerserkCarBlast);
} // namespace

BENCHMARK_MAIN();
