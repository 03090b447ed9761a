// How long one hostile data file can stall the game: the set-up of the largest map with one file of
// the data set replaced by the worst its reader accepts ("atlas.txt", the map, the map's tile set),
// and the start-up's reading of a hostile "levels.txt". Needs a display (run under xvfb-run);
// reports wall-clock milliseconds per set-up. A level set-up should never stall a second.
#include <allegro5/allegro.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/LevelBench.h"
#include "frontend/LevelManager.h"
#include "world/Atlas.h"
#include "world/TileDef.h"
#include "world/WorldManager.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> readLines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A copy of the data folder (links to every file) in which `name` holds `lines`; the game reads
// from it while this lives.
class HostileData {
  public:
    HostileData(const std::string& name, const std::vector<std::string>& lines) {
        char pattern[] = "/tmp/morvane-hostile-XXXXXX";
        dir = mkdtemp(pattern);
        for (const auto& entry : fs::directory_iterator(TEST_DATA_DIR))
            if (entry.path().filename() != name)
                fs::create_symlink(entry.path(), dir / entry.path().filename());
        std::ofstream out(dir / name);
        for (const std::string& line : lines)
            out << line << "\n";
        resourcesPath = dir.string() + "/";
        al_change_directory(resourcesPath.c_str());
    }
    ~HostileData() {
        resourcesPath = std::string(TEST_DATA_DIR) + "/";
        al_change_directory(resourcesPath.c_str());
        fs::remove_all(dir);
    }
    fs::path dir;
};

// The set-up of the largest map, cleaned up between runs, with `name` replaced by what `make`
// writes from the original's lines.
void hostileSetup(
    benchmark::State& st, const std::string& name,
    const std::function<std::vector<std::string>(const std::vector<std::string>&, int id)>& make) {
    bench::Level level;
    if (!level.ok) {
        st.SkipWithError(level.error.c_str());
        return;
    }
    maxTextureSize = al_get_display_option(display, ALLEGRO_MAX_BITMAP_SIZE);
    std::string file = name.empty() ? worldManager.mapFileName() : name;
    if (file == "tileset") file = worldManager.tileset + ".txt";
    std::vector<std::string> lines = make(readLines(fs::path(TEST_DATA_DIR) / file), level.id);
    HostileData data(file, lines);
    std::string label = file + ", " + std::to_string(lines.size()) + " lines, texture limit " +
                        std::to_string(maxTextureSize);
    label += bench::timeSetups(st, level) ? ", set up" : ", set-up failed";
    // The log of one more set-up: a hostile file must not flood it either.
    level.sg->cleanup();
    std::ostringstream log;
    std::streambuf* out = std::cout.rdbuf(log.rdbuf());
    level.sg->setup(level.id);
    std::cout.rdbuf(out);
    level.sg->hintWindow.cleanup();
    const std::string text = log.str();
    st.SetLabel(label + ", " + std::to_string(std::count(text.begin(), text.end(), '\n')) + " log lines");
}

// The original file as it is: the figure the others compare with.
void BM_SetupAsShipped(benchmark::State& st) {
    hostileSetup(st, "atlas.txt", [](const std::vector<std::string>& lines, int) { return lines; });
}

// As many "<atlas>" records as the reader takes before the original ones, together as many pixels
// as it allows.
void BM_SetupHostileAtlas(benchmark::State& st) {
    hostileSetup(st, "atlas.txt", [](const std::vector<std::string>& original, int) {
        std::vector<std::string> lines;
        const int32_t side = std::min(maxTextureSize, 4096);
        const int64_t rows = (ATLAS_MAX_PIXELS - int64_t{2048} * 2048) / (ATLAS_MAX_RECORDS - 1) / side;
        for (int i = 0; i < ATLAS_MAX_RECORDS - 1; ++i)
            lines.insert(lines.end(), {"<atlas>", std::to_string(side), std::to_string(rows)});
        lines.insert(lines.end(), original.begin(), original.end());
        return lines;
    });
}

// The map, then tile records up to the reader's line limit, each placing the tile with the most
// cover boxes on the cells of the map in turn (each cell takes eight).
void BM_SetupHostileMapTiles(benchmark::State& st) {
    hostileSetup(st, "", [](const std::vector<std::string>& original, int) {
        int best = 0;
        for (int id = 0; id < TILE_DEF_COUNT; ++id)
            if (tileDefs[id].loaded && tileDefs[id].zboxes.size() > tileDefs[best].zboxes.size()) best = id;
        std::vector<std::string> lines = original;
        for (int i = 0; lines.size() + 4 <= MAP_MAX_LINES; ++i)
            lines.insert(lines.end(), {"<tile>", std::to_string(best), std::to_string(i % (worldx - 1)),
                                       std::to_string((i / (worldx - 1)) % (worldy - 1))});
        return lines;
    });
}

// The map, then 249,000 records of one tile on one cell: the cell takes eight, the rest are
// refused.
void BM_SetupHostileMapOneCell(benchmark::State& st) {
    hostileSetup(st, "", [](const std::vector<std::string>& original, int) {
        int id = 0;
        while (id < TILE_DEF_COUNT - 1 && !tileDefs[id].loaded)
            ++id;
        std::vector<std::string> lines = original;
        for (int i = 0; i < 249000; ++i)
            lines.insert(lines.end(), {"<tile>", std::to_string(id), "1", "1"});
        return lines;
    });
}

// The map, then zombie records up to the reader's line limit.
void BM_SetupHostileMapZombies(benchmark::State& st) {
    hostileSetup(st, "", [](const std::vector<std::string>& original, int) {
        std::vector<std::string> lines = original;
        for (int i = 0; lines.size() + 4 <= MAP_MAX_LINES; ++i)
            lines.insert(lines.end(),
                         {"<zombie>", std::to_string(1 + i % 8), std::to_string(i % (worldx - 1)),
                          std::to_string((i / 7) % (worldy - 1))});
        return lines;
    });
}

// The map, then lines as long as the reader's buffer up to its line limit.
void BM_SetupHostileMapLongLines(benchmark::State& st) {
    hostileSetup(st, "", [](const std::vector<std::string>& original, int) {
        std::vector<std::string> lines = original;
        lines.resize(MAP_MAX_LINES, std::string(MAP_LINE_BYTES - 2, 'x'));
        return lines;
    });
}

// The map's tile set with every tile carrying as many cover boxes as a tile keeps, each as large
// as allowed, up to the reader's line limit.
void BM_SetupHostileTileSet(benchmark::State& st) {
    hostileSetup(st, "tileset", [](const std::vector<std::string>& original, int) {
        std::vector<std::string> lines;
        const std::string m = std::to_string(TILE_MAX_OFFSET), minus = std::to_string(-TILE_MAX_OFFSET),
                          span = std::to_string(2 * TILE_MAX_OFFSET);
        for (size_t i = 0; i < original.size(); ++i) {
            if (original[i] != "<tile>" || i + 9 > original.size()) continue;
            if (lines.size() + 9 + 5 * TILE_MAX_ZBOXES > TILESET_MAX_LINES) break;
            lines.insert(lines.end(), original.begin() + static_cast<long>(i),
                         original.begin() + static_cast<long>(i) + 10);
            for (int b = 0; b < TILE_MAX_ZBOXES; ++b)
                lines.insert(lines.end(), {"<zbox>", minus, minus, span, span});
        }
        return lines;
    });
}

// "levels.txt" read at start-up: as many entries as the list takes, each naming the largest image
// of the data set as its icon.
void BM_ReadHostileLevelList(benchmark::State& st) {
    bench::Level level;
    if (!level.ok) {
        st.SkipWithError(level.error.c_str());
        return;
    }
    fs::path largest;
    uintmax_t most = 0;
    for (const auto& entry : fs::recursive_directory_iterator(TEST_DATA_DIR))
        if (entry.path().extension() == ".png" && entry.file_size() > most) {
            most = entry.file_size();
            largest = fs::relative(entry.path(), TEST_DATA_DIR);
        }
    std::vector<std::string> lines;
    for (int i = 0; i < MAX_LEVELS; ++i)
        lines.insert(lines.end(), {"<level>", std::to_string(i), "Level", largest.string(), "1"});
    HostileData data("levels.txt", lines);
    st.SetLabel(std::to_string(MAX_LEVELS) + " entries naming " + largest.string());
    std::ostringstream sink;
    std::streambuf* log = std::cout.rdbuf(sink.rdbuf());
    for (auto _ : st) {
        levelManager.load();
        st.PauseTiming();
        levelManager.cleanup();
        sink.str("");
        st.ResumeTiming();
    }
    std::cout.rdbuf(log);
}

} // namespace

BENCHMARK(BM_SetupAsShipped)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SetupHostileAtlas)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SetupHostileMapTiles)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SetupHostileMapOneCell)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SetupHostileMapZombies)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SetupHostileMapLongLines)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SetupHostileTileSet)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ReadHostileLevelList)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_MAIN();
