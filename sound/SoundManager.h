#pragma once
// Sound effects, looped weapon sounds and music.
#include <allegro5/allegro.h>

#include <string>

class SoundManager {
public:
    virtual ~SoundManager() {}
    bool samplesLoaded = false;
    bool chainsawRunning = false;
    bool chainsawIdlePlaying = false;
    float effects_vol = 1.0f;
    float music_vol = 1.0f;

    bool init() { return false; }
    void setup(ALLEGRO_BITMAP* loadingBackground) { (void)loadingBackground; }
    void cleanup() {}
    void playStream(const std::string& name, bool once) { (void)name, (void)once; }
    void stopStream() {}
    void playMenuMusic(int menuId) { (void)menuId; }
    void stopMenuMusic() {}
    void fadeFlame(bool stopAtOnce) { (void)stopAtOnce; }
    void stopTorch() {}
    void releaseChainsaw() {}
    void stopChainsawIdle() {}
    void playChainsawIdle() {}
    void playScoreTally() {}
};
