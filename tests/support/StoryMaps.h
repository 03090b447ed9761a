#pragma once
// Reading the story's maps in the unit tests: a map's header, tile set and body loaded into the
// world grid from the generated data set, its actor records as the map reader reads them, and the
// player's walking reach over the loaded grid.
#include <allegro5/allegro.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "actors/GridLine.h"

using GridPoint = std::pair<int, int>; // (column, row)

// One record of a map's second pass: its tag and numbers (kind or type, column, row).
struct Placement {
    std::string tag;
    int32_t a, x, y;
};

// The actor records of a map file, in file order.
std::vector<Placement> placements(const std::string& file);

// Loads map `id` from the current folder (its tile-set images from `imageDir`) into the world
// grid: header, grid, tile set, body. Returns the log. unload() releases it again.
struct LoadedMap {
    ALLEGRO_BITMAP* images[3] = {}; // tile set, damaged, burnt
    std::string load(int id, const std::string& imageDir);
    void unload();
};

// The staggered grid's eight neighbours of a cell (insideMap of actors/GridLine.h tells which lie
// inside the map).
std::vector<GridPoint> gridNeighbours(int c, int r);

// The cells the player can walk to from `start` on the loaded grid: onto cells up to 11 px high,
// stepping up at most 6 px at a time, without jumping.
std::set<GridPoint> walkableFrom(GridPoint start);

// Whether a walked cell lies in the box that an exit trigger at `exit` watches.
bool reachesExit(const std::set<GridPoint>& walked, GridPoint exit);
