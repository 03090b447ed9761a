// A map file ("map_NN.txt", header and body) through the level's set-up: the header names the
// images, track and objectives, the body places tiles and actors on the grid. The level then runs
// two frames (tick and drawing, the objectives panel included) and draws its tally.
// The level's pictures are loaded once from the data set, as a set-up of map 0 loads them.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "core/Game.h"
#include "core/Globals.h"

namespace {
Game* game = nullptr;

// What Game::cleanup releases of a map; the pictures stay loaded.
void releaseMap() {
    game->hintWindow.cleanup();
    spawnManager.cleanup();
    entityManager.cleanup();
    powerupManager.clearAll();
    triggerManager.cleanup();
    splatterManager.cleanup();
    zombieManager.cleanup();
    civilianManager.cleanup();
    worldManager.cleanupTiles();
    worldManager.clearWorld();
    projectileManager.cleanup();
    npc.cleanup();
    boss.cleanup();
    explosion.cleanup();
    fire.cleanup();
}

// The map part of Game::setup.
void loadMap() {
    worldManager.levelId = 0;
    worldManager.getWorldInfo();
    worldManager.setupWorld();
    worldManager.loadTiles(game->tilesetSheet, game->tilesetDamagedSheet, game->tilesetBurnSheet);
    explosion.setup(game->explosionSheet);
    fire.setup(game->fireSheet);
    if (!worldManager.loadWorld()) return;
    game->loadNpc();
    game->loadBoss();
    dude.update();
    camera.x = static_cast<int32_t>(dude.x) - camera.halfViewW;
    camera.y = static_cast<int32_t>(dude.y) - camera.halfViewH;
    camera.update();
    if (!worldManager.objectives.empty()) {
        game->hintWindow.setup(worldManager.objectives, smallFont);
        game->hintWindow.show();
    }
    for (int frame = 0; frame < 2; ++frame) {
        fuzzAdvanceClock(17);
        if (!game->hintWindow.visible) game->update();
        al_set_target_bitmap(buf);
        game->draw();
        game->hintWindow.hide();
    }
    game->drawLevelEnd(0, "Fuzz");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzStart();
    game = new Game();
    if (!game->setup(0)) fuzzFail("the data set's map 0 does not load");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MountedInput input("map_00.txt", data, size);
    releaseMap();
    loadMap();
    return 0;
}
