#pragma once
// The story list: levels and cut scenes in play order, read from "levels.txt".
#include <string>

constexpr int STORY_SLOTS = 53;

enum StoryEntryKind { STORY_LEVEL = 0, STORY_CUTSCENE = 1 };

struct LevelEntry {
    int kind = STORY_LEVEL;
    int id = 0;
    std::string name;
    bool unlocked = false;
};

class LevelManager {
public:
    virtual ~LevelManager() {}
    LevelEntry entries[STORY_SLOTS];
    int current_level = -1;   // story index, -1 before the first entry
    int maxLoadedLevels = -1; // index of the last entry
    void load() {}
    void unlock(int index) {
        if (index >= 0 && index < STORY_SLOTS) entries[index].unlocked = true;
    }
    void cleanup() {}
};
