#pragma once
// The list of every sound file the generator writes, and the makers that fill it.
#include <functional>
#include <string>
#include <vector>

#include "SoundsSynth.h"

struct SoundJob {
    std::string file;             // name under ogg/
    std::function<Buffer()> make; // synthesises the samples (mono, FX_RATE)
    float quality;                // Vorbis quality
};

void addVoiceJobs(std::vector<SoundJob>& jobs);  // zombies, civilians, the player's grunts
void addEffectJobs(std::vector<SoundJob>& jobs); // weapons, impacts, materials, pickups, alarms, loops
void addMusicJobs(std::vector<SoundJob>& jobs);  // menu, level and cut-scene music, jingles

// A name + number with leading zeros ("zombie_", 7, 3 -> "zombie_007.ogg").
std::string numberedFile(const std::string& prefix, int n, int digits);
