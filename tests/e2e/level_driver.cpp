// Plays one level without the menus: starts Allegro and a window the way the game does, sets the
// level up, walks the player right and then down for a few seconds (the camera follows), saves a
// picture of the display and cleans the level up.
// Usage: level_driver <data folder> <level id> <picture.png> [frames]
// Exit status: 0 played, 2 no window, 3 the set-up failed (after its clean-up).
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_native_dialog.h>
#include <allegro5/allegro_physfs.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>
#include <physfs.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "core/BackBuffer.h"
#include "core/Game.h"
#include "core/Globals.h"
#include "platform/MessageBox.h"

namespace {

// Boxes would wait for a click; here they are logged.
int logBox(ALLEGRO_DISPLAY*, const char*, const char*, const char* text, int) {
    std::cout << "message box: " << text << "\n";
    return 1;
}

bool openWindow() {
    finalW = 1024;
    finalH = 768;
    bufH = 240;
    bufW = chooseBufferWidth(finalW, finalH, isWidescreen);
    menuX = bufW / 2;
    menuY = bufH / 2;
    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
    al_set_new_display_option(ALLEGRO_VSYNC, 1, ALLEGRO_SUGGEST);
    display = al_create_display(finalW, finalH);
    if (!display) return false;
    al_set_window_title(display, "Morvane.");
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
    finalW = al_get_display_width(display);
    finalH = al_get_display_height(display);
    scaleX = static_cast<float>(finalW) / static_cast<float>(bufW);
    scaleY = static_cast<float>(finalH) / static_cast<float>(bufH);
    buf = al_create_bitmap(bufW, bufH);
    smallFont = al_load_font("MDTHA___.TTF", 10, 0);
    return buf && smallFont;
}

void mountArchive(const char* argv0) {
    usePhysfs = false;
    if (!PHYSFS_init(argv0)) return;
    if (PHYSFS_mount("data._g", nullptr, 0)) {
        usePhysfs = true;
        al_set_physfs_file_interface();
        std::cout << "PHYFS installed.\n";
    } else {
        PHYSFS_deinit();
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: level_driver <data folder> <level id> <picture.png> [frames]\n");
        return 1;
    }
    const std::string dataDir = argv[1];
    const int level = std::stoi(argv[2]);
    const std::string picture = argv[3];
    const int frames = argc > 4 ? std::stoi(argv[4]) : 240;

    al_set_app_name("morvane");
    if (!al_install_system(ALLEGRO_VERSION_INT, nullptr)) return 1;
    al_init_native_dialog_addon();
    al_init_image_addon();
    al_init_font_addon();
    al_init_ttf_addon();
    al_init_primitives_addon();
    messageBoxFunction = logBox;
    resourcesPath = dataDir + "/";
    al_change_directory(resourcesPath.c_str());
    if (!openWindow()) {
        std::cout << "no window\n";
        return 2;
    }
    mountArchive(argv[0]);

    int status = 0;
    {
        Game sg;
        lastSecondMs = lastFrameMs = readGameClock();
        if (!sg.setup(level)) {
            std::cout << "set-up of level " << level << " failed\n";
            status = 3;
        } else {
            std::cout << "level " << level << " set up, player at " << dude.gridX << "," << dude.gridY
                      << "\n";
            sg.hintWindow.cleanup(); // the objectives panel would wait for a click
            int startX = camera.x, startY = camera.y;
            for (int f = 0; f < frames; ++f) {
                keyState[BIND_RIGHT] = f < frames / 2;
                keyState[BIND_DOWN] = f >= frames / 2;
                if (!sg.hintWindow.visible) sg.update();
                HintWindow& hint = sg.hintWindow; // a hint's panel is closed by its "OK"
                if (hint.visible && !hint.closing)
                    hint.click((hint.okX1 + hint.okX2) / 2,
                               static_cast<int>(hint.panelY) + (hint.okY1 + hint.okY2) / 2);
                sg.draw();
                if (f == frames - 1) {
                    al_set_standard_file_interface(); // the picture goes to a real file
                    if (!al_save_bitmap(picture.c_str(), al_get_backbuffer(display)))
                        std::cout << "could not save " << picture << "\n";
                    if (usePhysfs) al_set_physfs_file_interface();
                }
                al_flip_display();
                al_rest(1.0 / 60);
            }
            std::cout << "camera moved from " << startX << "," << startY << " to " << camera.x << ","
                      << camera.y << "\n";
            std::cout << "frames drawn: " << frames << ", fps " << fps << "\n";
        }
        sg.cleanup();
    }
    if (usePhysfs) {
        al_set_standard_file_interface();
        PHYSFS_deinit();
    }
    al_destroy_font(smallFont);
    al_destroy_bitmap(buf);
    al_destroy_display(display);
    std::cout << "driver done\n";
    return status;
}
