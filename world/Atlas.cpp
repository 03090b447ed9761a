#include "world/Atlas.h"

#include <iostream>

#include "core/Globals.h"
#include "core/Picture.h"
#include "platform/MessageBox.h"
#include "world/LineReader.h"

void Atlas::loadSheets() {
    // Each level reads the file afresh; the slots of an earlier read would only repeat it.
    slots.clear();
    placed.clear();
    LineReader in("atlas.txt", ATLAS_LINE_BYTES, ATLAS_MAX_LINES);
    if (!in.isOpen()) {
        std::cout << " Atlas::loadSheets() file open error.\n";
        return;
    }
    // The atlas may be as large as the display's textures allow.
    const int32_t maxSize = maxTextureSize;
    int atlasRecords = 0;
    int64_t pixels = 0; // of the atlas bitmaps created so far
    while (in.next()) {
        int32_t v[3];
        if (in.tag() == "<atlas>" && in.readNumber("<atlas>", v[0]) && in.readNumber("<atlas>", v[1])) {
            // Every record makes a new bitmap: a few may change their minds, thousands stall the set-up.
            if (++atlasRecords > ATLAS_MAX_RECORDS) {
                if (atlasRecords == ATLAS_MAX_RECORDS + 1)
                    std::cout << "atlas.txt line " << in.lineNumber << ": more than " << ATLAS_MAX_RECORDS
                              << " <atlas> records; the rest are ignored\n";
            } else if (v[0] < 1 || v[1] < 1 || v[0] > maxSize || v[1] > maxSize) {
                in.refuse("<atlas>", "size " + std::to_string(v[0]) + "x" + std::to_string(v[1]) +
                                         " is outside 1.." + std::to_string(maxSize));
            } else if (pixels + int64_t{v[0]} * v[1] > ATLAS_MAX_PIXELS) {
                in.refuse("<atlas>", "size " + std::to_string(v[0]) + "x" + std::to_string(v[1]) +
                                         " would take the atlas bitmaps of this file past " +
                                         std::to_string(ATLAS_MAX_PIXELS) + " pixels");
            } else {
                pixels += int64_t{v[0]} * v[1];
                cleanup();
                bitmap = al_create_bitmap(v[0], v[1]);
                spriteTrim.watch(bitmap);
                if (!bitmap) {
                    in.refuse("<atlas>", "the bitmap cannot be created");
                } else {
                    width = v[0];
                    height = v[1];
                    al_set_target_bitmap(bitmap);
                    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
                    created = 1;
                }
            }
        }
        if (in.tag() == "<sheet>" && in.readNumber("<sheet>", v[0]) && in.readNumber("<sheet>", v[1]) &&
            in.readNumber("<sheet>", v[2])) {
            if (v[0] < 1 || v[0] > ATLAS_SHEET_COUNT)
                in.refuse("<sheet>", "sheet " + std::to_string(v[0]) + " is outside 1..33");
            else if (v[1] < 0 || v[2] < 0 || v[1] >= maxSize || v[2] >= maxSize)
                in.refuse("<sheet>", "its place lies outside any atlas");
            else
                slots.push_back(AtlasSlot{v[0], v[1], v[2]});
        }
    }
}

ALLEGRO_BITMAP* Atlas::loadIntoSheet(const std::string& fileName, int32_t sheet) {
    // Read into memory first: the sprites' visible rectangles are taken from its alpha before it
    // becomes a texture (reading the texture back would cost the set-up far more).
    const int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags((flags & ~(ALLEGRO_VIDEO_BITMAP | ALLEGRO_CONVERT_BITMAP)) |
                            ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* image = loadPicture(fileName);
    al_set_new_bitmap_flags(flags);
    if (image && bitmap && spriteTrim.atlas == bitmap)
        for (const AtlasSlot& s : slots)
            if (s.type == sheet) spriteTrim.noteSheet(image, s.x, s.y);
    if (image && !(flags & ALLEGRO_MEMORY_BITMAP) && al_get_current_display()) al_convert_bitmap(image);
    if (!image) {
        std::string text =
            "Error: Could not load " + fileName + " for atlas_sheet type=" + std::to_string(sheet) + "\n";
        showErrorBox(nullptr, text.c_str());
        return nullptr;
    }
    int32_t w = al_get_bitmap_width(image), h = al_get_bitmap_height(image);
    const AtlasSlot* last = nullptr;
    bool fits = true;
    for (const AtlasSlot& s : slots) {
        if (s.type != sheet) continue;
        last = &s;
        // An image that does not fit its place would spill over the neighbouring sheets.
        fits = bitmap && s.x + w <= width && s.y + h <= height;
        if (!fits) continue;
        al_set_target_bitmap(bitmap);
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
        al_draw_bitmap(image, static_cast<float>(s.x), static_cast<float>(s.y), 0);
        notePlacement(fileName, AtlasPlacement{sheet, s.x, s.y, w, h});
    }
    al_destroy_bitmap(image);
    if (!last) return nullptr;
    if (!fits) {
        std::cout << "Atlas: " << fileName << " (" << w << "x" << h << ") does not fit sheet " << sheet
                  << "\n";
        std::string text = "Error: Could not place " + fileName +
                           " in the atlas for atlas_sheet type=" + std::to_string(sheet) + "\n";
        showErrorBox(nullptr, text.c_str());
        return nullptr;
    }
    return al_create_sub_bitmap(bitmap, last->x, last->y, w, h);
}

// Slots may overlap (nothing in the file forbids it), but the later image then covers part of an
// earlier sheet: log it so that the layout can be mended.
void Atlas::notePlacement(const std::string& fileName, const AtlasPlacement& p) {
    for (const AtlasPlacement& o : placed) {
        if (o.sheet == p.sheet) continue;
        if (p.x < o.x + o.w && o.x < p.x + p.w && p.y < o.y + o.h && o.y < p.y + p.h)
            std::cout << "Atlas: " << fileName << " (sheet " << p.sheet << " at " << p.x << "," << p.y << ", "
                      << p.w << "x" << p.h << ") overlaps sheet " << o.sheet << " at " << o.x << "," << o.y
                      << " (" << o.w << "x" << o.h << ")\n";
    }
    placed.push_back(p);
}

void Atlas::cleanup() {
    if (bitmap && spriteTrim.atlas == bitmap) spriteTrim.watch(nullptr);
    if (created && bitmap) al_destroy_bitmap(bitmap);
    bitmap = nullptr;
    created = 0;
    placed.clear();
}
