#pragma once
// Illustrated cut scenes between levels: a slide show of up to 30 pictures from a script, each
// fading in over the previous one and panning vertically when taller than the screen, with its own
// music track and a gentle wandering shake. The one instance `cutScene` is reused for every scene:
// setup, load, Play, then update once a frame until `finished`, then cleanup.
//
// Script "cutscenes/cutscene_NN.txt" (NN the scene number, at least two digits), read 49
// characters a line; a line's first word is its tag, other lines are ignored:
//   <track>    then the music file name (a later one replaces it)
//   <image>    then the picture's file name under "cutscenes/", then its display time in ms
//   <noshake>  the scene is shown without shake
//   <wait>     recognised, changes nothing
// Pictures past the 30th are ignored (logged). An image record whose name would leave the data
// folder or whose time is no number is refused (logged). A scene without pictures is over at once.
#include <allegro5/allegro.h>

#include <cstdint>
#include <string>

#include "core/Tween.h"

constexpr int CUTSCENE_IMAGE_COUNT = 30;

class CutSceneImg {
  public:
    virtual ~CutSceneImg();
    std::string path;                 // "cutscenes/" + the picture's file name
    ALLEGRO_BITMAP* bitmap = nullptr; // owned; null when not loaded
    float alpha = 0;                  // fade-in opacity, 0..1
    int32_t durationMs = 0;           // how long it is shown
    float y = 0;                      // vertical position in back-buffer pixels
    float targetY = 0;                // where the pan ends
    float speedY = 0;                 // pan speed in pixels per ms

    void setup(const std::string& fileName, int32_t displayMs);
    // Loads the picture (releasing one loaded before) and picks its pan. False when it fails.
    bool load();
    void cleanup();
};

class CutScene {
  public:
    CutScene();
    virtual ~CutScene();
    int32_t sceneNumber = 0;
    int32_t imageCount = 0;
    CutSceneImg images[CUTSCENE_IMAGE_COUNT];
    float shakeX = 0, shakeY = 0; // shake offset of the source rectangle, back-buffer pixels
    bool shakeEnabled = true;
    Tween shakeTweenX{}, shakeTweenY{};
    float shakeAmp = 5.0f;
    int32_t imageStartMs = 0;
    bool mayContinue = false; // a click or key release skips the scene; "Continue..." is shown
    int32_t playStartMs = 0;
    int32_t imageEndMs = 0;
    int32_t imageIndex = 0;
    bool finished = false;
    bool loaded = false; // the script was read and, after Play, every picture loaded
    std::string track;
    // Where each frame ends up: the display's back buffer unless a test gives a bitmap here.
    ALLEGRO_BITMAP* screen = nullptr;
    // The scene's own frame clock.
    int32_t lastSecondMs = 0, lastFrameMs = 0;
    int32_t fps = 0, frameCount = 0;
    float frameTime = 0;

    void setup(int32_t id);
    void load();
    void Play();
    void update();
    void cleanup();
    void addImage(const std::string& fileName, int32_t displayMs);

    // "cutscenes/cutscene_" + the number with at least two digits + ".txt".
    static std::string scriptName(int32_t id);

  private:
    void restartShake(Tween& tween, float* target, float from);
    void stepFrameClock(int32_t now);
    void drawPictures();
    void present();
};
