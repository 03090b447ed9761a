// The hint panel: how texts wrap into lines (line breaks, blanks, words wider than the panel,
// the 10-line limit), the panel it renders, its slide and fade in and out on the game clock, and
// the "OK" button. The built-in font is 8 pixels a character, so widths count in characters.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Globals.h"
#include "frontend/HintWindow.h"
#include "support/TestSupport.h"

namespace {

std::vector<std::string> linesOf(const HintWindow& w) {
    return std::vector<std::string>(w.lines, w.lines + w.lineCount);
}

class HintTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(al_install_system(ALLEGRO_VERSION_INT, nullptr));
        ASSERT_TRUE(al_init_font_addon());
        ASSERT_TRUE(al_init_primitives_addon());
    }
    void SetUp() override {
        panelScreen();
        font = al_create_builtin_font();
        lineH = al_get_font_line_height(font);
    }
    void TearDown() override {
        window.cleanup();
        al_destroy_font(font);
        ManualClock::uninstall();
    }
    // One frame of the panel after ms milliseconds.
    void frame(int ms) {
        ManualClock::advance(ms);
        window.update();
    }
    // A click on the middle of "OK" as the panel stands now.
    bool clickOk() {
        return window.click((window.okX1 + window.okX2) / 2,
                            static_cast<int>(window.panelY) + (window.okY1 + window.okY2) / 2);
    }

    HintWindow window;
    ALLEGRO_FONT* font = nullptr;
    int lineH = 0;
};

// Lines keep the blank or line break they were broken at (drawing trims them).
TEST_F(HintTest, TextsWrapIntoLines) {
    struct Case {
        const char* text;
        int widthChars;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", 10, {}},
        {"a", 10, {"a"}},
        {"Find the exit.", 40, {"Find the exit."}},
        {"one two three four", 10, {"one two", " three four"}},
        {"first\nsecond\n", 40, {"first", "\nsecond"}},
        {"first\n\nthird", 40, {"first", "\n", "\nthird"}},
        {"aaaa bbbb cccc dddd eeee", 10, {"aaaa bbbb", " cccc dddd", " eeee"}},
        // A word wider than the panel is broken where it reaches the width.
        {"xxxxxxxxxxxxxxxxxxxxxxxxx", 10, {"xxxxxxxxx", "xxxxxxxxx", "xxxxxxx"}},
        {"go xxxxxxxxxxxxxxxxxxxx now", 10, {"go", " xxxxxxxx", "xxxxxxxxx", "xxx now"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        window.font = font;
        window.wrap(c.text, c.widthChars * 8);
        EXPECT_EQ(linesOf(window), c.lines);
    }
}

// Long texts: no line but the last runs more than a character past the width, nothing is lost up
// to 10 lines, and the rest of a longer text is dropped.
TEST_F(HintTest, LongTextsStayInsideThePanelAndStopAtTenLines) {
    std::string words;
    for (int k = 0; k < 200; ++k)
        words += (k ? " " : "") + std::string(1 + k % 7, static_cast<char>('a' + k % 26));
    window.font = font;
    window.wrap(words, 290);
    ASSERT_EQ(window.lineCount, HINT_MAX_LINES);
    for (int k = 0; k + 1 < window.lineCount; ++k)
        EXPECT_LT(al_get_text_width(font, window.lines[k].c_str()), 290 + 8) << k;
    std::string joined;
    for (int k = 0; k < window.lineCount; ++k)
        joined += window.lines[k];
    EXPECT_EQ(words.compare(0, joined.size(), joined), 0) << "the lines are the text's first part, in order";

    window.wrap("short text", 290);
    EXPECT_EQ(window.lineCount, 1);
    // Line breaks alone also stop at 10.
    window.wrap(std::string(30, '\n'), 290);
    EXPECT_EQ(window.lineCount, HINT_MAX_LINES);
    // A panel too narrow for any character still ends.
    window.wrap("abc def", 0);
    EXPECT_LE(window.lineCount, HINT_MAX_LINES);
}

// The rendered panel: its box as high as the lines plus 50, the "OK" box at the top right, the
// lines in white; transparent around.
TEST_F(HintTest, RendersTheBoxTheLinesAndOk) {
    window.setup("Line one\nLine two\nLine three\n", font);
    EXPECT_EQ(al_get_target_bitmap(), window.panel);
    ASSERT_TRUE(window.created);
    EXPECT_EQ(window.lineCount, 3);
    EXPECT_FLOAT_EQ(window.panelHeight, 3.0f * lineH + 50);
    EXPECT_EQ(window.okX1, 225);
    EXPECT_EQ(window.okY1, 15);
    EXPECT_EQ(window.okX2, 305);
    EXPECT_EQ(window.okY2, 29);
    ALLEGRO_BITMAP* p = window.panel;
    ASSERT_EQ(al_get_bitmap_width(p), bufW);
    ASSERT_EQ(al_get_bitmap_height(p), bufH);
    int bottom = static_cast<int>(window.panelHeight) - 10;
    EXPECT_GT(pixelAt(p, 12, 12).a, 0);
    EXPECT_GT(pixelAt(p, 12, bottom - 2).a, 0);
    EXPECT_EQ(pixelAt(p, 5, 5).a, 0);
    EXPECT_EQ(pixelAt(p, 12, bottom + 3).a, 0);
    EXPECT_EQ(pixelAt(p, bufW - 5, 20).a, 0);
    // White text: the first and third lines, and "OK".
    auto whiteIn = [p](int x, int y, int w, int h) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) {
                unsigned char r, g, b, a;
                al_unmap_rgba(al_get_pixel(p, i, j), &r, &g, &b, &a);
                if (r == 255 && g == 255 && b == 255 && a == 255) return true;
            }
        return false;
    };
    EXPECT_TRUE(whiteIn(15, lineH + 25, 64, lineH));
    EXPECT_TRUE(whiteIn(15, lineH + 25 + 2 * lineH, 80, lineH));
    EXPECT_FALSE(whiteIn(15, lineH + 25 + 3 * lineH, 200, lineH)) << "no fourth line";
    EXPECT_TRUE(whiteIn(window.okX1, window.okY1, window.okX2 - window.okX1, window.okY2 - window.okY1));

    // An empty text: only "OK" on a 50-pixel panel.
    window.setup("", font);
    EXPECT_EQ(window.lineCount, 0);
    EXPECT_FLOAT_EQ(window.panelHeight, 50);
    EXPECT_GT(pixelAt(p, 12, 38).a, 0);
    EXPECT_EQ(pixelAt(p, 12, 43).a, 0);
    EXPECT_EQ(window.panel, p) << "the panel bitmap is reused";
}

// Slide-in and fade-in over 500 ms, wait, "OK", slide-out and fade-out over 500 ms.
TEST_F(HintTest, SlidesInWaitsForOkAndSlidesOut) {
    window.setup("Get to the car.", font);
    const float h = window.panelHeight;
    window.show();
    EXPECT_TRUE(window.visible);
    EXPECT_TRUE(window.opening);
    EXPECT_FLOAT_EQ(window.panelY, 240);
    EXPECT_FLOAT_EQ(window.alpha, 0);
    frame(250);
    EXPECT_NEAR(window.panelY, 240 - h / 2, 0.01);
    EXPECT_NEAR(window.alpha, 0.5, 0.01);
    frame(251);
    EXPECT_FALSE(window.opening);
    EXPECT_FLOAT_EQ(window.panelY, 240 - h);
    EXPECT_FLOAT_EQ(window.alpha, 1);
    for (int k = 0; k < 100; ++k) // it waits as long as it takes
        frame(100);
    EXPECT_TRUE(window.visible);
    EXPECT_FLOAT_EQ(window.panelY, 240 - h);

    EXPECT_TRUE(clickOk());
    EXPECT_TRUE(window.closing);
    EXPECT_TRUE(window.visible) << "visible until the slide-out ends";
    frame(250);
    EXPECT_NEAR(window.panelY, 240 - h / 2, 0.01);
    EXPECT_NEAR(window.alpha, 0.5, 0.01);
    EXPECT_TRUE(window.visible);
    frame(251);
    EXPECT_FALSE(window.visible);
    EXPECT_FALSE(window.closing);
    EXPECT_FLOAT_EQ(window.panelY, 240);
    EXPECT_FLOAT_EQ(window.alpha, 0);
    EXPECT_FALSE(clickOk()) << "a hidden panel takes no clicks";
}

// Only a click strictly inside "OK" counts; one during the slide-in hides from the raised position.
TEST_F(HintTest, OkTakesClicksStrictlyInside) {
    window.setup("Hint", font);
    window.show();
    frame(250);
    const int top = static_cast<int>(window.panelY);
    ASSERT_FLOAT_EQ(window.panelY, static_cast<float>(top)) << "the test needs a whole pixel";
    const struct {
        int x, y;
        bool hits;
    } clicks[] = {
        {225, top + 20, false}, {305, top + 20, false}, {226, top + 15, false},
        {226, top + 29, false}, {10, top + 20, false},  {226, top + 16, true},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y - top));
        EXPECT_EQ(window.click(c.x, c.y), c.hits);
        EXPECT_EQ(window.closing, c.hits);
    }
    EXPECT_FLOAT_EQ(window.panelY, 240 - window.panelHeight);
    EXPECT_FLOAT_EQ(window.alpha, 1);
    frame(501);
    EXPECT_FALSE(window.visible);
}

// Drawn where it stands, with its fade.
TEST_F(HintTest, DrawsThePanelWhereItStands) {
    ALLEGRO_BITMAP* target = al_create_bitmap(bufW, bufH);
    window.setup("Objectives", font);
    window.show();
    frame(501);
    al_set_target_bitmap(target);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    window.draw();
    int top = static_cast<int>(window.panelY);
    EXPECT_EQ(pixelAt(target, 20, top + 5).a, 0);
    EXPECT_GT(pixelAt(target, 20, top + 12).a, 0);
    EXPECT_EQ(pixelAt(target, 20, top - 3).a, 0);
    al_destroy_bitmap(target);
}

// Leaving a level while the panel shows: it is released and hidden, and the next level's text
// creates it again.
TEST_F(HintTest, CleanupHidesAndReleases) {
    window.setup("Objectives", font);
    window.show();
    frame(200);
    window.cleanup();
    EXPECT_FALSE(window.visible);
    EXPECT_FALSE(window.opening);
    EXPECT_FALSE(window.closing);
    EXPECT_FALSE(window.created);
    EXPECT_EQ(window.panel, nullptr);
    EXPECT_FLOAT_EQ(window.panelY, 240);
    window.update();
    window.draw();
    window.cleanup();
    window.setup("Next level", font);
    EXPECT_TRUE(window.created);
    EXPECT_NE(window.panel, nullptr);
}

} // namespace
