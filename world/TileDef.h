#pragma once
// One tile definition of the level's tile set (340 of them, Part of the world).
#include <allegro5/allegro.h>

#include <string>
#include <vector>

// A cover box of a tile (filled in with the world).
struct ZBox {
    float x = 0, y = 0, w = 0, h = 0;
};

struct TileDef {
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    int offsetX = 0, offsetY = 0;
    int height = 0;
    bool destructible = false;
    std::string material;
    std::vector<ZBox> zboxes;
    ALLEGRO_BITMAP* bitmap = nullptr;
    ALLEGRO_BITMAP* damagedBitmap = nullptr;
    ALLEGRO_BITMAP* burntBitmap = nullptr;
    bool loaded = false;
};

constexpr int TILE_DEF_COUNT = 340;
