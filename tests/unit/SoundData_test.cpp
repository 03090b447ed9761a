// The generated sounds themselves: every clip decodes, is audible and of a sensible length, the
// variants of a family really differ, loops join without a click, and the music runs long enough.
#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Folder of the generated clips; decode and the directory scan both read from it.
const std::string OGG = std::string(TEST_DATA_DIR) + "/ogg/";

// A decoded clip: ok is false when loading fails or the sample depth is one decode does not
// convert.
struct Clip {
    bool ok = false;
    unsigned rate = 0;
    int channels = 0;
    std::vector<float> pcm; // interleaved
    // Samples are interleaved, so the frame count is the size divided by the channel count; 44100
    // mono samples at 22050 Hz is 2 seconds. With no channels the clip did not load and its length
    // is 0.
    double seconds() const { return channels ? static_cast<double>(pcm.size()) / channels / rate : 0.0; }
};

class SoundDataTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        al_init();
        // The OpenAL driver is requested before audio is installed, since the setting is read at
        // install time.
        al_set_config_value(al_get_system_config(), "audio", "driver", "openal");
        al_install_audio();
        al_init_acodec_addon();
    }
    static void TearDownTestSuite() {
        al_uninstall_audio();
        al_uninstall_system();
    }
    static Clip decode(const std::string& file) {
        Clip c;
        ALLEGRO_SAMPLE* s = al_load_sample((OGG + file).c_str());
        if (!s) return c;
        c.rate = al_get_sample_frequency(s);
        c.channels = static_cast<int>(al_get_channel_count(al_get_sample_channels(s)));
        // al_get_sample_length counts frames, so it is multiplied by the channel count to get the
        // number of interleaved values.
        size_t n = al_get_sample_length(s) * c.channels;
        if (al_get_sample_depth(s) == ALLEGRO_AUDIO_DEPTH_INT16) {
            const int16_t* d = static_cast<const int16_t*>(al_get_sample_data(s));
            for (size_t i = 0; i < n; ++i)
                c.pcm.push_back(d[i] / 32768.0f);
            c.ok = true;
        } else if (al_get_sample_depth(s) == ALLEGRO_AUDIO_DEPTH_FLOAT32) {
            const float* d = static_cast<const float*>(al_get_sample_data(s));
            c.pcm.assign(d, d + n);
            c.ok = true;
        }
        // The pcm vector holds its own copy, so the sample can be freed before returning.
        al_destroy_sample(s);
        return c;
    }
};

float peak(const Clip& c) {
    float m = 0.0f;
    for (float v : c.pcm)
        m = std::max(m, std::fabs(v));
    return m;
}

// The test for rfind at position 0 is a prefix match; "dead.ogg" is the full name, so only that
// file counts as music.
bool isMusic(const std::string& f) {
    for (const char* m : {"menuMusic", "level", "bossDead", "dead.ogg", "cut_"})
        if (f.rfind(m, 0) == 0) return true;
    return false;
}

TEST_F(SoundDataTest, EveryEffectIsAShortAudibleMonoClip) {
    int effects = 0;
    for (const auto& e : fs::directory_iterator(OGG)) {
        std::string f = e.path().filename().string();
        if (e.path().extension() != ".ogg" || isMusic(f)) continue;
        SCOPED_TRACE(f);
        ++effects;
        Clip c = decode(f);
        ASSERT_TRUE(c.ok);
        EXPECT_EQ(c.channels, 1);
        EXPECT_EQ(c.rate, 22050u);
        EXPECT_GE(c.seconds(), 0.05);
        EXPECT_LE(c.seconds(), 3.0);
        EXPECT_GT(peak(c), 0.2f);
    }
    // The exact count makes a missing or extra effect fail, not only a bad one.
    EXPECT_EQ(effects, 270);
}

TEST_F(SoundDataTest, VariantsOfAFamilyDiffer) {
    struct Family {
        const char* prefix;
        // digits is the zero-padded width of the number: "civilian_hurt_" with 2 gives
        // civilian_hurt_03.ogg, and "alarm" with 0 gives alarm3.ogg.
        int count, digits;
    } families[] = {{"zombie_", 149, 3},  {"zombiehurt_", 11, 3},   {"zombie_death_", 6, 3},
                    {"glass_", 14, 3},    {"sparks_", 13, 3},       {"dudeswing_", 11, 3},
                    {"dudepuke_", 10, 3}, {"civilian_hurt_", 4, 2}, {"alarm", 4, 0},
                    {"car", 3, 2},        {"punch_", 4, 3}};
    for (const Family& fam : families) {
        SCOPED_TRACE(fam.prefix);
        std::set<std::vector<float>> seen;
        for (int n = 0; n < fam.count; ++n) {
            std::string num = std::to_string(n);
            while (static_cast<int>(num.size()) < fam.digits)
                num = "0" + num;
            Clip c = decode(fam.prefix + num + ".ogg");
            ASSERT_TRUE(c.ok) << n;
            // The set compares whole sample vectors, so only a clip equal sample for sample to an
            // earlier one counts as a repeat.
            EXPECT_TRUE(seen.insert(c.pcm).second) << "clip " << n << " repeats an earlier one";
        }
    }
}

// The step from a loop's last sample to its first is no bigger than the steps inside it.
TEST_F(SoundDataTest, LoopsJoinWithoutAClick) {
    for (const char* f :
         {"flame.ogg",     "chainsaw_full.ogg", "chainsaw_idle.ogg", "torch.ogg",   "scoretally.ogg",
          "menuMusic.ogg", "menuMusic2.ogg",    "level00.ogg",       "level01.ogg", "level02.ogg",
          "level03.ogg",   "level04.ogg",       "level05.ogg",       "level06.ogg", "level07.ogg",
          "level08.ogg",   "level09.ogg",       "level10.ogg",       "level11.ogg", "level12.ogg"}) {
        SCOPED_TRACE(f);
        Clip c = decode(f);
        ASSERT_TRUE(c.ok);
        // The steps are taken between neighbouring values, which are only neighbouring samples of
        // one signal in a mono clip.
        ASSERT_EQ(c.channels, 1);
        std::vector<float> steps;
        for (size_t i = 1; i < c.pcm.size(); ++i)
            steps.push_back(std::fabs(c.pcm[i] - c.pcm[i - 1]));
        // nth_element puts the 99th-percentile step in place without a full sort; with 100000
        // steps that is index 99000.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        float usual = steps[steps.size() * 99 / 100];
        // The join may be at most the usual large step plus 0.01, so a loop that ends far from
        // where it starts fails.
        EXPECT_LE(std::fabs(c.pcm.front() - c.pcm.back()), usual + 0.01f);
    }
}

TEST_F(SoundDataTest, MusicRunsLongEnough) {
    struct Track {
        const char* file;
        double atLeast, atMost;
    } tracks[] = {{"menuMusic.ogg", 20, 60},  {"menuMusic2.ogg", 20, 60},  {"level00.ogg", 20, 60},
                  {"level01.ogg", 20, 60},    {"level02.ogg", 20, 60},     {"level03.ogg", 20, 60},
                  {"level04.ogg", 20, 60},    {"level05.ogg", 20, 60},     {"level06.ogg", 20, 60},
                  {"level07.ogg", 20, 60},    {"level08.ogg", 20, 60},     {"level09.ogg", 20, 60},
                  {"level10.ogg", 20, 60},    {"level11.ogg", 20, 60},     {"level12.ogg", 20, 60},
                  {"cut_monday.ogg", 15, 20}, {"cut_goingup.ogg", 15, 20}, {"cut_quitting.ogg", 15, 20},
                  {"levelWin.ogg", 2, 10},    {"bossDead.ogg", 2, 10},     {"dead.ogg", 2, 10}};
    // Each track must fall within its own length range and peak above 0.3, higher than the 0.2
    // asked of effects.
    for (const Track& t : tracks) {
        SCOPED_TRACE(t.file);
        Clip c = decode(t.file);
        ASSERT_TRUE(c.ok);
        EXPECT_GE(c.seconds(), t.atLeast);
        EXPECT_LE(c.seconds(), t.atMost);
        EXPECT_GT(peak(c), 0.3f);
    }
}

} // namespace
