#pragma once
// Shared by the level benchmarks: a window and a level of the generated data set, the largest map.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "core/Game.h"
#include "core/Globals.h"
#include "platform/MessageBox.h"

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

// A 1024x768 window over a 320x240 buffer and the largest map set up in it, the hint panel
// closed. `error` tells why not when `sg` is null or `ok` is false.
struct Level {
    Game* sg = nullptr;
    int id = -1;
    bool ok = false;
    std::string error;

    Level() {
        al_set_app_name("morvane");
        if (!al_install_system(ALLEGRO_VERSION_INT, nullptr) || !al_init_image_addon() ||
            !al_init_font_addon() || !al_init_primitives_addon()) {
            error = "Allegro did not start";
            return;
        }
        messageBoxFunction = logBox;
        resourcesPath = std::string(TEST_DATA_DIR) + "/";
        al_change_directory(resourcesPath.c_str());
        id = largestMap(TEST_DATA_DIR);
        finalW = 1024;
        finalH = 768;
        bufW = 320;
        bufH = 240;
        menuX = bufW / 2;
        menuY = bufH / 2;
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
        display = al_create_display(finalW, finalH);
        if (!display || id < 0) {
            error = display ? "no map in the data set" : "no display (run under xvfb-run)";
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
        if (display) al_destroy_display(display);
        smallFont = nullptr;
        buf = nullptr;
        display = nullptr;
        al_uninstall_system();
    }
};

} // namespace bench
