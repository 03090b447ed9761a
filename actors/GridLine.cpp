/*
 * Supplies the camera tile size with defaults, the map bounds test and the cell-line wall test,
 * which walks the Bresenham line between two cells and checks each line cell's neighbours against
 * the segment joining the two cells' screen points.
 */
#include "actors/GridLine.h"

#include "core/Globals.h"

int tileWidth() {
    // A zero or negative camera size falls back to the default, so callers that divide by these
    // never divide by zero.
    return camera.tileW > 0 ? camera.tileW : 16;
}

int tileHeight() {
    return camera.tileH > 0 ? camera.tileH : 8;
}

bool insideMap(int col, int row) {
    return col >= 0 && row >= 0 && col < worldx && row < worldy && col < GRID_SIZE && row < GRID_SIZE;
}

bool cellLineClear(int fromCol, int fromRow, int toCol, int toRow, int heightLimit, int distance) {
    const GridCell& a = worldGrid[fromCol][fromRow];
    const GridCell& b = worldGrid[toCol][toRow];
    float ax = static_cast<float>(a.screenX), ay = static_cast<float>(a.screenY);
    float bx = static_cast<float>(b.screenX), by = static_cast<float>(b.screenY);
    float limit = static_cast<float>(distance);
    // walkCellLine stops and returns true at the first wall the lambda reports, so the result is
    // inverted.
    bool wall = walkCellLine(fromCol, fromRow, toCol, toRow, [&](int c, int r) {
        if (c <= 0 || r <= 0 || c >= 98 || r >= 98) return false;
        for (int i = c - 1; i <= c + 1; ++i) {
            for (int j = r - 1; j <= r + 1; ++j) {
                const GridCell& cell = worldGrid[i][j];
                if (cell.height <= heightLimit) continue;
                float d = pointSegmentDistance(static_cast<float>(cell.screenX),
                                               static_cast<float>(cell.screenY), ax, ay, bx, by);
                if (d < limit) return true;
            }
        }
        return false;
    });
    return !wall;
}
