// The application's flows between screens, driven without a window: the story step through
// levels and cut scenes to its end, replay after death, continuing from the tally with its jingle,
// a level that fails to set up, menu results, and pausing on escape or focus loss. Levels load
// from the generated data set into memory bitmaps; audio runs on OpenAL's null output where a
// test listens to the music.
#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/Globals.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

std::vector<ALLEGRO_SAMPLE*> samplesPlayed;
bool recordPlay(ALLEGRO_SAMPLE* s, float gain, float pan, float speed, ALLEGRO_PLAYMODE mode,
                ALLEGRO_SAMPLE_ID* id) {
    samplesPlayed.push_back(s);
    return al_play_sample(s, gain, pan, speed, mode, id);
}

std::vector<std::string> tracksOpened;
ALLEGRO_AUDIO_STREAM* recordTrack(const char* path, size_t buffers, unsigned int samples) {
    tracksOpened.push_back(path);
    return al_load_audio_stream(path, buffers, samples);
}

std::string readText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool has(const std::string& log, const std::string& line) {
    return log.find(line) != std::string::npos;
}

ALLEGRO_EVENT eventOf(ALLEGRO_EVENT_TYPE type, int keycode = 0) {
    ALLEGRO_EVENT ev{};
    ev.type = type;
    ev.keyboard.keycode = keycode;
    return ev;
}

// Index of the first story entry of `kind` at or after `from`.
int entryOf(int kind, int from = 0) {
    for (int i = from; i <= levelManager.maxLoadedLevels; ++i)
        if (levelManager.entries[i].kind == kind) return i;
    return -1;
}

class AppTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(startLevelAddons()); }

    void SetUp() override {
        ManualClock::install();
        ManualClock::advance(5000);
        headlessScreen();
        mouseClicked = false;
        recordMessageBoxes();
        userDataPath = testTempDir("user") + "/";
        useData(TEST_DATA_DIR);
        levelManager.load();
        ASSERT_GE(levelManager.maxLoadedLevels, 2);
        menuManager.setup(nullptr, nullptr, nullptr, nullptr);
        menuManager.show(MENU_MAIN);
        soundManager.samplesLoaded = true; // no audio unless a test starts it
        app = std::make_unique<App>();
    }

    void TearDown() override {
        testing::internal::CaptureStdout();
        app->sg.cleanup();
        soundManager.cleanup();
        testing::internal::GetCapturedStdout();
        soundManager = SoundManager();
        playSampleFunction = al_play_sample;
        loadStreamFunction = al_load_audio_stream;
        app.reset();
        menuManager.cleanup();
        levelManager.cleanup();
        levelManager = LevelManager();
        releaseHeadlessScreen();
        messageBoxFunction = nativeMessageBox;
        spawnFunction = systemSpawn;
        ManualClock::uninstall();
    }

    void useData(const std::string& dir) {
        resourcesPath = dir + "/";
        ASSERT_TRUE(al_change_directory(dir.c_str())) << dir;
    }

    std::string captured(const std::function<void()>& f) {
        testing::internal::CaptureStdout();
        f();
        return testing::internal::GetCapturedStdout();
    }

    // Plays the level at story index `index` (as if the entry before it had just ended).
    void playEntry(int index) {
        ASSERT_EQ(levelManager.entries[index].kind, STORY_LEVEL);
        levelManager.current_level = index - 1;
        std::string log = captured([&] { app->storyStep(); });
        ASSERT_TRUE(app->playing) << log;
        ASSERT_EQ(levelManager.current_level, index);
    }

    // Frames until the shown end screen may be left (the clock moves 100 ms a frame).
    void runUntilEndScreenReady() {
        captured([&] {
            for (int i = 0; i < 600 && !app->endScreenReady; ++i) {
                ManualClock::advance(100);
                app->runFrame();
            }
        });
        ASSERT_TRUE(app->endScreenReady);
    }

    // One frame of play with the tick held (the hint panel shows) and the level's state set.
    std::string frameWithState(int state) {
        app->sg.hintWindow.visible = true;
        app->sg.state = state;
        return captured([&] { app->runFrame(); });
    }

    std::unique_ptr<App> app;
};

// "Start New Game" walks the story: a cut scene, then its next entry, each in the frame after the
// one before ends; every entry reached is unlocked.
TEST_F(AppTest, NewGamePlaysCutScenesAndLevelsInStoryOrder) {
    ASSERT_EQ(levelManager.entries[0].kind, STORY_CUTSCENE);
    ASSERT_EQ(levelManager.entries[1].kind, STORY_LEVEL);
    app->actOnMenuResult(ACTION_START_NEW_GAME, 0);
    EXPECT_FALSE(app->inMenu);
    EXPECT_TRUE(app->progressStory);
    std::string log = captured([&] { app->runFrame(); });
    EXPECT_TRUE(has(log, "unlocking: 0\nsaving userstate\n loading " + levelManager.entries[0].name + "\n"))
        << log;
    EXPECT_TRUE(has(log, "playing cut scene.\n"));
    EXPECT_TRUE(levelManager.entries[0].unlocked);
    EXPECT_FALSE(app->playing);
    if (app->cutScenePlaying) {
        cutScene.finished = true; // the scene ends
        log += captured([&] { app->runFrame(); });
    }
    EXPECT_TRUE(has(log, "finished cut scene. going to progress story.\n")) << log;
    EXPECT_FALSE(app->cutScenePlaying);
    EXPECT_TRUE(app->progressStory);
    EXPECT_FALSE(app->sg.loaded) << "the next entry starts only in the frame after";

    log = captured([&] { app->runFrame(); });
    EXPECT_TRUE(has(log, "running next map.\n")) << log;
    EXPECT_EQ(levelManager.current_level, 1);
    EXPECT_TRUE(levelManager.entries[1].unlocked);
    EXPECT_TRUE(app->playing);
    EXPECT_TRUE(app->sg.loaded);
    EXPECT_EQ(worldManager.levelId, levelManager.entries[1].id);
}

// A level the story reaches is offered by "Endless Mode" at once, not only after a restart: the
// grid is rebuilt with "Resume Level", and its button starts the level in endless mode.
TEST_F(AppTest, EndlessEntryUnlockedByTheStoryCanBePickedAtOnce) {
    int level = -1;
    for (int i = 0; i < levelManager.maxLoadedLevels && level < 0; ++i)
        if (levelManager.entries[i].kind == STORY_LEVEL && levelManager.entries[i].endless) level = i;
    ASSERT_GE(level, 0);
    auto endlessButton = [&]() -> const MenuButton* {
        for (const MenuButton& b : menuManager.menus[MENU_ENDLESS].buttons)
            if (b.id == ACTION_PICK_ENDLESS_LEVEL && b.value == level + 1) return &b;
        return nullptr;
    };
    ASSERT_NE(endlessButton(), nullptr);
    ASSERT_FALSE(endlessButton()->enabled);

    playEntry(level);
    captured([&] { app->actOnMenuResult(ACTION_QUIT_TO_MAIN, 0); });
    const MenuButton* b = endlessButton();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->enabled);

    app->playing = false;
    app->inMenu = true;
    menuManager.show(MENU_ENDLESS);
    mouseGameX = b->x1 + 16;
    mouseGameY = b->y1 + 16;
    mouseClicked = true;
    std::string log = captured([&] { app->runFrame(); });
    mouseClicked = false;
    EXPECT_TRUE(endlessMode);
    EXPECT_TRUE(has(log, "unlocking: " + std::to_string(level) + "\n")) << log;
    EXPECT_TRUE(app->playing);
    EXPECT_EQ(levelManager.current_level, level);
    captured([&] { app->sg.cleanup(); });
    endlessMode = false;
}

// Past the last entry the story ends on the main menu, one past the last index.
TEST_F(AppTest, EndOfTheStoryReturnsToTheMainMenu) {
    int last = levelManager.maxLoadedLevels;
    levelManager.current_level = last;
    app->inMenu = false;
    menuManager.hide();
    std::string log = captured([&] { app->storyStep(); });
    EXPECT_TRUE(has(log, "reached max levels=" + std::to_string(last) + "\n  GAME OVAH.\n")) << log;
    EXPECT_EQ(levelManager.current_level, last + 1);
    EXPECT_TRUE(app->inMenu);
    EXPECT_FALSE(app->playing);
    EXPECT_FALSE(app->cutScenePlaying);
    EXPECT_TRUE(menuManager.menus[MENU_MAIN].visible);
    EXPECT_FALSE(levelManager.entries[last + 1].unlocked);
}

// A level whose set-up fails is released and the main menu comes back; nothing plays.
TEST_F(AppTest, FailedLevelSetUpReturnsToTheMainMenu) {
    std::string dir = testTempDir("data-copy");
    fs::remove_all(dir);
    fs::copy(TEST_DATA_DIR, dir, fs::copy_options::recursive);
    fs::remove(fs::path(dir) / "damageOverlay1.png");
    useData(dir);
    int level = entryOf(STORY_LEVEL);
    levelManager.current_level = level - 1;
    app->actOnMenuResult(ACTION_PICK_RESUME_LEVEL, static_cast<float>(level + 1));
    EXPECT_EQ(levelManager.current_level, level - 1);
    std::string log = captured([&] { app->runFrame(); });
    EXPECT_TRUE(has(log, "could not set up the level; back to the main menu.\n")) << log;
    ASSERT_FALSE(boxesShown.empty());
    EXPECT_FALSE(app->playing);
    EXPECT_TRUE(app->inMenu);
    EXPECT_TRUE(menuManager.menus[MENU_MAIN].visible);
    EXPECT_FALSE(app->sg.loaded) << "what the set-up loaded is released";
    EXPECT_TRUE(app->sg.clean);
    EXPECT_EQ(app->sg.atlas.bitmap, nullptr);
}

// The level's state after its frame picks the flow: the three ends of a map show the tally,
// the player's death the death screen, anything else goes on playing.
TEST_F(AppTest, LevelStateAfterTheFrameChoosesTheEndScreen) {
    struct Case {
        int state;
        bool tally, death;
    } cases[] = {
        {TRIGGER_NONE, false, false},   {CIVILIANS_STAY, false, false}, {DUDE_EXIT, true, false},
        {LAST_ZOMBIE_DIE, true, false}, {BOSS_DIE, true, false},        {DUDE_DIE, false, true},
    };
    int level = entryOf(STORY_LEVEL);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        app = std::make_unique<App>();
        playEntry(level);
        std::string log = frameWithState(c.state);
        EXPECT_EQ(app->levelEndShown, c.tally);
        EXPECT_EQ(app->deathScreenShown, c.death);
        EXPECT_EQ(app->playing, !c.tally && !c.death);
        EXPECT_EQ(has(log, "MAIN:: MAP END HAS BEEN TRIGGERD\n"), c.tally);
        EXPECT_EQ(has(log, "MAIN:: dude is dead\n"), c.death);
        EXPECT_FALSE(app->endScreenReady);
        EXPECT_FALSE(app->inMenu);
        captured([&] { app->sg.cleanup(); });
    }
}

// Continuing from the death screen replays the same entry from its files, once the screen is
// ready; a click before that changes nothing.
TEST_F(AppTest, ReplayAfterDeath) {
    int level = entryOf(STORY_LEVEL, 2);
    playEntry(level);
    dude.health = 0;
    app->sg.deathReadyMs = clockAdd(readGameClock(), 2000);
    frameWithState(DUDE_DIE);
    ASSERT_TRUE(app->deathScreenShown);

    app->handleEvent(eventOf(ALLEGRO_EVENT_MOUSE_BUTTON_UP));
    EXPECT_TRUE(app->deathScreenShown) << "the death screen holds until it is ready";
    EXPECT_FALSE(app->progressStory);
    EXPECT_TRUE(app->sg.loaded);

    runUntilEndScreenReady();
    captured([&] { app->handleEvent(eventOf(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_SPACE)); });
    EXPECT_FALSE(app->deathScreenShown);
    EXPECT_TRUE(app->progressStory);
    EXPECT_FALSE(app->sg.loaded) << "the dead level is released at once";
    EXPECT_EQ(levelManager.current_level, level - 1);

    worldManager.levelId = -1;
    std::string log = captured([&] { app->runFrame(); });
    EXPECT_TRUE(has(log, " loading " + levelManager.entries[level].name + "\n")) << log;
    EXPECT_EQ(levelManager.current_level, level);
    EXPECT_EQ(worldManager.levelId, levelManager.entries[level].id) << "the map is read again";
    EXPECT_TRUE(app->playing);
    EXPECT_GT(dude.health, 0);
}

// The tally plays the boss jingle after a boss fight, else the tally loop and the win jingle;
// once it may be left, a click moves the story to the next entry.
TEST_F(AppTest, ContinueFromTheTallyWithItsJingle) {
    al_set_config_value(al_get_system_config(), "audio", "driver", "openal");
    captured([] {
        ASSERT_EQ(soundManager.init(), 0);
        ASSERT_EQ(soundManager.setup(nullptr), 0);
    });
    playSampleFunction = recordPlay;
    int level = entryOf(STORY_LEVEL);
    for (bool withBoss : {false, true}) {
        SCOPED_TRACE(withBoss ? "boss" : "no boss");
        app = std::make_unique<App>();
        playEntry(level);
        boss.active = withBoss;
        samplesPlayed.clear();
        std::string log = frameWithState(DUDE_EXIT);
        ASSERT_TRUE(app->levelEndShown);
        EXPECT_EQ(has(log, "trying to play: ogg/bossDead.ogg\n"), withBoss) << log;
        EXPECT_EQ(has(log, "trying to play: ogg/levelWin.ogg\n"), !withBoss);
        bool tallyLoop = false;
        for (ALLEGRO_SAMPLE* s : samplesPlayed)
            tallyLoop |= (s == soundManager.sample_scoretally);
        EXPECT_EQ(tallyLoop, !withBoss);
        EXPECT_EQ(app->sg.tallyReadyMs, clockAdd(nowMs, 5000));

        app->handleEvent(eventOf(ALLEGRO_EVENT_MOUSE_BUTTON_UP));
        EXPECT_TRUE(app->levelEndShown) << "the tally holds until it is ready";
        runUntilEndScreenReady();
        EXPECT_FALSE(soundManager.scoreTallyStarted) << "the counted tally stops its loop";
        app->handleEvent(eventOf(ALLEGRO_EVENT_MOUSE_BUTTON_UP));
        EXPECT_FALSE(app->levelEndShown);
        EXPECT_TRUE(app->progressStory);

        log = captured([&] { app->runFrame(); });
        EXPECT_EQ(levelManager.current_level, level + 1);
        EXPECT_TRUE(has(log, "unlocking: " + std::to_string(level + 1) + "\n")) << log;
        EXPECT_TRUE(levelManager.entries[level + 1].unlocked);
        boss.active = false;
        captured([&] { app->sg.cleanup(); });
        app->cutScenePlaying = false;
    }
}

// Map end counts the scenery that was broken or burnt inside the map.
TEST_F(AppTest, MapEndCountsDestroyedScenery) {
    playEntry(entryOf(STORY_LEVEL));
    thingsDestroyed = 0;
    int counted = 0;
    for (int c = 0; c < worldx; ++c)
        for (int r = 0; r < worldy; ++r)
            if (worldGrid[c][r].hasTiles && (worldGrid[c][r].damaged || worldGrid[c][r].burning)) ++counted;
    int marked = 0;
    for (int c = 0; c < worldx && marked < 3; ++c)
        for (int r = 0; r < worldy && marked < 3; ++r)
            if (worldGrid[c][r].hasTiles && !worldGrid[c][r].damaged && !worldGrid[c][r].burning) {
                (marked % 2 ? worldGrid[c][r].damaged : worldGrid[c][r].burning) = true;
                ++marked;
            }
    ASSERT_EQ(marked, 3);
    captured([&] { app->mapEnd(); });
    EXPECT_EQ(thingsDestroyed, counted + 3);
}

// Escape and focus loss pause play only: never over a menu, the tally, the death screen, a cut
// scene or before a pending story step.
TEST_F(AppTest, EscapeAndFocusLossPausePlayOnly) {
    struct Case {
        const char* name;
        bool App::*flag; // set on top of play; null: plain play
        bool pauses;
    } cases[] = {
        {"play", nullptr, true},
        {"menu", &App::inMenu, false},
        {"tally", &App::levelEndShown, false},
        {"death screen", &App::deathScreenShown, false},
        {"cut scene", &App::cutScenePlaying, false},
        {"story step pending", &App::progressStory, false},
    };
    for (ALLEGRO_EVENT ev :
         {eventOf(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_ESCAPE), eventOf(ALLEGRO_EVENT_DISPLAY_SWITCH_OUT)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (ev.type == ALLEGRO_EVENT_KEY_UP ? " escape" : " focus"));
            App a;
            a.inMenu = false;
            a.playing = true;
            if (c.flag) {
                a.*c.flag = true;
                a.playing = false;
            }
            menuManager.hide();
            captured([&] { a.handleEvent(ev); });
            EXPECT_EQ(menuManager.menus[MENU_PAUSED].visible, c.pauses);
            if (c.pauses) {
                EXPECT_TRUE(a.inMenu);
                EXPECT_FALSE(a.playing);
            }
        }
    }
    // Another key does not pause.
    App a;
    a.inMenu = false;
    a.playing = true;
    menuManager.hide();
    a.handleEvent(eventOf(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_P));
    EXPECT_TRUE(a.playing);
    EXPECT_FALSE(menuManager.menus[MENU_PAUSED].visible);
}

// Escape released on a ready death screen or tally leaves it like any other key, and so does a
// click followed by a focus loss before the next frame: neither opens the pause menu, and the
// replayed level or the next entry runs with no menu shown or active.
TEST_F(AppTest, LeavingAReadyEndScreenOpensNoPauseMenu) {
    int level = entryOf(STORY_LEVEL, 2);
    struct Case {
        int state;
        bool byEscape; // else a click, then the focus goes
    } cases[] = {{DUDE_DIE, true}, {DUDE_EXIT, true}, {DUDE_DIE, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + (c.byEscape ? " escape" : " click and focus loss"));
        app = std::make_unique<App>();
        menuManager.hide();
        playEntry(level);
        app->sg.deathReadyMs = clockAdd(readGameClock(), 2000);
        frameWithState(c.state);
        runUntilEndScreenReady();
        captured([&] {
            if (c.byEscape) {
                app->handleEvent(eventOf(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_ESCAPE));
            } else {
                app->handleEvent(eventOf(ALLEGRO_EVENT_MOUSE_BUTTON_UP));
                app->handleEvent(eventOf(ALLEGRO_EVENT_DISPLAY_SWITCH_OUT));
            }
        });
        EXPECT_TRUE(app->progressStory);
        EXPECT_FALSE(app->inMenu);
        EXPECT_FALSE(menuManager.menus[MENU_PAUSED].visible);
        EXPECT_FALSE(menuManager.active);

        captured([&] { app->runFrame(); });
        EXPECT_EQ(levelManager.current_level, c.state == DUDE_DIE ? level : level + 1);
        EXPECT_TRUE(app->playing || app->cutScenePlaying);
        EXPECT_FALSE(app->inMenu);
        EXPECT_FALSE(menuManager.menus[MENU_PAUSED].visible);
        EXPECT_FALSE(menuManager.active);
        captured([&] {
            app->sg.cleanup();
            cutScene.cleanup();
        });
    }
}

// "Resume" goes back to the paused level; "Quit to Main Menu" releases it.
TEST_F(AppTest, ResumeAndQuitToMainFromThePause) {
    playEntry(entryOf(STORY_LEVEL));
    app->handleEvent(eventOf(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_ESCAPE));
    ASSERT_TRUE(app->inMenu);
    app->actOnMenuResult(ACTION_RESUME, 0);
    EXPECT_FALSE(app->inMenu);
    EXPECT_TRUE(app->playing);
    EXPECT_FALSE(menuManager.active);
    EXPECT_TRUE(app->sg.loaded);

    app->handleEvent(eventOf(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_ESCAPE));
    captured([&] { app->actOnMenuResult(ACTION_QUIT_TO_MAIN, 0); });
    EXPECT_FALSE(app->sg.loaded);
    EXPECT_TRUE(app->sg.clean);
    EXPECT_FALSE(app->playing);
    EXPECT_TRUE(app->loopRunning);
}

// Menu results that end the loop, and a video mode the list does not offer.
TEST_F(AppTest, MenuResultsThatEndTheLoop) {
    screenModes = {ScreenMode{1280, 800, true, false, 3}};
    finalW = 1024;
    finalH = 768;
    std::string log = captured([&] { app->actOnMenuResult(ACTION_PICK_VIDEO_MODE, 9); });
    EXPECT_TRUE(has(log, "video mode change to: id=9\n"));
    EXPECT_TRUE(app->loopRunning);
    EXPECT_FALSE(app->restartNeeded);
    EXPECT_EQ(finalW, 1024);

    captured([&] { app->actOnMenuResult(ACTION_PICK_VIDEO_MODE, 3); });
    EXPECT_FALSE(app->loopRunning);
    EXPECT_TRUE(app->restartNeeded);
    EXPECT_EQ(finalW, 1280);
    EXPECT_EQ(finalH, 800);
    EXPECT_TRUE(isWidescreen);

    App quit;
    quit.actOnMenuResult(ACTION_QUIT_CONFIRM, 0);
    EXPECT_FALSE(quit.loopRunning);
    EXPECT_FALSE(quit.restartNeeded);
    EXPECT_FALSE(quit.inMenu);
    screenModes.clear();
    isWidescreen = false;
}

// "Download Soundtrack" starts the desktop's URL opener with the address of the game's own music
// folder; once the opener has finished, the next frame collects it instead of leaving a zombie process until
// another click.
TEST_F(AppTest, FinishedUrlOpenerIsCollectedByTheNextFrame) {
    std::string bin = testTempDir("bin");
    std::string opened = bin + "/opened.txt";
    {
        std::ofstream script(bin + "/xdg-open");
        script << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened << "'\n";
    }
    fs::permissions(bin + "/xdg-open", fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", (bin + ":" + savedPath).c_str(), 1);
    app->actOnMenuResult(ACTION_DOWNLOAD_SOUNDTRACK, 0);
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_EQ(unreapedChildren().size(), 1u);
    pid_t pid = unreapedChildren().back();
    siginfo_t info{};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT), 0); // finished, not collected
    EXPECT_EQ(kill(pid, 0), 0) << "a finished child lingers until it is collected";
    std::string url;
    std::getline(std::ifstream(opened), url);
    EXPECT_EQ(url, "file://" + resourcesPath + "ogg/");
    EXPECT_TRUE(fs::exists(resourcesPath + "ogg/menuMusic.ogg"));

    captured([&] { app->runFrame(); });
    EXPECT_TRUE(unreapedChildren().empty());
    EXPECT_EQ(kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

// A binding changed in the controls menu: the next key release is stored, the menu shows it again,
// and its "OK" saves it; the game options' "OK" saves too.
TEST_F(AppTest, ControlsAndGameOptionsAreSavedWhenConfirmed) {
    al_install_keyboard();
    auto clickOn = [&](int menu, const std::string& textStart) {
        for (const MenuButton& b : menuManager.menus[menu].buttons)
            if (b.text.compare(0, textStart.size(), textStart) == 0) {
                mouseGameX = b.x1 + (b.x2 - b.x1) / 2;
                mouseGameY = b.y1 + (b.y2 - b.y1) / 2;
            }
        mouseClicked = true;
        captured([&] { app->runFrame(); });
        mouseClicked = false;
    };
    const std::string file = userDataPath + "userstate";
    fs::remove(file); // earlier story steps saved there
    userState = UserState();
    int32_t oldUp = key_up;
    menuManager.show(MENU_CONTROLS);
    clickOn(MENU_CONTROLS, "Move Up: ");
    ASSERT_TRUE(waitingForKey);
    captured([&] { app->handleEvent(eventOf(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_Q)); });
    EXPECT_EQ(key_up, ALLEGRO_KEY_Q);
    EXPECT_FALSE(waitingForKey);
    EXPECT_TRUE(menuManager.menus[MENU_CONTROLS].visible);
    EXPECT_FALSE(fs::exists(file));
    clickOn(MENU_CONTROLS, "OK");
    EXPECT_TRUE(menuManager.menus[MENU_MAIN].visible);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_TRUE(has(readText(file), "<key_up>\n17\n"));

    fs::remove(file);
    menuManager.show(MENU_GAME_OPTIONS);
    clickOn(MENU_GAME_OPTIONS, "Difficulty: ");
    EXPECT_FALSE(fs::exists(file));
    clickOn(MENU_GAME_OPTIONS, "OK");
    ASSERT_TRUE(fs::exists(file));
    EXPECT_TRUE(has(readText(file), "<difficulty>\n2\n"));
    key_up = oldUp;
    userState = UserState();
    al_uninstall_keyboard();
}

// A release counts as a click only after a press, and for one frame only.
TEST_F(AppTest, AClickIsAReleaseAfterAPress) {
    const ALLEGRO_EVENT_TYPE DOWN = ALLEGRO_EVENT_MOUSE_BUTTON_DOWN, UP = ALLEGRO_EVENT_MOUSE_BUTTON_UP;
    struct Case {
        const char* name;
        std::vector<ALLEGRO_EVENT_TYPE> events;
        bool clicked, held;
    } cases[] = {
        {"press and release", {DOWN, UP}, true, false},
        {"release without a press", {UP}, false, false},
        {"a second release", {DOWN, UP, UP}, false, false},
        {"press still held", {DOWN}, false, true},
        {"a press after a release", {DOWN, UP, DOWN}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App a;
        a.inMenu = false;
        mouseDown = mouseClicked = false;
        for (ALLEGRO_EVENT_TYPE t : c.events)
            a.handleEvent(eventOf(t));
        EXPECT_EQ(mouseClicked, c.clicked);
        EXPECT_EQ(mouseDown, c.held);
        captured([&] { a.runFrame(); });
        EXPECT_FALSE(mouseClicked) << "a click lasts one frame";
        mouseDown = false;
    }
}

// Every story step rebuilds the "Resume Level" grid: a cut scene unlocked since the grid was last
// built can be picked at once, whether the step plays a cut scene, a level, or ends the story.
TEST_F(AppTest, EveryStoryStepRebuildsTheResumeGrid) {
    int secondScene = entryOf(STORY_CUTSCENE, 1), level = entryOf(STORY_LEVEL);
    ASSERT_GT(secondScene, 0);
    auto sceneButton = [](int entry) -> const MenuButton* {
        for (const MenuButton& b : menuManager.menus[MENU_RESUME_LEVEL].buttons)
            if (b.id == ACTION_PICK_RESUME_LEVEL && b.value == entry + 1) return &b;
        return nullptr;
    };
    struct Case {
        const char* name;
        int from;  // current_level before the step
        int scene; // the cut scene whose button must be enabled after it
        bool unlockedBeforehand;
    } cases[] = {
        {"the step plays the first cut scene", -1, 0, false},
        {"the step plays a level", level - 1, secondScene, true},
        {"the step ends the story", levelManager.maxLoadedLevels, secondScene, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (LevelEntry& e : levelManager.entries)
            e.unlocked = false;
        captured([] { menuManager.buildResumeLevelMenu(); });
        ASSERT_NE(sceneButton(c.scene), nullptr);
        ASSERT_FALSE(sceneButton(c.scene)->enabled);
        levelManager.entries[c.scene].unlocked = c.unlockedBeforehand; // behind the grid's back
        levelManager.current_level = c.from;
        app = std::make_unique<App>();
        captured([&] { app->storyStep(); });
        ASSERT_NE(sceneButton(c.scene), nullptr);
        EXPECT_TRUE(sceneButton(c.scene)->enabled);
        captured([&] {
            app->sg.cleanup();
            cutScene.cleanup();
        });
    }
}

// The pause menu plays its own track, "Resume" plays the level's track again from its file,
// looped, and the main menu plays the main track.
TEST_F(AppTest, PauseResumeAndMainMenuEachPlayTheirTrack) {
    al_set_config_value(al_get_system_config(), "audio", "driver", "openal");
    captured([] { ASSERT_EQ(soundManager.init(), 0); });
    soundManager.samplesLoaded = true;
    loadStreamFunction = recordTrack;
    playEntry(entryOf(STORY_LEVEL));
    std::string track;
    std::istringstream(worldManager.track) >> track;
    ASSERT_FALSE(track.empty());

    tracksOpened.clear();
    app->handleEvent(eventOf(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_ESCAPE));
    ASSERT_TRUE(menuManager.menus[MENU_PAUSED].visible);
    captured([&] { app->runFrame(); });
    EXPECT_EQ(tracksOpened, std::vector<std::string>{"ogg/menuMusic2.ogg"});

    tracksOpened.clear();
    captured([&] { app->actOnMenuResult(ACTION_RESUME, 0); });
    EXPECT_EQ(tracksOpened, std::vector<std::string>{"ogg/" + track});
    ASSERT_NE(soundManager.stream, nullptr);
    // (a stream reports its play mode in its own terms: compare with one set to loop)
    ALLEGRO_AUDIO_STREAM* looped = al_load_audio_stream(("ogg/" + track).c_str(), 4, 2048);
    ASSERT_NE(looped, nullptr);
    al_set_audio_stream_playmode(looped, ALLEGRO_PLAYMODE_LOOP);
    EXPECT_EQ(al_get_audio_stream_playmode(soundManager.stream), al_get_audio_stream_playmode(looped));
    al_destroy_audio_stream(looped);
    EXPECT_FALSE(soundManager.menuMusicPlaying);

    tracksOpened.clear();
    captured([&] { app->actOnMenuResult(ACTION_QUIT_TO_MAIN, 0); });
    menuManager.show(MENU_MAIN);
    app->inMenu = true;
    app->playing = false;
    captured([&] { app->runFrame(); });
    EXPECT_EQ(tracksOpened, std::vector<std::string>{"ogg/menuMusic.ogg"});
}

} // namespace
