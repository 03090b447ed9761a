// One splatter: start on a cell, the 600 ms animation, its sprite, and the bake of its last frame
// into the floor.
#include "core/Globals.h"
#include "core/Random.h"

// clang-format off
const SplatterKind SPLATTER_KINDS[SPLATTER_KIND_COUNT] = {
    // kind,     tween end, last frame, variant rows
    {"blood",    8.9f,      8,          10},
    {"handgun",  11.9f,     11,         6},
    {"shotgun",  11.9f,     11,         6},
    {"glass",    8.0f,      8,          10},
    {"wood",     8.0f,      8,          10},
    {"sparks",   8.0f,      8,          9},
    {"grey",     8.0f,      8,          10},
};
// clang-format on

namespace {
// Every splatter's frame tween lasts this long whatever its kind, so a kind's speed comes from its
// tween end: blood covers 8.9 frames in it, a handgun flash 11.9.
constexpr int32_t SPLATTER_MS = 600;
}

void Splatter::start(int cellX_, int cellY_, const std::string& kind_, int slot_, ALLEGRO_BITMAP* sheet_,
                     ALLEGRO_BITMAP* canvas_) {
    // A cell outside the grid returns before any field is written, so the record keeps whatever it
    // held, even a splatter still playing.
    if (cellX_ < 0 || cellY_ < 0 || cellX_ >= GRID_SIZE || cellY_ >= GRID_SIZE) return;
    const SplatterKind* k = nullptr;
    for (const SplatterKind& candidate : SPLATTER_KINDS)
        if (kind_ == candidate.kind) k = &candidate;
    // An unknown kind likewise changes nothing.
    if (!k) return;
    sheet = sheet_;
    canvas = canvas_;
    slot = slot_;
    drawOffsetX = -16;
    drawOffsetY = -27;
    size = SPLATTER_SIZE;
    cellX = cellX_;
    cellY = cellY_;
    kind = kind_;
    // With r = 0.37 this gives trunc(3.7) - 5 = -2 pixels.
    jitterX = static_cast<int32_t>(10.0f * randFraction()) - 5;
    jitterY = static_cast<int32_t>(10.0f * randFraction()) - 5;
    frame = 0;
    frameCount = k->lastFrame;
    // The tween writes into frame, which draw truncates: blood's end of 8.9 still shows frame 8,
    // its last frame.
    tween.start(0.0f, k->tweenEnd, SPLATTER_MS, &frame);
    variantRow = static_cast<int32_t>(static_cast<float>(k->variants) * randFraction());
    active = placed = true;
    // One update at once, so a tween that is already finished bakes straight away.
    update();
    worldGrid[cellX][cellY].addSplatter(slot);
}

void Splatter::update() {
    if (!active || !placed) return;
    tween.update();
    if (tween.finished) finish();
}

bool Splatter::frameShown(int32_t sx, int32_t sy) const {
    if (!sheet) return false;
    // Never column 0 nor row 0, and never beyond the sheet (its neighbours in the atlas).
    return 0 < sx && sx + size <= 399 && 0 < sy && sy + size <= 499 &&
           sx + size <= al_get_bitmap_width(sheet) && sy + size <= al_get_bitmap_height(sheet);
}

void Splatter::finish() {
    if (!active || !placed) return;
    // Blood in variant row 2 takes the frame at (32*8, 32*2) = (256, 64).
    int32_t sx = size * frameCount, sy = size * variantRow;
    const GridCell& cell = worldGrid[cellX][cellY];
    if (frameShown(sx, sy))
        spriteTrim.drawRegion(sheet, static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(size),
                              static_cast<float>(size),
                              static_cast<float>(cell.screenX + drawOffsetX + jitterX + 32),
                              static_cast<float>(cell.screenY + drawOffsetY + jitterY + 32), 0);
    worldGrid[cellX][cellY].removeSplatter(slot);
    // Clearing both flags makes update, draw and a second finish do nothing.
    active = placed = false;
}

void Splatter::draw() {
    if (!active || !placed) return;
    // The tween's float frame is truncated to a column index before it is scaled by the frame
    // size.
    int32_t sx = size * static_cast<int32_t>(frame), sy = size * variantRow;
    if (!frameShown(sx, sy)) return;
    const GridCell& cell = worldGrid[cellX][cellY];
    spriteTrim.drawRegion(sheet, static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(size),
                          static_cast<float>(size),
                          static_cast<float>(cell.screenX + drawOffsetX + jitterX - camera.x),
                          static_cast<float>(cell.screenY + drawOffsetY + jitterY - camera.y), 0);
}
