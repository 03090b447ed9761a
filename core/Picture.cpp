/*
 * Loads a picture in two stages. A name ending in .png is read whole through the current Allegro
 * file interface and its chunks are walked before anything is decoded; then it is decoded from a
 * memory file. Any other name goes straight to al_load_bitmap. Either way, decoding runs with the
 * new-bitmap flags forced to memory, and the caller's flags are restored before any conversion.
 */
#include "core/Picture.h"

#include <allegro5/allegro_memfile.h>

#include <cstdint>
#include <cstring>
#include <iostream>
#include <strings.h>
#include <vector>

namespace {

const unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool namesPng(const std::string& file) {
    return file.size() >= 4 && strcasecmp(file.c_str() + file.size() - 4, ".png") == 0;
}

// The whole file through the current file interface, or false when it cannot be opened or read.
bool readWhole(const std::string& file, std::vector<unsigned char>& bytes) {
    ALLEGRO_FILE* f = al_fopen(file.c_str(), "rb");
    if (!f) return false;
    const int64_t size = al_fsize(f);
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
    unsigned char block[65536];
    size_t n;
    while ((n = al_fread(f, block, sizeof block)) > 0)
        bytes.insert(bytes.end(), block, block + n);
    const bool read = !al_ferror(f);
    al_fclose(f);
    return read;
}

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// True when bytes are a PNG signature and chunks (length, type, data, CRC) up to an IEND chunk
// that fits.
bool pngReachesEnd(const unsigned char* bytes, size_t size) {
    if (size < sizeof PNG_SIGNATURE || std::memcmp(bytes, PNG_SIGNATURE, sizeof PNG_SIGNATURE) != 0)
        return false;
    // Each chunk: its data's length, its type, the data, a CRC.
    size_t at = sizeof PNG_SIGNATURE;
    // A chunk's length and type take 8 bytes and its CRC 4, so fewer than 12 bytes left cannot
    // hold another chunk. Since chunk never exceeds size - at, at stays within size.
    while (size - at >= 12) {
        // The sum is taken in 64 bits so a length near 2^32 cannot wrap. For example, a data
        // length of 13 gives a 25-byte chunk.
        const uint64_t chunk = 12 + uint64_t(bigEndian32(bytes + at));
        if (chunk > size - at) return false;
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) return true;
        at += static_cast<size_t>(chunk);
    }
    return false;
}

} // namespace

ALLEGRO_BITMAP* loadPicture(const std::string& file) {
    const bool isPng = namesPng(file);
    std::vector<unsigned char> png;
    // For a name without .png, png stays empty and is never read.
    if (isPng && (!readWhole(file, png) || !pngReachesEnd(png.data(), png.size()))) return nullptr;
    const int flags = al_get_new_bitmap_flags();
    // Video and convert flags are both cleared, so the bitmap cannot be made a video bitmap while
    // it is being decoded.
    al_set_new_bitmap_flags((flags & ~(ALLEGRO_VIDEO_BITMAP | ALLEGRO_CONVERT_BITMAP)) |
                            ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* picture = nullptr;
    if (!isPng) {
        picture = al_load_bitmap(file.c_str());
    } else if (ALLEGRO_FILE* memory = al_open_memfile(png.data(), static_cast<int64_t>(png.size()), "r")) {
        picture = al_load_bitmap_f(memory, ".png");
        al_fclose(memory);
    }
    al_set_new_bitmap_flags(flags);
    // The bitmap is returned unconverted when the caller asked for memory bitmaps or no display is
    // current.
    if (!picture || (flags & ALLEGRO_MEMORY_BITMAP) || !al_get_current_display()) return picture;
    al_convert_bitmap(picture);
    // A failed conversion still returns the usable memory bitmap.
    if (al_get_bitmap_flags(picture) & ALLEGRO_MEMORY_BITMAP)
        std::cout << "picture " << file << " stays a memory bitmap: no texture could be made for it\n";
    return picture;
}
