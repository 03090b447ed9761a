#pragma once
// The friendly companion.
class NPC {
public:
    virtual ~NPC() {}
    bool present = false;
};
