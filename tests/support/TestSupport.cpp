/*
 * Puts the game's global hooks under test control: the clock source, the random source and the
 * message box function are swapped for scripted versions. Screen globals are set to a level's
 * sizes with memory bitmaps, so drawing works without a window. Each install has a matching
 * uninstall or release that the test must call.
 */
#include "support/TestSupport.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include <iostream>
#include <sstream>

#include "core/Globals.h"
#include "core/Random.h"
#include "platform/MessageBox.h"

int64_t ManualClock::ms = 0;

ClockReading ManualClock::read() {
    // 1500 ms reads as 1 s and 500000 µs.
    return ClockReading{ms / 1000, (ms % 1000) * 1000};
}

void ManualClock::install(int64_t startWallMs) {
    ms = startWallMs;
    clockSource = &ManualClock::read;
    // startMs is read through the new source, so it is the manual time just installed.
    startMs = clockSourceMs();
}

void ManualClock::uninstall() {
    clockSource = systemClock;
}

namespace {
std::vector<int> scripted;
size_t nextScripted = 0;
int scriptedRandom() {
    if (scripted.empty()) return 0;
    // Past the end of the script the last value repeats: {3, 7} yields 3, 7, 7, 7, and an empty
    // script yields 0.
    int v = scripted[nextScripted < scripted.size() ? nextScripted : scripted.size() - 1];
    if (nextScripted < scripted.size()) ++nextScripted;
    return v;
}
} // namespace

void scriptRandom(std::initializer_list<int> values) {
    scripted.assign(values);
    nextScripted = 0;
    randomSource = scriptedRandom;
}

void unscriptRandom() {
    randomSource = nullptr;
}

std::string testTempDir(const std::string& name) {
    const char* base = std::getenv("MORVANE_TEST_TMP");
    // Uses MORVANE_TEST_TMP when it is set, else /tmp; al_make_directory also creates missing
    // parent folders.
    std::string dir = std::string(base ? base : "/tmp") + "/" + name;
    al_make_directory(dir.c_str());
    return dir;
}

bool displayAvailable() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

bool runningUnderCi() {
    const char* ci = std::getenv("CI");
    // Only the exact value "true" counts.
    return ci && std::strcmp(ci, "true") == 0;
}

void levelScreenSizes() {
    bufW = 320;
    bufH = 240;
    finalW = 1024;
    finalH = 768;
    menuX = bufW / 2;
    menuY = bufH / 2;
    isWidescreen = false;
}

void headlessScreen() {
    // Set before al_create_bitmap below, so the buffer is a memory bitmap; levelScreenSizes()
    // likewise runs first, so the buffer is 320 by 240.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    lastSecondMs = lastFrameMs = 0;
    frameCount = 0;
    // A frame's length as at start-up: the last test's frames must not decide how far the next
    // level's first tick moves the player.
    frameTime = 0.016f;
    fps = 60;
    levelScreenSizes();
    display = nullptr;
    usePhysfs = false;
    endlessMode = false;
    mouseDown = false;
    buf = al_create_bitmap(bufW, bufH);
    smallFont = al_create_builtin_font();
}

void releaseHeadlessScreen() {
    al_destroy_font(smallFont);
    smallFont = nullptr;
    al_destroy_bitmap(buf);
    buf = nullptr;
}

std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

Rgba pixelAt(ALLEGRO_BITMAP* bitmap, int x, int y) {
    unsigned char r, g, b, a;
    al_unmap_rgba(al_get_pixel(bitmap, x, y), &r, &g, &b, &a);
    return {r, g, b, a};
}

void panelScreen() {
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ManualClock::install();
    // Advancing after install puts the clock 10 s past startMs.
    ManualClock::advance(10000);
    bufW = 320;
    bufH = 240;
}

bool startLevelAddons() {
    // Evaluation stops at the first addon that fails.
    return al_install_system(ALLEGRO_VERSION_INT, nullptr) && al_init_image_addon() && al_init_font_addon() &&
           al_init_primitives_addon();
}

std::vector<std::string> boxesShown;

namespace {
int recordBox(ALLEGRO_DISPLAY*, const char*, const char*, const char* text, int) {
    boxesShown.push_back(text);
    // Button 1 is returned as the answer to every box.
    return 1;
}
} // namespace

void recordMessageBoxes() {
    boxesShown.clear();
    messageBoxFunction = recordBox;
}

std::string captureStdout(const std::function<void()>& run) {
    std::ostringstream captured;
    std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
    run();
    std::cout.rdbuf(old);
    return captured.str();
}

bool startHeadlessDrawing() {
    al_init();
    al_init_font_addon();
    al_init_ttf_addon();
    al_init_primitives_addon();
    al_init_image_addon();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    smallFont = al_load_font(TEST_DATA_DIR "/MDTHA___.TTF", 10, 0);
    // The result reports only whether the font loaded.
    return smallFont != nullptr;
}

void stopHeadlessDrawing() {
    if (smallFont) al_destroy_font(smallFont);
    smallFont = nullptr;
}
