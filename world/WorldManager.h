#pragma once
// Reads a level's map file (header and body) and its tile-set file into the world grid and the
// tile definitions, lays the grid out on screen and clears it again at the level's end.
//
// Both formats are line based: a line's first word is its tag, and each value stands alone on
// the line after it. A record's value lines are read one by one; the tests that follow a record
// are made on the last line it read, so a value line that turns out to be a tag still counts as
// that tag. A record with a missing or malformed value is refused with a log line.
#include <allegro5/allegro.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>

#include "actors/Inventory.h"
#include "world/GridCell.h"
#include "world/TileDef.h"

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

// Refusals of one kind of record while a map or tile-set file is read. A file may repeat one record
// thousands of times: the first refusal on each place (a cell, a tile, or the one place of a pool
// or a value) is logged, the others are only counted, and one line sums them all up once the file
// has been read. Outside a reading (zombies started in play) every refusal is logged.
template <int PLACES> class RefusalTally {
  public:
    const char* what;  // the refused records and what befell them: "tiles refused"
    const char* where; // the places: "full cells"
    bool reading = false;
    int32_t refused = 0; // refusals since the reading began, the logged ones included
    int32_t places = 0;  // places that logged one
    uint8_t logged[PLACES] = {};

    RefusalTally(const char* what_, const char* where_) : what(what_), where(where_) {}
    void begin() {
        reading = true;
        refused = places = 0;
        std::fill(std::begin(logged), std::end(logged), 0);
    }
    // Counts a refusal on a place (0..PLACES - 1); true when it is to be logged: the first on its
    // place during a reading, every one outside a reading.
    bool first(int place) {
        if (!reading) return true;
        ++refused;
        if (place < 0 || place >= PLACES || logged[place]) return false;
        logged[place] = 1;
        ++places;
        return true;
    }
    // Ends the reading of a file. When something was refused, one line:
    // "<file>: <refused> <what> on <places> <where>" ("<file>: <refused> <what> <where>" for a kind
    // of one place).
    void end(const std::string& file) {
        if (reading && refused > 0) {
            std::cout << file << ": " << refused << " " << what << " ";
            if (PLACES > 1) std::cout << "on " << places << " ";
            std::cout << where << "\n";
        }
        reading = false;
    }
};
constexpr int CELL_PLACES = GRID_SIZE * GRID_SIZE;
// The place of cell (x, y) in a tally of cells.
inline int cellPlace(int x, int y) {
    return x * GRID_SIZE + y;
}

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
    // Records refused while the files are read, each kind logged once per place and counted.
    RefusalTally<CELL_PLACES> fullCells{"tiles refused", "full cells"};
    RefusalTally<TILE_DEF_COUNT> fullTiles{"cover boxes refused", "full tiles"};
    RefusalTally<1> lateSizes[2] = {{"<worldx> records refused", "after tiles were placed"},
                                    {"<worldy> records refused", "after tiles were placed"}};
    RefusalTally<1> keptSizes[2] = {{"<worldx> records", "kept to 0..100"},
                                    {"<worldy> records", "kept to 0..100"}};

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

  private:
    // What loadWorld does between the start and the end of its refusal tallies.
    bool readBody();
};

extern int worldx; // map width in cells, at most 100
extern int worldy; // map height in cells, at most 100
