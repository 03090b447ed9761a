#pragma once
// Options, key bindings, progress and the chosen screen mode, kept in the user's folder.
#include <list>
#include <string>

#include "state/ScreenConfig.h"

enum Difficulty { DIFFICULTY_EASY = 0, DIFFICULTY_NORMAL, DIFFICULTY_HARD, DIFFICULTY_IMPOSSIBLE };

class UserState {
  public:
    virtual ~UserState() {}
    // Options, with their defaults.
    bool fireDamageEnabled = false;    // burning cells hurt the player
    bool molitovDamageEnabled = false; // a molotov blast hurts the player
    bool indicatorsEnabled = true;     // enemy and friendly markers under the actors
    bool camShakeEnabled = true;
    bool autoReloadEnabled = true;
    int difficulty = DIFFICULTY_NORMAL;
    bool buzzwordsEnabled = true; // zombies groan (SND_ZOMBIE)
    // Screen configuration (state/ScreenConfig.cpp). Each leaves the working directory at the
    // data folder and the file interface as it found it.
    bool loadScreenModes();  // fills screenModes; false when "screen_defaults.txt" cannot be opened
    bool loadScreenConfig(); // the stored mode into finalW, finalH, isWidescreen, isFullscreen
    bool saveScreenConfig(); // writes them back, whole or not at all; false when not written
    void Load() {}
    void save() {}
};
