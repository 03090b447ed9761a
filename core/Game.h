#pragma once
// The level object: set-up, tick, frame, end screens and clean-up of one level.
#include <cstdint>
#include <string>

#include "frontend/HintWindow.h"
#include "world/Atlas.h"

class Game {
public:
    HintWindow hintWindow;
    Atlas atlas;
    bool loaded = false; // a level is set up
    bool clean = true;   // nothing of a level is held
    int state = -1;      // TriggerType of the level, -1 while it runs
    int32_t tallyReadyMs = 0;
    float fadeAlpha = 0.0f;

    bool setup(int levelNumber);
    void cleanup();
    void update();
    void draw();
    bool drawLevelEnd(int levelNumber, const std::string& levelName);
    bool drawDeathScreen();
};
