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

#include "core/BackBuffer.h"
#include "core/Game.h"
#include "core/Globals.h"
#include "core/Input.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"

// Where "Download Soundtrack" on the main menu leads.
static const char* const SOUNDTRACK_URL = "https://morvane.example.org/soundtrack";

// Finds the first `from` in `text` and replaces it with `to`; false when there is none.
static bool replaceFirst(std::string& text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    return true;
}

static std::string standardPath(int which) {
    ALLEGRO_PATH* p = al_get_standard_path(which);
    if (!p) return std::string();
    std::string s = al_path_cstr(p, '/');
    al_destroy_path(p);
    return s;
}

static std::string currentDirectory() {
    char* cwd = al_get_current_directory();
    std::string s = cwd ? cwd : "";
    al_free(cwd);
    return s;
}

// The top-level flags of the loop.
struct Flags {
    bool loopRunning = true;
    bool redrawDue = true;
    bool inMenu = true;
    bool playing = false;
    bool levelEndShown = false;
    bool deathScreenShown = false;
    bool endScreenReady = false;
    bool progressStory = false;
    bool cutScenePlaying = false;
    bool restartNeeded = false;
};

static void stopLevelSounds() {
    soundManager.stopStream();
    soundManager.fadeFlame(true);
    soundManager.stopTorch();
    if (soundManager.chainsawRunning) soundManager.releaseChainsaw();
    if (soundManager.chainsawIdlePlaying) soundManager.stopChainsawIdle();
}

// Steps 1 to 3 of a mouse release: the tally, the death screen and a cut scene that may be skipped.
static void continueEndScreens(Game& sg, Flags& f) {
    if (f.levelEndShown && f.endScreenReady) {
        f.progressStory = true;
        f.levelEndShown = false;
    }
    if (f.deathScreenShown && f.endScreenReady) {
        if (sg.loaded) sg.cleanup();
        levelManager.current_level -= 1;
        f.progressStory = true;
        f.deathScreenShown = false;
    }
    if (f.cutScenePlaying && cutScene.mayContinue) cutScene.finished = true;
}

static void openPauseMenu(Flags& f) {
    menuManager.show(MENU_PAUSED);
    f.inMenu = true;
    f.playing = false;
}

static bool pauseAllowed(const Flags& f) {
    return !f.levelEndShown && !f.cutScenePlaying && !f.deathScreenShown && !f.inMenu;
}

// Moves the story one entry on.
static void storyStep(Game& sg, Flags& f) {
    if (!soundManager.samplesLoaded) soundManager.setup(menuManager.menuBackground);
    soundManager.stopMenuMusic();
    int& cur = levelManager.current_level;
    if (cur >= 0) {
        soundManager.stopStream();
        if (cur < STORY_SLOTS && levelManager.entries[cur].kind == STORY_LEVEL && sg.loaded) sg.cleanup();
    }
    cur += 1;
    if (cur > levelManager.maxLoadedLevels || cur < 0 || cur >= STORY_SLOTS) {
        std::cout << "reached max levels=" << levelManager.maxLoadedLevels << "\n  GAME OVAH.\n";
        menuManager.show(MENU_MAIN);
        f.inMenu = true;
    } else {
        const LevelEntry& entry = levelManager.entries[cur];
        std::cout << "unlocking: " << cur << "\n";
        levelManager.unlock(cur);
        userState.save();
        std::cout << " loading " << entry.name << "\n";
        f.inMenu = false;
        if (entry.kind == STORY_LEVEL) {
            if (sg.setup(entry.id)) {
                std::cout << "running next map.\n";
                f.playing = true;
            } else {
                // A level that failed to load cannot be played: release what it loaded and
                // go back to the main menu.
                std::cout << "could not set up the level; back to the main menu.\n";
                sg.cleanup();
                menuManager.show(MENU_MAIN);
                f.inMenu = true;
                f.playing = false;
            }
        } else {
            cutScene.setup(entry.id);
            cutScene.load();
            cutScene.Play();
            std::cout << "playing cut scene.\n";
            f.cutScenePlaying = true;
        }
    }
    menuManager.buildResumeLevelMenu();
}

static void actOnMenuResult(Game& sg, Flags& f, float code, float value) {
    if (code == ACTION_START_NEW_GAME) {
        endlessMode = false;
        levelManager.current_level = -1;
        soundManager.stopMenuMusic();
        f.progressStory = true;
        f.inMenu = false;
    }
    if (code == ACTION_PICK_RESUME_LEVEL || code == ACTION_PICK_ENDLESS_LEVEL) {
        endlessMode = (code == ACTION_PICK_ENDLESS_LEVEL);
        levelManager.current_level = static_cast<int>(value - 2);
        menuManager.hide();
        soundManager.stopMenuMusic();
        f.progressStory = true;
        f.inMenu = false;
    }
    if (code == ACTION_RESUME) {
        menuManager.hide();
        soundManager.stopMenuMusic();
        const InventoryItem& item = dude.inventory.items[dude.inventory.current];
        if (item.name == "Chainsaw" && item.ammo > 0) soundManager.playChainsawIdle();
        soundManager.playStream(worldManager.track, false);
        f.inMenu = false;
        f.playing = true;
    }
    if (code == ACTION_QUIT_TO_MAIN) sg.cleanup();
    if (code == ACTION_QUIT_CONFIRM) {
        soundManager.stopMenuMusic();
        f.inMenu = false;
        f.loopRunning = false;
    }
    if (code == ACTION_PICK_VIDEO_MODE) {
        std::cout << "video mode change to: id=" << value << "\n";
        for (const ScreenMode& m : screenModes) {
            if (m.index == static_cast<int>(value)) {
                finalW = m.width;
                finalH = m.height;
                isWidescreen = m.widescreen;
                isFullscreen = m.fullscreen;
                userState.saveScreenConfig();
                soundManager.stopMenuMusic();
                f.inMenu = false;
                f.loopRunning = false;
                f.restartNeeded = true;
                break;
            }
        }
    }
    if (code == ACTION_GAME_OPTIONS_OK) userState.save();
    if (code == ACTION_CONTROLS_OK) userState.save();
    if (code == ACTION_DOWNLOAD_SOUNDTRACK) util.openWebPage(SOUNDTRACK_URL);
}

static void mapEnd(Game& sg, Flags& f) {
    std::cout << "MAIN:: MAP END HAS BEEN TRIGGERD\n";
    readGameClock();
    sg.tallyReadyMs = clockAdd(nowMs, 5000);
    sg.fadeAlpha = 0;
    int wx = worldx < GRID_SIZE ? worldx : GRID_SIZE;
    int wy = worldy < GRID_SIZE ? worldy : GRID_SIZE;
    for (int c = 0; c < wx; ++c)
        for (int r = 0; r < wy; ++r)
            if (worldGrid[c][r].hasTiles && (worldGrid[c][r].damaged || worldGrid[c][r].burning))
                ++thingsDestroyed;
    stopLevelSounds();
    if (boss.active) {
        soundManager.playStream("bossDead.ogg", true);
    } else {
        soundManager.playScoreTally();
        soundManager.playStream("levelWin.ogg", true);
    }
    f.endScreenReady = false;
    f.levelEndShown = true;
    f.playing = false;
}

static void death(Game& sg, Flags& f) {
    std::cout << "MAIN:: dude is dead\n";
    sg.fadeAlpha = 0;
    stopLevelSounds();
    soundManager.stopMenuMusic();
    soundManager.playStream("dead.ogg", true);
    f.endScreenReady = false;
    f.deathScreenShown = true;
    f.levelEndShown = false;
    f.inMenu = false;
    f.playing = false;
}

static void runFrame(Game& sg, Flags& f) {
    if (f.playing) {
        if (!sg.hintWindow.visible) sg.update();
        sg.draw();
        int state = sg.state;
        if (state == DUDE_EXIT || state == LAST_ZOMBIE_DIE || state == BOSS_DIE) mapEnd(sg, f);
        if (state == DUDE_DIE) death(sg, f);
    } else {
        if (f.inMenu) {
            if (menuManager.menus[MENU_PAUSED].visible || menuManager.menus[MENU_QUIT_PAUSED].visible) {
                soundManager.stopStream();
                if (soundManager.chainsawRunning) soundManager.releaseChainsaw();
                if (soundManager.chainsawIdlePlaying) soundManager.stopChainsawIdle();
                soundManager.fadeFlame(true);
                soundManager.playMenuMusic(MENU_PAUSED);
            } else {
                soundManager.playMenuMusic(MENU_MAIN);
            }
            std::pair<float, float> result = menuManager.update();
            actOnMenuResult(sg, f, result.first, result.second);
        }
        int cur = levelManager.current_level;
        if (f.levelEndShown && cur >= 0 && cur < STORY_SLOTS) {
            const LevelEntry& entry = levelManager.entries[cur];
            f.endScreenReady = sg.drawLevelEnd(entry.id, entry.name);
        }
        if (f.deathScreenShown) f.endScreenReady = sg.drawDeathScreen();
        if (f.progressStory) {
            storyStep(sg, f);
            f.progressStory = false;
        }
        if (f.cutScenePlaying) {
            if (cutScene.finished)
                std::cout << "cutscene was found to be done while trying to updateAnimation...\n";
            else
                cutScene.update();
            if (cutScene.finished) {
                std::cout << "finished cut scene.   going to soundManager.stopStream();.\n";
                soundManager.stopStream();
                std::cout << "finished cut scene.   going to cutScene.cleanup();.\n";
                cutScene.cleanup();
                std::cout << "finished cut scene. going to progress story.\n";
                f.progressStory = true;
                f.cutScenePlaying = false;
            }
        }
    }
    al_flip_display();
    mouseClicked = false;
}

static void handleEvent(Game& sg, Flags& f, const ALLEGRO_EVENT& ev) {
    switch (ev.type) {
    case ALLEGRO_EVENT_TIMER:
        f.redrawDue = true;
        break;
    case ALLEGRO_EVENT_DISPLAY_CLOSE:
        f.loopRunning = false;
        break;
    case ALLEGRO_EVENT_MOUSE_AXES:
    case ALLEGRO_EVENT_MOUSE_ENTER_DISPLAY: {
        mouseX = ev.mouse.x;
        mouseY = ev.mouse.y;
        int next = wheelWeapon(dude.inventory.current, ev.mouse.dz);
        if (next >= 0) {
            dude.inventory.selectWeapon(next);
            dude.attackFrame = 0;
            dude.attacking = false;
        }
        break;
    }
    case ALLEGRO_EVENT_MOUSE_BUTTON_DOWN:
        mouseDown = true;
        mouseClicked = false;
        break;
    case ALLEGRO_EVENT_MOUSE_BUTTON_UP:
        continueEndScreens(sg, f);
        if (sg.hintWindow.visible) sg.hintWindow.click(mouseGameX, mouseGameY);
        mouseClicked = mouseDown;
        mouseDown = false;
        break;
    case ALLEGRO_EVENT_KEY_DOWN:
        pressBindings(ev.keyboard.keycode);
        break;
    case ALLEGRO_EVENT_KEY_UP: {
        int k = ev.keyboard.keycode;
        if (waitingForKey) {
            if (keyToBind) *keyToBind = k;
            waitingForKey = false;
            menuManager.buildControlsMenu();
            menuManager.show(MENU_CONTROLS);
        }
        continueEndScreens(sg, f);
        releaseMoveBindings(k);
        if (k == ALLEGRO_KEY_ESCAPE && pauseAllowed(f)) openPauseMenu(f);
        if ((k == ALLEGRO_KEY_SPACE || k == ALLEGRO_KEY_ENTER || k == ALLEGRO_KEY_ESCAPE) &&
            f.cutScenePlaying) {
            readGameClock();
            if (clockSub(clockAdd(cutScene.playStartMs, 3000), nowMs) < 0) {
                cutScene.finished = true;
                soundManager.stopStream();
            }
        }
        releaseWeaponBindings(k);
        break;
    }
    case ALLEGRO_EVENT_DISPLAY_SWITCH_OUT:
        if (pauseAllowed(f)) openPauseMenu(f);
        std::cout << "DISPLAY EVENT:  ALLEGRO_EVENT_DISPLAY_SWITCH_OUT OUT\n\n";
        break;
    case ALLEGRO_EVENT_DISPLAY_RESIZE:
        std::cout << "DISPLAY EVENT:  ALLEGRO_EVENT_DISPLAY_RESIZE OUT\n\n";
        break;
    case ALLEGRO_EVENT_DISPLAY_LOST:
        std::cout << "DISPLAY EVENT:  ALLEGRO_EVENT_DISPLAY_LOST OUT\n\n";
        break;
    case ALLEGRO_EVENT_DISPLAY_FOUND:
        std::cout << "DISPLAY EVENT:  ALLEGRO_EVENT_DISPLAY_FOUNDOUT\n\n";
        break;
    case ALLEGRO_EVENT_DISPLAY_SWITCH_IN:
        std::cout << "DISPLAY EVENT:  ALLEGRO_EVENT_DISPLAY_SWITCH_IN OUT\n\n";
        break;
    default: // stream-finished events and the rest: nothing
        break;
    }
}

static void destroyDisplayAndTimer() {
    if (display) al_destroy_display(display);
    display = nullptr;
    if (timer) al_destroy_timer(timer);
    timer = nullptr;
}

int main(int argc, char** argv) {
    // 1. Run flags, the level object and the frame clock's start values.
    endlessMode = false;
    usePhysfs = true;
    Game sg;
    frameCount = 60;
    lastFrameMs = 0;
    lastSecondMs = 0;
    fps = 60;
    frameTime = 0.016f;
    mouseDown = false;
    hitCellCount = 0;

    // 2. Allegro.
    al_set_app_name("morvane");
    if (!al_install_system(ALLEGRO_VERSION_INT, atexit)) {
        std::fprintf(stderr, "failed to initialize allegro!\n");
        return -1;
    }
    al_init_native_dialog_addon();
    rememberCommandLine(standardPath(ALLEGRO_EXENAME_PATH), argc, argv);

    // 3, 4. The user's folder and the data folder.
    userDataPath = standardPath(ALLEGRO_USER_DATA_PATH);
    replaceFirst(userDataPath, "Morvane.exe", "morvane");
    replaceFirst(userDataPath, "morvane.exe", "morvane");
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
    bufW = 320;
    bufH = 240;
    validateScreenSize(finalW, finalH, isFullscreen);
    bufW = chooseBufferWidth(finalW, finalH, isWidescreen);
    std::cout << "\n\ndisplay size: " << finalW << "x" << finalH << " widescreen:" << (isWidescreen ? 1 : 0)
              << "   bufW:" << bufW << "\n\n\n";
    menuX = bufW / 2;
    menuY = bufH / 2;
    al_change_directory(resourcesPath.c_str());

    // 10, 11. The display. X11 cannot promise vsync; when it refuses, ask for it as a wish.
    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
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
    smallFont = al_load_font("MDTHA___.TTF", 10, 0);
    bigFont = al_load_font("MDTHA___.TTF", 30, 0);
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
    al_register_event_source(event_queue, al_get_display_event_source(display));
    al_register_event_source(event_queue, al_get_timer_event_source(timer));
    al_register_event_source(event_queue, al_get_mouse_event_source());
    al_register_event_source(event_queue, al_get_keyboard_event_source());
    al_set_target_backbuffer(display);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    al_flip_display();
    al_start_timer(timer);

    // 18. The data archive.
    if (PHYSFS_init(argc > 0 ? argv[0] : nullptr)) {
        if (PHYSFS_mount("data._g", nullptr, 0)) {
            std::cout << "PHYFS installed.\n";
            al_set_physfs_file_interface();
            std::cout << "Current working directory is " << currentDirectory() << "\n";
        } else {
            std::cout << "could not add data file to search path?\n";
            std::cout << "Current working directory is " << currentDirectory() << "\n";
            usePhysfs = false;
            PHYSFS_deinit();
        }
    } else {
        std::cout << "could not init PHYSFS!\n";
        usePhysfs = false;
    }

    // 19. Story list and user state.
    levelManager.load();
    userState.Load();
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
    for (int i = 0; i < 6; ++i) {
        *startupImages[i] = al_load_bitmap(startupFiles[i].file);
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
    Flags f;
    while (true) {
        ALLEGRO_EVENT ev;
        al_wait_for_event(event_queue, &ev);
        mouseGameX = static_cast<int32_t>(mouseX / scaleX);
        mouseGameY = static_cast<int32_t>(mouseY / scaleY);
        handleEvent(sg, f, ev);
        if (f.redrawDue && al_is_event_queue_empty(event_queue)) {
            runFrame(sg, f);
            std::cout.flush();
            if (!f.loopRunning) break;
            f.redrawDue = false;
        } else if (!f.loopRunning) {
            break;
        }
    }

    // Shutdown.
    al_set_target_bitmap(nullptr);
    std::cout << "cleaning up sg.cleanup();\n";
    sg.cleanup();
    std::cout << "cleaning up    soundManager.cleanup();\n";
    soundManager.cleanup();
    std::cout << "cleaning up   levelManager.cleanup();\n";
    levelManager.cleanup();
    std::cout << "cleaning up    menuManager.cleanup();\n";
    menuManager.cleanup();
    std::cout << "cleaning up    ui.cleanup();\n";
    ui.cleanup();
    std::cout << "cleaning up    al_destroy_bitmap(menuBackground);;\n";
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
    if (usePhysfs) PHYSFS_deinit();
    if (smallFont) al_destroy_font(smallFont);
    if (bigFont) al_destroy_font(bigFont);
    smallFont = bigFont = nullptr;

    if (f.restartNeeded) {
        std::cout << "need to restart (video mode change)\n";
        spawnSelf();
    }
    std::cout.flush();
    return 0;
}
