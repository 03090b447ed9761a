// Music: a small step sequencer with drums, bass, chord pads, an arpeggio and a lead that plays
// a motif made up per song. Looped songs wrap their ringing tails onto the start, so the loop
// point has no seam; the jingles and cut-scene pieces play once and fade out.
#include <algorithm>

#include "SoundsLibrary.h"

namespace {

// ---- instruments: each renders one note into its own buffer ----

Buffer kick(float amp) {
    // The pitch term sweeps from 45 + 95 Hz down toward 45 Hz as expDecay falls, which gives the
    // thump its downward drop. The Osc lives outside the lambda, so its phase carries across
    // samples instead of restarting each time.
    Osc o;
    return render(0.35f, [&](float t) {
        return o.sine(45.0f + 95.0f * expDecay(t, 0.035f)) * hit(t, 0.002f, 0.13f) * amp;
    });
}

// The snare takes the caller's generator rather than its own, so each hit draws fresh noise and
// moves the song's shared random sequence forward.
Buffer snare(float amp, SynthRandom& rng) {
    Svf f;
    Osc o;
    return render(0.25f, [&](float t) {
        // Band-passed noise at 2200 Hz decays over 0.07 while the 185 Hz body tone dies faster at
        // 0.04, so the rattle outlasts the tone.
        return (f.bp(rng.noise(), 2200.0f, 0.7f) * hit(t, 0.001f, 0.07f) +
                o.sine(185.0f) * hit(t, 0.001f, 0.04f) * 0.6f) *
               amp;
    });
}

Buffer hat(float amp, float tau, SynthRandom& rng) {
    Svf f;
    // The buffer is five decay constants long, so a closed hat (0.015) lasts 0.075 s and an open
    // one (0.06) lasts 0.3 s.
    return render(tau * 5.0f,
                  [&](float t) { return f.hp(rng.noise(), 7000.0f) * hit(t, 0.001f, tau) * amp; });
}

// Plucked saw bass with a closing filter.
Buffer bass(float midi, float seconds, float bright) {
    Osc o, s;
    Svf f;
    float hz = noteHz(midi);
    // The extra 0.08 s past the held length leaves room for the 0.06 s release in ahr.
    return render(seconds + 0.08f, [&](float t) {
        // The cutoff starts near 180 + bright * 1400 Hz and closes toward 180 Hz. For example,
        // bright 0.5 opens to about 880 Hz.
        float cutoff = 180.0f + bright * 1400.0f * expDecay(t, 0.09f);
        // A square wave an octave below is added under the saw to give the bass weight.
        return f.lp(o.saw(hz) + 0.6f * s.square(hz * 0.5f), cutoff, 1.2f) * ahr(t, 0.004f, seconds, 0.06f);
    });
}

// Soft chord: two detuned saws per note through a low pass, slow attack and release.
Buffer pad(const std::vector<float>& notes, float seconds, float cutoff) {
    // Each note is rendered separately with its own oscillators and filter, then summed at 0.25.
    // The extra 0.5 s matches the render length and leaves room for the 0.45 s release.
    Buffer b(samplesFor(seconds + 0.5f), 0.0f);
    for (float m : notes) {
        Osc a, c;
        Svf f;
        float hz = noteHz(m);
        mixInto(b,
                render(seconds + 0.5f,
                       [&](float t) {
                           // The two saws are tuned 0.4% sharp and 0.4% flat, so they beat slowly
                           // against each other.
                           return f.lp(a.saw(hz * 1.004f) + c.saw(hz * 0.996f), cutoff, 0.8f) *
                                  ahr(t, 0.25f, seconds, 0.45f);
                       }),
                0, 0.25f);
    }
    return b;
}

// Square lead with a little vibrato.
Buffer lead(float midi, float seconds, float duty) {
    Osc o, vib;
    Svf f;
    float hz = noteHz(midi);
    return render(seconds + 0.15f, [&](float t) {
        // The vibrato depth is 0.6% of the pitch and fades in over the first 0.2 s, because
        // clamp01(t / 0.2) ramps from 0 to 1.
        float v = 1.0f + 0.006f * vib.sine(5.5f) * clamp01(t / 0.2f);
        // The gain starts at 1.0 and settles toward 0.75, which gives each note a small accent.
        return f.lp(o.square(hz * v, duty), 2800.0f, 0.9f) * ahr(t, 0.01f, seconds, 0.12f) *
               (0.75f + 0.25f * expDecay(t, 0.1f));
    });
}

// Bell: sine with an inharmonic partial, long decay.
Buffer bell(float midi, float seconds) {
    Osc a, c;
    float hz = noteHz(midi);
    // The partial at 2.76 times the fundamental decays with 0.15, faster than the overall 0.5 hit,
    // so the clang fades first and leaves a near-pure tone.
    return render(seconds + 0.6f, [&](float t) {
        return (a.sine(hz) + 0.35f * c.sine(hz * 2.76f) * expDecay(t, 0.15f)) * hit(t, 0.003f, 0.5f);
    });
}

// ---- songs ----

struct Chord {
    // The root sits in the bass register. The pad adds one octave to the chord tones, and the
    // arpeggio and lead add two.
    int root;   // midi note of the bass root
    bool minor; // minor or major triad
};

// LEAD_NONE makes renderSong skip the motif entirely. LEAD_BELL and LEAD_SQUARE choose which
// instrument plays it.
enum LeadVoice { LEAD_SQUARE, LEAD_BELL, LEAD_NONE };

struct Song {
    const char* file;
    float bpm;
    int bars;
    bool loop;
    // Bar b uses chords[b % size], so the list must not be empty. A four-chord list cycles every
    // four bars.
    std::vector<Chord> chords; // one a bar, repeated
    // 16 steps a bar. Drums: 'x' loud, 'o' soft. Bass and arp: '0'..'3' chord tone, '-' holds.
    const char* kickPat;
    // Each pattern is read at steps 0..15, so it needs at least 16 characters. Any character other
    // than the listed ones plays nothing.
    const char* snarePat;
    const char* hatPat;
    const char* bassPat;
    const char* arpPat;
    // drumsFrom also gates the arpeggio, not just the drums.
    int drumsFrom; // bar where the drums come in
    int leadFrom;  // bar where the lead enters
    LeadVoice voice;
    float padCutoff;
    float bassBright;
    bool distortBass;
    float gain;
};

// Chord tone k (0 root, 1 third, 2 fifth, 3 octave) above the root.
int chordTone(const Chord& c, int k) {
    const int major[] = {0, 4, 7, 12};
    const int minor[] = {0, 3, 7, 12};
    // The k & 3 mask keeps the index inside the four-entry tables. For example, root 45 minor with
    // k = 1 gives 48, and k = 5 wraps to the third.
    return c.root + (c.minor ? minor[k & 3] : major[k & 3]);
}

// A two-bar motif of chord tones and rests, made from the song's seed, repeated over the song.
struct MotifNote {
    // Steps 0..15 fall in the first bar of the pair and 16..31 in the second.
    int step;   // 0..31
    int length; // steps
    int tone;   // chord tone 0..3, or 4 = the ninth
};
std::vector<MotifNote> makeMotif(SynthRandom& rng) {
    std::vector<MotifNote> m;
    int step = 0;
    const int lengths[] = {2, 2, 4, 2, 6, 3, 1, 4};
    // A note can start only before step 30, and its length is clipped at step 32. For example,
    // step 28 with a drawn length of 6 gives length 4.
    while (step < 30) {
        int len = lengths[rng.pick(8)];
        // About one draw in five becomes a rest. The step still advances by len, so rests take up
        // time too.
        if (rng.unit() < 0.8f) m.push_back({step, std::min(len, 32 - step), rng.pick(5)});
        step += len;
    }
    return m;
}

Buffer renderSong(const Song& s) {
    // The generator is seeded from the file name. The motif takes its draws first, and only then
    // do the drums, so adding or removing drum hits leaves the motif unchanged. Any draw inserted
    // before makeMotif would change it.
    SynthRandom rng(seedOf(s.file));
    // Each step is a sixteenth note. At 90 bpm that is 0.1667 s, and a bar is 2.667 s.
    float stepSec = 60.0f / s.bpm / 4.0f;
    // The bar length is rounded to whole samples once. Every bar then starts at an exact multiple
    // of it, so bars never drift.
    int barLen = samplesFor(stepSec * 16.0f);
    int total = barLen * s.bars;
    // Two extra seconds past the last bar hold the ringing tails of the final notes.
    Buffer out(total + samplesFor(2.0f), 0.0f);
    // The step offset inside a bar is truncated to whole samples separately from the bar start.
    auto at = [&](int bar, int step) { return bar * barLen + static_cast<int>(step * stepSec * FX_RATE); };
    std::vector<MotifNote> motif = makeMotif(rng);

    for (int bar = 0; bar < s.bars; ++bar) {
        const Chord& c = s.chords[bar % s.chords.size()];
        // Only a piece that plays once has a last bar. In it the pad rings 1.6 times longer and
        // the drums drop out, while the bass and arpeggio still play.
        bool last = !s.loop && bar == s.bars - 1;
        // pad: the whole bar
        std::vector<float> notes = {static_cast<float>(chordTone(c, 0) + 12),
                                    static_cast<float>(chordTone(c, 1) + 12),
                                    static_cast<float>(chordTone(c, 2) + 12)};
        // The pad is given a full bar for each chord, so consecutive pads overlap only by their
        // 0.5 s release tails.
        mixInto(out, pad(notes, stepSec * 16.0f * (last ? 1.6f : 1.0f), s.padCutoff), at(bar, 0), 0.5f);
        for (int step = 0; step < 16; ++step) {
            int pos = at(bar, step);
            if (bar >= s.drumsFrom && !last) {
                if (s.kickPat[step] != '.')
                    mixInto(out, kick(s.kickPat[step] == 'x' ? 1.0f : 0.6f), pos, 0.9f);
                if (s.snarePat[step] != '.')
                    mixInto(out, snare(s.snarePat[step] == 'x' ? 1.0f : 0.4f, rng), pos, 0.5f);
                if (s.hatPat[step] != '.')
                    mixInto(
                        out,
                        hat(s.hatPat[step] == 'x' ? 0.6f : 0.3f, s.hatPat[step] == 'O' ? 0.06f : 0.015f, rng),
                        pos, 0.35f);
            }
            char bc = s.bassPat[step];
            if (bc >= '0' && bc <= '3') {
                int len = 1;
                // A note is held through the '-' characters that follow it, but only up to the end
                // of the bar. For example, "0-....." gives len 2, a note of 1.8 steps.
                while (step + len < 16 && s.bassPat[step + len] == '-')
                    ++len;
                Buffer note =
                    bass(static_cast<float>(chordTone(c, bc - '0')), stepSec * len * 0.9f, s.bassBright);
                if (s.distortBass)
                    for (float& v : note)
                        v = softClip(v * 2.5f) * 0.6f;
                mixInto(out, note, pos, 0.55f);
            }
            char ac = s.arpPat[step];
            if (ac >= '0' && ac <= '3' && bar >= s.drumsFrom) {
                // The arpeggio is two octaves above the chord tone, with a narrow 0.25 duty, 0.7
                // of a step long, mixed low at 0.12.
                float m = static_cast<float>(chordTone(c, ac - '0') + 24);
                mixInto(out, lead(m, stepSec * 0.7f, 0.25f), pos, 0.12f);
            }
        }
        // the lead plays the motif over each pair of bars
        if (bar >= s.leadFrom && s.voice != LEAD_NONE)
            for (const MotifNote& n : motif) {
                int motifBar = bar % 2;
                // The motif spans two bars. Even bars play its notes from steps 0..15 and odd bars
                // play steps 16..31, placed again at step % 16.
                if (n.step / 16 != motifBar) continue;
                // Tone 4 is the ninth, 14 semitones above the root. For example, root 45 gives 59
                // before the two-octave shift.
                int tone = n.tone == 4 ? chordTone(c, 0) + 14 : chordTone(c, n.tone);
                float m = static_cast<float>(tone + 24);
                float len = stepSec * n.length;
                Buffer note = s.voice == LEAD_BELL ? bell(m, len) : lead(m, len * 0.95f, 0.5f);
                mixInto(out, note, at(bar, n.step % 16), s.voice == LEAD_BELL ? 0.18f : 0.16f);
            }
    }
    // a final hit on the one for pieces that end
    if (!s.loop) mixInto(out, kick(1.0f), at(s.bars - 1, 0), 0.9f);

    Buffer song;
    if (s.loop) {
        // The full length, tails included, is handed over with total as the loop length.
        song = wrapTail(out, total);
    } else {
        // The 2 s margin is trimmed to 1.5 s and the end faded over 1.2 s. For example, at 105 bpm
        // a bar is 2.286 s, so 7 bars run 16 s plus the 1.5 s tail.
        out.resize(total + samplesFor(1.5f));
        song = out;
        fadeEdges(song, 0.0f, 1.2f);
    }
    // Each song is scaled to its own gain, so the loudness a song ends up with comes from its gain
    // field.
    normalize(song, s.gain);
    return song;
}

// Short pieces: a rising fanfare, a boss cadence, and a falling lament.
Buffer jingle(const std::vector<float>& notes, const std::vector<float>& lengths,
              const std::vector<float>& finalChord, float stepSec, bool drums, const char* seedName) {
    // The generator is used only for the snare noise.
    SynthRandom rng(seedOf(seedName));
    float t = 0.0f;
    // The buffer starts at 8 s of room and is trimmed after the final chord is placed.
    Buffer out(samplesFor(8.0f), 0.0f);
    for (size_t k = 0; k < notes.size(); ++k) {
        // lengths is read at the same index as notes, so it needs at least as many entries. Its
        // values are counted in steps of stepSec.
        float len = lengths[k] * stepSec;
        mixInto(out, lead(notes[k], len * 0.9f, 0.5f), samplesFor(t), 0.3f);
        // The bass doubles each melody note two octaves lower.
        mixInto(out, bass(notes[k] - 24.0f, len * 0.9f, 0.5f), samplesFor(t), 0.3f);
        if (drums) mixInto(out, snare(0.5f, rng), samplesFor(t), 0.3f);
        t += len;
    }
    mixInto(out, pad(finalChord, 1.6f, 1800.0f), samplesFor(t), 0.9f);
    // The last chord note an octave up rings on top. For the level win chord that is 72 + 12 = 84.
    mixInto(out, lead(finalChord.back() + 12.0f, 1.4f, 0.5f), samplesFor(t), 0.3f);
    if (drums) mixInto(out, kick(1.0f), samplesFor(t), 1.0f);
    // The kept length runs 2.3 s past the final chord. For the level win that is nine steps of
    // 0.14 s, or 1.26 s, giving 3.56 s in total.
    out.resize(samplesFor(t + 2.3f));
    fadeEdges(out, 0.0f, 0.8f);
    normalize(out, 0.75f);
    return out;
}

// Each entry fills the Song fields in declaration order by aggregate initialisation, so the values
// must stay in the order given in the comment below.
const Song SONGS[] = {
    // file, bpm, bars, loop, chords, kick, snare, hat, bass, arp, drumsFrom, leadFrom, voice, pad cutoff,
    // bass brightness, distorted bass, gain
    {"menuMusic.ogg",
     90,
     8,
     true,
     {{45, true}, {41, false}, {48, false}, {43, false}},
     "x.....x...x.....",
     "....x.......x...",
     "o.o.o.o.o.o.o.o.",
     "0-....0-..0-2-..",
     "0.2.3.2.0.2.3.2.",
     0,
     4,
     LEAD_SQUARE,
     1200.0f,
     0.5f,
     false,
     0.7f},
    {"menuMusic2.ogg",
     76,
     8,
     true,
     {{38, true}, {46, false}, {41, false}, {48, false}},
     "x.......x.......",
     "................",
     "..o...o...o...o.",
     "0-------2---0---",
     "................",
     2,
     4,
     LEAD_BELL,
     900.0f,
     0.3f,
     false,
     0.6f},
    {"level00.ogg",
     118,
     12,
     true,
     {{40, true}, {36, false}, {38, false}, {35, false}},
     "x...x...x...x...",
     "....x.......x...",
     "o.x.o.x.o.x.o.x.",
     "0.0.0.0-2.0.3.0.",
     "0.1.2.3.2.1.2.3.",
     0,
     4,
     LEAD_SQUARE,
     1500.0f,
     0.8f,
     false,
     0.75f},
    {"level01.ogg",
     132,
     16,
     true,
     {{42, true}, {38, false}, {45, false}, {40, false}},
     "x..x..x...x.....",
     "....x.......x..o",
     "xoxoxoxoxoxoxoxo",
     "0.00.0.00.2.0.3.",
     "3.2.1.0.3.2.1.0.",
     0,
     8,
     LEAD_SQUARE,
     1700.0f,
     0.9f,
     false,
     0.75f},
    {"level12.ogg",
     140,
     16,
     true,
     {{36, true}, {44, false}, {41, true}, {43, false}},
     "x.x...x.x.x...x.",
     "....x.......x...",
     "x.x.x.x.x.x.x.xO",
     "00.000.000.0-2-.",
     "0.3.1.3.0.3.2.3.",
     0,
     4,
     LEAD_SQUARE,
     2000.0f,
     1.0f,
     true,
     0.75f},
    // One looped track for each of the other levels, named by map number.
    {"level03.ogg",
     120,
     12,
     true,
     {{43, true}, {46, false}, {41, false}, {38, true}},
     "x...x...x...x...",
     "....x.......x...",
     "o.o.o.o.o.o.o.oo",
     "0..0..2.0..0.3..",
     "0.2.0.2.1.2.1.3.",
     0,
     4,
     LEAD_SQUARE,
     1400.0f,
     0.7f,
     false,
     0.75f},
    {"level04.ogg",
     96,
     10,
     true,
     {{38, true}, {38, true}, {41, false}, {36, false}},
     "x.......x..x....",
     "....x.......x...",
     "..o...o...o...o.",
     "0-------0---2---",
     "................",
     2,
     4,
     LEAD_BELL,
     900.0f,
     0.4f,
     false,
     0.75f},
    {"level05.ogg",
     126,
     14,
     true,
     {{45, true}, {41, false}, {43, false}, {40, true}},
     "x..x..x...x..x..",
     "....x.......x...",
     "oxoxoxoxoxoxoxox",
     "0.0.2.0.0.3.2.0.",
     "0.1.2.1.0.1.2.3.",
     0,
     4,
     LEAD_SQUARE,
     1600.0f,
     0.8f,
     false,
     0.75f},
    {"level06.ogg",
     110,
     12,
     true,
     {{40, false}, {45, false}, {43, false}, {38, false}},
     "x...x..xx...x...",
     "....x.......x.o.",
     "o.o.o.o.o.o.o.o.",
     "0.2.0.2.3.2.0.2.",
     "3.2.1.2.3.2.1.0.",
     0,
     4,
     LEAD_BELL,
     1700.0f,
     0.6f,
     false,
     0.75f},
    {"level08.ogg",
     100,
     10,
     true,
     {{41, true}, {37, false}, {39, false}, {36, true}},
     "x.......x.x.....",
     "....x.......x...",
     "o...o...o...o...",
     "0---0---2---3---",
     "0...1...2...1...",
     1,
     4,
     LEAD_SQUARE,
     1100.0f,
     0.5f,
     false,
     0.75f},
    {"level09.ogg",
     136,
     16,
     true,
     {{38, true}, {38, true}, {45, true}, {43, false}},
     "x.x.x.x.x.x.x.x.",
     "....x.......x...",
     "xoxoxoxoxoxoxoxo",
     "0000200003000200",
     "0.3.0.3.1.3.2.3.",
     0,
     8,
     LEAD_SQUARE,
     2100.0f,
     1.0f,
     true,
     0.75f},
    {"level10.ogg",
     128,
     14,
     true,
     {{48, false}, {44, false}, {46, false}, {43, false}},
     "x...x...x...x...",
     "....x..x....x...",
     "o.xoo.xoo.xoo.xo",
     "0.0.2.2.3.3.2.2.",
     "0.2.3.2.0.2.3.2.",
     0,
     4,
     LEAD_BELL,
     1800.0f,
     0.8f,
     false,
     0.75f},
    {"level11.ogg",
     144,
     16,
     true,
     {{40, true}, {43, false}, {45, true}, {47, false}},
     "x..x..x.x..x..x.",
     "....x.......x..x",
     "xxoxxxoxxxoxxxox",
     "0.0.0-2.0.0.3-2.",
     "0.3.2.3.0.3.2.1.",
     0,
     4,
     LEAD_SQUARE,
     2200.0f,
     1.0f,
     true,
     0.75f},
    {"level02.ogg",
     116,
     12,
     true,
     {{37, true}, {40, false}, {42, true}, {35, false}},
     "x.....x...x.....",
     "....x.......x...",
     "o.o.o.o.o.o.o.o.",
     "0-..0-..2-..3-..",
     "0.2.1.2.0.2.1.3.",
     0,
     4,
     LEAD_SQUARE,
     1300.0f,
     0.9f,
     true,
     0.75f},
    {"level07.ogg",
     122,
     12,
     true,
     {{43, false}, {47, true}, {45, true}, {41, false}},
     "x...x...x...x...",
     "....x.......x...",
     "..o...o...o...o.",
     "0.2.0.2.0.3.0.2.",
     "2.1.0.1.2.3.2.1.",
     0,
     4,
     LEAD_BELL,
     1500.0f,
     0.6f,
     false,
     0.75f},
    // The cut-scene pieces last as long as their scenes: 16, 17, 21, 21, 21 and 17 seconds.
    {"cut_monday.ogg",
     105,
     7,
     false,
     {{48, false}, {45, true}, {41, false}, {43, false}},
     "x.......x.......",
     "....o.......o...",
     "..o...o...o...o.",
     "0---2---0---2---",
     "................",
     2,
     1,
     LEAD_BELL,
     1300.0f,
     0.4f,
     false,
     0.65f},
    {"cut_goingup.ogg",
     113,
     8,
     false,
     {{50, false}, {47, true}, {52, true}, {45, false}},
     "x.....x.x.......",
     "...o..o....o..o.",
     "o.o.o.o.o.o.o.o.",
     "0..2..0.3..2..0.",
     "..2...1...2...3.",
     0,
     2,
     LEAD_BELL,
     1600.0f,
     0.5f,
     false,
     0.65f},
    // The stairwell: a tense climb in B minor, the drums coming in as the dead come down.
    {"cut_stairwell.ogg",
     100,
     8,
     false,
     {{47, true}, {43, false}, {45, false}, {42, false}},
     "x.....x...x.....",
     "....x.......x..o",
     "o.o.o.o.o.o.o.o.",
     "0.0.0.0.2.0.0.3.",
     "0.1.2.1.0.1.2.3.",
     2,
     4,
     LEAD_SQUARE,
     1400.0f,
     0.7f,
     false,
     0.65f},
    // Lunch: a slow, warm pause in F major, no drums to speak of.
    {"cut_lunch.ogg",
     84,
     7,
     false,
     {{41, false}, {38, true}, {46, false}, {48, false}},
     "x...............",
     "................",
     "....o.......o...",
     "0-------2---0---",
     "................",
     3,
     1,
     LEAD_BELL,
     1000.0f,
     0.3f,
     false,
     0.6f},
    // The top floor: a driving march in C minor with a dirty bass.
    {"cut_topfloor.ogg",
     120,
     10,
     false,
     {{36, true}, {44, false}, {43, false}, {43, false}},
     "x...x...x...x.x.",
     "....x.......x...",
     "x.x.x.x.x.x.x.x.",
     "0000000000002-3-",
     "0.2.0.3.0.2.0.3.",
     2,
     6,
     LEAD_SQUARE,
     1800.0f,
     0.9f,
     true,
     0.7f},
    {"cut_quitting.ogg",
     85,
     6,
     false,
     {{45, true}, {41, false}, {36, false}, {43, false}},
     "x.......x.......",
     "....x.......x...",
     "o...o...o...o...",
     "0-------0---2---",
     "0...2...3...2...",
     1,
     2,
     LEAD_SQUARE,
     1100.0f,
     0.4f,
     false,
     0.65f},
};

} // namespace

void addMusicJobs(std::vector<SoundJob>& jobs) {
    const float q = 0.1f;
    for (const Song& s : SONGS)
        jobs.push_back({s.file, [&s] { return renderSong(s); }, q});
    jobs.push_back({"levelWin.ogg",
                    [] {
                        // The rising fanfare is C, E, G, C, G, C, ending on a C major chord with
                        // drums.
                        return jingle({60, 64, 67, 72, 67, 72}, {1, 1, 1, 2, 1, 3}, {60, 64, 67, 72}, 0.14f,
                                      true, "level win");
                    },
                    q});
    jobs.push_back({"bossDead.ogg",
                    [] {
                        // The boss cadence climbs in two runs and resolves on a five-note C chord
                        // spread over two octaves.
                        return jingle({56, 58, 60, 56, 58, 60, 63, 65, 67}, {1, 1, 2, 1, 1, 2, 1, 1, 3},
                                      {48, 55, 60, 64, 67}, 0.13f, true, "boss dead");
                    },
                    q});
    jobs.push_back({"dead.ogg",
                    [] {
                        // The falling lament has longer steps (0.22 s) and no drums. Its 15 steps
                        // last 3.3 s before the A minor chord.
                        return jingle({69, 67, 64, 62, 60, 57}, {2, 2, 2, 2, 3, 4}, {45, 52, 57, 60}, 0.22f,
                                      false, "dead");
                    },
                    q});
}
