#pragma once
// Drawing kit of the cut-scene pictures: 400 pixels wide, 240 tall or taller (taller ones pan),
// opaque, drawn on the current target bitmap. People are the game's own puppet figures, drawn
// on their 32 by 32 cell and enlarged by a whole factor, so the story shows the same faces the
// player meets in the levels.
#include <allegro5/allegro.h>

#include <initializer_list>
#include <string>

#include "Art.h"
#include "CharacterArt.h"
#include "DataGen.h"
#include "Startup.h"

namespace cutart {

using startup::bigText;
using startup::bigTextWidth;
using startup::ditherGradient;
using startup::ditherRect;
using startup::dot;
using startup::fillPoly;
using startup::mix;

// ---- the cast ----
Figure hero();                        // orange shirt, blue jeans, white sneakers
Figure colleague(int which);          // the office workers the player rescues, 0..5
Figure zombie(int which);             // office workers who turned, 0..3
Figure bigBoss();                     // the chairman, in a pinstripe suit
Figure companion(int kind);           // a CompanionKind, standing where the others stand
Pose reachPose(const Build& b);       // a zombie's arms out, mouth open
Pose wavePose(const Build& b);        // one arm up, waving
Pose carryPose(const Build& b, Held); // walking with something in the near hand
Pose raisePose(const Build& b, Held); // holding it up over the head
Pose sitPose(const Build& b, Held);   // seated at a table (draw the table over the legs)
// Walking (phase 0..1) with a shotgun held across the body, as the guard carries it in play.
Pose shotgunPose(const Build& b, bool back, float phase);
// Walking (phase 0..1) with something over the far shoulder, the bat as the hero carries it.
Pose shoulderPose(const Build& b, bool back, float phase, Held);

// Draws a puppet with its feet (cell point 16, 28) at (x, footY), `scale` times its size.
// `mirror` turns it to face left.
void person(const Figure& f, const Pose& p, int x, int footY, int scale, bool mirror = false);
// The same, lying dead on the floor with a pool of blood.
void corpse(const Figure& f, int x, int footY, int scale, bool headLeft, uint32_t seed);
// A dark shadow under a person, stretched by `length` (long evening shadows).
void shadow(int x, int footY, int halfWidth, int length, ALLEGRO_COLOR c);

// ---- the set ----
void sun(int cx, int cy, int r, ALLEGRO_COLOR core, ALLEGRO_COLOR glow);
void cloud(int cx, int cy, int w, ALLEGRO_COLOR c, ALLEGRO_COLOR lit);
void birds(ArtRandom& rng, int x0, int y0, int w, int h, int count, ALLEGRO_COLOR c);
// A tower with a grid of windows, `lit` percent of them lit.
void tower(ArtRandom& rng, int x, int top, int w, int baseY, ALLEGRO_COLOR body, ALLEGRO_COLOR glass,
           ALLEGRO_COLOR lit, int litPercent);
// A box lit from the upper left: a face colour with a light top edge and a dark bottom edge.
void block(int x, int y, int w, int h, ALLEGRO_COLOR c);
// A potted office plant standing on footY.
void plant(int x, int footY, int h);
// A splash of blood on a wall or a floor.
void bloodSplash(ArtRandom& rng, int cx, int cy, int r);
// Brushed steel lift doors between x and x + w, closed or open by `gap` pixels.
void liftDoors(int x, int top, int w, int bottom, int gap);
// A red fire door with its push bar and wired-glass window, its top-left at (x, y).
void fireDoor(int x, int y, int w, int h);
// The green running-man sign over a fire exit, 60 wide, centred on cx.
void exitSign(int cx, int y);
// A speech balloon with big letters centred on cx, its top at y, its tail pointing at (tipX, tipY).
void speech(const std::string& text, int cx, int y, int tipX, int tipY);
// A column of smoke rising `h` pixels from (x, baseY), widening to `w` on each side.
void smoke(ArtRandom& rng, int x, int baseY, int h, int w, ALLEGRO_COLOR c);
// Tongues of fire along w pixels from x, up to h tall.
void flames(ArtRandom& rng, int x, int baseY, int w, int h);
// A caption box with big letters, centred on cx.
void sign(const std::string& text, int cx, int y, int scale, ALLEGRO_COLOR board, ALLEGRO_COLOR ink);
// Darkens the corners a little, as the menu pictures do, for a picture of height h.
void softVignette(int h);

// Saves the picture drawn by `draw` on a fresh canvas of 400 by `height` as cutscenes/<name>.
bool savePicture(const DataContext& ctx, const std::string& name, int height, void (*draw)());
// Saves each picture of a scene in turn; false at the first failure.
struct Picture {
    const char* name;
    int height;
    void (*draw)();
};
bool savePictures(const DataContext& ctx, std::initializer_list<Picture> pictures);

// The pictures of each scene.
bool makeMondayPictures(const DataContext& ctx);
bool makeGoingUpPictures(const DataContext& ctx);
bool makeStairwellPictures(const DataContext& ctx);
bool makeLunchPictures(const DataContext& ctx);
bool makeTopFloorPictures(const DataContext& ctx);
bool makeQuittingPictures(const DataContext& ctx);
// The one-picture scenes in front of the levels that open no chapter (CutScenesFloors.cpp).
bool makeFloorPictures(const DataContext& ctx);

} // namespace cutart
