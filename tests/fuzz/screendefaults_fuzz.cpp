// "screen_defaults.txt" (the data folder's list of windowed modes) through its reader, then into
// what uses the list: the stored mode is looked up in it and the video menu shows its buttons.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "core/Globals.h"

namespace {
bool xvfbMonitor(MonitorRect& out) {
    out = MonitorRect{0, 0, 1280, 1024};
    return true;
}
std::string modesFolder;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzStart();
    monitorSource = xvfbMonitor;
    // The loose data files come from a folder of their own, with the data set's defaults.
    modesFolder = fuzzScratch() + "loose/";
    const std::string stored = "1024\n768\nfalse\nfalse\n";
    fuzzPutFile("loose/DEFAULT_screenres.txt", reinterpret_cast<const uint8_t*>(stored.data()),
                stored.size());
    resourcesPath = modesFolder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzPutFile("loose/screen_defaults.txt", data, size);
    screenModes.clear();
    currentScreenMode = 0;
    userState.loadScreenModes();
    for (size_t i = 0; i < screenModes.size(); ++i)
        if (screenModes[i].index != static_cast<int32_t>(i)) fuzzFail("a mode's index is not its place");
    finalW = 1024;
    finalH = 768;
    isWidescreen = isFullscreen = false;
    userState.loadScreenConfig();
    menuManager.buildVideoMenu();
    fuzzDrawMenu(MENU_VIDEO);
    return 0;
}
