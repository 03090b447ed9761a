#pragma once
// Reads a level's map file (header and body) and its tile-set file into the world grid and the
// tile definitions, lays the grid out on screen and clears it again at the level's end.
//
// Both formats are line based: a line's first word is its tag, and each value stands alone on
// the line after it. A record's value lines are read one by one; the tests that follow a record
// are made on the last line it read, so a value line that turns out to be a tag still counts as
// that tag. A record with a missing or malformed value is refused with a log line.
#include <allegro5/allegro.h>

#include <cstdint>
#include <string>

#include "actors/Inventory.h"
#include "world/GridCell.h"

// Lines are read into buffers of these sizes; a longer line is read as several lines.
constexpr int TILESET_LINE_BYTES = 50;
constexpr int MAP_LINE_BYTES = 250;
// Most lines one pass reads before it gives the file up as oversized.
constexpr int MAP_MAX_LINES = 1000000;
// Most bytes one pass reads: the data set's largest map has 12 kB, and a map of long lines as many
// as MAP_MAX_LINES would stall a level set-up for many seconds (the file is read three times).
constexpr int64_t MAP_MAX_BYTES = 1 << 20;
constexpr int TILESET_MAX_LINES = 100000;
// The smallest map side that holds the player.
constexpr int MIN_MAP_SIZE = 2;

// Text that replaces a map's objectives in endless mode.
extern const char* const ENDLESS_OBJECTIVES;

class WorldManager {
  public:
    std::string tileset;        // normal tile-set image ("<tileset>"); also names the tile-set file
    std::string tilesetDamaged; // damaged tile-set image ("<tileset-damaged>")
    std::string floor;          // floor image ("<floor>")
    std::string tilesetBurn;    // burnt tile-set image ("<tileset-burn>")
    std::string track;          // the level's music file ("<track>")
    std::string objectives;     // shown in the hint panel as the level starts
    uint8_t inventoryFlags[WEAPON_COUNT] = {}; // weapons the player starts with
    int32_t chainsawAmmo = 0, handgunAmmo = 0, shotgunAmmo = 0;
    int32_t flamethrowerAmmo = 0, molitovAmmo = 0, uziAmmo = 0;
    int32_t levelId = 0; // the map to read
    // Tiles refused on full cells since the map's reading began. A map may name one cell thousands
    // of times: the first refusal on a cell is logged, the others only counted and summed up once.
    int32_t tilesRefused = 0;
    int32_t fullCellsLogged = 0;
    uint8_t fullCellLogged[GRID_SIZE][GRID_SIZE] = {};

    virtual ~WorldManager() {}

    // Gives every cell of the grid its coordinates and screen point.
    void setupWorld();
    // Reads tileset + ".txt" into the tile definitions, cutting their images out of the three
    // tile-set images, which must outlive cleanupTiles.
    void loadTiles(ALLEGRO_BITMAP* normal, ALLEGRO_BITMAP* damaged, ALLEGRO_BITMAP* burnt);
    // Puts a tile on a cell inside the map (never the last column or row) and applies its cover;
    // false when the tile was not placed.
    bool putTile(int32_t x, int32_t y, int32_t tileId);
    void cleanupTiles();
    void clearWorld();
    // Reads the header of map levelId: image names, track, objectives.
    void getWorldInfo();
    // Reads the body of map levelId: flags, weapons, tiles, size, actors; resets the statistics.
    // False, logged, when the map is smaller than MIN_MAP_SIZE on a side: it cannot be played.
    bool loadWorld();

    // "map_" + levelId with at least two digits + ".txt".
    std::string mapFileName() const;
};

extern int worldx; // map width in cells, at most 100
extern int worldy; // map height in cells, at most 100
