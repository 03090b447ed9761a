#pragma once
// The level's boss.
class Boss {
public:
    virtual ~Boss() {}
    bool active = false;
};
