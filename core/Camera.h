#pragma once
// The view onto the world: position, size, visible cells, shake, path search.
struct Camera {
    float x = 0, y = 0;
};
