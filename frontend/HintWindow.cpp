/*
 * Renders a level's hint panel once into its own bitmap and animates it. setup wraps the text and
 * paints the box, the lines and the OK button. show and hide start a slide and a fade of equal
 * length, and update advances both and settles the open or closed state when the slide ends. click
 * tests the OK box at the panel's current position, and draw tints the panel by alpha at panelY.
 */
#include "frontend/HintWindow.h"

#include <allegro5/allegro_primitives.h>

#include "core/Globals.h"

namespace {

const char* const BLANKS = " \t\r\n";

// Strips blanks at both ends, so "\n  Find the key " gives "Find the key"; a string of only blanks
// gives "".
std::string trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(BLANKS);
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(BLANKS);
    return s.substr(a, b - a + 1);
}

ALLEGRO_COLOR boxFill() {
    return al_map_rgba_f(0.2f, 0.2f, 0.3f, 0.8f);
}
ALLEGRO_COLOR boxEdge() {
    return al_map_rgba_f(0.8f, 0.8f, 0.8f, 1.0f);
}

} // namespace

HintWindow::HintWindow() {
    panelY = static_cast<float>(bufH);
}

// Walks the text once, measuring from the start of the current line. A line break ends a line; a
// line that reaches the width breaks at its last blank, or inside the word when there is none; and
// the last character closes the final line. Text past 10 lines is dropped, and without a font
// every width is 0, so only line breaks split the text.
void HintWindow::wrap(const std::string& text, int width) {
    lineCount = 0;
    auto widthOf = [this, &text](size_t from, size_t to) {
        if (!font || to <= from) return 0;
        return al_get_text_width(font, text.substr(from, to - from).c_str());
    };
    auto addLine = [this, &text](size_t from, size_t to) {
        lines[lineCount++] = to > from ? text.substr(from, to - from) : std::string();
    };
    const size_t n = text.size();
    size_t lineStart = 0, lastBlank = 0;
    for (size_t i = 0; i < n && lineCount < HINT_MAX_LINES; ++i) {
        char c = text[i];
        if (c == '\n') {
            addLine(lineStart, i);
            lineStart = i;
        } else if (i + 1 < n) {
            if (c == ' ') lastBlank = i;
            if (widthOf(lineStart, i) >= width) {
                if (lastBlank > lineStart) {
                    addLine(lineStart, lastBlank);
                    lineStart = lastBlank;
                } else {
                    // One word wider than the panel: break it where it reaches the width.
                    size_t at = i > lineStart + 1 ? i - 1 : lineStart + 1;
                    addLine(lineStart, at);
                    lineStart = at;
                }
            }
        } else {
            addLine(lineStart, n);
        }
    }
}

void HintWindow::setup(const std::string& text, ALLEGRO_FONT* f) {
    panelY = static_cast<float>(bufH);
    panelHeight = 0;
    visible = false;
    lineCount = 0;
    font = f;
    // The OK box in panel coordinates: on a 320-wide buffer it spans x 225 to 305 and y 15 to 29.
    okX1 = bufW - 95;
    okY1 = 15;
    okX2 = bufW - 15;
    okY2 = 29;

    const int h = font ? al_get_font_line_height(font) : 0;
    wrap(text, bufW - 30);
    // Three lines of a 12-pixel font give a panel 86 high.
    panelHeight = static_cast<float>(lineCount * h + 50);

    // The bitmap is made once at full buffer size and repainted on later setups.
    if (!created) {
        panel = al_create_bitmap(bufW, bufH);
        created = panel != nullptr;
        if (!created) return;
    }
    al_set_target_bitmap(panel);
    // Cleared to transparent, so only the box shows over the game.
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    float right = static_cast<float>(bufW - 10), bottom = panelHeight - 10;
    al_draw_filled_rectangle(10, 10, right, bottom, boxFill());
    al_draw_rectangle(10, 10, right, bottom, boxEdge(), 1);
    if (font)
        for (int k = 0; k < lineCount; ++k)
            al_draw_text(font, al_map_rgb(255, 255, 255), 15, static_cast<float>(h + 25 + k * h),
                         ALLEGRO_ALIGN_LEFT, trimmed(lines[k]).c_str());
    al_draw_filled_rectangle(okX1, okY1, okX2, okY2, boxFill());
    al_draw_rectangle(okX1, okY1, okX2, okY2, boxEdge(), 1);
    if (font)
        al_draw_text(font, al_map_rgb(255, 255, 255), static_cast<float>(okX1 + (okX2 - okX1) / 2),
                     static_cast<float>(okY1 + (okY2 - okY1) / 2 - h / 2), ALLEGRO_ALIGN_CENTRE, "OK");
}

void HintWindow::show() {
    float hidden = static_cast<float>(bufH);
    panelY = hidden;
    alpha = 0;
    // Both tweens run 500 ms: the panel rises from below the buffer by its own height while alpha
    // goes from 0 to 1.
    slideTween.start(hidden, hidden - panelHeight, HINT_SLIDE_MS, &panelY);
    fadeTween.start(0.0f, 1.0f, HINT_SLIDE_MS, &alpha);
    opening = true;
    visible = true;
    closing = false;
}

void HintWindow::hide() {
    float hidden = static_cast<float>(bufH);
    // Starts from the fully open position and opacity, even when hide is called during the
    // slide-in.
    panelY = hidden - panelHeight;
    alpha = 1.0f;
    slideTween.start(hidden - panelHeight, hidden, HINT_SLIDE_MS, &panelY);
    fadeTween.start(1.0f, 0.0f, HINT_SLIDE_MS, &alpha);
    closing = true;
    opening = false;
}

bool HintWindow::click(int x, int y) {
    if (!visible) return false;
    float fy = static_cast<float>(y);
    // Uses strict bounds, with y taken relative to the panel's current top, so a click during a
    // slide hits the button where it is drawn.
    if (x > okX1 && x < okX2 && fy > panelY + static_cast<float>(okY1) &&
        fy < panelY + static_cast<float>(okY2)) {
        hide();
        return true;
    }
    return false;
}

void HintWindow::update() {
    slideTween.update();
    fadeTween.update();
    // Only the slide decides when the animation ends; the fade has the same length.
    if (!slideTween.finished) return;
    if (closing) {
        visible = false;
        closing = false;
        alpha = 0;
        panelY = static_cast<float>(bufH);
    }
    if (opening) {
        opening = false;
        alpha = 1.0f;
    }
}

void HintWindow::draw() {
    if (!created || !panel) return;
    // Drawn at x 0 onto whatever bitmap is the current target.
    al_draw_tinted_bitmap(panel, al_map_rgba_f(1, 1, 1, alpha), 0, panelY, 0);
}

void HintWindow::cleanup() {
    if (panel) al_destroy_bitmap(panel);
    panel = nullptr;
    created = false;
    visible = opening = closing = false;
    panelY = static_cast<float>(bufH);
    alpha = 0;
}
