/*
 * Reads the story list from levels.txt into the entries table, loads each entry's icon, and loads
 * an optional lock mark. A record is a <level> or <cutscene> tag line followed by its id, name and
 * icon name; a level adds a fourth line holding its endless flag. maxLoadedLevels ends as the
 * index of the last entry read, or -1 when there is none.
 */
#include "frontend/LevelManager.h"

#include <iostream>

#include "core/Globals.h"
#include "core/Picture.h"
#include "world/LineReader.h"

namespace {
constexpr int LINE_BUFFER = 50;
constexpr int MAX_LINES = 100000;
const char* const LOCK_MARK = "icons/locked.png";

// A value line as a number; a line that holds none reads as 0.
int readInt(LineReader& in) {
    int32_t v = 0;
    // Consumes a line even when none is left.
    in.next();
    return parseNumber(in.line, v) ? v : 0;
}

// The next line; past the end of the file a line is empty.
std::string readLine(LineReader& in) {
    in.next();
    return in.line;
}
} // namespace

void LevelManager::load() {
    current_level = 0;
    maxLoadedLevels = 0;
    LineReader in("levels.txt", LINE_BUFFER, MAX_LINES);
    if (!in.isOpen()) {
        std::cout << "could not open levels.txt: the story is empty\n";
        // -1 marks an empty story with no entries.
        maxLoadedLevels = -1;
        return;
    }
    int count = 0;
    while (count < MAX_LEVELS && in.next()) {
        bool level = (in.tag() == "<level>");
        if (level || in.tag() == "<cutscene>") {
            const char* record = level ? "<level>" : "<cutscene>";
            LevelEntry& e = entries[count];
            e.kind = level ? STORY_LEVEL : STORY_CUTSCENE;
            e.id = readInt(in);
            e.name = util.trim(readLine(in));
            std::string iconName = firstWord(readLine(in));
            // Cutscene records have no endless line, so only level records read a fourth line.
            e.endless = level ? readInt(in) != 0 : false;
            // Releases an icon from an earlier load before the slot is refilled.
            if (e.icon) al_destroy_bitmap(e.icon);
            e.icon = nullptr;
            // The id names a file and is shown plus one on the tally.
            if (e.id < 0 || e.id > MAX_STORY_ID) {
                in.refuse(record,
                          "id " + std::to_string(e.id) + " is outside 0.." + std::to_string(MAX_STORY_ID));
                continue;
            }
            e.icon = isSafeDataName(iconName) ? loadPicture(iconName) : nullptr;
            if (!e.icon) {
                std::cout << (level ? "Failed to load level icon image  -- storyqueue index: "
                                    : "Failed to load cutscene icon image  -- storyqueue index: ")
                          << count << "   id=" << e.id << "\n";
                // A missing icon stops the reading: this entry and every later record are left
                // out.
                break;
            }
            ++count;
            ++maxLoadedLevels;
        }
        if (count >= MAX_LEVELS) std::cout << "!!!!!!!!!!!!!!!!!!!!!!! increase maxLevels....\n";
    }
    // Counted from 0 and lowered by one, so five entries give 4.
    maxLoadedLevels -= 1;
    if (lockMark) al_destroy_bitmap(lockMark);
    lockMark = loadPicture(LOCK_MARK);
    if (!lockMark) std::cout << "no lock mark " << LOCK_MARK << ": locked entries are only dimmed\n";
}

void LevelManager::unlock(int index) {
    // Indexes outside 0 to STORY_SLOTS-1 are ignored.
    if (index >= 0 && index < STORY_SLOTS) entries[index].unlocked = true;
}

void LevelManager::cleanup() {
    if (lockMark) al_destroy_bitmap(lockMark);
    lockMark = nullptr;
    for (int i = 0; i < MAX_LEVELS; ++i) {
        if (entries[i].icon) al_destroy_bitmap(entries[i].icon);
        entries[i].icon = nullptr;
    }
}
