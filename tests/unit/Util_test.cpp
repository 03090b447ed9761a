/*
 * Exercises the Util helpers through a shared instance and free functions: number padding,
 * whitespace trimming, segment crossing and intersection, vector normalization, spawning of the
 * URL opener and of the program itself, and data-name checks. The spawn tests swap the global
 * spawnFunction for a recorder whose static fields keep the last call's path, arguments and search
 * flag, then put systemSpawn back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/Util.h"
#include "platform/Process.h"

namespace {
Util u;

TEST(Util, PadNumber) {
    // A zero digit count, or a value already wider than digits, comes back as is; -5 with 3 digits
    // gives "0-5", so the sign takes one of the digits and the zeros go before it.
    struct Case {
        int n, digits;
        const char* want;
    } cases[] = {{5, 2, "05"}, {12, 2, "12"}, {123, 2, "123"}, {0, 3, "000"}, {7, 0, "7"}, {-5, 3, "0-5"}};
    for (const Case& c : cases)
        EXPECT_EQ(u.padNumber(c.n, c.digits), c.want) << c.n << "/" << c.digits;
}

TEST(Util, Trim) {
    EXPECT_EQ(u.trim(" \t  \t"), "");
    EXPECT_EQ(u.trim("  a b\r"), "a b");
    EXPECT_EQ(u.trim("\n\v\fx  y\t\n"), "x  y");
    EXPECT_EQ(u.trim(""), "");
    EXPECT_EQ(u.trim("same"), "same");
}

TEST(Util, SegmentsCrossTable) {
    // When the segments do not cross, segmentIntersection is expected to give (0, 0). Collinear
    // overlap and a zero-length segment count as no crossing, but touching at an end point counts.
    struct Case {
        const char* name;
        Segment a, b;
        bool cross;
        float x, y;
    } cases[] = {
        {"plain X", {0, 0, 10, 10}, {0, 10, 10, 0}, true, 5, 5},
        {"touch at end point", {0, 0, 10, 0}, {10, -5, 10, 5}, true, 10, 0},
        {"lines cross beyond a segment", {0, 0, 4, 0}, {10, -5, 10, 5}, false, 0, 0},
        {"parallel", {0, 0, 10, 0}, {0, 1, 10, 1}, false, 0, 0},
        {"collinear overlapping", {0, 0, 10, 0}, {5, 0, 15, 0}, false, 0, 0},
        {"degenerate point", {3, 3, 3, 3}, {0, 0, 10, 10}, false, 0, 0},
        {"aim line against play edge", {100, 100, 2000, 100}, {1568, 8, 1568, 392}, true, 1568, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(u.segmentsCross(c.a, c.b), c.cross) << c.name;
        Point2 p = u.segmentIntersection(c.a, c.b);
        EXPECT_NEAR(p.x, c.x, 1e-3) << c.name;
        EXPECT_NEAR(p.y, c.y, 1e-3) << c.name;
    }
}

TEST(Util, NormalizeVector) {
    // A zero vector must stay zero rather than be divided by its zero length.
    float zero[2] = {0, 0};
    normalizeVector(zero);
    EXPECT_EQ(zero[0], 0);
    EXPECT_EQ(zero[1], 0);
    // Length of (3, 4) is 5, so it becomes (0.6, 0.8).
    float v[2] = {3, 4};
    normalizeVector(v);
    EXPECT_FLOAT_EQ(v[0], 0.6f);
    EXPECT_FLOAT_EQ(v[1], 0.8f);
}

// The web page opens through the URL opener with the address as one argument, no shell.
struct SpawnRecord {
    static std::string path;
    static std::vector<std::string> args;
    static bool searched;
    static int calls;
    // Replaces the spawn routine: keeps the path, the argument list and whether the program is
    // searched for, counts calls, and returns 0 as success.
    static int fake(const std::string& p, const std::vector<std::string>& a, bool s) {
        path = p;
        args = a;
        searched = s;
        ++calls;
        return 0;
    }
};
std::string SpawnRecord::path;
std::vector<std::string> SpawnRecord::args;
bool SpawnRecord::searched = false;
int SpawnRecord::calls = 0;

TEST(Util, OpenWebPageStartsTheUrlOpenerWithoutAShell) {
    spawnFunction = SpawnRecord::fake;
    // The statics outlive each test, so the count starts over here.
    SpawnRecord::calls = 0;
    u.openWebPage("https://example.org/a b;rm -rf x");
    ASSERT_EQ(SpawnRecord::calls, 1);
    EXPECT_EQ(SpawnRecord::path, "xdg-open");
    EXPECT_TRUE(SpawnRecord::searched);
    // The list has an entry before the address, as an argv would, and the address comes through
    // whole, spaces and semicolon included.
    ASSERT_EQ(SpawnRecord::args.size(), 2u);
    EXPECT_EQ(SpawnRecord::args[1], "https://example.org/a b;rm -rf x");
    // Only web addresses and local folders are opened: never a local file, a missing folder or a
    // relative path.
    for (const char* bad : {"file:///etc/passwd", "file:///no/such/folder/", "file://tmp", "file:///%2e%2",
                            "-h", "javascript:x", ""})
        u.openWebPage(bad);
    // The count is still 1, so none of the refused inputs reached the spawn routine.
    EXPECT_EQ(SpawnRecord::calls, 1);
    // A folder's address is written with escapes, and opened.
    const char* tmp = std::getenv("MORVANE_TEST_TMP");
    // MORVANE_TEST_TMP may move the folder from /tmp. The space and '#' in its name must come out
    // as %20 and %23.
    std::string folder = std::string(tmp ? tmp : "/tmp") + "/music folder #1";
    std::filesystem::create_directories(folder);
    std::string url = folderUrl(folder);
    EXPECT_EQ(url.find(' '), std::string::npos);
    EXPECT_NE(url.find("music%20folder%20%231"), std::string::npos) << url;
    u.openWebPage(url);
    ASSERT_EQ(SpawnRecord::calls, 2);
    EXPECT_EQ(SpawnRecord::args[1], url);
    spawnFunction = systemSpawn;
}

TEST(Util, RestartSpawnsOwnExecutableWithSavedArguments) {
    spawnFunction = SpawnRecord::fake;
    SpawnRecord::calls = 0;
    char a0[] = "./morvane", a1[] = "--extra";
    char* argv[] = {a0, a1};
    // Saves the executable path and argv; spawnSelf starts that path directly, without a search,
    // and passes the saved arguments.
    rememberCommandLine("/opt/game/morvane", 2, argv);
    EXPECT_TRUE(spawnSelf());
    EXPECT_EQ(SpawnRecord::path, "/opt/game/morvane");
    EXPECT_FALSE(SpawnRecord::searched);
    EXPECT_EQ(SpawnRecord::args, (std::vector<std::string>{"./morvane", "--extra"}));
    spawnFunction = systemSpawn;
}

TEST(Util, RealSpawnReportsAMissingProgram) {
    // The real systemSpawn runs here, with no saved arguments, and the missing executable makes
    // spawnSelf return false.
    rememberCommandLine("/nonexistent/morvane", 0, nullptr);
    EXPECT_FALSE(spawnSelf());
    // And a real child is started and reaped without blocking.
    EXPECT_EQ(systemSpawn("true", {"true"}, true), 0);
    reapChildren();
}
} // namespace

namespace {
TEST(Util, SafeDataNames) {
    struct Case {
        const char* name;
        bool folders, ok;
    } cases[] = {
        {"tiles.png", true, true},          {"icons/lvl_00.png", true, true},
        {"icons/lvl_00.png", false, false}, {"../secret.png", true, false},
        {"a/../../b", true, false},         {"/etc/passwd", true, false},
        {"\\\\server\\x", true, false},     {"", true, false},
        {"level00.ogg", false, true},       {"ogg\\x.ogg", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isSafeDataName(c.name, c.folders), c.ok) << c.name;
}
} // namespace
