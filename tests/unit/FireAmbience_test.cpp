// The fire ambience of the level frame: heard from the side of the screen where the flames burn,
// starting silent and fading in. The first map is drawn on memory bitmaps from the generated data
// set, with the flame loop on OpenAL's null output.
#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/Globals.h"
#include "platform/MessageBox.h"
#include "support/TestSupport.h"

namespace {

class FireAmbienceTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(startLevelAddons()); }

    void SetUp() override {
        ManualClock::install();
        headlessScreen();
        recordMessageBoxes();
        resourcesPath = std::string(TEST_DATA_DIR) + "/";
        ASSERT_TRUE(al_change_directory(TEST_DATA_DIR));
        game = std::make_unique<Game>();
        testing::internal::CaptureStdout();
        bool ready = game->setup(1);
        al_set_config_value(al_get_system_config(), "audio", "driver", "openal");
        soundManager = SoundManager();
        int audio = soundManager.init();
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(ready);
        ASSERT_EQ(audio, 0);
        soundManager.sample_flame = al_load_sample((resourcesPath + "ogg/flame.ogg").c_str());
        ASSERT_NE(soundManager.sample_flame, nullptr);
        soundManager.effects_vol = 0.8f;
        game->hintWindow.cleanup();
        for (int c = 0; c < GRID_SIZE; ++c)
            for (int r = 0; r < GRID_SIZE; ++r)
                worldGrid[c][r].burning = 0;
    }

    void TearDown() override {
        testing::internal::CaptureStdout();
        game->cleanup();
        soundManager.cleanup();
        testing::internal::GetCapturedStdout();
        game.reset();
        releaseHeadlessScreen();
        messageBoxFunction = nativeMessageBox;
        ManualClock::uninstall();
    }

    std::unique_ptr<Game> game;
};

// The pan is the flames' average column against the middle column of the view, in half views,
// limited to -1..1: flames left of the middle are heard on the left. The loop starts at gain 0 and
// rises by a twentieth of the effects volume each frame that shows flames.
TEST_F(FireAmbienceTest, FlamesAreHeardFromTheirSideAndFadeInFromSilence) {
    struct Case {
        const char* what;
        std::vector<int> columns; // burning cells, by column from the view's middle
        float pan;
    } cases[] = {
        {"middle", {0}, 0.0f},
        {"left", {-5}, -0.5f},
        {"right", {5}, 0.5f},
        {"both sides, more on the left", {-8, 4, -2}, -0.2f},
        {"edge of the view", {-camera.halfViewCols}, -1.0f},
        {"past the right half view", {camera.halfViewCols + 4}, 1.0f},
    };
    ASSERT_EQ(camera.halfViewCols, 10);
    int middle = camera.firstCol + camera.halfViewCols;
    int row = dude.gridY + 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<GridCell*> burning;
        for (int dc : c.columns) {
            GridCell& cell = worldGrid[middle + dc][row];
            ASSERT_LE(cell.column, camera.lastCol);
            cell.burning = cell.hasTiles = 1;
            burning.push_back(&cell);
        }
        game->draw();
        ASSERT_EQ(game->flamesDrawn, static_cast<int>(c.columns.size()));
        ASSERT_TRUE(soundManager.flamePlaying);
        EXPECT_NEAR(al_get_sample_instance_pan(soundManager.flameInstance), c.pan, 1e-5f);
        EXPECT_EQ(al_get_sample_instance_gain(soundManager.flameInstance), 0.0f);
        game->draw();
        EXPECT_NEAR(al_get_sample_instance_pan(soundManager.flameInstance), c.pan, 1e-5f);
        EXPECT_NEAR(al_get_sample_instance_gain(soundManager.flameInstance), 0.8f * 0.05f, 1e-5f);
        for (GridCell* cell : burning)
            cell->burning = 0;
        soundManager.fadeFlame(true);
    }
}

} // namespace
