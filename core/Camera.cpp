/*
 * Keeps the view's position, its shake and the visible cell range, and answers two grid questions
 * against worldGrid: the cell point nearest a world pixel, and a short path search. setup() fixes
 * the tile geometry and the view size from the back buffer, then computes the first visible range.
 * update() applies the shake before the range is computed, so the range follows the shaken view.
 * findPath() is throttled by the shared nextPathSearchMs, so a call within 100 ms of the last
 * search returns an empty path whatever the cells.
 */
#include "core/Camera.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/Globals.h"
#include "core/Random.h"

void Camera::setup() {
    x = y = 0;
    tileW = 16;
    tileH = 8;
    halfTileW = 8;
    halfTileH = 4;
    shaking = 0;
    viewW = bufW;
    viewH = bufH;
    halfViewW = bufW / 2;
    halfViewH = bufH / 2;
    // With a 320-wide buffer: 320 / 16 = 20 columns, half of which is 10.
    halfViewCols = (bufW / 16) / 2;
    update();
}

void Camera::startShake(float amp, int32_t ms) {
    shaking = 1;
    shakeTween.start(amp, 0.0f, ms, &shakeAmp);
}

void Camera::update() {
    if (shaking) {
        float r1 = randFraction();
        float r2 = randFraction();
        // The jitter, truncated toward zero, lands on the position itself before the visible range
        // below is computed.
        x = static_cast<int32_t>(static_cast<float>(x) + shakeAmp * (2.0f * r1 - 1.0f));
        y = static_cast<int32_t>(static_cast<float>(y) + shakeAmp * (2.0f * r2 - 1.0f));
        if (shakeTween.active) shakeTween.update();
        // Shaking stops once the tween, which takes shakeAmp from amp down to 0, reports finished.
        if (shakeTween.finished) shaking = 0;
    }
    firstCol = std::max(x / tileW - 1, 0);
    // Rows lie half a tile apart, so pixel row y maps to row (y / tileH) * 2; the range reaches
    // one column and four rows before the view and five of each after it. Example: x 40, y 20
    // gives firstCol 1 and firstRow max(4 - 4, 0) = 0.
    firstRow = std::max((y / tileH) * 2 - 4, 0);
    lastCol = std::clamp((x + viewW) / tileW + 5, 0, GRID_SIZE - 1);
    lastRow = std::clamp(((y + viewH) / tileH) * 2 + 5, 0, GRID_SIZE - 1);
}

PathPoint Camera::nearestCell(int32_t wx, int32_t wy) const {
    // The estimate comes from integer division; the true nearest cell point is searched in a
    // 5-by-5 window around it, clipped to the grid.
    int32_t c = wx / tileW;
    int32_t r = (wy / tileH) * 2;
    // Column and row 99 are never answered: the window stops at 98.
    int32_t c0 = std::max(c - 2, 0), c1 = std::min(c + 2, GRID_SIZE - 2);
    int32_t r0 = std::max(r - 2, 0), r1 = std::min(r + 2, GRID_SIZE - 2);
    bool found = false;
    int64_t best = 0;
    int32_t bestC = c, bestR = r;
    for (int32_t i = c0; i <= c1; ++i) {
        for (int32_t j = r0; j <= r1; ++j) {
            int64_t dx = static_cast<int64_t>(wx) - worldGrid[i][j].screenX;
            int64_t dy = static_cast<int64_t>(wy) - worldGrid[i][j].screenY;
            int64_t d = dx * dx + dy * dy;
            // Strict < keeps the first of equal distances: the lowest column, then the lowest row.
            if (!found || d < best) {
                found = true;
                best = d;
                bestC = i;
                bestR = j;
            }
        }
    }
    // An empty window (the estimate lies more than two cells outside the grid) returns the
    // estimate itself, possibly out of range; draw() clamps it.
    return PathPoint{static_cast<float>(bestC), static_cast<float>(bestR)};
}

namespace {
// The search lists keep their newest node at the back; "the front" of the search is the back here.
using NodeList = std::vector<PathNode>;

// A linear scan; open holds at most 23 * 9 + 1 nodes, because each step adds at most nine
// candidates.
bool listed(const NodeList& list, int32_t x, int32_t y) {
    return std::any_of(list.begin(), list.end(), [x, y](const PathNode& n) { return n.x == x && n.y == y; });
}

// The start node is never taken from the open list: its rank is out of reach of the choice below.
constexpr int32_t RANK_LIMIT = 100000;
constexpr int32_t STEP_COST = 10;
} // namespace

Path Camera::findPath(int32_t sx, int32_t sy, int32_t gx, int32_t gy) {
    Path way;
    // The comparison uses wrapping subtraction, so the throttle still works across the clock's
    // 32-bit wrap.
    if (clockSub(readGameClock(), nextPathSearchMs) < 0) return way;
    nextPathSearchMs = clockAdd(readGameClock(), PATH_SEARCH_PERIOD_MS);

    // Cells of the last column and row of the map are never entered.
    int32_t edgeX = std::min(worldx, GRID_SIZE) - 1;
    int32_t edgeY = std::min(worldy, GRID_SIZE) - 1;
    NodeList open, closed;
    open.reserve(PATH_MAX_STEPS * 9 + 1);
    closed.reserve(PATH_MAX_STEPS);
    // The start node's rank equals RANK_LIMIT, so the choice below never takes it, yet it stays
    // listed and keeps the start cell from being added again.
    open.push_back(PathNode{sx, sy, RANK_LIMIT, 0, 0, sx, sy});
    int32_t cx = sx, cy = sy;

    for (int step = 0; step < PATH_MAX_STEPS; ++step) {
        if ((cx == gx && cy == gy) || open.empty()) break;
        // A current cell on the map's last column or row, or (-1, -1) after a dead end, expands
        // nothing; the choice below still runs on what is open.
        if (cx >= 0 && cx < edgeX && cy >= 0 && cy < edgeY) {
            int32_t cand[9][2];
            int n = 0;
            auto add = [&](int32_t q, int32_t r) {
                cand[n][0] = q;
                cand[n][1] = r;
                ++n;
            };
            // The current cell is always already open or closed, so it is filtered out below.
            add(cx, cy);
            if (cy >= 2) add(cx, cy - 2);
            if (cy >= 1) add(cx, cy - 1);
            if (cy + 1 < edgeY) add(cx, cy + 1);
            if (cy + 2 < edgeY) add(cx, cy + 2);
            if (cx > 0) add(cx - 1, cy);
            if (cx + 1 < edgeX) add(cx + 1, cy);
            // Even rows are shifted half a tile, so their neighbours in the rows above and below
            // lie at cx and cx + 1; odd rows reach cx - 1 and cx. cy ± 2 is the cell straight
            // above or below.
            if (cy % 2 == 0) {
                if (cx + 1 < edgeX) {
                    if (cy > 0) add(cx + 1, cy - 1);
                    if (cy + 1 < edgeY) add(cx + 1, cy + 1);
                }
            } else if (cx > 0) {
                add(cx - 1, cy - 1);
                if (cy + 1 < edgeY) add(cx - 1, cy + 1);
            }
            for (int k = 0; k < n; ++k) {
                int32_t q = cand[k][0], r = cand[k][1];
                // Any height of 1 or more blocks the cell.
                if (worldGrid[q][r].height >= 1) continue;
                if (listed(open, q, r) || listed(closed, q, r)) continue;
                // Every node gets g = 10 and f = 10 + h, so the choice is driven only by the
                // Manhattan distance in grid indices. Example: at (5, 6) with the goal at (8, 6),
                // the candidate (6, 6) gets h 2 and f 12.
                int32_t h = std::abs(q - gx) + std::abs(r - gy);
                open.push_back(PathNode{q, r, STEP_COST + h, STEP_COST, h, cx, cy});
            }
        }
        // The smallest rank wins; among equals the newest node.
        int best = -1;
        // Starting at RANK_LIMIT excludes the start node; scanning from the back with strict <
        // keeps the newest of equal ranks.
        int32_t bestF = RANK_LIMIT;
        for (int i = static_cast<int>(open.size()) - 1; i >= 0; --i) {
            if (open[i].f < bestF) {
                bestF = open[i].f;
                best = i;
            }
        }
        // Only the start node is left: the current cell becomes (-1, -1), the remaining steps do
        // nothing, and the walk back finds no closed node for it, so the result is empty.
        if (best < 0) {
            cx = cy = -1;
            continue;
        }
        // The chosen node becomes the current cell even when it lies farther from the goal; after
        // 23 steps the search can stop short of the goal.
        PathNode node = open[best];
        open.erase(open.begin() + best);
        closed.push_back(node);
        cx = node.x;
        cy = node.y;
    }

    // Walk back from the last cell reached to the start.
    for (int step = 0; step < PATH_MAX_STEPS && !(cx == sx && cy == sy); ++step) {
        // Each cell is closed at most once, since a cell already open or closed is never added
        // again.
        auto it = std::find_if(closed.rbegin(), closed.rend(),
                               [cx, cy](const PathNode& n) { return n.x == cx && n.y == cy; });
        if (it == closed.rend()) break;
        // Pushing to the front orders the path from the start side; the start itself is never
        // added, because the walk stops on reaching it.
        way.push_front(PathPoint{static_cast<float>(cx), static_cast<float>(cy)});
        cx = it->parentX;
        cy = it->parentY;
    }
    return way;
}
