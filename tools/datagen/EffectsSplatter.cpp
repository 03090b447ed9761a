// Splatter sheets: 32 by 32 frames, column = frame, row = variant. Column 0 and row 0 stay blank
// (the game never shows them); the animation bursts out of the hit point, the bits fall and settle,
// and the last column is the settled stain that is baked into the floor. The cell point sits at
// (16, 27) of a frame.
#include <algorithm>
#include <cmath>
#include <vector>

#include "EffectArt.h"

using namespace fx;

namespace {

const float pointX = 16.0f, pointY = 27.0f;
// A bit with no upward speed starting 10 px up lands after sqrt(2 * 10 / 90), about 0.47 time
// units.
const float gravity = 90.0f; // pixels per unit time squared; one animation lasts one time unit
const float pi = 3.14159265f;

// One flying bit of a burst: starts at height z0 over the cell point and flies until it lands
// (or, for sparks, burns out at `life`).
struct Bit {
    float z0, vx, vy, vz;
    float land; // time it touches the floor
    // Frames only use times up to 1, so a life above 1 never ends a bit in flight.
    float life; // time it vanishes in flight (above 1: never)
    int size;
    float tone; // 0..1, picks its colour
    float spin; // orientation of splinters and marks
};

float landingTime(float z0, float vz) {
    // The positive root of z0 + vz t - gravity t^2 / 2 = 0; for z0 = 10 and vz = 20 it gives (20 +
    // 46.9) / 90, about 0.74.
    return (vz + std::sqrt(vz * vz + 2.0f * gravity * z0)) / gravity;
}

struct Pos {
    float x, y;
};

Pos bitAt(const Bit& b, float t) {
    // Time is clamped to the landing, so a landed bit stays where it touched down, and height
    // never goes below the floor.
    float s = std::min(t, b.land);
    float z = std::max(0.0f, b.z0 + b.vz * s - 0.5f * gravity * s * s);
    // Height is drawn as an upward offset from the bit's ground position.
    return {pointX + b.vx * s, pointY + b.vy * s - z};
}

Pos bitRest(const Bit& b) {
    // Ground position at landing, height zero: where the bit lies once t reaches b.land.
    return {pointX + b.vx * b.land, pointY + b.vy * b.land};
}

struct BurstStyle {
    int countMin, countMax;
    float spread;             // radians around the variant's direction
    float speedMin, speedMax; // ground speed
    float zMin, zMax;         // start height
    float upMin, upMax;       // upward speed
    float reachX, reachY;     // the settled bits stay within this box around the cell point
};

std::vector<Bit> makeBurst(ArtRandom& rng, const BurstStyle& s, float direction) {
    // Bits are value-initialised here, then every field is filled in the loop.
    std::vector<Bit> bits(static_cast<size_t>(rng.range(s.countMin, s.countMax)));
    for (Bit& b : bits) {
        // Angles spread evenly up to half of `spread` either side of the direction.
        float a = direction + (rng.unit() - 0.5f) * s.spread;
        float speed = s.speedMin + rng.unit() * (s.speedMax - s.speedMin);
        b.z0 = s.zMin + rng.unit() * (s.zMax - s.zMin);
        b.vz = s.upMin + rng.unit() * (s.upMax - s.upMin);
        // Landing depends only on start height and upward speed, so squeezing the ground speed
        // below leaves it unchanged.
        b.land = landingTime(b.z0, b.vz);
        b.vx = std::cos(a) * speed;
        // Ground y movement is halved to foreshorten the floor plane.
        b.vy = std::sin(a) * speed * 0.5f;
        // Keep the resting place inside the frame's floor area.
        float restX = std::fabs(b.vx * b.land), restY = std::fabs(b.vy * b.land);
        float squeeze =
            std::min({1.0f, s.reachX / std::max(restX, 0.01f), s.reachY / std::max(restY, 0.01f)});
        b.vx *= squeeze;
        b.vy *= squeeze;
        b.life = 2.0f;
        // Size 2 when range(0, 2) returns 0, otherwise size 1.
        b.size = rng.range(0, 2) == 0 ? 2 : 1;
        b.tone = rng.unit();
        // Spin falls in 0 to pi.
        b.spin = rng.unit() * pi;
    }
    return bits;
}

int ix(float v) {
    return static_cast<int>(std::floor(v));
}

// Whether a pixel of a cloud with coverage `level` is set: clumps of noise, not a screen door.
bool cloudy(int x, int y, float level, int seed) {
    // The threshold mixes smooth noise with a Bayer pattern; a higher level sets more pixels,
    // clumped by the noise.
    return level > 0.65f * smooth(static_cast<float>(x) / 2.2f, static_cast<float>(y) / 2.2f, seed) +
                       0.35f * bayer(x, y);
}

// --- blood -----------------------------------------------------------------------------------

struct Pool {
    // Offset of a pool oval from the cell point and its half-axes at full growth.
    float dx, dy, rx, ry;
};

void drawBlood(const std::vector<Bit>& bits, const std::vector<Pool>& pool, float t, bool last) {
    Ramp r = pal::blood();
    // The pool spreads from the point where most of the blood falls.
    float grow = std::clamp((t - 0.15f) / 0.7f, 0.0f, 1.0f);
    if (grow > 0.0f) {
        for (const Pool& p : pool)
            oval(pointX + p.dx, pointY + p.dy, p.rx * grow + 0.8f, p.ry * grow + 0.6f, r[0]);
        for (const Pool& p : pool)
            oval(pointX + p.dx, pointY + p.dy, p.rx * grow, p.ry * grow, r[1]);
        for (const Pool& p : pool)
            oval(pointX + p.dx - 0.5f, pointY + p.dy - 0.3f, p.rx * grow * 0.55f, p.ry * grow * 0.45f, r[2]);
        // The extra highlight pixel is drawn only in the settled frame, on the first pool oval.
        if (last && !pool.empty())
            dot(ix(pointX + pool[0].dx - pool[0].rx * 0.4f), ix(pointY + pool[0].dy - 0.6f), r[4]);
    }
    // Landed drops are drawn before flying ones, so drops still in the air stay on top.
    for (const Bit& b : bits) {
        if (t < b.land) continue;
        Pos p = bitRest(b);
        ALLEGRO_COLOR c = b.tone < 0.5f ? r[1] : r[2];
        dot(ix(p.x), ix(p.y), c);
        // Fast drops smear away from the wound.
        float speed = std::sqrt(b.vx * b.vx + b.vy * b.vy);
        // The smear pixel steps 1.5 px along x but 1 px along y, matching the flattened floor.
        if (speed > 9.0f) dot(ix(p.x + b.vx / speed * 1.5f), ix(p.y + b.vy / speed), r[1]);
        if (b.size == 2) {
            // A clot lands with a small splash.
            dot(ix(p.x) + 1, ix(p.y), c);
            dot(ix(p.x) - 1, ix(p.y), r[1]);
            dot(ix(p.x), ix(p.y) - 1, r[1]);
        }
    }
    for (const Bit& b : bits) {
        if (t >= b.land) continue;
        Pos p = bitAt(b, t);
        ALLEGRO_COLOR c = b.tone < 0.3f ? r[2] : (b.tone < 0.85f ? r[3] : r[4]);
        dot(ix(p.x), ix(p.y), c);
        if (b.size == 2) {
            dot(ix(p.x) + 1, ix(p.y), r[2]);
            dot(ix(p.x), ix(p.y) + 1, r[2]);
            dot(ix(p.x) + 1, ix(p.y) + 1, r[1]);
        }
    }
    // The first frames show the burst at the wound.
    if (t < 0.3f) {
        // The first bit's position at time 0 gives the wound's height; this needs at least one
        // bit.
        Pos o = bitAt(bits.front(), 0.0f);
        // k shrinks the burst from 1 at t = 0 to 0 at t = 0.3; frame 1 gets about 0.58.
        float k = 1.0f - t / 0.3f;
        oval(pointX, o.y + (pointY - o.y) * 0.1f, 1.5f + 2.0f * k, 1.0f + 1.5f * k, r[3]);
        dot(ix(pointX) - 1, ix(o.y) - 1, r[4]);
    }
}

// --- glass, wood, plaster, sparks --------------------------------------------------------------

void drawShards(const std::vector<Bit>& bits, float t, int frameNo) {
    Ramp r = pal::glass();
    for (const Bit& b : bits) {
        if (t < b.land) continue;
        Pos p = bitRest(b);
        ALLEGRO_COLOR c = b.tone < 0.25f ? r[1] : (b.tone < 0.8f ? r[2] : r[3]);
        dot(ix(p.x), ix(p.y), c);
        // Spin below 1.5 puts the second pixel to the right, otherwise to the left.
        if (b.size == 2) dot(ix(p.x) + (b.spin < 1.5f ? 1 : -1), ix(p.y), r[1]);
    }
    for (const Bit& b : bits) {
        if (t >= b.land) continue;
        Pos p = bitAt(b, t);
        // Shards tumble: their glint comes and goes from frame to frame.
        bool glint = ((frameNo + static_cast<int>(b.tone * 7.0f)) % 3) == 0;
        dot(ix(p.x), ix(p.y), glint ? r[3] : r[2]);
        // dx flips each frame, moving the second pixel between below and right of the first, which
        // reads as tumbling.
        int dx = (frameNo + static_cast<int>(b.spin * 3.0f)) % 2 == 0 ? 1 : 0;
        dot(ix(p.x) + dx, ix(p.y) + 1 - dx, r[1]);
        if (b.size == 2) dot(ix(p.x) - dx, ix(p.y) - 1 + dx, r[2]);
    }
    // The white flash shows only in frame 1 (t = 0.125).
    if (t < 0.25f) {
        // The pane bursts with a flash of white.
        Pos o = bitAt(bits.front(), 0.0f);
        // A seven-pixel cross centred at the wound height, brightest at its centre.
        for (int k = -3; k <= 3; ++k) {
            dot(ix(pointX) + k, ix(o.y), r[k == 0 ? 3 : 2]);
            dot(ix(pointX), ix(o.y) + k, r[k == 0 ? 3 : 2]);
        }
    }
}

// Lays `length` pixels along the angle, halving the y step to match the flattened floor.
void splinter(float x, float y, float angle, int length, ALLEGRO_COLOR c) {
    for (int k = 0; k < length; ++k)
        dot(ix(x + std::cos(angle) * static_cast<float>(k)),
            ix(y + std::sin(angle) * static_cast<float>(k) * 0.5f), c);
}

void drawSplinters(const std::vector<Bit>& bits, float t, int frameNo) {
    Ramp r = pal::wood();
    for (const Bit& b : bits) {
        if (t < b.land) continue;
        Pos p = bitRest(b);
        // Landed bits with tone under 0.35 are a single sawdust pixel; the rest lie as splinters
        // of size + 1 pixels.
        if (b.tone < 0.35f)
            dot(ix(p.x), ix(p.y), r[3]); // sawdust
        else
            splinter(p.x, p.y, b.spin, b.size + 1, b.tone < 0.7f ? r[1] : r[2]);
    }
    for (const Bit& b : bits) {
        if (t >= b.land) continue;
        Pos p = bitAt(b, t);
        // Flying splinters turn 1.1 radians per frame on top of their own spin.
        splinter(p.x, p.y, b.spin + static_cast<float>(frameNo) * 1.1f, b.size + 1,
                 b.tone < 0.5f ? r[2] : r[3]);
    }
}

void drawRubble(const std::vector<Bit>& bits, float t, int variant) {
    Ramp r = pal::plaster();
    // Dust puff: grows, thins out and settles as a faint patch.
    if (t < 0.75f) {
        float k = t / 0.75f;
        // The cloud sinks from 6 px to 2 px above the cell point while it widens from 3 to 11 px
        // and thins to nothing.
        float cx = pointX, cy = pointY - 6.0f + 4.0f * k;
        float rx = 3.0f + 8.0f * k, ry = 2.0f + 4.0f * k;
        float density = 0.85f * (1.0f - k);
        for (int y = ix(cy - ry); y <= ix(cy + ry); ++y)
            for (int x = ix(cx - rx); x <= ix(cx + rx); ++x) {
                float u = (static_cast<float>(x) + 0.5f - cx) / rx,
                      v = (static_cast<float>(y) + 0.5f - cy) / ry;
                float d = u * u + v * v;
                // Coverage also falls towards the cloud's rim; the variant number seeds the noise
                // so rows differ.
                if (d <= 1.0f && cloudy(x, y, density * (1.0f - 0.5f * d), variant))
                    dot(x, y, d < 0.4f ? r[3] : r[2]);
            }
    }
    for (const Bit& b : bits) {
        if (t < b.land) continue;
        Pos p = bitRest(b);
        dot(ix(p.x), ix(p.y), b.tone < 0.4f ? r[1] : r[2]);
        if (b.size == 2) {
            dot(ix(p.x) + 1, ix(p.y), r[0]);
            dot(ix(p.x), ix(p.y) - 1, r[3]);
        }
    }
    for (const Bit& b : bits) {
        if (t >= b.land) continue;
        Pos p = bitAt(b, t);
        dot(ix(p.x), ix(p.y), b.tone < 0.5f ? r[2] : r[3]);
        if (b.size == 2) {
            dot(ix(p.x) + 1, ix(p.y), r[1]);
            dot(ix(p.x), ix(p.y) + 1, r[1]);
            dot(ix(p.x) + 1, ix(p.y) + 1, r[0]);
        }
    }
}

void drawSparks(const std::vector<Bit>& bits, float t) {
    Ramp f = pal::fire();
    ALLEGRO_COLOR soot = rgb(46, 40, 36), sootLight = rgb(70, 62, 54);
    // Soot where the sparks struck, then scorch specks where the embers died.
    if (t > 0.1f) {
        dot(ix(pointX), ix(pointY) - 8, soot);
        dot(ix(pointX) - 1, ix(pointY) - 7, sootLight);
    }
    for (const Bit& b : bits) {
        // A spark ends when it lands or burns out, whichever is sooner; on the sparks sheet life
        // is 0.25 to 0.85.
        float end = std::min(b.land, b.life);
        // Only sparks with tone up to 0.55 leave a speck, and only once they have ended.
        if (t < end || b.tone > 0.55f) continue;
        Pos p = bitAt(b, end);
        // The speck uses the ground y at the end time, without the height, so embers that die in
        // the air mark the floor under them.
        dot(ix(p.x), ix(pointY + b.vy * end), b.tone < 0.25f ? soot : sootLight);
    }
    for (const Bit& b : bits) {
        float end = std::min(b.land, b.life);
        if (t >= end) continue;
        // The trail runs from where the spark was 0.09 time units earlier to where it is now.
        Pos now = bitAt(b, t), before = bitAt(b, std::max(0.0f, t - 0.09f));
        // age is how far the spark is through its own flight, 0 to 1, and picks head and tail
        // colours.
        float age = t / end;
        ALLEGRO_COLOR head = age < 0.4f ? f[6] : (age < 0.75f ? f[5] : f[4]);
        ALLEGRO_COLOR tail = age < 0.5f ? f[4] : f[3];
        // Steps follow the larger axis distance, so the trail is one pixel per step with no gaps.
        int steps = std::max(1, ix(std::max(std::fabs(now.x - before.x), std::fabs(now.y - before.y))));
        for (int k = 0; k <= steps; ++k) {
            float u = static_cast<float>(k) / static_cast<float>(steps);
            dot(ix(before.x + (now.x - before.x) * u), ix(before.y + (now.y - before.y) * u),
                k == steps ? head : tail);
        }
    }
    // The flash shows in frame 1 only.
    if (t < 0.2f) {
        // Flash at the struck point.
        Pos o = bitAt(bits.front(), 0.0f);
        oval(pointX, o.y, 2.5f, 2.0f, f[5]);
        dot(ix(pointX), ix(o.y), f[6]);
        for (int k = 3; k <= 4; ++k) {
            dot(ix(pointX) + k, ix(o.y), f[4]);
            dot(ix(pointX) - k, ix(o.y), f[4]);
            dot(ix(pointX), ix(o.y) - k + 1, f[4]);
        }
    }
}

enum class Debris { Blood, Glass, Wood, Grey, Sparks };

struct DebrisSheet {
    const char* file;
    Debris kind;
    // Row 0 counts here but is never drawn, so a sheet with 11 rows has 10 variants.
    int rows; // variant rows, row 0 blank included
    BurstStyle style;
};

bool makeDebrisSheet(const DataContext& ctx, const DebrisSheet& d, uint32_t seed) {
    const int columns = 9, last = columns - 1;
    // Nine 32 px columns and one 32 px row per variant, row 0 included.
    ALLEGRO_BITMAP* sheet = beginSheet(32 * columns, 32 * d.rows);
    ArtRandom rng(seed);
    for (int v = 1; v < d.rows; ++v) {
        // Stepping 2.4 radians per row plus a random part points neighbouring variants in quite
        // different directions.
        float direction = static_cast<float>(v) * 2.4f + rng.unit();
        std::vector<Bit> bits = makeBurst(rng, d.style, direction);
        // Spark lives are drawn from the shared generator after each burst, so every value that
        // follows, including the pools, depends on this step.
        if (d.kind == Debris::Sparks)
            for (Bit& b : bits)
                b.life = 0.25f + rng.unit() * 0.6f;
        // Pools are made for every sheet kind and draw on the generator each time, though only
        // blood uses them; dropping this would change the other sheets' later variants.
        std::vector<Pool> pool;
        int pools = rng.range(2, 4);
        // The pool size cycles with the row: for v = 3 the first oval is 5.2 by 2.84 and each
        // later one is a quarter of big narrower.
        float big = 2.5f + static_cast<float>(v % 4) * 0.9f;
        for (int k = 0; k < pools; ++k)
            pool.push_back({std::cos(direction) * static_cast<float>(k) * 2.2f + (rng.unit() - 0.5f) * 2.0f,
                            std::sin(direction) * static_cast<float>(k) * 0.8f,
                            big * (1.0f - 0.25f * static_cast<float>(k)), 0.5f + big * 0.45f});
        for (int f = 1; f < columns; ++f) {
            cell(f, v, 32, 32);
            // Columns 1 to 8 give t = 0.125 to 1, so the last column shows every bit at rest.
            float t = static_cast<float>(f) / static_cast<float>(last);
            switch (d.kind) {
            case Debris::Blood:
                drawBlood(bits, pool, t, f == last);
                break;
            case Debris::Glass:
                drawShards(bits, t, f);
                break;
            case Debris::Wood:
                drawSplinters(bits, t, f);
                break;
            case Debris::Grey:
                drawRubble(bits, t, v);
                break;
            case Debris::Sparks:
                drawSparks(bits, t);
                break;
            }
        }
    }
    return saveSheet(ctx, d.file, sheet);
}

// --- muzzle flashes ----------------------------------------------------------------------------

void smokePuff(float cx, float cy, float radius, float density, int seed) {
    Ramp s = pal::smoke();
    for (int y = ix(cy - radius); y <= ix(cy + radius); ++y)
        for (int x = ix(cx - radius); x <= ix(cx + radius); ++x) {
            float u = (static_cast<float>(x) + 0.5f - cx) / radius,
                  v = (static_cast<float>(y) + 0.5f - cy) / radius;
            float d = u * u + v * v;
            // Only pixels inside the circle of the given radius are tested.
            if (d > 1.0f) continue;
            // Coverage falls towards the rim; pixels in the upper part of the puff take the
            // lightest shade.
            if (cloudy(x, y, density * (1.0f - 0.6f * d), seed))
                dot(x, y, v < -0.2f ? s[4] : (d < 0.5f ? s[3] : s[2]));
        }
}

struct Casing {
    Bit flight;
    bool shell; // shotgun shell, else a pistol casing
};

void drawCasing(const Casing& c, float t, int frameNo) {
    Ramp b = pal::brass();
    ALLEGRO_COLOR red = rgb(178, 34, 30), redDark = rgb(110, 20, 22);
    Pos p = bitAt(c.flight, t);
    bool resting = t >= c.flight.land;
    // A flying casing alternates upright and flat on odd and even frames; once landed it lies
    // flat.
    bool upright = !resting && frameNo % 2 == 1;
    int x = ix(p.x), y = ix(p.y);
    if (c.shell) {
        if (upright) {
            dot(x, y - 2, red);
            dot(x + 1, y - 2, red);
            dot(x, y - 1, redDark);
            dot(x + 1, y - 1, red);
            dot(x, y, b[2]);
            dot(x + 1, y, b[1]);
        } else {
            dot(x - 1, y, b[2]);
            dot(x, y, red);
            dot(x + 1, y, red);
            dot(x - 1, y + 1, b[1]);
            dot(x, y + 1, redDark);
            dot(x + 1, y + 1, redDark);
        }
    } else if (upright) {
        dot(x, y - 1, b[3]);
        dot(x, y, b[1]);
    } else {
        dot(x, y, b[3]);
        dot(x + 1, y, b[2]);
        dot(x, y + 1, b[0]);
        dot(x + 1, y + 1, b[0]);
    }
}

bool makeFlashSheet(const DataContext& ctx, const char* file, bool shotgun, uint32_t seed) {
    // Twelve columns give t = f / 11; rows 1 to 6 are variants.
    const int columns = 12, rows = 7, last = columns - 1;
    ALLEGRO_BITMAP* sheet = beginSheet(32 * columns, 32 * rows);
    ArtRandom rng(seed);
    // The muzzle sits 10 px above the cell point, which is also the casing's start height.
    const float gunY = 17.0f;
    for (int v = 1; v < rows; ++v) {
        // Handguns get 4, 6 or 8 spikes by v % 3, shotguns 5, 6 or 7.
        int spikes = (shotgun ? 5 : 4) + v % 3 * (shotgun ? 1 : 2);
        float turn = rng.unit() * pi;
        // Casings fly to the left on odd rows and to the right on even rows.
        float side = v % 2 == 0 ? 1.0f : -1.0f;
        Casing casing;
        casing.shell = shotgun;
        casing.flight.z0 = pointY - gunY;
        casing.flight.vz = 28.0f + rng.unit() * 10.0f;
        // With the lowest upward speed, 28, the casing lands at about 0.88, between frames 9 and
        // 10.
        casing.flight.land = landingTime(casing.flight.z0, casing.flight.vz);
        casing.flight.vx = side * (8.0f + rng.unit() * 5.0f);
        casing.flight.vy = (rng.unit() - 0.5f) * 6.0f;
        casing.flight.life = 2.0f;
        float driftX = (rng.unit() - 0.5f) * 6.0f;
        for (int f = 1; f < columns; ++f) {
            cell(f, v, 32, 32);
            float t = static_cast<float>(f) / static_cast<float>(last);
            // Smoke from the muzzle drifts up and thins out.
            if (f >= 2 && f < last) {
                float k = static_cast<float>(f - 2) / static_cast<float>(last - 2);
                int puffs = shotgun ? 3 : 2;
                for (int p = 0; p < puffs; ++p) {
                    // Puffs are spaced 4 px apart and centred on the muzzle: -4, 0 and 4 for
                    // three, -2 and 2 for two.
                    float spread = (static_cast<float>(p) - static_cast<float>(puffs - 1) * 0.5f) * 4.0f;
                    smokePuff(pointX + spread + driftX * k,
                              gunY - 2.0f - 9.0f * k - static_cast<float>(p % 2),
                              (shotgun ? 3.0f : 2.2f) + 3.0f * k, 0.9f * (1.0f - k), v * 7 + p);
                }
            }
            // Frame 1 has the full flash, frame 2 a smaller star turned 0.4 radians, frame 3 only
            // a glowing dot.
            if (f == 1) starburst(pointX, gunY, shotgun ? 12.0f : 8.5f, spikes, turn);
            if (f == 2) starburst(pointX, gunY, shotgun ? 7.0f : 5.0f, spikes, turn + 0.4f);
            if (f == 3) {
                oval(pointX, gunY, shotgun ? 2.0f : 1.5f, shotgun ? 1.5f : 1.2f, pal::fire()[4]);
                dot(ix(pointX), ix(gunY), pal::fire()[6]);
            }
            // The casing is drawn after smoke and flash, so it shows on top in every frame.
            drawCasing(casing, t, f);
        }
    }
    return saveSheet(ctx, file, sheet);
}

} // namespace

bool generateSplatterSheets(const DataContext& ctx) {
    //                       count   spread speed      start z     upward      reach
    const BurstStyle blood{14, 22, 2.4f, 6.0f, 19.0f, 8.0f, 14.0f, 4.0f, 18.0f, 12.0f, 4.0f};
    const BurstStyle glass{14, 22, 6.3f, 8.0f, 22.0f, 6.0f, 14.0f, 6.0f, 24.0f, 13.0f, 4.0f};
    const BurstStyle wood{12, 18, 6.3f, 7.0f, 20.0f, 4.0f, 10.0f, 8.0f, 26.0f, 12.0f, 4.0f};
    const BurstStyle grey{12, 18, 6.3f, 5.0f, 18.0f, 4.0f, 12.0f, 4.0f, 20.0f, 11.0f, 4.0f};
    const BurstStyle sparks{9, 14, 6.3f, 18.0f, 34.0f, 6.0f, 14.0f, 10.0f, 34.0f, 13.0f, 4.0f};
    const DebrisSheet sheets[] = {
        {"splatter-wood.png", Debris::Wood, 11, wood},    {"splatter-grey.png", Debris::Grey, 11, grey},
        {"splatter-glass.png", Debris::Glass, 11, glass}, {"splatter-sparks.png", Debris::Sparks, 10, sparks},
        {"splatter-blood.png", Debris::Blood, 11, blood},
    };
    // Seeds run 4101 to 4105 in array order, so reordering the sheets changes each sheet's art.
    uint32_t seed = 4101;
    for (const DebrisSheet& d : sheets)
        if (!makeDebrisSheet(ctx, d, seed++)) return false;
    // The shotgun sheet is made only if the handgun sheet was saved.
    return makeFlashSheet(ctx, "splatter-handgun.png", false, 77) &&
           makeFlashSheet(ctx, "splatter-shotgun.png", true, 78);
}
