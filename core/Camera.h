#pragma once
// The view onto the world: where it stands in world pixels, which cells are visible, the tile
// geometry, the screen shake, and two grid questions (nearest cell, path search).
#include <cstdint>
#include <list>

#include "core/Tween.h"

// A cell as (column, row), both whole numbers kept as floats.
struct PathPoint {
    float x, y;
};
using Path = std::list<PathPoint>;

// A node of the path search: the cell, its rank f = g + h, step cost g, distance estimate h and
// the cell it was reached from.
struct PathNode {
    int32_t x, y;
    int32_t f, g, h;
    int32_t parentX, parentY;
};

// Game-clock time before which no new path search is made; shared by every caller.
extern int32_t nextPathSearchMs;

// Most cells a search expands and a path holds.
constexpr int PATH_MAX_STEPS = 23;
// One search per this many ms for all callers together.
constexpr int PATH_SEARCH_PERIOD_MS = 100;

class Camera {
  public:
    int32_t x = 0, y = 0; // world pixels of the view's top-left corner
    int32_t firstCol = 0, firstRow = 0, lastCol = 0, lastRow = 0; // visible cells, inclusive
    int32_t tileW = 16, tileH = 8;                                // rows lie tileH / 2 apart
    int32_t halfTileW = 8, halfTileH = 4;                         // grid origin offset, shift of even rows
    Tween shakeTween{};                                           // drives shakeAmp down to 0
    float shakeAmp = 0.0f;                                        // shake amplitude in pixels
    uint8_t shaking = 0;
    int32_t viewW = 0, viewH = 0; // = bufW, bufH
    int32_t halfViewW = 0, halfViewH = 0;
    int32_t halfViewCols = 0; // half the view's width in columns (stereo pan reference)

    // A level's start: view at (0, 0), no shake, the tile geometry, the view size from the back
    // buffer and the visible range of position (0, 0).
    void setup();
    // Starts a shake from amplitude amp down to 0 over ms.
    void startShake(float amp, int32_t ms);
    // Applies the shake and computes the visible range; once per tick, after placing the view.
    void update();
    // The cell whose cell point is nearest to a world point; far outside the grid, the estimate.
    PathPoint nearestCell(int32_t wx, int32_t wy) const;
    // The way from the start cell towards the goal cell: at most 23 cells, without the start.
    // Empty when throttled, when start is goal, or when no way leads on.
    Path findPath(int32_t sx, int32_t sy, int32_t gx, int32_t gy);
};
