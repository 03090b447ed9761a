/*
 * Implements pixel-exact drawing primitives that all write with al_put_pixel to whatever bitmap is
 * current, so newCanvas must run first to create a cleared memory bitmap and make it the target.
 * Shapes are filled by testing whole pixels, while scanPolygon only reports pixels through a
 * callback and draws nothing itself.
 */
#include "Art.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

ALLEGRO_COLOR shade(ALLEGRO_COLOR c, int amount) {
    unsigned char r, g, b, a;
    al_unmap_rgba(c, &r, &g, &b, &a);
    // Each channel is clamped on its own and alpha is kept, so shade(rgb(250,10,0), 20) gives
    // (255,30,20).
    auto adj = [amount](int v) { return std::clamp(v + amount, 0, 255); };
    return al_map_rgba(adj(r), adj(g), adj(b), a);
}

ALLEGRO_BITMAP* newCanvas(int w, int h) {
    // The flag is thread state, so it also applies to later bitmaps created after this call.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* b = al_create_bitmap(w, h);
    al_set_target_bitmap(b);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    return b;
}

void px(int x, int y, ALLEGRO_COLOR c) {
    al_put_pixel(x, y, c);
}

void rect(int x, int y, int w, int h, ALLEGRO_COLOR c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            al_put_pixel(i, j, c);
}

void frame(int x, int y, int w, int h, ALLEGRO_COLOR c) {
    for (int i = x; i < x + w; ++i) {
        al_put_pixel(i, y, c);
        al_put_pixel(i, y + h - 1, c);
    }
    for (int j = y; j < y + h; ++j) {
        al_put_pixel(x, j, c);
        al_put_pixel(x + w - 1, j, c);
    }
}

void line(int x1, int y1, int x2, int y2, ALLEGRO_COLOR c) {
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    // Both axes share one error term, with dy negative; from (0,0) to (2,1) this plots (0,0),
    // (1,1), (2,1).
    int err = dx + dy;
    while (true) {
        al_put_pixel(x1, y1, c);
        if (x1 == x2 && y1 == y2) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

void ellipse(int cx, int cy, int rx, int ry, ALLEGRO_COLOR c) {
    // A zero or negative radius draws only the centre pixel.
    if (rx <= 0 || ry <= 0) {
        al_put_pixel(cx, cy, c);
        return;
    }
    for (int j = -ry; j <= ry; ++j)
        for (int i = -rx; i <= rx; ++i)
            if (static_cast<long>(i) * i * ry * ry + static_cast<long>(j) * j * rx * rx <=
                static_cast<long>(rx) * rx * ry * ry)
                al_put_pixel(cx + i, cy + j, c);
}

void disc(int cx, int cy, int r, ALLEGRO_COLOR c) {
    ellipse(cx, cy, r, r, c);
}

void speckle(ArtRandom& rng, int x, int y, int w, int h, int count, ALLEGRO_COLOR c) {
    for (int n = 0; n < count; ++n)
        al_put_pixel(x + rng.range(0, w - 1), y + rng.range(0, h - 1), c);
}

void scanPolygon(const std::vector<float>& xy, const std::function<void(int, int)>& plot) {
    size_t n = xy.size() / 2;
    if (n < 3) return;
    float top = xy[1], bottom = xy[1];
    for (size_t i = 0; i < n; ++i) {
        top = std::min(top, xy[2 * i + 1]);
        bottom = std::max(bottom, xy[2 * i + 1]);
    }
    std::vector<float> cross;
    for (int y = static_cast<int>(std::floor(top)); y <= static_cast<int>(std::ceil(bottom)); ++y) {
        float sy = static_cast<float>(y) + 0.5f;
        cross.clear();
        for (size_t i = 0; i < n; ++i) {
            float ax = xy[2 * i], ay = xy[2 * i + 1];
            float bx = xy[2 * ((i + 1) % n)], by = xy[2 * ((i + 1) % n) + 1];
            // The half-open test counts a shared vertex once and skips horizontal edges.
            if ((ay <= sy && by > sy) || (by <= sy && ay > sy))
                cross.push_back(ax + (sy - ay) / (by - ay) * (bx - ax));
        }
        std::sort(cross.begin(), cross.end());
        // Sorted crossings pair into inside spans, and a pixel is plotted when its centre lies in
        // [left, right); crossings 1.2 and 3.7 plot x = 1, 2, 3.
        for (size_t k = 0; k + 1 < cross.size(); k += 2)
            for (int x = static_cast<int>(std::ceil(cross[k] - 0.5f));
                 static_cast<float>(x) + 0.5f < cross[k + 1]; ++x)
                plot(x, y);
    }
}
