/*
 * Copies the folder tree at the context's source directory into its output directory through
 * Allegro's file-system entries. copyTree reads one directory level at a time, creates each
 * subfolder and recurses into it, and copies plain files. A failed copy is reported on stderr and
 * makes the result false without stopping the walk.
 */
#include <allegro5/allegro.h>

#include <cstdio>
#include <string>

#include "DataGen.h"

namespace {
// Copies every file under `from` into `to`, keeping the folder structure.
bool copyTree(const std::string& from, const std::string& to) {
    ALLEGRO_FS_ENTRY* dir = al_create_fs_entry(from.c_str());
    if (!dir) return false;
    bool ok = true;
    if (al_open_directory(dir)) {
        while (ALLEGRO_FS_ENTRY* e = al_read_directory(dir)) {
            std::string path = al_get_fs_entry_name(e);
            // When the path has no '/', find_last_of gives npos, and npos + 1 wraps to 0, so the
            // whole path is kept as the name.
            std::string name = path.substr(path.find_last_of('/') + 1);
            if (al_get_fs_entry_mode(e) & ALLEGRO_FILEMODE_ISDIR) {
                makeFolder(to + "/" + name);
                ok = copyTree(path, to + "/" + name) && ok;
            } else if (!copyFile(path, to + "/" + name)) {
                std::fprintf(stderr, "datagen: cannot copy %s\n", path.c_str());
                ok = false;
            }
            al_destroy_fs_entry(e);
        }
        al_close_directory(dir);
    }
    al_destroy_fs_entry(dir);
    return ok;
}
} // namespace

bool generateCommittedText(const DataContext& ctx) {
    return copyTree(ctx.sourceDir, ctx.outDir);
}
