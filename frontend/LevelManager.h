#pragma once
// The story list: levels and cut scenes in play order, read once from "levels.txt".
#include <allegro5/allegro.h>

#include <string>

constexpr int STORY_SLOTS = 53;   // the last slot is never filled from the file
constexpr int MAX_LEVELS = 52;    // entries read at most
constexpr int MAX_STORY_ID = 999; // map and cut-scene numbers an entry may have

enum StoryEntryKind { STORY_LEVEL = 0, STORY_CUTSCENE = 1 };

struct LevelEntry {
    int kind = STORY_LEVEL;         // StoryEntryKind
    int id = 0;                     // map number or cut-scene number
    ALLEGRO_BITMAP* icon = nullptr; // menu icon, owned by the story list
    bool unlocked = false;          // the story has reached this entry
    bool endless = false;           // levels only: offered in endless mode
    std::string name;               // shown in the menus and on the tally
};

class LevelManager {
  public:
    virtual ~LevelManager() {}
    int current_level = -1;   // story index: the entry being played or last played
    int maxLoadedLevels = -1; // index of the last entry read (-1: empty story)
    LevelEntry entries[STORY_SLOTS];
    ALLEGRO_BITMAP* lockMark = nullptr; // "icons/locked.png", drawn over a locked entry's dimmed icon

    // Reads "levels.txt" through the current file interface. An entry whose icon cannot be
    // loaded ends the list before it; an entry whose id is outside 0..MAX_STORY_ID is skipped,
    // logged; more than 52 entries are cut to 52. Then loads the lock mark (missing: locked
    // entries are only dimmed).
    void load();
    // Marks entry `index` reached (0..52; anything else is ignored).
    void unlock(int index);
    // Destroys the icons and the lock mark.
    void cleanup();
};
