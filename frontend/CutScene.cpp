/*
 * Plays a scripted slide show between levels. load reads the scene's script into the picture table
 * and the music name. Play then loads every picture, starts the track and sets the clocks. update,
 * called once a frame, moves to the next picture when the current one's time is up, fades and pans
 * it, wanders the shake offset and draws the result scaled onto the display; the order is setup,
 * load, Play, update until finished, then cleanup.
 */
#include "frontend/CutScene.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_physfs.h>

#include <cstdio>
#include <iostream>

#include "core/Globals.h"
#include "core/Picture.h"
#include "core/Random.h"
#include "world/LineReader.h"

namespace {
constexpr int LINE_BUFFER = 50;             // scripts are read 49 characters a line
constexpr int SCRIPT_MAX_LINES = 1000;      // a longer script is not read further
constexpr int32_t CONTINUE_AFTER_MS = 3000; // an image shown this long lets the player move on
constexpr float PICTURE_WIDTH = 400.0f;     // the pictures are drawn for the widest buffer

// A random shake target in [-amp, amp] and a random time of 500 to 1000 ms.
float shakeTarget(float amp) {
    // With an amplitude of 5 and a random fraction of 0.25, this gives -2.5.
    return amp * 2.0f * randFraction() - amp;
}
int32_t shakeTime() {
    // The fraction scales the extra 500 ms and is truncated toward zero, so 0.5 gives 750.
    return 500 + static_cast<int32_t>(500.0f * randFraction());
}
} // namespace

// ---- one picture ----

CutSceneImg::~CutSceneImg() {}

void CutSceneImg::setup(const std::string& fileName, int32_t displayMs) {
    // Only the first word of the script's name is kept, and it is looked up under cutscenes/.
    path = "cutscenes/" + firstWord(fileName);
    durationMs = displayMs;
    alpha = 0;
    y = 0;
    targetY = 0;
    speedY = 0;
}

bool CutSceneImg::load() {
    // The archive interface is set before loading, so the picture comes from data._g when PhysFS
    // is in use.
    if (usePhysfs) al_set_physfs_file_interface();
    alpha = 0;
    y = 0;
    targetY = 0;
    speedY = 0;
    // Releases a picture from an earlier load, so loading twice does not leak.
    cleanup();
    bitmap = loadPicture(path);
    if (!bitmap) return false;
    float height = static_cast<float>(al_get_bitmap_height(bitmap));
    // Only pictures taller than the buffer pan. Take a picture 400 high on a 240-high buffer,
    // shown 4000 ms, which pans 160 pixels: with k of 1 it runs from 0 to -160 at -0.04 px per ms,
    // and with any other k from -160 to 0 at 0.04.
    if (height > static_cast<float>(bufH)) {
        int k = static_cast<int>(2.0f * randFraction());
        if (k == 1) {
            y = 0;
            targetY = static_cast<float>(bufH) - height; // moves up: the lower part shows last
        } else {
            y = static_cast<float>(bufH) - height;
            targetY = 0; // moves down
        }
        // A zero or negative time keeps the speed at 0 and sets the end to the start, so the
        // picture stays still.
        if (durationMs > 0)
            speedY = (targetY - y) / static_cast<float>(durationMs);
        else
            targetY = y; // shown for no time: no pan
    }
    return true;
}

void CutSceneImg::cleanup() {
    if (bitmap) al_destroy_bitmap(bitmap);
    bitmap = nullptr;
}

// ---- the scene ----

CutScene::CutScene() {}

CutScene::~CutScene() {}

std::string CutScene::scriptName(int32_t id) {
    char number[16];
    // Pads to at least two digits: 7 gives "07", while 123 stays "123".
    std::snprintf(number, sizeof number, "%02d", static_cast<int>(id));
    return std::string("cutscenes/cutscene_") + number + ".txt";
}

void CutScene::restartShake(Tween& tween, float* target, float from) {
    // The new tween starts where the shake is now, so the offset wanders without jumps.
    float to = shakeTarget(shakeAmp);
    tween.start(from, to, shakeTime(), target);
}

void CutScene::setup(int32_t id) {
    imageCount = 0;
    sceneNumber = id;
    finished = false;
    loaded = false;
    track.clear(); // a scene without a track plays none, not the last scene's
    shakeAmp = 5.0f;
    shakeEnabled = true;
    shakeX = 0;
    shakeY = 0;
    restartShake(shakeTweenX, &shakeX, 0);
    restartShake(shakeTweenY, &shakeY, 0);
}

void CutScene::addImage(const std::string& fileName, int32_t displayMs) {
    if (imageCount >= CUTSCENE_IMAGE_COUNT) return;
    images[imageCount].setup(fileName, displayMs);
    ++imageCount;
}

void CutScene::load() {
    if (usePhysfs) al_set_physfs_file_interface();
    std::string name = scriptName(sceneNumber);
    std::cout << "CutScene::load()   ./" << name;
    mayContinue = false;
    LineReader in(name, LINE_BUFFER, SCRIPT_MAX_LINES);
    // With no script, loaded stays false and Play refuses to start.
    if (!in.isOpen()) {
        std::cout << "cutscene file error.\n";
        return;
    }
    bool tooMany = false;
    while (in.next()) {
        const std::string& tag = in.tag();
        if (tag == "<track>") {
            std::string word;
            // A record that lacks its word or its number is skipped.
            if (!in.readWord("<track>", word)) continue;
            if (isSafeDataName(word, false))
                track = word;
            else
                in.refuse("<track>", "not a plain file name");
        } else if (tag == "<noshake>") {
            shakeEnabled = false;
        } else if (tag == "<image>") {
            std::string word;
            int32_t ms = 0;
            if (!in.readWord("<image>", word) || !in.readNumber("<image>", ms)) continue;
            if (!isSafeDataName(word)) {
                in.refuse("<image>", "the picture's name leaves the data folder");
            } else if (imageCount >= CUTSCENE_IMAGE_COUNT) {
                if (!tooMany) in.refuse("<image>", "a scene shows at most 30 pictures; the rest are ignored");
                tooMany = true;
            } else {
                addImage(word, ms);
            }
        }
        // "<wait>" and every other line change nothing.
    }
    // Set even when no picture was read; Play then ends the scene at once.
    loaded = true;
}

void CutScene::Play() {
    if (!loaded) {
        std::cout << " cutScene::Play() but not loaded!\n";
        return;
    }
    if (imageCount == 0) {
        std::cout << "cut scene " << sceneNumber << " has no pictures: it is over at once.\n";
        finished = true;
        return;
    }
    // Every picture is loaded before any is shown. On a failure loaded is cleared, so update draws
    // nothing, and the pictures loaded so far wait for cleanup.
    for (int i = 0; i < imageCount; ++i) {
        if (!images[i].load()) {
            std::cout << "could not load cut-scene picture " << images[i].path << "\n";
            loaded = false;
            return;
        }
    }
    if (!track.empty()) soundManager.playStream(track, true);
    mayContinue = false;
    int32_t now = readGameClock();
    imageStartMs = now;
    playStartMs = now;
    imageIndex = 0;
    imageEndMs = clockAdd(now, images[0].durationMs);
}

void CutScene::stepFrameClock(int32_t now) {
    // Once at least 1000 ms have passed since lastSecondMs, the frames counted become fps and the
    // frame time becomes their average 1/fps (58 frames give about 0.0172 s). Every other frame
    // measures the real gap since the last one. A second with no frames counted leaves fps at 0
    // and frameTime unchanged.
    if (clockSub(now, clockAdd(lastSecondMs, 999)) > 0) {
        fps = frameCount;
        frameCount = 0;
        lastSecondMs = now;
        if (fps != 0) frameTime = 1.0f / static_cast<float>(fps);
    } else {
        frameCount += 1;
        frameTime = static_cast<float>(clockSub(now, lastFrameMs)) / 1000.0f;
    }
    lastFrameMs = now;
}

void CutScene::update() {
    if (!loaded || imageCount == 0) return;
    int32_t now = readGameClock();
    // Strictly more than 3000 ms after the current picture began, the "Continue..." prompt appears
    // and skipping is allowed.
    if (clockSub(now, clockAdd(imageStartMs, CONTINUE_AFTER_MS)) > 0) mayContinue = true;
    // The next picture's time counts from now rather than from the old end. After the last picture
    // the music stops and nothing more is drawn.
    if (clockSub(now, imageEndMs) > 0) {
        ++imageIndex;
        if (imageIndex < imageCount) {
            imageEndMs = clockAdd(now, images[imageIndex].durationMs);
            imageStartMs = now;
        } else {
            finished = true;
            soundManager.stopStream();
            return;
        }
    }
    stepFrameClock(now);
    CutSceneImg& img = images[imageIndex];
    // Alpha grows by twice the frame time in seconds, reaching full opacity after half a second;
    // at 0.016 s a frame that is 0.032 a frame.
    img.alpha += 2.0f * frameTime;
    if (img.alpha > 1.0f) img.alpha = 1.0f;
    // frameTime is in seconds and speedY in pixels per ms, hence the factor 1000: 0.016 s at -0.04
    // moves the picture -0.64 px.
    img.y += frameTime * 1000.0f * img.speedY;
    // A late frame must not carry the picture past the end of its pan (black would show).
    if ((img.speedY > 0 && img.y > img.targetY) || (img.speedY < 0 && img.y < img.targetY))
        img.y = img.targetY;
    // The shake never touches the buffer; it only moves the source rectangle in present, after the
    // tweens have advanced.
    drawPictures();
    if (shakeEnabled) {
        shakeTweenX.update();
        shakeTweenY.update();
        if (shakeTweenX.finished) restartShake(shakeTweenX, &shakeX, shakeX);
        if (shakeTweenY.finished) restartShake(shakeTweenY, &shakeY, shakeY);
    }
    present();
}

void CutScene::drawPictures() {
    if (!buf) return;
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
    al_set_target_bitmap(buf);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    // Pictures are 400 wide and centred, so on a 320-wide buffer x0 is -40 and 40 pixels are cut
    // from each side.
    float x0 = (static_cast<float>(bufW) - PICTURE_WIDTH) / 2.0f;
    // The previous picture is drawn opaque at its last position under the current one, so the fade
    // blends from it instead of from black.
    if (imageIndex > 0) {
        const CutSceneImg& prev = images[imageIndex - 1];
        if (prev.bitmap) al_draw_bitmap(prev.bitmap, x0, prev.y, 0);
    }
    const CutSceneImg& img = images[imageIndex];
    if (img.bitmap) al_draw_tinted_bitmap(img.bitmap, al_map_rgba_f(1, 1, 1, img.alpha), x0, img.y, 0);
    if (mayContinue && smallFont)
        al_draw_text(smallFont, al_map_rgb(255, 255, 255), 15, static_cast<float>(bufH - 20),
                     ALLEGRO_ALIGN_LEFT, "Continue...             ");
}

// The buffer over the whole display, its source rectangle moved by the shake.
void CutScene::present() {
    // A test bitmap takes priority; with neither it nor a display, nothing is drawn.
    ALLEGRO_BITMAP* target = screen ? screen : (display ? al_get_backbuffer(display) : nullptr);
    if (!target || !buf) return;
    al_set_target_bitmap(target);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    al_draw_scaled_bitmap(buf, shakeX, shakeY, static_cast<float>(bufW), static_cast<float>(bufH), 0, 0,
                          static_cast<float>(finalW), static_cast<float>(finalH), 0);
}

void CutScene::cleanup() {
    // Every picture that did load, even when a later one failed.
    for (CutSceneImg& img : images)
        img.cleanup();
}
