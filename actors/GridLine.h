#pragma once
// Line and distance helpers of the grid: the Bresenham walk over cell indexes, the distance from a
// point to a segment, and the cell-line test that the player, zombies, civilians and the boss use
// to ask whether a wall stands between two cells.
#include <cmath>
#include <cstdlib>

// Calls visit(col, row) for every cell of the Bresenham line from (c0, r0) to (c1, r1), both ends
// included, in index space. The walk stops early when visit returns true; the result tells.
// On a tie (e2 equal to -dr or to dc) the walk takes the single step, not the diagonal one.
template <typename Visit> bool walkCellLine(int c0, int r0, int c1, int r1, Visit visit) {
    int dc = std::abs(c1 - c0), dr = std::abs(r1 - r0);
    int sc = c0 < c1 ? 1 : -1, sr = r0 < r1 ? 1 : -1;
    int err = dc - dr;
    for (;;) {
        if (visit(c0, r0)) return true;
        if (c0 == c1 && r0 == r1) return false;
        int e2 = 2 * err;
        if (e2 > -dr) {
            err -= dr;
            c0 += sc;
        }
        if (e2 < dc) {
            err += dc;
            r0 += sr;
        }
    }
}

// Distance from (px, py) to the segment a-b: perpendicular when the point projects inside the
// segment, else to the nearer end; a segment of zero length gives the distance to its end.
inline float pointSegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    float vx = bx - ax, vy = by - ay;
    float len2 = vx * vx + vy * vy;
    if (len2 <= 0.0f) return std::sqrt((px - bx) * (px - bx) + (py - by) * (py - by));
    float t = ((px - ax) * vx + (py - ay) * vy) / len2;
    if (t <= 0.0f) return std::sqrt((px - ax) * (px - ax) + (py - ay) * (py - ay));
    if (t >= 1.0f) return std::sqrt((px - bx) * (px - bx) + (py - by) * (py - by));
    float cx = ax + t * vx, cy = ay + t * vy;
    return std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy));
}

// Length of (dx, dy) with both parts truncated to whole pixels first, as the hits measure it.
inline float truncatedDistance(float dx, float dy) {
    float ix = std::trunc(dx), iy = std::trunc(dy);
    return std::sqrt(ix * ix + iy * iy);
}

// The camera's tile size, 16 by 8 until a camera sets its own; actors estimate their cells by it.
int tileWidth();
int tileHeight();
// Whether a cell lies inside the map (and so inside the grid).
bool insideMap(int col, int row);

// The cell-line test: true when no wall stands between cells (fromCol, fromRow) and (toCol, toRow).
// Every cell of the line between them brings its 3 by 3 block (only for line cells with
// 0 < col < 98 and 0 < row < 98); a block cell higher than heightLimit is a wall when its cell
// point lies closer than distance pixels to the segment joining the two cells' points. Each caller
// keeps its own direction, height limit and distance. Both cells must lie in the 100 by 100 grid.
bool cellLineClear(int fromCol, int fromRow, int toCol, int toRow, int heightLimit, int distance);

// The beam of a ranged hit: a quadrilateral of whole-pixel corners, or for a beam of no length
// the circle of the half-width around its start.
struct Beam {
    int cx[4], cy[4];
    bool zeroLength;
    float startX, startY, halfWidth;

    // The beam of half-width w from point a to point b: corners a + wp, a - wp, b - wp, b + wp
    // with p the unit normal (u_y, -u_x) of u, the unit vector from b to a.
    static Beam between(float ax, float ay, float bx, float by, float w) {
        float ux = ax - bx, uy = ay - by;
        float len = std::sqrt(ux * ux + uy * uy);
        if (len != 0.0f) {
            ux /= len;
            uy /= len;
        }
        float nx = w * uy, ny = -w * ux;
        return Beam{{static_cast<int>(ax + nx), static_cast<int>(ax - nx), static_cast<int>(bx - nx),
                     static_cast<int>(bx + nx)},
                    {static_cast<int>(ay + ny), static_cast<int>(ay - ny), static_cast<int>(by - ny),
                     static_cast<int>(by + ny)},
                    ax == bx && ay == by,
                    ax,
                    ay,
                    w};
    }

    bool contains(float fx, float fy) const {
        int px = static_cast<int>(fx), py = static_cast<int>(fy);
        if (zeroLength) return truncatedDistance(fx - startX, fy - startY) <= halfWidth;
        bool anyPositive = false, anyNegative = false;
        for (int i = 0; i < 4; ++i) {
            int j = (i + 1) % 4;
            long long cross = static_cast<long long>(cx[j] - cx[i]) * (py - cy[i]) -
                              static_cast<long long>(cy[j] - cy[i]) * (px - cx[i]);
            anyPositive = anyPositive || cross > 0;
            anyNegative = anyNegative || cross < 0;
        }
        return !(anyPositive && anyNegative);
    }
};
