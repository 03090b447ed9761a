#pragma once
// The screen modes the video menu offers and the mode the player chose.
// The offered modes are the usable windowed modes of "screen_defaults.txt" (data folder), in file
// order, then one full-screen entry the size of the desktop. The choice lives in the user's
// "screenres.txt", copied from "DEFAULT_screenres.txt" on the first run: four lines, width,
// height, "true"/"false" for widescreen and for full screen. It is read once at start-up and
// written when a mode is picked (the game then restarts itself in it) or the video menu is left.
// The reading and writing are UserState::loadScreenModes, loadScreenConfig and saveScreenConfig.
#include <cstdint>
#include <string>
#include <vector>

struct ScreenMode {
    int32_t width = 0;
    int32_t height = 0;
    bool widescreen = false;
    bool fullscreen = false; // only the desktop entry
    int32_t index = 0;       // position in screenModes: the value of the mode's video-menu button
};

extern std::vector<ScreenMode> screenModes; // the offered modes, filled once at start-up
extern int32_t currentScreenMode;           // index of the offered mode equal to the stored choice

// Sizes a screen mode may have; anything else is refused when read.
constexpr int32_t SCREEN_MIN_WIDTH = 800;
constexpr int32_t SCREEN_MAX_WIDTH = 4400;
constexpr int32_t SCREEN_MIN_HEIGHT = 600;
constexpr int32_t SCREEN_MAX_HEIGHT = 4400;

// The monitor rectangle of adapter 0, inclusive corners as Allegro gives them. Tests replace the
// source to play a desktop of any size; false when there is no monitor to ask.
struct MonitorRect {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
using MonitorSource = bool (*)(MonitorRect& out);
extern MonitorSource monitorSource;
bool allegroMonitor(MonitorRect& out);

// The desktop's size as the mode list and the writer use it: x2 - x1 + 1 by y2 - y1 + 1, each
// checked against the limits above (logged when it fails them).
struct DesktopSize {
    int32_t width = 0;
    int32_t height = 0;
    bool widthOk = false;
    bool heightOk = false;
};
DesktopSize readDesktopSize();

// A window larger than the desktop's own size (width - 1 by height - 1 of the above; 800 by 600
// where the desktop is unusable) is made to fit it, dimension by dimension, with a log line.
void fitWindowToDesktop(const DesktopSize& desk, int32_t& width, int32_t& height);

// The four lines of "screenres.txt" for a mode.
std::string screenConfigText(int32_t width, int32_t height, bool widescreen, bool fullscreen);
