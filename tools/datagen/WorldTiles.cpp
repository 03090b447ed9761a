// The office tile set: walls, glass, furniture, machines, bathroom fittings, cars and floor marks,
// drawn as small isometric boxes, in three images of one layout (normal, damaged, burnt).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "WorldArt.h"

namespace worldart {
namespace {

ALLEGRO_COLOR C(int r, int g, int b) {
    return al_map_rgb(r, g, b);
}

// Three shades of one colour: the lit left face, the darker right face, the top.
struct Tone {
    // The three face colours that block() hands to isoBlock in the order top, left, right.
    ALLEGRO_COLOR top, left, right;
};
Tone tone(int r, int g, int b) {
    // The left face takes the base colour unchanged. The top and right faces are shade offsets of
    // +24 and -34 from it.
    return Tone{shade(C(r, g, b), 24), C(r, g, b), shade(C(r, g, b), -34)};
}

void block(int ax, int ay, const IsoBox& box, const Tone& t) {
    isoBlock(ax, ay, box, t.top, t.left, t.right);
}

// A box whose faces have a darker base strip (skirting) of `base` px.
void skirtedBlock(int ax, int ay, const IsoBox& box, const Tone& t, ALLEGRO_COLOR skirt, float base) {
    // Side faces carry t in 0..1, so h turns t back into pixels for the skirting test. With a 9 px
    // box and a base of 1.5, the strip is t below about 0.17.
    float h = box.z1 - box.z0;
    isoBox(ax, ay, box, [&](const FacePoint& p) {
        // The top's rim is a fixed fraction (s or t above 0.88), not the pixel-based width that
        // isoBlock uses.
        if (p.face == FACE_TOP) return p.s > 0.88f || p.t > 0.88f ? shade(t.top, 26) : t.top;
        if (p.t * h < base) return p.face == FACE_LEFT ? skirt : shade(skirt, -26);
        return p.face == FACE_LEFT ? t.left : t.right;
    });
}

IsoBox cellBox(float z1, float inset = 0.0f) {
    // The full cell footprint, -0.5..0.5 on u and v, shrunk by inset on every side and standing on
    // z 0. For example, cellBox(6, 0.04) spans -0.46..0.46.
    return IsoBox{-0.5f + inset, 0.5f - inset, -0.5f + inset, 0.5f - inset, 0.0f, z1};
}
// A thin slab along u (alongU) or along v.
IsoBox slab(bool alongU, float half, float thick, float z0, float z1) {
    // Long (±half) on one axis and thin (±thick) on the other. alongU puts the length on u.
    return alongU ? IsoBox{-half, half, -thick, thick, z0, z1} : IsoBox{-thick, thick, -half, half, z0, z1};
}

// ---- walls ----
void wall(int ax, int ay, ArtRandom& rng, bool window) {
    Tone t = tone(182, 172, 156);
    ALLEGRO_COLOR skirt = C(96, 90, 82);
    ALLEGRO_COLOR glass = C(62, 96, 128), glassLit = C(128, 170, 196), frameC = C(70, 70, 76);
    // The shader gets the height back as z = t × 22. The bottom 2 px are skirting, and with a
    // window the band z 8..18 is glass whose first and last pixel rows are frame.
    isoBox(ax, ay, cellBox(22), [&](const FacePoint& p) {
        if (p.face == FACE_TOP) return (p.s > 0.86f || p.t > 0.86f) ? C(150, 144, 136) : C(112, 106, 100);
        float z = p.t * 22;
        ALLEGRO_COLOR side = p.face == FACE_LEFT ? t.left : t.right;
        if (z < 2) side = p.face == FACE_LEFT ? skirt : shade(skirt, -24);
        if (window && z >= 8 && z < 18) {
            if (z < 9 || z >= 17) return frameC;
            bool lit = (p.x + p.y) % 7 == 0 || (p.x + 2 * p.y) % 11 == 0;
            ALLEGRO_COLOR g = lit ? glassLit : glass;
            return p.face == FACE_LEFT ? g : shade(g, -22);
        }
        // This draws once from rng for each side pixel outside the window. Damage and burn for
        // this tile later use the same rng, so any change to what is drawn here shifts their
        // patterns too.
        if (rng.next() % 17 == 0) side = shade(side, -8);
        return side;
    });
}

// The outer wall on the building's near sides, cut down so that the rooms behind it show.
void frontWall(int ax, int ay, ArtRandom& rng) {
    // Same wall tone as the full wall, but only 8 px high. It has its own top colours, a 2 px
    // skirting and the same 1-in-17 speckle drawn from rng.
    Tone t = tone(182, 172, 156);
    isoBox(ax, ay, cellBox(8), [&](const FacePoint& p) {
        if (p.face == FACE_TOP) return (p.s > 0.86f || p.t > 0.86f) ? C(130, 124, 116) : C(84, 80, 76);
        if (p.t * 8 < 2) return p.face == FACE_LEFT ? C(96, 90, 82) : C(72, 68, 62);
        ALLEGRO_COLOR side = p.face == FACE_LEFT ? t.left : t.right;
        return rng.next() % 17 == 0 ? shade(side, -8) : side;
    });
}

void innerWall(int ax, int ay, ArtRandom&, bool picture) {
    Tone t = tone(222, 212, 192);
    isoBox(ax, ay, cellBox(14), [&](const FacePoint& p) {
        if (p.face == FACE_TOP) return (p.s > 0.86f || p.t > 0.86f) ? C(176, 168, 156) : C(140, 134, 124);
        float z = p.t * 14;
        if (z < 2) return p.face == FACE_LEFT ? C(120, 84, 56) : C(96, 66, 44);
        // The picture appears only on the left face, over s 0.2..0.8 and z 6..12. Its outer ring
        // (z below 7 or from 11, s outside 0.3..0.7) is the frame, and the inside is a dither of
        // two colours.
        if (picture && p.face == FACE_LEFT && p.s > 0.2f && p.s < 0.8f && z >= 6 && z < 12) {
            if (z < 7 || z >= 11 || p.s < 0.3f || p.s > 0.7f) return C(60, 44, 30);
            return (p.x + p.y) % 3 == 0 ? C(90, 150, 90) : C(70, 120, 170);
        }
        return p.face == FACE_LEFT ? t.left : t.right;
    });
}

void partition(int ax, int ay, ArtRandom&) {
    ALLEGRO_COLOR fabric = C(92, 106, 138), rail = C(176, 180, 186);
    // The 0.02 inset leaves a thin gap between neighbouring partitions. The top and anything above
    // z 7.5 are the rail, and the fabric below takes a darker pixel every 4th diagonal.
    isoBox(ax, ay, cellBox(9, 0.02f), [&](const FacePoint& p) {
        if (p.face == FACE_TOP) return rail;
        float z = p.t * 9;
        ALLEGRO_COLOR c = z > 7.5f ? rail : ((p.x + p.y) % 4 == 0 ? shade(fabric, -10) : fabric);
        return p.face == FACE_LEFT ? c : shade(c, -30);
    });
}

void pillar(int ax, int ay, ArtRandom&) {
    // A square column 0.64 units wide and 24 px tall, with a 2 px skirting.
    skirtedBlock(ax, ay, IsoBox{-0.32f, 0.32f, -0.32f, 0.32f, 0, 24}, tone(196, 192, 184), C(100, 96, 90), 2);
}

void elevator(int ax, int ay, ArtRandom& rng, bool alongU) {
    // alongU puts the doors on the left face, otherwise on the right face.
    Face doors = alongU ? FACE_LEFT : FACE_RIGHT;
    Tone t = tone(182, 172, 156);
    isoBox(ax, ay, cellBox(22), [&](const FacePoint& p) {
        if (p.face == FACE_TOP) return C(112, 106, 100);
        float z = p.t * 22;
        // The opening spans s 0.08..0.92 below z 18. Its rim (above z 16, or s outside 0.16..0.84)
        // is dark frame, and the strip where |s - 0.5| is under 0.05 is the centre split.
        if (p.face == doors && p.s > 0.08f && p.s < 0.92f && z < 18) {
            if (z > 16 || p.s < 0.16f || p.s > 0.84f) return C(70, 70, 78);
            if (std::fabs(p.s - 0.5f) < 0.05f) return C(90, 92, 100);
            ALLEGRO_COLOR steel = p.y % 3 == 0 ? C(200, 204, 212) : C(168, 172, 182);
            return p.face == FACE_LEFT ? steel : shade(steel, -20);
        }
        // A small light above the doors, at z 18.5..20.5 and s 0.45..0.55, on the door face only.
        if (p.face == doors && z > 18.5f && z < 20.5f && p.s > 0.45f && p.s < 0.55f) return C(230, 160, 40);
        (void)rng;
        return p.face == FACE_LEFT ? t.left : t.right;
    });
}

// ---- glass ----
void glassPane(int ax, int ay, bool alongU, float height, bool grey) {
    ALLEGRO_COLOR frameC = grey ? C(64, 68, 74) : C(196, 200, 206);
    ALLEGRO_COLOR pane = grey ? C(84, 104, 116) : C(168, 220, 236);
    ALLEGRO_COLOR glint = grey ? C(140, 160, 170) : C(236, 250, 255);
    // A 0.18-thick slab along one full cell edge, 20 or 12 px tall as artById passes it.
    isoBox(ax, ay, slab(alongU, 0.5f, 0.09f, 0, height), [&](const FacePoint& p) {
        if (p.face == FACE_TOP) return frameC;
        float z = p.t * height;
        // along is the long face, which holds the glass. The short end face is always darker
        // frame.
        bool along = p.face == (alongU ? FACE_LEFT : FACE_RIGHT);
        if (!along) return shade(frameC, -20);
        // The bottom 2 px, the top 1.5 px and the first 8% along s are frame.
        if (z < 2 || z > height - 1.5f || p.s < 0.08f) return frameC;
        // Glints run on every 9th diagonal, and only above z 4.
        if ((p.x - p.y) % 9 == 0 && z > 4) return glint;
        // Clear glass lets the floor show through in a dither; grey glass is mostly solid.
        bool solid = grey ? (p.x + p.y) % 4 != 0 : (p.x + p.y) % 2 == 0;
        return solid ? pane : clearColour();
    });
}

// ---- wood ----
void desk(int ax, int ay, ArtRandom&, bool birch) {
    Tone t = birch ? tone(208, 176, 124) : tone(150, 100, 58);
    ALLEGRO_COLOR topC = birch ? C(226, 198, 150) : C(178, 124, 72);
    // A 6 px tall box with a 0.04 inset. Its top height of 6 equals the lift used by monitor and
    // laptop.
    isoBox(ax, ay, cellBox(6, 0.04f), [&](const FacePoint& p) {
        if (p.face == FACE_TOP) {
            if (p.s > 0.9f || p.t > 0.9f) return shade(topC, 20);
            return (p.x + 3 * p.y) % 7 == 0 ? shade(topC, -14) : topC;
        }
        float z = p.t * 6;
        ALLEGRO_COLOR c = p.face == FACE_LEFT ? t.left : t.right;
        // A dark 0.08-wide seam down the middle of the left face below z 4. Above z 4.5 the sides
        // take a shaded lip.
        if (z < 4 && p.face == FACE_LEFT && std::fabs(p.s - 0.5f) < 0.04f) return shade(c, -30);
        if (z > 4.5f) return shade(c, 12);
        return c;
    });
}

void door(int ax, int ay, bool alongU) {
    ALLEGRO_COLOR wood = C(150, 98, 58);
    // A slab 0.84 long, 0.14 thick and 18 px tall. Its long face is the front.
    isoBox(ax, ay, slab(alongU, 0.42f, 0.07f, 0, 18), [&](const FacePoint& p) {
        if (p.face == FACE_TOP) return shade(wood, 20);
        float z = p.t * 18;
        bool front = p.face == (alongU ? FACE_LEFT : FACE_RIGHT);
        ALLEGRO_COLOR c = front ? wood : shade(wood, -30);
        // The handle sits at z 8..10, near the s = 1 end.
        if (front && z > 8 && z < 10 && p.s > 0.78f && p.s < 0.88f) return C(226, 190, 70);
        // Two dark panel lines on the front, just above z 3 and z 15.
        if (front && ((z > 3 && z < 3.9f) || (z > 15 && z < 15.9f))) return shade(c, -24);
        return c;
    });
}

void bookshelf(int ax, int ay, ArtRandom& rng) {
    ALLEGRO_COLOR wood = C(124, 82, 48);
    const ALLEGRO_COLOR spines[] = {C(170, 50, 40),  C(50, 90, 150),  C(60, 130, 70),
                                    C(200, 170, 60), C(120, 60, 130), C(220, 220, 210)};
    // One draw from rng shifts the book columns by 0..5. Because the tile's seed comes from its
    // id, each tile always gets the same shift.
    int seed = static_cast<int>(rng.next() % 6);
    isoBox(ax, ay, IsoBox{-0.46f, 0.46f, -0.22f, 0.22f, 0, 16}, [&](const FacePoint& p) {
        if (p.face == FACE_TOP) return shade(wood, 24);
        float z = p.t * 16;
        if (p.face == FACE_RIGHT) return shade(wood, -32);
        // The frame is the bottom 1.5 px, shelf boards at z 5..6 and 10.5..11.5, the top pixel,
        // and 6% at each end of s. The right face is all dark wood.
        bool board =
            z < 1.5f || (z > 5 && z < 6) || (z > 10.5f && z < 11.5f) || z > 15 || p.s < 0.06f || p.s > 0.94f;
        if (board) return wood;
        // The shelves split at z 6 and 11. The 0.8 px just under each board is the dark gap above
        // the books.
        int shelf = z < 6 ? 0 : (z < 11 ? 1 : 2);
        if ((z > 4.2f && shelf == 0) || (z > 9.7f && shelf == 1) || (z > 14.2f && shelf == 2))
            return shade(wood, -44);
        // Books are 2 px wide columns. For x 10, seed 0 and shelf 0: book 5, (35 + 0) % 6 = 5, so
        // the last spine colour.
        int book = (p.x + seed + shelf * 3) / 2;
        return spines[static_cast<size_t>((book * 7 + shelf * 5) % 6)];
    });
}

void counter(int ax, int ay, ArtRandom&) {
    ALLEGRO_COLOR front = C(138, 86, 50), marble = C(226, 222, 212);
    isoBox(ax, ay, cellBox(9), [&](const FacePoint& p) {
        // The top is marble, with a greyer pixel every 11th step of 3x + y.
        if (p.face == FACE_TOP) return (p.x * 3 + p.y) % 11 == 0 ? C(200, 196, 188) : marble;
        float z = p.t * 9;
        // Above z 7.8 the sides show the counter top's edge. Below it, every 4th pixel column is
        // shaded.
        ALLEGRO_COLOR c = z > 7.8f ? C(200, 196, 186) : front;
        if (z < 7.8f && (p.x % 4 == 0)) c = shade(c, -14);
        return p.face == FACE_LEFT ? c : shade(c, -30);
    });
}

void table(int ax, int ay, ArtRandom&) {
    ALLEGRO_COLOR top = C(118, 62, 40);
    isoBox(ax, ay, cellBox(6), [&](const FacePoint& p) {
        if (p.face == FACE_TOP) return (p.x + p.y) % 9 == 0 ? shade(top, 22) : top;
        float z = p.t * 6;
        // Above z 4.5 the sides show the tabletop's edge; below it is a dark body colour.
        ALLEGRO_COLOR c = z > 4.5f ? shade(top, -10) : C(70, 40, 28);
        return p.face == FACE_LEFT ? c : shade(c, -20);
    });
}

void chair(int ax, int ay, ArtRandom&) {
    ALLEGRO_COLOR seat = C(64, 74, 116), frameC = C(44, 44, 52);
    // Leg, then seat, then back. Each later box overwrites the earlier ones where they overlap,
    // and the back stands on the seat's low-v edge.
    block(ax, ay, IsoBox{-0.05f, 0.05f, -0.05f, 0.05f, 0, 3}, Tone{frameC, frameC, shade(frameC, -10)});
    block(ax, ay, IsoBox{-0.24f, 0.24f, -0.24f, 0.24f, 3, 5}, Tone{shade(seat, 20), seat, shade(seat, -30)});
    block(ax, ay, IsoBox{-0.24f, 0.24f, -0.26f, -0.16f, 5, 10},
          Tone{shade(seat, 20), seat, shade(seat, -30)});
}

// ---- machines ----
void monitor(int ax, int ay, ArtRandom&) {
    // Everything sits 6 px up, matching the desk top's height.
    const float lift = 6;
    ALLEGRO_COLOR body = C(38, 40, 48);
    block(ax, ay, IsoBox{-0.06f, 0.06f, -0.02f, 0.08f, lift, lift + 2}, Tone{body, body, body});
    // A thin screen box on the stand. Only its left face shows the display, inside a bezel of 10%
    // at each side, 18% at the bottom and 16% at the top.
    isoBox(ax, ay, IsoBox{-0.3f, 0.3f, 0.0f, 0.12f, lift + 2, lift + 8}, [&](const FacePoint& p) {
        if (p.face != FACE_LEFT) return p.face == FACE_TOP ? shade(body, 20) : body;
        if (p.s < 0.1f || p.s > 0.9f || p.t < 0.18f || p.t > 0.84f) return body;
        return (p.x + p.y) % 5 == 0 ? C(170, 220, 255) : C(70, 150, 220);
    });
    // A keyboard in front of it.
    block(ax, ay, IsoBox{-0.22f, 0.22f, 0.22f, 0.36f, lift, lift + 0.6f},
          Tone{C(210, 210, 214), C(170, 170, 176), C(140, 140, 146)});
}

void copier(int ax, int ay, ArtRandom&) {
    // Body with a 1.5 px skirting, then a lid on top at z 9..11. A thin green block then sits on
    // the lid's high-u end.
    skirtedBlock(ax, ay, IsoBox{-0.42f, 0.42f, -0.38f, 0.38f, 0, 9}, tone(206, 206, 200), C(80, 80, 84),
                 1.5f);
    block(ax, ay, IsoBox{-0.4f, 0.3f, -0.34f, 0.3f, 9, 11}, tone(150, 152, 156));
    block(ax, ay, IsoBox{0.3f, 0.42f, -0.2f, 0.25f, 9, 9.8f},
          Tone{C(60, 200, 90), C(40, 120, 60), C(30, 90, 50)});
}

void vending(int ax, int ay, ArtRandom&) {
    const ALLEGRO_COLOR goods[] = {C(240, 200, 60), C(60, 160, 230), C(230, 90, 70), C(120, 210, 90)};
    isoBox(ax, ay, IsoBox{-0.42f, 0.42f, -0.32f, 0.32f, 0, 19}, [&](const FacePoint& p) {
        ALLEGRO_COLOR red = C(176, 36, 40);
        if (p.face == FACE_TOP) return shade(red, 20);
        if (p.face == FACE_RIGHT) return shade(red, -40);
        float z = p.t * 19;
        // The goods window covers s 0.1..0.66 and z 6..17.5. Every third pixel row is a dark
        // shelf, and the goods colour cycles with x pairs and with the row group.
        if (p.s > 0.1f && p.s < 0.66f && z > 6 && z < 17.5f) {
            if (static_cast<int>(z) % 3 == 0) return C(60, 60, 66);
            return goods[static_cast<size_t>((p.x / 2 + static_cast<int>(z) / 3) % 4)];
        }
        // A dark panel at s 0.74..0.9, z 9..13, and a dark opening lower down at z 1.5..4.
        if (p.s > 0.74f && p.s < 0.9f && z > 9 && z < 13) return C(40, 40, 44);
        if (z < 4 && z > 1.5f && p.s > 0.15f && p.s < 0.6f) return C(30, 30, 34);
        return red;
    });
}

void tv(int ax, int ay, ArtRandom&) {
    ALLEGRO_COLOR black = C(28, 28, 34);
    // A post 5 px tall and a flat base 0.8 px thick, drawn before the screen so the screen covers
    // them.
    block(ax, ay, IsoBox{-0.06f, 0.06f, -0.06f, 0.06f, 0, 5}, Tone{black, C(70, 70, 78), black});
    block(ax, ay, IsoBox{-0.25f, 0.25f, -0.2f, 0.2f, 0, 0.8f}, Tone{C(70, 70, 78), black, black});
    isoBox(ax, ay, IsoBox{-0.48f, 0.48f, -0.04f, 0.06f, 5, 15}, [&](const FacePoint& p) {
        if (p.face != FACE_LEFT) return black;
        if (p.s < 0.05f || p.s > 0.95f || p.t < 0.1f || p.t > 0.9f) return black;
        // A sales chart on the screen.
        float bar = std::floor(p.s * 6);
        // Six bars rise by 0.1 each. For s 0.5: bar 3, so t below 0.6 is green. The last bar that
        // shows is bar 5, at level 0.8, because s above 0.95 is bezel.
        float level = 0.3f + 0.1f * bar;
        return p.t < level ? C(90, 200, 110) : C(30, 60, 110);
    });
}

void laptop(int ax, int ay, ArtRandom&) {
    const float lift = 6;
    ALLEGRO_COLOR silver = C(190, 192, 198);
    // The base is a 0.8 px slab at the desk's height.
    block(ax, ay, IsoBox{-0.2f, 0.2f, -0.14f, 0.16f, lift, lift + 0.8f},
          Tone{silver, shade(silver, -30), shade(silver, -50)});
    // The lid stands on the base's low-v edge, v -0.18..-0.13. Only its left face has a blue
    // screen, inside a margin on each side.
    isoBox(ax, ay, IsoBox{-0.2f, 0.2f, -0.18f, -0.13f, lift + 0.8f, lift + 5}, [&](const FacePoint& p) {
        if (p.face == FACE_LEFT && p.s > 0.12f && p.s < 0.88f && p.t > 0.15f && p.t < 0.85f)
            return C(90, 170, 230);
        return shade(silver, -40);
    });
}

void printer(int ax, int ay, ArtRandom&) {
    // A dark body 6 px tall with a thin white block on top, set toward low v.
    block(ax, ay, IsoBox{-0.3f, 0.3f, -0.3f, 0.3f, 0, 6}, tone(64, 66, 72));
    block(ax, ay, IsoBox{-0.18f, 0.18f, -0.26f, 0.1f, 6, 6.8f}, tone(236, 236, 236));
}

void server(int ax, int ay, ArtRandom&) {
    ALLEGRO_COLOR black = C(32, 34, 40);
    isoBox(ax, ay, IsoBox{-0.42f, 0.42f, -0.42f, 0.42f, 0, 20}, [&](const FacePoint& p) {
        if (p.face == FACE_TOP) return shade(black, 24);
        float z = p.t * 20;
        // The right face is a shade darker than the left.
        ALLEGRO_COLOR c = p.face == FACE_LEFT ? black : shade(black, -12);
        // LED rows are every third pixel row (int(z) % 3 == 1) on the left face. k = (7x +
        // 3·int(z)) % 9 picks green at 0, red at 4, dark otherwise. For example x 3, z 4 gives 33
        // % 9 = 6, dark.
        if (p.face == FACE_LEFT && static_cast<int>(z) % 3 == 1 && p.s > 0.1f && p.s < 0.9f) {
            int k = (p.x * 7 + static_cast<int>(z) * 3) % 9;
            if (k == 0) return C(60, 230, 90);
            if (k == 4) return C(230, 70, 60);
            return C(58, 62, 72);
        }
        return c;
    });
}

// ---- water ----
void toilet(int ax, int ay, ArtRandom&) {
    Tone white = tone(232, 234, 238);
    // The tank sits at the low-v end and reaches 9 px. The bowl runs forward to v 0.3 at 5 px.
    block(ax, ay, IsoBox{-0.2f, 0.2f, -0.34f, -0.12f, 0, 9}, white);
    block(ax, ay, IsoBox{-0.18f, 0.18f, -0.12f, 0.3f, 0, 5}, white);
    // A 0.1 px slab at the bowl's rim, drawn last so its blue top overwrites the bowl's top.
    block(ax, ay, IsoBox{-0.1f, 0.1f, -0.04f, 0.2f, 4.9f, 5},
          Tone{C(120, 170, 210), white.left, white.right});
}

void sink(int ax, int ay, ArtRandom&) {
    Tone white = tone(228, 230, 236);
    block(ax, ay, IsoBox{-0.08f, 0.08f, -0.08f, 0.08f, 0, 6}, white);
    // A pedestal, then a basin on it at z 6..9, then a thin blue slab at the basin's top. A small
    // grey block rises behind at v -0.26..-0.18.
    block(ax, ay, IsoBox{-0.32f, 0.32f, -0.26f, 0.26f, 6, 9}, white);
    block(ax, ay, IsoBox{-0.2f, 0.2f, -0.14f, 0.16f, 8.9f, 9},
          Tone{C(110, 170, 220), white.left, white.right});
    block(ax, ay, IsoBox{-0.04f, 0.04f, -0.26f, -0.18f, 9, 11}, tone(180, 184, 190));
}

void cooler(int ax, int ay, ArtRandom&) {
    skirtedBlock(ax, ay, IsoBox{-0.2f, 0.2f, -0.2f, 0.2f, 0, 9}, tone(214, 216, 220), C(150, 152, 158), 1);
    // The upper part at z 9..16 has its own shader: a pale pixel every 5th diagonal on every face
    // except the top.
    isoBox(ax, ay, IsoBox{-0.16f, 0.16f, -0.16f, 0.16f, 9, 16}, [&](const FacePoint& p) {
        ALLEGRO_COLOR blue = C(110, 176, 232);
        if (p.face == FACE_TOP) return shade(blue, 30);
        if ((p.x + p.y) % 5 == 0) return C(200, 236, 255);
        return p.face == FACE_LEFT ? blue : shade(blue, -30);
    });
    // A small block on the high-v side at z 5..6.
    block(ax, ay, IsoBox{-0.02f, 0.04f, 0.2f, 0.26f, 5, 6}, tone(60, 120, 200));
}

// A fish tank on a low cabinet: knocked off, it lands as water and glass.
void aquarium(int ax, int ay, ArtRandom&) {
    // The cabinet is 5 px tall, and the tank starts on it.
    block(ax, ay, IsoBox{-0.36f, 0.36f, -0.26f, 0.26f, 0, 5}, tone(92, 64, 44));
    isoBox(ax, ay, IsoBox{-0.34f, 0.34f, -0.24f, 0.24f, 5, 13}, [&](const FacePoint& p) {
        ALLEGRO_COLOR water = C(64, 150, 196);
        if (p.face == FACE_TOP) return C(170, 214, 236);
        // The tank is 8 px tall (z 5..13), so z here counts from the tank's bottom.
        float z = p.t * 8;
        if (z > 6.8f) return C(186, 222, 240); // the air above the water line
        if (p.face == FACE_LEFT && std::fabs(p.s - 0.45f) < 0.1f && std::fabs(z - 3.5f) < 0.9f)
            return C(244, 142, 40); // a fish
        // The weed dither is tested after the fish, so the fish is never dithered over.
        if ((p.x * 3 + p.y) % 7 == 0) return C(120, 196, 150); // weed
        return p.face == FACE_LEFT ? water : shade(water, -30);
    });
}

void extinguisher(int ax, int ay, ArtRandom&) {
    // Red body, then a dark neck, then a sideways block toward high u.
    block(ax, ay, IsoBox{-0.12f, 0.12f, -0.12f, 0.12f, 0, 9}, tone(204, 30, 32));
    block(ax, ay, IsoBox{-0.05f, 0.05f, -0.05f, 0.05f, 9, 11}, tone(40, 40, 44));
    block(ax, ay, IsoBox{0.05f, 0.2f, -0.03f, 0.03f, 10, 10.8f}, tone(40, 40, 44));
    // The white band is drawn last, so it overwrites the body from z 5 to 6.
    block(ax, ay, IsoBox{-0.13f, 0.13f, -0.13f, 0.13f, 5, 6}, tone(236, 236, 236));
}

// ---- metal ----
void cabinet(int ax, int ay, ArtRandom&) {
    ALLEGRO_COLOR steel = C(150, 156, 164);
    isoBox(ax, ay, IsoBox{-0.4f, 0.4f, -0.34f, 0.34f, 0, 14}, [&](const FacePoint& p) {
        if (p.face == FACE_TOP) return shade(steel, 26);
        float z = p.t * 14;
        ALLEGRO_COLOR c = p.face == FACE_LEFT ? steel : shade(steel, -34);
        if (p.face == FACE_LEFT) {
            // Drawer seams come every 4.6 px through fmod, except in the bottom pixel. z 9.5 gives
            // dz 0.3, a seam. Handles are at dz 2.6..3.4 within 0.12 of the face's middle.
            float dz = std::fmod(z, 4.6f);
            if (dz < 0.6f && z > 1) return shade(steel, -40);
            if (dz > 2.6f && dz < 3.4f && std::fabs(p.s - 0.5f) < 0.12f) return C(60, 62, 70);
        }
        return c;
    });
}

void locker(int ax, int ay, ArtRandom&) {
    ALLEGRO_COLOR paint = C(86, 108, 140);
    isoBox(ax, ay, IsoBox{-0.46f, 0.46f, -0.3f, 0.3f, 0, 20}, [&](const FacePoint& p) {
        if (p.face == FACE_TOP) return shade(paint, 24);
        float z = p.t * 20;
        if (p.face == FACE_RIGHT) return shade(paint, -36);
        // A dark split down the middle of the left face.
        if (std::fabs(p.s - 0.5f) < 0.04f) return shade(paint, -40);
        // Between z 15 and 18, half-pixel bands alternate by int(2z) parity. The two handles sit
        // at s 0.4 and 0.6.
        if (z > 15 && z < 18 && static_cast<int>(z * 2) % 2 == 0) return shade(paint, -30);
        if (z > 9 && z < 11 && (std::fabs(p.s - 0.4f) < 0.04f || std::fabs(p.s - 0.6f) < 0.04f))
            return C(200, 200, 200);
        return paint;
    });
}

void stall(int ax, int ay, bool alongU) {
    // The panel hangs from z 1 to 15. A small foot 0.1 square fills z 0..1 under its centre.
    block(ax, ay, slab(alongU, 0.5f, 0.06f, 1, 15), tone(196, 184, 160));
    block(ax, ay, slab(alongU, 0.05f, 0.05f, 0, 1), tone(150, 150, 156));
}

void bin(int ax, int ay, ArtRandom&) {
    block(ax, ay, IsoBox{-0.16f, 0.16f, -0.16f, 0.16f, 0, 6}, tone(80, 84, 90));
    // A thin pale block on the bin's top, slightly off centre.
    block(ax, ay, IsoBox{-0.1f, 0.08f, -0.12f, 0.06f, 6, 6.6f}, tone(236, 236, 230));
}

// ---- cars ----
void car(int ax, int ay, ArtRandom&, ALLEGRO_COLOR paint, bool alongU) {
    // box maps (a, b) to (u, v) when alongU and to (v, u) otherwise, so one set of numbers draws
    // both orientations.
    auto box = [alongU](float a0, float a1, float b0, float b1, float z0, float z1) {
        return alongU ? IsoBox{a0, a1, b0, b1, z0, z1} : IsoBox{b0, b1, a0, a1, z0, z1};
    };
    ALLEGRO_COLOR tyre = C(24, 24, 26);
    // Wheels at the four corners.
    for (float a : {-0.85f, 0.85f})
        for (float b : {-0.62f, 0.62f})
            block(ax, ay, box(a - 0.22f, a + 0.22f, b - 0.1f, b + 0.1f, 0, 3), Tone{tyre, tyre, tyre});
    // side is the car's long face and end is its short face, swapped with the orientation.
    Face side = alongU ? FACE_LEFT : FACE_RIGHT, end = alongU ? FACE_RIGHT : FACE_LEFT;
    // The body spans ±1.3 on its length axis, well past one cell. Parts outside the tile bitmap
    // are cut off by isoBox's clamping.
    isoBox(ax, ay, box(-1.3f, 1.3f, -0.7f, 0.7f, 1.5f, 6.5f), [&](const FacePoint& p) {
        if (p.face == FACE_TOP) return shade(paint, 26);
        ALLEGRO_COLOR c = p.face == side ? paint : shade(paint, -34);
        // The height is rebuilt from the body's base of 1.5 and its height of 5.
        float z = 1.5f + p.t * 5;
        if (z < 2.5f) return C(40, 40, 44); // bumper line
        // Two lamps on the end face, at z 3.5..5 and within 22% of each end.
        if (p.face == end && z > 3.5f && z < 5 && (p.s < 0.22f || p.s > 0.78f)) return C(250, 240, 170);
        if (p.face == side && z > 4 && z < 4.6f) return shade(paint, -20);
        return c;
    });
    // The cabin stands on the body at z 6.5 and is shorter and narrower than it. Window glass
    // fills z 7.2..10.8.
    isoBox(ax, ay, box(-0.68f, 0.52f, -0.56f, 0.56f, 6.5f, 11.5f), [&](const FacePoint& p) {
        if (p.face == FACE_TOP) return shade(paint, 18);
        float z = 6.5f + p.t * 5;
        if (z > 7.2f && z < 10.8f) {
            ALLEGRO_COLOR glass = (p.x + p.y) % 6 == 0 ? C(150, 190, 210) : C(54, 74, 96);
            if (p.face == side && std::fabs(p.s - 0.48f) < 0.03f) return paint; // door pillar
            return p.face == side ? glass : shade(glass, -16);
        }
        return p.face == side ? paint : shade(paint, -34);
    });
}

// ---- lobby ----
void plant(int ax, int ay, ArtRandom& rng) {
    // A pot 5 px tall. Then 9 ellipses and 14 single pixels are placed by rng above the anchor
    // (negative y offsets), fixed per tile because the seed is.
    block(ax, ay, IsoBox{-0.2f, 0.2f, -0.2f, 0.2f, 0, 5}, tone(176, 92, 52));
    const ALLEGRO_COLOR leaves[] = {C(46, 120, 56), C(64, 150, 70), C(34, 92, 44), C(98, 178, 88)};
    for (int i = 0; i < 9; ++i) {
        int dx = rng.range(-4, 4), dy = rng.range(-13, -6);
        // Leaf ellipses cycle through the first three greens. The fourth green is used only by the
        // single pixels.
        ellipse(ax + dx, ay + dy, rng.range(2, 3), rng.range(2, 3), leaves[static_cast<size_t>(i % 3)]);
    }
    for (int i = 0; i < 14; ++i)
        px(ax + rng.range(-5, 5), ay + rng.range(-16, -6), leaves[3]);
}

void sofa(int ax, int ay, bool alongU) {
    Tone cloth = tone(58, 112, 122);
    auto box = [alongU](float a0, float a1, float b0, float b1, float z0, float z1) {
        return alongU ? IsoBox{a0, a1, b0, b1, z0, z1} : IsoBox{b0, b1, a0, a1, z0, z1};
    };
    // The seat is 4 px tall over the whole length. The back then rises from z 4 to 8 along the
    // low-b edge.
    block(ax, ay, box(-0.5f, 0.5f, -0.32f, 0.32f, 0, 4), cloth);
    block(ax, ay, box(-0.5f, 0.5f, -0.34f, -0.16f, 4, 8), cloth);
}

void coffeeTable(int ax, int ay, ArtRandom&) {
    // Four legs 0.06 square at ±0.3 on both axes, drawn before the top so the top covers them.
    for (float a : {-0.3f, 0.3f})
        for (float b : {-0.3f, 0.3f})
            block(ax, ay, IsoBox{a - 0.03f, a + 0.03f, b - 0.03f, b + 0.03f, 0, 4}, tone(60, 40, 30));
    block(ax, ay, IsoBox{-0.36f, 0.36f, -0.36f, 0.36f, 4, 5}, tone(120, 80, 52));
}

// ---- floor marks ----
void flat(int ax, int ay, const IsoBox& footprint, ALLEGRO_COLOR c) {
    IsoBox b = footprint;
    // Both heights are zeroed, so the footprint paints one colour as a parallelogram on the floor
    // plane around the anchor.
    b.z0 = b.z1 = 0;
    isoBox(ax, ay, b, [c](const FacePoint&) { return c; });
}

void mark(int ax, int ay, ArtRandom& rng, int kind) {
    // Kinds 0..5 have their own cases. Kind 6 and any other value draw the exit marking.
    switch (kind) {
    case 0: // coffee stain
        ellipse(ax, ay, 3, 1, C(104, 74, 48));
        px(ax + 4, ay, C(104, 74, 48));
        px(ax - 1, ay - 1, C(84, 58, 36));
        break;
    case 1: // dropped papers
        flat(ax, ay, IsoBox{-0.35f, 0.05f, -0.3f, 0.05f, 0, 0}, C(238, 238, 232));
        flat(ax, ay, IsoBox{0.0f, 0.35f, -0.1f, 0.25f, 0, 0}, C(222, 222, 214));
        px(ax - 2, ay - 1, C(80, 80, 90));
        px(ax + 3, ay + 1, C(80, 80, 90));
        break;
    case 2: // painted parking line along v
        flat(ax, ay, IsoBox{-0.07f, 0.07f, -0.5f, 0.5f, 0, 0}, C(226, 218, 150));
        break;
    case 3: // painted parking line along u
        flat(ax, ay, IsoBox{-0.5f, 0.5f, -0.07f, 0.07f, 0, 0}, C(226, 218, 150));
        break;
    case 4: // painted arrow
        flat(ax, ay, IsoBox{-0.4f, 0.15f, -0.06f, 0.06f, 0, 0}, C(236, 236, 236));
        // The head is wider on v than the shaft and sits at u 0.15..0.35, past the shaft's end.
        flat(ax, ay, IsoBox{0.15f, 0.35f, -0.25f, 0.25f, 0, 0}, C(236, 236, 236));
        break;
    case 5: // drain
        flat(ax, ay, IsoBox{-0.28f, 0.28f, -0.28f, 0.28f, 0, 0}, C(90, 94, 100));
        // Three dark pixels at ax-2, ax and ax+2 on the anchor's row.
        for (int i = -2; i <= 2; i += 2)
            px(ax + i, ay, C(40, 42, 46));
        break;
    default: // exit marking: a green diamond with a white arrow
        flat(ax, ay, IsoBox{-0.46f, 0.46f, -0.46f, 0.46f, 0, 0}, C(50, 160, 76));
        flat(ax, ay, IsoBox{-0.3f, 0.1f, -0.05f, 0.05f, 0, 0}, C(240, 250, 240));
        flat(ax, ay, IsoBox{0.1f, 0.28f, -0.18f, 0.18f, 0, 0}, C(240, 250, 240));
        break;
    }
    (void)rng;
}

using Art = void (*)(int ax, int ay, ArtRandom& rng);
// Every tile of the set by id; the geometry and the rules come from "tiles.png.txt".
const std::map<int, Art>& artById() {
    // Built once on first call. Every entry must be a capture-free function or lambda so it
    // converts to Art. Functions with extra parameters are wrapped with fixed arguments, and an id
    // missing here makes generateTileSets report an error.
    static const std::map<int, Art> arts = {
        {8, [](int x, int y, ArtRandom& r) { wall(x, y, r, false); }},
        {9, [](int x, int y, ArtRandom& r) { wall(x, y, r, true); }},
        {22, frontWall},
        {10, [](int x, int y, ArtRandom& r) { innerWall(x, y, r, false); }},
        {11, [](int x, int y, ArtRandom& r) { innerWall(x, y, r, true); }},
        {12, partition},
        {13, pillar},
        {23, [](int x, int y, ArtRandom& r) { elevator(x, y, r, true); }},
        {24, [](int x, int y, ArtRandom& r) { elevator(x, y, r, false); }},
        {0, [](int x, int y, ArtRandom&) { glassPane(x, y, true, 20, false); }},
        {1, [](int x, int y, ArtRandom&) { glassPane(x, y, false, 20, false); }},
        {2, [](int x, int y, ArtRandom&) { glassPane(x, y, true, 20, true); }},
        {3, [](int x, int y, ArtRandom&) { glassPane(x, y, false, 20, true); }},
        {4, [](int x, int y, ArtRandom&) { glassPane(x, y, true, 12, false); }},
        {5, [](int x, int y, ArtRandom&) { glassPane(x, y, false, 12, false); }},
        {14, [](int x, int y, ArtRandom& r) { desk(x, y, r, false); }},
        {15, [](int x, int y, ArtRandom& r) { desk(x, y, r, true); }},
        {16, [](int x, int y, ArtRandom&) { door(x, y, true); }},
        {17, [](int x, int y, ArtRandom&) { door(x, y, false); }},
        {18, bookshelf},
        {19, counter},
        {20, table},
        {21, chair},
        {50, monitor},
        {57, copier},
        {58, vending},
        {59, tv},
        {60, laptop},
        {61, printer},
        {62, server},
        {78, toilet},
        {80, sink},
        {81, cooler},
        {89, extinguisher},
        {90, aquarium},
        {79, cabinet},
        {82, locker},
        {83, [](int x, int y, ArtRandom&) { stall(x, y, true); }},
        {84, [](int x, int y, ArtRandom&) { stall(x, y, false); }},
        {85, bin},
        {74, [](int x, int y, ArtRandom& r) { car(x, y, r, C(188, 40, 40), true); }},
        {75, [](int x, int y, ArtRandom& r) { car(x, y, r, C(52, 84, 172), true); }},
        {76, [](int x, int y, ArtRandom& r) { car(x, y, r, C(222, 222, 226), false); }},
        {77, [](int x, int y, ArtRandom& r) { car(x, y, r, C(58, 138, 78), false); }},
        {137, [](int x, int y, ArtRandom& r) { car(x, y, r, C(188, 40, 40), false); }},
        {138, [](int x, int y, ArtRandom& r) { car(x, y, r, C(52, 84, 172), false); }},
        {40, plant},
        {41, [](int x, int y, ArtRandom&) { sofa(x, y, true); }},
        {42, [](int x, int y, ArtRandom&) { sofa(x, y, false); }},
        {43, coffeeTable},
        {100, [](int x, int y, ArtRandom& r) { mark(x, y, r, 0); }},
        {101, [](int x, int y, ArtRandom& r) { mark(x, y, r, 1); }},
        {102, [](int x, int y, ArtRandom& r) { mark(x, y, r, 2); }},
        {103, [](int x, int y, ArtRandom& r) { mark(x, y, r, 3); }},
        {104, [](int x, int y, ArtRandom& r) { mark(x, y, r, 4); }},
        {105, [](int x, int y, ArtRandom& r) { mark(x, y, r, 5); }},
        {106, [](int x, int y, ArtRandom& r) { mark(x, y, r, 6); }},
    };
    return arts;
}

bool isMark(int id) {
    // Ids 100..106 are the floor marks of mark(); generateTileSets gives them no outline.
    return id >= 100 && id <= 106;
}

// The damaged look: cracks and chipped edges; glass loses most of its pane.
void damage(ALLEGRO_BITMAP* b, const TileRect& t, ArtRandom& rng) {
    al_set_target_bitmap(b);
    int w = al_get_bitmap_width(b), h = al_get_bitmap_height(b);
    // Both "glass" and "greyglass" materials count as glass.
    bool glass = t.material == "glass" || t.material == "greyglass";
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            ALLEGRO_COLOR c = al_get_pixel(b, x, y);
            if (c.a < 0.5f) continue;
            // Each opaque pixel is cleared with odds of 3 in 5 for glass and 1 in 23 otherwise. A
            // pixel that is not cleared takes a second draw and is darkened to 80% with odds of 1
            // in 6.
            if (glass ? rng.next() % 5 < 3 : rng.next() % 23 == 0)
                al_put_pixel(x, y, clearColour());
            else if (rng.next() % 6 == 0)
                al_put_pixel(x, y, al_map_rgba_f(c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, 1));
        }
    }
    // Cracks: short dark random walks.
    for (int n = 0; n < 3 + (w * h) / 120; ++n) {
        // 3 + w·h/120 walks; a 32 by 48 tile gets 15. Each walk starts anywhere and takes up to 6
        // steps, darkening only opaque pixels to 45%. It stops once it leaves the bitmap.
        int x = rng.range(0, w - 1), y = rng.range(0, h - 1);
        for (int step = 0; step < 6; ++step) {
            if (x < 0 || y < 0 || x >= w || y >= h) break;
            ALLEGRO_COLOR c = al_get_pixel(b, x, y);
            if (c.a > 0.5f) al_put_pixel(x, y, al_map_rgba_f(c.r * 0.45f, c.g * 0.45f, c.b * 0.45f, 1));
            x += rng.range(-1, 1);
            // The vertical step comes from range(0, 1), with no negative bound, so cracks run down
            // or sideways.
            y += rng.range(0, 1);
        }
    }
}

// The burnt look: charred colours with soot and a few embers.
void burn(ALLEGRO_BITMAP* b, ArtRandom& rng) {
    al_set_target_bitmap(b);
    int w = al_get_bitmap_width(b), h = al_get_bitmap_height(b);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            ALLEGRO_COLOR c = al_get_pixel(b, x, y);
            if (c.a < 0.5f) continue;
            // Each opaque pixel is scaled by 0.28, 0.38 or 0.48, and small offsets are added to
            // red and green. Clear pixels stay clear.
            float k = 0.28f + 0.1f * static_cast<float>(rng.next() % 3);
            ALLEGRO_COLOR out = al_map_rgba_f(c.r * k + 0.05f, c.g * k + 0.03f, c.b * k, 1);
            // Out of 40 rolls, 1 makes an ember pixel and 4 make a soot pixel.
            uint32_t roll = rng.next() % 40;
            if (roll == 0)
                out = al_map_rgb(236, 120, 40);
            else if (roll < 5)
                out = al_map_rgb(24, 20, 18);
            al_put_pixel(x, y, out);
        }
    }
}

// Copies a picture into the sheet at (x, y) exactly, alpha included.
void place(ALLEGRO_BITMAP* sheet, ALLEGRO_BITMAP* picture, int x, int y) {
    al_set_target_bitmap(sheet);
    // With source factor ONE and destination ZERO, the picture's pixels replace the sheet's
    // outright, clear ones included. The next line restores Allegro's default ADD, ONE,
    // INVERSE_ALPHA blender.
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    al_draw_bitmap(picture, static_cast<float>(x), static_cast<float>(y), 0);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
}

} // namespace

bool generateTileSets(const DataContext& ctx) {
    std::vector<TileRect> tiles;
    if (!readTileRects(ctx.sourceDir + "/tiles.png.txt", tiles)) return false;
    int w = 0, h = 0;
    for (const TileRect& t : tiles) {
        // The sheet must hold every rect, so its size is the largest right and bottom edge.
        w = std::max(w, t.x + t.w);
        h = std::max(h, t.y + t.h);
    }
    // Rounded up to a multiple of 16; a right edge of 250 gives 256.
    w = (w + 15) / 16 * 16;
    h = (h + 15) / 16 * 16;
    // The three sheets share one layout: each tile goes to the same (x, y) on all three.
    ALLEGRO_BITMAP* sheets[3] = {newCanvas(w, h), newCanvas(w, h), newCanvas(w, h)};
    bool ok = true;
    for (const TileRect& t : tiles) {
        auto art = artById().find(t.id);
        // An id with no picture is logged and marks the run failed, but the remaining tiles are
        // still drawn.
        if (art == artById().end()) {
            std::fprintf(stderr, "datagen: tiles.png.txt names tile %d, which has no picture\n", t.id);
            ok = false;
            continue;
        }
        // The seed depends only on the id, so a tile's randomness doesn't change with its place in
        // the file. Id 0 still gets 7919.
        ArtRandom rng(static_cast<uint32_t>(7919 * (t.id + 1)));
        ALLEGRO_BITMAP* normal = newCanvas(t.w, t.h);
        // The art paints on the current target bitmap at the anchor (ox, oy) inside the tile.
        // Nothing between newCanvas and this call changes the target.
        art->second(t.ox, t.oy, rng);
        // Non-mark pictures get a 1 px inner outline at 62% brightness.
        if (!isMark(t.id)) outline(normal, 0.62f);
        // Both variants are cloned from the outlined picture. damage and burn keep drawing from
        // the same rng after the art, so each depends on every draw before it.
        ALLEGRO_BITMAP* damaged = al_clone_bitmap(normal);
        ALLEGRO_BITMAP* burnt = al_clone_bitmap(normal);
        damage(damaged, t, rng);
        burn(burnt, rng);
        place(sheets[0], normal, t.x, t.y);
        place(sheets[1], damaged, t.x, t.y);
        place(sheets[2], burnt, t.x, t.y);
        al_destroy_bitmap(normal);
        al_destroy_bitmap(damaged);
        al_destroy_bitmap(burnt);
    }
    // saveImage sits to the left of &&, so all three images are attempted even after a failure.
    ok = saveImage(ctx, "tiles.png", sheets[0]) && ok;
    ok = saveImage(ctx, "tiles_damaged.png", sheets[1]) && ok;
    ok = saveImage(ctx, "tiles_burn.png", sheets[2]) && ok;
    for (ALLEGRO_BITMAP* s : sheets)
        al_destroy_bitmap(s);
    return ok;
}

} // namespace worldart
