#pragma once
// The heads-up display and the game's own mouse cursor.
//
// Two bars are drawn only when something calls update() after changing what they show: the top
// bar (weapon row, ammunition of the weapon in hand, the running timed pickup with its seconds,
// the health icon) and the bottom bar (the kill count, or the boss's name and health). Every
// frame of play draw() copies them over the back buffer, with the cursor under them.
// The HUD sheet "UI.png" belongs to main; the bars and the cursor belong to the UI.
#include <allegro5/allegro.h>

#include <cstdint>

constexpr int HUD_TOP_BAR_H = 26;
constexpr int HUD_BOTTOM_BAR_H = 20;

// Where the bars' icons and texts stand. A place at the bars' right end counts back from bufW;
// the timed pickup follows the weapon row, which ends at x0 (rowX + 16 x 9, or rowX while the
// player is drunk and the row is left out). Icons are 16 by 16; texts stand at textY in either bar.
struct HudLayout {
    int32_t rowX, rowY;          // the weapon row's first icon; the icons are 16 apart
    int32_t ammoIconFromRight;   // the ammunition icon of the weapon in hand (ammoIconX)
    int32_t ammoTextDx;          // its count, left-aligned this far right of the icon
    int32_t healthIconFromRight; // the health icon (healthIconX)
    int32_t pickupIconDx;        // the timed pickup's icon, this far right of x0
    int32_t pickupTextDx;        // its seconds, left-aligned this far right of x0
    int32_t killsTextFromRight;  // "kills/total" in the bottom bar, right-aligned
    int32_t zombieIconFromRight; // the zombie icon (16 by 20) right of the kill count
    int32_t bossTextFromRight;   // the boss's name and health instead, right-aligned
    int32_t textY;
};

class UI {
  public:
    virtual ~UI() {}
    ALLEGRO_BITMAP* sheet = nullptr;     // "UI.png", not owned
    ALLEGRO_BITMAP* topBar = nullptr;    // bufW by 26, owned
    ALLEGRO_BITMAP* bottomBar = nullptr; // bufW by 20, owned
    ALLEGRO_BITMAP* cursor = nullptr;    // the sheet's 16 by 16 region at (0, 96), owned
    int32_t ammoIconX = 0;               // bufW - 50
    int32_t healthIconX = 0;             // bufW - 16

    static const HudLayout layout;

    // Keeps the sheet and creates the bars and the cursor (after bufW is settled).
    void setup(ALLEGRO_BITMAP* uiSheet);
    // Redraws both bars from the game state; leaves the bottom bar as the drawing target.
    void update();
    // The cursor and the bars, onto the back buffer.
    void draw();
    // The cursor alone, into a menu's canvas, at the mouse's back-buffer position.
    void drawCursor(ALLEGRO_BITMAP* target);
    // Releases the bars and the cursor (not the sheet).
    void cleanup();

    // The sheet column of the health icon for a health value.
    static int32_t healthColumn(int32_t health);
    // The sheet column of the timed-pickup icon for a PowerupType.
    static int32_t pickupColumn(int32_t powerup);
};
