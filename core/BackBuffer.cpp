/*
 * Corrects a configured screen size that lies outside the accepted ranges, then picks the
 * low-resolution buffer's width from the screen's aspect ratio.
 */
#include "core/BackBuffer.h"

#include <iostream>

void validateScreenSize(int32_t& width, int32_t& height, bool& fullscreen) {
    if (width < 800 || width > 4400) {
        std::cout << "finalW error: " << width << " \n";
        width = 800;
        fullscreen = false;
    }
    if (height < 600 || height > 4400) {
        std::cout << "finalH error: " << height << " \n";
        height = 600;
        fullscreen = false;
    }
}

int32_t chooseBufferWidth(int32_t width, int32_t height, bool& widescreen) {
    // The ratio is tested as 5w against 7h and 8h in 64 bits, with no division and no overflow:
    // 1920 by 1080 gives 9600 > 8640, so 400; 1280 by 800 gives 6400, not below 5600 and not above
    // 6400, so 340; 800 by 600 gives 4000 < 4200, so 320.
    int64_t w5 = 5 * static_cast<int64_t>(width);
    if (w5 < 7 * static_cast<int64_t>(height)) {
        widescreen = false;
        return 320;
    }
    widescreen = true;
    if (w5 > 8 * static_cast<int64_t>(height)) return 400;
    return 340;
}
