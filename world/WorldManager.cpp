/*
 * Loads a level from two line-based text files into the world grid and the tile definitions.
 * loadTiles turns the tile-set file into TileDef entries cut from three caller-given images, and
 * getWorldInfo reads a map's image names, track and objectives. loadWorld wraps readBody between
 * the start and end of the refusal tallies; readBody reads the map body twice. The first pass
 * reads flags, weapons, sizes and tiles through putTile; the second, after a rewind, reads actors,
 * whose cells are checked against the size the first pass settled. setupWorld must give cells
 * their screen points, and loadTiles must load tiles, before putTile runs, since it reads both.
 */
#include "world/WorldManager.h"

#include <allegro5/allegro_physfs.h>

#include <algorithm>
#include <iostream>

#include "core/Globals.h"
#include "world/LineReader.h"

const char* const ENDLESS_OBJECTIVES =
    "You just stole the bail-out cheque before management could buy new yachts and gold plated golf "
    "clubs.\n\n  The suits are angry.\n\n     ... Stay alive.";

namespace {
// The tile ids that break off when the tile set is "tiles.png"; no other tile set has breakable tiles.
struct IdRange {
    int32_t first, last;
};
// Ranges are inclusive on both ends: id 60 falls in {57, 73} and is breakable, while 74 falls in
// none.
const IdRange BREAKABLE_TILES[] = {
    {0, 7},     {14, 21},   {50, 50},   {57, 73},   {78, 78},   {80, 81},
    {89, 91},   {113, 129}, {131, 136}, {189, 199}, {205, 208}, {231, 232},
    {239, 245}, {247, 247}, {253, 255}, {264, 271}, {283, 285}, {287, 294},
};
const char* const BREAKABLE_TILESET = "tiles.png";

bool isBreakableId(int32_t id) {
    return std::any_of(std::begin(BREAKABLE_TILES), std::end(BREAKABLE_TILES),
                       [id](const IdRange& r) { return id >= r.first && id <= r.last; });
}

// The weapons of the map's first pass, in the order their tags are tested; the ammunition field is
// null for the weapons that take no amount.
struct WeaponTag {
    const char* tag;
    int weapon;
    // A pointer to a WorldManager member, so readBody writes the amount with this->*ammo into
    // whichever field the tag names.
    int32_t WorldManager::*ammo;
};
const WeaponTag WEAPON_TAGS[] = {
    {"<INV_FIST>", INV_FIST, nullptr},
    {"<INV_BASEBALL>", INV_BASEBALL_BAT, nullptr},
    {"<INV_CHAINSAW>", INV_CHAINSAW, &WorldManager::chainsawAmmo},
    {"<INV_HANDGUN>", INV_HANDGUN, &WorldManager::handgunAmmo},
    {"<INV_KATANA>", INV_KATANA, nullptr},
    {"<INV_SHOTGUN>", INV_SHOTGUN, &WorldManager::shotgunAmmo},
    {"<INV_FLAMETHROWER>", INV_FLAMETHROWER, &WorldManager::flamethrowerAmmo},
    {"<INV_MOLITOV>", INV_MOLITOV, &WorldManager::molitovAmmo},
    {"<INV_UZI>", INV_UZI, &WorldManager::uziAmmo},
};
// Doubling on "Easy" gives at most 199998, which still fits an int32_t.
constexpr int32_t MAX_AMMO = 99999;
// Checked before each line is appended, so the text may pass this size by one line.
constexpr size_t MAX_OBJECTIVES_BYTES = 8192;

// Kinds and types the map's records may name.
constexpr int32_t CIVILIAN_LOOK_COUNT = 9;
constexpr int32_t TRIGGER_TYPE_COUNT = 8;
constexpr int32_t ENTITY_TYPE_COUNT = 7;

// Called before every LineReader is opened, so that open goes through PhysFS when usePhysfs is
// set.
void selectDataInterface() {
    if (usePhysfs) al_set_physfs_file_interface();
}

// Destroys a tile's three images and forgets its cover boxes.
void releaseTile(TileDef& t) {
    // Only a loaded tile owns images; an unloaded one may hold null pointers that must not be
    // destroyed.
    if (t.loaded) {
        al_destroy_bitmap(t.bitmap);
        al_destroy_bitmap(t.damagedBitmap);
        al_destroy_bitmap(t.burntBitmap);
    }
    // Nulling the pointers and the flag means a second call, as from cleanupTiles after a reload,
    // destroys nothing twice.
    t.bitmap = t.damagedBitmap = t.burntBitmap = nullptr;
    t.loaded = 0;
    t.zboxes.clear();
}

// Reads n numbers of a record, stopping at the first that fails (the reader logs it).
bool readNumbers(LineReader& in, const char* record, int32_t* values, int n) {
    // Values after the failing one keep whatever the caller's array held.
    for (int i = 0; i < n; ++i)
        if (!in.readNumber(record, values[i])) return false;
    return true;
}

bool inRange(int32_t v, int32_t count) {
    return v >= 0 && v < count;
}

bool insideMap(int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x < worldx && y < worldy;
}

// Reads a record of kind, column and row. False, logged, when a value is missing, the kind is not
// below count, or the cell lies outside the map.
bool readPlacement(LineReader& in, const char* record, const char* what, int32_t count, int32_t v[3]) {
    if (!readNumbers(in, record, v, 3)) return false;
    // The message shows the allowed span, e.g. an entity type 9 with count 7 gives "type 9 is
    // outside 0..6".
    if (!inRange(v[0], count)) {
        in.refuse(record, std::string(what) + " " + std::to_string(v[0]) + " is outside 0.." +
                              std::to_string(count - 1));
        return false;
    }
    if (!insideMap(v[1], v[2])) {
        in.refuse(record, "its cell lies outside the map");
        return false;
    }
    return true;
}

// Reads a file name value: a name inside the data folder (images may sit in a sub-folder of it,
// the music track may not).
void readName(LineReader& in, const char* record, std::string& field, bool allowFolders) {
    std::string name;
    if (!in.readWord(record, name)) return;
    // A refused name leaves the field as it was, which the callers have cleared beforehand.
    if (!isSafeDataName(name, allowFolders)) {
        in.refuse(record, "\"" + name + "\" is not a plain file name");
        return;
    }
    field = name;
}

// A value kept to lo..hi; a value outside is logged.
int32_t keptTo(const LineReader& in, const std::string& what, int32_t v, int32_t lo, int32_t hi) {
    // The log names the file and line of the value, e.g. 150 kept to 0..100 logs and returns 100.
    if (v >= lo && v <= hi) return v;
    std::cout << in.fileName << " line " << in.lineNumber << ": " << what << " " << v << " is outside " << lo
              << ".." << hi << "; kept to it\n";
    return std::clamp(v, lo, hi);
}

// Reads a map size value, kept to 0..100. Once a tile is on the grid the size is fixed: a
// smaller map would leave placed tiles outside it. Each kind of refusal is logged once a map.
void readMapSize(LineReader& in, const char* record, int& size, bool tilesPlaced, RefusalTally<1>& late,
                 RefusalTally<1>& kept) {
    int32_t v = 0;
    if (!in.readNumber(record, v)) return;
    // Once a tile is placed the value is read but ignored; only the first such record of this
    // tally is logged.
    if (tilesPlaced) {
        if (late.first(0)) in.refuse(record, "it comes after tiles were placed");
        return;
    }
    // Only an out-of-range value reaches kept.first: the first one is logged through keptTo, and
    // later ones are clamped silently but still counted.
    if ((v < 0 || v > GRID_SIZE) && !kept.first(0))
        size = std::clamp(v, 0, GRID_SIZE);
    else
        size = keptTo(in, record, v, 0, GRID_SIZE);
}
} // namespace

std::string WorldManager::mapFileName() const {
    return "map_" + util.padNumber(levelId, 2) + ".txt";
}

void WorldManager::setupWorld() {
    for (int32_t i = 0; i < GRID_SIZE; ++i) {
        for (int32_t j = 0; j < GRID_SIZE; ++j) {
            GridCell& c = worldGrid[i][j];
            c.column = i;
            c.row = j;
            // Rows are staggered: even rows shift right by half a tile, and each row moves down
            // half a tile height. With tileW 64 and halfTileW 32, cell (0,0) lands at x 64 and
            // cell (0,1) at x 32.
            c.screenX = camera.halfTileW + i * camera.tileW + (j % 2 == 0 ? camera.halfTileW : 0);
            c.screenY = j * (camera.tileH / 2) + camera.halfTileH;
        }
    }
}

void WorldManager::loadTiles(ALLEGRO_BITMAP* normal, ALLEGRO_BITMAP* damaged, ALLEGRO_BITMAP* burnt) {
    // At least 1 even when the file cannot be read; otherwise one past the highest accepted id.
    tileDefCount = 1;
    selectDataInterface();
    std::string name = tileset + ".txt";
    LineReader in(name, TILESET_LINE_BYTES, TILESET_MAX_LINES);
    // The reader is built before the empty-name check, but an empty name still means no tile is
    // defined.
    if (tileset.empty() || !in.isOpen()) {
        std::cout << "world manager::loadTiles file open error.  tileset=" << tileset << "\n";
        return;
    }
    // Tiles are still defined without images, but stay unloaded, so putTile will refuse them.
    if (!normal || !damaged || !burnt)
        std::cout << "loadTiles: a tile-set image is missing; no tile is drawn\n";
    fullTiles.begin();
    int32_t current = -1; // the tile the next cover boxes belong to
    while (in.next()) {
        if (in.tag() == "<tile>") {
            // Reset on every "<tile>" record, so cover boxes after a refused tile are refused
            // rather than joined to the tile before it.
            current = -1;
            int32_t v[8];
            std::string material; // may be blank: a tile of no material reacts to nothing
            if (readNumbers(in, "<tile>", v, 8) && in.readText("<tile>", material)) {
                material = firstWord(material);
                int32_t id = v[0];
                // Sums are widened to 64 bits so a huge x plus w cannot overflow the comparison; a
                // null image is not checked.
                bool fits = v[3] > 0 && v[4] > 0 && v[1] >= 0 && v[2] >= 0;
                for (ALLEGRO_BITMAP* image : {normal, damaged, burnt}) {
                    if (image && (int64_t{v[1]} + v[3] > al_get_bitmap_width(image) ||
                                  int64_t{v[2]} + v[4] > al_get_bitmap_height(image)))
                        fits = false;
                }
                // A rectangle outside the image would show a neighbouring sheet of the atlas.
                if (!inRange(id, TILE_DEF_COUNT))
                    in.refuse("<tile>", "id " + std::to_string(id) + " is outside 0..339");
                else if (!fits)
                    in.refuse("<tile>",
                              "the rectangle of tile " + std::to_string(id) + " lies outside its image");
                else {
                    TileDef& t = tileDefs[id];
                    const std::string name = "tile " + std::to_string(id);
                    t.x = v[1];
                    t.y = v[2];
                    t.w = v[3];
                    t.h = v[4];
                    t.offsetX = keptTo(in, name + " offsetX", v[5], -TILE_MAX_OFFSET, TILE_MAX_OFFSET);
                    t.offsetY = keptTo(in, name + " offsetY", v[6], -TILE_MAX_OFFSET, TILE_MAX_OFFSET);
                    // A negative height raises nothing: it acts as 0.
                    t.height = keptTo(in, name + " height", v[7], 0, TILE_MAX_HEIGHT);
                    t.material = material;
                    t.destructible = 0;
                    // A repeated id replaces the tile: its earlier images and cover boxes are
                    // released first.
                    releaseTile(t);
                    if (normal && damaged && burnt) {
                        t.bitmap = al_create_sub_bitmap(normal, t.x, t.y, t.w, t.h);
                        t.damagedBitmap = al_create_sub_bitmap(damaged, t.x, t.y, t.w, t.h);
                        t.burntBitmap = al_create_sub_bitmap(burnt, t.x, t.y, t.w, t.h);
                        t.loaded = 1;
                    }
                    // The file name must match exactly; any other tile set leaves every tile
                    // unbreakable.
                    if (tileset == BREAKABLE_TILESET && isBreakableId(id)) t.destructible = 1;
                    tileDefCount = std::max(tileDefCount, id + 1);
                    current = id;
                }
            }
        }
        // Cover boxes belong to the tile of the latest accepted "<tile>" record.
        if (in.tag() == "<zbox>") {
            int32_t v[4];
            if (readNumbers(in, "<zbox>", v, 4)) {
                if (current < 0)
                    in.refuse("<zbox>", "no tile comes before it");
                else if (tileDefs[current].zboxes.size() >= TILE_MAX_ZBOXES) {
                    // Only the first overflow on each tile is logged; the rest are counted for the
                    // summary at end.
                    if (fullTiles.first(current))
                        in.refuse("<zbox>", "tile " + std::to_string(current) + " has too many cover boxes");
                } else {
                    const std::string name = "tile " + std::to_string(current) + " cover box ";
                    const int32_t m = TILE_MAX_OFFSET;
                    // Box position is kept to plus or minus TILE_MAX_OFFSET and size to 0..2 *
                    // TILE_MAX_OFFSET, relative to the placing cell's screen point.
                    tileDefs[current].zboxes.push_back(
                        ZBox{keptTo(in, name + "x", v[0], -m, m), keptTo(in, name + "y", v[1], -m, m),
                             keptTo(in, name + "w", v[2], 0, 2 * m), keptTo(in, name + "h", v[3], 0, 2 * m)});
                }
            }
        }
    }
    // Prints the one summary line when boxes were refused and ends the tally's reading.
    fullTiles.end(name);
}

bool WorldManager::putTile(int32_t x, int32_t y, int32_t tileId) {
    // Depends on worldx and worldy: before a size record they are 0, so every tile is refused, and
    // the last column and row never take a tile.
    if (x < 0 || x >= worldx - 1 || y < 0 || y >= worldy - 1) return false;
    if (!inRange(tileId, TILE_DEF_COUNT) || !tileDefs[tileId].loaded) return false;
    GridCell& cell = worldGrid[x][y];
    // A full cell is logged once per cell while a map is read; further tiles on it are only
    // counted.
    if (!cell.addTile(tileId)) {
        if (fullCells.first(cellPlace(x, y)))
            std::cout << "putTile: cell " << x << "," << y << " already holds " << CELL_TILE_SLOTS
                      << " tiles; tile " << tileId << " refused (further tiles on it are only counted)\n";
        return false;
    }
    const TileDef& t = tileDefs[tileId];
    if (t.zboxes.empty()) return true;
    // Every cell within 6 columns and rows whose cell point lies strictly inside a cover box.
    const int64_t tx = cell.screenX, ty = cell.screenY;
    // The window is clamped to the grid, not the map, so cover may reach cells beyond worldx or
    // worldy.
    for (int32_t i = std::max(x - 6, 0); i <= std::min(x + 6, GRID_SIZE - 1); ++i) {
        for (int32_t j = std::max(y - 6, 0); j <= std::min(y + 6, GRID_SIZE - 1); ++j) {
            GridCell& other = worldGrid[i][j];
            const int64_t px = other.screenX, py = other.screenY;
            for (const ZBox& b : t.zboxes) {
                // Strict bounds: with the tile's point at x 100 and a box of x -10, w 20, only
                // cells with x between 90 and 110, both excluded, are covered.
                if (tx + b.x < px && px < tx + b.x + b.w && ty + b.y < py && py < ty + b.y + b.h) {
                    other.raiseCoverHeight(t.height);
                    other.coverTileX = x;
                    other.coverTileY = y;
                    // One matching box is enough; the cell is raised once per placed tile, and the
                    // latest covering tile is the one recorded.
                    break;
                }
            }
        }
    }
    return true;
}

// Images are sub-bitmaps of the tile-set images, so this must run before those images are
// destroyed.
void WorldManager::cleanupTiles() {
    for (TileDef& t : tileDefs)
        releaseTile(t);
}

void WorldManager::clearWorld() {
    tileset.clear();
    tilesetDamaged.clear();
    floor.clear();
    objectives.clear();
    track.clear();
    for (auto& column : worldGrid)
        for (GridCell& c : column)
            c.clear();
    // tilesetBurn is not cleared here; getWorldInfo clears it on the next read.
    triggerManager.cleanup();
}

void WorldManager::getWorldInfo() {
    selectDataInterface();
    std::string name = mapFileName();
    LineReader in(name, MAP_LINE_BYTES, MAP_MAX_LINES, MAP_MAX_BYTES);
    if (!in.isOpen()) {
        std::cout << "file error.";
        return;
    }
    std::cout << "opening info for: " << name << "\n";
    // Cleared first, so a map without one of these records leaves that name empty.
    track.clear();
    tileset.clear();
    tilesetBurn.clear();
    tilesetDamaged.clear();
    floor.clear();
    while (in.next()) {
        if (in.tag() == "<tileset>") readName(in, "<tileset>", tileset, true);
        if (in.tag() == "<tileset-damaged>") readName(in, "<tileset-damaged>", tilesetDamaged, true);
        if (in.tag() == "<tileset-burn>") readName(in, "<tileset-burn>", tilesetBurn, true);
        if (in.tag() == "<floor>") readName(in, "<floor>", floor, true);
        if (in.tag() == "<track>") readName(in, "<track>", track, false);
        if (in.tag() == "<objectives>") {
            objectives.clear();
            bool cut = false;
            // Lines up to "</objectives>" or the end of file form the text; the closing tag is
            // consumed here, and the outer loop resumes after it.
            while (in.next() && in.tag() != "</objectives>") {
                // Past the cap, lines are still read but dropped, so reading stays in step with
                // the file: at 8190 bytes one more 100-byte line is kept, the next is not.
                if (objectives.size() >= MAX_OBJECTIVES_BYTES) {
                    cut = true;
                    continue;
                }
                objectives += util.trim(in.line) + "\n";
            }
            if (cut) std::cout << name << ": the objectives text is too long; its end is left out\n";
        }
    }
    // Replaces whatever the map gave, even when the file had no objectives.
    if (endlessMode) objectives = ENDLESS_OBJECTIVES;
}

// Every kind of refusal of the map's records is logged once per place and counted; the counts
// are summed up when the map has been read.
bool WorldManager::loadWorld() {
    // Every tally starts before readBody and ends after it, so the summaries print and the reading
    // flags reset even when readBody returns early.
    fullCells.begin();
    for (int i = 0; i < 2; ++i) {
        lateSizes[i].begin();
        keptSizes[i].begin();
    }
    for (auto& t : zombieManager.refused)
        t.begin();
    for (auto& t : entityManager.refused)
        t.begin();
    triggerManager.dropped.begin();

    bool usable = readBody();

    const std::string name = mapFileName();
    fullCells.end(name);
    for (int i = 0; i < 2; ++i) {
        lateSizes[i].end(name);
        keptSizes[i].end(name);
    }
    for (auto& t : zombieManager.refused)
        t.end(name);
    for (auto& t : entityManager.refused)
        t.end(name);
    triggerManager.dropped.end(name);
    return usable;
}

bool WorldManager::readBody() {
    // Statistics and player state are reset before the file is opened, so they are reset even when
    // it cannot be read.
    civiliansAlive = personsRescued = zombieAliveCount = zombieKillCount = personsTotal = zombieTotalCount =
        0;
    dude.lastWalkFrame = -1;
    npc.present = false;
    boss.active = false;
    std::fill(std::begin(inventoryFlags), std::end(inventoryFlags), 0);
    worldx = worldy = 0;
    // Added on every load, before the file is opened, at cell 0,0.
    triggerManager.addTrigger(0, 0, DUDE_DIE);
    flashlight = false;
    dude.drunk = false;

    selectDataInterface();
    LineReader in(mapFileName(), MAP_LINE_BYTES, MAP_MAX_LINES, MAP_MAX_BYTES);
    if (!in.isOpen()) {
        // An unreadable map still counts as playable: a full-grid map with no tiles or actors.
        worldx = worldy = GRID_SIZE;
        std::cout << "file error.";
        return true;
    }

    // First pass: flags, weapons, size and tiles.
    bool amountSet[WEAPON_COUNT] = {};
    // Set only when putTile actually placed a tile; until then later size records are still
    // accepted.
    bool tilesPlaced = false;
    while (in.next()) {
        if (in.tag() == "<flashlight>") flashlight = true;
        if (in.tag() == "<drunk>") dude.drunk = true;
        for (const WeaponTag& w : WEAPON_TAGS) {
            if (in.tag() != w.tag) continue;
            if (w.ammo) {
                int32_t amount = 0;
                // A weapon whose amount is missing is skipped whole, without its inventory flag.
                if (!in.readNumber(w.tag, amount)) continue;
                this->*w.ammo = keptTo(in, std::string(w.tag) + " amount", amount, 0, MAX_AMMO);
                // Records that this map gave the amount, so only such amounts are doubled on
                // "Easy".
                amountSet[w.weapon] = true;
            }
            inventoryFlags[w.weapon] = 1;
            if (w.weapon == INV_BASEBALL_BAT) std::cout << "baseballl enabled!\n";
        }
        // Only id, column and row are read here; the tile's image and cover come from loadTiles.
        if (in.tag() == "<tile>") {
            int32_t v[3];
            if (readNumbers(in, "<tile>", v, 3)) {
                if (!inRange(v[0], TILE_DEF_COUNT))
                    in.refuse("<tile>", "tile id " + std::to_string(v[0]) + " is outside 0..339");
                else
                    tilesPlaced |= putTile(v[1], v[2], v[0]);
            }
        }
        if (in.tag() == "<worldx>")
            readMapSize(in, "<worldx>", worldx, tilesPlaced, lateSizes[0], keptSizes[0]);
        if (in.tag() == "<worldy>")
            readMapSize(in, "<worldy>", worldy, tilesPlaced, lateSizes[1], keptSizes[1]);
    }
    // Both sides must reach MIN_MAP_SIZE; this is checked after the whole first pass, since size
    // records may come anywhere before the first placed tile.
    if (worldx < MIN_MAP_SIZE || worldy < MIN_MAP_SIZE) {
        std::cout << mapFileName() << ": the map is " << worldx << " by " << worldy
                  << " cells, too small to play; it is not used\n";
        return false;
    }

    // Second pass: the actors. Endless mode keeps only the player's start and the fixtures.
    in.rewind();
    // A second pass is needed because insideMap must see the final map size, which any line of the
    // first pass may still change.
    while (in.next()) {
        int32_t v[3];
        // In endless mode zombies, civilians, triggers, the npc and the boss are skipped; the
        // player's start and entities are still read.
        if (!endlessMode) {
            if (in.tag() == "<zombie>" && readPlacement(in, "<zombie>", "type", ZOMBIE_TYPE_COUNT, v))
                zombieManager.startZombie(v[1], v[2], v[0]);
            if (in.tag() == "<civilian>" && readPlacement(in, "<civilian>", "look", CIVILIAN_LOOK_COUNT, v))
                civilianManager.startCivilian(v[1], v[2], v[0], true);
            if (in.tag() == "<trigger>" && readPlacement(in, "<trigger>", "type", TRIGGER_TYPE_COUNT, v)) {
                std::string text;
                // Only a hint-text trigger reads one more line, its trimmed text; without that
                // line it is dropped.
                if (v[0] != HINT_TEXT)
                    triggerManager.addTrigger(v[1], v[2], v[0]);
                else if (in.readText("<trigger>", text))
                    triggerManager.addTextTrigger(v[1], v[2], v[0], util.trim(text));
            }
            if (in.tag() == "<npc>" && readPlacement(in, "<npc>", "kind", NPC_KIND_COUNT, v)) {
                npc.present = true;
                npc.kind = v[0];
                npc.setCell(v[1], v[2]);
            }
            if (in.tag() == "<boss>" && readPlacement(in, "<boss>", "kind", BOSS_KIND_COUNT, v)) {
                boss.active = true;
                boss.kind = v[0];
                boss.setGridPosition(v[1], v[2]);
            }
        }
        // The player's record has no kind, only column and row, so it is checked by hand instead
        // of through readPlacement.
        if (in.tag() == "<dude>" && readNumbers(in, "<dude>", v, 2)) {
            if (!insideMap(v[0], v[1]))
                in.refuse("<dude>", "its cell lies outside the map");
            else
                dude.setGridPosition(v[0], v[1]);
        }
        if (in.tag() == "<entity>" && readPlacement(in, "<entity>", "type", ENTITY_TYPE_COUNT, v))
            entityManager.startEntity(v[1], v[2], v[0]);
    }

    // On "Easy" the amounts this map gives are doubled.
    if (userState.difficulty == DIFFICULTY_EASY) {
        // Only positive amounts set by this map are doubled, e.g. 40 becomes 80, while a leftover
        // amount from an earlier level stays as it is.
        for (const WeaponTag& w : WEAPON_TAGS)
            if (w.ammo && amountSet[w.weapon] && this->*w.ammo > 0) this->*w.ammo *= 2;
    }

    thingsDestroyed = 0;
    thingsTotal = 0;
    // Counts cells inside the map holding at least one tile; tiles are never placed on the last
    // column or row.
    for (int32_t i = 0; i < worldx; ++i)
        for (int32_t j = 0; j < worldy; ++j)
            if (worldGrid[i][j].hasTiles) ++thingsTotal;
    return true;
}
