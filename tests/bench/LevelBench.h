#pragma once
// Shared by the level benchmarks: a window and a level of the generated data set, the largest map.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/Game.h"
#include "core/Globals.h"
#include "platform/MessageBox.h"
#include "support/TestSupport.h"

namespace bench {

inline int logBox(ALLEGRO_DISPLAY*, const char*, const char*, const char* text, int) {
    std::cerr << "message box: " << text << "\n";
    return 1;
}

// The number of the map with the most cells (then the most lines) in the data folder, or -1.
inline int largestMap(const std::string& dir) {
    int best = -1;
    long bestArea = -1, bestLines = -1;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("map_", 0) != 0 || entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path());
        std::string line, tag;
        long w = 0, h = 0, lines = 0;
        while (std::getline(in, line)) {
            ++lines;
            if (tag == "<worldx>") w = std::atol(line.c_str());
            if (tag == "<worldy>") h = std::atol(line.c_str());
            tag = line.substr(0, line.find_first_of(" \t\r"));
        }
        long area = w * h;
        if (area > bestArea || (area == bestArea && lines > bestLines)) {
            bestArea = area;
            bestLines = lines;
            best = std::atoi(name.c_str() + 4);
        }
    }
    return best;
}

// Frames a frame benchmark runs: 2000, or MORVANE_BENCH_FRAMES when set (a short run to profile).
inline int frames() {
    const char* text = std::getenv("MORVANE_BENCH_FRAMES");
    int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 2000;
}

// Allegro and one 1024x768 window for the whole program: every case of a benchmark program draws
// into the same display (a second display after the first one's shutdown cannot be had under
// Xvfb). Null, with `error` set, when Allegro or the display did not start.
inline ALLEGRO_DISPLAY* sharedDisplay(std::string& error) {
    static std::string why;
    static ALLEGRO_DISPLAY* window = []() -> ALLEGRO_DISPLAY* {
        al_set_app_name("morvane");
        if (!al_install_system(ALLEGRO_VERSION_INT, nullptr) || !al_init_image_addon() ||
            !al_init_font_addon() || !al_init_primitives_addon()) {
            why = "Allegro did not start";
            return nullptr;
        }
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
        ALLEGRO_DISPLAY* d = al_create_display(1024, 768);
        if (!d) why = "no display (run under xvfb-run)";
        return d;
    }();
    error = why;
    return window;
}

// A 1024x768 window over a 320x240 buffer and the largest map set up in it, the hint panel
// closed. `error` tells why not when `sg` is null or `ok` is false.
struct Level {
    Game* sg = nullptr;
    int id = -1;
    bool ok = false;
    std::string error;

    Level() {
        display = sharedDisplay(error);
        if (!display) return;
        messageBoxFunction = logBox;
        resourcesPath = std::string(TEST_DATA_DIR) + "/";
        al_change_directory(resourcesPath.c_str());
        id = largestMap(TEST_DATA_DIR);
        levelScreenSizes();
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
        if (id < 0) {
            error = "no map in the data set";
            return;
        }
        buf = al_create_bitmap(bufW, bufH);
        smallFont = al_create_builtin_font();
        usePhysfs = false;
        sg = new Game;
        if (!sg->setup(id)) {
            error = "the level did not set up";
            return;
        }
        sg->hintWindow.cleanup();
        ok = true;
    }
    ~Level() {
        if (sg) {
            sg->cleanup();
            delete sg;
        }
        if (smallFont) al_destroy_font(smallFont);
        if (buf) al_destroy_bitmap(buf);
        smallFont = nullptr;
        buf = nullptr;
    }
};

// Sets the level's map up again and again, timing only the set-up: the clean-up before it and the
// closing of the hint panel after it are left out, and the game's log is dropped. Whether the last
// set-up succeeded.
inline bool timeSetups(benchmark::State& st, Level& level) {
    bool ok = false;
    std::ostringstream sink;
    std::streambuf* log = std::cout.rdbuf(sink.rdbuf());
    for (auto _ : st) {
        st.PauseTiming();
        level.sg->cleanup();
        sink.str("");
        st.ResumeTiming();
        ok = level.sg->setup(level.id);
        st.PauseTiming();
        level.sg->hintWindow.cleanup();
        st.ResumeTiming();
    }
    std::cout.rdbuf(log);
    return ok;
}

// Every cell of the grid, nearest the player first (rows count double: they are half as high).
inline std::vector<std::pair<int, int>> cellsNearestPlayer() {
    std::vector<std::pair<int, int>> cells;
    for (int c = 0; c < GRID_SIZE; ++c)
        for (int r = 0; r < GRID_SIZE; ++r)
            cells.push_back({c, r});
    auto distance = [](const std::pair<int, int>& p) {
        return std::abs(worldGrid[p.first][p.second].screenX - static_cast<int>(dude.x)) +
               std::abs(worldGrid[p.first][p.second].screenY - static_cast<int>(dude.y)) * 2;
    };
    std::stable_sort(cells.begin(), cells.end(),
                     [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
    return cells;
}

// Replaces the map's zombies by a full pool on the free cells nearest the player; the number
// started.
inline int fillZombiesAroundPlayer() {
    for (Zombie& z : zombiePool) {
        if (z.active) worldGrid[z.cellX][z.cellY].removeZombie(z.slot);
        z.reset();
    }
    std::streambuf* quiet = std::cout.rdbuf(nullptr);
    int started = 0;
    for (const auto& [c, r] : cellsNearestPlayer()) {
        if (started == ZOMBIE_POOL_SIZE) break;
        int before = zombieTotalCount;
        zombieManager.startZombie(c, r, ZOMBIE_TYPE_3);
        started += zombieTotalCount - before;
    }
    std::cout.rdbuf(quiet);
    return started;
}

// Fills every free projectile slot with flights over the view around the player and every free
// splatter slot with splatters on screen; `frame` varies the spots.
inline void fillProjectilesAndSplatters(Game& sg, int frame) {
    static const int types[] = {PROJ_BONUS_SHOT,  PROJ_FLAME,         PROJ_BOSS_SHOT_8, PROJ_PUKE_1,
                                PROJ_DUDE_PUKE_2, PROJ_MEETING_THROW, PROJ_GIB,         PROJ_FOAM};
    for (int i = frame * 7;; ++i) {
        float x = dude.x + static_cast<float>((i * 37) % 300 - 150);
        float y = dude.y + static_cast<float>((i * 53) % 200 - 100);
        float dx = static_cast<float>(i % 5 - 2) * 0.2f, dy = static_cast<float>(i % 3 - 1) * 0.2f;
        if (projectileManager.addProjectile(types[i % 8], x, y, 40, dx, dy, 0, false, sg.zombieImages[0],
                                            i % 4) < 0)
            break; // all 150 fly
    }
    static const char* const kinds[] = {"blood", "handgun", "shotgun", "wood", "grey", "glass", "sparks"};
    int cols = std::max(camera.lastCol - camera.firstCol - 8, 1);
    int rows = std::max(camera.lastRow - camera.firstRow - 10, 1);
    for (int i = 0; i < SPLATTER_POOL_SIZE; ++i) {
        Splatter& s = splatterPool[i];
        if (s.active) continue;
        const char* kind = kinds[(i + frame) % 7];
        s.start(camera.firstCol + 4 + (i * 7 + frame) % cols, camera.firstRow + 5 + (i * 11 + frame) % rows,
                kind, i, splatterManager.sheetFor(kind), splatterManager.canvas);
    }
}

// The player stands where he is: as a ghost no touch hurts or pushes him (the zombies still test
// every touch, the line between them included).
inline void keepPlayerStanding() {
    dude.health = 100;
    dude.alive = true;
    dude.powerup = PWR_GHOST;
    dude.powerupEndMs = clockAdd(readGameClock(), 1000000);
}

} // namespace bench
