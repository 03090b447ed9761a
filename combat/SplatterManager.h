#pragma once
// Splatter: the pool records and their manager.
// Pool: 250 records taken as a ring; a new splatter replaces what its slot held.
#include <allegro5/allegro.h>

#include <cstdint>
#include <string>

constexpr int SPLATTER_POOL_SIZE = 250;

struct Splatter {
    int32_t cellX = 0, cellY = 0;
    int32_t slot = 0;
    bool active = false, placed = false; // drawn and updated only while both are set

    void deactivate() { active = placed = false; }
    // Advances the animation; a finished splatter bakes itself into the floor.
    void update() {}
    void draw() {}
};

class SplatterManager {
  public:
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
    void addSplatter(int cellX, int cellY, const std::string& kind) { (void)cellX, (void)cellY, (void)kind; }
    // The reaction of a hit cell; placeholder: the cell counts the hit.
    void hitTile(int cellX, int cellY, bool ignite, bool chain);
    void cleanup();
};
