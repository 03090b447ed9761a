// Writes every sound of the game into ogg/: synthesised, then encoded as Ogg Vorbis.
// Encoding is the slow part, so a file whose samples have not changed since the last run is
// kept: ogg/.sound-stamps lists each file with a hash of its samples and quality.
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <thread>

#include "DataGen.h"
#include "SoundsLibrary.h"

namespace {

// Stamp file inside ogg/, one "file hash" pair per line.
const char* const STAMP_FILE = ".sound-stamps";

// 64-bit FNV-1a over the quality's bytes and then the raw bytes of every sample, so a change in
// either forces a new encode.
uint64_t hashSamples(const Buffer& pcm, float quality) {
    uint64_t h = 1469598103934665603ull;
    auto add = [&h](const void* p, size_t n) {
        const unsigned char* c = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= c[i];
            h *= 1099511628211ull;
        }
    };
    add(&quality, sizeof quality);
    add(pcm.data(), pcm.size() * sizeof(float));
    return h;
}

// A missing or unreadable file gives an empty map, so everything is encoded. Reading stops at the
// first pair that does not parse, and a name listed twice keeps its last hash.
std::map<std::string, uint64_t> readStamps(const std::string& path) {
    std::map<std::string, uint64_t> stamps;
    std::ifstream in(path);
    std::string name;
    uint64_t hash;
    while (in >> name >> hash)
        stamps[name] = hash;
    return stamps;
}

// Counts a zero-byte file as absent, so a file left empty is encoded again.
bool fileExists(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return f.good() && f.peek() != std::ifstream::traits_type::eof();
}

} // namespace

bool generateSounds(const DataContext& ctx) {
    std::string dir = ctx.outDir + "/ogg";
    if (!makeFolder(dir)) {
        std::fprintf(stderr, "datagen: cannot make %s\n", dir.c_str());
        return false;
    }
    std::vector<SoundJob> jobs;
    addEffectJobs(jobs);
    addVoiceJobs(jobs);
    addMusicJobs(jobs);

    std::map<std::string, uint64_t> old = readStamps(dir + "/" + STAMP_FILE);
    std::vector<uint64_t> hashes(jobs.size(), 0);
    // char rather than bool: distinct bytes can be written from different threads without touching
    // their neighbours, which the packed bits of vector<bool> would not allow.
    std::vector<char> failed(jobs.size(), 0);
    std::atomic<size_t> next{0};
    std::atomic<int> encoded{0};
    auto worker = [&] {
        // The atomic counter gives each index to exactly one thread, so each hashes and failed
        // slot has a single writer and needs no lock.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const SoundJob& job = jobs[i];
            Buffer pcm = job.make();
            if (pcm.empty()) pcm.assign(1, 0.0f); // never an empty file
            prepareForCodec(pcm, 6500.0f, 0.85f);
            // Hashed after prepareForCodec, so the stamp covers the samples actually encoded.
            // Synthesis runs every time; only the encoding is skipped.
            hashes[i] = hashSamples(pcm, job.quality);
            std::string path = dir + "/" + job.file;
            auto it = old.find(job.file);
            if (it != old.end() && it->second == hashes[i] && fileExists(path)) continue;
            // write beside, then rename: an interrupted run never leaves half a file under the name
            std::string part = path + ".part";
            if (!writeOgg(part, pcm, job.quality, seedOf(job.file)) ||
                std::rename(part.c_str(), path.c_str()) != 0) {
                std::remove(part.c_str());
                failed[i] = 1;
                continue;
            }
            ++encoded;
        }
    };
    unsigned cores = std::thread::hardware_concurrency();
    // Uses 2 threads when no count is reported, otherwise at most 4. The calling thread is one of
    // them, so count - 1 are started.
    unsigned count = cores == 0 ? 2 : (cores > 4 ? 4 : cores);
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < count; ++t)
        threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads)
        t.join();

    bool ok = true;
    // Rewritten from this run's jobs only. Failed files are left out so they are retried next run,
    // and files no longer in the job list drop out.
    std::ofstream stamps(dir + "/" + STAMP_FILE, std::ios::trunc);
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (failed[i]) {
            std::fprintf(stderr, "datagen: cannot write ogg/%s\n", jobs[i].file.c_str());
            ok = false;
            continue;
        }
        stamps << jobs[i].file << " " << hashes[i] << "\n";
    }
    std::cout << "datagen: " << jobs.size() << " sounds, " << encoded << " encoded\n";
    // Fails if any sound could not be written or the stamp file could not be written.
    return ok && static_cast<bool>(stamps);
}
