#include "frontend/LevelManager.h"

#include <iostream>

#include "core/Globals.h"
#include "world/LineReader.h"

namespace {
constexpr int LINE_BUFFER = 50;

// One line of the file as the 50-byte reader sees it: a longer line continues as the next one.
// Past the end of the file a line is empty.
std::string readLine(ALLEGRO_FILE* f) {
    char line[LINE_BUFFER];
    if (!al_fgets(f, line, LINE_BUFFER)) return std::string();
    return line;
}

int readInt(const std::string& s) {
    int32_t v = 0;
    return parseNumber(s, v) ? v : 0;
}
} // namespace

void LevelManager::load() {
    current_level = 0;
    maxLoadedLevels = 0;
    ALLEGRO_FILE* f = al_fopen("levels.txt", "r");
    if (!f) {
        std::cout << "could not open levels.txt: the story is empty\n";
        maxLoadedLevels = -1;
        return;
    }
    int count = 0;
    while (!al_feof(f) && count < MAX_LEVELS) {
        char raw[LINE_BUFFER];
        if (!al_fgets(f, raw, LINE_BUFFER)) break;
        std::string tag = firstWord(raw);
        bool level = (tag == "<level>");
        if (level || tag == "<cutscene>") {
            LevelEntry& e = entries[count];
            e.kind = level ? STORY_LEVEL : STORY_CUTSCENE;
            e.id = readInt(readLine(f));
            e.name = util.trim(readLine(f));
            std::string iconName = firstWord(readLine(f));
            e.endless = level ? readInt(readLine(f)) != 0 : false;
            if (e.icon) al_destroy_bitmap(e.icon);
            e.icon = isSafeDataName(iconName) ? al_load_bitmap(iconName.c_str()) : nullptr;
            if (!e.icon) {
                std::cout << (level ? "Failed to load level icon image  -- storyqueue index: "
                                    : "Failed to load cutscene icon image  -- storyqueue index: ")
                          << count << "   id=" << e.id << "\n";
                break;
            }
            ++count;
            ++maxLoadedLevels;
        }
        if (count >= MAX_LEVELS) std::cout << "!!!!!!!!!!!!!!!!!!!!!!! increase maxLevels....\n";
    }
    al_fclose(f);
    maxLoadedLevels -= 1;
}

void LevelManager::unlock(int index) {
    if (index >= 0 && index < STORY_SLOTS) entries[index].unlocked = true;
}

void LevelManager::cleanup() {
    for (int i = 0; i < MAX_LEVELS; ++i) {
        if (entries[i].icon) al_destroy_bitmap(entries[i].icon);
        entries[i].icon = nullptr;
    }
}
