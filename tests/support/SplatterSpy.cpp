/*
 * Lists splatters by reading the pool between the cursor recorded at clear() and the current
 * cursor. clear() empties every slot's kind, so only slots started since then carry one.
 */
#include "support/SplatterSpy.h"

#include "core/Globals.h"

namespace {
int firstSlot = 0; // the ring's cursor at the last clear: the next splatter takes the slot after it
}

std::ostream& operator<<(std::ostream& os, const Stamp& s) {
    return os << s.kind << "@" << s.cellX << "," << s.cellY;
}

void SplatterSpy::install() {
    clear();
}

void SplatterSpy::clear() {
    for (Splatter& s : splatterPool)
        s.kind.clear();
    firstSlot = splatterManager.cursor;
}

std::vector<Stamp> SplatterSpy::stamped() {
    std::vector<Stamp> out;
    // Adding the pool size keeps the count positive after a wrap. With firstSlot at size-2 and
    // cursor at 1 the count is 3, giving slots size-1, 0 and 1; a cursor that came full circle
    // counts 0.
    int count = (splatterManager.cursor - firstSlot + SPLATTER_POOL_SIZE) % SPLATTER_POOL_SIZE;
    for (int i = 1; i <= count; ++i) {
        const Splatter& s = splatterPool[(firstSlot + i) % SPLATTER_POOL_SIZE];
        if (!s.kind.empty()) out.push_back({s.cellX, s.cellY, s.kind});
    }
    return out;
}

std::vector<std::string> SplatterSpy::kinds() {
    std::vector<std::string> out;
    for (const Stamp& s : stamped())
        out.push_back(s.kind);
    return out;
}

std::vector<std::string> SplatterSpy::kindsOn(int cellX, int cellY) {
    std::vector<std::string> out;
    for (const Stamp& s : stamped())
        if (s.cellX == cellX && s.cellY == cellY) out.push_back(s.kind);
    return out;
}
