#pragma once
// All audio of the game: the sample voices, one-shot effects by SoundId, the looped weapon
// sounds, the score-tally loop, the fire ambience and the two music streams.
//
// Effects are Ogg Vorbis samples under "ogg/" in the data folder, decoded whole into memory and
// played on 16 reserved voices (an effect asked for while all are busy is simply lost). Only the
// music is streamed. Every operation does nothing until init() has reserved the voices, so the
// game runs silently when there is no audio device. A missing sample is a log line and silence,
// never a crash: every play, loop and stop checks its handle first.
#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>

#include <cstdint>
#include <string>

#include "sound/SoundId.h"

// Starts one sample on a reserved voice; al_play_sample unless a test puts a recorder here.
using PlaySampleFunction = bool (*)(ALLEGRO_SAMPLE* sample, float gain, float pan, float speed,
                                    ALLEGRO_PLAYMODE mode, ALLEGRO_SAMPLE_ID* id);
extern PlaySampleFunction playSampleFunction;
// Opens a music track from its file; al_load_audio_stream unless a test puts a recorder here.
using LoadStreamFunction = ALLEGRO_AUDIO_STREAM* (*)(const char* path, size_t bufferCount,
                                                     unsigned int samples);
extern LoadStreamFunction loadStreamFunction;

class SoundManager {
  public:
    // Sizes of the sample families.
    static constexpr int max_alarm = 4;
    static constexpr int max_civilian_hurt = 4;
    static constexpr int max_dude_hurt = 5;
    static constexpr int max_dude_swing = 11;
    static constexpr int max_dude_puke = 10;
    static constexpr int max_zombie = 149;
    static constexpr int max_zombie_hurt = 11;
    static constexpr int max_zombie_death = 6;
    static constexpr int max_car = 3;
    static constexpr int max_hit_punch = 4;
    static constexpr int max_hit_bball = 4;
    static constexpr int max_hit_squish = 4;
    static constexpr int max_blade = 4;
    static constexpr int max_glass = 14;
    static constexpr int max_wood = 3;
    static constexpr int max_grey = 2;
    static constexpr int max_sparks = 13;
    static constexpr int VOICES = 16;
    static constexpr int LOADING_TOTAL = 255;
    // The level track is read whole into memory; a bigger file is refused.
    static constexpr int64_t MAX_TRACK_BYTES = 64 * 1024 * 1024;

    SoundManager() = default;
    virtual ~SoundManager() {} // releases nothing: cleanup() does

    // ---- start-up, loading, effects, shutdown ----
    int init();                                   // audio, voices, "ogg/rescue.ogg"; 0 or -1
    int setup(ALLEGRO_BITMAP* loadingBackground); // every other sample; 0 when all loaded, else -1
    void play(int id, float pan);                 // one effect by SoundId; pan -1 (left) .. 1 (right)
    void cleanup();                               // stops and releases everything, uninstalls audio
    void createLoadingBitmap();
    void drawLoadingProgress(ALLEGRO_BITMAP* background);

    // ---- chainsaw: off -> start clip -> full loop -> stop clip and idle loop -> off ----
    void startChainsaw();
    void updateChainsaw();
    void playChainsawFull();
    void releaseChainsaw();
    void playChainsawStop();
    void playChainsawIdle();
    void stopChainsawIdle();
    void stopAllChainsaws();
    // ---- other loops ----
    void playTorch();
    void stopTorch();
    void playScoreTally();
    void stopScoreTally();
    void playFlame(float pan, float gain);
    void fadeFlame(bool stopAtOnce);
    // ---- music ----
    void playStream(const std::string& name, bool once);   // from the file
    void playStream_f(const std::string& name, bool once); // from an in-memory copy of the file
    void stopStream();
    void playMenuMusic(int menu); // a MenuId: MENU_PAUSED picks the pause track, anything else the main one
    void stopMenuMusic();
    void stopAll();

    // ---- helpers ----
    // Plays a loaded sample at the given gain, pan (clamped to -1..1) and speed; false when the
    // handle is null or no voice was free.
    bool playClip(ALLEGRO_SAMPLE* sample, float gain, float pan, float speed, ALLEGRO_PLAYMODE mode,
                  ALLEGRO_SAMPLE_ID* id);
    // Stops a clip or loop only when its start succeeded; clears the started flag.
    void stopClip(ALLEGRO_SAMPLE_ID& id, bool& started);
    // A family by its position in the load order (0 alarm .. 16 sparks).
    ALLEGRO_SAMPLE** familySlots(int family);
    // Loads one sample into a slot, releasing what a failed earlier attempt left there.
    bool loadSlot(ALLEGRO_SAMPLE*& slot, const std::string& path);
    void destroySamples(bool logGroups);
    // Checks the track name and returns "ogg/" + its first word, or "" when it is refused.
    std::string trackPath(const std::string& name);
    bool streamAllowed(bool once) const;
    void startStream(ALLEGRO_AUDIO_STREAM* s, bool once, const std::string& path);
    void releaseStream(ALLEGRO_AUDIO_STREAM*& s, void*& memory);

    // ---- options (the volumes are stored in the user's state file) ----
    float effects_vol = 1.0f;   // gain of every effect and loop
    float music_vol = 1.0f;     // gain of the music
    bool enabled = true;        // never cleared
    bool musicEnabled = true;   // never cleared
    bool audioReady = false;    // the voices are reserved
    bool samplesLoaded = false; // setup() loaded every sample

    // Rate-limit deadlines of play(), game-clock ms.
    int32_t nextZombieVoiceMs = 0;
    int32_t nextZombieHurtMs = 0;
    int32_t nextHitMs = 0;
    int32_t nextGlassMs = 0;
    int32_t nextWoodMs = 0;
    int32_t nextCarMs = 0;
    int32_t nextSwapMs = 0;

    // Loading screen.
    int32_t loadingTotal = 0;
    int32_t loadingCount = 0;
    ALLEGRO_BITMAP* loadingBitmap = nullptr;

    // Single samples.
    ALLEGRO_SAMPLE* sample_rescue = nullptr;
    ALLEGRO_SAMPLE* sample_flame = nullptr;
    ALLEGRO_SAMPLE* sample_chain_full = nullptr;
    ALLEGRO_SAMPLE* sample_chain_idle = nullptr;
    ALLEGRO_SAMPLE* sample_chain_start = nullptr;
    ALLEGRO_SAMPLE* sample_chain_stop = nullptr;
    ALLEGRO_SAMPLE* sample_shotgun = nullptr;
    ALLEGRO_SAMPLE* sample_handgun = nullptr;
    ALLEGRO_SAMPLE* sample_reload = nullptr;
    ALLEGRO_SAMPLE* sample_scoretally = nullptr;
    ALLEGRO_SAMPLE* sample_extinguisher = nullptr;
    ALLEGRO_SAMPLE* sample_molitov = nullptr;
    ALLEGRO_SAMPLE* sample_torch = nullptr;
    ALLEGRO_SAMPLE* sample_uzi = nullptr;
    ALLEGRO_SAMPLE* sample_swap = nullptr;
    ALLEGRO_SAMPLE* sample_empty = nullptr;
    ALLEGRO_SAMPLE* sample_stim = nullptr;
    ALLEGRO_SAMPLE* sample_heart = nullptr;
    ALLEGRO_SAMPLE* sample_powerup = nullptr;

    // Families: clip n comes from the family's prefix + n + ".ogg".
    ALLEGRO_SAMPLE* samples_alarm[max_alarm] = {};
    ALLEGRO_SAMPLE* samples_civilian_hurt[max_civilian_hurt] = {};
    ALLEGRO_SAMPLE* samples_dude_hurt[max_dude_hurt] = {};
    ALLEGRO_SAMPLE* samples_dude_swing[max_dude_swing] = {};
    ALLEGRO_SAMPLE* samples_dude_puke[max_dude_puke] = {};
    ALLEGRO_SAMPLE* samples_zombie[max_zombie] = {};
    ALLEGRO_SAMPLE* samples_zombie_hurt[max_zombie_hurt] = {};
    ALLEGRO_SAMPLE* samples_zombie_death[max_zombie_death] = {};
    ALLEGRO_SAMPLE* samples_car[max_car] = {};
    ALLEGRO_SAMPLE* samples_hit_punch[max_hit_punch] = {};
    ALLEGRO_SAMPLE* samples_hit_bball[max_hit_bball] = {};
    ALLEGRO_SAMPLE* samples_hit_squish[max_hit_squish] = {};
    ALLEGRO_SAMPLE* samples_blade[max_blade] = {};
    ALLEGRO_SAMPLE* samples_glass[max_glass] = {};
    ALLEGRO_SAMPLE* samples_wood[max_wood] = {};
    ALLEGRO_SAMPLE* samples_grey[max_grey] = {};
    ALLEGRO_SAMPLE* samples_sparks[max_sparks] = {};

    // Music.
    ALLEGRO_AUDIO_STREAM* stream = nullptr;     // level or cut-scene music
    ALLEGRO_AUDIO_STREAM* menuStream = nullptr; // menu music
    void* streamMemory = nullptr;               // the file copy a level track streams from
    void* menuStreamMemory = nullptr;           // always null: the menu music streams from its file
    bool menuMusicPlaying = false;

    // Chainsaw stages.
    bool chainsawRunning = false;     // start clip or full loop on
    bool chainsawIdlePlaying = false; // idle loop on
    int32_t chainsawFullDueMs = 0;    // when the full loop replaces the start clip; 0 = none

    // Handles of the last start of each loop or clip, and whether that start succeeded.
    ALLEGRO_SAMPLE_ID chainsawFullId = {};
    ALLEGRO_SAMPLE_ID chainsawIdleId = {};
    ALLEGRO_SAMPLE_ID chainsawStopId = {};
    ALLEGRO_SAMPLE_ID torchId = {};
    ALLEGRO_SAMPLE_ID scoreTallyId = {};
    bool chainsawFullStarted = false;
    bool chainsawIdleStarted = false;
    bool chainsawStopStarted = false;
    bool torchStarted = false;
    bool scoreTallyStarted = false;

    bool torchPlaying = false;
    // Fire ambience: its own instance on the default mixer, outside the reserved voices.
    ALLEGRO_SAMPLE_INSTANCE* flameInstance = nullptr;
    bool flamePlaying = false;
    float flameFade = 0.0f;
};
