/*
 * Reads map files and the loaded world grid for tests. placements() scans a map's records with the
 * line reader, and LoadedMap loads a map through the world manager while capturing its log.
 * walkableFrom() floods the staggered grid from a cell using gridNeighbours().
 */
#include "support/StoryMaps.h"

#include <cstdlib>
#include <deque>

#include "actors/GridLine.h"
#include "core/Globals.h"
#include "support/TestSupport.h"
#include "world/LineReader.h"

std::vector<Placement> placements(const std::string& file) {
    std::vector<Placement> out;
    LineReader in(file, MAP_LINE_BYTES, MAP_MAX_LINES);
    while (in.next()) {
        std::string tag = in.tag();
        if (tag == "<dude>") {
            int32_t x = 0, y = 0;
            // The dude record has only a column and a row, so its first number is stored as 0.
            if (in.readNumber("<dude>", x) && in.readNumber("<dude>", y)) out.push_back({tag, 0, x, y});
        } else if (tag == "<zombie>" || tag == "<civilian>" || tag == "<trigger>" || tag == "<npc>" ||
                   tag == "<boss>" || tag == "<entity>") {
            int32_t v[3];
            if (in.readNumber(tag.c_str(), v[0]) && in.readNumber(tag.c_str(), v[1]) &&
                in.readNumber(tag.c_str(), v[2])) {
                out.push_back({tag, v[0], v[1], v[2]});
                std::string text;
                // A hint-text trigger carries a line of text; it is read and dropped so the scan
                // moves past it.
                if (tag == "<trigger>" && v[0] == HINT_TEXT) in.readText("<trigger>", text);
            }
        }
    }
    return out;
}

std::string LoadedMap::load(int id, const std::string& imageDir) {
    return captureStdout([&] {
        worldManager.levelId = id;
        worldManager.getWorldInfo();
        // The image names come from the header read just above, so getWorldInfo() must run first.
        // A missing image leaves a null entry, which unload() skips.
        const std::string names[3] = {worldManager.tileset, worldManager.tilesetDamaged,
                                      worldManager.tilesetBurn};
        for (int i = 0; i < 3; ++i)
            images[i] = al_load_bitmap((imageDir + "/" + names[i]).c_str());
        worldManager.setupWorld();
        worldManager.loadTiles(images[0], images[1], images[2]);
        worldManager.loadWorld();
    });
}

void LoadedMap::unload() {
    worldManager.cleanupTiles();
    worldManager.clearWorld();
    for (ALLEGRO_BITMAP*& b : images) {
        if (b) al_destroy_bitmap(b);
        b = nullptr;
    }
}

std::vector<GridPoint> gridNeighbours(int c, int r) {
    // Rows are staggered: even rows take diagonal neighbours to the right, odd rows to the left.
    // So (5,4) touches (6,3) and (6,5), while (5,3) touches (4,2) and (4,4).
    int side = r % 2 == 0 ? 1 : -1;
    return {{c, r - 2}, {c, r + 2}, {c - 1, r},        {c + 1, r},
            {c, r - 1}, {c, r + 1}, {c + side, r - 1}, {c + side, r + 1}};
}

std::set<GridPoint> walkableFrom(GridPoint start) {
    std::set<GridPoint> reached{start};
    std::deque<GridPoint> open{start};
    while (!open.empty()) {
        auto [c, r] = open.front();
        open.pop_front();
        for (GridPoint next : gridNeighbours(c, r)) {
            if (!insideMap(next.first, next.second) || reached.count(next)) continue;
            int h = worldGrid[next.first][next.second].height;
            // A climb from height 2 to 8 is a step of 6 and passes, while 2 to 9 does not. Any
            // drop is allowed, and the start cell counts whatever its height.
            if (h > 11 || h - worldGrid[c][r].height > 6) continue;
            reached.insert(next);
            open.push_back(next);
        }
    }
    return reached;
}

bool reachesExit(const std::set<GridPoint>& walked, GridPoint exit) {
    for (auto [c, r] : walked)
        if (std::abs(c - exit.first) < 5 && std::abs(r - exit.second) < 10) return true;
    return false;
}
