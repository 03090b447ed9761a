// The program: start-up, the event and frame loop, the story step and shutdown.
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
#include <sstream>
#include <string>

#include "core/App.h"
#include "core/BackBuffer.h"
#include "core/Globals.h"
#include "core/Picture.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/XConnection.h"

// Finds the first `from` in `text` and replaces it with `to`; false when there is none.
static bool replaceFirst(std::string& text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    return true;
}

// Copies one of Allegro's standard folders as text with '/' separators, then frees the Allegro
// path. When Allegro gives no path the result is an empty string, so later concatenations still
// build a relative name.
static std::string standardPath(int which) {
    ALLEGRO_PATH* p = al_get_standard_path(which);
    if (!p) return std::string();
    std::string s = al_path_cstr(p, '/');
    al_destroy_path(p);
    return s;
}

// The buffer from Allegro is freed with al_free after it is copied. A null result reads as an
// empty string, which is used here only for log lines.
static std::string currentDirectory() {
    char* cwd = al_get_current_directory();
    std::string s = cwd ? cwd : "";
    al_free(cwd);
    return s;
}

// Checks each global before destroying it and sets it to null afterwards, so any failure branch of
// main can call it whatever has been created so far.
static void destroyDisplayAndTimer() {
    if (display) al_destroy_display(display);
    display = nullptr;
    if (timer) al_destroy_timer(timer);
    timer = nullptr;
}

// Starts the subsystems in a fixed order, each step relying on the ones before it: the display on
// the screen mode, the back buffer on the display, the images on the addons and the archive. Each
// start-up failure releases what exists and returns -1; leaving the loop normally returns 0.
int main(int argc, char** argv) {
    // The log is written a line at a time, so a crashed game's log ends with its last events.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    // 1. Run flags, the level object and the frame clock's start values.
    endlessMode = false;
    // Stays true unless step 18 cannot open the archive; then every loader uses plain files from
    // the data folder.
    usePhysfs = true;
    App app;
    // Seeds the frame clock with a steady 60 frames a second (0.016 s a frame), so the first
    // frames have a usable time step before any second has been measured.
    frameCount = 60;
    lastFrameMs = 0;
    lastSecondMs = 0;
    fps = 60;
    frameTime = 0.016f;
    mouseDown = false;
    hitCellCount = 0;

    // 2. Allegro.
    al_set_app_name("morvane");
    // Passing atexit lets Allegro register its own shutdown to run when the process exits.
    if (!al_install_system(ALLEGRO_VERSION_INT, atexit)) {
        std::fprintf(stderr, "failed to initialize allegro!\n");
        return -1;
    }
    // The dialog toolkit (some 40-60 ms to start) is started by the first message box, if any.
    rememberCommandLine(standardPath(ALLEGRO_EXENAME_PATH), argc, argv);

    // 3, 4. The user's folder and the data folder.
    userDataPath = standardPath(ALLEGRO_USER_DATA_PATH);
    // Only the first occurrence of each spelling is replaced, so ".../Morvane.exe/" becomes
    // ".../morvane/"; a path holding neither spelling is left as it is.
    replaceFirst(userDataPath, "Morvane.exe", "morvane");
    replaceFirst(userDataPath, "morvane.exe", "morvane");
    // Allegro's resources path ends in a separator, so this gives ".../data/". Once it is the
    // current directory, every relative file name loaded later resolves against it.
    resourcesPath = standardPath(ALLEGRO_RESOURCES_PATH) + "data/";
    al_change_directory(resourcesPath.c_str());
    std::cout << " USER_DATA_PATH = " << userDataPath << "\n";
    std::cout << " ALLEGRO_RESOURCES_PATH = " << resourcesPath << "\n";

    // 5. Mouse and keyboard.
    if (!al_install_mouse()) {
        std::fprintf(stderr, "failed to initialize the mouse!\n");
        return -1;
    }
    if (!al_install_keyboard()) {
        std::fprintf(stderr, "failed to initialize the keyboard!\n");
        return -1;
    }

    // 6. The frame timer.
    timer = al_create_timer(1.0 / 60);
    if (!timer) {
        std::fprintf(stderr, "failed to create timer!\n");
        return -1;
    }

    // 7-9. The screen mode and the back buffer it calls for.
    finalW = 1024;
    finalH = 768;
    isWidescreen = false;
    isFullscreen = false;
    userState.loadScreenModes();
    userState.loadScreenConfig();
    // The buffer height stays 240 for the rest of this function; only the width is chosen, from
    // the final size and the widescreen flag.
    bufW = 320;
    bufH = 240;
    validateScreenSize(finalW, finalH, isFullscreen);
    bufW = chooseBufferWidth(finalW, finalH, isWidescreen);
    std::cout << "\n\ndisplay size: " << finalW << "x" << finalH << " widescreen:" << (isWidescreen ? 1 : 0)
              << "   bufW:" << bufW << "\n\n\n";
    // Computed only after the buffer width is final, so the menu centre matches the buffer that is
    // actually created.
    menuX = bufW / 2;
    menuY = bufH / 2;
    // Returns to the data folder after the configuration loads, so the fonts and images below are
    // found there.
    al_change_directory(resourcesPath.c_str());

    // 10, 11. The display. X11 cannot promise vsync; when it refuses, ask for it as a wish.
    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
    // Vsync is first required, so display creation fails rather than run without it; the second
    // attempt below relaxes this.
    al_set_new_display_option(ALLEGRO_VSYNC, 1, ALLEGRO_REQUIRE);
    if (isFullscreen) {
        al_set_new_display_flags(ALLEGRO_FULLSCREEN_WINDOW);
        std::cout << " al_set_new_display_flags(ALLEGRO_FULLSCREEN_WINDOW); \n";
    }
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
    display = al_create_display(finalW, finalH);
    if (!display) {
        std::cout << "display with vsync required could not be created; trying with vsync suggested\n";
        al_set_new_display_option(ALLEGRO_VSYNC, 1, ALLEGRO_SUGGEST);
        display = al_create_display(finalW, finalH);
    }
    if (!display) {
        std::cout << "failed to create display: " << finalW << " x " << finalH << "\n";
        destroyDisplayAndTimer();
        return -1;
    }
    // A destroyed window or a lost X server ends the game with a log line instead of a hang.
    installXConnectionHandlers();
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);

    // 12. Texture size.
    int maxSize = al_get_display_option(display, ALLEGRO_MAX_BITMAP_SIZE);
    if (maxSize < 2048) {
        std::ostringstream text;
        text << "Error: Maximum Texture Size for your video hardware is:" << maxSize << "x" << maxSize
             << ".   2048x2048 is required.\n\n   Terribly sorry. :/";
        showErrorBox(nullptr, text.str().c_str());
        destroyDisplayAndTimer();
        return -1;
    }
    std::cout << "Maximum Texture Size for your video hardware is:" << maxSize << "x" << maxSize << "\n";
    maxTextureSize = maxSize;

    // 13. The real display size.
    finalH = al_get_display_height(display);
    finalW = al_get_display_width(display);
    scaleX = static_cast<float>(finalW) / static_cast<float>(bufW);
    scaleY = static_cast<float>(finalH) / static_cast<float>(bufH);

    // 14. Title and image addon.
    al_set_window_title(display, "Morvane.");
    if (!al_init_image_addon()) {
        showErrorBox(display, "Failed to initialize al_init_image_addon!");
        destroyDisplayAndTimer();
        return -1;
    }

    // 15. The back buffer.
    buf = al_create_bitmap(bufW, bufH);
    if (!buf) {
        std::fprintf(stderr, "failed to create buf bitmap!\n");
        destroyDisplayAndTimer();
        return -1;
    }

    // 16. Fonts and primitives. Every text needs the small font, so without it there is no game.
    al_init_font_addon();
    al_init_ttf_addon();
    // The fonts are read before the archive is mounted, so they come from the plain data folder
    // and not from data._g.
    smallFont = al_load_font("MDTHA___.TTF", 10, 0);
    bigFont = al_load_font("MDTHA___.TTF", 30, 0);
    // Only the small font is checked: a missing big font leaves bigFont null and start-up goes on.
    if (!smallFont) {
        std::cout << "failed to load font.\n";
        std::cout << "Current working directory is " << currentDirectory() << "\n";
        showErrorBox(display, "Failed to load font MDTHA___.TTF!");
        if (bigFont) al_destroy_font(bigFont);
        bigFont = nullptr;
        al_destroy_bitmap(buf);
        buf = nullptr;
        destroyDisplayAndTimer();
        return -1;
    }
    al_init_primitives_addon();

    // 17. The event queue.
    event_queue = al_create_event_queue();
    if (!event_queue) {
        std::fprintf(stderr, "failed to create event_queue!\n");
        al_destroy_bitmap(buf);
        buf = nullptr;
        destroyDisplayAndTimer();
        return -1;
    }
    // Display, timer, mouse and keyboard events all arrive on this one queue, which the main loop
    // waits on.
    al_register_event_source(event_queue, al_get_display_event_source(display));
    al_register_event_source(event_queue, al_get_timer_event_source(timer));
    al_register_event_source(event_queue, al_get_mouse_event_source());
    al_register_event_source(event_queue, al_get_keyboard_event_source());
    // Shows a black screen while the archive, the story and the images load.
    al_set_target_backbuffer(display);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    al_flip_display();
    // The timer starts here, so its ticks wait in the queue during the loading below.
    al_start_timer(timer);

    // 18. The data archive.
    if (PHYSFS_init(argc > 0 ? argv[0] : nullptr)) {
        // The archive name is relative, so it is resolved against the current directory, which is
        // the data folder set above.
        if (PHYSFS_mount("data._g", nullptr, 0)) {
            std::cout << "PHYFS installed.\n";
            // From here on, Allegro file loads on this thread read from the archive instead of the
            // disk.
            al_set_physfs_file_interface();
            std::cout << "Current working directory is " << currentDirectory() << "\n";
        } else {
            std::cout << "could not add data file to search path?\n";
            std::cout << "Current working directory is " << currentDirectory() << "\n";
            usePhysfs = false;
            // An archive that will not mount shuts PhysFS down again at once; usePhysfs false
            // keeps shutdown from deinitialising it a second time.
            PHYSFS_deinit();
        }
    } else {
        std::cout << "could not init PHYSFS!\n";
        usePhysfs = false;
    }

    // 19. Story list and user state.
    levelManager.load();
    userState.Load();
    // Sets the archive interface again before the images load, whatever interface the two loads
    // above left set.
    if (usePhysfs) al_set_physfs_file_interface();

    // 20.
    std::cout << "RELEASE MODE\n";

    // 21. Start-up images.
    ALLEGRO_BITMAP* menuBackground = nullptr;
    ALLEGRO_BITMAP* menuBackground2 = nullptr;
    ALLEGRO_BITMAP* menuBackground3 = nullptr;
    ALLEGRO_BITMAP* menuBackground_main = nullptr;
    ALLEGRO_BITMAP* uiImage1 = nullptr;
    ALLEGRO_BITMAP* iconImage = nullptr;
    // Holds pointers to the six locals in the same order as startupFiles, so one index loads,
    // checks and later frees each image.
    ALLEGRO_BITMAP** startupImages[] = {&menuBackground,      &menuBackground2, &menuBackground3,
                                        &menuBackground_main, &uiImage1,        &iconImage};
    struct StartupImage {
        const char* file;
        const char* missing;
    };
    const StartupImage startupFiles[] = {
        {"menu.png", "Failed to load MENU image!"},   {"menu2.png", "Failed to load menu2 image!"},
        {"menu3.png", "Failed to load menu3 image!"}, {"menu_main.png", "Failed to load  menu_main image!"},
        {"UI.png", "Failed to load ui image!"},       {"icon.bmp", "Failed to load icon image!"},
    };
    // Six is the length of both tables. On a failure only the images before index i exist, so only
    // those are destroyed, followed by everything created earlier in reverse order.
    for (int i = 0; i < 6; ++i) {
        *startupImages[i] = loadPicture(startupFiles[i].file);
        if (!*startupImages[i]) {
            showErrorBox(display, startupFiles[i].missing);
            for (int j = 0; j < i; ++j)
                al_destroy_bitmap(*startupImages[j]);
            al_destroy_event_queue(event_queue);
            event_queue = nullptr;
            al_destroy_bitmap(buf);
            buf = nullptr;
            destroyDisplayAndTimer();
            if (usePhysfs) PHYSFS_deinit();
            return -1;
        }
    }
    al_set_display_icon(display, iconImage);

    // 22. Managers that need the start-up images, and the main menu.
    ui.setup(uiImage1);
    powerupManager.setup(uiImage1);
    soundManager.init();
    menuManager.setup(menuBackground, menuBackground2, menuBackground3, menuBackground_main);
    menuManager.show(MENU_MAIN);
    al_hide_mouse_cursor(display);
    std::cout << "    entering main loop.... \n";
    std::cout.flush();

    // 23. The loop.
    while (true) {
        ALLEGRO_EVENT ev;
        // Blocks until an event arrives, so the loop uses no time while idle.
        al_wait_for_event(event_queue, &ev);
        // Converts the mouse position to buffer pixels: at a scale of 3.2, a display x of 512
        // gives 160.
        mouseGameX = static_cast<int32_t>(mouseX / scaleX);
        mouseGameY = static_cast<int32_t>(mouseY / scaleY);
        app.handleEvent(ev);
        // A frame is drawn only when the redraw flag is set and no other event is waiting, so a
        // backlog of timer ticks yields one frame rather than one per tick.
        if (app.redrawDue && al_is_event_queue_empty(event_queue)) {
            app.runFrame();
            std::cout.flush();
            // The loop flag is checked after the frame, so the frame that ended the game is still
            // drawn before the loop is left.
            if (!app.loopRunning) break;
            app.redrawDue = false;
        } else if (!app.loopRunning) {
            break;
        }
    }

    // Shutdown.
    al_set_target_bitmap(nullptr);
    std::cout << "cleaning up sg.cleanup();\n";
    app.sg.cleanup();
    std::cout << "cleaning up    soundManager.cleanup();\n";
    soundManager.cleanup();
    std::cout << "cleaning up   levelManager.cleanup();\n";
    levelManager.cleanup();
    std::cout << "cleaning up    menuManager.cleanup();\n";
    menuManager.cleanup();
    std::cout << "cleaning up    ui.cleanup();\n";
    ui.cleanup();
    std::cout << "cleaning up    al_destroy_bitmap(menuBackground);;\n";
    // The start-up images are destroyed only after the managers that received them have been
    // cleaned up.
    for (ALLEGRO_BITMAP** img : startupImages) {
        al_destroy_bitmap(*img);
        *img = nullptr;
    }
    std::cout << "cleaning up al_destroy_bitmap(buf);\n";
    al_destroy_bitmap(buf);
    buf = nullptr;
    std::cout << "cleaning up   al_destroy_timer(timer);\n";
    al_destroy_timer(timer);
    timer = nullptr;
    std::cout << "cleaning up  al_destroy_display(display);\n";
    al_destroy_display(display);
    display = nullptr;
    std::cout << "cleaning up  al_destroy_event_queue(event_queue);\n";
    al_destroy_event_queue(event_queue);
    event_queue = nullptr;
    // Deinitialised only when PhysFS is still up, because a failed mount already shut it down at
    // start-up.
    if (usePhysfs) PHYSFS_deinit();
    if (smallFont) al_destroy_font(smallFont);
    if (bigFont) al_destroy_font(bigFont);
    smallFont = bigFont = nullptr;

    // The restart is requested only after every resource above has been released.
    if (app.restartNeeded) {
        std::cout << "need to restart (video mode change)\n";
        spawnSelf();
    }
    std::cout.flush();
    return 0;
}
