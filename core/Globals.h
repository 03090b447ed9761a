#pragma once
// Every global object and shared variable of the game, in one place.
// The objects are built before main in the order of Globals.cpp and destroyed in reverse.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include <cstdint>
#include <string>
#include <vector>

#include "actors/Boss.h"
#include "actors/CivilianManager.h"
#include "actors/Dude.h"
#include "actors/EntityManager.h"
#include "actors/NPC.h"
#include "actors/ZombieManager.h"
#include "combat/Explosion.h"
#include "combat/Fire.h"
#include "combat/PowerupManager.h"
#include "combat/ProjectileManager.h"
#include "combat/SpawnManager.h"
#include "combat/SplatterManager.h"
#include "combat/TriggerManager.h"
#include "combat/WaveManager.h"
#include "core/Camera.h"
#include "core/GameClock.h"
#include "core/Tween.h"
#include "core/Util.h"
#include "frontend/CutScene.h"
#include "frontend/LevelManager.h"
#include "frontend/MenuManager.h"
#include "frontend/UI.h"
#include "sound/SoundManager.h"
#include "state/UserState.h"
#include "world/GridCell.h"
#include "world/SpriteTrim.h"
#include "world/TileDef.h"
#include "world/WorldManager.h"

// ---- global objects, in construction order ----
extern SoundManager soundManager;                // effects, loops and music
extern WorldManager worldManager;                // tile sets and map files
extern MenuManager menuManager;                  // the eleven menus
extern LevelManager levelManager;                // the story list
extern UserState userState;                      // options, bindings, progress
extern SpawnManager spawnManager;                // timed emitters of a level
extern CivilianManager civilianManager;          // civilians
extern ProjectileManager projectileManager;      // projectiles
extern PowerupManager powerupManager;            // pickups and the weighted bag
extern TileDef tileDefs[TILE_DEF_COUNT];         // the level's tile definitions
extern GridCell worldGrid[GRID_SIZE][GRID_SIZE]; // the world, column first
extern WaveManager waveManager;                  // endless-mode waves
extern EntityManager entityManager;              // level fixtures
extern Entity entityPool[ENTITY_POOL_SIZE];
extern Explosion explosion;                 // the blast animation
extern Fire fire;                           // burning cells
extern std::vector<ScreenMode> screenModes; // offered screen modes
extern int32_t currentScreenMode;           // index of the offered mode in use
extern UI ui;                               // heads-up display and cursor
extern std::string resourcesPath;           // the data folder, ending in "/"
extern std::string userDataPath;            // the user's data folder, ending in "/"
extern int32_t menuX, menuY;                // back-buffer centre
extern float scaleX, scaleY;                // display size / back-buffer size
extern Zombie zombiePool[ZOMBIE_POOL_SIZE];
extern Dude dude; // the player
extern Civilian civilianPool[CIVILIAN_POOL_SIZE];
extern NPC npc; // the companion
extern Boss boss;
extern Projectile projectilePool[PROJECTILE_POOL_SIZE];
extern Splatter splatterPool[SPLATTER_POOL_SIZE];
extern SplatterManager splatterManager;
extern CutScene cutScene;
extern ZombieManager zombieManager;
extern TriggerManager triggerManager;
extern Trigger triggerPool[TRIGGER_POOL_SIZE];
extern Powerup powerupPool[POWERUP_POOL_SIZE];
extern SpriteTrim spriteTrim; // the atlas sprites' visible rectangles

// ---- plain globals ----
extern Camera camera;
extern Util util;

// Frame clock (the level's draw functions keep it).
extern float frameTime; // seconds per frame; every speed is multiplied by it
extern int32_t fps;     // frames counted in the last whole second
extern int32_t frameCount;
extern int32_t lastFrameMs;
extern int32_t lastSecondMs;

// Screen.
extern ALLEGRO_DISPLAY* display;
extern ALLEGRO_BITMAP* buf;  // back buffer: all game drawing goes here
extern ALLEGRO_TIMER* timer; // 1/60 s
extern ALLEGRO_EVENT_QUEUE* event_queue;
extern ALLEGRO_FONT* smallFont; // 10 px, the only font drawn with
extern ALLEGRO_FONT* bigFont;   // 30 px
extern int32_t finalW, finalH;  // display size in pixels
extern int32_t bufW, bufH;      // back-buffer size
extern bool isWidescreen, isFullscreen;
extern int32_t maxTextureSize; // the display's largest bitmap side (ATLAS_MAX_SIZE before it is known)
extern bool usePhysfs;         // game data come from the archive
extern bool endlessMode;       // the level runs in endless mode

// Input.
enum KeyBinding {
    BIND_UP = 0,
    BIND_DOWN,
    BIND_LEFT,
    BIND_RIGHT,
    BIND_JUMP,
    BIND_RUN,
    BIND_WEAPON_1,
    BIND_WEAPON_2,
    BIND_WEAPON_3,
    BIND_WEAPON_4,
    BIND_WEAPON_5,
    BIND_WEAPON_6,
    BIND_WEAPON_7,
    BIND_WEAPON_8,
    BIND_WEAPON_9,
    BIND_WEAPON_10,
    BIND_RELOAD,
    BIND_COUNT
};
extern int32_t mouseX, mouseY;         // display pixels
extern int32_t mouseGameX, mouseGameY; // back-buffer pixels
extern bool mouseDown;                 // some button is held
extern bool mouseClicked;              // a button was released since the last frame
extern bool keyState[BIND_COUNT];      // one flag per KeyBinding
extern int32_t* keyToBind;             // the binding the controls menu captures
extern bool waitingForKey;
extern int32_t key_up, key_down, key_left, key_right, key_jump, key_run, key_reload;
extern int32_t key_w1, key_w2, key_w3, key_w4, key_w5, key_w6, key_w7, key_w8, key_w9, key_w10;
// The key variable of each binding, indexed by KeyBinding.
extern int32_t* const keyBindingVars[BIND_COUNT];

// Level statistics (reset when a map is read).
extern int32_t zombieKillCount, zombieAliveCount, zombieTotalCount;
extern int32_t personsRescued, personsTotal, civiliansAlive;
extern int32_t thingsDestroyed, thingsTotal;

// Play rectangle in world pixels: bounds the aim.
extern int32_t playMinX, playMinY, playMaxX, playMaxY;

// Dark maps.
extern bool flashlight;
extern float darknessAlpha; // opacity of the darkness overlay, lowered briefly by shots and blasts
extern Tween darknessTween; // drives darknessAlpha back up after a flash

// What the last frame drew; the tick updates only these (capacities are the list sizes).
constexpr int DRAWN_ENTITY_MAX = 16;
constexpr int DRAWN_ZOMBIE_MAX = 250;
constexpr int DRAWN_CIVILIAN_MAX = 40;
constexpr int DRAWN_SPLATTER_MAX = 256;
constexpr int DRAWN_SPLATTER_RECORDED = 250; // at most this many splatters are recorded a frame
extern int32_t drawnEntityIds[DRAWN_ENTITY_MAX], drawnEntityCount;
extern int32_t drawnZombieIds[DRAWN_ZOMBIE_MAX], drawnZombieCount;
extern int32_t drawnCivilianIds[DRAWN_CIVILIAN_MAX], drawnCivilianCount;
extern int32_t drawnSplatterIds[DRAWN_SPLATTER_MAX], drawnSplatterCount;

// The mouse in the world: its point (camera + back-buffer position) and the cell nearest to it,
// kept inside the grid (0..99). Set by the frame; the tick may replace the cell by a clipped one.
extern int32_t mouseWorldX, mouseWorldY;
extern int32_t mouseCellX, mouseCellY;

// Shared scratch list of cells for one hit.
constexpr int HIT_CELLS_MAX = 1000;
extern CellRef hitCells[HIT_CELLS_MAX]; // filled by one hit and emptied at its end
extern int32_t hitCellCount;
