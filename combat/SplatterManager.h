#pragma once
// Splatter: short sprite animations stamped on a cell (blood, muzzle flashes, chips, shards,
// sparks) that play for 600 ms and are then baked, as their last frame, into the level's floor.
// The manager also owns the reaction of a hit cell's tiles by their material (hitTile).
//
// Pool: 250 records (splatterPool) taken as a ring: each new splatter takes the slot after the
// cursor and replaces whatever it held, even a splatter still animating (which then never bakes).
// A record is drawn and updated only while both `active` and `placed` are set.
#include <allegro5/allegro.h>

#include <cstdint>
#include <string>

#include "core/Tween.h"

constexpr int SPLATTER_POOL_SIZE = 250;
constexpr int SPLATTER_SIZE = 32; // frame size in the sheets

// One splatter kind: its frame tween's end, the frame baked into the floor and the number of
// variant rows N (a row is drawn as trunc(N * r), which reaches row N; the sheets have it).
struct SplatterKind {
    const char* kind;
    float tweenEnd;
    int32_t lastFrame;
    int32_t variants;
};
constexpr int SPLATTER_KIND_COUNT = 7;
extern const SplatterKind SPLATTER_KINDS[SPLATTER_KIND_COUNT];

struct Splatter {
    ALLEGRO_BITMAP* sheet = nullptr;  // the kind's sheet, borrowed
    ALLEGRO_BITMAP* canvas = nullptr; // the floor, borrowed
    int32_t cellX = 0, cellY = 0;
    std::string kind;
    Tween tween{};
    float frame = 0;
    int32_t frameCount = 0; // index of the last frame, the one that is baked
    int32_t drawOffsetX = -16, drawOffsetY = -27;
    int32_t slot = 0;
    int32_t size = SPLATTER_SIZE;
    int32_t variantRow = 0;
    int32_t jitterY = 0, jitterX = 0; // -5..5
    bool active = false, placed = false;

    // Starts the animation on a cell; a cell outside the grid or an unknown kind starts nothing.
    void start(int cellX, int cellY, const std::string& kind, int slot, ALLEGRO_BITMAP* sheet,
               ALLEGRO_BITMAP* canvas);
    // Advances the animation; a finished splatter bakes itself into the current drawing target.
    void update();
    void draw();
    // Bakes the last frame into the current target and frees the record.
    void finish();
    void deactivate() { active = placed = false; }
    // Whether the frame at (column, row) of the sheet may be drawn: column 0 and row 0 never are.
    bool frameShown(int32_t sx, int32_t sy) const;
};

class SplatterManager {
  public:
    int32_t cursor = 0;               // the slot used last
    ALLEGRO_BITMAP* canvas = nullptr; // the level's floor, borrowed
    ALLEGRO_BITMAP* blood = nullptr;  // the kind sheets, borrowed
    ALLEGRO_BITMAP* handgun = nullptr;
    ALLEGRO_BITMAP* shotgun = nullptr;
    ALLEGRO_BITMAP* wood = nullptr;
    ALLEGRO_BITMAP* grey = nullptr;
    ALLEGRO_BITMAP* glass = nullptr;
    ALLEGRO_BITMAP* sparks = nullptr;

    void setup(ALLEGRO_BITMAP* bloodSheet, ALLEGRO_BITMAP* handgunSheet, ALLEGRO_BITMAP* shotgunSheet,
               ALLEGRO_BITMAP* woodSheet, ALLEGRO_BITMAP* greySheet, ALLEGRO_BITMAP* glassSheet,
               ALLEGRO_BITMAP* sparksSheet, ALLEGRO_BITMAP* floor) {
        blood = bloodSheet;
        handgun = handgunSheet;
        shotgun = shotgunSheet;
        wood = woodSheet;
        grey = greySheet;
        glass = glassSheet;
        sparks = sparksSheet;
        canvas = floor;
    }
    // Starts a splatter of a kind ("blood", "handgun", "shotgun", "wood", "grey", "glass",
    // "sparks") on a cell in the next ring slot.
    void addSplatter(int cellX, int cellY, const std::string& kind);
    // The reaction of a hit cell's tiles, at most once in 20 ms per cell. `chain` first hits the
    // cell whose tile covers this one (a car's body counts its hits on the car's own cell).
    void hitTile(int cellX, int cellY, bool ignite, bool chain);
    // The car on (a, b) blows up.
    void explodeCar(int a, int b);
    ALLEGRO_BITMAP* sheetFor(const std::string& kind) const;
    void cleanup();
};
