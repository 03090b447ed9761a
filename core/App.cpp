/*
 * Drives the game frame by frame and event by event. runFrame either advances and draws the level
 * or, outside play, runs the menus, the end and death screens, the story steps and the cut scenes;
 * handleEvent turns Allegro events into input and state flags. The flags playing, inMenu,
 * levelEndShown, deathScreenShown, cutScenePlaying and progressStory decide which of these run. A
 * level end or a death read from sg.state raises its screen. Once that screen reports ready, a
 * click or key release sets progressStory, and the next frame's storyStep loads the next entry, a
 * level or a cut scene. Menu picks reach actOnMenuResult through runFrame.
 */
#include "core/App.h"

#include <iostream>
#include <utility>

#include "core/Globals.h"
#include "core/Input.h"
#include "platform/Process.h"

const char* const SOUNDTRACK_URL = "";

// A SOUNDTRACK_URL with any text wins; otherwise the address is the ogg folder under
// resourcesPath, made into a folder URL.
std::string soundtrackAddress() {
    if (SOUNDTRACK_URL[0]) return SOUNDTRACK_URL;
    return folderUrl(resourcesPath + "ogg/");
}

namespace {
// Silences what a level may have left running; the chainsaw is released, or its idle sound
// stopped, only when that sound is on.
void stopLevelSounds() {
    soundManager.stopStream();
    soundManager.fadeFlame(true);
    soundManager.stopTorch();
    if (soundManager.chainsawRunning) soundManager.releaseChainsaw();
    if (soundManager.chainsawIdlePlaying) soundManager.stopChainsawIdle();
}
} // namespace

// Steps 1 to 3 of a mouse release: the tally, the death screen and a cut scene that may be skipped.
void App::continueEndScreens() {
    // Each screen moves on only once its drawing has reported it ready, so a click while it is
    // still appearing does nothing.
    if (levelEndShown && endScreenReady) {
        progressStory = true;
        levelEndShown = false;
    }
    if (deathScreenShown && endScreenReady) {
        if (sg.loaded) sg.cleanup();
        // Stepping back one entry makes storyStep's increment replay the level just lost: dying on
        // entry 4 sets 3, and the step loads 4 again.
        levelManager.current_level -= 1;
        progressStory = true;
        deathScreenShown = false;
    }
    // The scene is only marked finished here; runFrame cleans it up and steps the story.
    if (cutScenePlaying && cutScene.mayContinue) cutScene.finished = true;
}

void App::openPauseMenu() {
    menuManager.show(MENU_PAUSED);
    // Clearing playing hands the next frames to runFrame's menu branch.
    inMenu = true;
    playing = false;
}

bool App::pauseAllowed() const {
    // A pending story step (an end screen just left, a scene just over) has nothing to pause yet:
    // a pause menu opened now would stay marked visible over the next entry.
    return !levelEndShown && !cutScenePlaying && !deathScreenShown && !inMenu && !progressStory;
}

// Moves the story one entry on.
void App::storyStep() {
    // Samples are loaded on the first step, with the menu background.
    if (!soundManager.samplesLoaded) soundManager.setup(menuManager.menuBackground);
    soundManager.stopMenuMusic();
    int& cur = levelManager.current_level;
    if (cur >= 0) {
        soundManager.stopStream();
        // Only a loaded level entry is cleaned up; a cut scene entry is cleaned up by runFrame.
        if (cur < STORY_SLOTS && levelManager.entries[cur].kind == STORY_LEVEL && sg.loaded) sg.cleanup();
    }
    cur += 1;
    // A new game starts at -1, so its first step loads entry 0; stepping past maxLoadedLevels or
    // the story slots returns to the main menu.
    if (cur > levelManager.maxLoadedLevels || cur < 0 || cur >= STORY_SLOTS) {
        std::cout << "reached max levels=" << levelManager.maxLoadedLevels << "\n  GAME OVAH.\n";
        menuManager.show(MENU_MAIN);
        inMenu = true;
    } else {
        const LevelEntry& entry = levelManager.entries[cur];
        std::cout << "unlocking: " << cur << "\n";
        // The entry is unlocked and saved before it loads, so a load that fails still leaves it
        // unlocked.
        levelManager.unlock(cur);
        userState.save();
        std::cout << " loading " << entry.name << "\n";
        inMenu = false;
        if (entry.kind == STORY_LEVEL) {
            if (sg.setup(entry.id)) {
                std::cout << "running next map.\n";
                playing = true;
            } else {
                // A level that failed to load cannot be played: release what it loaded and
                // go back to the main menu.
                std::cout << "could not set up the level; back to the main menu.\n";
                sg.cleanup();
                menuManager.show(MENU_MAIN);
                inMenu = true;
                playing = false;
            }
        } else {
            // The scene then runs from runFrame, which updates it until it is finished.
            cutScene.setup(entry.id);
            cutScene.load();
            cutScene.Play();
            std::cout << "playing cut scene.\n";
            cutScenePlaying = true;
        }
    }
    // Both grids show what is unlocked now, so an entry unlocked by play can be picked at once.
    menuManager.buildResumeLevelMenu();
    menuManager.buildEndlessMenu();
}

// Codes arrive as floats from the menu and are each tested in turn rather than as exclusive
// branches.
void App::actOnMenuResult(float code, float value) {
    if (code == ACTION_START_NEW_GAME) {
        endlessMode = false;
        levelManager.current_level = -1;
        soundManager.stopMenuMusic();
        progressStory = true;
        inMenu = false;
    }
    if (code == ACTION_PICK_RESUME_LEVEL || code == ACTION_PICK_ENDLESS_LEVEL) {
        endlessMode = (code == ACTION_PICK_ENDLESS_LEVEL);
        // storyStep adds one, so a value of 5 sets 3 and loads entry 4.
        levelManager.current_level = static_cast<int>(value - 2);
        menuManager.hide();
        soundManager.stopMenuMusic();
        progressStory = true;
        inMenu = false;
    }
    if (code == ACTION_RESUME) {
        menuManager.hide();
        soundManager.stopMenuMusic();
        const InventoryItem& item = dude.inventory.items[dude.inventory.current];
        // The idle chainsaw, stopped while the pause menu showed, restarts only when the chainsaw
        // is in hand with ammo.
        if (item.name == "Chainsaw" && item.ammo > 0) soundManager.playChainsawIdle();
        soundManager.playStream(worldManager.track, false);
        inMenu = false;
        playing = true;
    }
    if (code == ACTION_QUIT_TO_MAIN) sg.cleanup();
    if (code == ACTION_QUIT_CONFIRM) {
        soundManager.stopMenuMusic();
        inMenu = false;
        loopRunning = false;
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
                inMenu = false;
                // Ending the loop with restartNeeded set is how the new mode takes effect; only
                // the first mode with a matching index is used.
                loopRunning = false;
                restartNeeded = true;
                break;
            }
        }
    }
    if (code == ACTION_GAME_OPTIONS_OK) userState.save();
    if (code == ACTION_CONTROLS_OK) userState.save();
    if (code == ACTION_DOWNLOAD_SOUNDTRACK) util.openWebPage(soundtrackAddress());
}

void App::mapEnd() {
    std::cout << "MAIN:: MAP END HAS BEEN TRIGGERD\n";
    readGameClock();
    sg.tallyReadyMs = clockAdd(nowMs, 5000);
    sg.fadeAlpha = 0;
    // The scan is clamped to the grid; a cell counts as destroyed once if it holds tiles and is
    // damaged or burning.
    int wx = worldx < GRID_SIZE ? worldx : GRID_SIZE;
    int wy = worldy < GRID_SIZE ? worldy : GRID_SIZE;
    for (int c = 0; c < wx; ++c)
        for (int r = 0; r < wy; ++r)
            if (worldGrid[c][r].hasTiles && (worldGrid[c][r].damaged || worldGrid[c][r].burning))
                ++thingsDestroyed;
    stopLevelSounds();
    // A boss level plays its own stream in place of the score tally.
    if (boss.active) {
        soundManager.playStream("bossDead.ogg", true);
    } else {
        soundManager.playScoreTally();
        soundManager.playStream("levelWin.ogg", true);
    }
    // The screen starts not ready; runFrame sets endScreenReady from drawLevelEnd on each frame.
    endScreenReady = false;
    levelEndShown = true;
    playing = false;
}

void App::death() {
    std::cout << "MAIN:: dude is dead\n";
    sg.fadeAlpha = 0;
    stopLevelSounds();
    soundManager.stopMenuMusic();
    soundManager.playStream("dead.ogg", true);
    endScreenReady = false;
    deathScreenShown = true;
    // Clearing the level-end flag leaves only the death screen drawn.
    levelEndShown = false;
    inMenu = false;
    playing = false;
}

void App::runFrame() {
    if (playing) {
        // While the hint window is open the level is drawn but not advanced.
        if (!sg.hintWindow.visible) sg.update();
        sg.draw();
        int state = sg.state;
        // mapEnd and death both clear playing, so each runs once for the state that raised it.
        if (state == DUDE_EXIT || state == LAST_ZOMBIE_DIE || state == BOSS_DIE) mapEnd();
        if (state == DUDE_DIE) death();
    } else {
        if (inMenu) {
            // Either pause menu stops the level's stream, chainsaw and flame before its own music
            // plays; every other menu plays the main music.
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
            actOnMenuResult(result.first, result.second);
        }
        int cur = levelManager.current_level;
        // The bounds check keeps an index outside the entries from drawing a screen.
        if (levelEndShown && cur >= 0 && cur < STORY_SLOTS) {
            const LevelEntry& entry = levelManager.entries[cur];
            endScreenReady = sg.drawLevelEnd(entry.id, entry.name);
        }
        if (deathScreenShown) endScreenReady = sg.drawDeathScreen();
        // The flag set by a click, a menu pick or a finished scene is acted on here, on a frame
        // outside play, and then cleared.
        if (progressStory) {
            storyStep();
            progressStory = false;
        }
        if (cutScenePlaying) {
            if (cutScene.finished)
                std::cout << "cutscene was found to be done while trying to updateAnimation...\n";
            else
                cutScene.update();
            // A finished scene, whether it ran out or was skipped, is cleaned up and the story is
            // stepped on the next frame.
            if (cutScene.finished) {
                std::cout << "finished cut scene.   going to soundManager.stopStream();.\n";
                soundManager.stopStream();
                std::cout << "finished cut scene.   going to cutScene.cleanup();.\n";
                cutScene.cleanup();
                std::cout << "finished cut scene. going to progress story.\n";
                progressStory = true;
                cutScenePlaying = false;
            }
        }
    }
    if (display) al_flip_display();
    // A click lasts for one frame only.
    mouseClicked = false;
    reapChildren(); // a URL opener that has finished
}

void App::handleEvent(const ALLEGRO_EVENT& ev) {
    switch (ev.type) {
    case ALLEGRO_EVENT_TIMER:
        redrawDue = true;
        break;
    case ALLEGRO_EVENT_DISPLAY_CLOSE:
        loopRunning = false;
        break;
    case ALLEGRO_EVENT_MOUSE_AXES:
    case ALLEGRO_EVENT_MOUSE_ENTER_DISPLAY: {
        mouseX = ev.mouse.x;
        mouseY = ev.mouse.y;
        // A wheel turn may pick another weapon; a negative result means no change, and a new
        // weapon starts its attack over.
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
        continueEndScreens();
        if (sg.hintWindow.visible) sg.hintWindow.click(mouseGameX, mouseGameY);
        // A release counts as a click only after a press was seen.
        mouseClicked = mouseDown;
        mouseDown = false;
        break;
    case ALLEGRO_EVENT_KEY_DOWN:
        pressBindings(ev.keyboard.keycode);
        break;
    case ALLEGRO_EVENT_KEY_UP: {
        int k = ev.keyboard.keycode;
        if (waitingForKey) {
            // The released key becomes the binding being set, and the controls menu is rebuilt to
            // show it.
            if (keyToBind) *keyToBind = k;
            waitingForKey = false;
            menuManager.buildControlsMenu();
            menuManager.show(MENU_CONTROLS);
        }
        continueEndScreens();
        releaseMoveBindings(k);
        // Escape pauses only where pauseAllowed agrees.
        if (k == ALLEGRO_KEY_ESCAPE && pauseAllowed()) openPauseMenu();
        if ((k == ALLEGRO_KEY_SPACE || k == ALLEGRO_KEY_ENTER || k == ALLEGRO_KEY_ESCAPE) &&
            cutScenePlaying) {
            readGameClock();
            // A key skips a scene only once 3000 ms have passed since it started: for a scene
            // started at 10000, a release at 12500 does nothing and one at 13200 skips it.
            if (clockSub(clockAdd(cutScene.playStartMs, 3000), nowMs) < 0) {
                cutScene.finished = true;
                soundManager.stopStream();
            }
        }
        releaseWeaponBindings(k);
        break;
    }
    case ALLEGRO_EVENT_DISPLAY_SWITCH_OUT:
        // Losing focus pauses the game the same way Escape does.
        if (pauseAllowed()) openPauseMenu();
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
