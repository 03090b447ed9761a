#pragma once
// The sprite atlas: one big bitmap, the level's sheets as sub-bitmaps of it.
class Atlas {
public:
    virtual ~Atlas() {}
};
