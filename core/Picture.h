#pragma once
// Every picture of the data set is loaded through loadPicture.
//
// Allegro's PNG reader creates its bitmap before it reads the pixels, and a file that ends early
// leaves that bitmap behind, still locked. As a video bitmap it stays on the display's list, and
// destroying the display then never ends (the display turns its bitmaps into memory bitmaps first
// and cannot turn a locked one). So the picture is read into a memory bitmap, which no display
// knows, and only a picture read whole is made a video bitmap.
//
// Even as a memory bitmap, that bitmap is never released: a PNG would leak its whole size on every
// failed load. So a PNG is read into memory first, and one whose chunks end before IEND is refused
// before it is decoded (as any picture that cannot be read, with no line of its own).
#include <allegro5/allegro.h>

#include <string>

// The picture, as the bitmap kind the new-bitmap flags ask for (a video bitmap when they do and a
// display is current), or null when it cannot be read.
ALLEGRO_BITMAP* loadPicture(const std::string& file);
