#include "actors/Boss.h"

#include <iostream>

#include "core/Globals.h"

void Boss::setGridPosition(int col, int row) {
    if (col < 0 || row < 0 || col >= worldx || row >= worldy || col >= GRID_SIZE || row >= GRID_SIZE) {
        std::cout << "boss position " << col << "," << row << " lies outside the map; ignored\n";
        return;
    }
    cellX = col;
    cellY = row;
    // The cell point of the staggered grid: 16 px columns, rows 4 px apart, even rows shifted 8 px.
    x = static_cast<float>(16 * col + 8 + (row % 2 == 0 ? 8 : 0));
    y = static_cast<float>(4 * row + 4);
}
