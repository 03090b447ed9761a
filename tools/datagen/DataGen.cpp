/*
 * Helpers the data generators share: folder creation, saving a bitmap under the output folder, and
 * copying a file byte for byte.
 */
#include "DataGen.h"

#include <cstdio>
#include <fstream>
#include <iostream>

bool makeFolder(const std::string& path) {
    return al_make_directory(path.c_str());
}

// The folder above the file is made before saving, so a name such as "ui/sheet.png" works even
// when "ui" does not exist yet; a failed folder creation is ignored and shows up only as a failed
// save.
bool saveImage(const DataContext& ctx, const std::string& name, ALLEGRO_BITMAP* bmp) {
    std::string path = ctx.outDir + "/" + name;
    size_t slash = path.find_last_of('/');
    if (slash != std::string::npos) makeFolder(path.substr(0, slash));
    if (!al_save_bitmap(path.c_str(), bmp)) {
        std::fprintf(stderr, "datagen: cannot save %s\n", path.c_str());
        return false;
    }
    return true;
}

// An existing target is truncated; the result reflects only the state of the output stream after
// the copy.
bool copyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << in.rdbuf();
    return static_cast<bool>(out);
}
