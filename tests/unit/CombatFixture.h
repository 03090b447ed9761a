#pragma once
// A small world for the combat tests: the player's open grid (DudeFixture) with memory-bitmap
// sheets for the projectiles, the splatters, the blast and the flames, a floor canvas to bake
// into, a handful of tile definitions of every material, and the effects heard through SoundSpy.
#include <allegro5/allegro.h>

#include <string>
#include <vector>

#include "DudeFixture.h"
#include "support/SoundSpy.h"

// The tile ids of the fixture's tile set, one per material.
enum FixtureTile {
    TILE_GLASS = 0,
    TILE_GREYGLASS = 2,
    TILE_GREY = 8,
    TILE_WOOD = 14,
    TILE_SPARKS = 50,
    TILE_CAR = 74,
    TILE_BATHROOM = 78,
    TILE_METAL = 79,
    TILE_EXTINGUISHER = 89,
    TILE_WATER = 90,
    TILE_NONE = 100,
    TILE_UNLOADED = 101, // defined without images
};

class CombatFixture : public DudeFixture {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(al_install_system(ALLEGRO_VERSION_INT, nullptr));
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    }
    static void TearDownTestSuite() { al_uninstall_system(); }

    void SetUp() override {
        DudeFixture::SetUp();
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        floor = solid(1824, 576, al_map_rgb(10, 10, 10));
        particles = solid(320, 384, al_map_rgb(200, 200, 200));
        flames = solid(448, 32, al_map_rgb(250, 120, 0));
        blastSheet = solid(880, 102, al_map_rgb(255, 200, 0));
        fireSheet = solid(680, 20, al_map_rgb(255, 80, 0));
        zombieSheet = solid(768, 64, al_map_rgb(0, 160, 0));
        for (int i = 0; i < 7; ++i)
            splatSheets[i] =
                solid(i == 1 || i == 2 ? 384 : 288, i == 1 || i == 2 ? 224 : 352, al_map_rgb(150, 0, 0));
        tileImage = solid(64, 64, al_map_rgb(90, 90, 255));
        damagedImage = solid(64, 64, al_map_rgb(255, 0, 255));
        burntImage = solid(64, 64, al_map_rgb(30, 30, 30));
        defineTiles();

        for (Projectile& p : projectilePool)
            p = Projectile();
        for (Splatter& s : splatterPool)
            s = Splatter();
        curProjectile = 0;
        projectileManager.inFlight.clear();
        projectileManager.setup(floor, particles, flames);
        splatterManager.cursor = 0;
        splatterManager.setup(splatSheets[0], splatSheets[1], splatSheets[2], splatSheets[3], splatSheets[4],
                              splatSheets[5], splatSheets[6], floor);
        explosion.setup(blastSheet);
        fire.setup(fireSheet);
        camera.x = camera.y = 0;
        camera.firstCol = 0;
        camera.halfViewCols = 10;
        camera.shaking = 0;
        userState.camShakeEnabled = true;
        userState.molitovDamageEnabled = false;
        boss = Boss();
        SoundSpy::install();
    }
    void TearDown() override {
        SoundSpy::uninstall();
        projectileManager.cleanup();
        splatterManager.cleanup();
        explosion.cleanup();
        for (TileDef& t : tileDefs)
            t = TileDef();
        tileDefCount = 1;
        for (ALLEGRO_BITMAP* b : {floor, particles, flames, blastSheet, fireSheet, zombieSheet, tileImage,
                                  damagedImage, burntImage})
            al_destroy_bitmap(b);
        for (ALLEGRO_BITMAP* b : splatSheets)
            al_destroy_bitmap(b);
        DudeFixture::TearDown();
    }

    // A fresh world inside one test (for tables of cases).
    void reset() {
        TearDown();
        SetUp();
    }
    // The cell a projectile or a blast at world point (x, y) counts as its own.
    static int colOf(float x) { return static_cast<int>(x / 16.0f); }
    static int rowOf(float y) { return static_cast<int>(y / 4.0f); }

    static ALLEGRO_BITMAP* solid(int w, int h, ALLEGRO_COLOR c) {
        ALLEGRO_BITMAP* b = al_create_bitmap(w, h);
        al_set_target_bitmap(b);
        al_clear_to_color(c);
        return b;
    }
    // Fills one rectangle of a bitmap (a sprite frame) with a colour.
    static void fillRect(ALLEGRO_BITMAP* b, int x, int y, int w, int h, ALLEGRO_COLOR c) {
        al_set_target_bitmap(b);
        al_set_clipping_rectangle(x, y, w, h);
        al_clear_to_color(c);
        al_reset_clipping_rectangle();
    }
    static bool same(ALLEGRO_COLOR a, ALLEGRO_COLOR b) {
        unsigned char r1, g1, b1, a1, r2, g2, b2, a2;
        al_unmap_rgba(a, &r1, &g1, &b1, &a1);
        al_unmap_rgba(b, &r2, &g2, &b2, &a2);
        return r1 == r2 && g1 == g2 && b1 == b2 && a1 == a2;
    }

    void defineTile(int id, const std::string& material, bool loaded = true) {
        TileDef& t = tileDefs[id];
        t = TileDef();
        t.w = 16;
        t.h = 24;
        t.offsetX = 8;
        t.offsetY = 20;
        t.height = 12;
        t.material = material;
        t.destructible = 1;
        if (loaded) {
            t.bitmap = al_create_sub_bitmap(tileImage, 0, 0, 16, 24);
            t.damagedBitmap = al_create_sub_bitmap(damagedImage, 0, 0, 16, 24);
            t.burntBitmap = al_create_sub_bitmap(burntImage, 0, 0, 16, 24);
            t.loaded = 1;
        }
        if (id + 1 > tileDefCount) tileDefCount = id + 1;
    }
    void defineTiles() {
        tileDefCount = 1;
        defineTile(TILE_GLASS, "glass");
        defineTile(TILE_GREYGLASS, "greyglass");
        defineTile(TILE_GREY, "grey");
        defineTile(TILE_WOOD, "wood");
        defineTile(TILE_SPARKS, "sparks");
        defineTile(TILE_CAR, "car");
        defineTile(TILE_BATHROOM, "bathroomwater");
        defineTile(TILE_METAL, "metal");
        defineTile(TILE_EXTINGUISHER, "extinguisher");
        defineTile(TILE_WATER, "water");
        defineTile(TILE_NONE, "none");
        defineTile(TILE_UNLOADED, "glass", false);
    }
    // Puts a tile on a cell the way the map reader does (without cover boxes).
    static void putTile(int col, int row, int id) {
        GridCell& cell = worldGrid[col][row];
        cell.addTile(id);
        cell.hasTiles = 1;
    }
    // The kinds of the splatters animating on a cell, oldest first.
    static std::vector<std::string> splattersOn(int col, int row) {
        std::vector<std::string> kinds;
        for (int i = 1; i <= SPLATTER_POOL_SIZE; ++i) {
            const Splatter& s = splatterPool[(splatterManager.cursor + i) % SPLATTER_POOL_SIZE];
            if (s.active && s.cellX == col && s.cellY == row) kinds.push_back(s.kind);
        }
        return kinds;
    }
    // A level lit or dark, its darkness overlay fully shown.
    static void lightLevel(bool dark) {
        flashlight = dark;
        darknessTween = Tween{};
        darknessAlpha = 1.0f;
    }
    // A blast's effects on the view: the camera shakes from `amplitude` to 0 over `shakeMs`, and on
    // a dark level the darkness is lifted and fades back in over 800 ms.
    static void expectBlastOnTheView(float amplitude, int shakeMs, bool dark) {
        EXPECT_TRUE(camera.shaking);
        EXPECT_EQ(camera.shakeTween.from, amplitude);
        EXPECT_EQ(camera.shakeTween.to, 0.0f);
        EXPECT_EQ(camera.shakeTween.durationMs, shakeMs);
        EXPECT_EQ(darknessTween.active != 0, dark);
        if (dark) {
            EXPECT_EQ(darknessTween.durationMs, 800);
            EXPECT_EQ(darknessAlpha, 0.0f);
        }
    }
    static int activeSplatters() {
        int n = 0;
        for (const Splatter& s : splatterPool)
            n += s.active ? 1 : 0;
        return n;
    }

    ALLEGRO_BITMAP *floor = nullptr, *particles = nullptr, *flames = nullptr, *blastSheet = nullptr,
                   *fireSheet = nullptr, *zombieSheet = nullptr;
    ALLEGRO_BITMAP* splatSheets[7] = {};
    ALLEGRO_BITMAP *tileImage = nullptr, *damagedImage = nullptr, *burntImage = nullptr;
};
