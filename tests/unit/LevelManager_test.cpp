/*
 * Checks how LevelManager reads levels.txt into its table of story entries: the block format,
 * trimming, the entry limit, icon loading and refusals, and the messages it prints. Each test runs
 * in a new temporary folder holding two 32-pixel icons and writes its own file before calling
 * load. load's standard output is captured, so the log text itself is part of what is checked.
 * maxLoadedLevels is the index of the last entry read, and -1 when none was read.
 */
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/Globals.h"
#include "support/TestSupport.h"

namespace {
// Each test writes its own levels.txt and icons into a fresh folder and reads them from there.
class StoryList : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        al_install_system(ALLEGRO_VERSION_INT, nullptr);
        al_init_image_addon();
        // Memory bitmaps let the icons be created and saved without a display.
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    }
    void SetUp() override {
        // A counter kept across tests gives each test its own folder, so files from one test never
        // reach another.
        static int n = 0;
        dir = testTempDir("story" + std::to_string(n++));
        al_change_directory(dir.c_str());
        ALLEGRO_BITMAP* b = al_create_bitmap(32, 32);
        al_make_directory("icons");
        al_save_bitmap("icons/a.png", b);
        al_save_bitmap("icons/locked.png", b);
        al_destroy_bitmap(b);
        lm = LevelManager();
    }
    void TearDown() override { lm.cleanup(); }
    void write(const std::string& text) { std::ofstream("levels.txt") << text; }
    std::string load() {
        std::ostringstream captured;
        // cout is pointed at a string stream during load and restored afterwards, so the test gets
        // exactly the lines load printed.
        std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
        lm.load();
        std::cout.rdbuf(old);
        return captured.str();
    }
    static std::string levels(int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += "<level>\n" + std::to_string(i) + "\nL\nicons/a.png\n1\n";
        return s;
    }
    std::string dir;
    LevelManager lm;
};

TEST_F(StoryList, ReadsLevelsAndCutScenesInFileOrder) {
    // Text before the first tag is ignored, as is the blank line. The name is trimmed only at its
    // ends, the icon line still loads with a trailing word, and the last block's flag of 2 counts
    // as endless.
    write("Story list, in play order.\n<cutscene>\n0\n   Monday  Morning \nicons/a.png extra\n\n"
          "<level>\n 7\nThe Lobby\nicons/a.png\n0\n<level>\n3\nUp\nicons/a.png\n2\n");
    EXPECT_EQ(load(), "");
    // Three entries give a last index of 2.
    ASSERT_EQ(lm.maxLoadedLevels, 2);
    EXPECT_EQ(lm.current_level, 0);
    EXPECT_EQ(lm.entries[0].kind, STORY_CUTSCENE);
    EXPECT_EQ(lm.entries[0].name, "Monday  Morning");
    EXPECT_NE(lm.entries[0].icon, nullptr);
    EXPECT_FALSE(lm.entries[0].endless);
    EXPECT_EQ(lm.entries[1].kind, STORY_LEVEL);
    EXPECT_EQ(lm.entries[1].id, 7);
    EXPECT_FALSE(lm.entries[1].endless);
    EXPECT_TRUE(lm.entries[2].endless);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(lm.entries[i].unlocked);
    EXPECT_NE(lm.lockMark, nullptr);

    // Without the lock mark the story loads all the same; locked entries are then only dimmed.
    std::remove("icons/locked.png");
    // The missing lock mark is logged once, and nothing else about the load changes.
    EXPECT_EQ(load(), "no lock mark icons/locked.png: locked entries are only dimmed\n");
    EXPECT_EQ(lm.maxLoadedLevels, 2);
    EXPECT_EQ(lm.lockMark, nullptr);
}

TEST_F(StoryList, CountLimitsAndEmptyOrMissingFiles) {
    struct Case {
        std::string text;
        int want;
        bool limitLogged;
    } cases[] = {
        {"no blocks here\n", -1, false},
        {levels(52), 51, true},
        {levels(60), 51, true},
        {levels(3), 2, false},
    };
    for (const Case& c : cases) {
        lm.cleanup();
        lm = LevelManager();
        write(c.text);
        std::string log = load();
        EXPECT_EQ(lm.maxLoadedLevels, c.want);
        size_t first = log.find("increase maxLevels");
        EXPECT_EQ(first != std::string::npos, c.limitLogged);
        if (first != std::string::npos) {
            EXPECT_EQ(log.find("increase maxLevels", first + 1), std::string::npos);
        }
    }
    al_remove_filename("levels.txt");
    // With no levels.txt at all, the result is the same as an empty story.
    load();
    EXPECT_EQ(lm.maxLoadedLevels, -1);
}

TEST_F(StoryList, MissingOrUnsafeIconEndsTheListBeforeIt) {
    struct Case {
        const char* icon;
    } cases[] = {{"icons/missing.png"}, {"../icons/a.png"}, {"/etc/passwd"}, {""}};
    for (const Case& c : cases) {
        lm.cleanup();
        lm = LevelManager();
        // The bad icon belongs to entry 3, so the three entries before it are kept and the two
        // after it are never read.
        write(levels(3) + "<cutscene>\n9\nBad\n" + c.icon + "\n" + levels(2));
        std::string log = load();
        EXPECT_EQ(lm.maxLoadedLevels, 2) << c.icon;
        EXPECT_NE(log.find("Failed to load cutscene icon image  -- storyqueue index: 3   id=9\n"),
                  std::string::npos)
            << log;
    }
}

TEST_F(StoryList, BlockCutShortByTheEndOfTheFile) {
    // The block that the end of the file cuts short is dropped; the one complete block before it
    // stays at index 1.
    write(levels(2) + "<level>\n5\nHalf");
    load();
    EXPECT_EQ(lm.maxLoadedLevels, 1);
}

TEST_F(StoryList, OverlongLineContinuesAsTheNextValue) {
    // A name longer than the 50-byte reader: its tail becomes the icon line.
    write("<level>\n1\n" + std::string(60, 'x') + "\nicons/a.png\n1\n");
    std::string log = load();
    EXPECT_EQ(lm.maxLoadedLevels, -1);
    EXPECT_NE(log.find("levels.txt line 3 is longer than 48 characters"), std::string::npos) << log;
}

// An id names a map or script file and shows plus one on the tally: one outside 0..999 skips its
// entry with a log line, and the story goes on with the next.
TEST_F(StoryList, EntriesWithIdsOutsideTheRangeAreSkipped) {
    struct Case {
        const char* id;
        bool kept;
    } cases[] = {{"2147483647", false}, {"-1", false}, {"1000", false}, {"999", true}, {"0", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        lm.cleanup();
        lm = LevelManager();
        write(levels(1) + "<level>\n" + c.id + "\nOdd\nicons/a.png\n1\n<cutscene>\n4\nNext\nicons/a.png\n");
        std::string log = load();
        ASSERT_EQ(lm.maxLoadedLevels, c.kept ? 2 : 1);
        EXPECT_EQ(lm.entries[1].name, c.kept ? "Odd" : "Next");
        // Whether the odd entry is kept or skipped, the cut scene after it is still read, as the
        // last entry.
        EXPECT_EQ(lm.entries[lm.maxLoadedLevels].id, 4);
        EXPECT_EQ(log.find("<level> refused: id " + std::string(c.id) + " is outside 0..999") !=
                      std::string::npos,
                  !c.kept)
            << log;
    }
}

TEST_F(StoryList, ByteOrderMarkBeforeTheFirstBlockIsSkipped) {
    // The byte order mark in front of the first tag must not hide that tag.
    write("\xEF\xBB\xBF<cutscene>\n0\nMonday\nicons/a.png\n" + levels(1));
    load();
    ASSERT_EQ(lm.maxLoadedLevels, 1);
    EXPECT_EQ(lm.entries[0].kind, STORY_CUTSCENE);
    EXPECT_EQ(lm.entries[0].name, "Monday");
}

TEST_F(StoryList, UnlockIgnoresIndicesOutsideTheTable) {
    // Index 52 is still inside the table; 53 and -1 are ignored, and unlocking 52 a second time
    // does no harm.
    lm.unlock(52);
    lm.unlock(53);
    lm.unlock(-1);
    lm.unlock(52);
    EXPECT_TRUE(lm.entries[52].unlocked);
}
} // namespace
