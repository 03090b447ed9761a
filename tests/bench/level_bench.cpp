// One full frame of play (the tick and the draw) on the largest map of the data set, with the
// player walking so that the camera keeps moving. Needs a display (run under xvfb-run); reports
// CPU milliseconds per frame.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "core/Game.h"
#include "core/Globals.h"
#include "platform/MessageBox.h"

namespace {

int logBox(ALLEGRO_DISPLAY*, const char*, const char*, const char* text, int) {
    std::cerr << "message box: " << text << "\n";
    return 1;
}

// The number of the map with the most cells (then the most lines) in the data folder, or -1.
int largestMap(const std::string& dir) {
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

void BM_LevelFrame(benchmark::State& st) {
    al_set_app_name("morvane");
    if (!al_install_system(ALLEGRO_VERSION_INT, nullptr) || !al_init_image_addon() || !al_init_font_addon() ||
        !al_init_primitives_addon()) {
        st.SkipWithError("Allegro did not start");
        return;
    }
    messageBoxFunction = logBox;
    resourcesPath = std::string(TEST_DATA_DIR) + "/";
    al_change_directory(resourcesPath.c_str());
    int level = largestMap(TEST_DATA_DIR);
    finalW = 1024;
    finalH = 768;
    bufW = 320;
    bufH = 240;
    menuX = bufW / 2;
    menuY = bufH / 2;
    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
    display = al_create_display(finalW, finalH);
    if (!display || level < 0) {
        st.SkipWithError(display ? "no map in the data set" : "no display (run under xvfb-run)");
        return;
    }
    buf = al_create_bitmap(bufW, bufH);
    smallFont = al_create_builtin_font();
    usePhysfs = false;
    Game* sg = new Game;
    if (!sg->setup(level)) {
        st.SkipWithError("the level did not set up");
    } else {
        sg->hintWindow.cleanup();
        st.SetLabel("map " + std::to_string(level));
        int frame = 0;
        for (auto _ : st) {
            // Walk a square so the camera crosses the map again and again.
            int leg = (frame++ / 120) % 4;
            keyState[BIND_RIGHT] = leg == 0;
            keyState[BIND_DOWN] = leg == 1;
            keyState[BIND_LEFT] = leg == 2;
            keyState[BIND_UP] = leg == 3;
            sg->update();
            sg->draw();
        }
    }
    sg->cleanup();
    delete sg;
    al_destroy_font(smallFont);
    al_destroy_bitmap(buf);
    al_destroy_display(display);
    display = nullptr;
    al_uninstall_system();
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond)->Iterations(2000);

} // namespace

BENCHMARK_MAIN();
