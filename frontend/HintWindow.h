#pragma once
// The sliding message panel of a level (objectives and hints).
class HintWindow {
public:
    virtual ~HintWindow() {}
    bool visible = false;
    void click(int x, int y) { (void)x, (void)y; }
    void cleanup() { visible = false; }
};
