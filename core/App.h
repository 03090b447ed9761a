#pragma once
// The application's top level: the loop's flags, the level object and the flows between the
// screens (menus, play, the tally, the death screen, cut scenes, the story step).
//
// main owns one App: it starts everything up, then hands every event to handleEvent() and runs
// runFrame() whenever a timer tick is due and the queue is empty, until loopRunning is cleared;
// then it shuts down and restarts when restartNeeded is set. Nothing here needs a display: the
// frame flips only when one exists, so tests drive the flows with memory bitmaps.
#include <allegro5/allegro.h>

#include "core/Game.h"

#include <string>

// Where "Download Soundtrack" on the main menu leads: a web address, or "" for the folder of the
// game's own music in the data folder.
extern const char* const SOUNDTRACK_URL;
// The address opened: SOUNDTRACK_URL, or the music folder's "file://" address.
std::string soundtrackAddress();

class App {
  public:
    Game sg; // the level

    // The loop's flags.
    bool loopRunning = true;       // the loop goes on
    bool redrawDue = true;         // a timer tick came since the last frame
    bool inMenu = true;            // a menu is shown; each frame runs the menu
    bool playing = false;          // a level runs; each frame ticks and draws it
    bool levelEndShown = false;    // the tally is shown
    bool deathScreenShown = false; // the death screen is shown
    bool endScreenReady = false;   // the tally or death screen may be left
    bool progressStory = false;    // the next frame moves the story on
    bool cutScenePlaying = false;  // a cut scene is shown
    bool restartNeeded = false;    // start a fresh copy after shutdown (video mode change)

    // One event of the queue: input state, pausing, skipping and leaving the end screens.
    void handleEvent(const ALLEGRO_EVENT& ev);
    // One frame: the level, or the menu, end screens, story step and cut scene; then the flip.
    void runFrame();

    // Moves the story one entry on (the entry after current_level).
    void storyStep();
    // Acts on a (code, value) pair returned by the menus.
    void actOnMenuResult(float code, float value);
    // A mouse or key release: leaves a ready tally or death screen, skips a cut scene that allows it.
    void continueEndScreens();
    // Escape or focus loss: shows the pause menu when play (not a menu, end screen or a pending
    // story step) is on.
    bool pauseAllowed() const;
    void openPauseMenu();
    // The level's end states, seen after its frame.
    void mapEnd();
    void death();
};
