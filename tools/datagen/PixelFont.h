#pragma once
// A TrueType font written from pixel glyphs: every ink pixel becomes a square of the em's grid,
// so at the size the grid was drawn for (and at whole multiples of it) FreeType renders the
// glyphs pixel for pixel, without blurred edges.
#include <string>
#include <vector>

namespace pixelfont {

// One character: its picture as rows of '#' (ink) and '.' (none), the first row `top` pixels
// above the baseline (rows below the baseline hang under it), all rows as wide as the glyph.
struct Glyph {
    char ch;
    int top;                       // height of the first row above the baseline, in pixels
    std::vector<std::string> rows; // top to bottom
    int advance() const;           // glyph width plus one pixel of spacing
};

// The font's vertical layout in pixels.
struct Metrics {
    int pixelsPerEm;    // the size at which one grid square is one pixel
    int ascent;         // from the line's top to the baseline
    int descent;        // from the baseline to the line's bottom
    int lineGap;        // extra space between lines
    int spaceAdvance;   // the advance of ' '
    std::string family; // the font's name
};

// The bytes of a TrueType file mapping every glyph's character (and ' '); characters without
// a glyph show `missing`. Deterministic: no time stamps.
std::vector<unsigned char> buildTrueType(const std::vector<Glyph>& glyphs, const Glyph& missing,
                                         const Metrics& m);

} // namespace pixelfont
