#pragma once
// Sprites drawn without their fully transparent margins. Most of a 32 by 32 frame is empty (a
// splatter covers a tenth of it, a zombie a third), and a software renderer shades every pixel of
// a quad, empty or not. With the normal blend (add, alpha, inverse alpha) an empty pixel leaves
// the target as it was, so drawing only the smallest rectangle of the region that holds visible
// pixels gives the same picture. The rectangles come from the alpha of the sheets' images, noted
// as they are loaded into the atlas; regions of other bitmaps, and any other blend, are drawn
// whole. A region or bitmap that falls wholly outside the target's clipping rectangle is not drawn
// at all: the renderer would only discard it after transforming, setting up and binning it.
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
    bool leaveOut = true;            // false: every region and bitmap is drawn whole, wherever it lands
    int32_t width = 0, height = 0;
    std::vector<uint8_t> alpha;                    // 1 where the atlas has a visible pixel, row by row
    std::unordered_map<uint64_t, OpaqueBox> boxes; // by region

    virtual ~SpriteTrim() {}

    // The new (transparent) atlas whose regions are trimmed, or null for none.
    void watch(ALLEGRO_BITMAP* atlasBitmap);
    // Notes the visible pixels of an image (a memory bitmap is read fastest) drawn into the atlas
    // at (x, y); what falls outside the atlas is not drawn there and is left out.
    void noteSheet(ALLEGRO_BITMAP* image, int32_t x, int32_t y);
    // The visible part of a region of `sheet` (the whole region when it is not of the atlas).
    OpaqueBox box(ALLEGRO_BITMAP* sheet, int32_t sx, int32_t sy, int32_t w, int32_t h);
    // al_draw_bitmap_region, leaving out the region's empty margins when the blend allows.
    void drawRegion(ALLEGRO_BITMAP* sheet, float sx, float sy, float w, float h, float dx, float dy,
                    int flags);
    // al_draw_tinted_bitmap, left out when the bitmap lands wholly outside the target.
    void drawTinted(ALLEGRO_BITMAP* bitmap, ALLEGRO_COLOR tint, float dx, float dy);
    // Whether a w by h rectangle at (x, y) of the target misses its clipping rectangle (under the
    // identity transform; any other transform is taken to reach the target).
    bool outsideTarget(float x, float y, float w, float h) const;
};
