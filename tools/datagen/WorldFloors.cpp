// The floor picture of every map: carpet, stone tiles, asphalt, pavement and parquet where the
// map's floor plan says, dark ground outside the building and a plain dark border around the map.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "WorldArt.h"

namespace worldart {
namespace {

struct Rgb {
    float r, g, b;
};

uint32_t noise(int x, int y, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^ seed * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// A value in -amp..amp from the pixel's noise.
float jitter(int x, int y, uint32_t seed, float amp) {
    return (static_cast<float>(noise(x, y, seed) % 1000) / 999.0f * 2.0f - 1.0f) * amp;
}

float fracPart(float v) {
    return v - std::floor(v);
}

// The floor colour of a pixel at continuous plan point (u, v) in a cell of the given floor.
Rgb floorColour(char floor, float u, float v, int x, int y) {
    switch (floor) {
    case '.': { // carpet tiles of 2 by 2 cells, slightly alternating
        int su = static_cast<int>(std::floor((u + 0.5f) / 2)),
            sv = static_cast<int>(std::floor((v + 0.5f) / 2));
        float k = ((su + sv) & 1) ? 6.0f : -2.0f;
        float n = jitter(x, y, 1, 6);
        return Rgb{72 + k + n, 82 + k + n, 104 + k + n};
    }
    case ',': { // stone tiles of 2 by 2 cells with grout
        float tu = fracPart((u + 0.5f) / 2), tv = fracPart((v + 0.5f) / 2);
        if (tu < 0.05f || tv < 0.05f) return Rgb{142, 138, 130};
        int su = static_cast<int>(std::floor((u + 0.5f) / 2)),
            sv = static_cast<int>(std::floor((v + 0.5f) / 2));
        float k = ((su + sv) & 1) ? 8.0f : 0.0f;
        float n = jitter(x, y, 2, 4);
        return Rgb{196 + k + n, 192 + k + n, 182 + k + n};
    }
    case ';':   // asphalt with a painted line along v
    case '-': { // or along u
        float across = floor == ';' ? u - std::round(u) : v - std::round(v);
        if (std::fabs(across) < 0.07f) return Rgb{214, 206, 140};
        float n = jitter(x, y, 3, 7);
        return Rgb{58 + n, 60 + n, 64 + n};
    }
    case ':': { // asphalt
        float n = jitter(x, y, 3, 7);
        if (noise(x, y, 4) % 29 == 0) n += 18;
        return Rgb{58 + n, 60 + n, 64 + n};
    }
    case '_': { // pavement slabs of 3 by 3 cells
        float tu = fracPart((u + 0.5f) / 3), tv = fracPart((v + 0.5f) / 3);
        if (tu < 0.035f || tv < 0.035f) return Rgb{104, 104, 100};
        float n = jitter(x, y, 5, 5);
        return Rgb{150 + n, 148 + n, 140 + n};
    }
    case '~': { // parquet boards along u, three to a cell
        int board = static_cast<int>(std::floor((v + 0.5f) * 3));
        float along = fracPart((u + 0.5f) / 2 + 0.37f * static_cast<float>(board));
        if (along < 0.03f) return Rgb{90, 58, 36};
        float k = (board & 1) ? 10.0f : 0.0f;
        float n = jitter(x / 3, y, 6, 5);
        return Rgb{138 + k + n, 92 + k + n * 0.7f, 56 + k + n * 0.5f};
    }
    default: { // dark ground outside
        float n = jitter(x, y, 7, 5);
        if (noise(x, y, 8) % 23 == 0) return Rgb{46 + n, 58 + n, 44 + n};
        return Rgb{34 + n, 40 + n, 36 + n};
    }
    }
}

// The darkening the level frame gives the tiles near the map's border; the floor follows it.
float edgeFactor(int c, int r, int worldx, int worldy) {
    float f = 1.0f;
    if (r <= 5) f = r / 6.0f;
    if (c <= 2) f = c / 3.0f;
    if (r >= worldy - 5) f = (worldy - 6 - r) / 6.0f;
    if (c >= worldx - 2) f = (worldx - 3 - c) / 3.0f;
    return std::clamp(f, 0.0f, 1.0f);
}

struct MapHeader {
    std::string floor;
    int worldx = 0, worldy = 0;
};

// The floor name and the map size of a committed map file.
bool readMapHeader(const std::string& path, MapHeader& h) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (line == "<floor>") std::getline(in, h.floor);
        if (line == "<worldx>") in >> h.worldx;
        if (line == "<worldy>") in >> h.worldy;
    }
    return !h.floor.empty() && h.worldx > 0 && h.worldy > 0;
}

ALLEGRO_BITMAP* paintFloor(const FloorPlan& plan, int worldx, int worldy) {
    // The view reads the floor at world + 32 and reaches past the map on every side.
    int w = 16 * worldx + 224, h = 4 * worldy + 176;
    ALLEGRO_BITMAP* b = newCanvas(w, h);
    al_lock_bitmap(b, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_WRITEONLY);
    for (int fy = 0; fy < h; ++fy) {
        for (int fx = 0; fx < w; ++fx) {
            float wx = fx - 32 + 0.5f, wy = fy - 32 + 0.5f;
            float a = (wx - 16) / 8.0f, s = (wy - 4) / 4.0f;
            float u = (a + s) / 2, v = (s - a) / 2;
            int ui = static_cast<int>(std::lround(u)), vi = static_cast<int>(std::lround(v));
            int r = ui + vi, c = (ui - vi + (r & 1)) / 2;
            if (r < 0 || c < 0 || r >= worldy || c >= worldx || ui - vi + (r & 1) < 0) {
                al_put_pixel(fx, fy, al_map_rgb(22, 22, 26));
                continue;
            }
            Rgb col = floorColour(plan.floorAt(ui, vi), u, v, fx, fy);
            float f = edgeFactor(c, r, worldx, worldy);
            auto channel = [f](float x) {
                return static_cast<unsigned char>(std::clamp(x * f, 0.0f, 255.0f));
            };
            al_put_pixel(fx, fy, al_map_rgb(channel(col.r), channel(col.g), channel(col.b)));
        }
    }
    al_unlock_bitmap(b);
    return b;
}

} // namespace

bool generateFloors(const DataContext& ctx) {
    bool ok = true;
    ALLEGRO_FS_ENTRY* dir = al_create_fs_entry(ctx.sourceDir.c_str());
    if (!dir || !al_open_directory(dir)) {
        if (dir) al_destroy_fs_entry(dir);
        std::fprintf(stderr, "datagen: cannot list %s\n", ctx.sourceDir.c_str());
        return false;
    }
    while (ALLEGRO_FS_ENTRY* e = al_read_directory(dir)) {
        std::string path = al_get_fs_entry_name(e);
        al_destroy_fs_entry(e);
        std::string name = path.substr(path.find_last_of('/') + 1);
        if (name.rfind("map_", 0) != 0 || name.size() < 9 || name.substr(name.size() - 4) != ".txt") continue;
        MapHeader header;
        if (!readMapHeader(path, header)) {
            std::fprintf(stderr, "datagen: %s names no floor or size\n", name.c_str());
            ok = false;
            continue;
        }
        FloorPlan plan;
        std::string planPath =
            ctx.sourceDir + "/../data-src/maps/" + name.substr(0, name.size() - 4) + ".plan";
        if (!readFloorPlan(planPath, plan))
            std::fprintf(stderr, "datagen: no plan %s; plain floor\n", planPath.c_str());
        ALLEGRO_BITMAP* floor = paintFloor(plan, header.worldx, header.worldy);
        ok = saveImage(ctx, header.floor, floor) && ok;
        al_destroy_bitmap(floor);
    }
    al_close_directory(dir);
    al_destroy_fs_entry(dir);
    return ok;
}

} // namespace worldart
