/*
 * Stands in for the audio device. install() points every sample slot of the sound manager at an
 * address inside a byte array and routes playback to record(). record() turns that address back
 * into a clip name by walking the same family and single lists, in the same order, that assign()
 * used. Each start is logged with its pan, and a paired glass or wood start is folded into one
 * entry. An off-centre pan on an effect outside the placed list fails the running test.
 * uninstall() nulls the slots and puts al_play_sample back.
 */
#include "support/SoundSpy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "core/Globals.h"

namespace {

std::vector<std::string> log;
std::vector<float> panLog;
bool pairOpen = false;       // glass and wood start two clips at once: the second is not logged
unsigned char standIns[400]; // never dereferenced: their addresses are the sample handles

struct Family {
    const char* name;
    ALLEGRO_SAMPLE** slots;
    int count;
};

std::vector<Family> families() {
    SoundManager& s = soundManager;
    return {{"alarm", s.samples_alarm, SoundManager::max_alarm},
            {"civilian-hurt", s.samples_civilian_hurt, SoundManager::max_civilian_hurt},
            {"dude-hurt", s.samples_dude_hurt, SoundManager::max_dude_hurt},
            {"swing", s.samples_dude_swing, SoundManager::max_dude_swing},
            {"puke", s.samples_dude_puke, SoundManager::max_dude_puke},
            {"zombie", s.samples_zombie, SoundManager::max_zombie},
            {"zombie-hurt", s.samples_zombie_hurt, SoundManager::max_zombie_hurt},
            {"zombie-death", s.samples_zombie_death, SoundManager::max_zombie_death},
            {"car", s.samples_car, SoundManager::max_car},
            {"punch", s.samples_hit_punch, SoundManager::max_hit_punch},
            {"bball", s.samples_hit_bball, SoundManager::max_hit_bball},
            {"squish", s.samples_hit_squish, SoundManager::max_hit_squish},
            {"blade", s.samples_blade, SoundManager::max_blade},
            {"glass", s.samples_glass, SoundManager::max_glass},
            {"wood", s.samples_wood, SoundManager::max_wood},
            {"grey", s.samples_grey, SoundManager::max_grey},
            {"sparks", s.samples_sparks, SoundManager::max_sparks}};
}

struct Single {
    const char* name;
    ALLEGRO_SAMPLE* SoundManager::*slot;
};
const Single SINGLES[] = {{"molitov", &SoundManager::sample_molitov},
                          {"extinguisher", &SoundManager::sample_extinguisher},
                          {"shotgun", &SoundManager::sample_shotgun},
                          {"handgun", &SoundManager::sample_handgun},
                          {"uzi", &SoundManager::sample_uzi},
                          {"empty", &SoundManager::sample_empty},
                          {"reload", &SoundManager::sample_reload},
                          {"swap", &SoundManager::sample_swap},
                          {"heart", &SoundManager::sample_heart},
                          {"stim", &SoundManager::sample_stim},
                          {"powerup", &SoundManager::sample_powerup},
                          {"rescue", &SoundManager::sample_rescue},
                          {"chain-start", &SoundManager::sample_chain_start}};

// The effects heard from a side: a zombie's groan and the tiles that are hit. Every other effect
// has no place on the screen and plays in the centre.
const char* const PLACED[] = {"zombie", "glass",  "glass-quiet", "extinguisher", "grey",
                              "wood",   "sparks", "alarm",       "car"};

// Every heard effect gets one entry in both logs, so heard() and pans() stay index-aligned even
// when the pan check fails.
void note(const std::string& name, float pan) {
    log.push_back(name);
    panLog.push_back(pan);
    bool placed = std::find(std::begin(PLACED), std::end(PLACED), name) != std::end(PLACED);
    if (!placed && pan != 0.0f)
        ADD_FAILURE() << "\"" << name << "\" heard at pan " << pan << ": only a zombie's groan and a hit tile"
                      << " are heard from a side";
}

bool record(ALLEGRO_SAMPLE* sample, float gain, float pan, float, ALLEGRO_PLAYMODE, ALLEGRO_SAMPLE_ID*) {
    // The handle's offset in standIns is its position in assign()'s numbering: all family slots
    // first, then the singles.
    int index = static_cast<int>(reinterpret_cast<unsigned char*>(sample) - standIns);
    int at = 0;
    for (const Family& f : families()) {
        if (index >= at && index < at + f.count) {
            std::string name = f.name;
            // A glass clip started below the effects volume is logged as its own quiet variant.
            if (name == "glass" && gain < soundManager.effects_vol) name = "glass-quiet";
            bool paired = name == "glass" || name == "wood";
            // For a glass start followed by another glass start, the second is folded into the
            // first. pairOpen then drops, so a third start logs again: glass, glass, glass gives
            // two entries.
            bool second = paired && pairOpen && log.back() == name;
            pairOpen = paired && !second;
            if (!second) note(name, pan);
            return true;
        }
        at += f.count;
    }
    // Each single takes one handle after the last family's block; a handle matching nothing is not
    // logged, yet true is still returned as if the clip started.
    for (const Single& s : SINGLES) {
        if (index == at) {
            note(s.name, pan);
            pairOpen = false;
        }
        ++at;
    }
    return true;
}

void assign(bool on) {
    int at = 0;
    for (const Family& f : families())
        for (int i = 0; i < f.count; ++i)
            f.slots[i] = on ? reinterpret_cast<ALLEGRO_SAMPLE*>(&standIns[at++]) : nullptr;
    for (const Single& s : SINGLES)
        soundManager.*s.slot = on ? reinterpret_cast<ALLEGRO_SAMPLE*>(&standIns[at++]) : nullptr;
}

} // namespace

void SoundSpy::install() {
    assign(true);
    // The manager is marked ready and enabled so that it plays. effects_vol at 1 is also the level
    // record() compares glass gains against.
    soundManager.audioReady = true;
    soundManager.enabled = true;
    soundManager.effects_vol = 1.0f;
    playSampleFunction = record;
    resetLimits();
    clear();
}

void SoundSpy::uninstall() {
    soundManager.audioReady = false;
    assign(false);
    playSampleFunction = al_play_sample;
    clear();
}

void SoundSpy::clear() {
    log.clear();
    panLog.clear();
    pairOpen = false;
}

void SoundSpy::resetLimits() {
    SoundManager& s = soundManager;
    // Zero deadlines let each rate-limited effect through on its next request.
    s.nextZombieVoiceMs = s.nextZombieHurtMs = s.nextHitMs = s.nextGlassMs = s.nextWoodMs = s.nextCarMs =
        s.nextSwapMs = 0;
}

std::vector<std::string> SoundSpy::heard() {
    return log;
}

std::vector<float> SoundSpy::pans() {
    return panLog;
}
