#pragma once
// A small synthesiser for the game's sounds: mono float buffers, oscillators, filters,
// envelopes, mixing and an Ogg Vorbis writer. Everything is deterministic: no clock, and every
// random value comes from a SynthRandom seeded by the caller.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

constexpr int FX_RATE = 22050; // effects and music: mono at 22.05 kHz
constexpr float PI_F = 3.14159265358979f;
constexpr float TWO_PI_F = 6.28318530717959f;

using Buffer = std::vector<float>;

inline int samplesFor(float seconds) {
    return static_cast<int>(seconds * static_cast<float>(FX_RATE));
}
inline float secondsAt(int i) {
    return static_cast<float>(i) / static_cast<float>(FX_RATE);
}
// Frequency of a note: 69 = A4 = 440 Hz.
inline float noteHz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

// xorshift32; the same seed always gives the same sound.
struct SynthRandom {
    uint32_t state;
    explicit SynthRandom(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {
        for (int i = 0; i < 4; ++i)
            next();
    }
    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    float unit() { return static_cast<float>(next() >> 8) / 16777216.0f; } // 0 .. <1
    float range(float a, float b) { return a + (b - a) * unit(); }
    float noise() { return unit() * 2.0f - 1.0f; } // white, -1 .. 1
    int pick(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
};

// A seed from a text, so each file has its own random stream.
uint32_t seedOf(const std::string& text);

// Phase-accumulating oscillator; call one wave function per sample.
struct Osc {
    double phase = 0.0; // 0 .. 1
    float advance(float hz) {
        float p = static_cast<float>(phase);
        phase += static_cast<double>(hz) / FX_RATE;
        phase -= std::floor(phase);
        return p;
    }
    float sine(float hz) { return std::sin(TWO_PI_F * advance(hz)); }
    float saw(float hz) { return 2.0f * advance(hz) - 1.0f; }
    float square(float hz, float duty = 0.5f) { return advance(hz) < duty ? 1.0f : -1.0f; }
    float tri(float hz) {
        float p = advance(hz);
        return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
    }
};

// State-variable filter (trapezoidal, stable at any cutoff below Nyquist).
struct Svf {
    float ic1 = 0.0f, ic2 = 0.0f;
    float low = 0.0f, band = 0.0f, high = 0.0f;
    float lastHz = -1.0f, lastQ = -1.0f, g = 0.0f, k = 1.0f, a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
    void process(float x, float hz, float q);
    float lp(float x, float hz, float q = 0.707f) { return process(x, hz, q), low; }
    float bp(float x, float hz, float q = 2.0f) { return process(x, hz, q), band; }
    float hp(float x, float hz, float q = 0.707f) { return process(x, hz, q), high; }
};

// One-pole smoothing low pass.
struct OnePole {
    float z = 0.0f;
    float lp(float x, float hz) {
        float a = 1.0f - std::exp(-TWO_PI_F * hz / FX_RATE);
        z += a * (x - z);
        return z;
    }
};

// Envelopes, t in seconds.
inline float expDecay(float t, float tau) {
    return t < 0.0f ? 0.0f : std::exp(-t / tau);
}
// Linear attack, then exponential decay.
inline float hit(float t, float attack, float tau) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}
// Attack, hold at 1 until `release` starts, then a linear release; 0 after.
float ahr(float t, float attack, float releaseAt, float release);
// Smooth ramp from a to b over t in 0..1.
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float clamp01(float t) {
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}
inline float softClip(float x) {
    return std::tanh(x);
}

// Fills `seconds` of sound, one sample at a time: f(t in seconds).
template <class F> Buffer render(float seconds, F f) {
    Buffer b(samplesFor(seconds));
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = f(secondsAt(static_cast<int>(i)));
    return b;
}

// Buffer helpers.
void mixInto(Buffer& dst, const Buffer& src, int offset, float gain);
void normalize(Buffer& b, float peak);
void fadeEdges(Buffer& b, float inSeconds, float outSeconds);
// Simple feedback echo (a room): delays in seconds, feedback below 1.
void addEcho(Buffer& b, float delay, float feedback, float wet);
// A seamless loop of `loopLen` samples: the material after it is cross-faded into the start.
Buffer makeLoop(const Buffer& raw, int loopLen);
// Adds the material past `loopLen` onto the start (for tails of notes that ring over the loop end).
Buffer wrapTail(const Buffer& raw, int loopLen);

// Low-passes the whole buffer as a loop (the filter starts in the state the end leaves it in, so
// loops stay seamless) and keeps the peak at or below `peak`: a low-rate Vorbis stream rings and
// overshoots on content near its cut-off, which would clip when decoded.
void prepareForCodec(Buffer& b, float cutoffHz, float peak);

// Writes mono PCM as Ogg Vorbis (quality -0.1 .. 1). False on failure.
bool writeOgg(const std::string& path, const Buffer& pcm, float quality, uint32_t serial);
