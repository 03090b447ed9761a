// The user's state file: what a save writes, what a load takes from good, partial, damaged and
// hostile files, the first-run copy of the default, and saves that fail or are killed midway.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include "core/Globals.h"
#include "platform/MessageBox.h"
#include "state/UserFiles.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {
// Key codes for the bindings, in keyBindingVars order. That order differs from the order of the
// tags a save writes; compare defaultText.
const int32_t DEFAULT_KEYS[BIND_COUNT] = {23, 19, 1, 4, 75, 215, 28, 29, 30, 31, 32, 33, 34, 35, 36, 27, 18};

// Returns the file's bytes unchanged, or an empty string when the file cannot be opened.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The file a save writes for the defaults with story index `level` and the given unlocked lines.
std::string defaultText(int level, const std::string& unlocked = "") {
    // The text has 27 pairs: two volumes, the story index, six switches, difficulty and 17 keys.
    // Each tag and each value sits on its own line, and the unlocked lines come after the last
    // key.
    return "<effects_vol>\n1\n<music_vol>\n1\n<current_level>\n" + std::to_string(level) +
           "\n<fireDamageEnabled>\n0\n<molitovDamageEnabled>\n0\n<indicatorsEnabled>\n1\n"
           "<camShakeEnabled>\n1\n<buzzwordsEnabled>\n1\n<autoReloadEnabled>\n1\n<difficulty>\n1\n"
           "<key_up>\n23\n<key_left>\n1\n<key_down>\n19\n<key_right>\n4\n<key_run>\n215\n<key_reload>\n18\n"
           "<key_jump>\n75\n<key_w1>\n28\n<key_w2>\n29\n<key_w3>\n30\n<key_w4>\n31\n<key_w5>\n32\n"
           "<key_w6>\n33\n<key_w7>\n34\n<key_w8>\n35\n<key_w9>\n36\n<key_w10>\n27\n" +
           unlocked;
}

// Bytes of another kind of file, a NUL in the middle of a tag line, then one good pair.
std::string binaryJunk() {
    const char junk[] = "\x7f"
                        "ELF\0\x01\x02<music_vol>\n\xff\xfe\n\0\0<music_vol>\n0.5\n<difficulty>\n0\n";
    // sizeof minus one keeps the embedded NULs that a C-string constructor would stop at, and
    // drops only the terminator.
    return std::string(junk, sizeof(junk) - 1);
}

// Each SetUp gives a test its own folder with a fresh installation default file. Message boxes are
// recorded in boxesShown instead of being shown, volumes, story and key bindings go back to their
// defaults, and TearDown restores the native message box.
class UserStateTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { al_install_system(ALLEGRO_VERSION_INT, nullptr); }
    void SetUp() override {
        // The static counter gives every SetUp call a new folder, repeated calls within one test
        // included, so no file from an earlier case is left behind.
        static int n = 0;
        base = testTempDir("userstate" + std::to_string(n++));
        userDataPath = base + "/user/morvane/";
        resourcesPath = base + "/data/";
        fs::create_directories(resourcesPath);
        std::ofstream(resourcesPath + "DEFAULT_userstate.txt") << defaultText(0);
        recordMessageBoxes();
        userState = UserState();
        soundManager.effects_vol = soundManager.music_vol = 1.0f;
        levelManager = LevelManager();
        levelManager.maxLoadedLevels = 19; // a story of 20 entries
        levelManager.current_level = 0;
        for (int i = 0; i < BIND_COUNT; ++i)
            *keyBindingVars[i] = DEFAULT_KEYS[i];
    }
    void TearDown() override { messageBoxFunction = nativeMessageBox; }

    std::string file() const { return userDataPath + "userstate"; }
    // Binary mode writes the bytes exactly as given, NULs included.
    void write(const std::string& text) {
        fs::create_directories(userDataPath);
        std::ofstream(file(), std::ios::binary) << text;
    }
    // captureStdout returns what the call logged, so tests can search the log.
    std::string load() {
        return captureStdout([] { userState.Load(); });
    }
    std::string save() {
        return captureStdout([] { userState.save(); });
    }
    // The text a save of the current state would write, used to check what a save put on disk.
    static std::string fileTextNow() { return userState.fileText(); }
    std::string base;
};

TEST_F(UserStateTest, SaveWritesTheDefaultsAsTwentySevenPairsAndNoUnlock) {
    levelManager.current_level = 4;
    std::string log = save();
    // A successful save logs only this line.
    EXPECT_EQ(log, "saving userstate\n");
    EXPECT_EQ(readFile(file()), defaultText(4));
    EXPECT_TRUE(boxesShown.empty());
    // A finished save leaves no temporary .part file behind.
    EXPECT_FALSE(fs::exists(file() + ".part"));
}

TEST_F(UserStateTest, EverythingChangedSurvivesASaveAndALoad) {
    soundManager.effects_vol = 0.25f;
    soundManager.music_vol = 0.5f;
    levelManager.current_level = 7;
    userState.fireDamageEnabled = true;
    userState.molitovDamageEnabled = true;
    userState.indicatorsEnabled = false;
    userState.camShakeEnabled = false;
    userState.buzzwordsEnabled = false;
    userState.autoReloadEnabled = false;
    userState.difficulty = DIFFICULTY_IMPOSSIBLE;
    for (int i = 0; i < BIND_COUNT; ++i)
        *keyBindingVars[i] = 100 + i;
    // Entry 19 is the last one of the 20-entry story.
    for (int i : {0, 3, 19})
        levelManager.unlock(i);
    save();

    std::string text = readFile(file());
    EXPECT_NE(text.find("<effects_vol>\n0.25\n<music_vol>\n0.5\n"), std::string::npos);
    EXPECT_NE(text.find("<difficulty>\n3\n"), std::string::npos);
    // Bindings 100 to 116 are set in keyBindingVars order, so key_w10, the sixteenth, holds 115.
    // The unlocked entries follow it in ascending order.
    EXPECT_NE(text.find("<key_w10>\n115\n<unlocked_level>\n0\n<unlocked_level>\n3\n<unlocked_level>\n19\n"),
              std::string::npos);

    // SetUp brings back the defaults and a new folder, so every value checked below must come from
    // the file.
    SetUp(); // a fresh folder and the defaults again
    write(text);
    load();
    EXPECT_FLOAT_EQ(soundManager.effects_vol, 0.25f);
    EXPECT_FLOAT_EQ(soundManager.music_vol, 0.5f);
    EXPECT_EQ(levelManager.current_level, 7);
    EXPECT_TRUE(userState.fireDamageEnabled);
    EXPECT_TRUE(userState.molitovDamageEnabled);
    EXPECT_FALSE(userState.indicatorsEnabled);
    EXPECT_FALSE(userState.camShakeEnabled);
    EXPECT_FALSE(userState.buzzwordsEnabled);
    EXPECT_FALSE(userState.autoReloadEnabled);
    EXPECT_EQ(userState.difficulty, DIFFICULTY_IMPOSSIBLE);
    for (int i = 0; i < BIND_COUNT; ++i)
        EXPECT_EQ(*keyBindingVars[i], 100 + i) << i;
    for (int i = 0; i < STORY_SLOTS; ++i)
        EXPECT_EQ(levelManager.entries[i].unlocked, i == 0 || i == 3 || i == 19) << i;
    // Loading does not rewrite the file.
    EXPECT_EQ(readFile(file()), text);
}

TEST_F(UserStateTest, FirstRunCopiesTheDefaultIntoANewFolder) {
    std::ofstream(resourcesPath + "DEFAULT_userstate.txt") << "<music_vol>\n0.3\n<difficulty>\n2\n";
    // With no user file, Load copies the installation default into the new user folder and then
    // reads it. Difficulty 2 therefore becomes DIFFICULTY_HARD.
    std::string log = load();
    EXPECT_NE(
        log.find(" opening userstate\nuser state file open error - try to copy default userstate as this "
                 "may be the first time app was run...\ncopied " +
                 resourcesPath + "DEFAULT_userstate.txt to " + file() + "\n"),
        std::string::npos)
        << log;
    EXPECT_EQ(readFile(file()), "<music_vol>\n0.3\n<difficulty>\n2\n");
    EXPECT_FLOAT_EQ(soundManager.music_vol, 0.3f);
    EXPECT_EQ(userState.difficulty, DIFFICULTY_HARD);
    EXPECT_TRUE(boxesShown.empty());
    // the working directory is the data folder again
    char* cwd = al_get_current_directory();
    EXPECT_EQ(std::string(cwd) + "/", resourcesPath);
    al_free(cwd);
}

// With neither file readable, one box is shown and every value keeps what it held before the load.
TEST_F(UserStateTest, NeitherFileReadableShowsTheBoxAndKeepsEveryValue) {
    fs::remove(resourcesPath + "DEFAULT_userstate.txt");
    userState.difficulty = DIFFICULTY_HARD;
    soundManager.music_vol = 0.4f;
    std::string log = load();
    EXPECT_EQ(log.find("copied "), std::string::npos) << log;
    EXPECT_NE(log.find("could not copy " + resourcesPath + "DEFAULT_userstate.txt"), std::string::npos)
        << log;
    EXPECT_NE(log.find("user state file open error."), std::string::npos);
    ASSERT_EQ(boxesShown.size(), 1u);
    EXPECT_EQ(boxesShown[0], "Failed to load user state configuration file  \n\nUser Path: " + userDataPath +
                                 "\n\nPossible cause is corrupt installation?");
    EXPECT_EQ(userState.difficulty, DIFFICULTY_HARD);
    EXPECT_FLOAT_EQ(soundManager.music_vol, 0.4f);
    EXPECT_EQ(key_up, 23);
}

// Each case starts from the defaults, and only the tags a file holds change. A value without its
// final newline is still taken ("2" for key_up). Only the first word of a tag line counts, and
// tags must match in case. Values that are not numbers are ignored. A value line longer than the
// reader is not taken, but the pairs after it are.
TEST_F(UserStateTest, PartialFilesChangeOnlyWhatTheyHold) {
    struct Case {
        const char* name;
        std::string text;
        float music;
        int difficulty;
        int32_t keyUp;
    } cases[] = {
        {"only music", "<music_vol>\n0.25\n", 0.25f, 1, 23},
        {"empty", "", 1.0f, 1, 23},
        {"cut inside a pair", "<music_vol>\n0.75\n<difficulty>\n", 0.75f, 1, 23},
        {"cut inside a value", defaultText(0).substr(0, defaultText(0).find("<key_up>\n2") + 10), 1.0f, 1, 2},
        {"duplicates, the last wins", "<difficulty>\n0\n<music_vol>\n0.1\n<difficulty>\n2\n", 0.1f, 2, 23},
        {"tag with more words", "<music_vol> extra words\n0.5\n", 0.5f, 1, 23},
        {"tag in other letters", "<Music_Vol>\n0.5\n<DIFFICULTY>\n3\n", 1.0f, 1, 23},
        {"value that is no number", "<music_vol>\nloud\n<difficulty>\nhard\n<key_up>\n", 1.0f, 1, 23},
        {"binary junk", binaryJunk(), 1.0f, 0, 23},
        {"line longer than the reader", "<music_vol>\n" + std::string(60, ' ') + "0.5\n<difficulty>\n3\n",
         1.0f, 3, 23},
    };
    for (const Case& c : cases) {
        SetUp();
        write(c.text);
        load();
        EXPECT_FLOAT_EQ(soundManager.music_vol, c.music) << c.name;
        EXPECT_FLOAT_EQ(soundManager.effects_vol, 1.0f) << c.name;
        EXPECT_EQ(userState.difficulty, c.difficulty) << c.name;
        EXPECT_EQ(key_up, c.keyUp) << c.name;
        EXPECT_TRUE(boxesShown.empty()) << c.name;
    }
}

// A refused value is replaced by a fixed one, not by what the variable held or an earlier good
// line set. Difficulty falls back to Normal. A key code outside 1 to 226 takes the DEFAULT_KEYS
// value (23 for key_up, 27 for key_w10). A volume is clamped to 0 or 1, and a value that cannot be
// parsed leaves the volume at 1.
TEST_F(UserStateTest, OutOfRangeValuesGetSafeOnesWithALogLine) {
    struct Case {
        std::string text;
        const char* logged; // "" when nothing is refused
        int difficulty;
        int32_t keyUp, keyW10;
        float effects;
    } cases[] = {
        {"<difficulty>\n4\n", "difficulty \"4\" is not 0 to 3; Normal is used", 1, 60, 27, 1.0f},
        {"<difficulty>\n-1\n", "difficulty \"-1\" is not 0 to 3", 1, 60, 27, 1.0f},
        {"<difficulty>\n0\n<difficulty>\n99999999999\n", "difficulty \"99999999999\"", 1, 60, 27, 1.0f},
        {"<key_up>\n0\n", "key code \"0\" of <key_up> is not 1 to 226; the default 23 is used", 1, 23, 27,
         1.0f},
        {"<key_up>\n227\n<key_w10>\n-5\n", "key code \"-5\" of <key_w10>", 1, 23, 27, 1.0f},
        {"<key_up>\n80\n<key_w10>\n226\n", "", 1, 80, 226, 1.0f},
        {"<key_up>\n50\n<key_up>\n100000\n", "key code \"100000\"", 1, 23, 27, 1.0f},
        // volumes are brought into 0..1
        {"<effects_vol>\n2.5\n", "<effects_vol> 2.5 is outside 0 to 1; 1 is used", 1, 60, 27, 1.0f},
        {"<effects_vol>\n1e30\n", "<effects_vol> 1e+30 is outside 0 to 1; 1 is used", 1, 60, 27, 1.0f},
        {"<effects_vol>\n-0.5\n", "<effects_vol> -0.5 is outside 0 to 1; 0 is used", 1, 60, 27, 0.0f},
        {"<effects_vol>\n-0\n<effects_vol>\n0.75\n", "", 1, 60, 27, 0.75f},
        {"<effects_vol>\n1e999\n", "value of <effects_vol> is not usable", 1, 60, 27, 1.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        key_up = 60; // a refused key code takes the default, not what the variable held
        write(c.text);
        std::string log = load();
        if (*c.logged)
            EXPECT_NE(log.find(c.logged), std::string::npos) << c.text << log;
        else
            EXPECT_EQ(log.find("userstate line"), std::string::npos) << c.text << log;
        EXPECT_EQ(userState.difficulty, c.difficulty) << c.text;
        EXPECT_EQ(key_up, c.keyUp) << c.text;
        EXPECT_EQ(key_w10, c.keyW10) << c.text;
        EXPECT_FLOAT_EQ(soundManager.effects_vol, c.effects) << c.text;
    }
    // What is written back is in range, for either volume.
    SetUp();
    write("<effects_vol>\n1e30\n<music_vol>\n-3\n");
    load();
    save();
    // rfind at position 0 checks that the text begins with the clamped volumes 1 and 0.
    EXPECT_EQ(readFile(file()).rfind("<effects_vol>\n1\n<music_vol>\n0\n<current_level>", 0), 0u);
}

// What a player's file may be that the game cannot read: it stays as it was, the game plays on
// the installation's defaults, and the first save moves it aside before writing its own.
TEST_F(UserStateTest, AFileThatCannotBeReadIsKeptAndMovedAsideBeforeTheFirstSave) {
    // Progress that must not be read from the unreadable file. The story index stays 0 after the
    // load.
    const std::string progress = "<current_level>\n7\n<unlocked_level>\n3\n<difficulty>\n3\n";
    std::ofstream(resourcesPath + "DEFAULT_userstate.txt") << "<music_vol>\n0.3\n";
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make; // puts the unreadable thing at the path
        bool needsUser;                               // permissions do not stop root
    } cases[] = {
        {"no read permission",
         [&](const std::string& p) {
             std::ofstream(p) << progress;
             fs::permissions(p, fs::perms::none);
         },
         true},
        {"a folder", [&](const std::string& p) { fs::create_directories(p + "/inside"); }, false},
        {"a pipe", [&](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Root ignores permission bits, so that case could not make an unreadable file.
        if (c.needsUser && geteuid() == 0) continue;
        SetUp();
        // Each case needs its own default file, because SetUp writes the standard one.
        std::ofstream(resourcesPath + "DEFAULT_userstate.txt") << "<music_vol>\n0.3\n";
        fs::create_directories(userDataPath);
        c.make(file());
        std::string log = load();
        EXPECT_NE(log.find("userstate cannot be read ("), std::string::npos) << log;
        EXPECT_EQ(log.find("copied "), std::string::npos) << log;
        EXPECT_TRUE(boxesShown.empty());
        EXPECT_FLOAT_EQ(soundManager.music_vol, 0.3f); // the installation's default
        EXPECT_EQ(levelManager.current_level, 0);
        // symlink_status records the entry's own kind (file, folder or pipe), so the check after
        // the move can compare kinds.
        const fs::file_status before = fs::symlink_status(file());

        log = save();
        EXPECT_NE(log.find("moved " + file() + " to " + file() + ".unreadable"), std::string::npos) << log;
        EXPECT_EQ(fs::symlink_status(file() + ".unreadable").type(), before.type());
        if (before.type() == fs::file_type::regular) {
            // Read permission is given back only so that the content can be compared.
            fs::permissions(file() + ".unreadable", fs::perms::owner_read);
            EXPECT_EQ(readFile(file() + ".unreadable"), progress);
        }
        if (before.type() == fs::file_type::directory) {
            EXPECT_TRUE(fs::exists(file() + ".unreadable/inside"));
        }
        EXPECT_EQ(readFile(file()), fileTextNow());
        // Only the first save moves a file.
        EXPECT_EQ(save().find("moved "), std::string::npos);
        EXPECT_FALSE(fs::exists(file() + ".unreadable.2"));
    }
}

// "<difficulty>\n2\n", blank lines, then `tail` from byte `at` on.
std::string difficultyTwoThen(size_t at, const std::string& tail) {
    const std::string head = "<difficulty>\n2\n";
    return head + std::string(at - head.size(), '\n') + tail;
}

// Only the first 65536 bytes are read. A line that starts before the cap is read whole, and a
// later line is not. For "a value line across the cap", the tag starts at 65520 and the value line
// at 65533, so 3 is read. For "a tag line across the cap", the tag starts at 65530 and its value
// at 65543, past the cap, so 2 stays.
TEST_F(UserStateTest, AFileCutAtSixtyFourKilobytesOrWithoutATagIsDamagedAndKept) {
    const size_t cap = 65536;
    const std::string tag = "<difficulty>\n"; // 13 bytes
    struct Case {
        const char* name;
        std::string text;
        const char* logged;
        int difficulty; // a pair before the cap is read, one after it is not
    } cases[] = {
        {"one long line", "<difficulty>\n2\n" + std::string(200000, 'x') + "\n<difficulty>\n3\n",
         "larger than 65536 bytes", 2},
        {"many lines", "<difficulty>\n0\n" + std::string(200000, '\n') + "<difficulty>\n3\n",
         "larger than 65536 bytes", 0},
        {"a pair just past the cap", difficultyTwoThen(cap, tag + "3\n"), "larger than 65536 bytes", 2},
        // A line is read when it starts before the cap, whole even when it runs past it; the next
        // line is not.
        {"a value line starting at the cap", difficultyTwoThen(cap - tag.size(), tag + "3\n"),
         "larger than 65536 bytes", 2},
        {"a value line starting one byte before the cap, more after",
         difficultyTwoThen(cap - 1 - tag.size(), tag + "3\n<music_vol>\n0.5\n"), "larger than 65536 bytes",
         3},
        {"a tag line across the cap", difficultyTwoThen(cap - 6, tag + "3\n"), "larger than 65536 bytes", 2},
        {"a value line across the cap",
         difficultyTwoThen(cap - 3 - tag.size(), tag + "     3\n<music_vol>\n0.5\n"),
         "larger than 65536 bytes", 3},
        {"written in another encoding", std::string("\xff\xfe<\0m\0u\0s\0i\0c\0>\0\n\0", 18), "no tag in it",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        write(c.text);
        std::string log = load();
        EXPECT_NE(log.find(c.logged), std::string::npos) << log.substr(0, 2000);
        EXPECT_NE(log.find("userstate is damaged"), std::string::npos);
        EXPECT_EQ(userState.difficulty, c.difficulty);
        save();
        // The kept file must be the player's file byte for byte.
        EXPECT_TRUE(readFile(file() + ".unreadable") == c.text) << "the kept file is not the player's";
        EXPECT_EQ(readFile(file()), fileTextNow());
    }
    // A real file, an empty one, one that only repeats a known tag and one whose last line starts
    // before the cap are not damaged.
    struct Whole {
        std::string text;
        int difficulty;
    } wholeFiles[] = {
        {defaultText(3, "<unlocked_level>\n2\n"), 1},
        {std::string(), 1},
        {std::string("<music_vol>\n0.5\n"), 1},
        {"<music_vol>\n0.5\n" + std::string(cap - 16, '\n'), 1},   // 64 KB
        {difficultyTwoThen(cap - 1 - tag.size(), tag + "3\n"), 3}, // the last line from byte 65535 on
    };
    for (const Whole& w : wholeFiles) {
        SetUp();
        write(w.text);
        EXPECT_EQ(load().find("damaged"), std::string::npos) << w.text.substr(0, 100);
        EXPECT_EQ(userState.difficulty, w.difficulty) << w.text.substr(0, 100);
        save();
        EXPECT_FALSE(fs::exists(file() + ".unreadable")) << w.text.substr(0, 100);
    }
}

// The default is copied on the first run when it is at most 64 KB; a larger one is not copied.
TEST_F(UserStateTest, TheDefaultIsCopiedUpToSixtyFourKilobytes) {
    // difficultyTwoThen with an empty tail makes a file of exactly `size` bytes. The limit is
    // inclusive: 65536 is copied and 65537 is not, and then difficulty stays Normal.
    for (size_t size : {size_t{65535}, size_t{65536}, size_t{65537}}) {
        SCOPED_TRACE(size);
        SetUp();
        const std::string text = difficultyTwoThen(size, "");
        std::ofstream(resourcesPath + "DEFAULT_userstate.txt", std::ios::binary) << text;
        std::string log = load();
        bool copied = size <= 65536;
        EXPECT_EQ(log.find("copied ") != std::string::npos, copied) << log;
        EXPECT_EQ(fs::exists(file()), copied);
        if (copied) {
            EXPECT_EQ(readFile(file()), text);
        }
        EXPECT_EQ(userState.difficulty, copied ? DIFFICULTY_HARD : DIFFICULTY_NORMAL);
    }
}

// A file kept earlier under .unreadable is there already, and the user file is a folder.
TEST_F(UserStateTest, MovingAsideNeverReplacesAnEarlierKeptFile) {
    fs::create_directories(userDataPath);
    std::ofstream(file() + ".unreadable") << "first";
    fs::create_directories(file()); // unreadable: a folder
    load();
    // The new file cannot be written: nothing moves.
    fs::create_directories(file() + ".part");
    save();
    EXPECT_EQ(boxesShown.size(), 1u);
    EXPECT_TRUE(fs::is_directory(file()));
    EXPECT_FALSE(fs::exists(file() + ".unreadable.2"));
    fs::remove(file() + ".part");
    // Now it can: the folder goes to the next free name, the earlier kept file stays.
    std::string log = save();
    EXPECT_NE(log.find("to " + file() + ".unreadable.2"), std::string::npos) << log;
    EXPECT_EQ(readFile(file() + ".unreadable"), "first");
    EXPECT_TRUE(fs::is_directory(file() + ".unreadable.2"));
    EXPECT_EQ(readFile(file()), fileTextNow());
}

TEST_F(UserStateTest, StoryIndexAndUnlockedEntries) {
    struct Case {
        int stored;
        // With maxLoadedLevels 19, index 17 is kept. 18 and above become 0 and are logged.
        int read;
    } indexes[] = {{17, 17}, {18, 0}, {19, 0}, {60, 0}, {0, 0}};
    for (const Case& c : indexes) {
        SetUp();
        write("<current_level>\n" + std::to_string(c.stored) + "\n");
        std::string log = load();
        EXPECT_EQ(levelManager.current_level, c.read) << c.stored;
        EXPECT_EQ(log.find("current level >= maxLoadedLevels - wtf?\n") != std::string::npos, c.stored >= 18);
    }

    // Thousands of unlock lines (within the 64 KB read), out-of-range ones among them: every real
    // one counts.
    SetUp();
    std::string text;
    // Every seventh line (429 of them) names entry 60, which does not exist; the rest name 3. That
    // is 2571 × 19 + 429 × 20 = 57429 bytes, inside the 64 KB read.
    for (int i = 0; i < 3000; ++i)
        text += "<unlocked_level>\n" + std::to_string(i % 7 == 0 ? 60 : 3) + "\n";
    text += "<unlocked_level>\n-1\n<unlocked_level>\n52\n<unlocked_level>\n5\n";
    write(text);
    std::string log = load();
    EXPECT_NE(log.find("no story entry \"60\" to unlock"), std::string::npos);
    // 52 is marked in entries although the story has only 20, while -1 and 60 are refused.
    for (int i = 0; i < STORY_SLOTS; ++i)
        EXPECT_EQ(levelManager.entries[i].unlocked, i == 3 || i == 5 || i == 52) << i;
    // Only entries of the story are written back; 60 and 52 are dropped.
    save();
    EXPECT_NE(readFile(file()).find("<unlocked_level>\n3\n<unlocked_level>\n5\n"), std::string::npos);
    EXPECT_EQ(readFile(file()).find("<unlocked_level>\n52"), std::string::npos);

    // An empty story writes no unlocked line at all.
    levelManager.maxLoadedLevels = -1;
    save();
    EXPECT_EQ(readFile(file()).find("<unlocked_level>"), std::string::npos);
}

TEST_F(UserStateTest, FailedSaveKeepsTheOldFileAndShowsTheBox) {
    write("<difficulty>\n2\n");
    // the temporary file cannot be made: the old file must stay as it was
    fs::create_directories(file() + ".part");
    std::string log = save();
    EXPECT_NE(log.find("user state file save error."), std::string::npos);
    ASSERT_EQ(boxesShown.size(), 1u);
    EXPECT_EQ(boxesShown[0], "Failed to save user state configuration file  \n\nUser Path: " + userDataPath +
                                 "\n\nPossible cause is corrupt installation?");
    EXPECT_EQ(readFile(file()), "<difficulty>\n2\n");

    // a user folder that cannot exist (a file is in the way)
    boxesShown.clear();
    // A regular file sits where a folder is needed, so the user folder cannot be created.
    std::ofstream(base + "/blocker") << "x";
    userDataPath = base + "/blocker/morvane/";
    save();
    EXPECT_EQ(boxesShown.size(), 1u);
}

TEST_F(UserStateTest, SaveCreatesTheFolderAndWritesByItsFullPath) {
    userDataPath = base + "/deep/er/morvane/";
    // Moving the working directory shows that the save uses the full userDataPath, not a relative
    // name, and creates the nested folders.
    al_change_directory(base.c_str());
    save();
    EXPECT_TRUE(fs::exists(userDataPath + "userstate"));
    EXPECT_FALSE(fs::exists(base + "/userstate"));
    EXPECT_FALSE(fs::exists(resourcesPath + "userstate"));
}

// Any file other than one of the two whole versions would be a save cut off midway.
TEST_F(UserStateTest, AKilledSaveLeavesTheOldOrTheNewWholeFile) {
    // A child saves over and over, switching between two states; it is killed at random moments.
    userState.difficulty = DIFFICULTY_EASY;
    save();
    const std::string easy = readFile(file());
    userState.difficulty = DIFFICULTY_HARD;
    save();
    const std::string hard = readFile(file());
    ASSERT_NE(easy, hard);
    for (int round = 0; round < 150; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Setting failbit silences the child's logging.
            std::cout.setstate(std::ios::failbit);
            for (int i = 0;; ++i) {
                userState.difficulty = (i % 2) ? DIFFICULTY_EASY : DIFFICULTY_HARD;
                userState.save();
            }
        }
        // Multiplying by 397 and taking the remainder by 3000 spreads the kill times over 200 to
        // 3199 µs across the rounds.
        usleep(200 + (round * 397) % 3000);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        std::string now = readFile(file());
        ASSERT_TRUE(now == easy || now == hard) << "round " << round << ":\n" << now;
    }
}

// Save and load must leave Allegro's file and filesystem interfaces as they found them, with the
// working directory back on the data folder.
TEST_F(UserStateTest, PlainFilesRestoreTheInterfacesAndTheWorkingDirectory) {
    const ALLEGRO_FILE_INTERFACE* files = al_get_new_file_interface();
    const ALLEGRO_FS_INTERFACE* fsi = al_get_fs_interface();
    al_change_directory(base.c_str());
    save();
    load();
    EXPECT_EQ(al_get_new_file_interface(), files);
    EXPECT_EQ(al_get_fs_interface(), fsi);
    char* cwd = al_get_current_directory();
    EXPECT_EQ(std::string(cwd) + "/", resourcesPath);
    al_free(cwd);
}

// trimToken strips surrounding whitespace and keeps only the first word, both in the string and in
// its return value. writeLine appends the stream's text and a newline, then empties the stream, so
// the second line is "x" and not "0.5x".
TEST_F(UserStateTest, TrimTokenAndWriteLine) {
    struct Case {
        const char* in;
        const char* word;
    } cases[] = {{"  <tag>  rest\n", "<tag>"}, {"\t\n", ""}, {"", ""}, {"word", "word"}};
    for (const Case& c : cases) {
        std::string s = c.in;
        EXPECT_EQ(trimToken(s), c.word);
        EXPECT_EQ(s, c.word);
    }
    std::string out = "a\n";
    std::ostringstream line;
    line << 0.5f;
    writeLine(out, line);
    line << "x";
    writeLine(out, line);
    EXPECT_EQ(out, "a\n0.5\nx\n");
}

TEST_F(UserStateTest, DifficultyNames) {
    const char* names[] = {"Easy", "Normal", "Hard", "Impossible"};
    for (int d = 0; d < 4; ++d)
        EXPECT_STREQ(difficultyName(d), names[d]);
    // Any difficulty outside 0 to 3 is named Normal.
    EXPECT_STREQ(difficultyName(4), "Normal");
    EXPECT_STREQ(difficultyName(-1), "Normal");
}

} // namespace
