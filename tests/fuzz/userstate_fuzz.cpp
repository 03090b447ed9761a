// The user's "userstate" through its reader, into the menus that show its values (sound volumes,
// options, difficulty, key bindings, unlocked levels), then saved and read back: what the game
// writes must read back as the same state.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "FuzzSupport.h"
#include "core/Globals.h"

namespace {
int32_t startKeys[BIND_COUNT]; // the bindings the program starts with

// The state a fresh start has before the file is read.
void freshState() {
    userState = UserState();
    soundManager.effects_vol = 1.0f;
    soundManager.music_vol = 1.0f;
    levelManager.current_level = 0;
    for (LevelEntry& e : levelManager.entries)
        e.unlocked = false;
    for (int b = 0; b < BIND_COUNT; ++b)
        *keyBindingVars[b] = startKeys[b];
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzStart();
    for (int b = 0; b < BIND_COUNT; ++b)
        startKeys[b] = *keyBindingVars[b];
    al_install_keyboard();
    levelManager.load(); // the data set's story, as start-up reads it first
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A damaged input is moved aside by the save; one at a time is enough.
    std::remove((userDataPath + "userstate.unreadable").c_str());
    fuzzWriteFile(userDataPath + "userstate", data, size);
    freshState();
    userState.Load();
    fuzzBuildMenus({MENU_SOUND, MENU_GAME_OPTIONS, MENU_CONTROLS, MENU_RESUME_LEVEL});
    std::string saved = userState.fileText();
    userState.save();
    freshState();
    userState.Load();
    std::string again = userState.fileText();
    if (again != saved) fuzzFail("the saved userstate reads back differently:\n" + saved + "----\n" + again);
    return 0;
}
