/*
 * Paints small 32 by 32 pixel character sprites into RGBA canvases and saves them as images. Shape
 * helpers fill pixels whose centres fall inside a capsule, oval or quad, with optional rim
 * shading. Canvas methods composite layers with optional contour darkening, add one-pixel
 * outlines, mirror and rotate. A Painter draws arms, legs, hips, torso and head from a Look, a
 * Build of body proportions and a Pose of hand, foot and head positions, and drawFigure stacks
 * those layers back to front, adding objects from drawHeld. Poses come from standPose, walkPose or
 * holdPose, and fallingOf, corpseOf and dyingFrame turn an upright sprite into death frames.
 */
#include "CharacterArt.h"

#include <algorithm>
#include <cmath>

#include "Art.h"

namespace {
// Converts degrees to radians in polar and Canvas::rotated.
const float kPi = 3.14159265f;

// Keeps a colour channel in 0..255 so tone and mix can overshoot freely; rgbc(300, -5, 40) gives
// (255, 0, 40).
int clamp255(int v) {
    return std::clamp(v, 0, 255);
}

// Fills the pixels whose centres lie inside a shape; shaded shapes get a lit upper-left rim and a
// dark lower-right rim.
template <class Inside>
void fillShape(Canvas& c, float x0, float y0, float x1, float y1, Inside in, Rgba col, bool shaded,
               int dark = -34, int light = 26) {
    // The scanned box grows by one pixel on each side because the loop tests pixel centres (x +
    // 0.5); a left edge at 3.2 floors to 3, and column 2 is scanned as well.
    int ix0 = static_cast<int>(std::floor(x0)) - 1, iy0 = static_cast<int>(std::floor(y0)) - 1;
    int ix1 = static_cast<int>(std::ceil(x1)) + 1, iy1 = static_cast<int>(std::ceil(y1)) + 1;
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            float cx = x + 0.5f, cy = y + 0.5f;
            if (!in(cx, cy)) continue;
            Rgba k = col;
            if (shaded) {
                // Rim shading probes a point 0.9 pixel away diagonally: if the point down and to
                // the right leaves the shape, the pixel is on the lower-right edge and is
                // darkened. The light test runs only when that fails, so on shapes under two
                // pixels thick the dark rim wins.
                if (!in(cx + 0.9f, cy + 0.9f))
                    k = tone(col, dark);
                else if (!in(cx - 0.9f, cy - 0.9f))
                    k = tone(col, light);
            }
            // Canvas::set drops pixels outside the canvas, so shapes may hang over its edges.
            c.set(x, y, k);
        }
}

// Distance from a point to segment a–b. The point is projected onto the line and the parameter t
// is clamped to 0..1, which rounds the ends. A zero-length segment falls back to the distance from
// a. Capsule fills compare this with their radius.
float segDist(float px, float py, V2 a, V2 b) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    float ex = a.x + t * dx - px, ey = a.y + t * dy - py;
    return std::sqrt(ex * ex + ey * ey);
}

// Two-bone reach from `root` to `target`; the joint goes to the side that `prefer` scores higher.
V2 joint(V2 root, V2 target, float l1, float l2, V2 prefer) {
    V2 d = target - root;
    float dist = std::sqrt(d.x * d.x + d.y * d.y);
    // A target on top of the root has no direction, so the joint goes straight below the root,
    // since y grows downward on the canvas.
    if (dist < 0.001f) return root + V2{0, l1};
    // Reach stays just inside both circle-intersection limits so the two bones can meet. A target
    // farther than l1 + l2 is treated as at full stretch, and one nearer than |l1 − l2| as at the
    // tightest fold, while u keeps the real direction.
    float reach = std::min(dist, l1 + l2 - 0.01f);
    reach = std::max(reach, std::fabs(l1 - l2) + 0.01f);
    // a is the distance from root along the root–target line to the foot of the joint's
    // perpendicular, and hgt is the joint's height off that line. Example: l1 = l2 = 5 with reach
    // 6 gives a = 36 / 12 = 3 and hgt = 4.
    float a = (l1 * l1 - l2 * l2 + reach * reach) / (2 * reach);
    float hgt = std::sqrt(std::max(0.0f, l1 * l1 - a * a));
    V2 u = d * (1.0f / dist);
    V2 base = root + u * a;
    V2 n{-u.y, u.x};
    V2 j1 = base + n * hgt, j2 = base - n * hgt;
    // Both candidates share base, so comparing their absolute dot products with prefer amounts to
    // comparing which offset points more along prefer. Ties go to j1.
    float s1 = j1.x * prefer.x + j1.y * prefer.y, s2 = j2.x * prefer.x + j2.y * prefer.y;
    return s1 >= s2 ? j1 : j2;
}

// End point of a limb that cannot stretch past its length.
V2 reachable(V2 root, V2 target, float len) {
    V2 d = target - root;
    float dist = std::sqrt(d.x * d.x + d.y * d.y);
    // Targets within len, or on the root, come back unchanged; farther ones are pulled back along
    // the same direction, so root (0,0), target (10,0) and len 6 give (6,0).
    if (dist <= len || dist < 0.001f) return target;
    return root + d * (len / dist);
}

// Combines a base seed with a small tag, so different layers of one figure get different random
// streams derived from the same seed.
uint32_t mixSeed(uint32_t a, uint32_t b) {
    return a * 2654435761u ^ (b + 0x9e3779b9u + (a << 6) + (a >> 2));
}

// Rips and stains clothes: random pixels of the layer turn to skin, shadow or blood, and the lower
// edges lose pixels.
void tatter(Canvas& layer, Rgba skin, uint32_t seed, int holes) {
    ArtRandom rng(seed);
    std::vector<int> spots;
    // Only opaque pixels are candidates, so damage stays on the cloth. An empty layer returns
    // before any index is drawn from an empty list.
    for (int i = 0; i < layer.w * layer.h; ++i)
        if (layer.px[i].a) spots.push_back(i);
    if (spots.empty()) return;
    for (int n = 0; n < holes; ++n) {
        // Each hole is picked independently, so a spot can be hit more than once and holes is an
        // upper bound on the pixels changed.
        int i = spots[rng.range(0, static_cast<int>(spots.size()) - 1)];
        int pick = rng.range(0, 5);
        // A pick below 3 shows skin through, 3 or 4 gives a darker fold of the same cloth, and any
        // other value gives a blood stain.
        Rgba k = pick < 3 ? skin : pick < 5 ? tone(layer.px[i], -45) : rgbc(120, 18, 20);
        layer.px[i] = k;
    }
    // Fraying starts at the second-to-last row, which keeps y + 1 on the canvas, and moves upward.
    // A pixel with cloth above and nothing below may be cleared, and because the row above is
    // visited next, a cleared pixel can expose it in turn, so a notch can climb several pixels.
    for (int y = layer.h - 2; y >= 0; --y)
        for (int x = 0; x < layer.w; ++x)
            if (layer.opaque(x, y) && !layer.opaque(x, y + 1) && layer.opaque(x, y - 1) &&
                rng.range(0, 3) == 0)
                layer.set(x, y, kClear);
}
} // namespace

// Fully transparent. over, outline, opaqueCount and saveCanvas treat any alpha of 0 as empty.
const Rgba kClear{0, 0, 0, 0};
// Dark outline colour that drawFigure and drawPiece pass to Canvas::outline.
const Rgba kInk{22, 18, 26, 255};

// Builds an opaque colour from channels clamped to 0..255, so callers can pass unchecked
// arithmetic.
Rgba rgbc(int r, int g, int b) {
    return Rgba{static_cast<uint8_t>(clamp255(r)), static_cast<uint8_t>(clamp255(g)),
                static_cast<uint8_t>(clamp255(b)), 255};
}

// Shifts all three channels by the same amount but keeps the original alpha, so toning a clear
// pixel leaves it clear; (250, 100, 10) toned by +26 gives (255, 126, 36).
Rgba tone(Rgba c, int amount) {
    Rgba o = rgbc(c.r + amount, c.g + amount, c.b + amount);
    o.a = c.a;
    return o;
}

// Linear blend where t = 0 gives a and t = 1 gives b. The result is opaque whatever the inputs'
// alpha, and t outside 0..1 extrapolates with the channels clamped.
Rgba mix(Rgba a, Rgba b, float t) {
    return rgbc(static_cast<int>(a.r + (b.r - a.r) * t), static_cast<int>(a.g + (b.g - a.g) * t),
                static_cast<int>(a.b + (b.b - a.b) * t));
}

// Angles are in degrees, and with y pointing down on the canvas positive angles turn clockwise on
// screen; polar(90, 3) is (0, 3), straight down.
V2 polar(float degrees, float length) {
    float r = degrees * kPi / 180.0f;
    return {std::cos(r) * length, std::sin(r) * length};
}

V2 lerp(V2 a, V2 b, float t) {
    return a + (b - a) * t;
}

// ---- Canvas ---------------------------------------------------------------------------------

Canvas::Canvas(int width, int height) : w(width), h(height), px(static_cast<size_t>(width * height)) {}

// Writes outside the canvas are dropped, which lets every drawing routine run past the edges.
void Canvas::set(int x, int y, Rgba c) {
    if (inside(x, y)) px[y * w + x] = c;
}

// Recolours only pixels that already have colour, so small details such as eyes, collars or badges
// cannot spill past a layer's silhouette.
void Canvas::setIfOpaque(int x, int y, Rgba c) {
    if (opaque(x, y)) px[y * w + x] = c;
}

// Thin capsules, with a radius under 1.6, use gentler rim tones (-16/+14 instead of -34/+26) so
// straps and thin limbs do not turn into two-tone stripes.
void Canvas::capsule(V2 a, V2 b, float r, Rgba c, bool shaded) {
    fillShape(
        *this, std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r,
        [&](float x, float y) { return segDist(x, y, a, b) <= r; }, c, shaded, r < 1.6f ? -16 : -34,
        r < 1.6f ? 14 : 26);
}

void Canvas::oval(V2 c, float rx, float ry, Rgba col, bool shaded) {
    // A zero or negative radius draws nothing, which also keeps the inside test from dividing by
    // zero.
    if (rx <= 0 || ry <= 0) return;
    fillShape(
        *this, c.x - rx, c.y - ry, c.x + rx, c.y + ry,
        [&](float x, float y) {
            float dx = (x - c.x) / rx, dy = (y - c.y) / ry;
            return dx * dx + dy * dy <= 1.0f;
        },
        col, shaded);
}

void Canvas::quad(V2 a, V2 b, V2 c, V2 d, Rgba col, bool shaded) {
    V2 p[4] = {a, b, c, d};
    float x0 = a.x, x1 = a.x, y0 = a.y, y1 = a.y;
    for (const V2& v : p) {
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    fillShape(
        *this, x0, y0, x1, y1,
        [&](float x, float y) {
            // A point counts as inside when the edge cross products never take both signs, so a
            // convex quad works in either winding order; the 1e-4 tolerance treats points on an
            // edge as inside.
            bool neg = false, pos = false;
            for (int i = 0; i < 4; ++i) {
                V2 e = p[(i + 1) % 4] - p[i];
                float cr = e.x * (y - p[i].y) - e.y * (x - p[i].x);
                if (cr < -1e-4f) neg = true;
                if (cr > 1e-4f) pos = true;
            }
            return !(neg && pos);
        },
        col, shaded);
}

void Canvas::box(float x0, float y0, float x1, float y1, Rgba c, bool shaded) {
    // Axis-aligned rectangle from its corner coordinates, drawn as a quad.
    quad({x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, c, shaded);
}

void Canvas::segment(V2 a, V2 b, Rgba c) {
    // Bresenham line between the floored endpoints. Both end pixels are drawn, and a zero-length
    // segment sets a single pixel.
    int x1 = static_cast<int>(std::floor(a.x)), y1 = static_cast<int>(std::floor(a.y));
    int x2 = static_cast<int>(std::floor(b.x)), y2 = static_cast<int>(std::floor(b.y));
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    while (true) {
        set(x1, y1, c);
        if (x1 == x2 && y1 == y2) break;
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, x1 += sx;
        if (e2 <= dx) err += dx, y1 += sy;
    }
}

// Composites src at offset (dx, dy), and each opaque source pixel replaces the destination. mirror
// reads source columns right to left, which flips the layer within its own width. A non-zero
// contour also tones destination pixels that already have colour under a clear source pixel next
// to an opaque one. That draws a darkened rim of the layer onto whatever it overlaps; contour -40
// darkens the far leg just around the near leg.
void Canvas::over(const Canvas& src, int dx, int dy, bool mirror, int contour) {
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            int sx = mirror ? src.w - 1 - x : x;
            Rgba s = src.px[y * src.w + sx];
            if (s.a) {
                set(x + dx, y + dy, s);
                continue;
            }
            if (!contour) continue;
            // Neighbours are tested at the source column sx, so the rim follows the mirrored shape
            // as well.
            bool edge = src.opaque(sx + 1, y) || src.opaque(sx - 1, y) || src.opaque(sx, y + 1) ||
                        src.opaque(sx, y - 1);
            if (edge && opaque(x + dx, y + dy)) set(x + dx, y + dy, tone(at(x + dx, y + dy), contour));
        }
}

void Canvas::outline(Rgba c) {
    // Neighbours are read from a snapshot. Reading px directly would let each new outline pixel
    // count as opaque for the next one and flood the canvas in a single pass.
    std::vector<Rgba> copy = px;
    auto was = [&](int x, int y) { return inside(x, y) && copy[y * w + x].a != 0; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!was(x, y) && (was(x + 1, y) || was(x - 1, y) || was(x, y + 1) || was(x, y - 1)))
                px[y * w + x] = c;
}

int Canvas::opaqueCount() const {
    int n = 0;
    for (const Rgba& p : px)
        n += p.a != 0;
    return n;
}

// Horizontal flip, made by compositing the canvas onto a blank one of the same size.
Canvas Canvas::mirrored() const {
    Canvas m(w, h);
    m.over(*this, 0, 0, true);
    return m;
}

// Inverse mapping: each output pixel centre has shift and pivot removed, is turned by minus
// degrees and sampled by nearest neighbour. The content therefore appears turned by +degrees about
// pivot, clockwise on screen, then moved by shift, with no gaps. Samples landing outside the
// source stay clear.
Canvas Canvas::rotated(float degrees, V2 pivot, V2 shift) const {
    Canvas out(w, h);
    float r = degrees * kPi / 180.0f, cs = std::cos(r), sn = std::sin(r);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float dx = x + 0.5f - shift.x - pivot.x, dy = y + 0.5f - shift.y - pivot.y;
            float sx = cs * dx + sn * dy + pivot.x, sy = -sn * dx + cs * dy + pivot.y;
            int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
            if (inside(ix, iy)) out.px[y * w + x] = px[iy * w + ix];
        }
    return out;
}

// Copies the canvas into a new Allegro bitmap and saves it under name through saveImage. Returns
// false if the bitmap cannot be created or locked, and otherwise returns saveImage's result.
bool saveCanvas(const DataContext& ctx, const std::string& name, const Canvas& c) {
    ALLEGRO_BITMAP* bmp = newCanvas(c.w, c.h);
    if (!bmp) return false;
    // Locked write-only in a fixed four-byte-per-pixel format so rows can be filled byte by byte.
    // Rows are addressed through pitch, which need not equal w * 4.
    ALLEGRO_LOCKED_REGION* lr = al_lock_bitmap(bmp, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_WRITEONLY);
    if (!lr) {
        al_destroy_bitmap(bmp);
        return false;
    }
    for (int y = 0; y < c.h; ++y) {
        auto* row = static_cast<uint8_t*>(lr->data) + static_cast<ptrdiff_t>(y) * lr->pitch;
        for (int x = 0; x < c.w; ++x) {
            const Rgba& p = c.px[y * c.w + x];
            uint8_t* d = row + x * 4;
            // Clear pixels are stored as transparent black; opaque ones as they are.
            d[0] = p.a ? p.r : 0, d[1] = p.a ? p.g : 0, d[2] = p.a ? p.b : 0, d[3] = p.a;
        }
    }
    // The bitmap is unlocked before saveImage gets it and destroyed afterwards, whether or not
    // saving succeeded.
    al_unlock_bitmap(bmp);
    bool ok = saveImage(ctx, name, bmp);
    al_destroy_bitmap(bmp);
    return ok;
}

// ---- Figures --------------------------------------------------------------------------------

Build makeBuild(float ground, float height, float width) {
    // Derives proportions from the ground line, total height and a width factor. Example: ground
    // 30, height 24, width 1 gives headR 3.552 (24 · 0.148, inside the 3..4 clamp), headY 9.552,
    // shoulderY 13.504, hipY 19.44 and legLen 8.56.
    Build b;
    b.ground = ground;
    b.headR = std::clamp(height * 0.148f, 3.0f, 4.0f);
    float top = ground - height;
    b.headY = top + b.headR;
    b.shoulderY = b.headY + b.headR + 0.4f;
    b.hipY = ground - height * 0.44f;
    float legLen = (ground - 2.0f) - b.hipY;
    // Each bone is 52% of its span, so a limb is 4% longer than the straight distance and stays
    // slightly bent instead of locking straight. With the example above, thigh and shin are about
    // 4.45 each. Arms are measured the same way, from the shoulder to 1.6 below the hip.
    b.thigh = legLen * 0.52f;
    b.shin = legLen * 0.52f;
    float armLen = (b.hipY + 1.6f) - b.shoulderY;
    b.upperArm = armLen * 0.52f;
    b.foreArm = armLen * 0.52f;
    b.torsoW = 3.3f * width;
    b.hipW = 2.6f * width;
    // Broad builds, with width above 1.25, get thicker arms and legs.
    b.armR = width > 1.25f ? 1.35f : 1.0f;
    b.legR = width > 1.25f ? 1.6f : 1.3f;
    return b;
}

// Only skin, shoe colour, seed and the zombie flag are set here; every other Look field keeps its
// default.
Figure makeFigure(Rgba skin, float ground, float height, float width, uint32_t seed, bool zombie) {
    Figure f;
    f.look.skin = skin;
    f.look.shoes = rgbc(34, 30, 28);
    f.look.seed = seed;
    f.look.zombie = zombie;
    f.build = makeBuild(ground, height, width);
    return f;
}

// Lays one frame out as four 32-pixel rows at column x: facing away, facing front, then both again
// mirrored for the opposite direction.
void putFacings(Canvas& sheet, const Canvas& behind, const Canvas& front, int x, int rowY) {
    sheet.over(behind, x, rowY);
    sheet.over(front, x, rowY + 32);
    sheet.over(behind, x, rowY + 64, true);
    sheet.over(front, x, rowY + 96, true);
}

namespace {
float sideSign(const Pose& p) {
    return p.back ? 1.0f : -1.0f;
} // where the near side lies on screen
} // namespace

// The near shoulder sits 0.8 below shoulderY and the far one 0.4, so the near one is lower. Both
// follow lean, and p.shift moves the whole figure.
V2 shoulderPoint(const Build& b, const Pose& p, bool nearSide) {
    float s = sideSign(p) * (nearSide ? 1.0f : -1.0f);
    return V2{b.footX + p.lean + s * (b.torsoW - 0.9f), b.shoulderY + p.bob + (nearSide ? 0.8f : 0.4f)} +
           p.shift;
}

V2 hipPoint(const Build& b, const Pose& p, bool nearSide) {
    float s = sideSign(p) * (nearSide ? 1.0f : -1.0f);
    return V2{b.footX + s * b.hipW * 0.45f, b.hipY + p.bob} + p.shift;
}

// The head moves 1.25 times the lean, so a leaning figure tips its head past its shoulders.
V2 headCentre(const Build& b, const Pose& p) {
    return V2{b.footX + p.lean * 1.25f + 0.4f, b.headY + p.bob} + p.headShift + p.shift;
}

// Neutral stance: the far foot is 2 to the side and 0.6 higher so both feet show. The hands hang
// just below the hips beside their shoulders, so they are placed after back is set, because back
// decides which side each shoulder is on.
Pose standPose(const Build& b, bool back) {
    Pose p;
    p.back = back;
    p.nearFoot = {b.footX - 0.8f, b.ground};
    p.farFoot = {b.footX + 1.2f, b.ground - 0.6f};
    V2 sn = shoulderPoint(b, p, true), sf = shoulderPoint(b, p, false);
    p.nearHand = {sn.x - 0.2f, b.hipY + 1.4f};
    p.farHand = {sf.x + 0.2f, b.hipY + 1.0f};
    return p;
}

Pose walkPose(const Build& b, bool back, float phase, float stride) {
    Pose p = standPose(b, back);
    // phase counts whole strides, so 0..1 is one cycle. The feet move in opposite directions by
    // stride / 2 · sin, and each foot lifts up to 1.6 only in its own half of the cosine. Example:
    // stride 4, phase 0.25 puts the near foot 2 ahead of footX - 0.3 and the far foot 2 behind
    // footX + 0.7, both on the ground.
    float th = phase * 2 * kPi;
    float s = std::sin(th), c = std::cos(th);
    p.nearFoot = {b.footX - 0.3f + stride * 0.5f * s, b.ground - std::max(0.0f, c) * 1.6f};
    p.farFoot = {b.footX + 0.7f - stride * 0.5f * s, b.ground - 0.6f - std::max(0.0f, -c) * 1.6f};
    // The body drops one pixel near full stride, when |sin| exceeds 0.7. The shoulders are found
    // again after this so the hands follow the drop.
    p.bob = std::fabs(s) > 0.7f ? 1.0f : 0.0f;
    V2 sn = shoulderPoint(b, p, true), sf = shoulderPoint(b, p, false);
    // Each hand swings against the foot on its own side (minus sin against plus sin) and rises up
    // to 0.4 as the stride opens.
    p.nearHand = {sn.x - stride * 0.45f * s, b.hipY + 1.2f + p.bob - std::fabs(s) * 0.4f};
    p.farHand = {sf.x + stride * 0.45f * s, b.hipY + 0.9f + p.bob - std::fabs(s) * 0.4f};
    return p;
}

namespace {

// Holds references to one draw call's look, build and pose and must not outlive them. Each method
// draws one body part onto the canvas passed in, and the caller composites that canvas.
struct Painter {
    const Look& L;
    const Build& b;
    const Pose& p;
    // Seed for the messy-hair strands. drawFigure and drawPiece pass the look's seed.
    uint32_t seed;

    Rgba sleeve() const { return L.jacketOn ? L.jacket : L.shirt; }
    // Far-side parts are darkened by 30 so they read as farther away.
    Rgba farTone(Rgba c) const { return tone(c, -30); }

    // One arm from the shoulder to the hand; a zombie's sleeves are ragged.
    void arm(Canvas& c, bool nearSide, V2 hand) const {
        V2 s = shoulderPoint(b, p, nearSide);
        // The hand is first pulled within arm's reach, then the elbow is solved with a preference
        // for down and toward -x. Elbows therefore bend away from the face side, while leg's knee
        // preference bends knees toward +x.
        hand = reachable(s, hand, b.upperArm + b.foreArm);
        V2 e = joint(s, hand, b.upperArm, b.foreArm, V2{-0.55f, 1.0f});
        Rgba sl = tone(sleeve(), -12), sk = L.skin;
        if (!nearSide) sl = farTone(sl), sk = farTone(sk);
        // A zombie without a jacket shows bare forearms whatever shortSleeves says.
        bool shortSleeve = L.shortSleeves || (L.zombie && !L.jacketOn);
        c.capsule(s, e, b.armR + 0.15f, sl);
        c.capsule(e, hand, b.armR, shortSleeve ? sk : sl);
        // A jacket shows a shirt cuff over the last quarter of the forearm; the hand oval drawn
        // next covers its end.
        if (!shortSleeve && L.jacketOn)
            c.capsule(lerp(e, hand, 0.75f), hand, b.armR * 0.8f, tone(L.shirt, 0));
        c.oval(hand, b.armR + 0.25f, b.armR + 0.25f, sk);
    }

    void leg(Canvas& c, bool nearSide, V2 foot) const {
        V2 h = hipPoint(b, p, nearSide);
        // The ankle sits 1.9 above and 0.3 behind the foot point. The shoe is a capsule one pixel
        // above foot.y, running from 0.5 behind the ankle to 1.4 ahead of it.
        V2 ankle{foot.x - 0.3f, foot.y - 1.9f};
        ankle = reachable(h, ankle, b.thigh + b.shin);
        V2 k = joint(h, ankle, b.thigh, b.shin, V2{1.0f, 0.15f});
        Rgba pa = L.pants, sk = L.skin, sh = L.shoes;
        if (!nearSide) pa = farTone(pa), sk = farTone(sk), sh = farTone(sh);
        // With a skirt the legs are bare and a little thinner; otherwise the thigh is 0.1 thicker
        // than the shin.
        if (L.skirt) {
            c.capsule(h, k, b.legR * 0.9f, sk);
            c.capsule(k, ankle, b.legR * 0.85f, sk);
        } else {
            c.capsule(h, k, b.legR + 0.1f, pa);
            c.capsule(k, ankle, b.legR, pa);
        }
        float dir = 1.0f;
        c.capsule(V2{ankle.x - 0.5f * dir, foot.y - 1.0f}, V2{ankle.x + 1.4f * dir, foot.y - 1.0f}, 1.0f, sh);
    }

    void hips(Canvas& c) const {
        V2 h{b.footX + p.shift.x, b.hipY + p.bob + p.shift.y};
        // The skirt is a trapezoid that widens toward the hem, 3.6 below the hip line.
        if (L.skirt) {
            c.quad(V2{h.x - b.hipW - 0.2f, h.y - 1.5f}, V2{h.x + b.hipW + 0.4f, h.y - 1.5f},
                   V2{h.x + b.hipW + 1.6f, h.y + 3.6f}, V2{h.x - b.hipW - 1.2f, h.y + 3.6f}, L.pants);
        } else {
            c.oval(V2{h.x + 0.2f, h.y - 0.6f}, b.hipW + 0.2f, 1.5f, L.pants);
        }
    }

    void torso(Canvas& c) const {
        float by = b.hipY + p.bob + p.shift.y;
        float sy = b.shoulderY + p.bob + p.shift.y;
        float hx = b.footX + p.shift.x, sx = hx + p.lean;
        Rgba body = L.jacketOn ? L.jacket : L.shirt;
        // A trapezoid from shoulder width down to hip width forms the body, and a capsule across
        // the shoulders rounds its top corners.
        c.quad(V2{sx - b.torsoW, sy - 0.3f}, V2{sx + b.torsoW, sy - 0.3f}, V2{hx + b.hipW + 0.3f, by + 1.6f},
               V2{hx - b.hipW - 0.3f, by + 1.6f}, body);
        c.capsule(V2{sx - b.torsoW + 1.0f, sy + 0.4f}, V2{sx + b.torsoW - 1.0f, sy + 0.4f}, 1.1f, body);
        if (L.belly > 0) {
            // The belly bulges toward +x, by 0.9 from the front but only -0.4 from behind, and
            // both radii grow with L.belly.
            float front = p.back ? -0.4f : 0.9f;
            c.oval(V2{hx + p.lean * 0.5f + front, (sy + by) * 0.5f + 1.2f},
                   b.torsoW * 0.75f + L.belly * 0.55f, (by - sy) * 0.45f + L.belly * 0.25f, body);
        }
        // The detail passes below work on whole rows from top (shoulders) to bottom (hips) and
        // test opaque, so they stay inside the silhouette drawn above. On the separate layers that
        // drawFigure and drawPiece pass in, opaque means torso pixels only.
        int top = static_cast<int>(std::floor(sy)), bottom = static_cast<int>(std::floor(by + 1.0f));
        // Front details use column fx, which moves forward with a larger belly.
        int fx = static_cast<int>(std::floor(sx + 1.2f + L.belly * 0.2f)); // front line of the chest
        // Overalls repaint the lower half of the torso in the pants colour, with the first row
        // lighter as the bib edge, then add two straps up to the shoulders. The column range is
        // wide enough to cover a belly.
        if (L.overalls) {
            int mid = static_cast<int>(std::floor((sy + by) * 0.5f));
            for (int y = mid; y <= bottom + 1; ++y)
                for (int x = static_cast<int>(hx - b.torsoW - 2); x <= static_cast<int>(hx + b.torsoW + 3);
                     ++x)
                    if (c.opaque(x, y)) c.set(x, y, y == mid ? tone(L.pants, 20) : L.pants);
            c.segment(V2{sx - 1.2f, sy + 0.5f}, V2{sx - 0.8f, static_cast<float>(mid)}, L.pants);
            c.segment(V2{sx + 1.5f, sy + 0.5f}, V2{sx + 1.6f, static_cast<float>(mid)}, L.pants);
        }
        // The vest is a strip of trim within 2 columns of the chest centre, 3 below the second
        // row, with a lighter pixel wherever x + y is a multiple of 5.
        if (L.vest) {
            for (int y = top + 1; y <= bottom; ++y)
                for (int x = static_cast<int>(sx - b.torsoW); x <= static_cast<int>(sx + b.torsoW + 1); ++x)
                    if (c.opaque(x, y) && std::abs(x - static_cast<int>(sx)) <= 2 + (y > top + 2))
                        c.set(x, y, (x + y) % 5 == 0 ? tone(L.trim, 18) : L.trim);
        }
        if (!p.back) {
            if (L.jacketOn) { // shirt front in the jacket's opening
                for (int y = top; y <= top + 3; ++y) {
                    c.setIfOpaque(fx, y, L.shirt);
                    if (y <= top + 1) c.setIfOpaque(fx - 1, y, L.shirt);
                }
                c.setIfOpaque(fx - 1, top + 4, tone(L.jacket, -30));
            }
            if (L.tieOn) {
                c.setIfOpaque(fx, top, tone(L.tie, 20));
                for (int y = top + 1; y <= top + 4; ++y)
                    c.setIfOpaque(fx, y, y == top + 4 ? tone(L.tie, -25) : L.tie);
            }
            if (!L.jacketOn && !L.tieOn && !L.overalls && !L.vest) // collar
                c.setIfOpaque(fx, top, tone(L.shirt, 30)), c.setIfOpaque(fx - 1, top, tone(L.shirt, 30));
            // Trim with non-zero alpha and no vest or overalls gives a single badge pixel.
            if (L.trim.a && !L.vest && !L.overalls) c.setIfOpaque(fx - 2, top + 2, L.trim); // badge or pin
        } else {
            c.setIfOpaque(static_cast<int>(sx), top, tone(body, 25)); // collar from behind
            c.setIfOpaque(static_cast<int>(sx) - 1, top, tone(body, 25));
        }
        // One darker row along the bottom marks the belt or hem, across the hip width plus one
        // column on each side.
        if (L.jacketOn || L.overalls) { // belt line or jacket hem
            for (int x = static_cast<int>(hx - b.hipW - 1); x <= static_cast<int>(hx + b.hipW + 1); ++x)
                c.setIfOpaque(x, bottom, tone(body, -28));
        }
    }

    void head(Canvas& c) const {
        V2 hc = headCentre(b, p);
        float r = b.headR;
        Rgba skin = L.skin, hair = L.hair;
        // neck
        c.capsule(V2{hc.x - 0.6f, hc.y + r - 0.8f}, V2{hc.x - 0.8f, hc.y + r + 0.6f}, 1.0f, tone(skin, -20),
                  false);
        // Repeats the head oval's test, with x radius 0.95 r, so hair and its shading match the
        // skin pixels exactly.
        auto inHead = [&](float x, float y) {
            float dx = (x - hc.x) / (r * 0.95f), dy = (y - hc.y) / r;
            return dx * dx + dy * dy <= 1.0f;
        };
        // The head is built on its own layer so hair, hat and face can overwrite skin freely
        // before one composite onto the body.
        Canvas hd(c.w, c.h);
        hd.oval(hc, r * 0.95f, r, skin);
        // Hair: everything above a line that runs low at the back of the head and high at the face.
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                float cx = x + 0.5f, cy = y + 0.5f;
                if (!inHead(cx, cy)) continue;
                bool isHair = false;
                float back = hc.x - cx; // > 0 toward the back of the head
                switch (L.hairStyle) {
                case HAIR_BALD:
                    // Bald from the front leaves only the back and lower part of the head in hair
                    // colour; from behind, only the lower half.
                    isHair = !p.back ? (back > r * 0.35f && cy > hc.y - 0.6f) : cy > hc.y + 0.5f;
                    break;
                case HAIR_LONG:
                case HAIR_CURLY:
                case HAIR_MESSY:
                case HAIR_SHORT:
                case HAIR_BUN:
                case HAIR_SLICK:
                default: {
                    // The hairline starts 0.35 r above the centre at the face and drops 1.3 per
                    // pixel toward the back, and long and curly hair sit 0.5 lower. Example: r =
                    // 4, hc.y = 10 gives a line at 8.6 at the face and 11.2 two pixels behind the
                    // centre. From behind, hair covers everything higher than 0.55 r below the
                    // centre.
                    float line = hc.y - r * 0.35f + std::max(0.0f, back) * 1.3f;
                    if (L.hairStyle == HAIR_LONG || L.hairStyle == HAIR_CURLY) line += 0.5f;
                    isHair = p.back ? cy < hc.y + r * 0.55f : cy < line;
                    break;
                }
                }
                // Any hat removes hair higher than 0.1 r above the centre, where the hat layer
                // goes.
                if (L.hat != HAT_NONE && cy < hc.y - r * 0.1f) isHair = false;
                if (isHair) {
                    Rgba k = hair;
                    // Hair shading uses the same diagonal probe as fillShape, with its own dark
                    // and light amounts.
                    if (!inHead(cx + 0.9f, cy + 0.9f))
                        k = tone(hair, -30);
                    else if (!inHead(cx - 0.9f, cy - 0.9f))
                        k = tone(hair, 25);
                    // Slicked hair gets one bright row at 0.6 r above the centre.
                    if (L.hairStyle == HAIR_SLICK && y == static_cast<int>(hc.y - r * 0.6f))
                        k = tone(hair, 45);
                    hd.set(x, y, k);
                }
            }
        if (L.hairStyle == HAIR_LONG) { // hair down the back
            // From the front, long hair hangs behind the face, shifted 0.55 r toward -x and
            // narrower on the face side. From behind, it is centred and symmetric. It reaches
            // about 2.5 past the bottom of the head.
            float bx = p.back ? hc.x : hc.x - r * 0.55f;
            hd.quad(V2{bx - r * 0.9f, hc.y - 0.5f}, V2{bx + (p.back ? r * 0.9f : r * 0.4f), hc.y - 0.5f},
                    V2{bx + (p.back ? r * 0.9f : r * 0.3f), hc.y + r + 2.6f},
                    V2{bx - r * 0.95f, hc.y + r + 2.2f}, hair);
        }
        if (L.hairStyle == HAIR_CURLY) {
            // Seven curls sit around the rim every 40 degrees from 150. From the front, curls on
            // the face side (right of 0.3 r and lower than -0.5 r) are skipped so the face stays
            // clear.
            for (int i = 0; i < 7; ++i) {
                V2 d = polar(150.0f + i * 40.0f, r * 0.95f);
                if (!p.back && d.x > r * 0.3f && d.y > -r * 0.5f) continue;
                hd.oval(hc + d, 1.3f, 1.3f, tone(hair, (i % 2) ? -12 : 8));
            }
        }
        if (L.hairStyle == HAIR_BUN) hd.oval(V2{hc.x - r * 0.65f, hc.y - r * 0.85f}, 1.5f, 1.5f, hair);
        if (L.hairStyle == HAIR_MESSY) {
            // Seeded from the figure's seed plus a fixed offset, so the stray strands depend only
            // on that seed.
            ArtRandom rng(seed + 7);
            for (int i = 0; i < 5; ++i) {
                V2 d = polar(-170.0f + i * 32.0f + rng.range(-8, 8), r + 0.4f);
                hd.set(static_cast<int>(std::floor(hc.x + d.x)), static_cast<int>(std::floor(hc.y + d.y)),
                       hair);
            }
        }
        // hats
        if (L.hat == HAT_CAP || L.hat == HAT_HARDHAT || L.hat == HAT_HELMET) {
            // A hat colour with non-zero alpha wins; otherwise hardhats get one fixed colour and
            // caps and helmets another.
            Rgba hatC = L.hatColor.a           ? L.hatColor
                        : L.hat == HAT_HARDHAT ? rgbc(232, 196, 40)
                                               : rgbc(40, 50, 90);
            // The dome is the head circle grown by grow and raised 0.2, and it stops 0.1 r above
            // the centre. A helmet is larger and reaches 1.2 lower.
            float grow = L.hat == HAT_HELMET ? 0.6f : 0.2f;
            Canvas hatLayer(c.w, c.h);
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x) {
                    float cx = x + 0.5f, cy = y + 0.5f;
                    float dx = (cx - hc.x) / (r + grow), dy = (cy - (hc.y - 0.2f)) / (r + grow);
                    if (dx * dx + dy * dy <= 1.0f &&
                        cy < hc.y - r * 0.1f + (L.hat == HAT_HELMET ? 1.2f : 0.0f))
                        hatLayer.set(x, y, hatC);
                }
            // The brim is one darker row just above the centre, from the head centre to 1.6 past
            // the front. A helmet's rim starts at the back edge and ends one pixel short, a
            // hardhat's brim also extends behind the head, and facing away shortens the front end
            // by one.
            int brimY = static_cast<int>(std::floor(hc.y - r * 0.2f));
            int bx0 = static_cast<int>(std::floor(hc.x)), bx1 = static_cast<int>(std::floor(hc.x + r + 1.6f));
            if (L.hat == HAT_HELMET) bx0 = static_cast<int>(std::floor(hc.x - r - 0.6f)), bx1 -= 1;
            if (p.back) bx1 -= 1;
            for (int x = bx0; x <= bx1; ++x)
                hatLayer.set(x, brimY, tone(hatC, -30));
            if (L.hat == HAT_HARDHAT)
                for (int x = static_cast<int>(hc.x - r - 0.8f); x <= bx1; ++x)
                    hatLayer.set(x, brimY, tone(hatC, -25));
            // One lighter pixel near the crown gives the hat a highlight.
            hatLayer.set(static_cast<int>(hc.x - 1), static_cast<int>(hc.y - r + 0.6f), tone(hatC, 35));
            hd.over(hatLayer);
        }
        // face
        if (!p.back) {
            // The eyes sit on the row just below the head centre, at ex and ex + 2, on the +x side
            // the figure faces.
            int ey = static_cast<int>(std::floor(hc.y + 0.2f));
            int ex = static_cast<int>(std::floor(hc.x + 0.9f));
            Rgba eye = L.zombie ? rgbc(236, 232, 120) : rgbc(28, 24, 40);
            if (p.eyesShut) eye = tone(skin, -45);
            if (L.glasses) {
                Rgba fr = rgbc(30, 30, 36);
                // Glasses replace the eyes with a five-pixel row that alternates frame and lens.
                hd.set(ex - 1, ey, fr), hd.set(ex, ey, rgbc(190, 220, 235)), hd.set(ex + 1, ey, fr);
                hd.set(ex + 2, ey, rgbc(190, 220, 235)), hd.set(ex + 3, ey, fr);
            } else {
                hd.set(ex, ey, eye);
                hd.set(ex + 2, ey, eye);
                if (L.zombie) hd.set(ex, ey - 1, tone(skin, -40)), hd.set(ex + 2, ey - 1, tone(skin, -40));
            }
            int my = ey + 2;
            if (L.mustache) hd.set(ex + 1, my - 1, hair), hd.set(ex + 2, my - 1, hair);
            // A zombie shows a one-pixel dark mouth even when mouthOpen is false; an open mouth
            // adds a pixel to the right and one below.
            if (p.mouthOpen || L.zombie) {
                hd.set(ex + 1, my, rgbc(60, 12, 16));
                if (p.mouthOpen)
                    hd.set(ex + 2, my, rgbc(60, 12, 16)), hd.set(ex + 1, my + 1, rgbc(60, 12, 16));
            } else {
                hd.set(ex + 2, my, tone(skin, -50));
            }
            // setIfOpaque keeps the nose shade from landing past the head edge.
            hd.setIfOpaque(ex + 3, ey + 1, tone(skin, -25)); // nose shade
        } else {
            // From behind, a single skin pixel marks an ear near the front edge.
            hd.set(static_cast<int>(std::floor(hc.x + r * 0.75f)), static_cast<int>(std::floor(hc.y + 0.4f)),
                   skin);
        }
        if (p.puking) { // a green gush from the mouth, forward and down
            // The gush starts below and forward of the face and falls in two thinner unshaded
            // capsules, plus two loose drops.
            V2 mouth = p.back ? V2{hc.x + r * 0.8f, hc.y + 1.6f} : V2{hc.x + 2.6f, hc.y + 2.6f};
            Rgba g1 = rgbc(160, 210, 60), g2 = rgbc(110, 160, 40);
            hd.capsule(mouth, mouth + V2{2.6f, 1.6f}, 0.9f, g1, false);
            hd.capsule(mouth + V2{2.6f, 1.6f}, mouth + V2{4.2f, 4.6f}, 0.7f, g2, false);
            hd.set(static_cast<int>(mouth.x + 5.5f), static_cast<int>(mouth.y + 6.0f), g1);
            hd.set(static_cast<int>(mouth.x + 3.0f), static_cast<int>(mouth.y + 6.5f), g2);
        }
        c.over(hd);
    }
};

// Small tank on the back for the flamethrower.
void fuelTank(Canvas& c, const Build& b, const Pose& p) {
    // From the front, the tank sits past the torso's rear edge and is drawn before the body, which
    // overlaps it. From behind, it sits near the middle and is drawn after the torso so it shows.
    float x = b.footX + p.lean * 0.5f + p.shift.x + (p.back ? -0.5f : -b.torsoW - 0.6f);
    float y0 = b.shoulderY + p.bob + p.shift.y + 0.5f;
    c.capsule(V2{x, y0}, V2{x, y0 + 5.0f}, 1.5f, rgbc(190, 50, 40));
    c.set(static_cast<int>(x), static_cast<int>(y0 - 1.6f), rgbc(90, 90, 100));
}
} // namespace

// Composites one sprite back to front: the front-facing fuel tank, the far arm with its object
// (unless it comes in front), far leg, near leg, hips, torso, back-facing tank, head, the far arm
// in front, then the near arm with its object. Each part has its own 32 by 32 layer so over() can
// darken a contour where it overlaps earlier parts. parts is a bit mask of PART_LEGS, PART_BODY
// and PART_HEAD.
Canvas drawFigure(const Figure& f, const Pose& p, int parts, bool outlined) {
    const Look& L = f.look;
    const Build& b = f.build;
    Painter pt{L, b, p, L.seed};
    Canvas out(32, 32);
    bool legs = parts & PART_LEGS, upper = parts & PART_BODY, head = parts & PART_HEAD;

    if (upper && (p.held == HELD_FLAMER) && !p.back) fuelTank(out, b, p);
    if (upper && !p.farArmFront) {
        Canvas far(32, 32);
        if (p.farHeld != HELD_NONE) drawHeld(far, p.farHeld, p.farHand, p.farHeldAngle, p.heldFrame, p.back);
        pt.arm(far, false, p.farHand);
        out.over(far);
    }
    if (legs) {
        Canvas farLeg(32, 32), nearLeg(32, 32), hips(32, 32);
        pt.leg(farLeg, false, p.farFoot);
        pt.leg(nearLeg, true, p.nearFoot);
        pt.hips(hips);
        // Each zombie layer gets a seed derived from the figure's with its own tag, so the damage
        // differs between legs and torso.
        if (L.zombie)
            tatter(nearLeg, L.skin, mixSeed(L.seed, 11), 3), tatter(farLeg, L.skin, mixSeed(L.seed, 12), 2);
        out.over(farLeg);
        // Each later layer darkens a rim on what it covers: -40 for the near leg, -30 for the
        // torso, -60 for a far arm in front and -70 for the near arm.
        out.over(nearLeg, 0, 0, false, -40);
        out.over(hips);
    }
    if (upper) {
        Canvas body(32, 32);
        pt.torso(body);
        if (L.zombie) tatter(body, L.skin, mixSeed(L.seed, 13), 6);
        out.over(body, 0, 0, false, -30);
        if (p.held == HELD_FLAMER && p.back) fuelTank(out, b, p);
    }
    if (head) pt.head(out);
    if (upper) {
        if (p.farArmFront) {
            Canvas far(32, 32);
            pt.arm(far, false, p.farHand);
            out.over(far, 0, 0, false, -60);
        }
        Canvas nearArm(32, 32);
        // The held object is drawn before the arm so the hand covers its grip. Handgun, uzi and
        // shotgun are then drawn a second time so the gun sits over the hand.
        if (p.held != HELD_NONE) drawHeld(nearArm, p.held, p.nearHand, p.heldAngle, p.heldFrame, p.back);
        pt.arm(nearArm, true, p.nearHand);
        if (p.held != HELD_NONE && (p.held == HELD_HANDGUN || p.held == HELD_UZI || p.held == HELD_SHOTGUN))
            drawHeld(nearArm, p.held, p.nearHand, p.heldAngle, p.heldFrame, p.back); // guns over the hand
        out.over(nearArm, 0, 0, false, -70);
    }
    // The ink outline lies one pixel outside the whole composite, so it adds to the sprite's size.
    if (outlined) out.outline(kInk);
    return out;
}

// Draws one severed part in the standing pose: piece 0 is the head, 1 the torso, 2 the near arm
// stretched forward and down, and any other value the near leg kicked forward. A blood oval with a
// lighter centre pixel marks the tear point, and the part is moved so centre lands on pixel (16,
// 16).
Canvas drawPiece(const Figure& f, int piece) {
    const Build& b = f.build;
    Pose p = standPose(b, false);
    Painter pt{f.look, b, p, f.look.seed};
    Canvas part(32, 32);
    V2 tear, centre;
    Rgba blood = rgbc(150, 16, 20), gore = rgbc(200, 60, 60);
    switch (piece) {
    case 0: {
        pt.head(part);
        V2 hc = headCentre(b, p);
        tear = hc + V2{-0.7f, b.headR + 0.8f};
        centre = hc + V2{0, 0.8f};
        break;
    }
    case 1: {
        pt.torso(part);
        tear = V2{b.footX, b.shoulderY - 0.5f};
        centre = V2{b.footX, (b.shoulderY + b.hipY) * 0.5f + 0.5f};
        break;
    }
    case 2: {
        V2 s = shoulderPoint(b, p, true);
        pt.arm(part, true, s + V2{5.5f, 3.0f});
        tear = s;
        centre = s + V2{3.0f, 1.5f};
        break;
    }
    default: {
        V2 h = hipPoint(b, p, true);
        pt.leg(part, true, V2{h.x + 3.0f, b.ground});
        tear = h;
        centre = h + V2{1.5f, 4.5f};
        break;
    }
    }
    part.oval(tear, 1.4f, 1.0f, blood, false);
    part.set(static_cast<int>(tear.x), static_cast<int>(tear.y), gore);
    Canvas out(32, 32);
    // Offsets are rounded to whole pixels; centre (14.4, 12.6) gives an offset of (2, 3).
    out.over(part, static_cast<int>(std::lround(16.0f - centre.x)),
             static_cast<int>(std::lround(16.0f - centre.y)));
    out.outline(kInk);
    return out;
}

// ---- Held objects ---------------------------------------------------------------------------

namespace {
// Muzzle flash pointing along angle: an orange disc, a yellow spike forward, a short yellow cross
// bar and a white centre pixel. A larger size widens the disc and bar and lengthens the spike.
void flash(Canvas& c, V2 at, float angle, int size) {
    Rgba y = rgbc(255, 240, 140), o = rgbc(255, 170, 50), w = rgbc(255, 255, 230);
    V2 d = polar(angle, 1.0f), n = polar(angle + 90, 1.0f);
    c.oval(at + d * 1.0f, 1.3f + size * 0.4f, 1.3f + size * 0.4f, o, false);
    c.capsule(at, at + d * (2.5f + size), 0.8f, y, false);
    c.capsule(at + d * 1.0f - n * (1.2f + size * 0.5f), at + d * 1.0f + n * (1.2f + size * 0.5f), 0.6f, y,
              false);
    c.set(static_cast<int>(std::floor(at.x + d.x)), static_cast<int>(std::floor(at.y + d.y)), w);
}

// Four-pixel flame whose top pixels change colour and side with frame, so frames in a row flicker.
void smallFlame(Canvas& c, V2 at, int frame) {
    Rgba y = rgbc(255, 230, 90), o = rgbc(250, 140, 40), r = rgbc(210, 60, 30);
    int x = static_cast<int>(std::floor(at.x)), yy = static_cast<int>(std::floor(at.y));
    c.set(x, yy, o);
    c.set(x, yy - 1, frame % 2 ? y : o);
    c.set(x + (frame % 3 == 0 ? 1 : -1), yy - 1, r);
    c.set(x + (frame % 2), yy - 2, y);
}
} // namespace

// Draws an object around the hand point. d points along angle, the object's axis, and n lies 90
// degrees clockwise from it on screen; each case places its parts by offsets along these two
// vectors. Briefcase, phone and mug ignore angle and stay upright, and frame drives chain teeth,
// flashes and flames.
void drawHeld(Canvas& c, Held what, V2 hand, float angle, int frame, bool back) {
    V2 d = polar(angle, 1.0f), n = polar(angle + 90, 1.0f);
    Rgba dark = rgbc(48, 50, 58), steel = rgbc(198, 206, 216);
    (void)back;
    switch (what) {
    case HELD_NONE:
        break;
    case HELD_BAT:
        c.capsule(hand - d * 1.5f, hand + d * 4.0f, 0.7f, rgbc(150, 100, 60));
        c.capsule(hand + d * 4.0f, hand + d * 10.0f, 1.2f, rgbc(214, 170, 110));
        break;
    case HELD_KATANA:
        c.capsule(hand - d * 2.2f, hand + d * 1.0f, 0.65f, rgbc(60, 30, 40), false);
        c.capsule(hand + d * 1.2f - n * 1.2f, hand + d * 1.2f + n * 1.2f, 0.5f, rgbc(220, 180, 60), false);
        c.capsule(hand + d * 1.8f, hand + d * 12.5f, 0.6f, steel, false);
        c.segment(hand + d * 2.2f - n * 0.4f, hand + d * 11.8f - n * 0.4f, rgbc(245, 250, 255));
        break;
    case HELD_CHAINSAW: {
        c.quad(hand - d * 1.5f - n * 1.8f, hand + d * 3.0f - n * 1.8f, hand + d * 3.0f + n * 1.6f,
               hand - d * 1.5f + n * 1.6f, rgbc(232, 128, 32));
        c.capsule(hand - d * 0.5f - n * 2.4f, hand + d * 2.0f - n * 2.4f, 0.5f, dark, false); // top handle
        c.capsule(hand + d * 3.0f, hand + d * 10.5f, 1.25f, rgbc(170, 176, 186));
        for (int i = 0; i < 8; ++i) { // running chain
            // Chain teeth alternate sides of the bar and move half a pixel on odd frames, so two
            // frames make the chain run.
            float t = 3.2f + i * 1.0f + (frame % 2) * 0.5f;
            V2 q = hand + d * t + n * ((i % 2) ? 1.4f : -1.4f);
            c.set(static_cast<int>(std::floor(q.x)), static_cast<int>(std::floor(q.y)), dark);
        }
        break;
    }
    case HELD_HANDGUN:
        c.capsule(hand + d * 0.2f - n * 0.6f, hand + d * 3.8f - n * 0.6f, 0.75f, dark);
        c.capsule(hand, hand + n * 1.2f - d * 0.3f, 0.6f, rgbc(70, 60, 50), false);
        // Guns flash only on frame 1; the uzi also flashes on frame 2, turned 12 degrees.
        if (frame == 1) flash(c, hand + d * 4.6f - n * 0.6f, angle, 0);
        break;
    case HELD_UZI:
        c.capsule(hand - d * 1.2f - n * 0.7f, hand + d * 4.0f - n * 0.7f, 1.0f, rgbc(40, 40, 46));
        c.capsule(hand + d * 1.2f, hand + d * 1.2f + n * 2.6f, 0.6f, rgbc(30, 30, 34), false);
        if (frame == 1) flash(c, hand + d * 5.0f - n * 0.7f, angle, 0);
        if (frame == 2) flash(c, hand + d * 5.0f - n * 0.7f, angle + 12, 0);
        break;
    case HELD_SHOTGUN:
        c.capsule(hand - d * 4.5f + n * 0.6f, hand - d * 0.4f, 1.0f, rgbc(140, 90, 50)); // stock
        c.capsule(hand - d * 0.4f, hand + d * 2.0f, 0.9f, dark);
        c.capsule(hand + d * 2.0f - n * 0.2f, hand + d * 11.0f - n * 0.2f, 0.6f, rgbc(70, 72, 80), false);
        c.capsule(hand + d * 4.5f + n * 0.6f, hand + d * 7.0f + n * 0.6f, 0.8f, rgbc(160, 105, 60), false);
        if (frame == 1) flash(c, hand + d * 12.0f, angle, 1);
        break;
    case HELD_FLAMER:
        c.capsule(hand - d * 2.0f, hand + d * 8.5f, 0.7f, rgbc(110, 112, 122));
        c.capsule(hand + d * 1.0f, hand + d * 3.0f, 0.9f, rgbc(190, 50, 40), false);
        c.capsule(hand + d * 8.0f, hand + d * 9.2f, 0.9f, dark, false);
        // Frames above zero draw a flame jet that grows with frame; frame 0 shows only a small
        // pilot flame at the nozzle.
        if (frame > 0) {
            V2 tip = hand + d * 10.5f;
            Rgba y = rgbc(255, 236, 120), o = rgbc(250, 150, 40), r = rgbc(220, 70, 30);
            c.oval(tip + d * 1.2f, 1.6f + frame * 0.3f, 1.3f + frame * 0.2f, o, false);
            c.oval(tip + d * 0.6f, 0.9f, 0.9f, y, false);
            c.set(static_cast<int>(std::floor(tip.x + d.x * 3.0f)),
                  static_cast<int>(std::floor(tip.y + d.y * 3.0f - 1)), r);
        } else {
            smallFlame(c, hand + d * 9.8f, frame + 1);
        }
        break;
    case HELD_BOTTLE:
        c.capsule(hand - d * 0.8f, hand + d * 2.6f, 1.1f, rgbc(70, 130, 70));
        c.capsule(hand + d * 2.6f, hand + d * 4.3f, 0.55f, rgbc(90, 150, 90), false);
        c.capsule(hand + d * 4.3f, hand + d * 5.2f, 0.6f, rgbc(230, 220, 200), false); // rag
        smallFlame(c, hand + d * 5.6f - V2{0, 0.6f}, frame);
        break;
    case HELD_MAGAZINE:
        c.capsule(hand - n * 0.8f, hand + n * 1.8f, 0.6f, rgbc(40, 40, 46), false);
        break;
    case HELD_CLIPBOARD:
        c.quad(hand - n * 2.5f - d * 0.5f, hand - n * 2.5f + d * 3.0f, hand + n * 2.0f + d * 3.0f,
               hand + n * 2.0f - d * 0.5f, rgbc(150, 110, 70));
        c.quad(hand - n * 1.8f, hand - n * 1.8f + d * 2.3f, hand + n * 1.4f + d * 2.3f, hand + n * 1.4f,
               rgbc(240, 240, 232), false);
        break;
    case HELD_BRIEFCASE:
        c.box(hand.x - 2.5f, hand.y + 0.8f, hand.x + 2.5f, hand.y + 4.3f, rgbc(92, 56, 34), true);
        c.segment(V2{hand.x - 0.5f, hand.y + 0.2f}, V2{hand.x + 0.8f, hand.y + 0.2f}, rgbc(40, 26, 20));
        c.set(static_cast<int>(hand.x), static_cast<int>(hand.y + 2.0f), rgbc(220, 190, 80));
        break;
    case HELD_PHONE:
        c.box(hand.x - 0.6f, hand.y - 2.2f, hand.x + 1.0f, hand.y + 0.6f, rgbc(36, 36, 44));
        break;
    case HELD_MUG:
        c.box(hand.x - 0.2f, hand.y - 1.8f, hand.x + 2.4f, hand.y + 1.0f, rgbc(236, 236, 230), true);
        c.set(static_cast<int>(hand.x + 1), static_cast<int>(hand.y - 1.6f), rgbc(90, 55, 30));
        break;
    case HELD_DUMBBELL:
        c.capsule(hand - n * 2.0f, hand + n * 2.0f, 0.5f, rgbc(80, 80, 88), false);
        c.oval(hand - n * 2.4f, 1.2f, 1.2f, rgbc(50, 50, 58));
        c.oval(hand + n * 2.4f, 1.2f, 1.2f, rgbc(50, 50, 58));
        break;
    case HELD_EGG:
        c.oval(hand + d * 1.0f - V2{0, 1.0f}, 2.0f, 2.4f, rgbc(226, 218, 176));
        c.set(static_cast<int>(hand.x + d.x), static_cast<int>(hand.y - 2.0f), rgbc(110, 60, 70));
        c.set(static_cast<int>(hand.x + d.x) + 1, static_cast<int>(hand.y - 0.5f), rgbc(110, 60, 70));
        break;
    case HELD_PAPERS:
        for (int i = 0; i < 3; ++i) {
            V2 q = hand + d * (1.5f + i * 2.2f) + n * ((i % 2) ? 1.0f : -1.2f);
            c.box(q.x - 1.0f, q.y - 0.8f, q.x + 1.2f, q.y + 0.8f, rgbc(244, 244, 236), false);
        }
        break;
    }
}

// ---- Falls and corpses ----------------------------------------------------------------------

void bloodPool(Canvas& c, V2 centre, float rx, float ry, uint32_t seed) {
    // A dark oval with five smaller dark and red blobs placed within its width and most of its
    // height, plus four drops scattered just beyond it. Every offset and size comes from rng,
    // seeded by seed.
    ArtRandom rng(seed);
    Rgba dark = rgbc(110, 10, 14), red = rgbc(150, 20, 22);
    c.oval(centre, rx, ry, dark, false);
    for (int i = 0; i < 5; ++i) {
        V2 q = centre + V2{(rng.unit() * 2 - 1) * rx, (rng.unit() * 2 - 1) * ry * 0.8f};
        c.oval(q, 1.0f + rng.unit() * 1.4f, 0.8f + rng.unit() * 0.6f, i % 2 ? red : dark, false);
    }
    for (int i = 0; i < 4; ++i) // drops
        c.set(static_cast<int>(centre.x + (rng.unit() * 2 - 1) * (rx + 2)),
              static_cast<int>(centre.y + (rng.unit() * 2 - 1) * (ry + 1)), red);
}

Canvas fallingOf(const Canvas& upright, float groundY, float t, bool headLeft) {
    // Turns the sprite about the point just above the feet, (16, groundY - 1), by up to 88 degrees
    // as t goes from 0 to 1. The angle is negative for headLeft so the head swings left, while the
    // image slides 9 pixels the other way and rises 4. Example: t = 0.5 with headLeft gives -44
    // degrees, a slide of +4.5 and a lift of 2.
    t = std::clamp(t, 0.0f, 1.0f);
    float angle = (headLeft ? -88.0f : 88.0f) * t;
    float slide = (headLeft ? 9.0f : -9.0f) * t;
    return upright.rotated(angle, V2{16.0f, groundY - 1.0f}, V2{slide, -4.0f * t});
}

Canvas corpseOf(const Canvas& upright, float groundY, bool headLeft, uint32_t seed, bool blood) {
    Canvas flat = fallingOf(upright, groundY, 1.0f, headLeft);
    Canvas out(upright.w, upright.h);
    // The pool goes under the head side and is drawn first so the body covers it.
    if (blood) bloodPool(out, V2{headLeft ? 11.0f : 21.0f, groundY - 0.6f}, 7.0f, 2.6f, seed);
    out.over(flat);
    return out;
}

// Splits frames into a recoil, a fall and a final corpse frame, with recoil = max(1, frames / 4).
// During recoil the figure leans back, opens its mouth and pulls both hands toward the chest as k
// reaches 1. Example: frames = 8 gives recoil frames 0 and 1 (k 0.5 and 1), falling frames 2 to 6
// with t = 0.2 up to 1.0, and the corpse at 7.
Canvas dyingFrame(const Figure& f, bool back, int frame, int frames, bool blood) {
    const Build& b = f.build;
    int recoil = std::max(1, frames / 4);
    Pose p = standPose(b, back);
    p.mouthOpen = true;
    p.eyesShut = frame >= recoil;
    float k = std::min(1.0f, (frame + 1.0f) / recoil);
    p.lean = -1.6f * k;
    p.headShift = V2{-0.8f * k, 0.2f * k};
    V2 chest{b.footX + p.lean, b.shoulderY + 1.0f};
    p.nearHand = lerp(p.nearHand, chest + V2{1.5f, -4.5f}, k);
    p.farHand = lerp(p.farHand, chest + V2{3.0f, -4.0f}, k);
    p.nearFoot.x += 0.8f * k;
    Canvas upright = drawFigure(f, p);
    if (frame < recoil) return upright;
    // The corpse check comes before the fall, so for frame values 0 to frames - 1 the fall only
    // runs when falls is at least one; frames = 2 goes straight from recoil to corpse.
    if (frame == frames - 1) return corpseOf(upright, b.ground, true, f.look.seed + 99, blood);
    int falls = frames - 1 - recoil;
    float t = static_cast<float>(frame - recoil + 1) / falls;
    // pow(t, 1.4) makes the fall start slowly and speed up.
    return fallingOf(upright, b.ground, std::pow(t, 1.4f), true);
}

// ---- Holds ----------------------------------------------------------------------------------

const float kFreeHand = -1000.0f;

// Two-handed hold: holdPose puts the far hand grip pixels along the object's axis from the near
// hand, so the fixed fx and fy set here are not read.
Hold gripHold(float nx, float ny, float angle, float grip, float lean, int frame) {
    Hold h;
    h.nx = nx, h.ny = ny, h.angle = angle, h.grip = grip, h.fx = 2.0f, h.fy = 2.5f, h.lean = lean,
    h.frame = frame;
    return h;
}

// Hold whose far hand is placed on its own at (fx, fy). grip is set to the kFreeHand marker that
// holdPose tests, and released drops the object from the near hand.
Hold freeHold(float nx, float ny, float angle, float fx, float fy, float lean, int frame, bool released) {
    Hold h;
    h.nx = nx, h.ny = ny, h.angle = angle, h.grip = kFreeHand, h.fx = fx, h.fy = fy, h.lean = lean;
    h.frame = frame, h.released = released;
    return h;
}

// Rotates a vector by degrees, clockwise on screen for positive values; turn((1, 0), 90) gives (0,
// 1).
V2 turn(V2 v, float degrees) {
    V2 c = polar(degrees, 1.0f);
    return {v.x * c.x - v.y * c.y, v.x * c.y + v.y * c.x};
}

// Hands are placed relative to a chest point one pixel below the shoulders, moved by lean, bob and
// shift. The near hand's offset gets swing added and is turned by the full tilt, while a free far
// hand gets swing subtracted and half the tilt. A gripping far hand follows the object's axis
// instead and is drawn in front of the body unless the figure faces away.
Pose holdPose(const Build& b, Held held, const Hold& h, bool back, float tilt, float bob, float swing) {
    Pose p = standPose(b, back);
    p.bob = bob;
    p.lean = h.lean;
    p.held = h.released ? HELD_NONE : held;
    p.heldFrame = h.frame;
    p.mouthOpen = h.mouth;
    p.puking = h.puke;
    p.farHeld = h.farHeld;
    V2 c = V2{b.footX + p.lean, b.shoulderY + p.bob + 1.0f} + p.shift;
    p.nearHand = c + turn(V2{h.nx + swing, h.ny}, tilt);
    p.heldAngle = h.angle + tilt;
    if (h.grip == kFreeHand) {
        p.farHand = c + turn(V2{h.fx - swing, h.fy}, tilt * 0.5f);
        p.farArmFront = false;
    } else {
        p.farHand = p.nearHand + polar(p.heldAngle, h.grip);
        // The chainsaw's far hand moves 2.2 to the -n side of the axis, toward the top handle that
        // drawHeld draws at -n · 2.4.
        if (held == HELD_CHAINSAW) p.farHand = p.farHand + polar(p.heldAngle - 90, 2.2f);
        p.farArmFront = !back;
    }
    p.farHeldAngle = p.heldAngle;
    return p;
}

// Marks a weapon swing with a light arc of pixels at radius around hand, from angle from to angle
// to.
void swingTrail(Canvas& c, V2 hand, float from, float to, float radius) {
    Rgba k = rgbc(236, 240, 255), k2 = rgbc(180, 190, 215);
    // About one step per 6 degrees plus one, so a 90-degree swing takes 16 steps and 17 points.
    // The outer arc gets every point and the inner arc, 1.5 closer, every other one. Only clear
    // pixels are painted, so the trail does not overwrite pixels already drawn.
    int steps = static_cast<int>(std::fabs(to - from) / 6.0f) + 1;
    for (int i = 0; i <= steps; ++i) {
        float a = from + (to - from) * i / steps;
        V2 q = hand + polar(a, radius), q2 = hand + polar(a, radius - 1.5f);
        int x = static_cast<int>(std::floor(q.x)), y = static_cast<int>(std::floor(q.y));
        int x2 = static_cast<int>(std::floor(q2.x)), y2 = static_cast<int>(std::floor(q2.y));
        if (!c.opaque(x, y)) c.set(x, y, k);
        if (i % 2 && !c.opaque(x2, y2)) c.set(x2, y2, k2);
    }
}
