// Sound: start-up and sample loading from the generated data set (and from broken copies of it),
// the effect table's variant draws, rate limits, gains and pans, the chainsaw's stages, the fire
// ambience and the music streams. Audio runs on OpenAL's null output; every sample started goes
// through a recorder that still plays it for real, so Allegro's own refusals show up too.
#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/Globals.h"
#include "sound/SoundManager.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// One entry per request passed through recordPlay, in call order; tests compare its sample, gain,
// pan, speed and mode with what each effect should use.
struct PlayRecord {
    ALLEGRO_SAMPLE* sample;
    float gain, pan, speed;
    ALLEGRO_PLAYMODE mode;
    bool started; // Allegro accepted it
};
// Shared by every test; SetUp and most cases clear it just before the step they check, so only
// that step's requests are counted.
std::vector<PlayRecord> plays;

// Installed as playSampleFunction in SetUp. It calls the real al_play_sample first and records
// afterwards, so a request Allegro refuses (no free voice, a pan outside -1..1) is still listed
// with started false, and the caller gets Allegro's own answer back.
bool recordPlay(ALLEGRO_SAMPLE* s, float gain, float pan, float speed, ALLEGRO_PLAYMODE mode,
                ALLEGRO_SAMPLE_ID* id) {
    bool ok = al_play_sample(s, gain, pan, speed, mode, id);
    plays.push_back({s, gain, pan, speed, mode, ok});
    return ok;
}

// Allegro reports a stream's play mode in its own stream variants.
bool streamLoops(ALLEGRO_AUDIO_STREAM* s) {
    // A stream set to loop reads back as this internal value, not ALLEGRO_PLAYMODE_LOOP, so
    // comparing with the public constant would report every looping stream as one-shot.
    return al_get_audio_stream_playmode(s) == _ALLEGRO_PLAYMODE_STREAM_ONEDIR;
}

// Data root with a trailing slash, the form resourcesPath takes; relative names such as
// "ogg/flame.ogg" are appended to it directly.
const std::string DATA = std::string(TEST_DATA_DIR) + "/";

// A data folder whose ogg/ links every generated sound except `missing`; `broken` gets junk bytes.
std::string partialDataFolder(const std::string& name, const std::string& missing,
                              const std::string& broken = "") {
    std::string dir = testTempDir(name);
    fs::create_directories(dir + "/ogg");
    // Each file of the real ogg folder is linked rather than copied, and the skipped names are
    // left out, so the loader meets a gap at exactly that file.
    for (const auto& e : fs::directory_iterator(DATA + "ogg")) {
        std::string file = e.path().filename().string();
        if (file == missing || file == broken) continue;
        fs::create_symlink(e.path(), dir + "/ogg/" + file);
    }
    // The broken name is written as a real file in place of its link, so it exists under its usual
    // name but holds no Ogg data.
    if (!broken.empty()) std::ofstream(dir + "/ogg/" + broken) << "this is not an ogg file at all";
    // Returned with a trailing slash so it can replace resourcesPath as it stands.
    return dir + "/";
}

class SoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(al_init());
        // Asks Allegro for its OpenAL driver; audio then starts on the null output, so sample and
        // stream calls really run.
        al_set_config_value(al_get_system_config(), "audio", "driver", "openal");
        resourcesPath = DATA;
        // With the manual clock, deadlines only move when a test advances it.
        ManualClock::install();
        ManualClock::advance(5000); // the game clock starts past every deadline's 0
        // From here every effect request SoundManager makes passes through recordPlay.
        playSampleFunction = recordPlay;
        plays.clear();
        // A fresh manager per test, so flags, deadlines and sample pointers from the previous test
        // do not leak in.
        soundManager = SoundManager();
        // Groans must sound in every test except the one that switches this off.
        userState.buzzwordsEnabled = true;
    }
    void TearDown() override {
        // cleanup runs while the recorder and clock are still installed and before the system
        // shuts down, since it stops samples and uninstalls audio itself.
        soundManager.cleanup();
        playSampleFunction = al_play_sample;
        unscriptRandom();
        ManualClock::uninstall();
        al_uninstall_system();
    }
    // Audio and every sample, from the generated data set.
    void loadAll() {
        // init starts audio and loads only the rescue clip; setup loads the rest, so both must
        // succeed before any effect can be drawn.
        ASSERT_EQ(soundManager.init(), 0);
        ASSERT_EQ(soundManager.setup(nullptr), 0);
        // Drops whatever loading played, so tests count from zero.
        plays.clear();
    }
    // Plays `first`, which must sound, then after `ms` whether `second` sounds.
    bool secondSounds(int first, int64_t ms, int second) {
        plays.clear();
        soundManager.play(first, 0.0f);
        // A silent first request would make the comparison meaningless, so it fails the test here
        // instead of only returning a value.
        EXPECT_FALSE(plays.empty()) << "the first request is silent";
        plays.clear();
        ManualClock::advance(ms);
        soundManager.play(second, 0.0f);
        // Only the second request's entries remain after the clear, so any entry means it sounded;
        // glass and wood add two.
        return !plays.empty();
    }
    // Runs f with stdout captured and returns what it printed, for checking SoundManager's log
    // lines.
    std::string captured(std::function<void()> f) {
        testing::internal::CaptureStdout();
        f();
        return testing::internal::GetCapturedStdout();
    }
};

// ---- start-up and loading ----

TEST_F(SoundTest, LoadsEverySampleOfTheDataSet) {
    // After init only the rescue clip is loaded, hence samplesLoaded stays false until setup.
    std::string log = captured([] { EXPECT_EQ(soundManager.init(), 0); });
    EXPECT_NE(log.find(" Zombie Samples: 149 \n"), std::string::npos);
    EXPECT_TRUE(soundManager.audioReady);
    EXPECT_NE(soundManager.sample_rescue, nullptr);
    EXPECT_FALSE(soundManager.samplesLoaded);

    log = captured([] { EXPECT_EQ(soundManager.setup(nullptr), 0); });
    EXPECT_NE(log.find("DONE loading samples...\n"), std::string::npos);
    EXPECT_TRUE(soundManager.samplesLoaded);
    EXPECT_EQ(soundManager.loadingCount, 255); // 259 steps, the count stops at the total
    // Clip counts per family index as familySlots hands them out; every slot below each count must
    // be filled.
    const int familySizes[17] = {4, 4, 5, 11, 10, 149, 11, 6, 3, 4, 4, 4, 4, 14, 3, 2, 13};
    for (int f = 0; f < 17; ++f) {
        // A null slot array for any index 0..16 stops here before the inner loop would read
        // through it.
        ALLEGRO_SAMPLE** slots = soundManager.familySlots(f);
        ASSERT_NE(slots, nullptr);
        for (int n = 0; n < familySizes[f]; ++n)
            EXPECT_NE(slots[n], nullptr) << "family " << f << " clip " << n;
    }
    // The single samples outside the families; each must be loaded as well.
    for (ALLEGRO_SAMPLE* s :
         {soundManager.sample_flame, soundManager.sample_chain_full, soundManager.sample_chain_idle,
          soundManager.sample_chain_start, soundManager.sample_chain_stop, soundManager.sample_shotgun,
          soundManager.sample_handgun, soundManager.sample_reload, soundManager.sample_scoretally,
          soundManager.sample_extinguisher, soundManager.sample_molitov, soundManager.sample_torch,
          soundManager.sample_uzi, soundManager.sample_swap, soundManager.sample_empty,
          soundManager.sample_stim, soundManager.sample_heart, soundManager.sample_powerup,
          soundManager.sample_rescue})
        EXPECT_NE(s, nullptr);
}

// The chainsaw's start clip decides when the full loop starts: it should be short.
TEST_F(SoundTest, ChainsawStartClipIsShortAndLoopsAreLong) {
    loadAll();
    // Frames over frames per second gives seconds; for example 22050 frames at 44100 Hz is 0.5 s.
    auto seconds = [](ALLEGRO_SAMPLE* s) {
        return static_cast<float>(al_get_sample_length(s)) / static_cast<float>(al_get_sample_frequency(s));
    };
    // Between 0.5 and 1 s: the full loop takes over this long after the trigger is pulled, as the
    // chainsaw tests below trace.
    EXPECT_GE(seconds(soundManager.sample_chain_start), 0.5f);
    EXPECT_LE(seconds(soundManager.sample_chain_start), 1.0f);
    for (ALLEGRO_SAMPLE* loop : {soundManager.sample_flame, soundManager.sample_chain_full,
                                 soundManager.sample_chain_idle, soundManager.sample_torch})
        EXPECT_GE(seconds(loop), 1.0f);
}

TEST_F(SoundTest, AMissingOrBrokenFileStopsTheLoadAndTheNextStepLoadsItAgain) {
    struct Case {
        const char* missing;
        const char* broken;
        const char* line;
    } cases[] = {
        {"flame.ogg", "", "Audio clip sample (ogg/flame.ogg) not loaded!\n"},
        {"reload.ogg", "", "Audio clip sample (ogg/reload..ogg) not loaded!\n"},
        {"alarm3.ogg", "", "Audio clip sample (ogg/alarm3.ogg) not loaded!\n"},
        {"civilian_hurt_02.ogg", "", "Audio clip sample (ogg/civilian_hurt_02.ogg) not loaded!\n"},
        {"zombie_077.ogg", "", "Audio clip sample (ogg/zombie_077.ogg) not loaded!\n"},
        {"car01.ogg", "", "Audio clip sample (ogg/car01.ogg) not loaded!\n"},
        {"", "sparks_012.ogg", "Audio clip sample (ogg/sparks_012.ogg) not loaded!\n"},
        {"powerup.ogg", "", "Audio clip sample (ogg/powerup.ogg) not loaded!\n"},
    };
    // Audio must be up for setup to try loading at all; init loads its clip from DATA before
    // resourcesPath is switched.
    ASSERT_EQ(soundManager.init(), 0);
    // a gap in the zombie voices: the clips before it are in, the ones after it are not
    resourcesPath = partialDataFolder("gap", "zombie_077.ogg");
    // The log is swallowed and the result not checked; only which zombie slots got filled matters
    // here.
    captured([] { soundManager.setup(nullptr); });
    // Slot 76 before the gap is filled, slot 78 after it is not: loading stops at the first
    // failure instead of skipping it.
    EXPECT_NE(soundManager.samples_zombie[76], nullptr);
    EXPECT_EQ(soundManager.samples_zombie[78], nullptr);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case gets its own folder name, so links made for one case never meet another's.
        resourcesPath = partialDataFolder("partial" + std::to_string(n++), c.missing, c.broken);
        // setup returns -1, prints the failing file's line, and never reaches its closing line.
        std::string log = captured([] { EXPECT_EQ(soundManager.setup(nullptr), -1); });
        EXPECT_NE(log.find(c.line), std::string::npos) << log;
        EXPECT_EQ(log.find("DONE loading samples"), std::string::npos);
        EXPECT_FALSE(soundManager.samplesLoaded);
        // The loading overlay is released even when the load fails.
        EXPECT_EQ(soundManager.loadingBitmap, nullptr);
    }
    // the next story step, with the file back, loads everything
    resourcesPath = DATA;
    // Same manager as the failed attempts: a later setup call starts over and completes.
    EXPECT_EQ(soundManager.setup(nullptr), 0);
    EXPECT_TRUE(soundManager.samplesLoaded);
    // The last zombie voice, far past the gap of the first attempt, is now loaded.
    EXPECT_NE(soundManager.samples_zombie[148], nullptr);
}

TEST_F(SoundTest, MissingRescueClipLeavesAudioWorkingAndSilentPreviews) {
    resourcesPath = partialDataFolder("norescue", "rescue.ogg");
    // init reports -1 for the missing rescue clip yet leaves audio running.
    std::string log = captured([] { EXPECT_EQ(soundManager.init(), -1); });
    EXPECT_NE(log.find("Audio clip sample (ogg/rescue.ogg) not loaded!\n"), std::string::npos);
    EXPECT_TRUE(soundManager.audioReady);
    soundManager.play(SND_RESCUE, 0.0f);
    // With no rescue clip the preview records nothing rather than handing Allegro a null sample.
    EXPECT_TRUE(plays.empty());
}

TEST_F(SoundTest, WithoutAudioEverythingIsSilentAndHarmless) {
    // no init: audio never started
    EXPECT_EQ(soundManager.setup(nullptr), -1);
    // Every call below must return quietly with no audio system: none may record a play or create
    // a stream.
    soundManager.play(SND_SHOTGUN, 0.0f);
    soundManager.startChainsaw();
    soundManager.releaseChainsaw();
    soundManager.playTorch();
    soundManager.playFlame(0.0f, 0.0f);
    soundManager.playStream("level00.ogg", false);
    soundManager.playStream_f("level00.ogg", false);
    soundManager.playMenuMusic(MENU_MAIN);
    soundManager.stopAll();
    EXPECT_TRUE(plays.empty());
    EXPECT_EQ(soundManager.stream, nullptr);
    EXPECT_EQ(soundManager.menuStream, nullptr);
}

// Loops and clips of samples that never loaded: no play, and no stop of a voice never started
// (Allegro aborts on either).
TEST_F(SoundTest, LoopsWithoutTheirSamplesStaySilent) {
    // init alone: only the rescue clip is loaded and every other sample pointer is still null.
    ASSERT_EQ(soundManager.init(), 0);
    soundManager.startChainsaw();
    // A chainsaw that could not start must not count as running, or the release below would stop a
    // voice never started.
    EXPECT_FALSE(soundManager.chainsawRunning);
    soundManager.playChainsawIdle();
    soundManager.playChainsawFull();
    soundManager.releaseChainsaw();
    soundManager.stopChainsawIdle();
    soundManager.stopAllChainsaws();
    soundManager.playTorch();
    soundManager.stopTorch();
    soundManager.playScoreTally();
    soundManager.stopScoreTally();
    soundManager.playFlame(0.0f, 0.0f);
    EXPECT_FALSE(soundManager.flamePlaying);
    // SND_RESCUE is skipped because init loaded its clip, so it would really play.
    for (int id = 0; id < SOUND_ID_COUNT; ++id)
        if (id != SND_RESCUE) soundManager.play(id, 0.0f);
    EXPECT_TRUE(plays.empty());
}

// ---- effects ----

TEST_F(SoundTest, VariantDrawsFollowTheTable) {
    loadAll();
    SoundManager& s = soundManager;
    struct Case {
        // Worked draws: a draw d stands for u = d / 32767. With four alarm clips, 16383 gives 4u ≈
        // 1.9999, truncated to clip 1; 32767 gives 4u = 4, held at clip 3. For a death, kind 21845
        // gives 3u ≈ 2.00003 (a groan) and 21844 gives 1.99994 (a death); 32766 gives 2.9999, a
        // groan again.
        int id;
        // Draws in the order play consumes them; each row queues exactly as many as that effect
        // takes.
        std::initializer_list<int> draws;
        std::vector<ALLEGRO_SAMPLE*> clips; // in play order
        // The zombie rows show the speed draw's ends: 0 gives 0.65 for a hurt voice and 0.75 for a
        // death, 32767 gives 1.0 for a groan; every other effect plays at 1.0.
        float speed;
    } cases[] = {
        {SND_ALARM, {0}, {s.samples_alarm[0]}, 1.0f},
        {SND_ALARM, {16383}, {s.samples_alarm[1]}, 1.0f},
        {SND_ALARM, {32767}, {s.samples_alarm[3]}, 1.0f}, // u = 1 picks the last clip, never one past it
        {SND_SPARKS, {32767}, {s.samples_sparks[12]}, 1.0f},
        {SND_CIVILIAN_HURT, {10000}, {s.samples_civilian_hurt[1]}, 1.0f},
        // speed draw first, then the clip
        {SND_ZOMBIE, {32767, 0}, {s.samples_zombie[0]}, 1.0f},
        {SND_ZOMBIE_HURT, {0, 32767}, {s.samples_zombie_hurt[10]}, 0.65f},
        // death: speed, kind (trunc(3u) = 2 is a groan), clip
        {SND_ZOMBIE_DEATH, {0, 0, 32767}, {s.samples_zombie_death[5]}, 0.75f},
        {SND_ZOMBIE_DEATH, {0, 32766, 32767}, {s.samples_zombie[148]}, 0.75f},
        {SND_ZOMBIE_DEATH, {0, 21845, 0}, {s.samples_zombie[0]}, 0.75f},
        {SND_ZOMBIE_DEATH, {0, 21844, 0}, {s.samples_zombie_death[0]}, 0.75f},
        {SND_ZOMBIE_DEATH, {0, 32767, 0}, {s.samples_zombie_death[0]}, 0.75f}, // trunc(3u) = 3: a death
        // glass and wood: two clips drawn on their own
        {SND_GLASS, {0, 32767}, {s.samples_glass[0], s.samples_glass[13]}, 1.0f},
        {SND_WOOD, {32767, 32767}, {s.samples_wood[2], s.samples_wood[2]}, 1.0f},
        {SND_GLASS_QUIET, {32767}, {s.samples_glass[5]}, 1.0f},
        {SND_DUDE_PUKE, {32767}, {s.samples_dude_puke[9]}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        plays.clear();
        ManualClock::advance(2000); // past every rate limit
        // Queued draws replace the random source; unscriptRandom in TearDown drops any left over.
        scriptRandom(c.draws);
        s.play(c.id, 0.0f);
        // Exactly one play per expected clip: glass and wood start two, every other effect one.
        ASSERT_EQ(plays.size(), c.clips.size());
        for (size_t i = 0; i < c.clips.size(); ++i) {
            EXPECT_EQ(plays[i].sample, c.clips[i]);
            EXPECT_FLOAT_EQ(plays[i].speed, c.speed);
            EXPECT_EQ(plays[i].mode, ALLEGRO_PLAYMODE_ONCE);
        }
    }
}

TEST_F(SoundTest, RateLimitsSilenceTheSecondRequestInsideTheGap) {
    loadAll();
    // From the rows: glass and quiet glass share one deadline, blocked at 199 ms and open at 200;
    // wood is still blocked at 199; all hit kinds share one, open at 100; car opens at 100, zombie
    // groans at 1000, zombie hurt at 300. Swap and empty are still blocked at exactly 200 and open
    // at 201.
    struct Case {
        int first, second;
        int gapMs;
        bool secondPlays;
    } cases[] = {
        {SND_GLASS, SND_GLASS, 150, false},
        {SND_GLASS, SND_GLASS, 200, true},
        {SND_GLASS, SND_GLASS_QUIET, 150, false}, // they share a deadline
        {SND_GLASS_QUIET, SND_GLASS, 199, false},
        {SND_WOOD, SND_WOOD, 199, false},
        {SND_WOOD, SND_GLASS, 0, true},    // separate deadlines
        {SND_SWAP, SND_EMPTY, 200, false}, // these wait until after the deadline
        {SND_SWAP, SND_EMPTY, 201, true},
        {SND_EMPTY, SND_EMPTY, 200, false},
        {SND_HIT_BBALL, SND_HIT_PUNCH, 99, false},
        {SND_HIT_PUNCH, SND_HIT_SQUISH, 100, true},
        {SND_CAR, SND_CAR, 99, false},
        {SND_CAR, SND_CAR, 100, true},
        {SND_ZOMBIE, SND_ZOMBIE, 999, false},
        {SND_ZOMBIE, SND_ZOMBIE, 1000, true},
        {SND_ZOMBIE_HURT, SND_ZOMBIE_HURT, 299, false},
        {SND_ZOMBIE_HURT, SND_ZOMBIE_HURT, 300, true},
        {SND_ZOMBIE_DEATH, SND_ZOMBIE_DEATH, 0, true}, // no limit
        {SND_SHOTGUN, SND_SHOTGUN, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.second << " after " << c.gapMs << " ms");
        // Five seconds between cases outlasts every gap left by the case before.
        ManualClock::advance(5000);
        EXPECT_EQ(secondSounds(c.first, c.gapMs, c.second), c.secondPlays);
    }
}

// The game clock wraps after 2^31 ms and follows the wall clock, which can be set back. Neither may
// silence an effect for weeks or lose the chainsaw's full loop.
TEST_F(SoundTest, DeadlinesHoldAcrossTheClockWrapAndAClockSetBack) {
    loadAll();
    // The signed distance to t is cast to uint32_t, so the manual clock only moves forward; a t
    // behind the current reading is reached by wrapping around 2^32.
    auto setClock = [](int32_t t) {
        ManualClock::advance(static_cast<uint32_t>(clockSub(t, readGameClock())));
    };
    const int32_t wrap = INT32_MIN; // the first value after INT32_MAX
    // Traced rows: glass at wrap-50 then 150 ms lands at wrap+100, still inside its 200 ms gap;
    // wood at wrap-300 then 350 lands at wrap+50, past its gap; swap at wrap-100 then 200 lands on
    // its deadline, which swap still treats as blocked; a car never played must sound at
    // wrap+1000; a negative step stands for the wall clock going back and must not block the hurt
    // voice.
    struct Case {
        const char* what;
        int first, second;
        int32_t firstAt;
        int64_t thenMs;
        bool secondPlays;
    } cases[] = {
        {"inside the gap across the wrap", SND_GLASS, SND_GLASS, clockSub(wrap, 50), 150, false},
        {"after the gap across the wrap", SND_HIT_BBALL, SND_HIT_PUNCH, clockSub(wrap, 50), 100, true},
        {"deadline before the wrap, asked after it", SND_WOOD, SND_WOOD, clockSub(wrap, 300), 350, true},
        {"swap inside its gap across the wrap", SND_SWAP, SND_EMPTY, clockSub(wrap, 100), 200, false},
        {"never played, first asked after the wrap", SND_SHOTGUN, SND_CAR, clockAdd(wrap, 1000), 0, true},
        {"wall clock set back an hour", SND_ZOMBIE_HURT, SND_ZOMBIE_HURT, 100000000, -3600000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setClock(c.firstAt);
        EXPECT_EQ(secondSounds(c.first, c.thenMs, c.second), c.secondPlays);
    }

    // the chainsaw's start clip ends after the wrap: the full loop still takes over
    SoundManager& s = soundManager;
    setClock(clockSub(wrap, 100));
    plays.clear();
    s.startChainsaw();
    ASSERT_TRUE(s.chainsawRunning);
    // Starting at wrap-100 with a 0.5 to 1 s clip puts the due time 400 to 900 ms past INT32_MAX,
    // which reads as negative.
    ASSERT_LT(s.chainsawFullDueMs, 0);
    // clockSub gives the positive distance to the due time across the wrap; one less stops a
    // millisecond short of it.
    ManualClock::advance(clockSub(s.chainsawFullDueMs, readGameClock()) - 1);
    s.updateChainsaw();
    EXPECT_EQ(plays.size(), 1u); // one ms early: still the start clip
    ManualClock::advance(1);
    s.updateChainsaw();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[1].sample, s.sample_chain_full);
}

TEST_F(SoundTest, BuzzwordsOffSilencesGroansButNotDeaths) {
    loadAll();
    userState.buzzwordsEnabled = false;
    int32_t before = soundManager.nextZombieVoiceMs;
    soundManager.play(SND_ZOMBIE, 0.0f);
    EXPECT_TRUE(plays.empty());
    // A silenced groan must not take the voice deadline, so the first groan after switching back
    // on is not delayed.
    EXPECT_EQ(soundManager.nextZombieVoiceMs, before);
    // Speed draw 0, kind 32766 (3u ≈ 2.9999, a groan), clip draw 0: deaths use groan clips
    // whatever the option says.
    scriptRandom({0, 32766, 0});
    soundManager.play(SND_ZOMBIE_DEATH, 0.0f);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].sample, soundManager.samples_zombie[0]);
}

TEST_F(SoundTest, IdsOutsideTheTablePlayNothingAndKeepTheDeadlines) {
    loadAll();
    for (int id : {-1, 31, 1000})
        soundManager.play(id, 0.0f);
    EXPECT_TRUE(plays.empty());
    // All still 0, as the fresh manager left them: a rejected id touches no deadline.
    for (int32_t d :
         {soundManager.nextZombieVoiceMs, soundManager.nextZombieHurtMs, soundManager.nextHitMs,
          soundManager.nextGlassMs, soundManager.nextWoodMs, soundManager.nextCarMs, soundManager.nextSwapMs})
        EXPECT_EQ(d, 0);
}

// Every effect plays each of its clips at the effects volume, less its cut (not below 0), and at
// the pan asked.
TEST_F(SoundTest, EveryEffectPlaysAtTheEffectsVolumeAndThePanAsked) {
    loadAll();
    // What is taken off the effects volume: only these three are quieter than the rest.
    struct Cut {
        int id;
        float cut;
    } cuts[] = {{SND_HANDGUN, 0.05f}, {SND_UZI, 0.05f}, {SND_GLASS_QUIET, 0.3f}};
    // At 0.03 every cut exceeds the volume, e.g. handgun 0.03 - 0.05 = -0.02, which must play at
    // gain 0 rather than negative.
    for (float volume : {0.5f, 0.03f})
        for (int id = 0; id < SOUND_ID_COUNT; ++id) {
            SCOPED_TRACE(testing::Message() << "id " << id << ", effects volume " << volume);
            float cut = 0.0f;
            for (const Cut& c : cuts)
                if (c.id == id) cut = c.cut;
            soundManager.effects_vol = volume;
            ManualClock::advance(2000); // past every rate limit
            plays.clear();
            // Pan -0.4, off centre, so the test sees the pan passed through unchanged.
            soundManager.play(id, -0.4f);
            ASSERT_FALSE(plays.empty());
            for (const PlayRecord& p : plays) { // glass and wood start two clips
                EXPECT_FLOAT_EQ(p.gain, std::max(0.0f, volume - cut));
                EXPECT_FLOAT_EQ(p.pan, -0.4f);
                EXPECT_TRUE(p.started);
            }
            // Frees every voice, so clips from earlier ids cannot fill them and get the next id
            // refused.
            al_stop_samples();
        }
    soundManager.effects_vol = 0.9f;
    plays.clear();
    soundManager.play(SND_HANDGUN, 0.0f);
    // 0.9 - 0.05 = 0.85: the cut is subtracted, not applied as a factor.
    EXPECT_FLOAT_EQ(plays[0].gain, 0.85f);
}

// The chainsaw's clips and loops, the torch and the score tally: the effects volume, in the centre.
TEST_F(SoundTest, LoopsAndChainsawClipsPlayAtTheEffectsVolumeInTheCentre) {
    loadAll();
    SoundManager& s = soundManager;
    s.effects_vol = 0.4f;
    // Cases run in order and share state: the full-loop case needs the start case's due time, and
    // the stop case needs the saw running.
    struct Case {
        const char* what;
        std::function<void()> start;
        ALLEGRO_SAMPLE* sample;
        ALLEGRO_PLAYMODE mode;
    } cases[] = {
        {"chainsaw idle", [&] { s.playChainsawIdle(); }, s.sample_chain_idle, ALLEGRO_PLAYMODE_LOOP},
        {"chainsaw start", [&] { s.startChainsaw(); }, s.sample_chain_start, ALLEGRO_PLAYMODE_ONCE},
        {"chainsaw full",
         [&] {
             // Advances exactly to the due time the start case scheduled, counted across any wrap.
             ManualClock::advance(clockSub(s.chainsawFullDueMs, readGameClock()));
             s.updateChainsaw();
         },
         s.sample_chain_full, ALLEGRO_PLAYMODE_LOOP},
        {"chainsaw stop", [&] { s.releaseChainsaw(); }, s.sample_chain_stop, ALLEGRO_PLAYMODE_ONCE},
        {"torch", [&] { s.playTorch(); }, s.sample_torch, ALLEGRO_PLAYMODE_LOOP},
        {"score tally", [&] { s.playScoreTally(); }, s.sample_scoretally, ALLEGRO_PLAYMODE_LOOP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plays.clear();
        c.start();
        ASSERT_FALSE(plays.empty());
        EXPECT_EQ(plays[0].sample, c.sample);
        EXPECT_EQ(plays[0].mode, c.mode);
        for (const PlayRecord& p : plays) { // the stop clip brings the idle loop back with it
            EXPECT_FLOAT_EQ(p.gain, 0.4f);
            EXPECT_FLOAT_EQ(p.pan, 0.0f);
            EXPECT_FLOAT_EQ(p.speed, 1.0f);
        }
    }
}

// Zombies just off screen ask for pans beyond the edges; Allegro would refuse those and the
// groan would be lost after its deadline was taken.
TEST_F(SoundTest, PansAreClampedSoTheVoiceReallyPlays) {
    loadAll();
    struct Case {
        // Pans beyond either edge come out at that edge; a NaN pan comes out at -1.
        float asked, played;
    } cases[] = {{-1.1f, -1.0f}, {1.6f, 1.0f}, {0.25f, 0.25f}, {-1.0f, -1.0f}, {NAN, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        plays.clear();
        soundManager.play(SND_SHOTGUN, c.asked);
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_FLOAT_EQ(plays[0].pan, c.played);
        // Allegro accepted the clamped pan, so the voice really started.
        EXPECT_TRUE(plays[0].started);
        // Frees the voice so the next row starts on an empty mixer.
        al_stop_samples();
    }
}

// ---- chainsaw, torch, tally, fire ----

TEST_F(SoundTest, ChainsawTapPlaysStartStopAndIdleButNeverTheFullLoop) {
    loadAll();
    SoundManager& s = soundManager;
    s.startChainsaw();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].sample, s.sample_chain_start);
    EXPECT_TRUE(s.chainsawRunning);
    // The start clip's length in whole ms, truncated by the cast: frames times 1000 over
    // frequency.
    int32_t lengthMs = static_cast<int32_t>(1000.0f * al_get_sample_length(s.sample_chain_start) /
                                            al_get_sample_frequency(s.sample_chain_start));
    // The full loop is due exactly one clip length after the start.
    EXPECT_EQ(s.chainsawFullDueMs, readGameClock() + lengthMs);
    s.startChainsaw(); // held: nothing new while running
    // One ms before the due time nothing new may begin.
    ManualClock::advance(lengthMs - 1);
    s.updateChainsaw();
    EXPECT_EQ(plays.size(), 1u);
    s.releaseChainsaw();
    // A release before the due time plays the stop clip, then brings the idle loop back, with no
    // full loop.
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[1].sample, s.sample_chain_stop);
    EXPECT_EQ(plays[2].sample, s.sample_chain_idle);
    EXPECT_EQ(plays[2].mode, ALLEGRO_PLAYMODE_LOOP);
    EXPECT_FALSE(s.chainsawRunning);
    EXPECT_TRUE(s.chainsawIdlePlaying);
    // A due time of 0 means nothing is scheduled, so the update five seconds later starts no full
    // loop.
    EXPECT_EQ(s.chainsawFullDueMs, 0);
    ManualClock::advance(5000);
    s.updateChainsaw();
    for (const PlayRecord& p : plays)
        EXPECT_NE(p.sample, s.sample_chain_full);
}

TEST_F(SoundTest, ChainsawHeldSwitchesToTheFullLoopWhenTheStartClipEnds) {
    loadAll();
    SoundManager& s = soundManager;
    s.playChainsawIdle(); // selected with fuel
    EXPECT_TRUE(s.chainsawIdlePlaying);
    s.startChainsaw();
    // No wrap at this clock reading, so plain subtraction gives the remaining ms.
    ManualClock::advance(s.chainsawFullDueMs - readGameClock());
    s.updateChainsaw();
    // Idle, start, then full, in that order.
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[2].sample, s.sample_chain_full);
    EXPECT_EQ(plays[2].mode, ALLEGRO_PLAYMODE_LOOP);
    EXPECT_FALSE(s.chainsawIdlePlaying); // the idle loop stops at that moment
    EXPECT_TRUE(s.chainsawRunning);
    EXPECT_EQ(s.chainsawFullDueMs, 0);
    s.updateChainsaw(); // nothing more scheduled
    EXPECT_EQ(plays.size(), 3u);
    std::string log = captured([&] { s.stopAllChainsaws(); });
    EXPECT_EQ(log, "stopped ALL CHAINSAWS\n");
    EXPECT_FALSE(s.chainsawRunning);
    EXPECT_FALSE(s.chainsawIdlePlaying);
}

// With every voice busy the start clip fails: nothing changes and the next tick tries again.
TEST_F(SoundTest, ChainsawStartWithoutAFreeVoiceRetriesNextTick) {
    loadAll();
    // Fills every voice with silent flame loops, played directly so they stay out of plays.
    for (int i = 0; i < SoundManager::VOICES; ++i)
        al_play_sample(soundManager.sample_flame, 0.0f, 0.0f, 1.0f, ALLEGRO_PLAYMODE_LOOP, nullptr);
    soundManager.startChainsaw();
    EXPECT_FALSE(soundManager.chainsawRunning);
    EXPECT_EQ(soundManager.chainsawFullDueMs, 0);
    al_stop_samples();
    // With voices free the same call now succeeds: the failed attempt left no state in the way.
    soundManager.startChainsaw();
    EXPECT_TRUE(soundManager.chainsawRunning);
}

TEST_F(SoundTest, TorchAndTallyLoopsStartOnceAndStop) {
    loadAll();
    soundManager.playTorch();
    // A second request while the loop runs adds nothing.
    soundManager.playTorch();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].sample, soundManager.sample_torch);
    EXPECT_EQ(plays[0].mode, ALLEGRO_PLAYMODE_LOOP);
    soundManager.stopTorch();
    EXPECT_FALSE(soundManager.torchPlaying);
    // A second stop is harmless.
    soundManager.stopTorch();
    soundManager.playScoreTally();
    EXPECT_EQ(plays.back().sample, soundManager.sample_scoretally);
    EXPECT_TRUE(soundManager.scoreTallyStarted);
    soundManager.stopScoreTally();
    soundManager.stopScoreTally(); // repeated stops stop nothing more
    EXPECT_FALSE(soundManager.scoreTallyStarted);
}

TEST_F(SoundTest, FireAmbienceFadesInAndOutAndStopsAtOnceOnPause) {
    loadAll();
    SoundManager& s = soundManager;
    s.effects_vol = 0.8f;
    s.playFlame(0.3f, 0.0f); // first frame: silent start
    ASSERT_TRUE(s.flamePlaying);
    ASSERT_NE(s.flameInstance, nullptr);
    EXPECT_FLOAT_EQ(al_get_sample_instance_gain(s.flameInstance), 0.0f);
    EXPECT_FLOAT_EQ(al_get_sample_instance_pan(s.flameInstance), 0.3f);
    EXPECT_TRUE(al_get_sample_instance_playing(s.flameInstance));
    for (int i = 0; i < 9; ++i)
        s.playFlame(2.0f, 0.0f); // pan clamped on the way
    // The fade rises 0.05 a frame: 0 on the first frame, nine more make 0.45; gain is effects
    // volume times fade, 0.8 × 0.45 = 0.36.
    EXPECT_NEAR(s.flameFade, 0.45f, 1e-4f);
    EXPECT_NEAR(al_get_sample_instance_gain(s.flameInstance), 0.8f * 0.45f, 1e-4f);
    EXPECT_FLOAT_EQ(al_get_sample_instance_pan(s.flameInstance), 1.0f);
    int frames = 0;
    // The frame cap makes a fade that never ends fail instead of hanging.
    while (s.flamePlaying && frames < 100) {
        s.fadeFlame(false);
        ++frames;
        if (s.flamePlaying) {
            EXPECT_NEAR(al_get_sample_instance_gain(s.flameInstance), 0.8f * s.flameFade, 1e-4f);
        }
    }
    // From 0.45 in steps of about 0.05 the fade ends after 9 or 10 calls, and the instance is
    // released then.
    EXPECT_GE(frames, 9);
    EXPECT_LE(frames, 10);
    EXPECT_EQ(s.flameInstance, nullptr);
    // the fade level carries over while fading out
    for (int i = 0; i < 5; ++i)
        s.playFlame(0.0f, 0.0f);
    // Five plays reach 0.2 (0, 0.05, 0.1, 0.15, 0.2); one fade step drops to 0.15; one more play
    // brings it back to 0.2 instead of restarting at 0.
    s.fadeFlame(false);
    s.playFlame(0.0f, 0.0f);
    EXPECT_NEAR(s.flameFade, 0.2f, 1e-4f);
    // Paused: stopped at once, with the fade reset to 0.
    s.fadeFlame(true);
    EXPECT_FALSE(s.flamePlaying);
    EXPECT_FLOAT_EQ(s.flameFade, 0.0f);
    // effects volume 0: silent all the way
    s.effects_vol = 0.0f;
    for (int i = 0; i < 5; ++i)
        s.playFlame(0.0f, 0.0f);
    // With effects volume 0 the gain stays 0 whatever the fade level.
    EXPECT_FLOAT_EQ(al_get_sample_instance_gain(s.flameInstance), 0.0f);
    s.fadeFlame(false);
    EXPECT_FLOAT_EQ(al_get_sample_instance_gain(s.flameInstance), 0.0f);
}

// ---- music ----

TEST_F(SoundTest, StreamsStartAtTheirGainsAndStop) {
    ASSERT_EQ(soundManager.init(), 0);
    SoundManager& s = soundManager;
    // Rows: track, whether it plays once, the music volume set, and the gain expected. The
    // one-shot rows fit max(0.8, music volume): 0 and 0.3 give 0.8, 0.9 gives 0.9; looping tracks
    // play at the music volume itself.
    struct Case {
        const char* name;
        bool once;
        float musicVol, gain;
    } cases[] = {
        {"levelWin.ogg", true, 0.0f, 0.8f}, {"dead.ogg", true, 0.9f, 0.9f},
        {"bossDead.ogg", true, 0.8f, 0.8f}, {"cut_monday.ogg", true, 0.3f, 0.8f},
        {"level00.ogg", false, 0.0f, 0.0f}, {"level01.ogg", false, 0.6f, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.music_vol = c.musicVol;
        std::string log = captured([&] { s.playStream(c.name, c.once); });
        EXPECT_NE(log.find(std::string("trying to play: ogg/") + c.name + "\n"), std::string::npos);
        ASSERT_NE(s.stream, nullptr);
        EXPECT_FLOAT_EQ(al_get_audio_stream_gain(s.stream), c.gain);
        EXPECT_EQ(streamLoops(s.stream), !c.once);
        EXPECT_TRUE(al_get_audio_stream_playing(s.stream));
        EXPECT_TRUE(al_get_audio_stream_attached(s.stream));
        log = captured([&] { s.stopStream(); });
        EXPECT_EQ(log, "stream is playing. stopping....\n");
        EXPECT_FALSE(al_get_audio_stream_playing(s.stream));
        // A stopped stream gives no second log line.
        EXPECT_EQ(captured([&] { s.stopStream(); }), ""); // stopped: nothing more
    }
}

TEST_F(SoundTest, TrackNamesAreCutAtBlanksAndKeptInsideTheMusicFolder) {
    ASSERT_EQ(soundManager.init(), 0);
    SoundManager& s = soundManager;
    // The name is cut at the first blank, so "level02.ogg and more" plays level02.ogg.
    std::string log = captured([&] { s.playStream("level02.ogg and more", false); });
    EXPECT_NE(log.find("trying to play: ogg/level02.ogg\n"), std::string::npos);
    EXPECT_NE(s.stream, nullptr);
    // Parent references, subfolders, empty and all-blank names are refused by playStream and
    // playStream_f before either logs.
    for (const char* bad : {"../level00.ogg", "sub/level00.ogg", "..", "", "   "}) {
        SCOPED_TRACE(bad);
        // A known stream first, so there is something to check stays in place.
        s.playStream("dead.ogg", true);
        ALLEGRO_AUDIO_STREAM* before = s.stream;
        log = captured([&] {
            s.playStream(bad, false);
            s.playStream_f(bad, false);
        });
        EXPECT_EQ(s.stream, before); // nothing replaced it
        EXPECT_EQ(log.find("trying to play"), std::string::npos);
    }
    log = captured([&] { s.playStream("nothere.ogg", true); });
    EXPECT_NE(log.find("could not play: ogg/nothere.ogg\n"), std::string::npos);
    // A track that fails to load drops the stream that was playing.
    EXPECT_EQ(s.stream, nullptr);
}

TEST_F(SoundTest, LevelMusicStreamsFromMemoryAndRefusesBadFiles) {
    ASSERT_EQ(soundManager.init(), 0);
    SoundManager& s = soundManager;
    std::string dir = testTempDir("tracks");
    fs::create_directories(dir + "/ogg");
    fs::copy_file(DATA + "ogg/level00.ogg", dir + "/ogg/level00.ogg");
    // A zero-byte file and a 5000-byte file of 'x' give the size check and the decoder one case
    // each.
    std::ofstream(dir + "/ogg/empty.ogg").close();
    std::ofstream(dir + "/ogg/junk.ogg") << std::string(5000, 'x');
    resourcesPath = dir + "/";

    std::string log = captured([&] { s.playStream_f("level00.ogg", false); });
    auto size = fs::file_size(dir + "/ogg/level00.ogg");
    // The buffer size logged equals the file's size on disk.
    EXPECT_NE(log.find(" SoundManager::playStream_f allocate memory: " + std::to_string(size) + " bytes\n"),
              std::string::npos);
    EXPECT_NE(log.find("      successfully read " + std::to_string(size) + " bytes into oggMemFile\n"),
              std::string::npos);
    ASSERT_NE(s.stream, nullptr);
    EXPECT_NE(s.streamMemory, nullptr);
    EXPECT_TRUE(streamLoops(s.stream));
    EXPECT_TRUE(al_get_audio_stream_playing(s.stream));
    // the copy on disk may go: the stream reads from memory
    fs::remove(dir + "/ogg/level00.ogg");
    al_rest(0.1);
    EXPECT_TRUE(al_get_audio_stream_playing(s.stream));

    ALLEGRO_AUDIO_STREAM* playing = s.stream;
    log = captured([&] { s.playStream_f("gone.ogg", false); });
    EXPECT_NE(log.find(" SoundManager::playStream_f could not open ogg file: ogg/gone.ogg\n"),
              std::string::npos);
    // A file that cannot be opened leaves the playing stream in place.
    EXPECT_EQ(s.stream, playing); // unchanged

    log = captured([&] { s.playStream_f("empty.ogg", false); });
    EXPECT_NE(log.find(" SoundManager::playStream_f bad ogg file size: 0\n"), std::string::npos);
    EXPECT_EQ(s.stream, playing);

    log = captured([&] { s.playStream_f("junk.ogg", false); });
    EXPECT_NE(log.find("could not play: ogg/junk.ogg\n"), std::string::npos);
    // A file that is read but will not decode drops both the stream and its memory.
    EXPECT_EQ(s.stream, nullptr);
    EXPECT_EQ(s.streamMemory, nullptr);
}

TEST_F(SoundTest, MenuMusicKeepsTheTrackItStartedWithUntilStopped) {
    ASSERT_EQ(soundManager.init(), 0);
    SoundManager& s = soundManager;
    auto seconds = [](const char* file) {
        // Loaded with 4 buffers of 2048 samples just to read its length; the two menu tracks are
        // told apart by length.
        ALLEGRO_AUDIO_STREAM* st = al_load_audio_stream((DATA + "ogg/" + file).c_str(), 4, 2048);
        double d = al_get_audio_stream_length_secs(st);
        al_destroy_audio_stream(st);
        return d;
    };
    double mainTrack = seconds("menuMusic.ogg"), pauseTrack = seconds("menuMusic2.ogg");
    // Equal lengths would make the track checks below meaningless.
    ASSERT_NE(mainTrack, pauseTrack);

    s.playMenuMusic(MENU_PAUSED);
    ASSERT_NE(s.menuStream, nullptr);
    EXPECT_TRUE(s.menuMusicPlaying);
    EXPECT_DOUBLE_EQ(al_get_audio_stream_length_secs(s.menuStream), pauseTrack);
    ALLEGRO_AUDIO_STREAM* first = s.menuStream;
    s.music_vol = 0.4f;
    s.playMenuMusic(MENU_MAIN); // the pause menu's sound menu: the pause track goes on
    EXPECT_EQ(s.menuStream, first);
    // The running track's gain follows the music volume set before the request.
    EXPECT_FLOAT_EQ(al_get_audio_stream_gain(s.menuStream), 0.4f);
    EXPECT_TRUE(streamLoops(s.menuStream));

    std::string log = captured([&] { s.stopMenuMusic(); });
    EXPECT_EQ(
        log,
        "check if stream is NULL....\ncheck if stream is playing....\nstream is playing. stopping....\n");
    EXPECT_FALSE(s.menuMusicPlaying);
    s.music_vol = 0.0f;
    // After the stop a new request starts the main track, even at volume 0.
    s.playMenuMusic(MENU_MAIN);
    EXPECT_DOUBLE_EQ(al_get_audio_stream_length_secs(s.menuStream), mainTrack);
    EXPECT_FLOAT_EQ(al_get_audio_stream_gain(s.menuStream), 0.0f);
    EXPECT_TRUE(al_get_audio_stream_playing(s.menuStream));
}

TEST_F(SoundTest, StopAllSilencesEverythingButKeepsTheLoopFlags) {
    loadAll();
    SoundManager& s = soundManager;
    s.playStream("level00.ogg", false);
    s.playMenuMusic(MENU_MAIN);
    s.playFlame(0.0f, 0.0f);
    s.playTorch();
    captured([&] { s.stopAll(); });
    // stopAll stops both streams but keeps them, so their state can still be read.
    EXPECT_FALSE(al_get_audio_stream_playing(s.stream));
    EXPECT_FALSE(al_get_audio_stream_playing(s.menuStream));
    EXPECT_FALSE(s.flamePlaying);
    EXPECT_TRUE(s.torchPlaying); // the level tick's stopTorch clears it
    s.stopTorch();
    EXPECT_FALSE(s.torchPlaying);
}

TEST_F(SoundTest, CleanupReleasesEverythingAndAudioCanStartAgain) {
    loadAll();
    SoundManager& s = soundManager;
    s.playStream("level00.ogg", false);
    s.playStream_f("level01.ogg", false);
    s.playMenuMusic(MENU_MAIN);
    s.playChainsawIdle();
    s.playFlame(0.0f, 0.0f);
    std::string log = captured([&] { s.cleanup(); });
    // Lines are checked by content only, not by order.
    for (const char* line :
         {"SoundManager::cleanup() - check if enabled?\n", "stopAll()\n", "al_stop_samples()\n",
          "destroying zombie samples...\n", "destroying individual samples sample_swap...\n",
          "destroying stream...\n", "destroying menuStream...\n", "al_uninstall_audio...\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_FALSE(al_is_audio_installed());
    EXPECT_FALSE(s.audioReady);
    EXPECT_FALSE(s.samplesLoaded);
    EXPECT_EQ(s.stream, nullptr);
    EXPECT_EQ(s.streamMemory, nullptr);
    EXPECT_EQ(s.sample_rescue, nullptr);
    EXPECT_EQ(s.samples_zombie[100], nullptr);
    EXPECT_EQ(s.flameInstance, nullptr);
    // A second init and setup on the same manager after cleanup.
    loadAll();
    plays.clear();
    s.play(SND_SHOTGUN, 0.0f);
    // at() throws on an empty list instead of reading past it.
    EXPECT_TRUE(plays.at(0).started);
}

// ---- the loading screen ----

TEST_F(SoundTest, LoadingBarGrowsWithTheCountAndStopsShortOfTheFrame) {
    ASSERT_TRUE(al_init_primitives_addon());
    // The bar is laid out in this buffer size.
    bufW = 320;
    bufH = 240;
    ASSERT_EQ(soundManager.init(), 0);
    SoundManager& s = soundManager;
    // 255 steps, the value the count is held at.
    s.loadingTotal = 255;
    s.createLoadingBitmap(); // no display: drawn, never shown
    ASSERT_NE(s.loadingBitmap, nullptr);
    auto barColoured = [&](int x) {
        unsigned char r, g, b, a;
        // One row 25 px above the bottom, 215 here; bar pixels are opaque with more blue than red.
        al_unmap_rgba(al_get_pixel(s.loadingBitmap, x, bufH - 25), &r, &g, &b, &a);
        return a == 255 && b > r;
    };
    // The bar starts at column 10: count 1 fills only column 10, 127 reaches 159, 254 reaches 308,
    // and 259 is cut to 255 and reaches no further than 254, short of the 320-px frame.
    struct Case {
        int count, shown, right; // right: the first column past the bar
    } cases[] = {{1, 1, 11}, {127, 127, 160}, {254, 254, 309}, {259, 255, 309}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        s.loadingCount = c.count;
        s.drawLoadingProgress(nullptr);
        EXPECT_EQ(s.loadingCount, c.shown);
        EXPECT_TRUE(barColoured(10));
        EXPECT_TRUE(barColoured(c.right - 1));
        EXPECT_FALSE(barColoured(c.right));
    }
    al_destroy_bitmap(s.loadingBitmap);
    s.loadingBitmap = nullptr;
    // a full load draws every step and does not keep the overlay
    EXPECT_EQ(s.setup(nullptr), 0);
    EXPECT_EQ(s.loadingBitmap, nullptr);
    al_shutdown_primitives_addon();
}

} // namespace
