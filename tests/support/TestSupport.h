#pragma once
// Helpers shared by the unit tests.
#include <allegro5/allegro.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/GameClock.h"

// A clock source the test moves by hand (forward, back, across the wrap). Install it with
// ManualClock::install().
struct ManualClock {
    static int64_t ms; // the source's ms
    static ClockReading read();
    static void install(int64_t startWallMs = 1000000); // also sets startMs to that time
    static void advance(int64_t deltaMs) { ms += deltaMs; }
    static void uninstall();
};

// Random values the test scripts; after the list runs out the last value repeats.
void scriptRandom(std::initializer_list<int> values);
void unscriptRandom();

// For tests that need a real window: true when a display can be had. Without one the test is
// skipped on a developer machine and fails under CI (CI=true), so a green CI run always means the
// window was exercised. Use REQUIRE_DISPLAY(); at the top of the test body.
bool displayAvailable();
bool runningUnderCi();
#define REQUIRE_DISPLAY()                                                                                    \
    do {                                                                                                     \
        if (!displayAvailable()) {                                                                           \
            if (runningUnderCi()) FAIL() << "this test needs a display and CI must exercise it";             \
            GTEST_SKIP() << "no DISPLAY: window test skipped outside CI";                                    \
        }                                                                                                    \
    } while (0)

// The sizes of a level's screen: a 1024x768 screen over a 320x240 back buffer (not widescreen),
// and the buffer's centre.
void levelScreenSizes();

// A level's screen without a window: a 1024x768 screen over a 320x240 back buffer, no display,
// memory bitmaps, the built-in font as the small font, the frame clock at its start, data from
// loose files, story mode. releaseHeadlessScreen() destroys the buffer and the font.
void headlessScreen();
void releaseHeadlessScreen();

// The screen as a test of one panel or bar sees it, without making a buffer or a font: memory
// bitmaps, a 320x240 back buffer's size, the manual clock installed and at 10 s. Uninstall the
// clock at the end.
void panelScreen();

// Allegro's system with the image, font and primitives addons, as a level needs them without a
// display (false when one of them fails).
bool startLevelAddons();

// Message boxes recorded instead of shown: recordMessageBoxes() empties boxesShown and routes every
// box there (its text, answered with button 1). Put nativeMessageBox back at the end of the test.
extern std::vector<std::string> boxesShown;
void recordMessageBoxes();

// A pixel as bytes (0 to 255), comparable and printable in assertions.
struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
std::ostream& operator<<(std::ostream& os, const Rgba& c);
Rgba pixelAt(ALLEGRO_BITMAP* bitmap, int x, int y);

// A fresh empty folder for one test, inside the test process's own temporary folder.
std::string testTempDir(const std::string& name);

// What `run` writes to standard output (the game's log), captured instead of printed.
std::string captureStdout(const std::function<void()>& run);

// Drawing without a display, as the menus do it: Allegro with the font, TTF, primitives and image
// addons, memory bitmaps, and smallFont loaded from the generated data set (false when it failed).
bool startHeadlessDrawing();
void stopHeadlessDrawing();
