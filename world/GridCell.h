#pragma once
// One cell of the 100 by 100 world grid.
#include <list>

constexpr int GRID_SIZE = 100;

struct GridCell {
    bool hasTiles = false;
    bool damaged = false;
    bool burning = false;
    std::list<int> civilians;
};
