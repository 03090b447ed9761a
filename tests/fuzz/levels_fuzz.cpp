// "levels.txt", the story list, through its reader, then into what shows it: the level grids of
// the resume and endless menus, the saved progress that names its entries, and the tally with the
// entry's name.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "core/Game.h"
#include "core/Globals.h"

namespace {
Game* game = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzStart();
    game = new Game();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MountedInput input("levels.txt", data, size);
    levelManager.cleanup();
    levelManager = LevelManager();
    levelManager.load();
    for (int i = 0; i < STORY_SLOTS; i += 3)
        levelManager.unlock(i);
    userState.fileText();
    fuzzBuildMenus({MENU_RESUME_LEVEL, MENU_ENDLESS});
    for (int i = 0; i <= levelManager.maxLoadedLevels && i < STORY_SLOTS; ++i) {
        const LevelEntry& e = levelManager.entries[i];
        if (e.kind == STORY_LEVEL) game->drawLevelEnd(e.id, e.name);
    }
    return 0;
}
