/*
 * Draws menu screens into an off-screen canvas and reads the mouse against their items in the same
 * pass. Each MenuButton and MenuSlider draws itself onto the canvas its menu passes in. Menu::draw
 * clears that canvas, paints the background and walks both item lists, then picks a title layout
 * from the title's first word, adds the key-capture box and the cursor, and stretches the canvas
 * over the display. Button clicks are only reported back to the caller, while slider drags are
 * written to the sound manager's volumes on the spot.
 */
#include "frontend/Menu.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <sstream>

#include "core/Globals.h"
#include "sound/SoundId.h"

const char* const version = "v1.05";

namespace {
// Level-grid buttons show their name only on hover.
constexpr int32_t ACTION_PICK_RESUME_LEVEL_ID = 7;
constexpr int32_t ACTION_PICK_ENDLESS_LEVEL_ID = 48;
// A button with this id is a screen-mode choice: its value is compared with currentScreenMode to
// highlight the mode in use.
constexpr int32_t ACTION_PICK_VIDEO_MODE_ID = 19;

ALLEGRO_COLOR white() {
    return al_map_rgba_f(1, 1, 1, 1);
}
ALLEGRO_COLOR grey() {
    return al_map_rgba_f(0.4f, 0.4f, 0.4f, 1);
}
ALLEGRO_COLOR dimOutline() {
    return al_map_rgba_f(0.7f, 0.7f, 0.7f, 1);
}

// Every menu text goes through here; without a loaded smallFont nothing is written, while boxes
// and pictures still are.
void drawText(ALLEGRO_COLOR c, int32_t x, int32_t y, int flags, const std::string& s) {
    if (smallFont) al_draw_text(smallFont, c, x, y, flags, s.c_str());
}

// The first blank-separated word of the title ("" when it has none).
std::string firstTitleWord(const std::string& title) {
    // Reading with >> skips leading blanks, so "  Video Setup" gives "Video"; an all-blank title
    // leaves the word empty, which Menu::draw treats as the main-menu layout.
    std::istringstream in(title);
    std::string word;
    in >> word;
    return word;
}

// A float position made a pixel column: truncated toward zero, kept far inside the int range.
int32_t pixelColumn(double x) {
    // Clamping before the cast keeps the conversion defined for huge or infinite inputs; 129.7
    // becomes 129 and -0.5 becomes 0.
    return static_cast<int32_t>(std::max(-1.0e6, std::min(1.0e6, x)));
}
} // namespace

void MenuRect::setRect(int32_t ax1, int32_t ay1, int32_t ax2, int32_t ay2) {
    // Swapped corners are accepted: setRect(50, 30, 10, 20) stores x1 10, x2 50, y1 20, y2 30, the
    // order contains relies on.
    x1 = std::min(ax1, ax2);
    x2 = std::max(ax1, ax2);
    y1 = std::min(ay1, ay2);
    y2 = std::max(ay1, ay2);
}

void MenuButton::setup(int32_t ax1, int32_t ay1, int32_t ax2, int32_t ay2, const std::string& caption,
                       int32_t action, bool isEnabled, ALLEGRO_BITMAP* image, int32_t number) {
    setRect(ax1, ay1, ax2, ay2);
    text = caption;
    id = action;
    enabled = isEnabled;
    icon = image;
    value = number;
}

void MenuButton::draw(ALLEGRO_BITMAP* canvas, int32_t mx, int32_t my) const {
    al_set_target_bitmap(canvas);
    bool hovered = contains(mx, my);
    ALLEGRO_COLOR textColour = enabled ? white() : grey();
    ALLEGRO_COLOR outline = hovered && enabled ? white() : dimOutline();
    // Level-grid buttons are recognised by id alone; their caption is never centred on the button
    // but written at one fixed spot near the bottom left of the canvas, 15 pixels in and 37 above
    // the bottom.
    bool levelButton = id == ACTION_PICK_RESUME_LEVEL_ID || id == ACTION_PICK_ENDLESS_LEVEL_ID;
    if (icon) {
        if (hovered && enabled) {
            al_draw_bitmap(icon, x1, y1, 0);
            if (levelButton) drawText(textColour, 15, bufH - 37, ALLEGRO_ALIGN_LEFT, text);
        } else if (enabled) {
            // An enabled icon not under the pointer is drawn at 90% opacity, so hovering brightens
            // it; a disabled one gets half brightness at 40% opacity.
            al_draw_tinted_bitmap(icon, al_map_rgba_f(1, 1, 1, 0.9f), x1, y1, 0);
        } else {
            al_draw_tinted_bitmap(icon, al_map_rgba_f(0.5f, 0.5f, 0.5f, 0.4f), x1, y1, 0);
            // A story entry not reached yet: the padlock over its dimmed picture.
            if (levelButton && levelManager.lockMark) al_draw_bitmap(levelManager.lockMark, x1, y1, 0);
        }
    }
    bool plainOutline = true;
    // The mode in use gets a green fill in place of the plain outline; every other mode button
    // gets a dark backing one pixel short on the right and bottom, then the normal outline.
    if (id == ACTION_PICK_VIDEO_MODE_ID) {
        if (value == currentScreenMode) {
            al_draw_rectangle(x1, y1, x2, y2, al_map_rgba_f(0.4f, 0.7f, 0.4f, 1), 1);
            al_draw_filled_rectangle(x1, y1, x2, y2, al_map_rgba_f(0.1f, 0.7f, 0.1f, 0.8f));
            plainOutline = false;
        } else {
            al_draw_filled_rectangle(x1, y1, x2 - 1, y2 - 1, al_map_rgba_f(0.1f, 0.1f, 0.1f, 0.8f));
        }
    }
    if (plainOutline) al_draw_rectangle(x1, y1, x2, y2, outline, 1);
    // The caption's top is placed 5 pixels above the button's centre.
    if (!levelButton)
        drawText(textColour, x1 + (x2 - x1) / 2, y1 + (y2 - y1) / 2 - 5, ALLEGRO_ALIGN_CENTRE, text);
}

void MenuSlider::setup(int32_t ax1, int32_t ay1, int32_t ax2, int32_t ay2, const std::string& caption,
                       int32_t which, float position) {
    setRect(ax1, ay1, ax2, ay2);
    text = caption;
    id = which;
    value = position;
    enabled = true;
}

void MenuSlider::setFromMouse(int32_t x, int32_t y) {
    // Only strictly inside points move the handle, so x2 - x1 is at least 2 and the result lies
    // strictly between 0 and 1; with x1 100, x2 160 and x 130 it is 0.5.
    if (contains(x, y)) value = static_cast<float>(x - x1) / static_cast<float>(x2 - x1);
}

void MenuSlider::draw(ALLEGRO_BITMAP* canvas, int32_t mx, int32_t my) const {
    al_set_target_bitmap(canvas);
    ALLEGRO_COLOR textColour = enabled ? white() : grey();
    ALLEGRO_COLOR box = enabled && contains(mx, my) ? white() : dimOutline();
    al_draw_rectangle(x1, y1, x2, y2, box, 1);
    // The handle is 10 pixels wide and starts one pixel left of the fraction of the width. It is
    // pushed back inside at the right end. With x1 100 and x2 160, value 0.5 gives 129 to 139, and
    // value 1 gives 159 to 169, which moves to 150 to 160.
    int32_t left = pixelColumn(static_cast<double>(x2 - x1) * value + x1 - 1);
    int32_t right = left + 10;
    if (x2 < right) {
        left = x2 - 10;
        right = x2;
    }
    al_draw_filled_rectangle(left, y1, right, y2, box);
    // Right-aligned at x1, so the caption ends just left of the slider, the trailing space giving
    // the gap.
    drawText(textColour, x1, y1 + 2, ALLEGRO_ALIGN_RIGHT, text + " ");
}

void Menu::setup(ALLEGRO_BITMAP* bg, const std::string& t) {
    background = bg;
    title = t;
    visible = false;
    // A repeated setup replaces the canvas instead of keeping two; a failed creation leaves
    // created false, and draw then returns at once.
    if (canvas) al_destroy_bitmap(canvas);
    canvas = al_create_bitmap(bufW, bufH);
    created = canvas != nullptr;
}

void Menu::addButton(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::string& text, int32_t id,
                     bool enabled, ALLEGRO_BITMAP* icon, int32_t value) {
    MenuButton b;
    b.setup(x1, y1, x2, y2, text, id, enabled, icon, value);
    buttons.push_front(b);
}

void Menu::addSlider(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::string& text, int32_t id,
                     float value) {
    MenuSlider s;
    s.setup(x1, y1, x2, y2, text, id, value);
    sliders.push_front(s);
}

void Menu::setButtonText(int32_t id, const std::string& text) {
    for (MenuButton& b : buttons) {
        if (b.id == id) {
            b.text = text;
            break;
        }
    }
    // The menu is redrawn and presented at once so the new label shows before the next frame; the
    // click this draw returns is not used.
    draw();
}

void Menu::cleanup() {
    visible = false;
    // The canvas is destroyed only when setup made it; both fields are then reset so a second
    // cleanup does not destroy it again.
    if (created && canvas) al_destroy_bitmap(canvas);
    canvas = nullptr;
    created = false;
    buttons.clear();
    sliders.clear();
}

std::pair<float, float> Menu::draw() {
    std::pair<float, float> result{-1.0f, -1.0f};
    if (!created) return result;
    al_set_target_bitmap(canvas);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    // A 400-pixel background is centred on a wide buffer: with bufW 360 it starts at -20.
    // Otherwise it is shifted a fixed 40 pixels left.
    if (background) al_draw_bitmap(background, isWidescreen ? -((400 - bufW) / 2) : -40, 0, 0);

    // minTop ends as the highest top edge of any item. titleX ends as the centre of the last
    // button walked, which is the first one added. The title layouts below are placed from these
    // two values.
    int32_t minTop = bufH;
    int32_t titleX = 0;
    for (const MenuButton& b : buttons) {
        b.draw(canvas, mouseGameX, mouseGameY);
        titleX = b.x1 + (b.x2 - b.x1) / 2;
        minTop = std::min(minTop, b.y1);
        // A later match in the walk overwrites an earlier one, so among overlapping buttons the
        // oldest one wins; disabled buttons never match.
        if (b.enabled && mouseClicked && b.contains(mouseGameX, mouseGameY))
            result = {static_cast<float>(b.id), static_cast<float>(b.value)};
    }
    for (MenuSlider& s : sliders) {
        s.draw(canvas, mouseGameX, mouseGameY);
        minTop = std::min(minTop, s.y1);
        if (!s.enabled) continue;
        // A click on the effects slider plays a sample at the current volume. While the button is
        // held, a drag moves the handle and writes the volume straight to the sound manager. The
        // music slider also restarts the menu music through playMenuMusic.
        if (mouseClicked && s.id == SLIDER_EFFECTS && s.contains(mouseGameX, mouseGameY))
            soundManager.play(SND_RESCUE, 0);
        if (mouseDown && s.contains(mouseGameX, mouseGameY)) {
            s.setFromMouse(mouseGameX, mouseGameY);
            if (s.id == SLIDER_EFFECTS) soundManager.effects_vol = s.value;
            if (s.id == SLIDER_MUSIC) {
                soundManager.music_vol = s.value;
                soundManager.playMenuMusic(-1);
            }
        }
    }

    // Item drawing may have changed the target, so the canvas is selected again before the
    // headings.
    al_set_target_bitmap(canvas);
    ALLEGRO_COLOR headingColour = al_map_rgb(255, 255, 255);
    std::string word = firstTitleWord(title);
    // The Video title goes 40 pixels above the topmost item. The fullscreen heading sits at menuY
    // + 38, 12 pixels above menuY + 50, where MenuManager starts the fullscreen grid.
    if (word == "Video") {
        drawText(headingColour, titleX, minTop - 40, ALLEGRO_ALIGN_CENTRE, title);
        drawText(headingColour, 20, minTop - 12, ALLEGRO_ALIGN_LEFT, "Windowed Modes");
        drawText(headingColour, 20, menuY + 38, ALLEGRO_ALIGN_LEFT, "Fullscreen Window");
    } else if (word == "Controls") {
        drawText(headingColour, menuX + 75, menuY - 70, ALLEGRO_ALIGN_CENTRE, title);
    } else if (word.empty()) {
        drawText(headingColour, 5, bufH - 15, ALLEGRO_ALIGN_LEFT, version);
    } else {
        drawText(headingColour, titleX, minTop - 30, ALLEGRO_ALIGN_CENTRE, title);
    }

    // While a key capture is pending, a 100-pixel box over the menu centre covers the items
    // beneath it.
    if (waitingForKey) {
        al_draw_rectangle(menuX - 50, menuY - 50, menuX + 50, menuY + 50, al_map_rgba_f(0.4f, 0.4f, 0.4f, 1),
                          1);
        al_draw_filled_rectangle(menuX - 50, menuY - 50, menuX + 50, menuY + 50,
                                 al_map_rgba_f(0.1f, 0.1f, 0.1f, 0.8f));
        drawText(headingColour, menuX, menuY, ALLEGRO_ALIGN_CENTRE, "Press a key...");
    }

    // The cursor is drawn last so it sits above everything else.
    ui.drawCursor(canvas);

    // Premultiplied-alpha blending, Allegro's default, is restored before the canvas is scaled
    // from bufW by bufH to finalW by finalH. Without a display the frame is built but not shown.
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
    if (display) {
        al_set_target_backbuffer(display);
        al_draw_scaled_bitmap(canvas, 0, 0, bufW, bufH, 0, 0, finalW, finalH, 0);
    }
    return result;
}
