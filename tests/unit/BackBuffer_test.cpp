/*
 * Tests the two back-buffer helpers. chooseBufferWidth picks a buffer width of 320, 340 or 400
 * from the screen's aspect ratio and reports whether that counts as wide. validateScreenSize
 * corrects width, height and the fullscreen flag in place. The last test calls them in that order,
 * so the corrected size decides the ratio.
 */
#include <gtest/gtest.h>

#include "core/BackBuffer.h"

namespace {
// The cases show the bands: a ratio below 7/5 gives 320, 7/5 up to 8/5 gives 340 (1680x1050 is
// exactly 8/5), and above that gives 400 (1601x1000).
TEST(BackBuffer, WidthFromAspectRatio) {
    struct Case {
        int w, h, bufW;
        bool wide;
    } cases[] = {
        {1024, 768, 320, false},  {800, 600, 320, false},  {1280, 1024, 320, false}, // 4:3, 5:4
        {1399, 1000, 320, false}, {1400, 1000, 340, true},                           // 7/5 exactly
        {1280, 800, 340, true},   {1680, 1050, 340, true}, {1920, 1200, 340, true},  // 16:10 = 8/5
        {1601, 1000, 400, true},  {1920, 1080, 400, true}, {1280, 720, 400, true},   // 16:9
        {4400, 600, 400, true},   {800, 4400, 320, false},
    };
    for (const Case& c : cases) {
        // This starts at the opposite of the expected flag, so the check below proves the call
        // wrote it.
        bool wide = !c.wide;
        EXPECT_EQ(chooseBufferWidth(c.w, c.h, wide), c.bufW) << c.w << "x" << c.h;
        EXPECT_EQ(wide, c.wide) << c.w << "x" << c.h;
    }
}

// Per the cases, a width outside 800..4400 becomes 800 and a height outside 600..4400 becomes 600.
// Any correction also clears fullscreen.
TEST(BackBuffer, ScreenSizeValidation) {
    struct Case {
        int w, h;
        bool full;
        int wantW, wantH;
        bool wantFull;
    } cases[] = {
        {1024, 768, true, 1024, 768, true},   {800, 600, true, 800, 600, true},
        {4400, 4400, true, 4400, 4400, true}, {640, 768, true, 800, 768, false},
        {1024, 5000, true, 1024, 600, false}, {799, 599, true, 800, 600, false},
        {4401, 768, false, 800, 768, false},  {-1, 0, true, 800, 600, false},
    };
    for (const Case& c : cases) {
        int32_t w = c.w, h = c.h;
        bool full = c.full;
        validateScreenSize(w, h, full);
        EXPECT_EQ(w, c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.wantH) << c.w << "x" << c.h;
        EXPECT_EQ(full, c.wantFull) << c.w << "x" << c.h;
    }
}

TEST(BackBuffer, CorrectedSizeDecidesTheRatio) {
    // A width of 640 becomes 800; 800 by 768 is then narrow.
    int32_t w = 640, h = 768;
    bool full = false, wide = true;
    validateScreenSize(w, h, full);
    // 800 by 768 is a ratio of about 1.04, below 7/5.
    EXPECT_EQ(chooseBufferWidth(w, h, wide), 320);
}
} // namespace
