#pragma once
// A small world for the player's tests: an open 100 by 100 grid laid out on the staggered
// geometry, no level loaded, the clock under the test's hand and the player standing on a cell.
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "support/TestSupport.h"

class DudeFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ManualClock::install();
        ManualClock::advance(1000); // cells count as not hit lately
        worldx = worldy = GRID_SIZE;
        camera.tileW = 16;
        camera.tileH = 8;
        camera.halfTileW = 8;
        camera.halfTileH = 4;
        for (auto& column : worldGrid)
            for (GridCell& cell : column)
                cell = GridCell();
        worldManager.setupWorld(); // the cells' staggered screen points
        frameTime = 0.016f;
        userState.difficulty = DIFFICULTY_NORMAL;
        userState.autoReloadEnabled = true;
        flashlight = false;
        endlessMode = false;
        mouseDown = false;
        worldManager.tileset.clear();
        for (auto& owned : worldManager.inventoryFlags)
            owned = 0;
        for (Zombie& z : zombiePool)
            z = Zombie();
        for (Civilian& c : civilianPool)
            c = Civilian();
        boss.active = false;
        hitCellCount = 0;
        dude = Dude();
        dude.health = 100;
        dude.alive = true;
        place(20, 40);
        aimAt(30, 40);
    }
    void TearDown() override { ManualClock::uninstall(); }

    static void place(int col, int row) {
        dude.setGridPosition(col, row);
        dude.prevX = dude.x;
        dude.prevY = dude.y;
        for (TrailPoint& p : dude.trail)
            p = {dude.x, dude.y};
    }
    static void setHeight(int col, int row, int h) {
        worldGrid[col][row].tileHeight = h;
        worldGrid[col][row].height = h;
    }
    // Puts the mouse on a cell's point.
    static void aimAt(int col, int row) {
        mouseCellX = col;
        mouseCellY = row;
        mouseWorldX = worldGrid[col][row].screenX;
        mouseWorldY = worldGrid[col][row].screenY;
    }
    // One frame of the player after ms milliseconds.
    static void frame(int ms = 16) {
        ManualClock::advance(ms);
        dude.update();
    }
    // Puts an active zombie with plenty of health on a cell, at a point of the caller's choice.
    static Zombie& zombieAt(int slot, int col, int row, float x, float y) {
        Zombie& z = zombiePool[slot];
        z.active = true;
        z.slot = slot;
        z.x = x;
        z.y = y;
        z.cellX = col;
        z.cellY = row;
        z.health = 10000;
        worldGrid[col][row].addZombie(slot);
        return z;
    }
    static int damageTaken(const Zombie& z) { return 10000 - z.health; }
};
