#pragma once
// The one blast animation of a level.
class Explosion {
public:
    virtual ~Explosion() {}
};
