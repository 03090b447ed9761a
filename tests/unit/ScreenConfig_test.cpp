// The screen configuration: the modes offered for desktops of many sizes, the stored choice read
// (first-run copy, short and broken files) and written whole or not at all.
#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <memory>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/Globals.h"
#include "platform/MessageBox.h"
#include "support/TestSupport.h"

namespace {

// The desktop rectangle handed to the code under test through monitorSource; monitorPresent false
// makes the lookup fail.
MonitorRect monitor;
bool monitorPresent = true;
bool fakeMonitor(MonitorRect& out) {
    if (!monitorPresent) return false;
    out = monitor;
    return true;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// al_get_current_directory returns an allocated string that must go back through al_free; the
// trailing slash makes the result comparable with resourcesPath.
std::string currentDir() {
    char* cwd = al_get_current_directory();
    std::string s = cwd ? cwd : "";
    al_free(cwd);
    return s + "/";
}

// One mode block as screen_defaults.txt holds it: a marker line, then width, height, widescreen
// and fullscreen, one per line.
std::string block(const std::string& w, const std::string& h, const std::string& wide,
                  const std::string& full) {
    return "<screen>\n" + w + "\n" + h + "\n" + wide + "\n" + full + "\n";
}

class Screen : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { al_install_system(ALLEGRO_VERSION_INT, nullptr); }
    void SetUp() override {
        // The counter gives each test, and each call to SetUp, its own fresh temporary folder, so
        // no file is left over from an earlier run.
        static int n = 0;
        std::string base = testTempDir("screen" + std::to_string(n++));
        resourcesPath = base + "/data/";
        userDataPath = base + "/user/morvane/";
        al_make_directory(resourcesPath.c_str());
        // Starting in the base folder lets the tests check that loading and saving move the
        // working directory to resourcesPath.
        al_change_directory(base.c_str());
        monitorSource = fakeMonitor;
        monitorPresent = true;
        monitor = MonitorRect{0, 0, 1920, 1080};
        // From here on message boxes are recorded in boxesShown and not shown; TearDown puts the
        // native function back.
        recordMessageBoxes();
        screenModes.clear();
        currentScreenMode = 0;
        userState.keepOldScreenConfig = false;
        finalW = 1024;
        finalH = 768;
        isWidescreen = false;
        isFullscreen = false;
    }
    // monitorSource and messageBoxFunction are globals, so they are restored here or every later
    // test would see the fake monitor and recorded boxes.
    void TearDown() override {
        monitorSource = allegroMonitor;
        messageBoxFunction = nativeMessageBox;
    }
    void writeData(const std::string& name, const std::string& text) {
        std::ofstream(resourcesPath + name, std::ios::binary) << text;
    }
    void writeUser(const std::string& text) {
        al_make_directory(userDataPath.c_str());
        std::ofstream(userDataPath + "screenres.txt", std::ios::binary) << text;
    }
    template <class F> std::string logOf(F f) {
        std::ostringstream captured;
        // std::cout is pointed at a string buffer while f runs and then restored, so the
        // function's log lines can be searched.
        std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
        f();
        std::cout.rdbuf(old);
        return captured.str();
    }
    // "WxH" of each offered mode, with "w" for widescreen and "f" for full screen.
    static std::string offered() {
        std::string s;
        for (size_t i = 0; i < screenModes.size(); ++i) {
            const ScreenMode& m = screenModes[i];
            // Each mode's index must equal its place in the list, since currentScreenMode and menu
            // picks are indexes.
            EXPECT_EQ(m.index, static_cast<int>(i));
            s += (s.empty() ? "" : " ") + std::to_string(m.width) + "x" + std::to_string(m.height) +
                 (m.widescreen ? "w" : "") + (m.fullscreen ? "f" : "");
        }
        return s;
    }
};

// On a 1920x1080 desktop this list offers 800x600, one 1024x768 (its full-screen twin is dropped),
// 1280x720 not wide ("True" is not "true"), 1280x800w and 1921x1081w; 640x480, the 5000 width,
// "wide" and 2560x1440 are refused.
const std::string MODES = "Windowed modes offered by the video menu.\n" +
                          block("800", "600", "false", "false") +
                          block("1024", "768", "false", "true") + // full-screen blocks are never offered
                          block("1024", "768", "false", "false") + block("1280", "720", "True", "false") +
                          block("1280", "800", "true", "false") + block("640", "480", "false", "false") +
                          block("5000", "600", "false", "false") + block("wide", "600", "false", "false") +
                          block("1921", "1081", "true", "false") + block("2560", "1440", "true", "false");

TEST_F(Screen, OfferedModesFollowTheDesktop) {
    writeData("screen_defaults.txt", MODES);
    const struct Case {
        MonitorRect rect;
        bool present;
        const char* want;
        const char* logged;
    } cases[] = {
        {{0, 0, 1920, 1080}, true, "800x600 1024x768 1280x720 1280x800w 1921x1081w 1920x1080wf", ""},
        {{0, 0, 1280, 1024}, true, "800x600 1024x768 1280x720 1280x800w 1280x1024f", ""},
        {{1920, 0, 3200, 1024}, true, "800x600 1024x768 1280x720 1280x800w 1280x1024f", ""},
        {{0, 0, 1024, 768}, true, "800x600 1024x768 1024x768f", ""},
        {{0, 0, 1400, 1000}, true, "800x600 1024x768 1280x720 1280x800w 1400x1000f", ""},
        {{0, 0, 640, 480}, true, "800x600", "desktop_width error: 641 \ndesktop_height error: 481 \n"},
        {{0, 0, 5000, 1080}, true, "800x600", "desktop_width error: 5001 \n"},
        {{0, 0, 2000, 5000}, true, "800x600", "desktop_height error: 5001 \n"},
        {{0, 0, 0, 0}, false, "800x600", "desktop_width error: 1 \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        monitor = c.rect;
        monitorPresent = c.present;
        screenModes.clear();
        bool ok = false;
        std::string log = logOf([&] { ok = userState.loadScreenModes(); });
        EXPECT_TRUE(ok);
        EXPECT_EQ(offered(), c.want);
        EXPECT_NE(log.find("loading screens:\n"), std::string::npos);
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        // Loading leaves the working directory at resourcesPath.
        EXPECT_EQ(currentDir(), resourcesPath);
    }
}

TEST_F(Screen, RefusedBlocksAreLogged) {
    writeData("screen_defaults.txt", MODES);
    std::string log = logOf([] { userState.loadScreenModes(); });
    EXPECT_NE(log.find("\"wide\" is not a number"), std::string::npos) << log;
    EXPECT_NE(log.find("outside 800..4400"), std::string::npos) << log;
}

// With no screen_defaults.txt the load returns false and offers nothing at all, not even 800x600.
TEST_F(Screen, MissingModesFileOffersNothing) {
    bool ok = true;
    std::string log = logOf([&] { ok = userState.loadScreenModes(); });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(screenModes.empty());
    EXPECT_NE(log.find("screen_defaults.txt file open error.\n"), std::string::npos);
}

// With no user file, DEFAULT_screenres.txt is copied byte for byte into the user folder and then
// read as the choice.
TEST_F(Screen, FirstRunCopiesTheDefault) {
    writeData("DEFAULT_screenres.txt", "1280\n800\ntrue\nfalse\n");
    writeData("screen_defaults.txt", MODES);
    logOf([] { userState.loadScreenModes(); });
    bool ok = false;
    std::string log = logOf([&] { ok = userState.loadScreenConfig(); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(fileText(userDataPath + "screenres.txt"), "1280\n800\ntrue\nfalse\n");
    EXPECT_NE(
        log.find("copied " + resourcesPath + "DEFAULT_screenres.txt to " + userDataPath + "screenres.txt\n"),
        std::string::npos)
        << log;
    EXPECT_NE(log.find("FinalW:1280 x 800\n"), std::string::npos);
    EXPECT_EQ(finalW, 1280);
    EXPECT_EQ(finalH, 800);
    EXPECT_TRUE(isWidescreen);
    EXPECT_FALSE(isFullscreen);
    // On the 1920x1080 desktop the list runs 800x600, 1024x768, 1280x720, 1280x800w, so the stored
    // 1280x800 wide window is mode 3.
    EXPECT_EQ(currentScreenMode, 3);
    EXPECT_TRUE(boxesShown.empty());
    EXPECT_EQ(currentDir(), resourcesPath);
}

// With neither file present the load fails, the player sees one box naming the user path, and the
// values set before the call stay.
TEST_F(Screen, NoFileAndNoDefaultShowsTheBoxAndKeepsTheDefaults) {
    bool ok = true;
    std::string log = logOf([&] { ok = userState.loadScreenConfig(); });
    EXPECT_FALSE(ok);
    ASSERT_EQ(boxesShown.size(), 1u);
    EXPECT_EQ(boxesShown[0], "Failed to load screen resolution configuration file \n\nUser Path: " +
                                 userDataPath + "\n\nPossible cause is corrupt installation?");
    EXPECT_NE(log.find("screen config file open error."), std::string::npos);
    EXPECT_EQ(log.find("copied "), std::string::npos) << "a failed copy is not reported as done";
    EXPECT_EQ(finalW, 1024);
    EXPECT_EQ(finalH, 768);
    EXPECT_EQ(currentDir(), resourcesPath);
}

// Each line is read on its own: a line that holds no usable number leaves that value as it was,
// and a flag is true only for the exact word true.
TEST_F(Screen, StoredChoiceIsReadLineByLine) {
    const struct Case {
        const char* what;
        std::string text;
        int w, h;
        bool wide, full;
    } cases[] = {
        {"normal", "1920\n1080\ntrue\ntrue\n", 1920, 1080, true, true},
        {"empty: main's defaults", "", 1024, 768, false, false},
        {"two lines: the rest stay", "1280\n1024\n", 1280, 1024, false, false},
        {"only true is true", "1280\n720\nTrue\n1\n", 1280, 720, false, false},
        {"first word, first number", "  1600 px\n900x\ntrue yes\nfalse\n", 1600, 900, true, false},
        {"no numbers", "wide\n\xff\xfe\ntrue\nfalse\n", 1024, 768, true, false},
        {"huge", "99999999999\n-5\nfalse\nfalse\n", 1024, -5, false, false},
        {"over-long first line: its tail is line 2", std::string(60, ' ') + "1280\n900\n", 1024, 1080, false,
         false},
        {"carriage returns", "1280\r\n800\r\ntrue\r\nfalse\r\n", 1280, 800, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        finalW = 1024;
        finalH = 768;
        isWidescreen = isFullscreen = false;
        writeUser(c.text);
        logOf([] { userState.loadScreenConfig(); });
        EXPECT_EQ(finalW, c.w);
        EXPECT_EQ(finalH, c.h);
        EXPECT_EQ(isWidescreen, c.wide);
        EXPECT_EQ(isFullscreen, c.full);
    }
}

// A stored size larger than the desktop is cut to the desktop in each dimension separately, and
// the cut is logged.
TEST_F(Screen, AWindowLargerThanTheDesktopIsMadeToFitIt) {
    const struct Case {
        MonitorRect rect;
        std::string stored;
        int w, h;
        bool logged;
    } cases[] = {
        {{0, 0, 1280, 1024}, "4400\n4400\nfalse\nfalse\n", 1280, 1024, true},
        {{0, 0, 1280, 1024}, "1280\n1024\nfalse\nfalse\n", 1280, 1024, false},
        {{0, 0, 1280, 1024}, "1920\n800\ntrue\nfalse\n", 1280, 800, true},
        {{1920, 0, 3200, 1024}, "1024\n1080\nfalse\nfalse\n", 1024, 1024, true},
        // full screen too: the size check would make this one a window of 1768x600
        {{0, 0, 1280, 1024},
         fileText(TEST_FIXTURE_DIR "/fuzz/screenres/full-screen-too-tall"),
         1280,
         1024,
         true},
        // an unusable desktop: as far as the mode list goes
        {{0, 0, 5000, 1080}, "1024\n768\nfalse\nfalse\n", 800, 768, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        monitor = c.rect;
        writeUser(c.stored);
        std::string log = logOf([] { userState.loadScreenConfig(); });
        EXPECT_EQ(finalW, c.w);
        EXPECT_EQ(finalH, c.h);
        EXPECT_EQ(log.find("does not fit the desktop") != std::string::npos, c.logged) << log;
    }
    // The fitted window is the desktop's own mode when the menu offers it.
    writeData("screen_defaults.txt",
              block("800", "600", "false", "false") + block("1280", "1024", "false", "false"));
    monitor = MonitorRect{0, 0, 1280, 1024};
    logOf([] { userState.loadScreenModes(); });
    writeUser("4400\n4400\nfalse\nfalse\n");
    logOf([] { userState.loadScreenConfig(); });
    EXPECT_EQ(currentScreenMode, 1);
}

// A stored choice the game cannot read, or whose size lines hold no numbers, is kept: the run
// takes the installation's default, and the first save moves the old file aside.
TEST_F(Screen, AFileThatCannotBeReadOrIsDamagedIsKept) {
    const struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* logged;
        int w, h; // what this run plays on
    } cases[] = {
        {"a folder", [](const std::string& p) { al_make_directory(p.c_str()); },
         "screenres.txt cannot be read (", 1280, 800},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
         "screenres.txt cannot be read (", 1280, 800},
        {"no numbers", [](const std::string& p) { std::ofstream(p) << "wide\n\xff\xfe\ntrue\nfalse\n"; },
         "screenres.txt is damaged", 1024, 768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        writeData("DEFAULT_screenres.txt", "1280\n800\ntrue\nfalse\n");
        al_make_directory(userDataPath.c_str());
        const std::string path = userDataPath + "screenres.txt";
        c.make(path);
        struct stat before;
        // The inode recorded before loading is compared after saving to show that the file was
        // renamed aside and not copied.
        ASSERT_EQ(lstat(path.c_str(), &before), 0);
        std::string log = logOf([] { userState.loadScreenConfig(); });
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_EQ(log.find("copied "), std::string::npos) << log;
        // A file that exists but cannot be used is not copied over and raises no box.
        EXPECT_TRUE(boxesShown.empty());
        // The folder and the pipe cannot be opened, so the default 1280x800 is used; the damaged
        // file opens, but its size lines leave 1024x768.
        EXPECT_EQ(finalW, c.w);
        EXPECT_EQ(finalH, c.h);
        EXPECT_TRUE(userState.saveScreenConfig());
        struct stat aside;
        ASSERT_EQ(lstat((path + ".unreadable").c_str(), &aside), 0);
        EXPECT_EQ(aside.st_ino, before.st_ino); // the very same file, moved
        // After the rename, the new file holds exactly what screenConfigText gives for the choice
        // in use.
        EXPECT_EQ(fileText(path), screenConfigText(c.w, c.h, isWidescreen, isFullscreen));
    }
    // A good file is not moved.
    writeUser("1024\n768\nfalse\nfalse\n");
    logOf([] { userState.loadScreenConfig(); });
    // The last case left a .unreadable file in this folder; it is removed so the check below can
    // only see a new one.
    al_remove_filename((userDataPath + "screenres.txt.unreadable").c_str());
    logOf([] { userState.saveScreenConfig(); });
    EXPECT_FALSE(al_filename_exists((userDataPath + "screenres.txt.unreadable").c_str()));
}

// When several offered modes equal the stored choice, currentScreenMode ends on the last of them;
// with no match it keeps its old value.
TEST_F(Screen, CurrentModeIsTheLastOfferedModeEqualToTheChoice) {
    writeData("screen_defaults.txt", block("800", "600", "false", "false") +
                                         block("1920", "1080", "true", "false") +
                                         block("1920", "1080", "true", "false"));
    logOf([] { userState.loadScreenModes(); });
    // The two equal blocks both stay in the list, and the desktop entry 1920x1080wf follows them.
    EXPECT_EQ(offered(), "800x600 1920x1080w 1920x1080w 1920x1080wf");
    const struct {
        const char* text;
        int want;
    } cases[] = {
        {"1920\n1080\ntrue\nfalse\n", 2},  // the last of two equal entries
        {"1920\n1080\ntrue\ntrue\n", 3},   // the desktop entry
        {"1920\n1080\nfalse\nfalse\n", 0}, // equal to none: stays at 0
    };
    for (const auto& c : cases) {
        currentScreenMode = 0;
        writeUser(c.text);
        logOf([] { userState.loadScreenConfig(); });
        EXPECT_EQ(currentScreenMode, c.want) << c.text;
    }
}

// The four values are written as lines through screenres.txt.part, which is gone once the save
// succeeds, and loading the file again gives the same choice.
TEST_F(Screen, SaveWritesTheFourLinesWhole) {
    finalW = 1280;
    finalH = 1024;
    isWidescreen = false;
    isFullscreen = true;
    bool ok = false;
    std::string log = logOf([&] { ok = userState.saveScreenConfig(); });
    EXPECT_TRUE(ok);
    EXPECT_NE(log.find("saving screen config to: " + userDataPath + "screenres.txt\n"), std::string::npos);
    EXPECT_EQ(fileText(userDataPath + "screenres.txt"), "1280\n1024\nfalse\ntrue\n");
    EXPECT_FALSE(al_filename_exists((userDataPath + "screenres.txt.part").c_str()));
    EXPECT_EQ(currentDir(), resourcesPath);
    // Read back, it is the same choice.
    finalW = finalH = 0;
    isFullscreen = false;
    logOf([] { userState.loadScreenConfig(); });
    EXPECT_EQ(finalW, 1280);
    EXPECT_EQ(finalH, 1024);
    EXPECT_TRUE(isFullscreen);
}

// A 639-wide desktop cannot be used, so the file gets the 800x600 fallback size with the wide and
// full-screen flags kept, while the running size stays.
TEST_F(Screen, UnusableDesktopWritesTheSmallestSizeButKeepsTheRunningOne) {
    monitor = MonitorRect{0, 0, 639, 5000};
    finalW = 1920;
    finalH = 1080;
    isWidescreen = true;
    logOf([] { userState.saveScreenConfig(); });
    EXPECT_EQ(fileText(userDataPath + "screenres.txt"), "800\n600\ntrue\nfalse\n");
    EXPECT_EQ(finalW, 1920);
    EXPECT_EQ(finalH, 1080);
}

// With a folder where screenres.txt.part would go, the save fails before the old file is touched,
// and the player is shown a box naming the user path.
TEST_F(Screen, FailedSaveKeepsTheOldFileAndTellsThePlayer) {
    writeUser("1024\n768\nfalse\nfalse\n");
    // The temporary file's place is taken by a folder: the new file cannot be written.
    al_make_directory((userDataPath + "screenres.txt.part").c_str());
    finalW = 1920;
    finalH = 1080;
    bool ok = true;
    std::string log = logOf([&] { ok = userState.saveScreenConfig(); });
    EXPECT_FALSE(ok);
    EXPECT_NE(log.find("screen config file open error."), std::string::npos);
    ASSERT_EQ(boxesShown.size(), 1u);
    EXPECT_NE(boxesShown[0].find(userDataPath), std::string::npos);
    EXPECT_EQ(fileText(userDataPath + "screenres.txt"), "1024\n768\nfalse\nfalse\n");
    EXPECT_EQ(currentDir(), resourcesPath);
}

// Saving creates the missing user folder and writes the fixture's starting choice, 1024x768, not
// wide and not full screen.
TEST_F(Screen, MissingUserFolderIsCreated) {
    ASSERT_FALSE(al_filename_exists(userDataPath.c_str()));
    EXPECT_TRUE(userState.saveScreenConfig());
    EXPECT_EQ(fileText(userDataPath + "screenres.txt"), "1024\n768\nfalse\nfalse\n");
}

} // namespace

namespace {
// Picking a mode in the video menu saves it and ends the loop for the restart; a mode that is not
// offered changes nothing.
TEST_F(Screen, PickedModeIsSavedAndTheGameRestarts) {
    // The menu then holds 800x600, 1280x720w and the desktop's 1920x1080wf, so 7 is past its end
    // and 2 is the desktop entry.
    writeData("screen_defaults.txt",
              block("800", "600", "false", "false") + block("1280", "720", "true", "false"));
    logOf([] { userState.loadScreenModes(); });
    auto app = std::make_unique<App>();
    // An index outside the offered list keeps the loop running, asks for no restart and writes no
    // file.
    logOf([&] { app->actOnMenuResult(ACTION_PICK_VIDEO_MODE, 7); });
    EXPECT_TRUE(app->loopRunning);
    EXPECT_FALSE(app->restartNeeded);
    EXPECT_FALSE(al_filename_exists((userDataPath + "screenres.txt").c_str()));

    // A valid pick copies the mode into the running values, saves it and ends the loop with a
    // restart requested.
    std::string log = logOf([&] { app->actOnMenuResult(ACTION_PICK_VIDEO_MODE, 2); });
    EXPECT_NE(log.find("video mode change to: id=2\n"), std::string::npos);
    EXPECT_FALSE(app->loopRunning);
    EXPECT_TRUE(app->restartNeeded);
    EXPECT_EQ(fileText(userDataPath + "screenres.txt"), "1920\n1080\ntrue\ntrue\n");
    EXPECT_EQ(finalW, 1920);
    EXPECT_TRUE(isFullscreen);
}
} // namespace
