// The user's "screenres.txt" through its reader, then as start-up uses it (the size checked, the
// back buffer chosen) and into the video menu that marks the stored mode; then saved and read
// back: what the game writes must read back as the same mode.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "FuzzSupport.h"
#include "core/BackBuffer.h"
#include "core/Globals.h"

namespace {
// The desktop of the test X server.
bool xvfbMonitor(MonitorRect& out) {
    out = MonitorRect{0, 0, 1280, 1024};
    return true;
}

struct Mode {
    int32_t w, h;
    bool wide, full;
    bool operator!=(const Mode& o) const { return w != o.w || h != o.h || wide != o.wide || full != o.full; }
};

// Start-up: the defaults main sets, the stored mode, the checks.
Mode startUp() {
    finalW = 1024;
    finalH = 768;
    isWidescreen = false;
    isFullscreen = false;
    currentScreenMode = 0;
    userState.loadScreenConfig();
    validateScreenSize(finalW, finalH, isFullscreen);
    bufW = chooseBufferWidth(finalW, finalH, isWidescreen);
    return Mode{finalW, finalH, isWidescreen, isFullscreen};
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzStart();
    monitorSource = xvfbMonitor;
    userState.loadScreenModes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A damaged input is moved aside by the save; one at a time is enough.
    std::remove((userDataPath + "screenres.txt.unreadable").c_str());
    fuzzWriteFile(userDataPath + "screenres.txt", data, size);
    Mode first = startUp();
    if (currentScreenMode < 0 || currentScreenMode >= static_cast<int32_t>(screenModes.size()))
        fuzzFail("the stored mode marks no offered mode");
    menuX = bufW / 2;
    menuManager.buildVideoMenu();
    fuzzDrawMenu(MENU_VIDEO);
    bufW = 320;
    menuX = bufW / 2;
    if (!userState.saveScreenConfig()) fuzzFail("screenres.txt was not saved");
    Mode second = startUp();
    if (second != first) fuzzFail("the saved screenres.txt reads back as another mode");
    bufW = 320;
    menuX = bufW / 2;
    return 0;
}
