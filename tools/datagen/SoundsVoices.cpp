// Voices: a buzzing vocal source through three formant filters, in syllables. Zombies groan,
// mumble half-remembered office talk and gurgle when they die; people cry out when hurt.
#include <algorithm>

#include "SoundsLibrary.h"

namespace {

// Formant centre frequencies in Hz for one vowel; VOWELS is indexed by VowelId.
struct Vowel {
    float f1, f2, f3;
};
enum VowelId { V_A, V_E, V_I, V_O, V_U, V_UH, V_AE, V_ER, VOWEL_COUNT };
const Vowel VOWELS[VOWEL_COUNT] = {
    {730, 1090, 2440}, // a  (father)
    {530, 1840, 2480}, // e  (bed)
    {270, 2290, 3010}, // i  (see)
    {570, 840, 2410},  // o  (law)
    {300, 870, 2240},  // u  (boot)
    {640, 1190, 2390}, // uh (but)
    {660, 1720, 2410}, // ae (cat)
    {490, 1350, 1690}, // er (bird)
};

// How a syllable starts.
enum Onset { ON_NONE, ON_H, ON_S, ON_K, ON_B, ON_M, ON_SH };

// v0 and v1 index VOWELS, and the formants glide from v0 to v1 across the syllable. pitch and amp
// scale the voice for this syllable alone.
struct Syllable {
    float start, length; // seconds
    int v0, v1;          // vowel glide
    Onset onset;
    float pitch; // multiplier of the voice's pitch
    float amp;
};

// pitchFrom and pitchTo are interpolated over length, not per syllable, so one clip-wide glide
// runs under every syllable.
struct Voice {
    float pitchFrom = 100.0f, pitchTo = 100.0f; // Hz over the whole clip
    float formant = 1.0f;                       // formant scale: below 1 is a bigger throat
    float growl = 0.0f;                         // rough, sub-harmonic rasp 0..1
    float breath = 0.1f;                        // noise in the source
    float jitter = 0.02f;                       // pitch wobble
    float gurgle = 0.0f;                        // slow wet tremolo 0..1
    float length = 1.0f;
    std::vector<Syllable> syllables;
};

// Renders length seconds one sample at a time. The syllable covering t drives a sawtooth source,
// which a sub-octave can thicken and the growl can chop, plus breath noise, all fed through three
// band-pass formant filters. Every random draw comes from rng in sample order, so the same Voice
// and rng state give the same buffer. Where syllables overlap, the last one in the list wins.
Buffer renderVoice(const Voice& v, SynthRandom& rng) {
    int n = samplesFor(v.length);
    Buffer out(n, 0.0f);
    Osc src, sub, growlOsc, gurgleOsc;
    Svf f1, f2, f3, onsetFilter;
    OnePole jitterSmooth, growlSmooth;
    float growlHz = rng.range(25.0f, 45.0f);
    float gurgleHz = rng.range(7.0f, 13.0f);
    for (int i = 0; i < n; ++i) {
        float t = secondsAt(i);
        const Syllable* s = nullptr;
        for (const Syllable& c : v.syllables)
            if (t >= c.start && t < c.start + c.length) s = &c;
        if (!s) {
            // keep the filters ringing out between syllables
            out[i] = f1.bp(0.0f, f1.lastHz, f1.lastQ) + f2.bp(0.0f, f2.lastHz, f2.lastQ) * 0.55f;
            continue;
        }
        float u = (t - s->start) / s->length; // 0..1 inside the syllable
        float pitch = lerp(v.pitchFrom, v.pitchTo, t / v.length) * s->pitch;
        // Noise is smoothed at 30 Hz and scaled by 8*jitter. With jitter 0.02 the pitch moves by
        // at most 16 percent.
        pitch *= 1.0f + v.jitter * jitterSmooth.lp(rng.noise(), 30.0f) * 8.0f;
        float voiced = src.saw(pitch) + v.growl * 0.6f * sub.saw(pitch * 0.5f);
        // The square is smoothed at 200 Hz, so its 1 + term runs 0..2 and rasp runs from 1 down to
        // 1 - growl. At growl 1 the source is chopped nearly off at growlHz.
        float rasp = 1.0f - v.growl * 0.5f * (1.0f + growlSmooth.lp(growlOsc.square(growlHz), 200.0f));
        float source = voiced * rasp + rng.noise() * v.breath;
        const Vowel& a = VOWELS[s->v0];
        const Vowel& b = VOWELS[s->v1];
        // Smoothstep: u = 0.25 gives w = 0.15625 and u = 0.5 gives 0.5, so the vowel glide eases
        // in and out.
        float w = u * u * (3.0f - 2.0f * u);
        float F1 = lerp(a.f1, b.f1, w) * v.formant, F2 = lerp(a.f2, b.f2, w) * v.formant,
              F3 = lerp(a.f3, b.f3, w) * v.formant;
        // Q is centre frequency over bandwidth, so these Q values give fixed bandwidths of about
        // 90, 120 and 170 Hz whatever the vowel. The higher formants are mixed in quieter.
        float y = f1.bp(source, F1, F1 / 90.0f) * 1.0f + f2.bp(source, F2, F2 / 120.0f) * 0.55f +
                  f3.bp(source, F3, F3 / 170.0f) * 0.3f;
        // A 25 ms ramp in and a 60 ms ramp out at each syllable's edges keep syllables from
        // clicking.
        float env =
            std::min(1.0f, (t - s->start) / 0.025f) * std::min(1.0f, (s->start + s->length - t) / 0.06f);
        // With gurgle 0.4 the envelope swings between 0.6 and 1 at gurgleHz.
        if (v.gurgle > 0.0f) env *= 1.0f - v.gurgle * 0.5f * (1.0f + gurgleOsc.sine(gurgleHz));
        // the onset: a burst of noise or a closed-mouth hum before the vowel opens
        float ts = t - s->start, onset = 0.0f;
        // All onsets share onsetFilter, so its state carries over from one syllable's consonant
        // into the next. The onset is added outside env and open, so it sounds while the vowel is
        // still shut.
        switch (s->onset) {
        case ON_H:
            onset = onsetFilter.bp(rng.noise(), F2, 1.0f) * hit(ts, 0.01f, 0.05f) * 0.8f;
            break;
        case ON_S:
            onset = onsetFilter.hp(rng.noise(), 4500.0f) * ahr(ts, 0.01f, 0.07f, 0.03f) * 0.5f;
            break;
        case ON_SH:
            onset = onsetFilter.bp(rng.noise(), 2600.0f, 1.5f) * ahr(ts, 0.01f, 0.08f, 0.03f);
            break;
        case ON_K:
            onset = onsetFilter.bp(rng.noise(), 1800.0f, 1.2f) * hit(ts, 0.002f, 0.012f) * 1.5f;
            break;
        case ON_B:
            onset = onsetFilter.lp(rng.noise(), 300.0f) * hit(ts, 0.002f, 0.015f) * 2.0f;
            break;
        case ON_M:
            break;
        case ON_NONE:
            break;
        }
        float open = 1.0f;
        // The vowel stays shut while the consonant sounds. For S and SH it opens over 30 ms after
        // 70 ms, so ts = 0.085 gives 0.5. For K and B it opens over 20 ms after 15 ms.
        if (s->onset == ON_S || s->onset == ON_SH) open = clamp01((ts - 0.07f) / 0.03f);
        if (s->onset == ON_K || s->onset == ON_B) open = clamp01((ts - 0.015f) / 0.02f);
        // For M, the first 70 ms replace the formant output with the raw source at a quarter
        // level, ramped in over 20 ms.
        if (s->onset == ON_M && ts < 0.07f) y = voiced * 0.25f * std::min(1.0f, ts / 0.02f); // nasal hum
        out[i] = y * env * open * s->amp + onset * s->amp;
    }
    return out;
}

// Renders, levels and smooths the ends of a voice.
Buffer speak(const Voice& v, SynthRandom& rng, float peak, float fadeOut) {
    Buffer b = renderVoice(v, rng);
    normalize(b, peak);
    fadeEdges(b, 0.004f, fadeOut);
    return b;
}

// K and S each appear twice among the nine entries, so each comes up with chance 2/9 and every
// other onset with 1/9.
Onset randomOnset(SynthRandom& rng) {
    const Onset onsets[] = {ON_NONE, ON_H, ON_S, ON_K, ON_B, ON_M, ON_SH, ON_K, ON_S};
    return onsets[rng.pick(9)];
}

// A zombie voice. Three kinds take turns: a long groan, mumbled office talk (the "buzzwords":
// two to five syllables with the rise and fall of a sentence) and a broken moan.
Buffer zombieVoice(int n) {
    // n shifts the seed, so each clip number has its own stream and the same n always renders the
    // same clip.
    SynthRandom rng(seedOf("zombie voice") + static_cast<uint32_t>(n) * 7919u);
    Voice v;
    v.formant = rng.range(0.78f, 0.95f);
    v.breath = rng.range(0.1f, 0.3f);
    v.jitter = rng.range(0.02f, 0.05f);
    float base = rng.range(70.0f, 125.0f);
    // Kinds cycle with n: 0, 3, 6 ... groan; 1, 4 ... mumble; 2, 5 ... moan.
    int kind = n % 3;
    if (kind == 0) {
        v.length = rng.range(0.8f, 1.6f);
        v.pitchFrom = base * rng.range(1.0f, 1.2f);
        v.pitchTo = base * rng.range(0.7f, 0.9f);
        v.growl = rng.range(0.4f, 0.9f);
        const int from[] = {V_U, V_O, V_UH, V_ER};
        const int to[] = {V_A, V_UH, V_O, V_U};
        v.syllables.push_back({0.0f, v.length - 0.05f, from[rng.pick(4)], to[rng.pick(4)],
                               rng.unit() < 0.4f ? ON_M : ON_NONE, 1.0f, 1.0f});
    } else if (kind == 1) {
        int count = 2 + rng.pick(4);
        float t = 0.02f;
        float rise = rng.range(1.05f, 1.3f);
        for (int s = 0; s < count; ++s) {
            float len = rng.range(0.12f, 0.26f);
            // Sentence melody: the first syllable rises by rise, and the last drops to 0.85 and is
            // a little quieter. The syllables between wander between 0.95 and 1.15.
            float contour = s == count - 1 ? 0.85f : (s == 0 ? rise : rng.range(0.95f, 1.15f));
            v.syllables.push_back({t, len, rng.pick(VOWEL_COUNT), rng.pick(VOWEL_COUNT), randomOnset(rng),
                                   contour, s == count - 1 ? 0.8f : 1.0f});
            t += len + rng.range(0.01f, 0.06f);
        }
        v.length = t + 0.1f;
        v.pitchFrom = base * 1.1f;
        v.pitchTo = base * 0.9f;
        v.growl = rng.range(0.2f, 0.5f);
    } else {
        float first = rng.range(0.2f, 0.35f), second = rng.range(0.4f, 0.8f);
        v.syllables.push_back({0.0f, first, V_UH, V_U, ON_H, 1.1f, 0.8f});
        v.syllables.push_back({first + rng.range(0.05f, 0.15f), second, V_O, V_UH, ON_NONE, 0.95f, 1.0f});
        v.length = v.syllables[1].start + second + 0.05f;
        v.pitchFrom = base;
        v.pitchTo = base * 0.8f;
        v.growl = rng.range(0.5f, 0.8f);
        v.gurgle = rng.range(0.0f, 0.4f);
    }
    return speak(v, rng, 0.75f, 0.03f);
}

// A zombie takes a blow: a short, rising snarl.
Buffer zombieHurt(int n) {
    SynthRandom rng(seedOf("zombie hurt") + static_cast<uint32_t>(n) * 104729u);
    Voice v;
    v.length = rng.range(0.25f, 0.45f);
    float base = rng.range(110.0f, 170.0f);
    v.pitchFrom = base * 1.2f;
    v.pitchTo = base * 0.75f;
    v.formant = rng.range(0.8f, 0.95f);
    v.growl = rng.range(0.6f, 1.0f);
    v.breath = 0.3f;
    v.jitter = 0.05f;
    const int vowel[] = {V_A, V_AE, V_UH, V_ER};
    v.syllables.push_back({0.0f, v.length - 0.02f, vowel[rng.pick(4)], V_UH, ON_H, 1.0f, 1.0f});
    return speak(v, rng, 0.8f, 0.02f);
}

// The last groan: falls, gurgles and ends in a breath.
Buffer zombieDeath(int n) {
    SynthRandom rng(seedOf("zombie death") + static_cast<uint32_t>(n) * 15485863u);
    Voice v;
    v.length = rng.range(1.2f, 1.9f);
    float base = rng.range(95.0f, 130.0f);
    v.pitchFrom = base;
    v.pitchTo = base * 0.45f;
    v.formant = rng.range(0.78f, 0.9f);
    v.growl = rng.range(0.6f, 0.9f);
    v.gurgle = rng.range(0.4f, 0.8f);
    v.breath = 0.25f;
    v.jitter = 0.06f;
    v.syllables.push_back({0.0f, v.length * 0.75f, V_A, V_U, ON_H, 1.0f, 1.0f});
    Buffer b = renderVoice(v, rng);
    // the breath leaving
    Svf f;
    int from = samplesFor(v.length * 0.7f);
    for (int i = from; i < static_cast<int>(b.size()); ++i) {
        float t = secondsAt(i - from);
        // A release of 0.3*length - 0.1 ends the breath at the clip's end. With length 1.5 it
        // starts at 1.05 s, holds to 1.15 s and reaches 0 at 1.5 s.
        b[i] += f.bp(rng.noise(), 900.0f, 0.8f) * ahr(t, 0.08f, 0.1f, v.length * 0.3f - 0.1f) * 0.25f;
    }
    normalize(b, 0.8f);
    fadeEdges(b, 0.005f, 0.05f);
    return b;
}

// A civilian cries out: "ow", "ah" or "ai", high or low voices.
Buffer civilianHurt(int n) {
    SynthRandom rng(seedOf("civilian hurt") + static_cast<uint32_t>(n) * 31u);
    Voice v;
    bool high = n % 2 == 0;
    float base = high ? rng.range(230.0f, 290.0f) : rng.range(140.0f, 180.0f);
    v.length = rng.range(0.4f, 0.6f);
    v.pitchFrom = base * 1.25f;
    v.pitchTo = base * 0.8f;
    v.formant = high ? 1.12f : 1.0f;
    v.breath = 0.15f;
    v.jitter = 0.015f;
    const int glide[4][2] = {{V_A, V_U}, {V_AE, V_I}, {V_A, V_UH}, {V_O, V_U}};
    // With n 0..3, as addVoiceJobs passes, each glide is used once. n 0 and 2 are the high voices,
    // and n 2 and 3 open with an H breath.
    int g = n % 4;
    v.syllables.push_back(
        {0.0f, v.length - 0.03f, glide[g][0], glide[g][1], n < 2 ? ON_NONE : ON_H, 1.0f, 1.0f});
    return speak(v, rng, 0.7f, 0.04f);
}

// The player is hurt: a short grunt.
Buffer dudeHurt(int n) {
    SynthRandom rng(seedOf("player hurt") + static_cast<uint32_t>(n) * 97u);
    Voice v;
    v.length = rng.range(0.2f, 0.34f);
    float base = rng.range(100.0f, 140.0f);
    v.pitchFrom = base * 1.15f;
    v.pitchTo = base * 0.85f;
    v.formant = 0.95f;
    v.growl = rng.range(0.1f, 0.35f);
    v.breath = 0.2f;
    const int vowel[] = {V_UH, V_A, V_ER, V_O, V_UH};
    v.syllables.push_back({0.0f, v.length - 0.02f, vowel[n % 5], V_U, n % 2 ? ON_H : ON_NONE, 1.0f, 1.0f});
    return speak(v, rng, 0.75f, 0.03f);
}

// The drunk attack: a retch and a splash.
Buffer dudePuke(int n) {
    SynthRandom rng(seedOf("player puke") + static_cast<uint32_t>(n) * 131u);
    Voice v;
    float retch = rng.range(0.35f, 0.6f);
    v.length = retch + 0.5f;
    float base = rng.range(85.0f, 120.0f);
    v.pitchFrom = base;
    v.pitchTo = base * 0.6f;
    v.formant = 0.9f;
    v.growl = rng.range(0.7f, 1.0f);
    v.gurgle = rng.range(0.5f, 0.9f);
    v.breath = 0.35f;
    v.jitter = 0.06f;
    // A short, quiet heave, then 30 ms of gap before the retch starts at 0.15 s.
    v.syllables.push_back({0.0f, 0.12f, V_UH, V_UH, ON_H, 1.2f, 0.5f}); // the heave
    v.syllables.push_back({0.15f, retch, V_ER, V_O, ON_B, 1.0f, 1.0f});
    Buffer b = renderVoice(v, rng);
    // splash: wet low noise with bubbling cut-off
    Svf f;
    Osc bubble;
    float bubbleHz = rng.range(9.0f, 16.0f);
    // The splash starts 60 percent into the retch and runs to the clip's end, past the last
    // syllable.
    int from = samplesFor(0.15f + retch * 0.6f);
    for (int i = from; i < static_cast<int>(b.size()); ++i) {
        float t = secondsAt(i - from);
        float cutoff = 500.0f + 400.0f * bubble.sine(bubbleHz);
        b[i] += f.lp(rng.noise(), cutoff, 3.0f) * hit(t, 0.03f, 0.15f) * 0.6f;
    }
    normalize(b, 0.75f);
    fadeEdges(b, 0.004f, 0.05f);
    return b;
}

} // namespace

// Each lambda captures n by value, so it still renders its own clip after the loop has moved on.
// In all, 185 jobs are added.
void addVoiceJobs(std::vector<SoundJob>& jobs) {
    const float q = 0.0f;
    for (int n = 0; n < 4; ++n)
        jobs.push_back({numberedFile("civilian_hurt_", n, 2), [n] { return civilianHurt(n); }, q});
    for (int n = 0; n < 5; ++n)
        jobs.push_back({numberedFile("dudehurt_", n, 3), [n] { return dudeHurt(n); }, q});
    for (int n = 0; n < 10; ++n)
        jobs.push_back({numberedFile("dudepuke_", n, 3), [n] { return dudePuke(n); }, q});
    for (int n = 0; n < 149; ++n)
        jobs.push_back({numberedFile("zombie_", n, 3), [n] { return zombieVoice(n); }, q});
    for (int n = 0; n < 11; ++n)
        jobs.push_back({numberedFile("zombiehurt_", n, 3), [n] { return zombieHurt(n); }, q});
    for (int n = 0; n < 6; ++n)
        jobs.push_back({numberedFile("zombie_death_", n, 3), [n] { return zombieDeath(n); }, q});
}
