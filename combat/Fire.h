#pragma once
// Burning cells and their shared flame clock.
class Fire {
public:
    virtual ~Fire() {}
};
