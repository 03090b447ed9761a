#pragma once
// Reads tile sets and map files into the world grid.
#include <string>

class WorldManager {
public:
    virtual ~WorldManager() {}
    std::string track; // the level's music file
};

extern int worldx; // map width in cells, at most 100
extern int worldy; // map height in cells, at most 100
