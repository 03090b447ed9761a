#pragma once
// Choosing the low-resolution back buffer from the configured screen size.
#include <cstdint>

// A width outside 800..4400 becomes 800, a height outside 600..4400 becomes 600; either
// correction is logged and turns full screen off.
void validateScreenSize(int32_t& width, int32_t& height, bool& fullscreen);

// Back-buffer width for a screen of width by height: 320 below a ratio of 7/5, 400 above 8/5,
// else 340 (both ends included). The two wide buffers set `widescreen`.
int32_t chooseBufferWidth(int32_t width, int32_t height, bool& widescreen);
