#pragma once
// Small helpers with no state of their own; one global instance `util`.
#include <string>

struct Segment {
    float x1, y1, x2, y2;
};

struct Point2 {
    float x, y;
};

class Util {
  public:
    // n in decimal, with zeros in front until it is `digits` long (longer text stays as it is).
    std::string padNumber(int n, int digits);
    // Whether two segments cross; end points count (bounds are inclusive).
    bool segmentsCross(Segment a, Segment b);
    // Where two segments cross, or (0, 0) when they do not.
    Point2 segmentIntersection(Segment a, Segment b);
    // A copy without leading and trailing white space.
    std::string trim(const std::string& s);
    // Opens a web page in the desktop's browser (http and https only).
    void openWebPage(const std::string& url);
};

// Names read from data files become file names: only relative names without "..", a leading "/"
// or "\\" pass. With allowFolders false (bare names: map pictures, music tracks) no folder part
// or drive colon is allowed either.
bool isSafeDataName(const std::string& name, bool allowFolders = true);

// Scales v (two floats) to length 1 in place; a zero vector is left alone.
void normalizeVector(float* v);
