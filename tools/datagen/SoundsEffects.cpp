// Sound effects: weapons, hits, breaking materials, pickups, alarms and the seamless loops.
#include <algorithm>

#include "SoundsLibrary.h"

namespace {

// Fills `seconds` of sound, one sample at a time: f(t in seconds).
template <class F> Buffer render(float seconds, F f) {
    // The callback runs once per sample in order, so oscillators and filters captured by reference
    // advance one sample per call.
    Buffer b(samplesFor(seconds));
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = f(secondsAt(static_cast<int>(i)));
    return b;
}

struct Partial {
    // Frequency in Hz, level, and the decay time passed to hit.
    float hz, amp, tau; // a decaying sine
};
// Struck metal, glass or wood: a handful of decaying partials plus a noise strike.
Buffer strike(float seconds, const std::vector<Partial>& partials, float strikeNoise, float strikeHz,
              SynthRandom& rng) {
    // One Osc per partial, so each keeps its own phase. The shared rng is drawn from on every
    // sample, so the caller's later draws depend on how long this renders.
    std::vector<Osc> osc(partials.size());
    Svf f;
    return render(seconds, [&](float t) {
        float y = 0.0f;
        for (size_t k = 0; k < partials.size(); ++k)
            y += osc[k].sine(partials[k].hz) * partials[k].amp * hit(t, 0.001f, partials[k].tau);
        // The noise strike uses a fixed 0.01 s decay, whatever the partials' decays.
        return y + f.bp(rng.noise(), strikeHz, 1.0f) * hit(t, 0.001f, 0.01f) * strikeNoise;
    });
}

// Body blow: a falling low thump with a slap on top.
Buffer thump(float seconds, float fromHz, float toHz, float tau, float slap, float slapHz, SynthRandom& rng) {
    Osc o;
    Svf f;
    return render(seconds, [&](float t) {
        // The pitch is toHz plus the span up to fromHz weighted by expDecay with 0.03 s, so it
        // falls toward toHz as that term decays.
        float hz = toHz + (fromHz - toHz) * expDecay(t, 0.03f);
        return o.sine(hz) * hit(t, 0.002f, tau) +
               f.bp(rng.noise(), slapHz, 0.8f) * hit(t, 0.001f, 0.012f) * slap;
    });
}

// Air moving: band-passed noise whose centre sweeps from one frequency to another.
Buffer whoosh(float seconds, float fromHz, float toHz, float q, SynthRandom& rng) {
    Svf f;
    return render(seconds, [&](float t) {
        // u runs from 0 to 1 over the sound, and the centre moves geometrically: a sweep from 800
        // to 2200 Hz passes about 1327 Hz halfway.
        float u = t / seconds;
        float hz = fromHz * std::pow(toHz / fromHz, u);
        // The envelope is zero at both ends, and the 0.7 power moves its peak earlier, to u ≈
        // 0.37.
        float env = std::sin(PI_F * std::pow(u, 0.7f));
        return f.bp(rng.noise(), hz, q) * env;
    });
}

// Normalizes first, so the edge fades act on the final level. The loops and the tally skip this,
// so their start and end are not faded.
Buffer finish(Buffer b, float peak, float fadeOut = 0.02f) {
    normalize(b, peak);
    fadeEdges(b, 0.002f, fadeOut);
    return b;
}

// ---- guns ----

// A shot: sharp crack, a body of low noise, a thump, and a short room echo.
Buffer gunshot(float crack, float body, float bodyTau, float thumpHz, float echo, uint32_t seed) {
    SynthRandom rng(seed);
    Svf hi, lo;
    Osc o;
    // Length grows with the body decay: 0.4 s for the handgun, 0.325 s for the uzi, 0.67 s for the
    // shotgun blast.
    Buffer b = render(0.25f + bodyTau * 3.0f, [&](float t) {
        // Three layers are summed and soft-clipped. The first is a high-passed crack with a very
        // short decay. The second is low-passed noise whose cutoff is 300 Hz plus a term that
        // follows expDecay. The third is a sine thump at thumpHz times 0.5 plus expDecay.
        float c = hi.hp(rng.noise(), 2500.0f) * hit(t, 0.0005f, 0.006f) * crack;
        float n = lo.lp(rng.noise(), 1800.0f * expDecay(t, 0.08f) + 300.0f) * hit(t, 0.001f, bodyTau) * body;
        float k = o.sine(thumpHz * (0.5f + expDecay(t, 0.02f))) * hit(t, 0.001f, 0.06f);
        return softClip(1.6f * (c + n + k));
    });
    addEcho(b, 0.07f, 0.35f, echo);
    return b;
}

Buffer handgun() {
    return finish(gunshot(1.0f, 0.9f, 0.05f, 110.0f, 0.25f, seedOf("handgun")), 0.95f, 0.05f);
}
Buffer uzi() {
    return finish(gunshot(1.2f, 0.6f, 0.025f, 140.0f, 0.15f, seedOf("uzi")), 0.9f, 0.03f);
}

Buffer shotgun() {
    // This rng drives only the pump strikes. The blast has its own seed, so changing the pump
    // leaves the blast unchanged.
    SynthRandom rng(seedOf("shotgun"));
    Buffer b = gunshot(0.9f, 1.4f, 0.14f, 70.0f, 0.35f, seedOf("shotgun blast"));
    // Pads the 0.67 s blast with silence to 0.95 s, so the pump strikes mixed at 0.5 and 0.66 s
    // fit.
    b.resize(samplesFor(0.95f), 0.0f);
    // the pump: back and forward
    Buffer back = strike(0.08f, {{1900, 0.6f, 0.01f}, {3100, 0.4f, 0.008f}}, 1.0f, 2500.0f, rng);
    Buffer fwd = strike(0.1f, {{1400, 0.7f, 0.015f}, {2600, 0.4f, 0.01f}}, 1.2f, 1800.0f, rng);
    mixInto(b, back, samplesFor(0.5f), 0.35f);
    mixInto(b, fwd, samplesFor(0.66f), 0.45f);
    return finish(b, 0.97f);
}

Buffer reload() {
    SynthRandom rng(seedOf("reload"));
    Buffer b(samplesFor(0.5f), 0.0f);
    // Four layers at fixed times: a click at 0, the slide from 0.06 s, and clacks at 0.2 and 0.36
    // s. All come from one rng, so each depends on the draws before it.
    mixInto(b, strike(0.06f, {{2300, 0.8f, 0.008f}, {3700, 0.4f, 0.006f}}, 0.8f, 3000.0f, rng), 0, 0.8f);
    mixInto(b, whoosh(0.14f, 1200.0f, 2600.0f, 3.0f, rng), samplesFor(0.06f), 0.3f); // magazine slides in
    mixInto(b, strike(0.08f, {{1500, 1.0f, 0.012f}, {2700, 0.5f, 0.01f}}, 1.0f, 2000.0f, rng),
            samplesFor(0.2f), 1.0f);
    mixInto(b, strike(0.1f, {{1800, 0.9f, 0.015f}, {4100, 0.4f, 0.01f}}, 1.0f, 2600.0f, rng),
            samplesFor(0.36f), 0.9f);
    return finish(b, 0.8f);
}

Buffer swap() {
    SynthRandom rng(seedOf("swap"));
    Buffer b = whoosh(0.16f, 800.0f, 2200.0f, 1.2f, rng); // cloth
    // Halves the cloth before the click is mixed in, so the click is the louder part.
    for (float& v : b)
        v *= 0.5f;
    mixInto(b, strike(0.06f, {{2100, 0.7f, 0.01f}, {3300, 0.3f, 0.007f}}, 0.7f, 2800.0f, rng),
            samplesFor(0.12f), 0.8f);
    return finish(b, 0.6f);
}

Buffer empty() {
    SynthRandom rng(seedOf("empty"));
    return finish(
        strike(0.1f, {{3100, 0.8f, 0.006f}, {5200, 0.3f, 0.004f}, {900, 0.3f, 0.01f}}, 1.2f, 4000.0f, rng),
        0.6f);
}

// ---- fire ----

// Fire: low rumbling noise with crackles. `roar` raises the pressure for the flamethrower.
Buffer fireNoise(float seconds, float roar, uint32_t seed) {
    SynthRandom rng(seed);
    Svf body, hiss, crack;
    Osc lfo1, lfo2;
    // The crackle state lives outside the callback so it carries from sample to sample.
    float crackEnv = 0.0f, crackHz = 2000.0f;
    return render(seconds, [&](float t) {
        (void)t;
        // Two slow sines wobble the level so the rumble is not steady.
        float wobble = 1.0f + 0.25f * lfo1.sine(0.7f) + 0.15f * lfo2.sine(1.9f);
        float y = body.lp(rng.noise(), 350.0f + roar * 500.0f, 0.9f) * (1.2f + roar) * wobble;
        y += hiss.bp(rng.noise(), 1500.0f + roar * 1000.0f, 0.7f) * (0.15f + roar * 0.35f) * wobble;
        // A new crackle starts with a chance per sample that doubles at roar 1. It replaces the
        // current envelope rather than adding to it.
        if (rng.unit() < 0.0009f * (1.0f + roar)) {
            crackEnv = rng.range(0.4f, 1.0f);
            crackHz = rng.range(1200.0f, 4000.0f);
        }
        // Per-sample decay: after 100 samples a crackle is at 0.992^100 ≈ 0.45 of its start.
        crackEnv *= 0.992f;
        y += crack.bp(rng.noise(), crackHz, 1.5f) * crackEnv;
        return y;
    });
}

Buffer flameLoop() {
    // Renders half a second more than the 3 s handed to makeLoop. It is normalized without finish,
    // so no fade is applied.
    Buffer raw = fireNoise(3.5f, 0.0f, seedOf("flame"));
    Buffer b = makeLoop(raw, samplesFor(3.0f));
    normalize(b, 0.55f);
    return b;
}

Buffer torchLoop() {
    Buffer raw = fireNoise(2.4f, 1.0f, seedOf("torch"));
    // the burner: a steady jet hiss
    SynthRandom rng(seedOf("torch jet"));
    Svf jet;
    // The jet is added before makeLoop, so the loop covers it too.
    for (float& v : raw)
        v += jet.bp(rng.noise(), 900.0f, 0.5f) * 0.6f;
    Buffer b = makeLoop(raw, samplesFor(2.0f));
    normalize(b, 0.65f);
    return b;
}

Buffer molitov() {
    SynthRandom rng(seedOf("molitov"));
    Buffer b(samplesFor(1.4f), 0.0f);
    mixInto(b,
            strike(0.3f, {{2900, 0.6f, 0.05f}, {4300, 0.5f, 0.04f}, {6100, 0.4f, 0.03f}}, 1.5f, 5000.0f, rng),
            0, 0.7f);
    // whoosh of catching fuel, then the fire settling
    Buffer catchFire = whoosh(0.6f, 250.0f, 1400.0f, 0.8f, rng);
    mixInto(b, catchFire, samplesFor(0.05f), 1.2f);
    Buffer burn = fireNoise(0.9f, 0.7f, seedOf("molitov burn"));
    // The burn envelope runs on the burn's own clock, starting when it is mixed in at 0.45 s. With
    // 0.9 s of sound it ends at 1.35 s, inside the 1.4 s buffer.
    for (size_t i = 0; i < burn.size(); ++i)
        burn[i] *= ahr(secondsAt(static_cast<int>(i)), 0.15f, 0.3f, 0.6f);
    mixInto(b, burn, samplesFor(0.45f), 0.6f);
    return finish(b, 0.9f, 0.1f);
}

Buffer extinguisher() {
    SynthRandom rng(seedOf("extinguisher"));
    Svf hiss, pop;
    Buffer b = render(1.0f, [&](float t) {
        // The hiss is shaped by ahr, and a short low-passed pop sits at the very start.
        float h = hiss.hp(rng.noise(), 2200.0f) * ahr(t, 0.02f, 0.55f, 0.4f);
        float p = pop.lp(rng.noise(), 400.0f) * hit(t, 0.001f, 0.03f) * 3.0f;
        return h + p;
    });
    return finish(b, 0.75f, 0.1f);
}

// ---- chainsaw: a two-stroke engine, its firing rate following the throttle ----

struct Engine {
    Osc fire, chain;
    Svf body, teeth;
    float sample(float rpmHz, float load, SynthRandom& rng) {
        // The saw is thresholded into a two-level pulse: 1 while above 0.4, -0.3 otherwise.
        float p = fire.saw(rpmHz);
        float pulse = p > 0.4f ? 1.0f : -0.3f; // the exhaust bark
        // Both filter centres rise with the firing rate: at 135 Hz the body cutoff is 1210 Hz and
        // the teeth band 3040 Hz. load scales only the teeth noise.
        float y = body.lp(pulse + 0.3f * rng.noise(), 400.0f + rpmHz * 6.0f, 1.5f);
        float c = teeth.bp(rng.noise(), 2500.0f + rpmHz * 4.0f, 2.0f) * load;
        return softClip(2.0f * (y + 0.5f * c));
    }
};

Buffer chainsawRun(float seconds, float rpmHz, float load, float wobble, uint32_t seed) {
    SynthRandom rng(seed);
    Engine e;
    Osc lfo;
    return render(seconds,
                  [&](float) { return e.sample(rpmHz * (1.0f + wobble * lfo.sine(3.0f)), load, rng); });
}

Buffer chainsawFull() {
    // The same 135 Hz firing rate that chainsawStart ends on and chainsawStop begins from.
    Buffer b = makeLoop(chainsawRun(1.7f, 135.0f, 1.0f, 0.02f, seedOf("chainsaw full")), samplesFor(1.5f));
    normalize(b, 0.7f);
    return b;
}

Buffer chainsawIdle() {
    Buffer b = makeLoop(chainsawRun(1.4f, 38.0f, 0.15f, 0.04f, seedOf("chainsaw idle")), samplesFor(1.2f));
    normalize(b, 0.45f);
    return b;
}

Buffer chainsawStart() {
    SynthRandom rng(seedOf("chainsaw start"));
    Engine e;
    Svf rattle;
    Buffer b = render(0.7f, [&](float t) {
        // the cord: a ratchet, then the engine catches and revs up
        float cord =
            t < 0.22f ? rattle.bp(rng.noise(), 1800.0f, 3.0f) * (std::fmod(t, 0.03f) < 0.006f ? 1.0f : 0.1f)
                      : 0.0f;
        // rev is 0 until 0.2 s and 1 at 0.65 s, so the rate 40 + 95 rev² reaches 135 Hz, the
        // full-throttle rate. The engine fades in over 0.04 s from 0.18 s, under the end of the
        // cord.
        float rev = clamp01((t - 0.2f) / 0.45f);
        float engine =
            t < 0.18f ? 0.0f : e.sample(40.0f + 95.0f * rev * rev, rev, rng) * clamp01((t - 0.18f) / 0.04f);
        // Up to 0.22 s the cord gate is loud for 0.006 s of every 0.03 s, which makes the ratchet
        // clicks. The engine's level grows from 0.55 to 1 with rev.
        return cord * 0.6f + engine * (0.55f + 0.45f * rev);
    });
    return finish(b, 0.7f, 0.03f);
}

Buffer chainsawStop() {
    SynthRandom rng(seedOf("chainsaw stop"));
    Engine e;
    Buffer b = render(0.6f, [&](float t) {
        float u = t / 0.6f;
        // u runs from 0 to 1. The rate falls from 135 to 40 Hz along a square root, fastest at
        // first, while load and level drop linearly.
        return e.sample(135.0f - 95.0f * std::sqrt(u), 1.0f - u, rng) * (1.0f - 0.5f * u);
    });
    return finish(b, 0.65f, 0.05f);
}

// ---- hits ----

Buffer punch(int n) {
    // Adding n to the seed makes each variant differ yet come out the same on every run. The
    // pitches and decays are drawn from this rng.
    SynthRandom rng(seedOf("punch") + n);
    Buffer b = thump(0.22f, rng.range(160, 220), rng.range(55, 75), rng.range(0.05f, 0.08f), 0.7f,
                     rng.range(900, 1500), rng);
    return finish(b, 0.85f);
}

Buffer bball(int n) {
    SynthRandom rng(seedOf("bball") + n);
    Buffer b = thump(0.3f, 140.0f, 60.0f, 0.07f, 0.3f, 1200.0f, rng);
    // the wooden crack of the bat
    float wood = rng.range(750.0f, 1000.0f);
    mixInto(b,
            strike(0.15f, {{wood, 1.0f, 0.03f}, {wood * 2.3f, 0.5f, 0.02f}, {wood * 3.9f, 0.3f, 0.01f}}, 1.0f,
                   1800.0f, rng),
            0, 0.9f);
    return finish(b, 0.9f);
}

Buffer squish(int n) {
    SynthRandom rng(seedOf("squish") + n);
    Svf f;
    Osc wob;
    float rate = rng.range(18.0f, 35.0f);
    Buffer b = render(0.35f, [&](float t) {
        // The cutoff wobbles at 18–35 Hz between 300 and 1200 Hz, with the swing shrinking as
        // expDecay falls.
        float cutoff = 300.0f + 900.0f * (0.5f + 0.5f * wob.sine(rate)) * expDecay(t, 0.12f);
        return f.lp(rng.noise(), cutoff, 4.0f) * hit(t, 0.004f, 0.09f);
    });
    mixInto(b, thump(0.15f, 120.0f, 50.0f, 0.04f, 0.0f, 1000.0f, rng), 0, 0.6f);
    return finish(b, 0.8f);
}

Buffer blade(int n) {
    SynthRandom rng(seedOf("blade") + n);
    // A rising whoosh with a metallic ring mixed in at 0.08 s; the ring's partials sit at 1, 1.53
    // and 2.41 times a random base.
    Buffer b = whoosh(0.3f, rng.range(500, 800), rng.range(2500, 3500), 1.5f, rng);
    float ring = rng.range(2200.0f, 2800.0f);
    Buffer shing =
        strike(0.5f, {{ring, 0.6f, 0.12f}, {ring * 1.53f, 0.4f, 0.09f}, {ring * 2.41f, 0.3f, 0.06f}}, 0.5f,
               5000.0f, rng);
    mixInto(b, shing, samplesFor(0.08f), 0.45f);
    return finish(b, 0.8f, 0.05f);
}

// ---- materials ----

// Glass: a crack, then shards tinkling down. A quiet clip has only a few shards.
Buffer glass(int n) {
    SynthRandom rng(seedOf("glass") + n * 101);
    // Variant 5 is the quiet clip: 0.5 s long, no crack, five shards within the first 0.3 s and a
    // lower peak.
    bool quiet = n == 5;
    float seconds = quiet ? 0.5f : rng.range(0.6f, 1.0f);
    Buffer b(samplesFor(seconds), 0.0f);
    if (!quiet) {
        Svf hp;
        Buffer crack =
            render(0.12f, [&](float t) { return hp.hp(rng.noise(), 3000.0f) * hit(t, 0.001f, 0.025f); });
        mixInto(b, crack, 0, 1.0f);
    }
    int shards = quiet ? 5 : 18 + rng.pick(14);
    for (int s = 0; s < shards; ++s) {
        // Shards bunch toward the start because unit()^1.6 favours small values. The latest start
        // is seconds - 0.18, so a 0.15 s shard ends before the buffer does; quiet shards start by
        // 0.3 s and end by 0.45 s.
        float at = quiet ? rng.range(0.0f, 0.3f)
                         : 0.02f * rng.unit() + std::pow(rng.unit(), 1.6f) * (seconds - 0.2f);
        float hz = rng.range(2500.0f, 8500.0f);
        Buffer shard = strike(0.15f, {{hz, 1.0f, rng.range(0.01f, 0.04f)}, {hz * 1.47f, 0.5f, 0.015f}}, 0.3f,
                              std::min(hz, 9000.0f), rng);
        // Later shards are quieter: the factor falls from 1 at the start to 0.4 at the end.
        mixInto(b, shard, samplesFor(at), rng.range(0.2f, 0.6f) * (1.0f - 0.6f * at / seconds));
    }
    return finish(b, quiet ? 0.45f : 0.8f, 0.05f);
}

// Wood: planks knock and splinter.
Buffer wood(int n) {
    SynthRandom rng(seedOf("wood") + n);
    Buffer b(samplesFor(0.6f), 0.0f);
    // A plank knock at a random base with partials at 2.7 and 5.1 times it. A pick-driven number
    // of short splinters follow, spread over 0.03–0.4 s.
    float plank = rng.range(180.0f, 320.0f);
    mixInto(b,
            strike(0.3f, {{plank, 1.0f, 0.06f}, {plank * 2.7f, 0.6f, 0.04f}, {plank * 5.1f, 0.3f, 0.02f}},
                   1.5f, 900.0f, rng),
            0, 1.0f);
    int splinters = 5 + rng.pick(6);
    for (int s = 0; s < splinters; ++s) {
        float hz = rng.range(500.0f, 1400.0f);
        mixInto(b, strike(0.08f, {{hz, 0.6f, 0.012f}}, 1.0f, hz * 2.0f, rng),
                samplesFor(rng.range(0.03f, 0.4f)), rng.range(0.2f, 0.5f));
    }
    return finish(b, 0.85f, 0.05f);
}

// Plaster and concrete: a dull thud and crumbling grit.
Buffer grey(int n) {
    SynthRandom rng(seedOf("grey") + n);
    Buffer b = thump(0.6f, 120.0f, 45.0f, 0.08f, 0.6f, 700.0f, rng);
    Svf f;
    Buffer grit = render(0.55f, [&](float t) {
        // About 2% of samples are loud grains and the rest quiet noise. The band centre rises 600
        // Hz per variant.
        float grain = rng.unit() < 0.02f ? rng.noise() * 4.0f : rng.noise() * 0.3f;
        return f.bp(grain, 1800.0f + 600.0f * n, 0.9f) * ahr(t, 0.02f, 0.1f, 0.4f);
    });
    mixInto(b, grit, samplesFor(0.02f), 0.5f);
    return finish(b, 0.8f, 0.05f);
}

// Electrics: a mains buzz, zaps and crackle.
Buffer sparks(int n) {
    SynthRandom rng(seedOf("sparks") + n * 13);
    float seconds = rng.range(0.3f, 0.8f);
    Osc buzz, zap;
    Svf crackle, tone;
    // Odd variants buzz at 100 Hz, even ones at 120 Hz.
    float mains = n % 2 ? 100.0f : 120.0f;
    float zapAt = rng.range(0.0f, seconds * 0.5f);
    Buffer b = render(seconds, [&](float t) {
        // A half-sine over the clip, so the buzz swells and dies. On each sample the buzz drops to
        // 0.2 with chance 0.3, which makes it stutter.
        float burst = std::sin(PI_F * t / seconds);
        float y =
            tone.lp(buzz.square(mains, 0.3f), 1500.0f) * 0.3f * burst * (rng.unit() < 0.7f ? 1.0f : 0.2f);
        float c = rng.unit() < 0.03f ? rng.noise() * 3.0f : 0.0f;
        y += crackle.hp(c, 3000.0f);
        float zt = t - zapAt;
        // The zap starts at a random time in the first half. Its pitch is 200 Hz plus 3000 Hz
        // weighted by expDecay.
        if (zt >= 0.0f) y += zap.sine(3000.0f * expDecay(zt, 0.02f) + 200.0f) * hit(zt, 0.001f, 0.05f) * 0.7f;
        return y;
    });
    return finish(b, 0.7f, 0.03f);
}

// A car takes a blow: crunching metal, a dented panel, or the alarm chirping.
Buffer car(int n) {
    SynthRandom rng(seedOf("car") + n);
    Buffer b(samplesFor(1.0f), 0.0f);
    mixInto(b, thump(0.4f, 100.0f, 40.0f, 0.1f, 0.8f, 600.0f, rng), 0, 1.0f);
    std::vector<Partial> panel = {{180, 0.7f, 0.25f},  {417, 0.6f, 0.2f},   {733, 0.5f, 0.15f},
                                  {1129, 0.4f, 0.12f}, {1720, 0.3f, 0.08f}, {2450, 0.2f, 0.05f}};
    for (Partial& p : panel)
        p.hz *= 1.0f + 0.15f * n;
    mixInto(b, strike(0.9f, panel, 1.5f, 1500.0f, rng), 0, 0.7f);
    if (n == 1) { // the alarm chirps twice
        Osc o;
        Buffer chirp = render(0.5f, [&](float t) {
            // The pitch swings between 900 and 1600 Hz six times a second, gated on for 0.18 s of
            // every 0.25 s, which gives the two chirps. Mixed from 0.35 s, they end at 0.85 s.
            float hz = 900.0f + 700.0f * std::fabs(std::sin(TWO_PI_F * 3.0f * t));
            return o.square(hz) * (std::fmod(t, 0.25f) < 0.18f ? 0.4f : 0.0f);
        });
        mixInto(b, chirp, samplesFor(0.35f), 0.5f);
    }
    if (n == 2) { // a window goes too
        // glass(1) uses the same seed as glass_001.ogg, so this window is that same sound.
        Buffer g = glass(1);
        mixInto(b, g, samplesFor(0.05f), 0.5f);
    }
    return finish(b, 0.9f, 0.1f);
}

// ---- alarms ----

Buffer alarm(int n) {
    // Each case renders on its own; n of 3 and above falls to the klaxon.
    Osc o, o2;
    Svf f;
    Buffer b;
    switch (n) {
    case 0: // two-tone beeping
        b = render(1.6f, [&](float t) {
            // The pitch alternates every 0.2 s, and each 0.2 s beep sounds for 0.16 s.
            float hz = std::fmod(t, 0.4f) < 0.2f ? 880.0f : 660.0f;
            return f.lp(o.square(hz), 2500.0f) * (std::fmod(t, 0.2f) < 0.16f ? 1.0f : 0.0f);
        });
        break;
    case 1: // rising siren
        b = render(1.8f, [&](float t) {
            // The siren sweeps up and restarts every 0.9 s.
            float u = std::fmod(t, 0.9f) / 0.9f;
            return o.tri(500.0f + 700.0f * u) * 0.8f + o2.sine(1000.0f + 1400.0f * u) * 0.2f;
        });
        break;
    case 2: // fire bell: a hammer at 16 strokes a second on a bell
        b = render(1.6f, [&](float t) {
            // fmod restarts the stroke envelope every 1/16 s. The second partial, at 2.76 times
            // the first, is inharmonic.
            float stroke = expDecay(std::fmod(t, 1.0f / 16.0f), 0.02f);
            return (o.sine(1250.0f) + 0.5f * o2.sine(1250.0f * 2.76f)) * (0.4f + 0.6f * stroke);
        });
        break;
    default: // klaxon
        b = render(1.5f, [&](float t) {
            // On for 0.38 s of every 0.5 s: two saws at 220 and 277 Hz, low-passed and
            // soft-clipped.
            float on = std::fmod(t, 0.5f) < 0.38f ? 1.0f : 0.0f;
            return softClip(2.0f * f.lp(o.saw(220.0f) + o2.saw(277.0f), 1800.0f)) * on;
        });
        break;
    }
    // smooth the gate edges
    OnePole s;
    // The gates switch within one sample, and this low-pass rounds those steps before finish.
    for (float& v : b)
        v = s.lp(v, 6000.0f);
    return finish(b, 0.55f, 0.05f);
}

// ---- pickups and the tally ----

// A short bright note with an optional pitch slide.
Buffer blip(float seconds, float fromHz, float toHz, float duty, float tau) {
    Osc o;
    Svf f;
    return render(seconds, [&](float t) {
        // The pitch moves linearly from fromHz to toHz over the whole note.
        float hz = fromHz + (toHz - fromHz) * clamp01(t / seconds);
        return f.lp(o.square(hz, duty), 4000.0f) * hit(t, 0.003f, tau);
    });
}

Buffer arpeggio(const std::vector<float>& notes, float step, float duty, float tail) {
    // Each note lasts step + tail and starts at step·k, so the last ends exactly at the buffer's
    // end. Five notes with step 0.06 and tail 0.25 give 0.55 s.
    Buffer b(samplesFor(step * notes.size() + tail), 0.0f);
    for (size_t k = 0; k < notes.size(); ++k) {
        float hz = noteHz(notes[k]);
        mixInto(b, blip(step + tail, hz, hz, duty, tail * 0.4f), samplesFor(step * k), 0.6f);
    }
    return b;
}

Buffer powerup() {
    Buffer b = arpeggio({72, 76, 79, 84, 88}, 0.06f, 0.25f, 0.25f);
    addEcho(b, 0.09f, 0.3f, 0.5f);
    return finish(b, 0.6f, 0.05f);
}

Buffer heart() {
    Osc a, c;
    Buffer b = render(0.7f, [&](float t) {
        float note = t < 0.15f ? noteHz(76) : noteHz(83);
        float env = t < 0.15f ? hit(t, 0.005f, 0.08f) : hit(t - 0.15f, 0.005f, 0.18f);
        return (a.tri(note) + 0.3f * c.sine(note * 2.0f)) * env;
    });
    return finish(b, 0.6f, 0.05f);
}

Buffer stim() {
    SynthRandom rng(seedOf("stim"));
    Svf hiss;
    Osc o, trem;
    Buffer b = render(0.8f, [&](float t) {
        float psst = hiss.hp(rng.noise(), 4000.0f) * ahr(t, 0.01f, 0.1f, 0.06f) * 0.6f;
        // The pitch rises from 220 Hz at 0.12 s to 880 Hz at 0.72 s, two octaves, under an 18 Hz
        // tremolo. It is silent before 0.12 s.
        float rise =
            o.saw(220.0f * std::pow(4.0f, clamp01((t - 0.12f) / 0.6f))) * (0.6f + 0.4f * trem.sine(18.0f));
        return psst + (t > 0.12f ? rise * 0.35f * ahr(t - 0.12f, 0.05f, 0.5f, 0.13f) : 0.0f);
    });
    OnePole s;
    for (float& v : b)
        v = s.lp(v, 3500.0f);
    return finish(b, 0.6f, 0.03f);
}

Buffer rescue() {
    Buffer b = arpeggio({67, 72, 76}, 0.11f, 0.5f, 0.45f);
    Osc o;
    Buffer chord =
        render(0.6f, [&](float t) { return (o.tri(noteHz(79)) * 0.6f) * ahr(t, 0.01f, 0.3f, 0.3f); });
    // The held note is mixed in at 0.33 s, after the third note has started at 0.22 s.
    mixInto(b, chord, samplesFor(0.33f), 0.7f);
    addEcho(b, 0.12f, 0.25f, 0.4f);
    return finish(b, 0.6f, 0.05f);
}

// The tally counting up: even ticks, one second exactly, so the loop has no seam.
Buffer scoreTally() {
    Buffer b(samplesFor(1.0f), 0.0f);
    // Ticks come every 1/12 s. The last starts at 0.917 s and ends at 0.967 s, so nothing spills
    // past one second. The result is only normalized, so the loop's ends are not faded.
    for (int k = 0; k < 12; ++k) {
        float hz = k % 2 ? 1568.0f : 1318.0f;
        mixInto(b, blip(0.05f, hz, hz, 0.5f, 0.012f), samplesFor(k / 12.0f), 1.0f);
    }
    normalize(b, 0.4f);
    return b;
}

// ---- the player's swings and jumps ----

Buffer dudeSwing(int n) {
    SynthRandom rng(seedOf("swing") + n * 7);
    float seconds = rng.range(0.14f, 0.3f);
    // Variants 2, 5 and 8 sweep down; the others sweep up.
    bool up = n % 3 != 2;
    Buffer b = whoosh(seconds, up ? rng.range(300, 600) : rng.range(1500, 2500),
                      up ? rng.range(1500, 3000) : rng.range(400, 700), rng.range(0.8f, 2.0f), rng);
    return finish(b, rng.range(0.45f, 0.6f), 0.02f);
}

} // namespace

std::string numberedFile(const std::string& prefix, int n, int digits) {
    // Zero-pads to digits, so ("glass_", 7, 3) gives glass_007.ogg; a number longer than digits is
    // kept whole.
    std::string number = std::to_string(n);
    while (static_cast<int>(number.size()) < digits)
        number = "0" + number;
    return prefix + number + ".ogg";
}

void addEffectJobs(std::vector<SoundJob>& jobs) {
    // Every effect is encoded at quality 0.
    const float q = 0.0f;
    auto one = [&](const char* file, Buffer (*make)()) { jobs.push_back({file, make, q}); };
    auto family = [&](const char* prefix, int count, int digits, Buffer (*make)(int)) {
        for (int n = 0; n < count; ++n)
            jobs.push_back({digits ? numberedFile(prefix, n, digits) : prefix + std::to_string(n) + ".ogg",
                            [make, n] { return make(n); }, q});
    };
    one("rescue.ogg", rescue);
    one("flame.ogg", flameLoop);
    one("chainsaw_full.ogg", chainsawFull);
    one("chainsaw_idle.ogg", chainsawIdle);
    one("chainsaw_start.ogg", chainsawStart);
    one("chainsaw_stop.ogg", chainsawStop);
    one("shotgun.ogg", shotgun);
    one("handgun.ogg", handgun);
    one("reload.ogg", reload);
    one("scoretally.ogg", scoreTally);
    one("extinguisher.ogg", extinguisher);
    one("molitov.ogg", molitov);
    one("torch.ogg", torchLoop);
    one("uzi.ogg", uzi);
    one("swap.ogg", swap);
    one("empty.ogg", empty);
    one("stim.ogg", stim);
    one("heart.ogg", heart);
    one("powerup.ogg", powerup);
    family("alarm", 4, 0, alarm);
    family("dudeswing_", 11, 3, dudeSwing);
    // Two digits here: car00.ogg to car02.ogg.
    family("car", 3, 2, car);
    family("punch_", 4, 3, punch);
    family("bball_", 4, 3, bball);
    family("squish_", 4, 3, squish);
    family("blade_", 4, 3, blade);
    // Fourteen glass variants, the quiet variant 5 among them.
    family("glass_", 14, 3, glass);
    family("wood_", 3, 3, wood);
    family("grey_", 2, 3, grey);
    family("sparks_", 13, 3, sparks);
}
