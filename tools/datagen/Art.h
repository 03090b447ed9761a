#pragma once
// Drawing helpers for the generated pixel art. Everything draws on the current target bitmap
// (memory bitmaps), with hard-edged alpha only: a pixel is either opaque or fully clear.
#include <allegro5/allegro.h>

#include <cstdint>
#include <functional>
#include <vector>

// A deterministic random source for texture noise, independent of the game's generator.
struct ArtRandom {
    uint32_t state;
    explicit ArtRandom(uint32_t seed) : state(seed ? seed : 1u) {}
    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    int range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint32_t>(hi - lo + 1)); }
    float unit() { return static_cast<float>(next() & 0xFFFFFF) / static_cast<float>(0xFFFFFF); }
};

inline ALLEGRO_COLOR rgb(int r, int g, int b) {
    return al_map_rgb(r, g, b);
}
// Lightens (amount > 0) or darkens (amount < 0) a colour by amount in 0..255 steps.
ALLEGRO_COLOR shade(ALLEGRO_COLOR c, int amount);

// A new memory bitmap of w by h, fully transparent, made the current target.
ALLEGRO_BITMAP* newCanvas(int w, int h);

void px(int x, int y, ALLEGRO_COLOR c);                        // one pixel
void rect(int x, int y, int w, int h, ALLEGRO_COLOR c);        // filled, pixel exact
void frame(int x, int y, int w, int h, ALLEGRO_COLOR c);       // 1-px outline
void line(int x1, int y1, int x2, int y2, ALLEGRO_COLOR c);    // 1-px Bresenham line
void disc(int cx, int cy, int r, ALLEGRO_COLOR c);             // filled circle
void ellipse(int cx, int cy, int rx, int ry, ALLEGRO_COLOR c); // filled ellipse
// Scatters `count` pixels of colour c inside the rectangle.
void speckle(ArtRandom& rng, int x, int y, int w, int h, int count, ALLEGRO_COLOR c);

// Walks the pixels of a filled polygon (points x0, y0, x1, y1, ... in pixel units, pixel centres at
// +0.5, even-odd rule) and hands each to `plot`, so every drawing kit can use its own pixel writer.
void scanPolygon(const std::vector<float>& xy, const std::function<void(int, int)>& plot);
