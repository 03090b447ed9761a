// The blast strip "explosion01.png" (11 frames of 80 by 102 standing on their bottom centre) and
// the flame strips "fire01.png" (a burning cell: 34 frames of 20 by 20 that loop seamlessly) and
// "fire02.png" (one flamethrower flame's life: 28 frames of 16 by 32).
#include <algorithm>
#include <cmath>
#include <vector>

#include "EffectArt.h"

using namespace fx;

namespace {

const float pi = 3.14159265f;

int ix(float v) {
    return static_cast<int>(std::floor(v));
}

// A ball of burning gas in the blast: born at `birth`, growing and rising, cooling as it ages.
struct Puff {
    float x, h;        // centre: offset from the middle, height above the ground
    float r0, grow;    // radius at birth and the growth on top of it
    float birth, rise; // time of birth, rise per unit time
    float heat, cool;  // heat at birth and how fast it cools
};

std::vector<Puff> blastPuffs() {
    ArtRandom rng(9001);
    std::vector<Puff> puffs;
    puffs.push_back({0.0f, 4.0f, 11.0f, 21.0f, 0.0f, 36.0f, 1.2f, 0.95f}); // the core
    for (int k = 0; k < 6; ++k) {
        float side = (k % 2 == 0 ? -1.0f : 1.0f) * (6.0f + rng.unit() * 14.0f);
        puffs.push_back({side, 3.0f + rng.unit() * 6.0f, 5.0f + rng.unit() * 3.0f, 7.0f + rng.unit() * 5.0f,
                         0.02f + rng.unit() * 0.12f, 14.0f + rng.unit() * 24.0f, 1.0f,
                         1.3f + rng.unit() * 0.6f});
    }
    for (int k = 0; k < 5; ++k) { // the rolling cap
        float side = (static_cast<float>(k) - 2.0f) * 9.0f + (rng.unit() - 0.5f) * 4.0f;
        puffs.push_back({side, 30.0f + rng.unit() * 8.0f, 4.0f, 8.0f + rng.unit() * 4.0f,
                         0.18f + rng.unit() * 0.12f, 30.0f + rng.unit() * 16.0f, 0.9f,
                         1.5f + rng.unit() * 0.5f});
    }
    return puffs;
}

struct Chunk {
    float vx, vy; // pixels per unit time; gravity pulls them back
    bool spark;
};

void blastFrame(int f, const std::vector<Puff>& puffs, const std::vector<Chunk>& chunks) {
    Ramp fire = pal::fire(), smoke = pal::smoke();
    const float t = static_cast<float>(f) / 10.0f;
    const float groundY = 102.0f, midX = 40.0f;
    if (f == 0) {
        starburst(midX, groundY - 12.0f, 26.0f, 8, 0.2f, 1.6f);
        oval(midX, groundY - 10.0f, 8.0f, 7.0f, fire[6]);
        return;
    }
    float fade = t < 0.55f ? 1.0f : 1.0f - (t - 0.55f) / 0.45f * 0.85f;
    for (int y = 0; y < 102; ++y)
        for (int x = 0; x < 80; ++x) {
            float wx = static_cast<float>(x) + 0.5f - midX, wy = groundY - (static_cast<float>(y) + 0.5f);
            float density = 0.0f, heat = 0.0f;
            for (const Puff& p : puffs) {
                if (t < p.birth) continue;
                float age = t - p.birth;
                float grown = 1.0f - std::pow(1.0f - std::min(age * 1.6f, 1.0f), 2.0f);
                float r = p.r0 + p.grow * grown;
                float ph = std::max(p.h + p.rise * age + 26.0f * age * age, r * 0.45f);
                float dx = wx - p.x, dy = (wy - ph) * 1.1f;
                float d = std::sqrt(dx * dx + dy * dy) / r;
                if (d >= 1.0f) continue;
                float w = 1.0f - d;
                density = std::max(density, w);
                heat = std::max(heat, std::sqrt(w) * p.heat * std::max(0.0f, 1.0f - age * p.cool));
            }
            float n = smooth(static_cast<float>(x) / 5.0f, static_cast<float>(y) / 5.0f + t * 6.0f, 41);
            float n2 = smooth(static_cast<float>(x) / 2.0f, static_cast<float>(y) / 2.0f, 43);
            if (density <= 0.0f) continue;
            float edge = std::min(1.0f, density * 4.0f);
            float d = density * fade + ((n - 0.5f) * 0.35f + (n2 - 0.5f) * 0.12f) * edge;
            if (d < 0.1f) continue;
            float temp = heat + (n - 0.5f) * 0.3f;
            if (temp > 0.2f)
                dot(x, y, ramp(fire, 0.18f + (temp - 0.2f) * 1.05f, x, y));
            else
                dot(x, y,
                    ramp(smoke, 0.15f + 0.45f * density + 0.35f * (wy / 102.0f) + (n2 - 0.5f) * 0.3f, x, y));
        }
    // The shock ring runs along the floor in the first frames.
    if (f <= 4) {
        float rx = 12.0f + 7.0f * static_cast<float>(f);
        ALLEGRO_COLOR dust = f < 3 ? rgb(214, 196, 160) : rgb(150, 138, 120);
        for (int x = 0; x < 80; ++x)
            for (int y = 88; y < 102; ++y) {
                float u = (static_cast<float>(x) + 0.5f - midX) / rx,
                      v = (static_cast<float>(y) + 0.5f - 97.0f) / (rx * 0.22f);
                float d = u * u + v * v;
                if (d <= 1.0f && d >= 0.72f && v > -0.2f &&
                    dither(x, y, 1.0f - static_cast<float>(f) * 0.15f))
                    dot(x, y, dust);
            }
    }
    // Debris and sparks thrown out of the blast.
    if (f >= 2 && f <= 7)
        for (const Chunk& c : chunks) {
            float x = midX + c.vx * t, y = groundY - 8.0f - (c.vy * t - 160.0f * t * t);
            if (y > groundY - 1.0f) continue;
            if (c.spark) {
                dot(ix(x), ix(y), fire[6]);
                dot(ix(x - c.vx * 0.02f), ix(y + (c.vy - 320.0f * t) * 0.02f), fire[4]);
            } else {
                box(ix(x), ix(y), 2, 2, rgb(40, 30, 28));
                dot(ix(x), ix(y), rgb(96, 80, 70));
            }
        }
}

void makeExplosion(const DataContext& ctx, bool& ok) {
    ALLEGRO_BITMAP* sheet = beginSheet(880, 102);
    std::vector<Puff> puffs = blastPuffs();
    std::vector<Chunk> chunks;
    ArtRandom rng(77);
    for (int k = 0; k < 10; ++k) {
        float a = pi * (0.15f + 0.7f * rng.unit());
        float speed = 60.0f + rng.unit() * 60.0f;
        chunks.push_back({std::cos(a) * speed * 0.9f, std::sin(a) * speed, k % 3 == 0});
    }
    for (int f = 0; f < 11; ++f) {
        region(80 * f, 0, 80, 102);
        blastFrame(f, puffs, chunks);
    }
    ok = saveSheet(ctx, "explosion01.png", sheet) && ok;
}

// A flame standing on the cell point; t runs 0..1 over the loop and every moving part repeats
// whole numbers of times per loop, so the last frame leads back into the first.
void cellFlame(float t) {
    Ramp fire = pal::fire();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            float h = (20.0f - (static_cast<float>(y) + 0.5f)) / 18.0f; // 0 at the floor, 1 near the top
            float sway = 1.4f * h * std::sin(2.0f * pi * (2.0f * t + h * 0.8f));
            float width = 0.5f + 7.0f * std::pow(std::max(0.0f, 1.0f - h), 0.9f);
            float base = 1.0f - std::fabs(static_cast<float>(x) + 0.5f - 10.0f - sway) / width;
            if (base <= 0.0f) continue;
            float n = 0.65f * smooth(static_cast<float>(x) / 2.5f, static_cast<float>(y) / 2.5f + t * 16.0f,
                                     51, 0, 16) +
                      0.35f * smooth(static_cast<float>(x) / 1.5f, static_cast<float>(y) / 1.5f + t * 32.0f,
                                     52, 0, 32);
            float v = base * 0.7f + (1.0f - h) * 0.5f - (0.35f + 0.4f * h) * n;
            if (v < 0.2f) continue;
            int tone = v > 0.82f ? 6 : (v > 0.64f ? 5 : (v > 0.47f ? 4 : (v > 0.32f ? 3 : 2)));
            dot(x, y, fire[static_cast<size_t>(tone)]);
        }
    // Embers drifting up, twice per loop.
    for (int k = 0; k < 3; ++k) {
        float phase = std::fmod(2.0f * t + static_cast<float>(k) / 3.0f, 1.0f);
        float ex = 10.0f + 5.0f * std::sin(2.0f * pi * (t + static_cast<float>(k) * 0.37f)) * (0.4f + phase);
        float ey = 16.0f - phase * 17.0f;
        if (phase > 0.35f) dot(ix(ex), ix(ey), phase < 0.7f ? fire[5] : fire[3]);
    }
}

// One flamethrower flame from leaving the nozzle (white-hot, small) to burning out (smoke).
void jetFlame(float age) {
    Ramp fire = pal::fire(), smoke = pal::smoke();
    float r = 3.2f + 4.6f * std::sin(std::min(age * 1.3f, 1.0f) * pi * 0.5f) -
              1.5f * std::max(0.0f, age - 0.7f) / 0.3f;
    float cy = 20.0f - age * 7.0f;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x) {
            float dx = static_cast<float>(x) + 0.5f - 8.0f, dy = static_cast<float>(y) + 0.5f - cy;
            if (dy < 0.0f) dy *= 0.38f + 0.2f * age; // tongues lick upward
            float d = std::sqrt(dx * dx + dy * dy) / r;
            float n = smooth(static_cast<float>(x) / 2.2f, static_cast<float>(y) / 2.2f + age * 9.0f, 61);
            float v = 1.0f - d - (n - 0.5f) * 0.7f;
            if (v < 0.05f) continue;
            float temp = v * (1.25f - age * 1.05f) + 0.1f;
            if (temp > 0.22f)
                dot(x, y, ramp(fire, 0.15f + temp, x, y));
            else if (age > 0.45f)
                dot(x, y, ramp(smoke, 0.3f + v, x, y));
        }
}

} // namespace

bool generateBlastSheets(const DataContext& ctx) {
    bool ok = true;
    makeExplosion(ctx, ok);
    ALLEGRO_BITMAP* cellFire = beginSheet(680, 20);
    for (int f = 0; f < 34; ++f) {
        region(20 * f, 0, 20, 20);
        cellFlame(static_cast<float>(f) / 34.0f);
    }
    ok = saveSheet(ctx, "fire01.png", cellFire) && ok;
    ALLEGRO_BITMAP* jet = beginSheet(448, 32);
    for (int f = 0; f < 28; ++f) {
        region(16 * f, 0, 16, 32);
        jetFlame(static_cast<float>(f) / 27.0f);
    }
    return saveSheet(ctx, "fire02.png", jet) && ok;
}
