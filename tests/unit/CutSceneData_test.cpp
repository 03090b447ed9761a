// The generated cut scenes as the story plays them: every cut scene of "levels.txt", and every
// scene the data set ships, has a script the game reads, with drawn pictures 400 wide that load,
// times above zero and a story icon. A chapter has several pictures, some taller ones that pan, and
// its own music track about as long as the scene; the short scene in front of a single floor shows
// one picture to the music of the level it leads into.
#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "core/Globals.h"
#include "support/TestSupport.h"

namespace {

class CutSceneData : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        al_install_system(ALLEGRO_VERSION_INT, nullptr);
        al_init_image_addon();
        al_set_config_value(al_get_system_config(), "audio", "driver", "openal");
        al_install_audio();
        al_init_acodec_addon();
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    }
    void SetUp() override {
        al_change_directory(TEST_DATA_DIR);
        usePhysfs = false;
        bufW = 320;
        bufH = 240;
        std::ostringstream quiet;
        std::streambuf* old = std::cout.rdbuf(quiet.rdbuf());
        levelManager.load();
        std::cout.rdbuf(old);
    }
    void TearDown() override { levelManager.cleanup(); }
    static void TearDownTestSuite() { al_uninstall_audio(); }
};

// What a set of scenes shares: no picture or chapter track is used twice, and the taller pictures.
struct SceneTally {
    std::set<std::string> tracks, pictures;
    int chapters = 0, tall = 0;
};

// The first word after "<track>" in the header of map `id`.
std::string mapTrack(int id) {
    char name[32];
    std::snprintf(name, sizeof name, "map_%02d.txt", id);
    std::ifstream in(name);
    std::string line, word;
    while (std::getline(in, line))
        if (line == "<track>" && std::getline(in, line)) {
            std::istringstream(line) >> word;
            break;
        }
    return word;
}

// Scene id -> the track of the level that the story plays right after it.
std::map<int, std::string> leadIns() {
    std::map<int, std::string> out;
    for (int i = 0; i < levelManager.maxLoadedLevels; ++i) {
        const LevelEntry &e = levelManager.entries[i], &next = levelManager.entries[i + 1];
        if (e.kind == STORY_CUTSCENE && next.kind == STORY_LEVEL) out[e.id] = mapTrack(next.id);
    }
    return out;
}

// Colours of the picture, enough to tell a drawn one from a blank or a flat one.
int colours(ALLEGRO_BITMAP* b) {
    std::set<uint32_t> seen;
    for (int y = 0; y < al_get_bitmap_height(b); ++y)
        for (int x = 0; x < al_get_bitmap_width(b); ++x) {
            unsigned char r, g, bl;
            al_unmap_rgb(al_get_pixel(b, x, y), &r, &g, &bl);
            seen.insert(uint32_t(r) << 16 | uint32_t(g) << 8 | bl);
        }
    return static_cast<int>(seen.size());
}

// Reads scene `id` as the story plays it and checks its script, every picture and its track.
// `levelTrack` is the track of the level the scene leads into ("" when it leads into none).
void checkScene(int id, const std::string& levelTrack, SceneTally& tally) {
    CutScene scene;
    std::ostringstream log;
    std::streambuf* old = std::cout.rdbuf(log.rdbuf());
    scene.setup(id);
    scene.load();
    std::cout.rdbuf(old);
    ASSERT_TRUE(scene.loaded) << log.str();
    EXPECT_EQ(log.str(), "CutScene::load()   ./" + CutScene::scriptName(id)) << "nothing refused";
    ASSERT_GE(scene.imageCount, 1);
    const bool floorScene = !levelTrack.empty() && scene.track == levelTrack;
    int totalMs = 0;
    for (int k = 0; k < scene.imageCount; ++k) {
        CutSceneImg& img = scene.images[k];
        SCOPED_TRACE(img.path);
        EXPECT_TRUE(tally.pictures.insert(img.path).second) << "each picture tells its own part";
        EXPECT_GT(img.durationMs, 3000) << "long enough to read and to offer \"Continue...\"";
        totalMs += img.durationMs;
        ASSERT_TRUE(img.load());
        EXPECT_EQ(al_get_bitmap_width(img.bitmap), 400);
        int h = al_get_bitmap_height(img.bitmap);
        EXPECT_GE(h, 240);
        EXPECT_LE(h, 2048);
        EXPECT_GE(colours(img.bitmap), 24) << "a drawn picture, not a blank one";
        if (h > 240 && !floorScene) ++tally.tall;
        img.cleanup();
    }
    ALLEGRO_SAMPLE* music = al_load_sample(("ogg/" + scene.track).c_str());
    ASSERT_NE(music, nullptr) << "\"" << scene.track << "\"";
    double seconds = static_cast<double>(al_get_sample_length(music)) / al_get_sample_frequency(music);
    al_destroy_sample(music);
    if (floorScene) return; // the level's looped track, stopped when the scene ends
    // A chapter: several pictures and its own track, about the scene's length.
    ++tally.chapters;
    EXPECT_GE(scene.imageCount, 2) << "a scene with its own track tells a chapter; "
                                   << "one in front of a level plays that level's track " << levelTrack;
    EXPECT_TRUE(tally.tracks.insert(scene.track).second);
    EXPECT_NEAR(seconds, totalMs / 1000.0, 3.0) << scene.track;
}

bool fileExists(const std::string& path) {
    ALLEGRO_FILE* f = al_fopen(path.c_str(), "rb");
    if (f) al_fclose(f);
    return f != nullptr;
}

TEST_F(CutSceneData, EveryStoryCutSceneIsIllustratedAndScored) {
    int scenes = 0;
    SceneTally tally;
    std::map<int, std::string> tracks = leadIns();
    for (int i = 0; i <= levelManager.maxLoadedLevels; ++i) {
        const LevelEntry& e = levelManager.entries[i];
        if (e.kind != STORY_CUTSCENE) continue;
        SCOPED_TRACE(e.name);
        ++scenes;
        checkScene(e.id, tracks[e.id], tally);
    }
    EXPECT_GE(scenes, 3);
    EXPECT_GE(tally.chapters, 6);
    EXPECT_GE(tally.tall, tally.chapters) << "about one picture a chapter is taller and pans";
}

// Every scene the data set ships, numbered from 0 with no gaps, whether or not the story list
// names it yet: the chapters of the story from "Monday Morning" to "Quitting Time", those between
// them and the scenes in front of single floors, each with its story icon beside the others.
TEST_F(CutSceneData, EveryShippedSceneIsIllustratedScoredAndHasAnIcon) {
    SceneTally tally;
    int scenes = 0;
    while (fileExists(CutScene::scriptName(scenes)))
        ++scenes;
    EXPECT_GE(scenes, 14);
    std::map<int, std::string> tracks = leadIns();
    for (int id = 0; id < scenes; ++id) {
        SCOPED_TRACE(CutScene::scriptName(id));
        checkScene(id, tracks[id], tally);
        char icon[32];
        std::snprintf(icon, sizeof icon, "icons/cut_%02d.png", id);
        ALLEGRO_BITMAP* b = al_load_bitmap(icon);
        ASSERT_NE(b, nullptr) << icon;
        EXPECT_EQ(al_get_bitmap_width(b), 32);
        EXPECT_EQ(al_get_bitmap_height(b), 32);
        EXPECT_GE(colours(b), 6) << icon << " is drawn";
        al_destroy_bitmap(b);
    }
    EXPECT_GE(tally.tall, tally.chapters) << "about one picture a chapter is taller and pans";
}

} // namespace
