#pragma once
// One tile definition of the level's tile set, read from the tile-set file. The 340 definitions
// live in the global tileDefs; a tile id is an index into it.
#include <allegro5/allegro.h>

#include <cstdint>
#include <string>
#include <vector>

// A cover box: world pixels relative to the cell point of the cell the tile stands on. Cells whose
// cell points lie strictly inside it are hidden by the tile and take its height.
struct ZBox {
    int32_t x = 0, y = 0, w = 0, h = 0;
};

struct TileDef {
    int32_t x = 0, y = 0, w = 0, h = 0; // source rectangle, the same in all three tile-set images
    int32_t height = 0;                 // raises the cells holding or covered by the tile
    int32_t offsetX = 0, offsetY = 0;   // top-left is drawn at the cell point minus this
    uint8_t destructible = 0;           // the fist can knock it off
    std::string material;               // "glass", "wood", "car", ...
    std::vector<ZBox> zboxes;
    ALLEGRO_BITMAP* bitmap = nullptr;        // sub-bitmap of the normal image, owned
    ALLEGRO_BITMAP* damagedBitmap = nullptr; // sub-bitmap of the damaged image, owned
    ALLEGRO_BITMAP* burntBitmap = nullptr;   // sub-bitmap of the burnt image, owned
    uint8_t loaded = 0;                      // the three sub-bitmaps exist
};

constexpr int TILE_DEF_COUNT = 340;
// Most zboxes one tile keeps; more in a file are refused (each placed tile tests them all on the
// cells around it).
constexpr int TILE_MAX_ZBOXES = 256;
// Bounds of a tile's offsets and cover-box corners (world pixels) and of its height; values
// outside are kept to them when read.
constexpr int32_t TILE_MAX_OFFSET = 4096;
constexpr int32_t TILE_MAX_HEIGHT = 1000;

// One more than the highest tile id of the last tile-set file (at least 1).
extern int32_t tileDefCount;
extern TileDef tileDefs[TILE_DEF_COUNT];

// Whether id names a tile of the current tile set: 0 <= id < tileDefCount.
inline bool isTileId(int32_t id) {
    return id >= 0 && id < tileDefCount && id < TILE_DEF_COUNT;
}
