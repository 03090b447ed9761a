// The world's images: the office tile set (normal, damaged, burnt) and a floor for every map. The
// tile layout comes from the committed "tiles.png.txt", the floors from the maps and their plans
// (data-src/maps/); "atlas.txt" and the maps themselves are committed text.
#include "WorldArt.h"

bool generateWorld(const DataContext& ctx) {
    bool tiles = worldart::generateTileSets(ctx);
    bool floors = worldart::generateFloors(ctx);
    return tiles && floors;
}
