#include "core/Util.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iostream>
#include <sstream>

#include "core/Globals.h"
#include "platform/Process.h"

std::string Util::padNumber(int n, int digits) {
    std::ostringstream out;
    out << n;
    std::string s = out.str();
    if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<size_t>(digits) - s.size(), '0');
    return s;
}

namespace {
// Crossing point of the two infinite lines; false when they are parallel or degenerate.
bool crossing(const Segment& a, const Segment& b, float& px, float& py) {
    float d = (a.x1 - a.x2) * (b.y1 - b.y2) - (a.y1 - a.y2) * (b.x1 - b.x2);
    if (d == 0.0f) return false;
    float p = a.x1 * a.y2 - a.y1 * a.x2;
    float q = b.x1 * b.y2 - b.y1 * b.x2;
    px = (p * (b.x1 - b.x2) - (a.x1 - a.x2) * q) / d;
    py = (p * (b.y1 - b.y2) - (a.y1 - a.y2) * q) / d;
    auto within = [](float v, float e1, float e2) { return v >= std::min(e1, e2) && v <= std::max(e1, e2); };
    return within(px, a.x1, a.x2) && within(px, b.x1, b.x2) && within(py, a.y1, a.y2) &&
           within(py, b.y1, b.y2);
}
} // namespace

bool Util::segmentsCross(Segment a, Segment b) {
    float px, py;
    return crossing(a, b, px, py);
}

Point2 Util::segmentIntersection(Segment a, Segment b) {
    float px, py;
    if (crossing(a, b, px, py)) return Point2{px, py};
    return Point2{0.0f, 0.0f};
}

std::string Util::trim(const std::string& s) {
    size_t first = 0;
    while (first < s.size() && std::isspace(static_cast<unsigned char>(s[first])))
        ++first;
    size_t last = s.size();
    while (last > first && std::isspace(static_cast<unsigned char>(s[last - 1])))
        --last;
    return s.substr(first, last - first);
}

void Util::openWebPage(const std::string& url) {
    // The page opens in the desktop's browser through its URL opener, with the address as its
    // one argument and no shell in between. The working directory stays the data folder.
    if (!openUrl(url)) std::cout << "could not open web page: " << url << "\n";
}

bool isSafeDataName(const std::string& name, bool allowFolders) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    if (name.find("..") != std::string::npos) return false;
    if (!allowFolders && name.find_first_of("/\\:") != std::string::npos) return false;
    return true;
}

void normalizeVector(float* v) {
    float len = std::sqrt(v[0] * v[0] + v[1] * v[1]);
    if (len != 0.0f) {
        v[0] /= len;
        v[1] /= len;
    }
}
