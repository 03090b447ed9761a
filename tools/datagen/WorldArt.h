#pragma once
// Shared pieces of the world's art: the isometric box painter the tiles are built from, the
// committed tile-set description, and the floor plans the floors are painted from.
#include <allegro5/allegro.h>

#include <functional>
#include <string>
#include <vector>

#include "Art.h"
#include "DataGen.h"

namespace worldart {

// ---- isometric painting ----
// A point of a cell sits at screen (8 (u - v), 4 (u + v) - z) from the cell point: u runs down-right,
// v down-left, z up. A cell covers u and v from -0.5 to 0.5.
struct IsoBox {
    float u0, u1, v0, v1; // footprint
    float z0, z1;         // bottom and top in pixels
};
enum Face { FACE_TOP, FACE_LEFT, FACE_RIGHT };
// The colour of a point on a face: s runs along the face (u on the top and the left face, v on the
// right face), t across the top (v) or up a side (z), both 0..1; (x, y) is the pixel, for dithers.
// Alpha 0 leaves the pixel alone.
struct FacePoint {
    Face face;
    float s, t;
    int x, y;
};
using Shader = std::function<ALLEGRO_COLOR(const FacePoint& p)>;

// Paints the visible faces of a box standing at anchor (ax, ay), the cell point, on the target.
void isoBox(int ax, int ay, const IsoBox& box, const Shader& shader);
// A box in three flat colours, with a light rim along the top's front edges.
void isoBlock(int ax, int ay, const IsoBox& box, ALLEGRO_COLOR top, ALLEGRO_COLOR left, ALLEGRO_COLOR right);
// Screen offset of a point from the anchor.
inline float isoX(float u, float v) {
    return 8.0f * (u - v);
}
inline float isoY(float u, float v, float z) {
    return 4.0f * (u + v) - z;
}
// Colour blend: a + (b - a) * f.
ALLEGRO_COLOR mix(ALLEGRO_COLOR a, ALLEGRO_COLOR b, float f);
// A clear colour: a shader returns it to leave a pixel alone.
ALLEGRO_COLOR clearColour();
// Darkens the opaque pixels that touch a clear one (a 1 px outline inside the silhouette).
void outline(ALLEGRO_BITMAP* b, float darken);

// ---- the committed tile-set description ----
struct TileRect {
    int id, x, y, w, h, ox, oy;
    std::string material;
};
// Reads "tiles.png.txt"; false (logged) when it cannot be read or a record is broken.
bool readTileRects(const std::string& path, std::vector<TileRect>& tiles);

// ---- floor plans ----
struct FloorPlan {
    int worldx = 100, worldy = 100;
    int u0 = 0, v0 = 0;             // plan origin on the isometric axes
    std::vector<std::string> lines; // the plan characters, line by line
    // The floor character at plan point (u, v) on the isometric axes: an object takes the floor of
    // the nearest floor character to its left; ' ' outside the plan.
    char floorAt(int u, int v) const;
};
// Reads a ".plan" file; false when it cannot be read.
bool readFloorPlan(const std::string& path, FloorPlan& plan);

// The generators of the world's images.
bool generateTileSets(const DataContext& ctx);
bool generateFloors(const DataContext& ctx);

} // namespace worldart
