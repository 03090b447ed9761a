#pragma once
// Illustrated cut scenes between levels.
#include <cstdint>

constexpr int CUTSCENE_IMAGE_COUNT = 30;

class CutSceneImg {
  public:
    virtual ~CutSceneImg() {}
};

class CutScene {
  public:
    virtual ~CutScene() {}
    CutSceneImg images[CUTSCENE_IMAGE_COUNT];
    bool mayContinue = false;
    bool finished = false;
    int32_t playStartMs = 0;
    void setup(int id) { (void)id; }
    void load() {}
    // Nothing to show yet: the scene is over at once.
    void Play() { finished = true; }
    void update() {}
    void cleanup() {}
};
