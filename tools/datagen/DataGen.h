#pragma once
// Shared pieces of the data generator. Each generator writes its files under ctx.outDir.
#include <allegro5/allegro.h>

#include <cstdint>
#include <string>

struct DataContext {
    std::string sourceDir; // committed data in the repository
    std::string outDir;    // data/ beside the game binary
};

// Makes the folder (and its parents). False on failure.
bool makeFolder(const std::string& path);
// Saves a bitmap as PNG (or BMP by the file's extension) under outDir; logs and returns false on failure.
bool saveImage(const DataContext& ctx, const std::string& name, ALLEGRO_BITMAP* bmp);
// Copies one file; false on failure.
bool copyFile(const std::string& from, const std::string& to);

// The generators, one per part of the data set. Each returns false on a failure.
bool generateCommittedText(const DataContext& ctx); // copies the committed text data
bool generateStartup(const DataContext& ctx);       // font, menus, UI sheet, icon
bool generateWorld(const DataContext& ctx);         // tile sets, floors, atlas sheets
bool generateSounds(const DataContext& ctx);        // effects and music in ogg/
bool generateCharacters(const DataContext& ctx);    // player, zombie and civilian sheets
bool generateEffects(const DataContext& ctx);       // splatter, particles, blasts, fire, overlays, fixtures
bool generateCutScenes(const DataContext& ctx);     // the pictures of the cut scenes
