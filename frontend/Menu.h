#pragma once
// One menu screen: a background picture, a title, buttons and volume sliders, drawn into the
// menu's own canvas (the size of the back buffer) and stretched over the display. Drawing and the
// mouse poll happen in one call, which returns the clicked button's (id, value); the menu never
// acts on a click itself (MenuManager does).
//
// Items live in two lists, newest first: every added item goes to the front, so every walk
// (drawing, hit tests, relabelling) runs from the last added item to the first. Of two
// overlapping buttons under a click the one added first wins.
#include <allegro5/allegro.h>

#include <cstdint>
#include <list>
#include <string>
#include <utility>

// Shown at the bottom left of a menu without a title (the main menu).
extern const char* const version;

// The rectangle of an item in back-buffer pixels, x1 <= x2 and y1 <= y2.
struct MenuRect {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Stores the rectangle with its corners ordered.
    void setRect(int32_t ax1, int32_t ay1, int32_t ax2, int32_t ay2);
    // Strictly inside: points on the border are outside.
    bool contains(int32_t x, int32_t y) const { return x1 < x && x < x2 && y1 < y && y < y2; }
};

struct MenuButton : MenuRect {
    std::string text;
    int32_t id = -1;                // the action code it reports
    int32_t value = 0;              // reported with the id
    bool enabled = false;           // a disabled button is greyed and never reports a click
    ALLEGRO_BITMAP* icon = nullptr; // drawn at the top left instead of the plain look; not owned

    void setup(int32_t ax1, int32_t ay1, int32_t ax2, int32_t ay2, const std::string& caption, int32_t action,
               bool isEnabled, ALLEGRO_BITMAP* image, int32_t number);
    void draw(ALLEGRO_BITMAP* canvas, int32_t mx, int32_t my) const;
};

struct MenuSlider : MenuRect {
    std::string text; // caption, drawn to the left of the slider
    int32_t id = -1;  // 0 the effects volume, 1 the music volume
    bool enabled = false;
    float value = 0; // handle position, 0 to 1

    void setup(int32_t ax1, int32_t ay1, int32_t ax2, int32_t ay2, const std::string& caption, int32_t which,
               float position);
    // Moves the handle under the point when the point is inside.
    void setFromMouse(int32_t x, int32_t y);
    void draw(ALLEGRO_BITMAP* canvas, int32_t mx, int32_t my) const;
};

// The slider ids.
enum { SLIDER_EFFECTS = 0, SLIDER_MUSIC = 1 };

class Menu {
  public:
    virtual ~Menu() {}
    std::string title;                    // its first word also picks the title layout
    ALLEGRO_BITMAP* background = nullptr; // 400 pixels wide; not owned
    ALLEGRO_BITMAP* canvas = nullptr;     // bufW by bufH, owned
    std::list<MenuButton> buttons;        // newest first
    std::list<MenuSlider> sliders;        // newest first
    bool visible = false;
    bool created = false; // setup has run and the canvas exists

    // Stores the picture and the title and creates the canvas (an earlier one is released).
    void setup(ALLEGRO_BITMAP* bg, const std::string& t);
    void addButton(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::string& text, int32_t id,
                   bool enabled = true, ALLEGRO_BITMAP* icon = nullptr, int32_t value = 0);
    void addSlider(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::string& text, int32_t id,
                   float value);
    // Relabels the newest button with this id (none: nothing changes) and redraws the menu at once.
    void setButtonText(int32_t id, const std::string& text);
    void show() { visible = true; }
    void hide() { visible = false; }
    // Draws the menu, polls the mouse against its items, applies slider drags to the volumes and
    // presents the canvas; returns the clicked button's (id, value), or (-1, -1).
    std::pair<float, float> draw();
    // Hides the menu, releases the canvas and empties both lists.
    void cleanup();
};
