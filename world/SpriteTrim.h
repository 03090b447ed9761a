#pragma once
// Sprites drawn without their fully transparent margins. Most of a 32 by 32 frame is empty (a
// splatter covers a tenth of it, a zombie a third), and a software renderer shades every pixel of
// a quad, empty or not. With the normal blend (add, alpha, inverse alpha) an empty pixel leaves
// the target as it was, so drawing only the smallest rectangle of the region that holds visible
// pixels gives the same picture. The rectangles come from the atlas's alpha, copied once after
// its sheets were loaded; regions of other bitmaps, and any other blend, are drawn whole.
#include <allegro5/allegro.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

// A rectangle inside a region, in the region's own pixels; w is 0 when the region is empty.
struct OpaqueBox {
    int32_t x = 0, y = 0, w = 0, h = 0;
};

class SpriteTrim {
  public:
    ALLEGRO_BITMAP* atlas = nullptr; // whose alpha is copied (borrowed)
    int32_t width = 0, height = 0;
    std::vector<uint8_t> alpha;                    // one byte a pixel, row by row; empty until read
    std::unordered_map<uint64_t, OpaqueBox> boxes; // by region

    virtual ~SpriteTrim() {}

    // The atlas whose regions are trimmed; its alpha is read again at the next draw after this.
    void watch(ALLEGRO_BITMAP* atlasBitmap);
    // Forgets the alpha and the rectangles (the atlas changed or is gone).
    void forget();
    // Copies the atlas's alpha now (the level's set-up does it, so the first frame does not).
    void prepare();
    // The visible part of a region of `sheet` (the whole region when it is not of the atlas).
    OpaqueBox box(ALLEGRO_BITMAP* sheet, int32_t sx, int32_t sy, int32_t w, int32_t h);
    // al_draw_bitmap_region, leaving out the region's empty margins when the blend allows.
    void drawRegion(ALLEGRO_BITMAP* sheet, float sx, float sy, float w, float h, float dx, float dy,
                    int flags);
};
