// The globals unit: every long-lived game object, built before main in this order
// (one translation unit, so definition order is construction order) and destroyed in reverse.
#include "core/Globals.h"

#include "core/Random.h"
#include "world/Atlas.h"

SoundManager soundManager;
WorldManager worldManager;
MenuManager menuManager;
LevelManager levelManager;
UserState userState;
SpawnManager spawnManager;
CivilianManager civilianManager;
ProjectileManager projectileManager;
PowerupManager powerupManager;
TileDef tileDefs[TILE_DEF_COUNT];
GridCell worldGrid[GRID_SIZE][GRID_SIZE];
WaveManager waveManager;
EntityManager entityManager;
Entity entityPool[ENTITY_POOL_SIZE];
Explosion explosion;
Fire fire;
std::vector<ScreenMode> screenModes;
int32_t currentScreenMode = 0;

int32_t nowMs = 0;

namespace {
// The random generator is seeded once, here, from the clock in ms.
int seedOnce() {
    int32_t ms = clockSourceMs();
    gameSrand(static_cast<uint32_t>(ms));
    nowMs = ms;
    return 0;
}
const int seeded = seedOnce();
} // namespace

UI ui;
std::string resourcesPath;
std::string userDataPath;

// Stored start values; main recomputes them from the chosen screen mode.
int32_t bufW = 400;
int32_t bufH = 240;
int32_t finalW = 1280;
int32_t finalH = 720;
int32_t menuX = bufW / 2;
int32_t menuY = bufH / 2;
float scaleX = static_cast<float>(finalW) / static_cast<float>(bufW);
float scaleY = static_cast<float>(finalH) / static_cast<float>(bufH);

// The game clock's origin.
int32_t startMs = clockSourceMs();

Zombie zombiePool[ZOMBIE_POOL_SIZE];
Dude dude;
Civilian civilianPool[CIVILIAN_POOL_SIZE];
NPC npc;
Boss boss;
Projectile projectilePool[PROJECTILE_POOL_SIZE];
Splatter splatterPool[SPLATTER_POOL_SIZE];
SplatterManager splatterManager;
CutScene cutScene;
ZombieManager zombieManager;
TriggerManager triggerManager;
Trigger triggerPool[TRIGGER_POOL_SIZE];
Powerup powerupPool[POWERUP_POOL_SIZE];
SpriteTrim spriteTrim;

// ---- plain globals ----
Camera camera;
Util util;

float frameTime = 0.016f;
int32_t fps = 60;
int32_t frameCount = 0;
int32_t lastFrameMs = 0;
int32_t lastSecondMs = 0;

ALLEGRO_DISPLAY* display = nullptr;
ALLEGRO_BITMAP* buf = nullptr;
ALLEGRO_TIMER* timer = nullptr;
ALLEGRO_EVENT_QUEUE* event_queue = nullptr;
ALLEGRO_FONT* smallFont = nullptr;
ALLEGRO_FONT* bigFont = nullptr;
bool isWidescreen = false;
bool isFullscreen = false;
int32_t maxTextureSize = ATLAS_MAX_SIZE;
bool usePhysfs = false;
bool endlessMode = false;

int32_t mouseX = 0, mouseY = 0;
int32_t mouseGameX = 0, mouseGameY = 0;
bool mouseDown = false;
bool mouseClicked = false;
bool keyState[BIND_COUNT] = {};
int32_t* keyToBind = nullptr;
bool waitingForKey = false;
int32_t key_up = 23, key_down = 19, key_left = 1, key_right = 4;
int32_t key_jump = 75, key_run = 215, key_reload = 18;
int32_t key_w1 = 28, key_w2 = 29, key_w3 = 30, key_w4 = 31, key_w5 = 32;
int32_t key_w6 = 33, key_w7 = 34, key_w8 = 35, key_w9 = 36, key_w10 = 27;
int32_t* const keyBindingVars[BIND_COUNT] = {&key_up, &key_down, &key_left, &key_right, &key_jump,  &key_run,
                                             &key_w1, &key_w2,   &key_w3,   &key_w4,    &key_w5,    &key_w6,
                                             &key_w7, &key_w8,   &key_w9,   &key_w10,   &key_reload};

int32_t zombieKillCount = 0, zombieAliveCount = 0, zombieTotalCount = 0;
int32_t personsRescued = 0, personsTotal = 0, civiliansAlive = 0;
int32_t thingsDestroyed = 0, thingsTotal = 0;

int32_t playMinX = 32, playMinY = 8, playMaxX = 1568, playMaxY = 392;

bool flashlight = false;
float darknessAlpha = 1.0f;
Tween darknessTween = {};

int32_t drawnEntityIds[DRAWN_ENTITY_MAX] = {}, drawnEntityCount = 0;
int32_t drawnZombieIds[DRAWN_ZOMBIE_MAX] = {}, drawnZombieCount = 0;
int32_t drawnCivilianIds[DRAWN_CIVILIAN_MAX] = {}, drawnCivilianCount = 0;
int32_t drawnSplatterIds[DRAWN_SPLATTER_MAX] = {}, drawnSplatterCount = 0;

int32_t mouseWorldX = 0, mouseWorldY = 0;
int32_t mouseCellX = 0, mouseCellY = 0;

CellRef hitCells[HIT_CELLS_MAX];
int32_t hitCellCount = 0;

// Slot cursors of the pools.
int32_t curZombie = 0;
int32_t curCivilian = 0;
int32_t curEntity = 0;
int32_t curTrigger = 0;
int32_t curProjectile = 0;

int worldx = 0;
int worldy = 0;
int32_t tileDefCount = 1; // one more than the highest tile id of the level's tile set

// The path search runs at most once per 100 ms for every caller together.
int32_t nextPathSearchMs = 0;
