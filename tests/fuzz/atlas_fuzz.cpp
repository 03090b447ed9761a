// "atlas.txt" through the atlas reader: the atlas bitmap is created at the size it asks for, two
// of the data set's sheets are loaded into their places and drawn from the atlas, and the atlas
// is released as a level's clean-up releases it.
#include <allegro5/allegro.h>

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "core/Globals.h"
#include "world/Atlas.h"

namespace {
Atlas atlas;
// Small sheets, so that a run spends its time in the reader and not in the image decoder.
const struct {
    const char* file;
    int sheet;
} SHEETS[] = {{"splatter-sparks.png", SHEET_SPLATTER_SPARKS}, {"fire02.png", SHEET_FIRE_2}};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzStart();
    // A display whose textures are at most 512 pixels a side: clearing a memory bitmap of the data
    // set's 2048 by 2048 would take most of each run.
    maxTextureSize = 512;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MountedInput input("atlas.txt", data, size);
    atlas.loadSheets();
    for (const auto& s : SHEETS) {
        ALLEGRO_BITMAP* sheet = atlas.loadIntoSheet(s.file, s.sheet);
        if (!sheet) continue;
        al_set_target_bitmap(buf);
        al_draw_bitmap(sheet, 0, 0, 0);
        al_destroy_bitmap(sheet);
    }
    atlas.cleanup();
    return 0;
}
