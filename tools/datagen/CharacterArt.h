#pragma once
// Pixel canvas and puppet figures for the character sheets (player, zombies, civilians,
// companions, bosses). Figures are drawn facing right on a 32 by 32 cell from a look (clothes,
// colours, proportions) and a pose (hands, feet, lean, what is held); the sheets mirror or copy
// the cells. Everything is hard-edged: a pixel is either opaque or clear.
#include <cstdint>
#include <string>
#include <vector>

#include "DataGen.h"

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

Rgba rgbc(int r, int g, int b);
Rgba tone(Rgba c, int amount);     // lighter (> 0) or darker (< 0), alpha kept
Rgba mix(Rgba a, Rgba b, float t); // a to b, opaque result
extern const Rgba kClear;
extern const Rgba kInk; // outline colour

struct V2 {
    float x = 0, y = 0;
};
inline V2 operator+(V2 a, V2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline V2 operator-(V2 a, V2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline V2 operator*(V2 a, float k) {
    return {a.x * k, a.y * k};
}
V2 polar(float degrees, float length); // 0 = right, 90 = down (screen axes)
V2 lerp(V2 a, V2 b, float t);

// A small RGBA picture. Solid shapes take float coordinates and sample pixel centres; the
// shaded forms light the upper-left rim and darken the lower-right rim.
struct Canvas {
    int w = 0, h = 0;
    std::vector<Rgba> px;

    Canvas(int width, int height);
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    Rgba at(int x, int y) const { return inside(x, y) ? px[y * w + x] : kClear; }
    bool opaque(int x, int y) const { return at(x, y).a != 0; }
    void set(int x, int y, Rgba c);
    void setIfOpaque(int x, int y, Rgba c); // only over pixels already drawn

    void capsule(V2 a, V2 b, float r, Rgba c, bool shaded = true);
    void oval(V2 c, float rx, float ry, Rgba col, bool shaded = true);
    void quad(V2 a, V2 b, V2 c, V2 d, Rgba col, bool shaded = true); // convex, any winding
    void box(float x0, float y0, float x1, float y1, Rgba c, bool shaded = false);
    void segment(V2 a, V2 b, Rgba c); // 1-px line

    // Copies the opaque pixels of src with its top-left at (dx, dy); a contour of darkened
    // pixels is laid where src's edge runs over pixels already drawn here.
    void over(const Canvas& src, int dx = 0, int dy = 0, bool mirror = false, int contour = 0);
    void outline(Rgba c); // clear pixels touching opaque ones (4 neighbours) become c
    int opaqueCount() const;
    Canvas mirrored() const;
    // Turned by `degrees` about `pivot`, then moved by `shift` (nearest pixel).
    Canvas rotated(float degrees, V2 pivot, V2 shift) const;
};

// Writes a canvas as a PNG under the data folder; false on failure (logged by saveImage).
bool saveCanvas(const DataContext& ctx, const std::string& name, const Canvas& c);

// ---- Puppet figures -------------------------------------------------------------------------

enum HairStyle { HAIR_SHORT, HAIR_LONG, HAIR_BALD, HAIR_BUN, HAIR_MESSY, HAIR_SLICK, HAIR_CURLY };
enum HatKind { HAT_NONE, HAT_CAP, HAT_HELMET, HAT_HARDHAT };

struct Look {
    Rgba skin, hair, shirt, jacket, pants, shoes, tie, trim, hatColor;
    bool jacketOn = false; // a jacket over the shirt (sleeves in jacket colour)
    bool tieOn = false;
    bool skirt = false;    // skirt over bare legs (pants colour is the skirt)
    bool overalls = false; // bib overalls in pants colour over the shirt
    bool vest = false;     // armour vest in trim colour
    bool glasses = false;
    bool shortSleeves = false;
    bool mustache = false;
    bool zombie = false; // torn clothes, blood, dead eyes
    int hairStyle = HAIR_SHORT;
    int hat = HAT_NONE;
    float belly = 0;   // extra belly in pixels
    uint32_t seed = 1; // tears and blood
};

struct Build {
    float ground = 28; // bottom edge of the feet
    float footX = 16;  // x of the feet when standing
    float hipY = 0, shoulderY = 0, headY = 0, headR = 3.6f;
    float torsoW = 3.0f, hipW = 2.4f; // half widths
    float armR = 1.0f, legR = 1.15f;
    float upperArm = 3.6f, foreArm = 3.6f, thigh = 4.2f, shin = 4.4f;
};
// A build standing on `ground` (bottom edge of the feet), `height` pixels tall, `width` = 1 normal.
Build makeBuild(float ground, float height, float width);

enum Held {
    HELD_NONE,
    HELD_BAT,
    HELD_KATANA,
    HELD_CHAINSAW,
    HELD_HANDGUN,
    HELD_UZI,
    HELD_SHOTGUN,
    HELD_FLAMER,
    HELD_BOTTLE,
    HELD_MAGAZINE,
    HELD_CLIPBOARD,
    HELD_BRIEFCASE,
    HELD_PHONE,
    HELD_MUG,
    HELD_DUMBBELL,
    HELD_PAPERS,
    HELD_EGG
};

struct Pose {
    V2 shift;                 // whole figure
    float bob = 0;            // upper body down by this much
    float lean = 0;           // torso top forward (+x) in pixels
    V2 headShift;             // head offset from the top of the torso
    V2 nearHand, farHand;     // hand points (absolute cell coordinates)
    V2 nearFoot, farFoot;     // foot points (bottom centre of the shoe)
    bool back = false;        // seen from behind (moving up the screen)
    bool farArmFront = false; // far arm drawn over the torso (two-handed grips)
    Held held = HELD_NONE;    // in the near hand
    float heldAngle = 0;      // degrees, screen axes
    int heldFrame = 0;        // flashes, flames, blur
    Held farHeld = HELD_NONE; // in the far hand
    float farHeldAngle = 0;
    bool mouthOpen = false;
    bool eyesShut = false;
    bool puking = false;
};

enum PartMask { PART_LEGS = 1, PART_BODY = 2, PART_HEAD = 4, PART_UPPER = 6, PART_ALL = 7 };

struct Figure {
    Look look;
    Build build;
};

// The player's figure, as the sheets and the cut scenes draw him.
Figure playerFigure();
// The companions as their sheets and the cut scenes draw them: the groundskeeper (chainsaw),
// the security guard (shotgun) and the armoured officer (submachine gun), standing on y 25.
enum CompanionKind { COMPANION_GROUNDSKEEPER, COMPANION_SECURITY, COMPANION_SWAT };
Figure companionFigure(int kind);

// A figure of `skin` standing on `ground` (shoes dark, everything else to be dressed by the caller);
// a zombie gets torn clothes and dead eyes.
Figure makeFigure(Rgba skin, float ground, float height, float width, uint32_t seed, bool zombie = false);

// Standing pose: feet under the hips, hands by the sides.
Pose standPose(const Build& b, bool back);
// Walk pose for phase 0..1 (one full stride), `stride` in pixels.
Pose walkPose(const Build& b, bool back, float phase, float stride = 3.4f);
// Points of a pose the weapons and hands are placed from.
V2 shoulderPoint(const Build& b, const Pose& p, bool nearSide);
V2 hipPoint(const Build& b, const Pose& p, bool nearSide);
V2 headCentre(const Build& b, const Pose& p);

// One frame of holding or using something: hands relative to the chest point, for a level aim.
struct Hold {
    float nx = 0, ny = 0; // near hand
    float angle = 0;      // what it holds, degrees (0 = pointing forward)
    float grip = 0;       // far hand this far along the held object (two-handed), or kFreeHand
    float fx = 0, fy = 0; // far hand when free
    float lean = 0;
    int frame = 0;         // flash / flame / chain step
    bool released = false; // the hand has let go of what it held
    bool mouth = false, puke = false;
    Held farHeld = HELD_NONE;
};
extern const float kFreeHand;
// A two-handed hold (far hand `grip` along the held object) and a hold with the far hand free.
Hold gripHold(float nx, float ny, float angle, float grip, float lean, int frame = 0);
Hold freeHold(float nx, float ny, float angle, float fx, float fy, float lean, int frame = 0,
              bool released = false);
// The pose of a hold holding `held`; `tilt` turns the aim (row 0 aims up), `swing` swings free arms.
Pose holdPose(const Build& b, Held held, const Hold& h, bool back, float tilt, float bob, float swing);
V2 turn(V2 v, float degrees);
// Pale streak along the arc a blade tip travelled since the previous frame.
void swingTrail(Canvas& c, V2 hand, float from, float to, float radius);

// Draws the figure (or only its legs or upper body) onto a clear 32 by 32 canvas, outlined.
Canvas drawFigure(const Figure& f, const Pose& p, int parts = PART_ALL, bool outlined = true);
// A body piece torn off (0 head, 1 chest, 2 arm, 3 leg), centred on (16, 16), bloody at the tear.
Canvas drawPiece(const Figure& f, int piece);
// Draws a held object at `hand` turned by `angle` degrees (0 = pointing right).
void drawHeld(Canvas& c, Held what, V2 hand, float angle, int frame, bool back);

// Lying body for the last death frame: the upright figure turned flat, with a pool of blood.
Canvas corpseOf(const Canvas& upright, float groundY, bool headLeft, uint32_t seed, bool blood = true);
// A falling frame: the upright figure turned by t (0 standing .. 1 flat) about its feet.
Canvas fallingOf(const Canvas& upright, float groundY, float t, bool headLeft);
// Frame `frame` of a death in `frames` frames: a recoil, the fall backwards, and the corpse last.
Canvas dyingFrame(const Figure& f, bool back, int frame, int frames, bool blood = true);
// Blood drops and puddle pixels on a canvas (deterministic).
void bloodPool(Canvas& c, V2 centre, float rx, float ry, uint32_t seed);

// The four facings of a boss or companion cell down one column from rowY: 0 from behind, 1 from the
// front, 2 and 3 their mirrors.
void putFacings(Canvas& sheet, const Canvas& behind, const Canvas& front, int x, int rowY);

// Sheet writers shared by the character files.
bool generatePlayerSheets(const DataContext& ctx);
bool generateZombieSheets(const DataContext& ctx);
bool generateCivilianSheet(const DataContext& ctx);
bool generateCompanionSheets(const DataContext& ctx);
bool generateBossSheets(const DataContext& ctx);
