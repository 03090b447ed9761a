// A tile-set file ("<tileset>.txt") through the tile reader, with the data set's three tile-set
// images: every tile it defines is drawn from each image into a memory bitmap, then put on the
// grid, where its cover boxes raise the cells around it.
#include <allegro5/allegro.h>

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "core/Globals.h"

namespace {
ALLEGRO_BITMAP* images[3] = {}; // normal, damaged, burnt
ALLEGRO_BITMAP* canvas = nullptr;

ALLEGRO_BITMAP* loadImage(const char* name) {
    ALLEGRO_BITMAP* b = al_load_bitmap(name);
    if (!b) fuzzFail(std::string("the data set has no ") + name);
    return b;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzStart();
    images[0] = loadImage("tiles.png");
    images[1] = loadImage("tiles_damaged.png");
    images[2] = loadImage("tiles_burn.png");
    canvas = al_create_bitmap(512, 512);
    worldManager.setupWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MountedInput input("tiles.png.txt", data, size);
    worldManager.cleanupTiles();
    worldManager.tileset = "tiles.png";
    worldManager.loadTiles(images[0], images[1], images[2]);

    al_set_target_bitmap(canvas);
    for (int id = 0; id < tileDefCount && id < TILE_DEF_COUNT; ++id) {
        const TileDef& t = tileDefs[id];
        if (!t.loaded) continue;
        for (ALLEGRO_BITMAP* b : {t.bitmap, t.damagedBitmap, t.burntBitmap})
            al_draw_bitmap(b, static_cast<float>(256 - t.offsetX), static_cast<float>(256 - t.offsetY), 0);
    }

    // Every tile once on a 100 by 100 map, a few cells apart, then the grid is cleared again.
    worldx = worldy = GRID_SIZE;
    int placed = 0;
    for (int id = 0; id < tileDefCount && id < TILE_DEF_COUNT; ++id) {
        if (!tileDefs[id].loaded) continue;
        worldManager.putTile((placed * 7) % (GRID_SIZE - 1), (placed * 13) % (GRID_SIZE - 1), id);
        ++placed;
    }
    for (auto& column : worldGrid)
        for (GridCell& c : column)
            c.clear();
    return 0;
}
