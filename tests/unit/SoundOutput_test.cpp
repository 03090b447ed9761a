// What the player hears: OpenAL's wave writer records the game's mix to a file while an effect
// plays, and the recording must be silent before the effect and carry it afterwards. A process of
// its own: OpenAL reads its output settings once per process.
#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/Globals.h"
#include "sound/SoundManager.h"
#include "support/TestSupport.h"

namespace {

struct Recording {
    int rate = 0, channels = 0;
    std::vector<float> samples; // interleaved
};

// Reads a float or 16-bit WAVE file (plain or extensible format).
bool readWave(const std::string& path, Recording& out) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVE", 4))
        return false;
    auto u16 = [&](size_t at) {
        return static_cast<uint16_t>(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8);
    };
    auto u32 = [&](size_t at) { return static_cast<uint32_t>(u16(at) | u16(at + 2) << 16); };
    int format = 0, bits = 0;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        uint32_t size = u32(pos + 4);
        size_t body = pos + 8;
        if (!std::memcmp(&bytes[pos], "fmt ", 4)) {
            format = u16(body);
            out.channels = u16(body + 2);
            out.rate = static_cast<int>(u32(body + 4));
            bits = u16(body + 14);
            if (format == 0xFFFE) format = u16(body + 24); // extensible: the sub-format's first word
        } else if (!std::memcmp(&bytes[pos], "data", 4)) {
            size_t end = std::min(bytes.size(), body + size);
            for (size_t p = body; p + bits / 8 <= end; p += bits / 8) {
                if (format == 3 && bits == 32) {
                    float v;
                    std::memcpy(&v, &bytes[p], 4);
                    out.samples.push_back(v);
                } else if (format == 1 && bits == 16) {
                    out.samples.push_back(static_cast<int16_t>(u16(p)) / 32768.0f);
                } else {
                    return false;
                }
            }
        }
        pos = body + size + (size & 1);
    }
    return out.rate > 0 && out.channels > 0 && !out.samples.empty();
}

float peak(const Recording& r, double fromSec, double toSec) {
    size_t a = static_cast<size_t>(fromSec * r.rate) * r.channels;
    size_t b = std::min(r.samples.size(), static_cast<size_t>(toSec * r.rate) * r.channels);
    float m = 0.0f;
    for (size_t i = a; i < b; ++i)
        m = std::max(m, std::fabs(r.samples[i]));
    return m;
}

TEST(SoundOutput, ThePlayedEffectReachesTheMixAndNothingElseDoes) {
    std::string dir = testTempDir("recording");
    std::string wav = dir + "/mix.wav";
    std::ofstream(dir + "/alsoft.conf") << "[general]\ndrivers = wave\n[wave]\nfile = " << wav << "\n";
    setenv("ALSOFT_CONF", (dir + "/alsoft.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);

    ASSERT_TRUE(al_init());
    al_set_config_value(al_get_system_config(), "audio", "driver", "openal");
    resourcesPath = std::string(TEST_DATA_DIR) + "/";
    ManualClock::install();
    ASSERT_EQ(soundManager.init(), 0);
    al_rest(0.5); // half a second of nothing
    soundManager.play(SND_RESCUE, 0.0f);
    al_rest(1.0);
    soundManager.cleanup(); // closes the device, which finishes the file
    ManualClock::uninstall();
    al_uninstall_system();

    Recording r;
    ASSERT_TRUE(readWave(wav, r));
    double seconds = static_cast<double>(r.samples.size()) / r.channels / r.rate;
    ASSERT_GT(seconds, 1.2);
    EXPECT_LT(peak(r, 0.0, 0.3), 1e-4f);    // before the effect: silence
    EXPECT_GT(peak(r, 0.3, seconds), 0.1f); // the effect
}

} // namespace
