#include "core/Picture.h"

#include <iostream>

ALLEGRO_BITMAP* loadPicture(const std::string& file) {
    const int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags((flags & ~(ALLEGRO_VIDEO_BITMAP | ALLEGRO_CONVERT_BITMAP)) |
                            ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* picture = al_load_bitmap(file.c_str());
    al_set_new_bitmap_flags(flags);
    if (!picture || (flags & ALLEGRO_MEMORY_BITMAP) || !al_get_current_display()) return picture;
    al_convert_bitmap(picture);
    if (al_get_bitmap_flags(picture) & ALLEGRO_MEMORY_BITMAP)
        std::cout << "picture " << file << " stays a memory bitmap: no texture could be made for it\n";
    return picture;
}
