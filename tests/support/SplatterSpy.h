#pragma once
// Sees which splatters the game stamps, without sheets or a floor: every splatter started since
// install() or clear() is read back from the splatter ring, in start order, whether it still
// animates or has already been baked. Install it after the test's world is set up; it only empties
// the ring's records, so the splatters keep their sheets and canvas and draw as they would.
#include <ostream>
#include <string>
#include <vector>

struct Stamp {
    int cellX, cellY;
    std::string kind; // "blood", "handgun", "shotgun", "wood", "grey", "glass", "sparks"
    bool operator==(const Stamp& o) const { return cellX == o.cellX && cellY == o.cellY && kind == o.kind; }
};
std::ostream& operator<<(std::ostream& os, const Stamp& s);

struct SplatterSpy {
    static void install(); // the same as clear()
    // Forgets what was stamped so far.
    static void clear();
    // The splatters started since the last clear, oldest first (at most 249: the ring then wraps).
    // A kind the game does not know starts nothing and is not listed.
    static std::vector<Stamp> stamped();
    // Only their kinds, or only the kinds on one cell.
    static std::vector<std::string> kinds();
    static std::vector<std::string> kindsOn(int cellX, int cellY);
};
