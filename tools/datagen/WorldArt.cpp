/*
 * Holds the shared painters and readers of the world art. isoBox inverts the isometric projection
 * at each pixel near a box to find the face that pixel shows, then asks a shader for its colour.
 * isoBlock and the tile pictures are built on isoBox, and outline darkens a finished picture's
 * silhouette afterwards. All painting goes to Allegro's current target through al_put_pixel, which
 * does not blend, so a later box overwrites an earlier one wherever they overlap. readTileRects
 * and readFloorPlan parse committed text, and floorAt answers per-cell floor queries from a parsed
 * plan.
 */
#include "WorldArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace worldart {

ALLEGRO_COLOR clearColour() {
    return al_map_rgba(0, 0, 0, 0);
}

ALLEGRO_COLOR mix(ALLEGRO_COLOR a, ALLEGRO_COLOR b, float f) {
    return al_map_rgba_f(a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
                         a.a + (b.a - a.a) * f);
}

void isoBox(int ax, int ay, const IsoBox& b, const Shader& shader) {
    ALLEGRO_BITMAP* target = al_get_target_bitmap();
    int w = al_get_bitmap_width(target), h = al_get_bitmap_height(target);
    // Screen bounds of the box, padded by 1 px and clamped to the target. For cellBox(22) at (ax,
    // ay), x runs from ax-9 to ax+9 and y from ay-27 to ay+5.
    int x0 = std::max(0, static_cast<int>(std::floor(ax + isoX(b.u0, b.v1))) - 1);
    int x1 = std::min(w - 1, static_cast<int>(std::ceil(ax + isoX(b.u1, b.v0))) + 1);
    int y0 = std::max(0, static_cast<int>(std::floor(ay + isoY(b.u0, b.v0, b.z1))) - 1);
    int y1 = std::min(h - 1, static_cast<int>(std::ceil(ay + isoY(b.u1, b.v1, b.z0))) + 1);
    const float eps = 1e-4f;
    auto inside = [eps](float v, float lo, float hi) { return v >= lo - eps && v <= hi + eps; };
    auto frac = [](float v, float lo, float hi) {
        return hi > lo ? std::clamp((v - lo) / (hi - lo), 0.0f, 1.0f) : 0.0f;
    };
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            float X = x + 0.5f - ax, Y = y + 0.5f - ay;
            ALLEGRO_COLOR c = clearColour();
            // The top at z1.
            float a = X / 8.0f, s = (Y + b.z1) / 4.0f;
            // Inverts X = 8 (u - v) and Y = 4 (u + v) - z1 on the top plane, where a is u - v and
            // s is u + v.
            float u = (a + s) / 2.0f, v = (s - a) / 2.0f;
            if (inside(u, b.u0, b.u1) && inside(v, b.v0, b.v1)) {
                // The top is tested first, so where the top and a side both cover a pixel, the top
                // wins.
                c = shader(FacePoint{FACE_TOP, frac(u, b.u0, b.u1), frac(v, b.v0, b.v1), x, y});
            } else {
                // The face at v = v1, looking down-left.
                u = X / 8.0f + b.v1;
                // On the plane v = v1, X fixes u and Y gives the height. The right face below does
                // the same with u = u1.
                float z = 4.0f * (u + b.v1) - Y;
                if (inside(u, b.u0, b.u1) && inside(z, b.z0, b.z1)) {
                    c = shader(FacePoint{FACE_LEFT, frac(u, b.u0, b.u1), frac(z, b.z0, b.z1), x, y});
                } else {
                    // The face at u = u1, looking down-right.
                    v = b.u1 - X / 8.0f;
                    z = 4.0f * (b.u1 + v) - Y;
                    if (inside(v, b.v0, b.v1) && inside(z, b.z0, b.z1))
                        c = shader(FacePoint{FACE_RIGHT, frac(v, b.v0, b.v1), frac(z, b.z0, b.z1), x, y});
                }
            }
            // Shader results with alpha of 0.5 or less leave the pixel as it was. Every other
            // result is written fully opaque.
            if (c.a > 0.5f) al_put_pixel(x, y, al_map_rgba_f(c.r, c.g, c.b, 1.0f));
        }
    }
}

void isoBlock(int ax, int ay, const IsoBox& box, ALLEGRO_COLOR top, ALLEGRO_COLOR left, ALLEGRO_COLOR right) {
    ALLEGRO_COLOR rim = shade(top, 30);
    // The rim is 1.2 px over the footprint width in pixels (8 per unit). A full cell gets 0.15, so
    // its rim is where s or t is above 0.85. The 0.01 floor keeps a zero-width footprint from
    // dividing by zero.
    float rimU = 1.2f / std::max(0.01f, (box.u1 - box.u0) * 8.0f);
    float rimV = 1.2f / std::max(0.01f, (box.v1 - box.v0) * 8.0f);
    isoBox(ax, ay, box, [&](const FacePoint& p) {
        if (p.face == FACE_LEFT) return left;
        if (p.face == FACE_RIGHT) return right;
        return (p.s > 1.0f - rimU || p.t > 1.0f - rimV) ? rim : top;
    });
}

void outline(ALLEGRO_BITMAP* b, float darken) {
    int w = al_get_bitmap_width(b), h = al_get_bitmap_height(b);
    // Solidity is read once, before any pixel changes. Out-of-bitmap neighbours count as clear, so
    // opaque pixels on the bitmap's border are always edges.
    std::vector<unsigned char> solid(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            solid[static_cast<size_t>(y * w + x)] = al_get_pixel(b, x, y).a > 0.5f;
    auto at = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && solid[static_cast<size_t>(y * w + x)];
    };
    al_set_target_bitmap(b);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!at(x, y) || (at(x - 1, y) && at(x + 1, y) && at(x, y - 1) && at(x, y + 1))) continue;
            ALLEGRO_COLOR c = al_get_pixel(b, x, y);
            al_put_pixel(x, y, al_map_rgba_f(c.r * darken, c.g * darken, c.b * darken, 1.0f));
        }
    }
}

bool readTileRects(const std::string& path, std::vector<TileRect>& tiles) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "datagen: cannot read %s\n", path.c_str());
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line != "<tile>") continue;
        TileRect t{};
        // The nine fields are read with >>, so a record may span lines. The height field is read
        // and then dropped, and the material is a single word.
        int height = 0;
        in >> t.id >> t.x >> t.y >> t.w >> t.h >> t.ox >> t.oy >> height >> t.material;
        // On a broken record, the records read before it stay appended to tiles.
        if (!in) {
            std::fprintf(stderr, "datagen: broken <tile> record in %s\n", path.c_str());
            return false;
        }
        tiles.push_back(t);
    }
    return true;
}

char FloorPlan::floorAt(int u, int v) const {
    int py = v - v0, px = u - u0;
    if (py < 0 || py >= static_cast<int>(lines.size())) return ' ';
    const std::string& row = lines[static_cast<size_t>(py)];
    if (px < 0 || px >= static_cast<int>(row.size())) return ' ';
    static const std::string floors = " .,:_~`;-";
    // Walks left to the first floor character. In the row "..D", column 2 gives '.'. A space ends
    // the walk as a floor of its own, and '`' reads as a space.
    for (int i = px; i >= 0; --i) {
        char c = row[static_cast<size_t>(i)];
        if (floors.find(c) != std::string::npos) return c == '`' ? ' ' : c;
    }
    return ' ';
}

bool readFloorPlan(const std::string& path, FloorPlan& plan) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    bool inPlan = false;
    while (std::getline(in, line)) {
        if (inPlan) {
            if (line == "endplan")
                inPlan = false;
            else
                plan.lines.push_back(line);
            continue;
        }
        std::istringstream words(line);
        std::string key;
        words >> key;
        // Outside a plan block only a line's first word counts. Any key that is missing leaves the
        // field's default.
        if (key == "size")
            words >> plan.worldx >> plan.worldy;
        else if (key == "origin")
            words >> plan.u0 >> plan.v0;
        else if (key == "plan")
            inPlan = true;
    }
    // Returns true whenever the file opened, even with no keys or plan lines, so plan lines are
    // stored verbatim up to an exact "endplan", or to the end of the file.
    return true;
}

} // namespace worldart
