#pragma once
// The level object `sg`: everything a running level needs beyond the global pools.
//
// Life of a level: setup() loads the atlas, the level's pictures, the map and hands the managers
// their (borrowed) images; then once per frame update() (the tick, skipped while the hint panel
// shows) and draw(); when the level ends main calls drawLevelEnd() or drawDeathScreen() every
// frame; cleanup() releases the level. cleanup() may run at any time: after a set-up that
// stopped half-way it releases only what that set-up loaded (every handle is null until loaded
// and set back to null once destroyed), and a second call only resets the hint panel, the
// emitters and the fixtures.
#include <allegro5/allegro.h>

#include <cstdint>
#include <string>

#include "core/Tween.h"
#include "core/Util.h"
#include "frontend/HintWindow.h"
#include "world/Atlas.h"

constexpr int LEVEL_ENTITY_SHEETS = 8;
constexpr int LEVEL_ZOMBIE_SHEETS = 8;

class Game {
  public:
    HintWindow hintWindow;      // objectives and hints; while visible the tick is paused
    bool loaded = false;        // a set-up has run since the last clean-up
    bool clean = true;          // the level's resources are released
    int32_t deathReadyMs = 0;   // the death screen may be left after this game-clock time
    int32_t tallyReadyMs = 0;   // the tally may be left after this game-clock time (set by main)
    int32_t flamesDrawn = 0;    // flames drawn this frame
    int32_t flameColumnSum = 0; // sum of their columns, for the fire sound's pan
    int32_t tallyKilled = 0, tallyRescued = 0, tallyDestroyed = 0; // the tally's running counters
    bool pendingDamage = false; // the frame found the player standing in fire
    int32_t pendingDamageX = 0, pendingDamageY = 0, pendingDamageAmount = 0;
    float fadeAlpha = 0; // fade of the end screens, 0..1

    // The player's sheets (atlas).
    ALLEGRO_BITMAP* fistSheet = nullptr;
    ALLEGRO_BITMAP* chainsawSheet = nullptr;
    ALLEGRO_BITMAP* legsSheet = nullptr;
    ALLEGRO_BITMAP* batSheet = nullptr;
    ALLEGRO_BITMAP* handgunSheet = nullptr;
    ALLEGRO_BITMAP* katanaSheet = nullptr;
    ALLEGRO_BITMAP* shotgunSheet = nullptr;
    ALLEGRO_BITMAP* molitovSheet = nullptr;
    ALLEGRO_BITMAP* flamethrowerSheet = nullptr;
    ALLEGRO_BITMAP* uziSheet = nullptr;
    // The map's tile-set images (atlas).
    ALLEGRO_BITMAP* tilesetSheet = nullptr;
    ALLEGRO_BITMAP* tilesetDamagedSheet = nullptr;
    ALLEGRO_BITMAP* tilesetBurnSheet = nullptr;
    ALLEGRO_BITMAP* entityBitmaps[LEVEL_ENTITY_SHEETS] = {}; // the fixtures' pictures (own bitmaps)
    ALLEGRO_BITMAP* zombieImages[LEVEL_ZOMBIE_SHEETS] = {};  // "zombie-1.png" .. "zombie-8.png" (atlas)
    ALLEGRO_BITMAP* civilianSheet = nullptr;
    ALLEGRO_BITMAP* explosionSheet = nullptr;
    ALLEGRO_BITMAP* fireSheet = nullptr;
    ALLEGRO_BITMAP* fireSheet2 = nullptr;
    // Splatter sheets (atlas).
    ALLEGRO_BITMAP* bloodSheet = nullptr;
    ALLEGRO_BITMAP* handgunSplatterSheet = nullptr;
    ALLEGRO_BITMAP* shotgunSplatterSheet = nullptr;
    ALLEGRO_BITMAP* glassSheet = nullptr;
    ALLEGRO_BITMAP* greySheet = nullptr;
    ALLEGRO_BITMAP* woodSheet = nullptr;
    ALLEGRO_BITMAP* sparksSheet = nullptr;
    ALLEGRO_BITMAP* particlesSheet = nullptr; // projectiles, indicators, glows, auras (atlas)
    ALLEGRO_BITMAP* bossImage = nullptr;      // null when the level has no boss
    ALLEGRO_BITMAP* npcImage = nullptr;       // null when the level has no companion
    ALLEGRO_BITMAP* damageOverlay1 = nullptr;
    ALLEGRO_BITMAP* flashlightOverlay = nullptr; // darkness of dark maps
    ALLEGRO_BITMAP* frameOverlay = nullptr;
    ALLEGRO_BITMAP* deathImage = nullptr;
    ALLEGRO_BITMAP* office_floor = nullptr; // the map's floor; splatters, corpses and wrecks bake into it
    Atlas atlas;                            // the one texture the atlas sheets are cut from
    int32_t lastMouseWorldX = 0, lastMouseWorldY = 0; // the mouse's world point at the last frame's end
    int32_t state = -1;       // this tick's TriggerType, -1 none; main reads it after the frame
    bool nearPowerup = false; // the frame saw the player within reach of a pickup
    float pulse = 0;          // the pickup glow's opacity, 0..1 and back
    Tween pulseTween = {};    // drives pulse

    // ---- set-up and clean-up (GameSetup.cpp) ----
    // Loads and starts a level; false, after a message box, when an image is missing (the level
    // is then partly loaded and must be cleaned up).
    bool setup(int levelNumber);
    void loadNpc();
    void loadBoss();
    void cleanup();

    // ---- the tick (GameUpdate.cpp) ----
    void update();
    // Where the aim from (fromX, fromY) to the point (toX, toY) leaves the play rectangle. False
    // when the point lies inside it (edges count as outside); otherwise true with the crossing
    // point, or (0, 0) when the line crosses no edge.
    static bool clipToPlayRect(float fromX, float fromY, int32_t toX, int32_t toY, Point2& crossing);

    // ---- the frame (GameDraw.cpp) ----
    void draw();
    void updateFrameClock();
    // Brightness of a tile near the map's border, 0 (black) to 1; 1 also for cells no rule dims.
    static float borderShade(int32_t col, int32_t row, int32_t mapW, int32_t mapH);

    // ---- end screens (GameEndScreens.cpp) ----
    bool drawLevelEnd(int32_t levelNumber, const std::string& levelName);
    bool drawDeathScreen();

  private:
    bool loadLevelImage(ALLEGRO_BITMAP*& target, const std::string& file, int sheet,
                        const std::string& message);
    bool loadStartImages();
    void releaseImages();
    void drawCell(int32_t col, int32_t row);
    void drawCellActors(int32_t col, int32_t row, int32_t sx, int32_t sy);
    void drawPlayer();
    void drawParticle(int sx, int sy, int w, int h, float dx, float dy);
    void drawOverlays();
    void updateDrawnRecords();
    void aimAndAttack();
    ALLEGRO_BITMAP* beginEndScreen();
    void finishEndScreen(ALLEGRO_BITMAP* layer, float tint);
};
