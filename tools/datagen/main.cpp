// datagen <committed data folder> <output data folder>
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>

#include <cstdio>

#include "DataGen.h"

// Builds the output data folder from the committed one, taking the two folders as its only
// arguments and returning 2 on wrong usage. Allegro starts without a display, so new bitmaps are
// made in memory. The generators run in order, and the && chain stops at the first that fails,
// skipping the rest. It returns 1 on any failure and 0 on success.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: datagen <committed data folder> <output data folder>\n");
        return 2;
    }
    if (!al_install_system(ALLEGRO_VERSION_INT, nullptr) || !al_init_image_addon() ||
        !al_init_primitives_addon()) {
        std::fprintf(stderr, "datagen: could not start Allegro\n");
        return 1;
    }
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    DataContext ctx{argv[1], argv[2]};
    if (!makeFolder(ctx.outDir)) {
        std::fprintf(stderr, "datagen: cannot make %s\n", ctx.outDir.c_str());
        return 1;
    }
    bool ok = generateCommittedText(ctx) && generateStartup(ctx) && generateWorld(ctx) &&
              generateCharacters(ctx) && generateEffects(ctx) && generateCutScenes(ctx) &&
              generateSounds(ctx);
    al_shutdown_primitives_addon();
    al_shutdown_image_addon();
    al_uninstall_system();
    return ok ? 0 : 1;
}
