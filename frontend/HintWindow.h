#pragma once
// The sliding message panel of a level (objectives and hints): a translucent box with the text
// wrapped into at most 10 lines and an "OK" button. It slides up from the bottom edge while fading
// in (500 ms), waits for a click on "OK", then slides down while fading out (500 ms). From show()
// until the end of the slide-out `visible` is set, and main skips the level's tick.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include <cstdint>
#include <string>

#include "core/Tween.h"

constexpr int HINT_MAX_LINES = 10;
constexpr int32_t HINT_SLIDE_MS = 500;

class HintWindow {
  public:
    HintWindow();
    virtual ~HintWindow() {}
    std::string lines[HINT_MAX_LINES]; // the wrapped text; lines after the first keep the blank or
                                       // line break they were broken at (drawing trims them)
    int32_t lineCount = 0;
    bool visible = false;
    bool created = false; // panel exists
    bool closing = false;
    bool opening = false;
    int32_t okX1 = 0, okY1 = 0, okX2 = 0, okY2 = 0; // the "OK" box; y relative to the panel's top
    Tween slideTween{};
    Tween fadeTween{};
    ALLEGRO_BITMAP* panel = nullptr; // bufW by bufH, owned
    ALLEGRO_FONT* font = nullptr;    // not owned
    float panelY = 0;                // top edge in back-buffer pixels (bufH when hidden)
    float panelHeight = 0;           // lineCount * line height + 50
    float alpha = 0;                 // opacity the panel is drawn with

    // Wraps the text and renders the panel; leaves the panel as the drawing target.
    void setup(const std::string& text, ALLEGRO_FONT* f);
    void show();
    void hide();
    // A click in back-buffer pixels: strictly inside "OK" while visible hides the panel (true).
    bool click(int x, int y);
    void update();
    void draw();
    // Releases the panel and leaves it hidden.
    void cleanup();

    // Splits a text into lines no wider than `width` pixels of the font, by the rules above.
    void wrap(const std::string& text, int width);
};
