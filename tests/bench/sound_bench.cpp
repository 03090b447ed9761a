// The loading screen's work: every sample of the data set decoded into memory, as the first story
// step does. Reports the time of one full load and the memory it holds (resident set, and the
// decoded sound data itself).
#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <benchmark/benchmark.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "core/Globals.h"
#include "sound/SoundManager.h"

namespace {

// Resident memory of this process in MB.
double residentMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            std::istringstream in(line.substr(6));
            double kb = 0;
            in >> kb;
            return kb / 1024.0;
        }
    }
    return 0.0;
}

double decodedMB(SoundManager& s) {
    double bytes = 0;
    auto add = [&bytes](ALLEGRO_SAMPLE* spl) {
        if (spl)
            bytes += static_cast<double>(al_get_sample_length(spl)) *
                     al_get_channel_count(al_get_sample_channels(spl)) *
                     al_get_audio_depth_size(al_get_sample_depth(spl));
    };
    for (int f = 0; f < 17; ++f) {
        ALLEGRO_SAMPLE** slots = s.familySlots(f);
        const int sizes[17] = {4, 4, 5, 11, 10, 149, 11, 6, 3, 4, 4, 4, 4, 14, 3, 2, 13};
        for (int n = 0; n < sizes[f]; ++n)
            add(slots[n]);
    }
    for (ALLEGRO_SAMPLE* spl :
         {s.sample_rescue, s.sample_flame, s.sample_chain_full, s.sample_chain_idle, s.sample_chain_start,
          s.sample_chain_stop, s.sample_shotgun, s.sample_handgun, s.sample_reload, s.sample_scoretally,
          s.sample_extinguisher, s.sample_molitov, s.sample_torch, s.sample_uzi, s.sample_swap,
          s.sample_empty, s.sample_stim, s.sample_heart, s.sample_powerup})
        add(spl);
    return bytes / (1024.0 * 1024.0);
}

void BM_LoadAllSamples(benchmark::State& state) {
    al_init();
    al_set_config_value(al_get_system_config(), "audio", "driver", "openal");
    resourcesPath = std::string(TEST_DATA_DIR) + "/";
    std::streambuf* quiet = std::cout.rdbuf(nullptr); // the load's log lines
    double before = 0, after = 0, pcm = 0, firstLoad = -1;
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        ok = ok && soundManager.init() == 0;
        before = residentMB();
        state.ResumeTiming();
        ok = ok && soundManager.setup(nullptr) == 0;
        state.PauseTiming();
        after = residentMB();
        if (firstLoad < 0) firstLoad = after - before; // later loads reuse the memory the first one freed
        pcm = decodedMB(soundManager);
        soundManager.cleanup();
        state.ResumeTiming();
    }
    std::cout.rdbuf(quiet);
    if (!ok) state.SkipWithError("the data set did not load");
    state.counters["rss_MB"] = after;
    state.counters["load_rss_MB"] = firstLoad;
    state.counters["decoded_MB"] = pcm;
    al_uninstall_system();
}
BENCHMARK(BM_LoadAllSamples)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
