#pragma once
// The sprite atlas: one big bitmap into which every sheet of a level is drawn, each at the place
// "atlas.txt" gives its sheet number. A loaded sheet is handed out as a sub-bitmap of the atlas,
// so the level's sprites are all drawn from one texture.
#include <allegro5/allegro.h>

#include <cstdint>
#include <string>
#include <vector>

// The sheet numbers of the atlas and the images the level loads into them.
enum AtlasSheet {
    SHEET_ZOMBIE_1 = 1, // "zombie-1.png" .. "zombie-8.png"
    SHEET_ZOMBIE_2,
    SHEET_ZOMBIE_3,
    SHEET_ZOMBIE_4,
    SHEET_ZOMBIE_5,
    SHEET_ZOMBIE_6,
    SHEET_ZOMBIE_7,
    SHEET_ZOMBIE_8,
    SHEET_TILESET,         // the map's "<tileset>" image
    SHEET_TILESET_BURN,    // "<tileset-burn>"
    SHEET_TILESET_DAMAGED, // "<tileset-damaged>"
    SHEET_SPLATTER_WOOD,
    SHEET_SPLATTER_GREY,
    SHEET_SPLATTER_GLASS,
    SHEET_SPLATTER_SPARKS,
    SHEET_SPLATTER_BLOOD,
    SHEET_SPLATTER_HANDGUN,
    SHEET_SPLATTER_SHOTGUN,
    SHEET_CIVILIANS,
    SHEET_DUDE_LEGS,
    SHEET_DUDE_FIST, // "dude_fist.png", or "dude_puke.png" on a drunk map
    SHEET_DUDE_BASEBALLBAT,
    SHEET_DUDE_CHAINSAW,
    SHEET_DUDE_KATANA,
    SHEET_DUDE_FLAMETHROWER,
    SHEET_DUDE_HANDGUN,
    SHEET_DUDE_UZI,
    SHEET_DUDE_MOLITOV,
    SHEET_DUDE_SHOTGUN,
    SHEET_PARTICLES,
    SHEET_EXPLOSION,
    SHEET_FIRE_1,
    SHEET_FIRE_2,
};
constexpr int ATLAS_SHEET_COUNT = 33;
// Largest atlas "atlas.txt" may ask for, on either side, when no display tells its own limit
// (maxTextureSize starts at this and main sets the display's).
constexpr int ATLAS_MAX_SIZE = 4096;
// "<atlas>" records read at most; later ones are ignored.
constexpr int ATLAS_MAX_RECORDS = 8;
// Pixels the "<atlas>" records of one reading may create together: each record makes a bitmap and
// clears it, and a set-up must not stall on a file that asks for several of the display's largest
// (16384 a side on software GL). Four times the data set's 2048 by 2048 atlas.
constexpr int64_t ATLAS_MAX_PIXELS = int64_t{4096} * 4096;
constexpr int ATLAS_LINE_BYTES = 50;
constexpr int ATLAS_MAX_LINES = 10000;

// Where a sheet's image goes: its top-left corner in atlas pixels.
struct AtlasSlot {
    int32_t type; // AtlasSheet number
    int32_t x, y;
};

// A sheet drawn into the atlas: its place and the size of its image.
struct AtlasPlacement {
    int32_t sheet;
    int32_t x, y, w, h;
};

class Atlas {
  public:
    std::vector<AtlasSlot> slots;       // the "<sheet>" records, in file order
    std::vector<AtlasPlacement> placed; // what loadIntoSheet drew since the atlas was created
    int32_t width = 0, height = 0;
    ALLEGRO_BITMAP* bitmap = nullptr; // the atlas texture, owned
    uint8_t created = 0;

    virtual ~Atlas() {}

    // Reads "atlas.txt" through the current file interface and creates the (transparent) atlas
    // bitmap, which stays the drawing target.
    void loadSheets();
    // Loads an image into its sheet's place. Returns the sub-bitmap showing it (owned by the
    // caller, valid while the atlas lives), or null: with the error box when the image cannot be
    // loaded or does not fit, silently when the sheet has no slot.
    ALLEGRO_BITMAP* loadIntoSheet(const std::string& fileName, int32_t sheet);
    // Destroys the atlas bitmap (the sheets cut from it must be gone already).
    void cleanup();

  private:
    void notePlacement(const std::string& fileName, const AtlasPlacement& p);
};
