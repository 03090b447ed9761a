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

class UI {
  public:
    virtual ~UI() {}
    ALLEGRO_BITMAP* sheet = nullptr;     // "UI.png", not owned
    ALLEGRO_BITMAP* topBar = nullptr;    // bufW by 26, owned
    ALLEGRO_BITMAP* bottomBar = nullptr; // bufW by 20, owned
    ALLEGRO_BITMAP* cursor = nullptr;    // the sheet's 16 by 16 region at (0, 96), owned
    int32_t ammoIconX = 0;               // bufW - 50
    int32_t healthIconX = 0;             // bufW - 16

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
