/*
 * Builds a complete TrueType file in memory from pixel glyphs. inkBoxes merges each glyph's ink
 * rows into rectangles, and outlineOf turns each rectangle into one four-point contour of a glyf
 * record. buildTrueType gathers those records with each glyph's advance and the font-wide
 * extremes, then writes the head, hhea, maxp, cmap, post, OS/2 and name tables. Bytes is the
 * big-endian writer behind every table. The table directory, the per-table checksums and the head
 * checksum adjustment come last, because they depend on the finished tables.
 */
#include "PixelFont.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace pixelfont {

int Glyph::advance() const {
    // Width is taken from the first row only, since all rows are meant to be equally wide, and a
    // glyph with no rows still advances one pixel. Example: rows 5 wide give an advance of 6.
    return (rows.empty() ? 0 : static_cast<int>(rows[0].size())) + 1;
}

namespace {

// Font units per grid square. Every pixel coordinate and pixel metric is multiplied by this, so
// units per em is pixelsPerEm times 100.
constexpr int UNITS_PER_PIXEL = 100;

// A big-endian byte buffer.
struct Bytes {
    std::vector<unsigned char> b;
    void u8(unsigned v) { b.push_back(static_cast<unsigned char>(v)); }
    void u16(unsigned v) {
        u8(v >> 8 & 255);
        u8(v & 255);
    }
    // Narrows through int16_t so negative values come out in two's complement, e.g. -100 is
    // written as 0xFF9C.
    void i16(int v) { u16(static_cast<unsigned>(static_cast<uint16_t>(static_cast<int16_t>(v)))); }
    void u32(uint32_t v) {
        u16(v >> 16);
        u16(v & 0xFFFF);
    }
    void zeros(size_t n) { b.insert(b.end(), n, 0); }
    // Pads with zero bytes up to the next multiple of four and does nothing when already aligned.
    void pad4() {
        while (b.size() % 4)
            u8(0);
    }
    void append(const std::vector<unsigned char>& other) { b.insert(b.end(), other.begin(), other.end()); }
    // Overwrites four already-written bytes, most significant first; at + 4 must not exceed the
    // buffer size.
    void put32(size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k)
            b[at + k] = static_cast<unsigned char>(v >> (24 - 8 * k) & 255);
    }
};

// Sums the data as big-endian 32-bit words, wrapping modulo 2^32, with a short final word padded
// by zero bytes. This is the TrueType table checksum.
uint32_t checksum(const std::vector<unsigned char>& data) {
    uint32_t sum = 0;
    for (size_t i = 0; i < data.size(); i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k)
            word = word << 8 | (i + k < data.size() ? data[i + k] : 0);
        sum += word;
    }
    return sum;
}

// An ink rectangle in font units, y up.
struct Box {
    int x0, y0, x1, y1;
};

// The glyph's ink as rectangles: runs of ink in a row, joined with the identical runs of the rows
// below them.
std::vector<Box> inkBoxes(const Glyph& g) {
    // A run still open after row r spans rows [rowTop, r + 1). It is extended only when a run with
    // exactly the same columns appears in the next row.
    struct Run {
        int x0, x1, rowTop, rowBottom; // columns [x0, x1), rows [rowTop, rowBottom)
    };
    std::vector<Run> done, open;
    for (int r = 0; r < static_cast<int>(g.rows.size()); ++r) {
        std::vector<Run> row;
        const std::string& s = g.rows[r];
        for (int x = 0; x < static_cast<int>(s.size());) {
            if (s[x] != '#') {
                ++x;
                continue;
            }
            int start = x;
            while (x < static_cast<int>(s.size()) && s[x] == '#')
                ++x;
            row.push_back({start, x, r, r + 1});
        }
        std::vector<Run> next;
        // Example with rows "##.", "##.", ".#.": the run [0,2) from row 0 is extended through row
        // 1. Row 2's run [1,2) matches nothing, so it opens fresh, and [0,2) over rows [0,2) moves
        // to done. Erasing each match leaves in open exactly the runs that ended above this row.
        for (Run& run : row) {
            auto same = std::find_if(open.begin(), open.end(),
                                     [&](const Run& o) { return o.x0 == run.x0 && o.x1 == run.x1; });
            if (same != open.end()) {
                same->rowBottom = r + 1;
                next.push_back(*same);
                open.erase(same);
            } else {
                next.push_back(run);
            }
        }
        // Open runs not continued in this row are finished here.
        done.insert(done.end(), open.begin(), open.end());
        open = next;
    }
    // Runs still open after the last row reach the bottom of the glyph.
    done.insert(done.end(), open.begin(), open.end());
    std::vector<Box> boxes;
    // Rows count down from the glyph's top, so y = (top - row) * 100. With top 3, a run over rows
    // [0,2) spans y 100 to 300, and rows past top give negative y below the baseline.
    for (const Run& run : done)
        boxes.push_back({run.x0 * UNITS_PER_PIXEL, (g.top - run.rowBottom) * UNITS_PER_PIXEL,
                         run.x1 * UNITS_PER_PIXEL, (g.top - run.rowTop) * UNITS_PER_PIXEL});
    return boxes;
}

struct Outline {
    std::vector<unsigned char> data; // the glyf record, empty for a glyph without ink
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    int points = 0, contours = 0;
};

// One glyf record: each box a clockwise contour of four on-curve points.
Outline outlineOf(const Glyph& g) {
    Outline o;
    std::vector<Box> boxes = inkBoxes(g);
    // A glyph without ink keeps an empty record and an all-zero box, which becomes a zero-length
    // loca entry.
    if (boxes.empty()) return o;
    // Sentinels that any real box replaces; they are only reached when there is at least one box.
    o.xMin = o.yMin = 1 << 30;
    o.xMax = o.yMax = -(1 << 30);
    for (const Box& b : boxes) {
        o.xMin = std::min(o.xMin, b.x0);
        o.yMin = std::min(o.yMin, b.y0);
        o.xMax = std::max(o.xMax, b.x1);
        o.yMax = std::max(o.yMax, b.y1);
    }
    o.contours = static_cast<int>(boxes.size());
    o.points = o.contours * 4;
    Bytes out;
    out.i16(o.contours);
    out.i16(o.xMin);
    out.i16(o.yMin);
    out.i16(o.xMax);
    out.i16(o.yMax);
    // Each contour has four points, so contour c ends at point index 4c + 3.
    for (int c = 0; c < o.contours; ++c)
        out.u16(c * 4 + 3);
    out.u16(0); // no instructions
    for (int p = 0; p < o.points; ++p)
        out.u8(1); // on the curve; both coordinates as 16-bit deltas
    std::vector<int> xs, ys;
    for (const Box& b : boxes) {
        // Bottom-left, top-left, top-right, bottom-right: with y up this walks the box clockwise,
        // the winding TrueType uses for filled contours.
        const int px[4] = {b.x0, b.x0, b.x1, b.x1};
        const int py[4] = {b.y0, b.y1, b.y1, b.y0};
        xs.insert(xs.end(), px, px + 4);
        ys.insert(ys.end(), py, py + 4);
    }
    // Coordinates are stored as deltas from the previous point across all contours, starting from
    // 0. All x deltas come first, then all y deltas.
    int last = 0;
    for (int x : xs) {
        out.i16(x - last);
        last = x;
    }
    last = 0;
    for (int y : ys) {
        out.i16(y - last);
        last = y;
    }
    // Pads the record so every glyf offset stored in loca stays a multiple of four.
    out.pad4();
    o.data = out.b;
    return o;
}

std::vector<unsigned char> nameTable(const std::string& family) {
    // The four strings pair with name IDs 1, 2, 4 and 6: family, subfamily, full name and
    // PostScript name.
    const std::string strings[] = {family, "Regular", family + " Regular", family + "-Regular"};
    const int ids[] = {1, 2, 4, 6};
    Bytes t;
    // Format 0 with four records. The strings start after the 6-byte header and four 12-byte
    // records, at byte 54.
    t.u16(0);
    t.u16(4);
    t.u16(6 + 4 * 12);
    Bytes text;
    for (int k = 0; k < 4; ++k) {
        t.u16(3);      // Windows
        t.u16(1);      // Unicode BMP
        t.u16(0x409);  // English
        t.u16(ids[k]); // name id
        // Length in bytes of the UTF-16BE text, two per character. Each byte is widened to one
        // code unit, so only ASCII names come out as written.
        t.u16(static_cast<unsigned>(strings[k].size() * 2));
        // The offset is relative to the start of the string storage.
        t.u16(static_cast<unsigned>(text.b.size()));
        for (char ch : strings[k])
            text.u16(static_cast<unsigned char>(ch));
    }
    t.append(text.b);
    return t.b;
}

} // namespace

std::vector<unsigned char> buildTrueType(const std::vector<Glyph>& glyphs, const Glyph& missing,
                                         const Metrics& m) {
    // Glyph 0 shows a missing character, glyph 1 is the space, then the glyphs in their order.
    std::vector<Glyph> all{missing, Glyph{' ', 0, {std::string(m.spaceAdvance - 1, '.')}}};
    // The space is a row of spaceAdvance - 1 blank pixels, and advance() adds the one pixel back:
    // spaceAdvance 4 gives an advance of 400 units.
    all.insert(all.end(), glyphs.begin(), glyphs.end());
    const int count = static_cast<int>(all.size());
    std::map<unsigned char, int> glyphOf;
    // Glyph 0 stays unmapped, so every character without an entry falls to it. emplace keeps the
    // first index for a character: the space at index 1 wins over any ' ' in glyphs, and a
    // repeated character keeps its earliest glyph. The map is ordered by character, which the cmap
    // segments rely on.
    for (int i = 1; i < count; ++i)
        glyphOf.emplace(static_cast<unsigned char>(all[i].ch), i);

    std::vector<Outline> outlines;
    Bytes glyf, loca, hmtx;
    int maxPoints = 0, maxContours = 0, maxAdvance = 0;
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0, minRight = 1 << 30;
    long advanceSum = 0;
    for (const Glyph& g : all) {
        Outline o = outlineOf(g);
        // One loca entry per glyph, the offset where its record starts. An inkless glyph adds no
        // bytes, so its entry equals the next one.
        loca.u32(static_cast<uint32_t>(glyf.b.size()));
        glyf.append(o.data);
        int advance = g.advance() * UNITS_PER_PIXEL;
        hmtx.u16(static_cast<unsigned>(advance));
        // The left side bearing is the outline's xMin, which is 0 for an empty glyph.
        hmtx.i16(o.xMin);
        maxPoints = std::max(maxPoints, o.points);
        maxContours = std::max(maxContours, o.contours);
        maxAdvance = std::max(maxAdvance, advance);
        advanceSum += advance;
        // Inkless glyphs stay out of the font box and the right-bearing minimum. The box starts at
        // 0, so it always contains the origin.
        if (!o.data.empty()) {
            xMin = std::min(xMin, o.xMin);
            yMin = std::min(yMin, o.yMin);
            xMax = std::max(xMax, o.xMax);
            yMax = std::max(yMax, o.yMax);
            minRight = std::min(minRight, advance - o.xMax);
        }
    }
    // The closing entry gives the last glyph's length, so loca has count + 1 entries.
    loca.u32(static_cast<uint32_t>(glyf.b.size()));

    // Example: 8 pixels per em gives 800 units per em, so at 8 px one 100-unit square is exactly
    // one pixel.
    const int upem = m.pixelsPerEm * UNITS_PER_PIXEL;
    const int ascent = m.ascent * UNITS_PER_PIXEL, descent = m.descent * UNITS_PER_PIXEL;
    const int lineGap = m.lineGap * UNITS_PER_PIXEL;

    Bytes head;
    // Table version and font revision, both 1.0 in 16.16 fixed point.
    head.u32(0x00010000);
    head.u32(0x00010000);
    head.u32(0); // checksum adjustment, set last
    head.u32(0x5F0F3CF5);
    head.u16(0x000B); // baseline at y 0, left side bearing at x 0, whole-pixel sizes
    head.u16(static_cast<unsigned>(upem));
    head.zeros(16); // created and modified: none, so the file is the same on every run
    head.i16(xMin);
    head.i16(yMin);
    head.i16(xMax);
    head.i16(yMax);
    // macStyle 0, then the smallest readable size set to the size the grid was drawn for.
    head.u16(0);
    head.u16(static_cast<unsigned>(m.pixelsPerEm));
    // Font direction hint 2, then the loca format and glyph data format 0.
    head.i16(2);
    head.i16(1); // long offsets in loca
    head.i16(0);

    Bytes hhea;
    hhea.u32(0x00010000);
    hhea.i16(ascent);
    // hhea stores the descender as a negative y, while Metrics keeps it as a positive distance.
    hhea.i16(-descent);
    hhea.i16(lineGap);
    hhea.u16(static_cast<unsigned>(maxAdvance));
    // The minimum left bearing is written as 0, not derived. It is followed by the right-bearing
    // minimum, the extent, an upright caret (rise 1, run 0), the caret offset and the reserved
    // fields.
    hhea.i16(0);
    hhea.i16(minRight);
    hhea.i16(xMax);
    hhea.i16(1);
    hhea.i16(0);
    hhea.i16(0);
    hhea.zeros(8);
    hhea.i16(0);
    // Equals the glyph count because hmtx holds a full advance and bearing pair for every glyph.
    hhea.u16(static_cast<unsigned>(count));

    Bytes maxp;
    // maxp version 1.0: the glyph count and the largest simple outline, no composites, two zones.
    maxp.u32(0x00010000);
    maxp.u16(static_cast<unsigned>(count));
    maxp.u16(static_cast<unsigned>(maxPoints));
    maxp.u16(static_cast<unsigned>(maxContours));
    maxp.u16(0);
    maxp.u16(0);
    maxp.u16(2);
    maxp.zeros(18);

    // One cmap segment per character, then the closing segment.
    Bytes cmap;
    // Example: 40 mapped characters give 41 segments, so power becomes 32 and log2 5. That makes
    // searchRange 64, entrySelector 5 and rangeShift 18.
    const int segments = static_cast<int>(glyphOf.size()) + 1;
    int power = 1, log2 = 0;
    while (power * 2 <= segments) {
        power *= 2;
        ++log2;
    }
    // cmap header: version 0 and one subtable for platform 3 encoding 1, found 12 bytes in, right
    // after this header and its record.
    cmap.u16(0);
    cmap.u16(1);
    cmap.u16(3);
    cmap.u16(1);
    cmap.u32(12);
    cmap.u16(4);
    // Format 4 length: 16 fixed bytes (14 of header plus the reserved pad) and four arrays of two
    // bytes per segment.
    cmap.u16(static_cast<unsigned>(16 + segments * 8));
    cmap.u16(0);
    cmap.u16(static_cast<unsigned>(segments * 2));
    cmap.u16(static_cast<unsigned>(power * 2));
    cmap.u16(static_cast<unsigned>(log2));
    cmap.u16(static_cast<unsigned>(segments * 2 - power * 2));
    // End codes, then the closing 0xFFFF and the reserved pad. The start codes repeat the same
    // characters because each segment holds one character.
    for (const auto& [ch, id] : glyphOf)
        cmap.u16(ch);
    cmap.u16(0xFFFF);
    cmap.u16(0);
    for (const auto& [ch, id] : glyphOf)
        cmap.u16(ch);
    cmap.u16(0xFFFF);
    // idDelta maps a character to its glyph modulo 65536. For 'A' (65) on glyph 2 it stores 2 - 65
    // = 0xFFC1, and 65 + 0xFFC1 wraps to 2.
    for (const auto& [ch, id] : glyphOf)
        cmap.i16((id - ch) & 0xFFFF);
    // The closing segment's delta of 1 sends 0xFFFF to glyph 0. Every idRangeOffset is 0, so only
    // the deltas are used.
    cmap.u16(1);
    for (int k = 0; k < segments; ++k)
        cmap.u16(0);

    Bytes post;
    // post version 3.0 stores no glyph names. It has italic angle 0 and an underline one pixel
    // below the baseline, one pixel thick; the rest is zero.
    post.u32(0x00030000);
    post.u32(0);
    post.i16(-UNITS_PER_PIXEL);
    post.i16(UNITS_PER_PIXEL);
    post.zeros(20);

    Bytes os2;
    os2.u16(4);
    // Average advance over every glyph, the missing glyph and the space included.
    os2.i16(static_cast<int>(advanceSum / count));
    // Weight class 400 and width class 5, then fsType 0.
    os2.u16(400);
    os2.u16(5);
    os2.u16(0);
    for (int k = 0; k < 8; ++k)
        os2.i16(upem / 2);        // sub- and superscript sizes and offsets
    os2.i16(UNITS_PER_PIXEL);     // strike-out size
    os2.i16(3 * UNITS_PER_PIXEL); // and position
    os2.i16(0);
    os2.zeros(10); // panose
    os2.u32(1);    // Basic Latin
    os2.zeros(12);
    for (char c : std::string("MRVN"))
        os2.u8(static_cast<unsigned char>(c));
    os2.u16(0x00C0); // regular, use the typographic metrics
    // First and last mapped characters. The map always holds at least the space, so begin and
    // rbegin are valid.
    os2.u16(glyphOf.begin()->first);
    os2.u16(glyphOf.rbegin()->first);
    os2.i16(ascent);
    os2.i16(-descent);
    os2.i16(lineGap);
    // Win ascent and descent are unsigned distances, unlike the signed typographic values above
    // them.
    os2.u16(static_cast<unsigned>(ascent));
    os2.u16(static_cast<unsigned>(descent));
    os2.u32(1);
    os2.u32(0);
    // x-height and cap height are fixed at 5 and 7 pixels, not measured from the glyphs. They are
    // followed by default character 0 (the missing glyph), break character ' ' and max context 1.
    os2.i16(5 * UNITS_PER_PIXEL);
    os2.i16(7 * UNITS_PER_PIXEL);
    os2.u16(0);
    os2.u16(' ');
    os2.u16(1);

    struct Table {
        const char* tag;
        std::vector<unsigned char> data;
    };
    // Tables are listed in ascending tag byte order, uppercase before lowercase, which the
    // directory's binary search expects.
    std::vector<Table> tables = {{"OS/2", os2.b},  {"cmap", cmap.b}, {"glyf", glyf.b},
                                 {"head", head.b}, {"hhea", hhea.b}, {"hmtx", hmtx.b},
                                 {"loca", loca.b}, {"maxp", maxp.b}, {"name", nameTable(m.family)},
                                 {"post", post.b}};
    const int n = static_cast<int>(tables.size());
    // With 10 tables, tp is 8 and tlog 3, giving searchRange 128 and rangeShift 32.
    int tp = 1, tlog = 0;
    while (tp * 2 <= n) {
        tp *= 2;
        ++tlog;
    }
    Bytes font;
    font.u32(0x00010000);
    font.u16(static_cast<unsigned>(n));
    font.u16(static_cast<unsigned>(tp * 16));
    font.u16(static_cast<unsigned>(tlog));
    font.u16(static_cast<unsigned>(n * 16 - tp * 16));
    // Table data starts after the 12-byte header and 16 bytes per directory entry. Each recorded
    // length is unpadded, while the offset advances by the padded size, matching pad4 below.
    size_t offset = 12 + 16 * tables.size();
    size_t headAt = 0;
    for (const Table& t : tables) {
        for (int k = 0; k < 4; ++k)
            font.u8(static_cast<unsigned char>(t.tag[k]));
        font.u32(checksum(t.data));
        font.u32(static_cast<uint32_t>(offset));
        font.u32(static_cast<uint32_t>(t.data.size()));
        // Remembers where head lands so its checksum adjustment can be patched once the whole file
        // exists.
        if (std::string(t.tag) == "head") headAt = offset;
        offset += (t.data.size() + 3) / 4 * 4;
    }
    for (const Table& t : tables) {
        font.append(t.data);
        font.pad4();
    }
    // The whole-file sum is taken while checksumAdjustment is still 0, as was head's directory
    // checksum. Storing the constant minus that sum makes the file's total come out as the
    // constant.
    font.put32(headAt + 8, 0xB1B0AFBAu - checksum(font.b));
    return font.b;
}

} // namespace pixelfont
