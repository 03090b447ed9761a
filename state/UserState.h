#pragma once
// Options, key bindings, progress and the chosen screen mode, kept in the user's folder.
#include <list>
#include <string>

struct ScreenMode {
    int width = 0;
    int height = 0;
    bool widescreen = false;
    bool fullscreen = false;
    int index = 0;
};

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
    void loadScreenModes() {}
    void loadScreenConfig() {}
    void saveScreenConfig() {}
    void Load() {}
    void save() {}
};
