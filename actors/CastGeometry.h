#pragma once
// Small movement and frame helpers shared by the civilians, the boss, the companion and the fixtures.
#include <algorithm>
#include <cmath>
#include <iostream>

#include "actors/Dude.h"
#include "actors/GridLine.h"
#include "core/Globals.h"

// Whether a cell lies on the grid (the whole grid, not only the map's part of it).
inline bool insideGrid(int col, int row) {
    return col >= 0 && row >= 0 && col < GRID_SIZE && row < GRID_SIZE;
}

// (dx, dy) scaled to length 1; left as it is when its length is 0.
inline void normalise(float& dx, float& dy) {
    float len = std::sqrt(dx * dx + dy * dy);
    if (len != 0.0f) {
        dx /= len;
        dy /= len;
    }
}

// Moves each part of a knock-back velocity toward 0 by step; a part smaller than step ends.
inline void decayKnockback(float& vx, float& vy, float step) {
    for (float* v : {&vx, &vy}) {
        if (std::fabs(*v) < step)
            *v = 0.0f;
        else
            *v += (*v > 0.0f) ? -step : step;
    }
}

struct StepCell {
    int col, row;
};

// The cell of a walker's new point: the truncated estimate (x / tileW, 2y / tileH), refined to
// the nearest cell point among the cells one before to two after it when the estimate lies
// inside the grid's margins. The window never leaves the grid.
inline StepCell nearestStepCell(float nx, float ny) {
    float tw = static_cast<float>(camera.tileW > 0 ? camera.tileW : 16);
    float th = static_cast<float>(camera.tileH > 0 ? camera.tileH : 8);
    float cx = nx / tw, cy = 2.0f * ny / th;
    StepCell c{static_cast<int>(cx), static_cast<int>(cy)};
    if (cx > 1.0f && cx < 99.0f && cy > 2.0f && cy < 98.0f) {
        float best = 10000.0f;
        int c0 = c.col - 1, r0 = c.row - 1;
        for (int i = std::max(c0, 0); i < cx + 2.0f && i < GRID_SIZE; ++i) {
            for (int j = std::max(r0, 0); j < cy + 2.0f && j < GRID_SIZE; ++j) {
                float ex = static_cast<float>(worldGrid[i][j].screenX) - nx;
                float ey = static_cast<float>(worldGrid[i][j].screenY) - ny;
                float d = std::sqrt(ex * ex + ey * ey);
                if (d < best) {
                    best = d;
                    c = {i, j};
                }
            }
        }
    }
    return c;
}

// Keeps a walker's cell and point on the grid: a negative column or row goes to 0 (and the point
// to 0), one of 99 or more to 99 (and the point to the 99th column or row).
inline void clampToGrid(StepCell& c, float& nx, float& ny) {
    float tw = static_cast<float>(camera.tileW > 0 ? camera.tileW : 16);
    float th = static_cast<float>(camera.tileH > 0 ? camera.tileH : 8);
    if (c.col < 0) {
        c.col = 0;
        nx = 0;
    } else if (c.col >= GRID_SIZE - 1) {
        c.col = GRID_SIZE - 1;
        nx = tw * (GRID_SIZE - 1);
    }
    if (c.row < 0) {
        c.row = 0;
        ny = 0;
    } else if (c.row >= GRID_SIZE - 1) {
        c.row = GRID_SIZE - 1;
        ny = std::trunc(th * (GRID_SIZE - 1) / 2.0f);
    }
}

// Whether a cell higher than maxHeight stands within distance of the straight line between two
// cells of the grid (both must lie in it).
inline bool cellLineBlocked(int fromCol, int fromRow, int toCol, int toRow, int maxHeight, int distance) {
    return !cellLineClear(fromCol, fromRow, toCol, toRow, maxHeight, distance);
}

// Appends to the shared hit list the cells a beam from one cell to another may touch: for each
// cell of the line with 2 < column < 99 and 2 < row < 99, its 3 by 3 block and the cells two
// columns or rows away, 21 cells, while the list holds fewer than 979 entries.
inline void listBeamCells(int fromCol, int fromRow, int toCol, int toRow) {
    static const int around[21][2] = {{0, 0},  {0, 1},   {0, -1}, {1, 0},   {1, 1},   {1, -1}, {-1, 0},
                                      {-1, 1}, {-1, -1}, {-2, 0}, {2, 0},   {-2, -2}, {2, -2}, {-2, 2},
                                      {2, 2},  {-1, 2},  {1, 2},  {-1, -2}, {1, -2},  {0, -2}, {0, 2}};
    walkCellLine(fromCol, fromRow, toCol, toRow, [&](int c, int r) {
        if (c <= 2 || r <= 2 || c >= 99 || r >= 99) return false;
        if (hitCellCount > HIT_CELLS_MAX - 22) return true;
        for (const int* d : around)
            hitCells[hitCellCount++] = {c + d[0], r + d[1]};
        return false;
    });
}

// The walk animation and facing of a walker after its position may have changed: a walker that
// starts moving restarts its walk at frame 0; unless dying, `moving` follows the change and the
// facing code becomes (1 if it went down) + (2 if it did not go right).
inline void noteWalk(float x, float y, float prevX, float prevY, bool dying, int32_t& moving, int32_t& facing,
                     float& walkFrame, Tween& walkTween) {
    bool moved = x != prevX || y != prevY;
    if (moved && moving == 0) {
        walkFrame = 0;
        walkTween.active = 1;
        walkTween.update();
    }
    if (dying) return;
    moving = moved ? 1 : 0;
    if (moved) facing = (y > prevY ? 1 : 0) + (x <= prevX ? 2 : 0);
}

// Sets (x, y) to the point of the path's next cell; left as it is when the path is empty or its
// next cell lies off the grid.
inline void aimAtPathFront(const Path& path, int32_t& x, int32_t& y) {
    if (path.empty()) return;
    int c = static_cast<int>(path.front().x), r = static_cast<int>(path.front().y);
    if (!insideGrid(c, r)) return;
    x = worldGrid[c][r].screenX;
    y = worldGrid[c][r].screenY;
}

// The composed frame of the boss and the companion: setting up keeps the kind's sheet (owned by
// the level) and makes the actor's own size by size frame bitmap anew; releasing destroys the
// frame bitmap and forgets the sheet.
inline void takeFrameSheet(ALLEGRO_BITMAP* kindSheet, int size, ALLEGRO_BITMAP*& sheet,
                           ALLEGRO_BITMAP*& frameBitmap) {
    sheet = kindSheet;
    if (frameBitmap) al_destroy_bitmap(frameBitmap);
    frameBitmap = al_create_bitmap(size, size);
}
inline void releaseFrameSheet(ALLEGRO_BITMAP*& sheet, ALLEGRO_BITMAP*& frameBitmap) {
    if (frameBitmap) al_destroy_bitmap(frameBitmap);
    frameBitmap = nullptr;
    sheet = nullptr;
}

// Puts a record on the point of a map cell; a cell outside the map is refused with a log line.
inline bool placeOnCell(const char* who, int col, int row, int32_t& cellX, int32_t& cellY, float& x,
                        float& y) {
    if (col < 0 || row < 0 || col >= worldx || row >= worldy || col >= GRID_SIZE || row >= GRID_SIZE) {
        std::cout << who << " position " << col << "," << row << " lies outside the map; ignored\n";
        return false;
    }
    cellX = col;
    cellY = row;
    x = static_cast<float>(worldGrid[col][row].screenX);
    y = static_cast<float>(worldGrid[col][row].screenY);
    return true;
}
