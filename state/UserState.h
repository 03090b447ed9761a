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

class UserState {
public:
    virtual ~UserState() {}
    bool buzzwordsEnabled = true; // zombies groan (SND_ZOMBIE)
    void loadScreenModes() {}
    void loadScreenConfig() {}
    void saveScreenConfig() {}
    void Load() {}
    void save() {}
};
