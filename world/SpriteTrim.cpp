/*
 * Keeps a one-byte-per-pixel visibility mask of the atlas and uses it to shrink drawn regions to
 * their visible part. watch sizes the mask for a new atlas, and noteSheet ORs in each image as it
 * is drawn into the atlas. box finds the tight rectangle of a region's set pixels and caches it by
 * region. drawRegion draws that rectangle only under the normal blend, for whole-pixel regions not
 * placed near a half pixel and not flipped vertically. Both draw calls skip work that
 * outsideTarget shows to miss the clipping rectangle.
 */
#include "world/SpriteTrim.h"

#include <cmath>
#include <cstring>

void SpriteTrim::watch(ALLEGRO_BITMAP* atlasBitmap) {
    boxes.clear();
    atlas = atlasBitmap;
    width = atlas ? al_get_bitmap_width(atlas) : 0;
    height = atlas ? al_get_bitmap_height(atlas) : 0;
    alpha.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
}

// The lock format keeps each pixel as bytes R, G, B, A, so byte 3 is alpha. Any cached box may
// have changed, so the cache is emptied.
void SpriteTrim::noteSheet(ALLEGRO_BITMAP* image, int32_t x, int32_t y) {
    int32_t w = al_get_bitmap_width(image), h = al_get_bitmap_height(image);
    if (!atlas || x < 0 || y < 0 || x + w > width || y + h > height) return; // not drawn there
    ALLEGRO_LOCKED_REGION* lr =
        al_lock_bitmap(image, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    if (!lr) return;
    for (int32_t row = 0; row < h; ++row) {
        const uint8_t* from = static_cast<const uint8_t*>(lr->data) + static_cast<ptrdiff_t>(row) * lr->pitch;
        uint8_t* to =
            &alpha[static_cast<size_t>(y + row) * static_cast<size_t>(width) + static_cast<size_t>(x)];
        // Drawn over what is there with the normal blend, a visible pixel stays visible.
        for (int32_t col = 0; col < w; ++col)
            to[col] |= from[4 * col + 3] != 0 ? 1 : 0;
    }
    al_unlock_bitmap(image);
    boxes.clear();
}

// Regions of a sub-bitmap are moved into atlas coordinates through the sub-bitmap's offset.
// Anything whose root bitmap is not the watched atlas is returned whole.
OpaqueBox SpriteTrim::box(ALLEGRO_BITMAP* sheet, int32_t sx, int32_t sy, int32_t w, int32_t h) {
    OpaqueBox whole{0, 0, w, h};
    if (!atlas || !sheet || w <= 0 || h <= 0 || w > 0xffff || h > 0xffff) return whole;
    ALLEGRO_BITMAP* parent = al_get_parent_bitmap(sheet);
    int32_t ax = sx, ay = sy;
    if (parent) {
        ax += al_get_bitmap_x(sheet);
        ay += al_get_bitmap_y(sheet);
        // A region reaching past its sheet draws only the sheet's part: leave it to Allegro.
        if (sx < 0 || sy < 0 || sx + w > al_get_bitmap_width(sheet) || sy + h > al_get_bitmap_height(sheet))
            return whole;
    } else {
        parent = sheet;
    }
    if (parent != atlas) return whole;
    if (alpha.empty() || ax < 0 || ay < 0 || ax + w > width || ay + h > height) return whole;
    // Packs ax, ay, w and h into 16 bits each. w and h were kept to 0xffff above.
    uint64_t key = static_cast<uint64_t>(ax) | static_cast<uint64_t>(ay) << 16 |
                   static_cast<uint64_t>(w) << 32 | static_cast<uint64_t>(h) << 48;
    auto found = boxes.find(key);
    if (found != boxes.end()) return found->second;
    int32_t x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* row =
            &alpha[static_cast<size_t>(ay + y) * static_cast<size_t>(width) + static_cast<size_t>(ax)];
        for (int32_t x = 0; x < w; ++x) {
            if (!row[x]) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    // With set pixels in columns 3 to 20 and rows 5 to 30, the box is {3, 5, 18, 26}. A region
    // with no set pixel gives w 0.
    OpaqueBox b = x1 < 0 ? OpaqueBox{} : OpaqueBox{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    boxes.emplace(key, b);
    return b;
}

namespace {
// A destination about half a pixel off samples its texels at their edges, where the moved quad
// may round to the neighbouring texel: such a sprite is drawn whole.
bool clearOfHalfPixel(float v) {
    // At 10.5 the fraction is 0.5, and the difference 0 is under 1/64, so the sprite is drawn
    // whole. At 10.49 the difference 0.01 is also under 1/64.
    float f = v - std::floor(v);
    return std::fabs(f - 0.5f) > 1.0f / 64.0f;
}
} // namespace

// The identity matrix is built once. Under any other transform the rectangle's place on the target
// is not known, so it is never culled.
bool SpriteTrim::outsideTarget(float x, float y, float w, float h) const {
    if (!leaveOut) return false;
    static ALLEGRO_TRANSFORM identity = [] {
        ALLEGRO_TRANSFORM t;
        al_identity_transform(&t);
        return t;
    }();
    const ALLEGRO_TRANSFORM* current = al_get_current_transform();
    if (!current || std::memcmp(current->m, identity.m, sizeof identity.m) != 0) return false;
    int cx, cy, cw, ch;
    al_get_clipping_rectangle(&cx, &cy, &cw, &ch);
    // A pixel is drawn when its centre lies inside the rectangle.
    return x + w <= static_cast<float>(cx) || y + h <= static_cast<float>(cy) ||
           x >= static_cast<float>(cx + cw) || y >= static_cast<float>(cy + ch);
}

void SpriteTrim::drawTinted(ALLEGRO_BITMAP* bitmap, ALLEGRO_COLOR tint, float dx, float dy) {
    if (outsideTarget(dx, dy, static_cast<float>(al_get_bitmap_width(bitmap)),
                      static_cast<float>(al_get_bitmap_height(bitmap))))
        return;
    al_draw_tinted_bitmap(bitmap, tint, dx, dy, 0);
}

void SpriteTrim::drawRegion(ALLEGRO_BITMAP* sheet, float sx, float sy, float w, float h, float dx, float dy,
                            int flags) {
    int op, src, dst, aop, asrc, adst;
    al_get_separate_blender(&op, &src, &dst, &aop, &asrc, &adst);
    bool normal = op == ALLEGRO_ADD && src == ALLEGRO_ALPHA && dst == ALLEGRO_INVERSE_ALPHA &&
                  aop == ALLEGRO_ADD && asrc == ALLEGRO_ALPHA && adst == ALLEGRO_INVERSE_ALPHA;
    // Whole pixels only: a region between texels samples them differently when moved.
    bool whole = sx == std::trunc(sx) && sy == std::trunc(sy) && w == std::trunc(w) && h == std::trunc(h);
    // Any case the trimming cannot match exactly falls back to a plain draw, still culled against
    // the clipping rectangle.
    if (!leaveOut || !normal || !whole || !clearOfHalfPixel(dx) || !clearOfHalfPixel(dy) ||
        (flags & ALLEGRO_FLIP_VERTICAL)) {
        if (!outsideTarget(dx, dy, w, h)) al_draw_bitmap_region(sheet, sx, sy, w, h, dx, dy, flags);
        return;
    }
    int32_t iw = static_cast<int32_t>(w), ih = static_cast<int32_t>(h);
    OpaqueBox b = box(sheet, static_cast<int32_t>(sx), static_cast<int32_t>(sy), iw, ih);
    if (b.w == 0) return; // nothing in it would show
    // Mirrored, the region's column x lands at w - 1 - x.
    int32_t ox = (flags & ALLEGRO_FLIP_HORIZONTAL) ? iw - b.x - b.w : b.x;
    if (outsideTarget(dx + static_cast<float>(ox), dy + static_cast<float>(b.y), static_cast<float>(b.w),
                      static_cast<float>(b.h)))
        return;
    al_draw_bitmap_region(sheet, sx + static_cast<float>(b.x), sy + static_cast<float>(b.y),
                          static_cast<float>(b.w), static_cast<float>(b.h), dx + static_cast<float>(ox),
                          dy + static_cast<float>(b.y), flags);
}
