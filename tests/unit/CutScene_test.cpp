// Cut scenes without a display: the script reader, the picture timing, the fade over the previous
// picture, the pan of tall pictures, the shake and the clean-up, on a clock and random numbers the
// tests drive. Each test writes its scripts and pictures into a fresh folder and reads them there.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/Globals.h"
#include "core/Random.h"
#include "support/TestSupport.h"

namespace {

const ALLEGRO_COLOR RED = al_map_rgb(255, 0, 0);

// Saves a picture of w by h: one colour, with the outer 40 columns of each side marked.
void savePicture(const std::string& name, int w, int h, ALLEGRO_COLOR fill, ALLEGRO_COLOR sides = RED) {
    ALLEGRO_BITMAP* b = al_create_bitmap(w, h);
    ALLEGRO_BITMAP* old = al_get_target_bitmap();
    al_set_target_bitmap(b);
    al_clear_to_color(fill);
    for (int x = 0; x < w; ++x)
        if (x < 40 || x >= w - 40)
            for (int y = 0; y < h; ++y)
                al_put_pixel(x, y, sides);
    al_set_target_bitmap(old);
    al_save_bitmap(name.c_str(), b);
    al_destroy_bitmap(b);
}

struct Rgb {
    int r, g, b;
};
Rgb pixelOf(ALLEGRO_BITMAP* bmp, int x, int y) {
    unsigned char r, g, b;
    al_unmap_rgb(al_get_pixel(bmp, x, y), &r, &g, &b);
    return {r, g, b};
}

class CutScenes : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        al_install_system(ALLEGRO_VERSION_INT, nullptr);
        al_init_image_addon();
        al_init_font_addon();
        al_init_ttf_addon();
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        smallFont = al_load_font(TEST_DATA_DIR "/MDTHA___.TTF", 10, 0);
    }
    static void TearDownTestSuite() {
        if (smallFont) al_destroy_font(smallFont);
        smallFont = nullptr;
    }
    void SetUp() override {
        static int n = 0;
        dir = testTempDir("cutscene" + std::to_string(n++));
        al_change_directory(dir.c_str());
        al_make_directory("cutscenes");
        usePhysfs = false;
        ManualClock::install();
        scriptRandom({16383});
        useBuffer(320);
        scene.cleanup();
        scene.track.clear();
        scene.lastSecondMs = scene.lastFrameMs = scene.fps = scene.frameCount = 0;
        scene.frameTime = 0;
        savePicture("cutscenes/green.png", 400, 240, al_map_rgb(0, 200, 0));
        savePicture("cutscenes/blue.png", 400, 240, al_map_rgb(0, 0, 200));
        savePicture("cutscenes/tall.png", 400, 480, al_map_rgb(0, 200, 0));
    }
    void TearDown() override {
        scene.cleanup();
        if (buf) al_destroy_bitmap(buf);
        buf = nullptr;
        unscriptRandom();
        ManualClock::uninstall();
    }
    void useBuffer(int width) {
        if (buf) al_destroy_bitmap(buf);
        bufW = width;
        bufH = 240;
        buf = al_create_bitmap(bufW, bufH);
    }
    void script(int id, const std::string& text) {
        std::ofstream(dir + "/" + CutScene::scriptName(id), std::ios::binary) << text;
    }
    // setup and load scene `id`; returns the log.
    std::string read(int id) {
        std::ostringstream captured;
        std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
        scene.setup(id);
        scene.load();
        std::cout.rdbuf(old);
        return captured.str();
    }
    std::string play() {
        std::ostringstream captured;
        std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
        scene.Play();
        std::cout.rdbuf(old);
        return captured.str();
    }
    // One frame after `ms` more milliseconds.
    void frame(int ms) {
        ManualClock::advance(ms);
        scene.update();
    }
    // Frames of 16 ms until the scene is finished or `limitMs` have passed; returns the time taken.
    int runToEnd(int limitMs) {
        int t = 0;
        while (!scene.finished && t < limitMs) {
            frame(16);
            t += 16;
        }
        return t;
    }
    std::string dir;
    CutScene scene;
};

TEST_F(CutScenes, ScriptNameHasAtLeastTwoDigits) {
    const struct {
        int id;
        const char* name;
    } cases[] = {{0, "cutscenes/cutscene_00.txt"},
                 {7, "cutscenes/cutscene_07.txt"},
                 {12, "cutscenes/cutscene_12.txt"},
                 {123, "cutscenes/cutscene_123.txt"}};
    for (const auto& c : cases)
        EXPECT_EQ(CutScene::scriptName(c.id), c.name);
}

std::string images(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "<image>\ngreen.png\n" + std::to_string(1000 + i) + "\n";
    return s;
}

TEST_F(CutScenes, ScriptReader) {
    const struct Case {
        const char* what;
        std::string text;
        int count;
        std::string firstPath;
        int firstMs;
        std::string track;
        bool shake;
        std::string logged; // a part of the log, or ""
    } cases[] = {
        {"normal", "<track>\ncut.ogg\n<image>\ngreen.png extra\n5000\n<wait>\n<image>\ntall.png\n4000\n", 2,
         "cutscenes/green.png", 5000, "cut.ogg", true, ""},
        {"a later track wins, noshake, unknown lines",
         "hello\n<track>\na.ogg\n<noshake>\n# note\n<track>\nb.ogg\n" + images(1), 1, "cutscenes/green.png",
         1000, "b.ogg", false, ""},
        {"more than 30 images", images(33), 30, "cutscenes/green.png", 1000, "", true, "at most 30"},
        {"no images", "<track>\ncut.ogg\n", 0, "", 0, "cut.ogg", true, ""},
        {"times of 0 and below are kept", "<image>\ngreen.png\n0\n<image>\nblue.png\n-50\n", 2,
         "cutscenes/green.png", 0, "", true, ""},
        {"a time that is no number", "<image>\ngreen.png\nsoon\n" + images(1), 1, "cutscenes/green.png", 1000,
         "", true, "<image>"},
        {"names that leave the data folder", "<image>\n../../etc/passwd\n100\n<image>\n/etc/passwd\n100\n", 0,
         "", 0, "", true, "leaves the data folder"},
        {"a track in a folder", "<track>\n../ogg/x.ogg\n" + images(1), 1, "cutscenes/green.png", 1000, "",
         true, "not a plain file name"},
        {"an over-long name line", "<image>\n" + std::string(60, 'a') + ".png\n100\n", 0, "", 0, "", true,
         "<image>"},
        {"truncated in a record", "<image>\ngreen.png", 0, "", 0, "", true, "<image>"},
        {"binary", std::string("\x00\xff<image>\x01\x02\n\x7f\x00\n", 15), 0, "", 0, "", true, ""},
        {"empty", "", 0, "", 0, "", true, ""},
    };
    // One scene after another, as the story plays them: a scene without a track has none.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script(3, c.text);
        std::string log = read(3);
        EXPECT_EQ(log.rfind("CutScene::load()   ./cutscenes/cutscene_03.txt", 0), 0u) << log;
        EXPECT_TRUE(scene.loaded);
        EXPECT_EQ(scene.imageCount, c.count);
        if (c.count > 0) {
            EXPECT_EQ(scene.images[0].path, c.firstPath);
            EXPECT_EQ(scene.images[0].durationMs, c.firstMs);
        }
        EXPECT_EQ(scene.track, c.track);
        EXPECT_EQ(scene.shakeEnabled, c.shake);
        if (!c.logged.empty()) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        }
    }
}

TEST_F(CutScenes, MissingScriptPlaysNothing) {
    std::string log = read(9);
    EXPECT_EQ(log, "CutScene::load()   ./cutscenes/cutscene_09.txtcutscene file error.\n");
    EXPECT_FALSE(scene.loaded);
    EXPECT_EQ(play(), " cutScene::Play() but not loaded!\n");
    frame(5000);
    EXPECT_FALSE(scene.finished);
    EXPECT_FALSE(scene.mayContinue);
}

TEST_F(CutScenes, NoPicturesIsOverAtOnce) {
    script(1, "<track>\ncut.ogg\n<wait>\n");
    read(1);
    play();
    EXPECT_TRUE(scene.finished);
}

TEST_F(CutScenes, PictureMissingMidSceneKeepsNothingLoaded) {
    script(1, "<image>\ngreen.png\n1000\n<image>\nblue.png\n1000\n<image>\nnot-there.png\n1000\n");
    read(1);
    std::string log = play();
    EXPECT_NE(log.find("cutscenes/not-there.png"), std::string::npos) << log;
    EXPECT_FALSE(scene.loaded);
    EXPECT_NE(scene.images[0].bitmap, nullptr);
    EXPECT_NE(scene.images[1].bitmap, nullptr);
    // The scene stays black and never ends by itself: only the player's key skips it.
    al_set_target_bitmap(buf);
    al_clear_to_color(al_map_rgb(9, 9, 9));
    frame(5000);
    EXPECT_EQ(pixelOf(buf, 160, 120).r, 9);
    EXPECT_FALSE(scene.finished);
    scene.cleanup();
    for (const CutSceneImg& img : scene.images)
        EXPECT_EQ(img.bitmap, nullptr);
}

TEST_F(CutScenes, ShortImagesNeverOfferContinue) {
    script(2, "<image>\ngreen.png\n2000\n<image>\nblue.png\n2000\n<image>\ngreen.png\n2000\n");
    read(2);
    play();
    int32_t start = scene.playStartMs;
    int lastIndex = 0;
    while (!scene.finished && clockSub(nowMs, start) < 10000) {
        frame(16);
        EXPECT_FALSE(scene.mayContinue);
        if (scene.finished) break;
        EXPECT_GE(scene.imageIndex, lastIndex);
        lastIndex = scene.imageIndex;
    }
    EXPECT_TRUE(scene.finished);
    EXPECT_EQ(lastIndex, 2);
    // Each switch comes in the first frame after an image's time, so a little over 6000 ms.
    int32_t took = clockSub(nowMs, start);
    EXPECT_GT(took, 6000);
    EXPECT_LE(took, 6000 + 3 * 16);
}

TEST_F(CutScenes, ContinueAfterThreeSecondsOfOneImage) {
    script(2, "<image>\ngreen.png\n5000\n<image>\nblue.png\n1000\n");
    read(2);
    play();
    frame(3000);
    EXPECT_FALSE(scene.mayContinue) << "3000 ms is not past 3000";
    frame(1);
    EXPECT_TRUE(scene.mayContinue);
    // "Continue..." is drawn in the lower left corner.
    int bright = 0;
    for (int x = 15; x < 80; ++x)
        for (int y = 220; y < 236; ++y)
            if (pixelOf(buf, x, y).r > 200 && pixelOf(buf, x, y).b > 200) ++bright;
    EXPECT_GT(bright, 10);
    // It stays for the rest of the scene.
    frame(2500);
    EXPECT_EQ(scene.imageIndex, 1);
    EXPECT_TRUE(scene.mayContinue);
    runToEnd(2000);
    EXPECT_TRUE(scene.finished);
}

TEST_F(CutScenes, NewPictureFadesInOverThePreviousOne) {
    script(4, "<noshake>\n<image>\ngreen.png\n1000\n<image>\nblue.png\n3000\n");
    read(4);
    play();
    frame(16);
    frame(16); // the frame clock has its first measurement
    // A whole second of 16 ms frames: the first picture is fully in.
    for (int t = 0; t < 1000; t += 16)
        frame(16);
    ASSERT_EQ(scene.imageIndex, 1);
    EXPECT_FLOAT_EQ(scene.images[0].alpha, 1.0f);
    // A quarter of a second into the second picture: about half faded in, over the first.
    for (int t = 0; t < 200; t += 16)
        frame(16);
    float a = scene.images[1].alpha;
    EXPECT_NEAR(a, 0.5f, 0.1f);
    Rgb mid = pixelOf(buf, 160, 120);
    EXPECT_NEAR(mid.g, 200 * (1 - a), 12);
    EXPECT_NEAR(mid.b, 200 * a, 12);
    for (int t = 0; t < 600; t += 16)
        frame(16);
    EXPECT_FLOAT_EQ(scene.images[1].alpha, 1.0f);
    mid = pixelOf(buf, 160, 120);
    EXPECT_EQ(mid.g, 0);
    EXPECT_EQ(mid.b, 200);
}

TEST_F(CutScenes, PicturesAreCentredOnEveryBufferWidth) {
    // Red marks the outer 40 columns of the 400-wide picture: they show only on the widest buffer.
    const struct {
        int width;
        int redColumns;
    } cases[] = {{320, 0}, {340, 20}, {400, 80}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        useBuffer(c.width);
        script(5, "<image>\ngreen.png\n4000\n");
        read(5);
        play();
        for (int i = 0; i < 40; ++i)
            frame(16);
        int red = 0;
        for (int x = 0; x < c.width; ++x)
            if (pixelOf(buf, x, 120).r > 128) ++red;
        EXPECT_EQ(red, c.redColumns);
        EXPECT_FLOAT_EQ(scene.images[0].y, 0.0f) << "a picture as tall as the buffer does not pan";
        scene.cleanup();
    }
}

TEST_F(CutScenes, TallPicturesPanOverTheirTime) {
    // Setup draws four numbers for the shake; the picture's load draws its direction: up when
    // trunc(2 r / 32767) is 1, else down (r = 32767 gives 2: down).
    const struct {
        int draw;
        float from, to;
    } cases[] = {{20000, 0, -240}, {16383, -240, 0}, {0, -240, 0}, {32767, -240, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        scriptRandom({0, 0, 0, 0, c.draw});
        script(6, "<image>\ntall.png\n4000\n<image>\ngreen.png\n1000\n");
        read(6);
        play();
        CutSceneImg& img = scene.images[0];
        EXPECT_FLOAT_EQ(img.y, c.from);
        EXPECT_FLOAT_EQ(img.targetY, c.to);
        EXPECT_FLOAT_EQ(img.speedY, (c.to - c.from) / 4000.0f);
        frame(16);
        frame(16);
        for (int t = 0; t < 2000 - 32; t += 16)
            frame(16);
        EXPECT_NEAR(img.y, (c.from + c.to) / 2, 2.0f);
        // Frames that would carry it past the end of the pan stop it there.
        img.y = c.to - (c.to - c.from) * 0.01f;
        for (int i = 0; i < 10; ++i)
            frame(16);
        EXPECT_EQ(scene.imageIndex, 0);
        EXPECT_FLOAT_EQ(img.y, c.to);
        scene.cleanup();
    }
}

TEST_F(CutScenes, PictureShownForNoTimeDoesNotPan) {
    scriptRandom({0, 0, 0, 0, 32767});
    script(6, "<image>\ntall.png\n0\n<image>\ngreen.png\n1000\n");
    read(6);
    play();
    EXPECT_FLOAT_EQ(scene.images[0].speedY, 0.0f);
    EXPECT_FLOAT_EQ(scene.images[0].targetY, scene.images[0].y);
    frame(1);
    EXPECT_EQ(scene.imageIndex, 1);
}

TEST_F(CutScenes, ShakeWandersWithinFivePixels) {
    unscriptRandom();
    gameSrand(1234);
    script(7, "<image>\ngreen.png\n30000\n");
    read(7);
    play();
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 0; i < 1500; ++i) {
        frame(16);
        ASSERT_LE(std::fabs(scene.shakeX), 5.0f);
        ASSERT_LE(std::fabs(scene.shakeY), 5.0f);
        minX = std::min(minX, scene.shakeX);
        maxX = std::max(maxX, scene.shakeX);
        minY = std::min(minY, scene.shakeY);
        maxY = std::max(maxY, scene.shakeY);
    }
    // Over 24 s it wanders: many targets, both sides of the centre.
    EXPECT_LT(minX, -2.0f);
    EXPECT_GT(maxX, 2.0f);
    EXPECT_LT(minY, -2.0f);
    EXPECT_GT(maxY, 2.0f);

    script(8, "<noshake>\n<image>\ngreen.png\n30000\n");
    read(8);
    play();
    for (int i = 0; i < 200; ++i) {
        frame(16);
        ASSERT_EQ(scene.shakeX, 0.0f);
        ASSERT_EQ(scene.shakeY, 0.0f);
    }
}

TEST_F(CutScenes, CleanupReleasesEveryPictureAndASceneCanPlayAgain) {
    script(1, images(30));
    for (int round = 0; round < 2; ++round) {
        read(1);
        play();
        ASSERT_TRUE(scene.loaded);
        for (int i = 0; i < 30; ++i)
            ASSERT_NE(scene.images[i].bitmap, nullptr);
        play(); // a second Play reloads without keeping the first pictures
        scene.cleanup();
        for (const CutSceneImg& img : scene.images)
            EXPECT_EQ(img.bitmap, nullptr);
        EXPECT_FALSE(scene.finished);
    }
}

} // namespace

namespace {
// The player's ways out of a running scene, through the game's own event handling: space, enter
// or escape once 3000 ms have passed since the scene started; a click or any key once a picture
// has been shown for more than 3000 ms ("Continue..." is up).
TEST_F(CutScenes, KeysAndClicksSkipOnlyAfterThreeSeconds) {
    enum Input { KEY_SPACE, KEY_ENTER, KEY_ESCAPE, KEY_A, CLICK };
    const struct Case {
        const char* what;
        int atMs;        // after the start
        bool frameFirst; // a frame of the scene runs just before the input
        Input input;
        bool skips;
    } cases[] = {
        {"space at 3000 ms", 3000, false, KEY_SPACE, false},
        {"space at 3001 ms", 3001, false, KEY_SPACE, true},
        {"enter", 3001, false, KEY_ENTER, true},
        {"escape", 3001, false, KEY_ESCAPE, true},
        {"another key before Continue", 3500, false, KEY_A, false},
        {"another key with Continue up", 3001, true, KEY_A, true},
        {"a click before Continue", 2900, true, CLICK, false},
        {"a click with Continue up", 3001, true, CLICK, true},
    };
    script(1, "<image>\ngreen.png\n6000\n<image>\nblue.png\n6000\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto app = std::make_unique<App>();
        app->inMenu = false;
        cutScene.setup(1);
        std::ostringstream quiet;
        std::streambuf* old = std::cout.rdbuf(quiet.rdbuf());
        cutScene.load();
        cutScene.Play();
        app->cutScenePlaying = true;
        ManualClock::advance(c.atMs);
        if (c.frameFirst) cutScene.update();
        ALLEGRO_EVENT ev{};
        if (c.input == CLICK) {
            ev.type = ALLEGRO_EVENT_MOUSE_BUTTON_DOWN;
            app->handleEvent(ev);
            ev.type = ALLEGRO_EVENT_MOUSE_BUTTON_UP;
        } else {
            const int keys[] = {ALLEGRO_KEY_SPACE, ALLEGRO_KEY_ENTER, ALLEGRO_KEY_ESCAPE, ALLEGRO_KEY_A};
            ev.type = ALLEGRO_EVENT_KEY_UP;
            ev.keyboard.keycode = keys[c.input];
        }
        app->handleEvent(ev);
        std::cout.rdbuf(old);
        EXPECT_EQ(cutScene.finished, c.skips);
        EXPECT_FALSE(app->inMenu) << "escape during a scene does not pause";
        cutScene.cleanup();
    }
}

// A finished scene is cleaned up and the story moves on in the next frame.
TEST_F(CutScenes, EndOfSceneMovesTheStoryOn) {
    script(1, "<image>\ngreen.png\n1000\n");
    auto app = std::make_unique<App>();
    app->inMenu = false;
    cutScene.setup(1);
    std::ostringstream log;
    std::streambuf* old = std::cout.rdbuf(log.rdbuf());
    cutScene.load();
    cutScene.Play();
    app->cutScenePlaying = true;
    ManualClock::advance(500);
    app->runFrame();
    EXPECT_TRUE(app->cutScenePlaying);
    ManualClock::advance(600);
    app->runFrame();
    std::cout.rdbuf(old);
    EXPECT_FALSE(app->cutScenePlaying);
    EXPECT_TRUE(app->progressStory);
    EXPECT_NE(log.str().find("finished cut scene. going to progress story.\n"), std::string::npos);
    for (const CutSceneImg& img : cutScene.images)
        EXPECT_EQ(img.bitmap, nullptr);
}
// Each frame ends with the buffer stretched over the whole screen (the display's back buffer in
// the game, a bitmap here), its source rectangle moved by the shake; what lies outside the buffer
// stays black.
TEST_F(CutScenes, EachFrameIsStretchedOverTheScreenMovedByTheShake) {
    // A 400 by 240 picture drawn at x -40: the buffer shows red | blue above, green | white below,
    // split at buffer column 160 and row 120.
    ALLEGRO_BITMAP* picture = al_create_bitmap(400, 240);
    al_set_target_bitmap(picture);
    const ALLEGRO_COLOR quarter[2][2] = {{RED, al_map_rgb(0, 0, 255)},
                                         {al_map_rgb(0, 255, 0), al_map_rgb(255, 255, 255)}};
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
            al_set_clipping_rectangle(col * 200, row * 120, 200, 120);
            al_clear_to_color(quarter[row][col]);
        }
    al_reset_clipping_rectangle();
    al_save_bitmap("cutscenes/quarters.png", picture);
    al_destroy_bitmap(picture);
    ALLEGRO_BITMAP* screen = al_create_bitmap(640, 480);
    scene.screen = screen;
    int oldW = finalW, oldH = finalH;
    finalW = 640;
    finalH = 480;

    const Rgb red{255, 0, 0}, blue{0, 0, 255}, green{0, 255, 0}, white{255, 255, 255}, black{0, 0, 0};
    struct Probe {
        int x, y;
        Rgb colour;
    };
    struct Case {
        float shakeX, shakeY;
        std::vector<Probe> probes; // screen point = 2 x (buffer point - shake)
    } cases[] = {
        {0,
         0,
         {{316, 100, red},
          {324, 100, blue},
          {100, 236, red},
          {100, 244, green},
          {0, 0, red},
          {639, 479, white}}},
        {4,
         -3,
         {{300, 100, red},
          {316, 100, blue},
          {100, 242, red},
          {100, 250, green},
          {100, 2, black},
          {639, 100, black}}},
    };
    script(3, "<noshake>\n<image>\nquarters.png\n30000\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shake " << c.shakeX << "," << c.shakeY);
        read(3);
        play();
        for (int i = 0; i < 40; ++i) // the picture fades in within half a second
            frame(16);
        al_set_target_bitmap(screen);
        al_clear_to_color(al_map_rgb(1, 2, 3));
        scene.shakeX = c.shakeX;
        scene.shakeY = c.shakeY;
        frame(16);
        for (const Probe& p : c.probes) {
            Rgb got = pixelOf(screen, p.x, p.y);
            EXPECT_TRUE(got.r == p.colour.r && got.g == p.colour.g && got.b == p.colour.b)
                << "at " << p.x << "," << p.y << ": " << got.r << " " << got.g << " " << got.b;
        }
    }
    scene.screen = nullptr;
    al_destroy_bitmap(screen);
    finalW = oldW;
    finalH = oldH;
}

} // namespace
