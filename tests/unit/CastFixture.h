#pragma once
// The player's small world for the civilians', boss's, companion's and fixtures' tests, with
// scripted random numbers, memory bitmaps, the view at (0, 0), every missile launch recorded and
// the effects heard (SoundSpy) and splatters stamped (SplatterSpy) seen.
// OneActorFixture adds the boss's or the companion's reset around each test.
#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/MissileLaunch.h"
#include "DudeFixture.h"
#include "core/Globals.h"
#include "support/SoundSpy.h"
#include "support/SplatterSpy.h"
#include "support/TestSupport.h"

struct Launch {
    int type;
    float x, y, z, vx, vy, vz;
    bool gravity;
};
inline std::vector<Launch> launches; // every launch since the test began

class CastFixture : public DudeFixture {
  protected:
    void SetUp() override {
        DudeFixture::SetUp();
        ASSERT_TRUE(al_init());
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        camera.x = camera.y = 0;
        bufW = 320;
        bufH = 240;
        nextPathSearchMs = 0;
        for (Entity& e : entityPool)
            e = Entity();
        curCivilian = curEntity = 0;
        civiliansAlive = personsTotal = personsRescued = 0;
        drawnZombieCount = 0;
        launches.clear();
        launchMissile = recordLaunch;
        SoundSpy::install();
        SplatterSpy::install();
    }
    void TearDown() override {
        SoundSpy::uninstall();
        launchMissile = addMissileToPool;
        unscriptRandom();
        for (ALLEGRO_BITMAP* b : bitmaps)
            al_destroy_bitmap(b);
        bitmaps.clear();
        DudeFixture::TearDown();
    }

    static void recordLaunch(int type, float x, float y, float z, float vx, float vy, float vz,
                             bool gravity) {
        launches.push_back({type, x, y, z, vx, vy, vz, gravity});
    }
    static float pointX(int col, int row) { return static_cast<float>(worldGrid[col][row].screenX); }
    static float pointY(int col, int row) { return static_cast<float>(worldGrid[col][row].screenY); }
    // A bitmap of the test, filled with one colour and released at the end.
    ALLEGRO_BITMAP* bitmap(int w, int h, ALLEGRO_COLOR fill) {
        ALLEGRO_BITMAP* b = al_create_bitmap(w, h);
        ALLEGRO_STATE state;
        al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP);
        al_set_target_bitmap(b);
        al_clear_to_color(fill);
        al_restore_state(&state);
        bitmaps.push_back(b);
        return b;
    }
    static bool opaqueAt(ALLEGRO_BITMAP* b, int x, int y) { return pixelAt(b, x, y).a > 0; }
    // An opaque sheet whose every pixel names its 32 by 32 cell and its x in that cell: red 13 *
    // the cell's column, green 13 * its row, blue 8 * the x.
    ALLEGRO_BITMAP* codedSheet(int w, int h) {
        ALLEGRO_BITMAP* b = bitmap(w, h, al_map_rgba(0, 0, 0, 0));
        ALLEGRO_STATE state;
        al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP);
        al_set_target_bitmap(b);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                al_put_pixel(x, y, al_map_rgba(13 * (x / 32), 13 * (y / 32), 8 * (x % 32), 255));
        al_restore_state(&state);
        return b;
    }
    // Where a sprite cut from a coded sheet lies in a target cleared to transparent: its top-left
    // corner at (left, top) with nothing drawn left of it or above it; the corner pixel came from
    // the cell (column, row) of the sheet, from the cell's left edge, or its right edge when the
    // sprite is mirrored. Cells are counted in 32-pixel steps also on sheets of larger frames.
    static testing::AssertionResult spriteAt(ALLEGRO_BITMAP* target, int left, int top, int column, int row,
                                             bool mirrored) {
        Rgba corner = pixelAt(target, left, top);
        if (corner.a == 0) return testing::AssertionFailure() << "nothing drawn at " << left << "," << top;
        if ((left > 0 && opaqueAt(target, left - 1, top)) || (top > 0 && opaqueAt(target, left, top - 1)))
            return testing::AssertionFailure() << "drawn beyond the corner " << left << "," << top;
        int gotColumn = (corner.r + 6) / 13, gotRow = (corner.g + 6) / 13, gotX = (corner.b + 4) / 8;
        int wantX = mirrored ? 31 : 0;
        if (gotColumn != column || gotRow != row || gotX != wantX)
            return testing::AssertionFailure()
                   << "cell " << gotColumn << "," << gotRow << " x " << gotX << ", expected cell " << column
                   << "," << row << " x " << wantX;
        return testing::AssertionSuccess();
    }
    // An opaque picture whose every pixel names its own point (x, y): red x % 256, green y % 256,
    // blue 128 + x / 256 + 8 * (y / 256) (up to 2048 pixels each way; never black). Sub-bitmaps of
    // one such picture stand for several sheets at once: every pixel drawn from any of them tells
    // the sheet and the point it came from, so one pixel pins where a sprite was put.
    ALLEGRO_BITMAP* pointSheet(int w, int h) {
        ALLEGRO_BITMAP* b = bitmap(w, h, al_map_rgba(0, 0, 0, 0));
        al_lock_bitmap(b, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_WRITEONLY);
        ALLEGRO_STATE state;
        al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP);
        al_set_target_bitmap(b);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Rgba c = pointColour(x, y);
                al_put_pixel(x, y, al_map_rgba(c.r, c.g, c.b, 255));
            }
        al_restore_state(&state);
        al_unlock_bitmap(b);
        return b;
    }
    static Rgba pointColour(int x, int y) { return {x % 256, y % 256, 128 + x / 256 + 8 * (y / 256), 255}; }
    // Whether the pixel (x, y) of the target came, untinted, from the point (sx, sy) of a point
    // sheet.
    static testing::AssertionResult drawnFrom(ALLEGRO_BITMAP* target, int x, int y, int sx, int sy) {
        Rgba got = pixelAt(target, x, y), want = pointColour(sx, sy);
        if (got.r == want.r && got.g == want.g && got.b == want.b) return testing::AssertionSuccess();
        testing::AssertionResult failure = testing::AssertionFailure();
        failure << "pixel " << x << "," << y << " is " << got;
        if (got.b >= 128)
            failure << " from point " << got.r + 256 * ((got.b - 128) % 8) << ","
                    << got.g + 256 * ((got.b - 128) / 8);
        return failure << ", expected from point " << sx << "," << sy;
    }
    // Whether a w by h region of a point sheet, its top-left at (sx, sy), lies with its top-left
    // at (left, top) of the target: its top-left and bottom-right pixels came from the region's.
    static testing::AssertionResult regionAt(ALLEGRO_BITMAP* target, int left, int top, int w, int h, int sx,
                                             int sy) {
        testing::AssertionResult corner = drawnFrom(target, left, top, sx, sy);
        if (!corner) return corner;
        return drawnFrom(target, left + w - 1, top + h - 1, sx + w - 1, sy + h - 1);
    }

    // Runs f with standard output captured and returns what it wrote.
    template <typename F> static std::string logOf(F f) {
        testing::internal::CaptureStdout();
        f();
        return testing::internal::GetCapturedStdout();
    }

    // Levels the whole grid (height 0), then raises one cell to height unless col is negative:
    // the one wall of a line-of-sight case.
    static void onlyWallAt(int col, int row, int height) {
        for (auto& column : worldGrid)
            for (GridCell& cell : column)
                cell.height = 0;
        if (col >= 0) setHeight(col, row, height);
    }

    std::vector<ALLEGRO_BITMAP*> bitmaps;
};

// The tests of one actor global (the boss, the companion): the actor is cleaned up and made anew
// before and after every test, and the test hands its set-up `sheet`, a bitmap of the test.
template <typename Actor, Actor& actor> class OneActorFixture : public CastFixture {
  protected:
    void SetUp() override {
        CastFixture::SetUp();
        reset();
    }
    void TearDown() override {
        reset();
        CastFixture::TearDown();
    }
    static void reset() {
        actor.cleanup();
        actor = Actor();
    }

    ALLEGRO_BITMAP* sheet = nullptr;
};
