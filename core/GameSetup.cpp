// Level set-up and clean-up.
#include <allegro5/allegro_physfs.h>

#include <iostream>

#include "core/Game.h"
#include "core/Globals.h"
#include "core/Picture.h"
#include "platform/MessageBox.h"

namespace {

// Destroys a bitmap the level holds and forgets it, so it is never destroyed twice.
void destroyBitmap(ALLEGRO_BITMAP*& b) {
    if (b) al_destroy_bitmap(b);
    // Nulling the pointer also keeps tests such as the npcImage check in cleanup() true to what is
    // really held.
    b = nullptr;
}

void usePhysfsIfMounted() {
    // When usePhysfs is off, the file interface that is current stays in place.
    if (usePhysfs) al_set_physfs_file_interface();
}

void logWorkingDirectory() {
    // The directory may come back null, in which case an empty string is logged; the buffer is
    // always handed back with al_free.
    char* cwd = al_get_current_directory();
    std::cout << "Current working directory is " << (cwd ? cwd : "") << "\n";
    al_free(cwd);
}

// Each table is indexed by the actor's kind number, so the order of names must follow the kind
// numbering.
const char* const NPC_IMAGES[NPC_KIND_COUNT] = {"npc-groundskeeper.png", "npc-security.png", "npc-swat.png"};
const char* const BOSS_IMAGES[BOSS_KIND_COUNT] = {"boss-TIM.png",    "boss-BILL.png",     "boss-DIRK.png",
                                                  "boss-ARNOLD.png", "boss-CREOSOTE.png", "boss-MONTY.png",
                                                  "boss-KENT.png",   "boss-KELLY.png",    "boss-NORM.png"};

// The picture of a companion or boss kind. A missing one (or an unknown kind) shows its box; that
// actor then stays out of play.
ALLEGRO_BITMAP* loadKindPicture(const char* const* files, int count, int kind, const char* who,
                                const char* box) {
    // A kind outside the table never indexes it and is treated like a missing file.
    ALLEGRO_BITMAP* b = (kind >= 0 && kind < count) ? loadPicture(files[kind]) : nullptr;
    if (!b) {
        std::cout << who << " image missing (kind " << kind << "); the level goes on without it\n";
        showErrorBox(display, box);
    }
    return b;
}

} // namespace

// Loads one picture of the level: from the atlas when sheet is a sheet number, else as a bitmap
// of its own. A missing one shows its box and the set-up is abandoned.
bool Game::loadLevelImage(ALLEGRO_BITMAP*& target, const std::string& file, int sheet,
                          const std::string& message) {
    // The bitmap from an earlier level is released before the new load, and on any failure the
    // target is left null rather than dangling.
    destroyBitmap(target);
    // A name that fails isSafeDataName is never opened, so the target stays null and the
    // missing-image path is taken.
    if (isSafeDataName(file))
        target = sheet > 0 ? atlas.loadIntoSheet(file, sheet) : loadPicture(file);
    if (target) return true;
    std::cout << "level image missing: \"" << file << "\"\n";
    // The box shows the caller's message, and the false return makes every caller abandon the
    // set-up.
    showErrorBox(display, message.c_str());
    return false;
}

// The pictures every level loads before its map is read, in load order.
bool Game::loadStartImages() {
    struct Image {
        ALLEGRO_BITMAP** target;
        const char* file;
        int sheet; // atlas sheet, 0 = a bitmap of its own
        const char* message;
    };
    // Order here is load order; on the first failure the loop stops, and the images already loaded
    // stay held until releaseImages frees them.
    const Image images[] = {
        {&damageOverlay1, isWidescreen ? "damageOverlay1_WIDE.png" : "damageOverlay1.png", 0,
         "Failed to load damageOverlay1 image!"},
        {&deathImage, "menu_die.png", 0, "Failed to load  menu_die image!"},
        {&civilianSheet, "civilians.png", SHEET_CIVILIANS, "Failed to load civilians image!"},
        {&bloodSheet, "splatter-blood.png", SHEET_SPLATTER_BLOOD, "Failed to load splatter-blood image!"},
        {&handgunSplatterSheet, "splatter-handgun.png", SHEET_SPLATTER_HANDGUN,
         "Failed to load splatter-handgun image!"},
        {&shotgunSplatterSheet, "splatter-shotgun.png", SHEET_SPLATTER_SHOTGUN,
         "Failed to load splatter-shotgun image!"},
        {&woodSheet, "splatter-wood.png", SHEET_SPLATTER_WOOD, "Failed to load splatter-wood image!"},
        {&greySheet, "splatter-grey.png", SHEET_SPLATTER_GREY, "Failed to load splatter-grey image!"},
        {&glassSheet, "splatter-glass.png", SHEET_SPLATTER_GLASS, "Failed to load  splatter-glass image!"},
        {&sparksSheet, "splatter-sparks.png", SHEET_SPLATTER_SPARKS,
         "Failed to load  splatter-sparks image!"},
        {&zombieImages[0], "zombie-1.png", SHEET_ZOMBIE_1, "Failed to load zombie-1. image!"},
        {&zombieImages[1], "zombie-2.png", SHEET_ZOMBIE_2, "Failed to load zombie-2. image!"},
        {&zombieImages[2], "zombie-3.png", SHEET_ZOMBIE_3, "Failed to load  zombie-3. image!"},
        {&zombieImages[3], "zombie-4.png", SHEET_ZOMBIE_4, "Failed to load zombie-4 image!"},
        {&zombieImages[4], "zombie-5.png", SHEET_ZOMBIE_5, "Failed to load zombie-5 image!"},
        {&zombieImages[5], "zombie-6.png", SHEET_ZOMBIE_6, "Failed to load zombie-6 image!"},
        {&zombieImages[6], "zombie-7.png", SHEET_ZOMBIE_7, "Failed to load zombie-7 image!"},
        {&zombieImages[7], "zombie-8.png", SHEET_ZOMBIE_8, "Failed to load zombie-8.png image!"},
        {&entityBitmaps[0], "entity-fountain.png", 0, "Failed to load entity-fountain.png image!"},
        {&entityBitmaps[1], "entity-coccoon.png", 0, "Failed to load entity-fountain.png image!"},
        {&entityBitmaps[2], "entity-maw.png", 0, "Failed to load entity-fountain.png image!"},
        {&entityBitmaps[3], "entity-puke.png", 0, "Failed to load entity-fountain.png image!"},
        {&entityBitmaps[4], "entity-void.png", 0, "Failed to load entity-fountain.png image!"},
        {&entityBitmaps[5], "entity-beartrap.png", 0, "Failed to load entity-fountain.png image!"},
        {&entityBitmaps[6], "entity-meeting.png", 0, "Failed to load entity-fountain.png image!"},
        {&entityBitmaps[7], "entity-fountain.png", 0, "Failed to load entity-fountain.png image!"},
        {&chainsawSheet, "dude_chainsaw.png", SHEET_DUDE_CHAINSAW, "Failed to load dude_chainsaw image!"},
        {&legsSheet, "dude_legs.png", SHEET_DUDE_LEGS, "Failed to load  dude_legs image!"},
        {&handgunSheet, "dude_handgun.png", SHEET_DUDE_HANDGUN, "Failed to load dude_handgun image!"},
        {&molitovSheet, "dude_molitov.png", SHEET_DUDE_MOLITOV, "Failed to load dude_molitov image!"},
        {&katanaSheet, "dude_katana.png", SHEET_DUDE_KATANA, "Failed to load dude_katana image!"},
        {&shotgunSheet, "dude_shotgun.png", SHEET_DUDE_SHOTGUN, "Failed to load dude_shotgun image!"},
        {&flamethrowerSheet, "dude_flamethrower.png", SHEET_DUDE_FLAMETHROWER,
         "Failed to load dude_flamethrower image!"},
        {&uziSheet, "dude_uzi.png", SHEET_DUDE_UZI, "Failed to load  dude_uziimage!"},
        {&batSheet, "dude_baseballbat.png", SHEET_DUDE_BASEBALLBAT, "Failed to load dude_baseballbat image!"},
        {&particlesSheet, "particles.png", SHEET_PARTICLES, "Failed to load particles. image!"},
        {&explosionSheet, "explosion01.png", SHEET_EXPLOSION, "Failed to load explosion01 image!"},
        {&fireSheet, "fire01.png", SHEET_FIRE_1, "Failed to load fire01 image!"},
        {&fireSheet2, "fire02.png", SHEET_FIRE_2, "Failed to load  fire02 image!"},
    };
    // Stops at the first image that fails, leaving the later ones unloaded.
    for (const Image& image : images)
        if (!loadLevelImage(*image.target, image.file, image.sheet, image.message)) return false;
    return true;
}

bool Game::setup(int levelNumber) {
    // In endless mode the waves start over with each set-up.
    if (endlessMode) waveManager.reset();
    usePhysfsIfMounted();

    pulse = 0;
    pulseTween.start(0.0f, 1.0f, 500, &pulse, true, true);
    pendingDamage = false;
    pendingDamageX = pendingDamageY = pendingDamageAmount = 0;
    // The state stays at -1 until the first update() fills it from triggerManager.check().
    state = -1;
    hitCellCount = 0;
    loaded = true;
    // Clearing clean lets the next cleanup() run its full release.
    clean = false;
    darknessAlpha = 1.0f;
    flashlight = false;
    // The end-of-level tally counts up from zero again for this level.
    tallyKilled = tallyRescued = tallyDestroyed = 0;
    // With no drawn records left over, the first update() touches no fixture, zombie, civilian or
    // splatter from the previous level.
    drawnEntityCount = drawnZombieCount = drawnCivilianCount = drawnSplatterCount = 0;
    spawnManager.cleanup();

    camera.setup();
    // The play rectangle that clipToPlayRect clips the player's aim to.
    playMinX = 32;
    playMinY = 8;
    playMaxX = 1568;
    playMaxY = 392;

    // The atlas sheets come before the images, since most of the start images are loaded into
    // atlas sheets.
    atlas.loadSheets();
    if (!loadStartImages()) return false;

    std::cout << "loading map: levelid = " << levelNumber << "   worldManager.level/getWorldInfo...\n";
    worldManager.levelId = levelNumber;
    // The world info supplies the tileset, floor and music names used below, so it is read before
    // any map-specific sheet.
    worldManager.getWorldInfo();

    std::cout << "loading map specific sheets: levelid= " << levelNumber << "\n";
    // A missing one is named in its box; a map that names none says so.
    auto named = [](const std::string& file) {
        // An empty name is replaced in the error box by a note naming the map file.
        return file.empty() ? worldManager.mapFileName() + " names no image here" : file;
    };
    const WorldManager& w = worldManager;
    // The loads short-circuit: after the first failure the later ones are not attempted and the
    // set-up is abandoned.
    if (!loadLevelImage(tilesetSheet, w.tileset, SHEET_TILESET, named(w.tileset)) ||
        !loadLevelImage(tilesetBurnSheet, w.tilesetBurn, SHEET_TILESET_BURN, named(w.tilesetBurn)) ||
        !loadLevelImage(tilesetDamagedSheet, w.tilesetDamaged, SHEET_TILESET_DAMAGED,
                        named(w.tilesetDamaged)) ||
        !loadLevelImage(office_floor, w.floor, 0, named(w.floor)))
        return false;

    std::cout << "worldManager.setupWorld();  \n";
    worldManager.setupWorld();
    std::cout << "worldManager.loadTiles();  \n";
    // The tiles are built from the three tileset sheets just loaded, after setupWorld.
    worldManager.loadTiles(tilesetSheet, tilesetDamagedSheet, tilesetBurnSheet);

    explosion.setup(explosionSheet);
    fire.setup(fireSheet);
    std::cout << " splatterManager.setup();  \n";
    splatterManager.setup(bloodSheet, handgunSplatterSheet, shotgunSplatterSheet, woodSheet, greySheet,
                          glassSheet, sparksSheet, office_floor);
    // office_floor is handed to several managers; update() later bakes finishing splatters into
    // it.
    projectileManager.setup(office_floor, particlesSheet, fireSheet2);
    civilianManager.setup(office_floor, civilianSheet);
    zombieManager.setup(office_floor, zombieImages);
    std::cout << " entityManager.setup();  \n";
    entityManager.setup(office_floor, entityBitmaps);

    std::cout << "  worldManager.loadWorld();  \n";
    // A map the loader rejects is reported by file name and ends the set-up.
    if (!worldManager.loadWorld()) {
        std::string text = "Map " + worldManager.mapFileName() + " is too small to play!";
        showErrorBox(display, text.c_str());
        return false;
    }

    std::cout << "  soundManager.playStream_f();  \n";
    soundManager.playStream_f(worldManager.track, false);
    usePhysfsIfMounted(); // the sound code reads plain files

    if (!loadLevelImage(flashlightOverlay, "flashlight_overlay.png", 0,
                        "Failed to load flashlight_overlay image!"))
        return false;
    // Trigger processing starts again from the first trigger.
    curTrigger = 0;

    loadNpc();
    std::cout << " boss.setup();  \n";
    loadBoss();

    // The fist sheet depends on whether the player is drunk, so it is loaded fresh on each set-up.
    if (!loadLevelImage(fistSheet, dude.drunk ? "dude_puke.png" : "dude_fist.png", SHEET_DUDE_FIST,
                        "Failed to load dude_fist image!"))
        return false;

    // A blow or shot still under way when the last level ended must not land in this one.
    dude.stopAttack();
    dude.attackFrame = 0;
    dude.setup(legsSheet, fistSheet, batSheet, chainsawSheet, handgunSheet, katanaSheet, shotgunSheet,
               molitovSheet, flamethrowerSheet, uziSheet);
    // Calling update() once here means the player's frame bitmaps are ready before the first frame
    // is drawn.
    dude.update(); // the player's frame bitmaps exist before the first frame

    // Four overlays in all: drunk or sober, each in a widescreen and a normal variant.
    const char* overlay = dude.drunk ? (isWidescreen ? "overlay2_WIDE.png" : "overlay2.png")
                                     : (isWidescreen ? "overlay1_WIDE.png" : "overlay1.png");
    if (!loadLevelImage(frameOverlay, overlay, 0, "Failed to load overlay image!")) return false;

    ui.update();
    powerupManager.resetDrops();
    std::cout << " done game.setup();  \n";
    nearPowerup = false;

    al_set_target_bitmap(buf);
    // The shared buffer starts the level black.
    al_clear_to_color(al_map_rgb(0, 0, 0));

    // Centres the view on the player: with the player at x 400 and halfViewW 160, camera.x is 240;
    // unlike the tick, it ignores any boss here.
    camera.x = static_cast<int32_t>(dude.x) - camera.halfViewW;
    camera.y = static_cast<int32_t>(dude.y) - camera.halfViewH;
    camera.update();

    // The hint window only opens when the map lists objectives.
    if (!worldManager.objectives.empty()) {
        hintWindow.setup(worldManager.objectives, smallFont);
        hintWindow.show();
    }
    return true;
}

void Game::loadNpc() {
    usePhysfsIfMounted();
    // The data folder is a folder of the real file system: the archive's interface knows no such
    // folder (and Allegro's PhysicsFS addon leaks the path it was asked for).
    if (!resourcesPath.empty()) {
        // The current interface is saved and restored around the change of directory, so the
        // PhysicsFS interface chosen above is back in place for the load.
        const ALLEGRO_FS_INTERFACE* fs = al_get_fs_interface();
        al_set_standard_fs_interface();
        al_change_directory(resourcesPath.c_str());
        al_set_fs_interface(fs);
    }
    logWorkingDirectory();
    // The previous companion picture is released even when this level has no companion.
    destroyBitmap(npcImage);
    if (!npc.present) return;
    npcImage =
        loadKindPicture(NPC_IMAGES, NPC_KIND_COUNT, npc.kind, "companion", "Failed to load NPC image!");
    if (!npcImage) {
        // Clearing present keeps the companion out of update() and cleanup's picture release for
        // the rest of the level.
        npc.present = false;
        return;
    }
    npc.setup(npcImage);
}

void Game::loadBoss() {
    // Same switch as usePhysfsIfMounted, but logged.
    if (usePhysfs) {
        std::cout << " using physfs = true\n";
        al_set_physfs_file_interface();
    }
    logWorkingDirectory();
    // The previous boss picture is released even when this level has no boss.
    destroyBitmap(bossImage);
    if (!boss.active) return;
    if (boss.kind == BOSS_KIND_4) std::cout << "loading boss-CREOSOTE.png\n";
    bossImage =
        loadKindPicture(BOSS_IMAGES, BOSS_KIND_COUNT, boss.kind, "boss", "Failed to load BOSS image!");
    if (!bossImage) {
        boss.active = false; // a boss without its picture cannot end the level either
        return;
    }
    std::cout << " boss.setup();  \n";
    boss.setup(bossImage);
}

// hintWindow, spawnManager, entityManager and the loaded flag are reset on every call; the rest
// runs only once until setup() clears clean again.
void Game::cleanup() {
    hintWindow.cleanup();
    spawnManager.cleanup();
    entityManager.cleanup();
    hitCellCount = 0;
    loaded = false;
    // A second call after a full clean-up stops here, so nothing is released twice.
    if (clean) return;

    std::cout << " cleaning:    powerupManager.clearAll(); \n";
    powerupManager.clearAll();
    std::cout << " cleaning:  triggerManager.cleanup(); \n";
    triggerManager.cleanup();
    std::cout << " cleaning:  soundManager.stopAll(); \n";
    soundManager.stopAll();
    std::cout << " cleaning:  splatterManager.cleanup(); \n";
    splatterManager.cleanup();
    std::cout << " cleaning: zombieManager.cleanup();\n";
    zombieManager.cleanup();
    std::cout << " cleaning:  civilianManager.cleanup(); \n";
    civilianManager.cleanup();
    std::cout << " cleaning:  worldManager.cleanupTiles();\n";
    worldManager.cleanupTiles();
    std::cout << " cleaning: worldManager.clearWorld();\n";
    worldManager.clearWorld();
    std::cout << " cleaning: projectileManager.cleanup();\n";
    projectileManager.cleanup();

    std::cout << " cleaning: BITMAPS;\n";
    // Clearing the world may have taken the companion or boss off cell (0, 0): their pictures
    // and frames are released whenever they exist.
    if (npc.present || npcImage) {
        npc.cleanup();
        std::cout << " cleaning: BITMAPS: NPC....\n";
        destroyBitmap(npcImage);
    }
    // The same rule as the companion above: the picture is freed if either the flag or the pointer
    // shows it.
    if (boss.active || bossImage) {
        boss.cleanup();
        std::cout << " cleaning: BITMAPS: BOSS....\n";
        destroyBitmap(bossImage);
    }
    explosion.cleanup();
    fire.cleanup();
    dude.cleanup();
    releaseImages();

    std::cout << " cleaning:  atlas.cleanup(); \n";
    atlas.cleanup(); // after every sheet cut from it
    std::cout << "now all clean\n";
    // Marks the level released so further calls return early.
    clean = true;
}

void Game::releaseImages() {
    // Each pointer is destroyed and nulled through destroyBitmap, so a sheet that was never loaded
    // is simply skipped.
    for (ALLEGRO_BITMAP** b :
         {&chainsawSheet, &fistSheet, &legsSheet, &batSheet, &handgunSheet, &katanaSheet, &shotgunSheet,
          &molitovSheet, &flamethrowerSheet, &uziSheet, &civilianSheet, &tilesetSheet, &tilesetDamagedSheet,
          &tilesetBurnSheet, &explosionSheet, &fireSheet, &fireSheet2})
        destroyBitmap(*b);
    for (ALLEGRO_BITMAP*& b : entityBitmaps)
        destroyBitmap(b);
    std::cout << " cleaning: BITMAPS: office_floor....\n";
    destroyBitmap(office_floor);
    destroyBitmap(bloodSheet);
    destroyBitmap(handgunSplatterSheet);
    destroyBitmap(shotgunSplatterSheet);
    std::cout << " cleaning: BITMAPS: splatter....\n";
    destroyBitmap(glassSheet);
    destroyBitmap(greySheet);
    destroyBitmap(woodSheet);
    destroyBitmap(sparksSheet);
    std::cout << " cleaning: BITMAPS: particles....\n";
    destroyBitmap(particlesSheet);
    std::cout << " cleaning: BITMAPS: zombies....\n";
    for (ALLEGRO_BITMAP*& b : zombieImages)
        destroyBitmap(b);
    destroyBitmap(flashlightOverlay);
    std::cout << " cleaning: al_destroy_bitmap(damageOverlay1);\n";
    destroyBitmap(damageOverlay1);
    destroyBitmap(frameOverlay);
    // The companion and boss pictures are left out here; cleanup() releases them itself.
    destroyBitmap(deathImage);
}
