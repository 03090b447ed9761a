// Level fixtures on 64 pixel cells: the cocoon of paperwork flesh ("entity-coccoon.png"), the maw
// in the floor ("entity-maw.png"), the void portal ("entity-void.png") and the haunted meeting
// table ("entity-meeting.png").
#include <algorithm>
#include <cmath>

#include "EffectArt.h"

using namespace fx;

namespace {

const float pi = 3.14159265f;
const ALLEGRO_COLOR ink = rgb(20, 14, 20);

// Floors rather than truncates, so a coordinate left of or above the origin maps to the pixel it
// lies in: ix(-0.5f) gives -1, where a plain cast would give 0.
int ix(float v) {
    return static_cast<int>(std::floor(v));
}

const Sprite& paperSheet() {
    // A function-local static, so the sheet is built once on the first call and every stamp below
    // draws the same object.
    static const Sprite s{{"WWWWW", "WllWW", "WWWWW", "WlllW", "WWWWW", "WllWW"},
                          "Wl",
                          {rgb(232, 228, 212), rgb(140, 140, 150)}};
    return s;
}

// --- the cocoon: anchor (32, 38) ------------------------------------------------------------------

void roots(float cx, float cy, float spread) {
    Ramp flesh = pal::flesh();
    // Six roots. Each one starts at 0.3 of its end's x offset on the line cy - 1 and ends at that
    // offset times spread. The end's y is scaled by a further 0.6, so the roots lie flat along the
    // floor.
    const float ends[][2] = {{-16, 3}, {-11, 5}, {-4, 6}, {6, 6}, {12, 4}, {17, 2}};
    for (const auto& e : ends)
        stroke(cx + e[0] * 0.3f, cy - 1.0f, cx + e[0] * spread, cy + e[1] * spread * 0.6f, 2.0f, flesh[1]);
}

// The pod, scaled by `swell`; `open` 0..1 splits its top into a mouth.
void pod(float swell, float open, float bias, int veinPulse) {
    Ramp flesh = pal::flesh();
    const float cx = 32.0f, base = 38.0f;
    // The centre is lifted by ry so the bottom of the pod stays on base 38 at any swell. At swell
    // 1 the pod spans y 6 to 38 with cy 22. At swell 1.14 its crown rises to about y 1.5.
    float rx = 13.0f * swell, ry = 16.0f * swell, cy = base - ry;
    roots(cx, base, 1.0f);
    blob(cx, cy, rx, ry, flesh, bias);
    // Veins running down from the crown.
    ALLEGRO_COLOR vein = veinPulse ? rgb(200, 50, 60) : flesh[0];
    // Three veins at fixed fractions of rx. veinPulse picks the bright red instead of the darkest
    // flesh tone.
    for (float side : {-0.6f, 0.1f, 0.7f}) {
        float px = 0.0f, py = 0.0f;
        for (int s = 0; s <= 10; ++s) {
            float t = static_cast<float>(s) / 10.0f;
            // Each vein has 11 points joined by 10 strokes. x bows outward with sin over 0.1..0.9
            // of a half turn and wobbles by up to 0.8 px. y runs from 0.85 ry above the centre to
            // 0.85 ry below it.
            float x = cx + side * rx * std::sin(pi * (0.1f + 0.8f * t)) * 0.85f +
                      std::sin(t * 9.0f + side * 5.0f) * 0.8f;
            float y = cy - ry * 0.85f + t * ry * 1.7f;
            // Point 0 only seeds px and py, so the first stroke starts at s = 1.
            if (s > 0) stroke(px, py, x, y, 1.0f, vein);
            px = x;
            py = y;
        }
    }
    // Office paper plastered over the flesh.
    const float papers[][3] = {{-6, -6, 0.4f}, {5, -2, -0.5f}, {-3, 6, 0.9f}, {7, 8, -0.2f}, {-8, 2, -0.8f}};
    // The offsets are multiplied by swell so the papers ride the growing pod. The third column
    // goes to stamp as the sheet's angle.
    for (const auto& p : papers)
        stamp(paperSheet(), cx + p[0] * swell, cy + p[1] * swell, p[2]);
    // The slit at the crown.
    float top = cy - ry;
    // A closed pod gets a 6 px dark slit. An open one gets a dark outer oval with a red core, both
    // growing with open: at open 1 the outer oval is 6 by 5.
    if (open <= 0.0f) {
        stroke(cx, top + 2.0f, cx, top + 8.0f, 1.0f, flesh[0]);
    } else {
        oval(cx, top + 4.0f, 2.0f + 4.0f * open, 2.0f + 3.0f * open, rgb(40, 6, 14));
        oval(cx, top + 5.0f, 1.0f + 2.0f * open, 1.0f + 1.5f * open, rgb(120, 20, 30));
    }
}

void paintCoccoon(Act act, int f, int frames) {
    Ramp flesh = pal::flesh(), blood = pal::blood();
    if (act == Act::Idle) {
        floorShadow(32.0f, 39.0f, 16.0f, 4.0f);
        // The swell runs from 0.95 to 1.05 and is back at 1.05 when f reaches frames, so the loop
        // joins up. The veins pulse on every third frame.
        pod(1.0f + 0.05f * std::cos(2.0f * pi * static_cast<float>(f) / static_cast<float>(frames)), 0.0f,
            0.0f, f % 3 == 0);
        outline(ink);
        return;
    }
    if (act == Act::Attack) {
        // Swells, splits open and spits an egg at frame 4, then seals again.
        const float swell[] = {1.03f, 1.07f, 1.11f, 1.14f, 1.05f, 1.0f, 1.0f, 1.0f, 1.0f};
        const float open[] = {0.0f, 0.0f, 0.2f, 0.5f, 1.0f, 0.9f, 0.6f, 0.3f, 0.0f};
        floorShadow(32.0f, 39.0f, 16.0f, 4.0f);
        // Frame 3 is the fullest swell (1.14) and the only one that passes a non-zero bias to
        // blob.
        pod(swell[f], open[f], f == 3 ? 0.1f : 0.0f, 1);
        // Recomputes pod's crown, cy - ry = 38 - 2 * 16 * swell. It must follow any change to the
        // sizes in pod, or the egg and the drip drift off the mouth.
        float top = 38.0f - 32.0f * swell[f];
        if (f == 4)
            blob(32.0f, top - 3.0f, 4.0f, 5.0f,
                 {rgb(40, 48, 38), rgb(78, 92, 66), rgb(120, 138, 96), rgb(168, 184, 136)});
        // The drip hangs 8 px below the crown on the two frames after the egg.
        if (f == 5 || f == 6) dot(32, ix(top) + 8, flesh[3]); // slime drip
        outline(ink);
        return;
    }
    // Death: shudders, bursts into paper and gore, sags into a husk.
    if (f <= 2) {
        floorShadow(32.0f, 39.0f, 16.0f, 4.0f);
        // The shuddering frames are drawn into a 64 by 64 scratch so the whole pod and its outline
        // can be moved together.
        Scratch s = openScratch(64, 64);
        pod(1.0f, 0.0f, f == 1 ? 0.25f : 0.0f, 1);
        if (f == 2) {
            stroke(26.0f, 10.0f, 31.0f, 22.0f, 1.0f, rgb(40, 6, 14));
            stroke(38.0f, 12.0f, 34.0f, 26.0f, 1.0f, rgb(40, 6, 14));
        }
        outline(ink);
        closeScratch(s);
        // The destination x differs from the 32, 38 point by +1, -1 and 0 px for f = 0, 1 and 2,
        // so the pod jitters sideways before it bursts.
        paste(s, 0, 0, 64, 64, 32.0f, 38.0f, 32.0f + (f == 0 ? 1.0f : (f == 1 ? -1.0f : 0.0f)), 38.0f, 0.0f);
        dropScratch(s);
        return;
    }
    // sag is 0 at f = 3 and climbs by a quarter per frame to 1 at f = 7, where it stays for f = 8.
    float sag = std::min(1.0f, static_cast<float>(f - 3) / 4.0f);
    // Blood pool, then the deflated skin with paper scattered round it.
    oval(32.0f, 38.0f, 10.0f + 10.0f * sag, 3.0f + 3.0f * sag, blood[1]);
    oval(31.0f, 37.5f, 6.0f + 6.0f * sag, 2.0f + 2.0f * sag, blood[2]);
    roots(32.0f, 38.0f, 1.0f);
    // ry is 17 at f = 3, 13.75 at f = 4 and 4 once sag reaches 1. Centring the blob at 38 - 0.8 ry
    // keeps its lower edge at 38 + 0.2 ry, close to the floor, as it flattens.
    float ry = 13.0f * (1.0f - sag) + 4.0f;
    blob(32.0f, 38.0f - ry * 0.8f, 14.0f + 3.0f * sag, ry, flesh, -0.1f);
    // The torn crown shows on frames 3 to 5. Later frames show the folds of the empty skin
    // instead.
    if (f <= 5) {
        // The torn crown and the inner mess.
        oval(32.0f, 38.0f - ry * 1.4f, 6.0f, 3.0f, rgb(120, 20, 30));
        oval(32.0f, 38.0f - ry * 1.4f, 3.0f, 1.5f, rgb(40, 6, 14));
    } else {
        stroke(24.0f, 34.0f, 40.0f, 35.0f, 1.0f, flesh[0]); // folds of the empty skin
        stroke(27.0f, 31.0f, 37.0f, 32.0f, 1.0f, flesh[0]);
    }
    // Papers burst out and flutter down.
    const float fly[][3] = {{-1.0f, -1.2f, 0.3f}, {1.0f, -1.0f, -0.6f}, {-0.6f, -1.6f, 1.1f},
                            {0.7f, -1.7f, 0.8f},  {1.3f, -0.4f, -1.0f}, {-1.4f, -0.3f, 0.2f}};
    // burst is 1/3 at f = 3 and 1 from f = 5 on. fall stays 0 up to f = 4 and reaches 1 at f = 8,
    // so the papers first fly out around (32, 20) and only then sink to the ground.
    float burst = std::min(1.0f, static_cast<float>(f - 2) / 3.0f),
          fall = std::clamp(static_cast<float>(f - 4) / 4.0f, 0.0f, 1.0f);
    for (const auto& p : fly) {
        float airX = 32.0f + p[0] * 18.0f * burst, airY = 20.0f + p[1] * 10.0f * burst;
        float groundX = 32.0f + p[0] * 21.0f, groundY = 39.0f + p[1] * 3.0f + p[0] * 2.0f;
        // Each paper is placed between its air and ground points. For the first one at f = 6 (fall
        // 0.5), x is halfway from 14 to 11, giving 12.5, and y is halfway from 8 to 33.4. The spin
        // term fades to nothing as fall reaches 1.
        stamp(paperSheet(), airX + (groundX - airX) * fall, airY + (groundY - airY) * fall,
              p[2] + static_cast<float>(f) * 0.5f * (1.0f - fall));
    }
    // Eight droplets on frames 3 to 5. The ring radius is 8, 15 and 22, squashed to 0.7
    // vertically, and its centre sinks 3 px per frame.
    if (f <= 5)
        for (int k = 0; k < 8; ++k) {
            float a = static_cast<float>(k) / 8.0f * 2.0f * pi;
            float r = 8.0f + static_cast<float>(f - 3) * 7.0f;
            dot(ix(32.0f + std::cos(a) * r),
                ix(22.0f + std::sin(a) * r * 0.7f + static_cast<float>(f - 3) * 3.0f), blood[3]);
        }
    outline(ink);
}

// --- the maw: anchor (38, 40) ---------------------------------------------------------------------

const float mawX = 37.0f, mawY = 40.0f;

// Paints tiles only in the band of normalised distance between 0.9 and a ragged outer edge above
// 1. That is why the scan box is padded by 5 px across and 3 px down beyond the radii.
void brokenFloor(float rx, float ry) {
    const ALLEGRO_COLOR tile = rgb(92, 88, 84), tileDark = rgb(58, 54, 52), crack = rgb(30, 26, 28);
    for (int y = ix(mawY - ry - 3.0f); y <= ix(mawY + ry + 3.0f); ++y)
        for (int x = ix(mawX - rx - 5.0f); x <= ix(mawX + rx + 5.0f); ++x) {
            float dx = static_cast<float>(x) + 0.5f - mawX, dy = static_cast<float>(y) + 0.5f - mawY;
            float a = std::atan2(dy, dx);
            // The edge varies with the angle through smooth, so the ring of broken tiles has an
            // uneven outer border around a base of 1.12.
            float edge = 1.12f + 0.12f * smooth(a * 3.0f + 5.0f, 0.0f, 9);
            float d = std::sqrt(dx * dx / (rx * rx) + dy * dy / (ry * ry));
            if (d > edge || d < 0.9f) continue;
            // The integer divisions give every 3 by 2 block of pixels the same hash, so the tiles
            // read as patches. The hash value picks the light or the dark tile colour.
            dot(x, y, hash(x / 3, y / 2, 4) < 0.5f ? tile : tileDark);
        }
    // Seven angles, 0.3, 1.2, ... 5.7 rad, nearly a full turn. Each crack runs from the rim
    // outward, 6 px further in x and 3 px further in y.
    for (int k = 0; k < 7; ++k) { // cracks running out from the hole
        float a = static_cast<float>(k) * 0.9f + 0.3f;
        stroke(mawX + std::cos(a) * rx, mawY + std::sin(a) * ry, mawX + std::cos(a) * (rx + 6.0f),
               mawY + std::sin(a) * (ry + 3.0f), 1.0f, crack);
    }
}

// The open maw: lips of radius (rx, ry), teeth `rise` pixels tall, `teeth` of them left.
void mawMouth(float rx, float ry, float rise, int teeth, float lipSwell, int tongue) {
    Ramp flesh = pal::flesh();
    // Lips, lit at the back rim, and the dark throat.
    for (int y = ix(mawY - ry - 2.0f); y <= ix(mawY + ry + 2.0f); ++y)
        for (int x = ix(mawX - rx - 2.0f); x <= ix(mawX + rx + 2.0f); ++x) {
            // dx and dy are normalised by the radii, so d is the squared elliptic distance and
            // only pixels with d <= 1 are drawn.
            float dx = (static_cast<float>(x) + 0.5f - mawX) / rx,
                  dy = (static_cast<float>(y) + 0.5f - mawY) / ry;
            float d = dx * dx + dy * dy;
            if (d > 1.0f) continue;
            // inner is 0.68 at lipSwell 0 and 0.60 at 1, so swelling widens the lip ring into the
            // mouth.
            float inner = 1.0f - (0.32f + 0.08f * lipSwell);
            // The back rim (dy < 0) is lit at 0.35 + 0.35 * (1 - 0.3 |dx|), which is 0.70 at the
            // centre. The front rim gets 0.45 there, and both dim toward the sides. The throat
            // inside is black at the back, dark red in the middle and redder at the front.
            if (d > inner)
                dot(x, y,
                    ramp(flesh, 0.35f + 0.5f * (dy > 0.0f ? 0.2f : 0.7f) * (1.0f - std::fabs(dx) * 0.3f), x,
                         y));
            else
                dot(x, y, dy < -0.2f ? rgb(16, 4, 8) : (dy < 0.3f ? rgb(52, 8, 16) : rgb(90, 16, 24)));
        }
    // The tongue moving in the throat.
    oval(mawX - 3.0f + static_cast<float>(tongue % 3) * 2.0f, mawY + 2.0f, 5.0f, 2.0f, flesh[2]);
    // tongue % 3 steps the tongue and its highlight by 0, 2 and 4 px, so the idle frame number
    // makes it slide back and forth.
    dot(ix(mawX - 4.0f + static_cast<float>(tongue % 3) * 2.0f), ix(mawY + 1.0f), flesh[4]);
    // Teeth around the inner rim, pointing inward (and up when they rise).
    const ALLEGRO_COLOR tooth = rgb(236, 230, 206), toothShade = rgb(176, 168, 140);
    // Tooth roots sit on an ellipse 0.8 rx by 0.78 ry. Each tip is pulled 28% of the way toward
    // the centre and raised by rise.
    float irx = rx * 0.8f, iry = ry * 0.78f;
    // teeth = 0 skips the loop, so the per-tooth angle, which divides by teeth, is never computed.
    for (int k = 0; k < teeth; ++k) {
        float a = static_cast<float>(k) / static_cast<float>(teeth) * 2.0f * pi;
        float bx = mawX + std::cos(a) * irx, by = mawY + std::sin(a) * iry;
        float tx = mawX + std::cos(a) * irx * 0.72f, ty = mawY + std::sin(a) * iry * 0.72f - rise;
        // Teeth in the lower half (sin > 0) get the light colour and the back ones the shade.
        // Strokes thicken from 1.6 to 2 once rise passes 3.
        stroke(bx, by, tx, ty, rise > 3.0f ? 2.0f : 1.6f, std::sin(a) > 0.0f ? tooth : toothShade);
    }
}

// The frame count is not used. Every table here is sized for its own frames.
void paintMaw(Act act, int f, int) {
    Ramp flesh = pal::flesh(), blood = pal::blood();
    if (act == Act::Idle) {
        brokenFloor(20.0f, 9.0f);
        // In idle, odd frames widen the lips by 0.6 px and swell them. The teeth cycle through
        // 1.5, 2.0 and 2.5 px tall. Idle ends without an outline.
        mawMouth(20.0f + (f % 2 ? 0.6f : 0.0f), 9.0f, 1.5f + static_cast<float>(f % 3) * 0.5f, 12,
                 static_cast<float>(f % 2), f);
        if (f == 2) dot(ix(mawX) + 6, ix(mawY) + 6, flesh[4]); // drool
        return;
    }
    if (act == Act::Attack) {
        // Fangs shoot up and the jaws snap shut at frame 3.
        brokenFloor(20.0f, 9.0f);
        if (f == 3) {
            // Draws only lips and throat, with no teeth, beneath the closing jaw blob.
            mawMouth(20.0f, 9.0f, 0.0f, 0, 1.0f, 0);
            blob(mawX, mawY - 5.0f, 14.0f, 9.0f, flesh, 0.0f);
            // Nine teeth 2.5 px apart. k % 2 alternates their tips between mawY - 3 and mawY - 8
            // so the upper and lower rows interlock.
            for (int k = 0; k < 9; ++k) { // interlocked teeth
                float x = mawX - 10.0f + static_cast<float>(k) * 2.5f;
                stroke(x, mawY - 6.0f, x + 1.0f, mawY - 3.0f + static_cast<float>(k % 2) * -5.0f, 1.5f,
                       rgb(236, 230, 206));
            }
            stroke(mawX - 12.0f, mawY - 5.0f, mawX + 12.0f, mawY - 5.0f, 1.0f, rgb(40, 6, 14));
        } else {
            // The index-3 entries are never read, because f == 3 takes the closed branch. At f = 2
            // the lips shrink to 15 by 6.75 around 12 px fangs.
            const float rise[] = {5.0f, 10.0f, 12.0f, 0.0f, 4.0f};
            const float shrink[] = {1.0f, 0.95f, 0.75f, 0.0f, 1.0f};
            mawMouth(20.0f * shrink[f], 9.0f * shrink[f], rise[f], 12, 1.0f, f);
        }
        outline(ink);
        return;
    }
    // Death: convulses, spews blood, loses its teeth and closes into a scar.
    brokenFloor(20.0f, 9.0f);
    if (f >= 1) {
        // The pool grows by a fifth per frame from f = 1 and is full at f = 5, at 22 by 9.
        float pool = std::min(1.0f, static_cast<float>(f) / 5.0f);
        oval(mawX, mawY + 1.0f, 14.0f + 8.0f * pool, 6.0f + 3.0f * pool, blood[1]);
    }
    // Nine entries for the nine death frames. The last one is never read, because f = 8 draws the
    // scar.
    const float closeRx[] = {21.0f, 20.0f, 19.0f, 17.0f, 15.0f, 12.0f, 9.0f, 6.0f, 0.0f};
    if (f < 8) {
        // ry never drops below 1.5; at f = 7, rx 6 gives ry 2.7. The tooth count falls 12, 10, 8,
        // ... and reaches 0 at f = 6.
        float rx = closeRx[f], ry = std::max(1.5f, rx * 0.45f);
        mawMouth(rx, ry, f < 3 ? 2.0f : 1.0f, std::max(0, 12 - f * 2), f == 0 ? 2.0f : 1.0f, 0);
    } else {
        stroke(mawX - 9.0f, mawY, mawX + 9.0f, mawY + 1.0f, 2.0f, flesh[0]); // the scar
        stroke(mawX - 6.0f, mawY - 1.0f, mawX + 5.0f, mawY, 1.0f, flesh[1]);
    }
    // The geyser is 16, 26 and 20 px high on frames 1 to 3. Its six droplets are spaced 4 px apart
    // from -12 to +8, scattered by (k * 5) % 7 and sinking 2 px per frame.
    if (f >= 1 && f <= 3) {
        // A geyser of blood.
        float h = f == 1 ? 16.0f : (f == 2 ? 26.0f : 20.0f);
        stroke(mawX, mawY - 1.0f, mawX, mawY - h, f == 3 ? 3.0f : 5.0f, blood[2]);
        stroke(mawX - 1.0f, mawY - 2.0f, mawX - 1.0f, mawY - h + 2.0f, 1.0f, blood[3]);
        for (int k = 0; k < 6; ++k)
            oval(mawX + static_cast<float>(k - 3) * 4.0f,
                 mawY - h + static_cast<float>((k * 5) % 7) + static_cast<float>(f) * 2.0f, 1.2f, 1.2f,
                 blood[3]);
    }
    if (f >= 3) {
        const int teeth[][2] = {{-16, 6}, {14, 7}, {-9, 11}, {19, 2}, {4, 10}};
        // One tooth lies loose at f = 3, with one more each frame until all five show from f = 7.
        for (int k = 0; k < std::min(5, f - 2); ++k)
            stroke(mawX + static_cast<float>(teeth[k][0]), mawY + static_cast<float>(teeth[k][1]),
                   mawX + static_cast<float>(teeth[k][0]) + 1.0f,
                   mawY + static_cast<float>(teeth[k][1]) - 1.0f, 1.5f, rgb(236, 230, 206));
    }
    // The final scar frame is left without an outline.
    if (f < 8) outline(ink);
}

// --- the void: anchor (32, 48) --------------------------------------------------------------------

const float voidX = 32.0f, voidY = 45.0f;

// The swirling portal; `spin` turns the arms, `scale` shrinks it, `flare` brightens it.
void portal(float spin, float scale, float flare) {
    Ramp glow = pal::voidGlow();
    float rx = 25.0f * scale, ry = 11.0f * scale;
    // rx under 0.5 means a scale below 0.02, so the death frames with scale 0 draw no portal at
    // all.
    if (rx < 0.5f) return;
    for (int y = ix(voidY - ry - 1.0f); y <= ix(voidY + ry + 1.0f); ++y)
        for (int x = ix(voidX - rx - 1.0f); x <= ix(voidX + rx + 1.0f); ++x) {
            float u = (static_cast<float>(x) + 0.5f - voidX) / rx,
                  v = (static_cast<float>(y) + 0.5f - voidY) / ry;
            float r = std::sqrt(u * u + v * v);
            if (r > 1.0f) continue;
            float a = std::atan2(v, u);
            // sin(4a + 9r - spin) winds four spiral arms. Raising spin by 2 pi shifts them by a
            // quarter turn.
            float arms = 0.5f + 0.5f * std::sin(4.0f * a + 9.0f * r - spin);
            // The rim band (r > 0.86) stays between 0.85 and 1.0. Inside it, brightness rises with
            // both arm strength and radius.
            float v0 = r > 0.86f ? 0.85f + 0.15f * arms : (0.12f + 0.72f * arms * (0.35f + 0.65f * r));
            if (r < 0.22f) v0 = 0.0f; // the black heart
            // flare is added after the heart is set to 0, so the heart takes the flare value
            // itself. The sum is capped at 1.
            dot(x, y, ramp(glow, std::min(1.0f, v0 + flare), x, y));
        }
}

// Bits of the office being dragged into the void.
void drawnIn(float phase) {
    Ramp glow = pal::voidGlow();
    for (int k = 0; k < 5; ++k) {
        // The five items are a fifth of a cycle apart and wrap through fmod. Over a cycle each
        // one's radius falls from full to the centre while its angle advances 3 rad.
        float t = std::fmod(phase + static_cast<float>(k) / 5.0f, 1.0f);
        float a = static_cast<float>(k) * 1.3f + t * 3.0f;
        float r = 1.0f - t;
        // The path is an ellipse 28 by 12 centred 4 px above voidY. Odd items ride a further 10 *
        // r higher.
        float x = voidX + std::cos(a) * 28.0f * r,
              y = voidY - 4.0f + std::sin(a) * 12.0f * r - 10.0f * r * (k % 2);
        if (k % 2 == 0)
            stamp(paperSheet(), x, y, a, 0.7f);
        else
            dot(ix(x), ix(y), glow[4]);
    }
    // Wisps rising off the rim.
    for (int k = 0; k < 4; ++k) {
        // Four wisps at x offsets -18, -6, 6 and 18, cycling twice per loop. Each one rises 14 px,
        // changes colour at t = 0.4 and is hidden for the last fifth.
        float t = std::fmod(phase * 2.0f + static_cast<float>(k) * 0.25f, 1.0f);
        float x = voidX - 18.0f + static_cast<float>(k) * 12.0f, y = voidY - 4.0f - t * 14.0f;
        if (t < 0.8f) stroke(x, y, x, y - 3.0f, 1.0f, t < 0.4f ? glow[3] : glow[2]);
    }
}

void paintVoid(Act act, int f, int frames) {
    Ramp glow = pal::voidGlow();
    if (act != Act::Death) {
        // Four arms turning a quarter turn per loop: the last frame leads into the first.
        float phase = static_cast<float>(f) / static_cast<float>(frames);
        portal(phase * 2.0f * pi, 1.0f, 0.0f);
        drawnIn(phase);
        return;
    }
    // Death: flares up, collapses to a point, flashes, leaves a burnt ring.
    const float scale[] = {1.0f, 1.05f, 1.12f, 0.7f, 0.4f, 0.12f, 0.0f, 0.0f, 0.0f};
    const float flare[] = {0.1f, 0.25f, 0.4f, 0.3f, 0.3f, 0.5f, 0.0f, 0.0f, 0.0f};
    // From f = 5 the scorched ring is drawn first, so the shrinking portal at f = 5 (scale 0.12)
    // sits over it.
    if (f >= 5) {
        // Scorched ring where the portal stood.
        ring(voidX, voidY, 22.0f, 9.5f, 3.0f, rgb(30, 12, 36));
        ring(voidX, voidY, 20.0f, 8.5f, 1.0f, rgb(60, 24, 72));
        const int crystals[][2] = {{-14, -2}, {10, 5}, {17, -3}, {-6, 7}};
        for (const auto& c : crystals) {
            // Each crystal is two pixels, the brighter one on top.
            dot(ix(voidX) + c[0], ix(voidY) + c[1], glow[3]);
            dot(ix(voidX) + c[0], ix(voidY) + c[1] - 1, glow[4]);
        }
    }
    portal(static_cast<float>(f) * 1.7f, scale[f], flare[f]);
    // The starburst has radius 14 at f = 5 and 20 at f = 6.
    if (f == 5 || f == 6) starburst(voidX, voidY - 4.0f, f == 5 ? 14.0f : 20.0f, 6, 0.3f, 1.8f);
    // The expanding ring is 10 by 4 at f = 6 and 24 by 10 at f = 7.
    if (f == 6 || f == 7)
        ring(voidX, voidY, 10.0f + static_cast<float>(f - 6) * 14.0f, 4.0f + static_cast<float>(f - 6) * 6.0f,
             1.0f, glow[4]);
}

// --- the haunted meeting table: anchor (28, 38) --------------------------------------------------

const float tableX = 29.0f, tableY = 38.0f;

// The table floating `lift` pixels over the floor, with its load and glaring eyes.
bool tableTop(int x, int y, float cx, float cy) {
    // An oval conference table seen from above at the grid's angle.
    float u = (static_cast<float>(x) + 0.5f - cx) / 22.0f, v = (static_cast<float>(y) + 0.5f - cy) / 9.0f;
    // A superellipse with exponent 2.6, squarer than an ellipse, with half-sizes 22 and 9 around
    // (cx, cy), tested at the pixel centre.
    return std::pow(std::fabs(u), 2.6f) + std::pow(std::fabs(v), 2.6f) <= 1.0f;
}

void table(float lift, float glare) {
    Ramp wood = pal::wood();
    // top is the centre row of the table top. At the idle lift of 6 it is y 18.
    float top = tableY - 14.0f - lift;
    // Legs dangling under the floating top.
    for (float lx : {-15.0f, 15.0f}) {
        stroke(tableX + lx * 0.8f, top - 1.0f, tableX + lx * 0.8f, top + 10.0f, 2.0f, wood[0]); // back legs
        stroke(tableX + lx, top + 4.0f, tableX + lx * 0.97f, top + 15.0f, 2.0f, wood[1]);       // front legs
    }
    for (int y = ix(top - 8.0f); y <= ix(top + 11.0f); ++y)
        for (int x = ix(tableX - 22.0f); x <= ix(tableX + 22.0f); ++x) {
            if (tableTop(x, y, tableX, top)) {
                float grain = smooth(static_cast<float>(x) / 6.0f, static_cast<float>(y) * 0.9f, 13);
                float v = (static_cast<float>(y) + 0.5f - top) / 8.0f;
                // The wood darkens by 0.2 for every 8 px downward. The grain adds up to +/-0.175
                // if smooth stays within 0..1.
                dot(x, y, ramp(wood, 0.55f - 0.2f * v + 0.35f * (grain - 0.5f), x, y));
            } else if (tableTop(x, y - 2, tableX, top)) {
                // These pixels lie outside the top but within 2 rows below its shape, which gives
                // the top a 2 px front edge.
                dot(x, y, wood[0]); // the thick front edge
            }
        }
    // Eyes glaring out of the front edge.
    ALLEGRO_COLOR eye = mix(rgb(60, 160, 80), rgb(200, 255, 170), glare);
    // The eyes sit at top + 9, the bottom of the top's shape: a 3 by 2 box with a dark pupil.
    // glare mixes from dim green toward pale green.
    for (float ex : {-6.0f, 6.0f}) {
        box(ix(tableX + ex) - 1, ix(top + 9.0f), 3, 2, eye);
        dot(ix(tableX + ex), ix(top + 9.0f), rgb(20, 40, 20));
    }
    // A laptop and a coffee cup on top.
    poly({tableX - 14.0f, top - 2.0f, tableX - 6.0f, top - 4.0f, tableX - 2.0f, top + 0.0f, tableX - 10.0f,
          top + 2.0f},
         rgb(70, 74, 84));
    // The laptop lid shares its lower edge with the base quad and rises 6 px above it. The screen
    // box follows.
    poly({tableX - 14.0f, top - 2.0f, tableX - 6.0f, top - 4.0f, tableX - 6.0f, top - 10.0f, tableX - 14.0f,
          top - 8.0f},
         rgb(110, 116, 130));
    box(ix(tableX - 12.0f), ix(top - 8.0f), 5, 4, rgb(120, 200, 230));
    // The cup, with one brown row of coffee on its top.
    box(ix(tableX + 8.0f), ix(top - 5.0f), 4, 4, rgb(232, 230, 222));
    box(ix(tableX + 8.0f), ix(top - 5.0f), 4, 1, rgb(96, 56, 30));
}

void orbitingPapers(float phase, float lift, bool front) {
    for (int k = 0; k < 3; ++k) {
        // Three papers 120 degrees apart. sin(a) > 0 marks the lower, nearer half of the orbit,
        // and front chooses which half this call draws.
        float a = 2.0f * pi * (phase + static_cast<float>(k) / 3.0f);
        bool inFront = std::sin(a) > 0.0f;
        if (inFront != front) continue;
        float x = tableX + std::cos(a) * 27.0f,
              y = tableY - 18.0f - lift + std::sin(a) * 9.0f - static_cast<float>(k) * 2.0f;
        // Each higher k sits 2 px higher, so the three orbits do not coincide.
        stamp(paperSheet(), x, y, a * 1.5f);
    }
}

void paintMeeting(Act act, int f, int frames) {
    if (act != Act::Death) {
        float phase = static_cast<float>(f) / static_cast<float>(frames);
        // The lift bobs between 4 and 8 px once per loop.
        float lift = 6.0f + 2.0f * std::sin(2.0f * pi * phase);
        floorShadow(tableX, tableY, 20.0f, 6.0f);
        // Back papers go down first, then the table, then the front papers, so the orbit passes
        // behind and in front of it.
        orbitingPapers(phase, lift, false);
        // Drawing the table in its own scratch lets outline(ink) trace only the table before it is
        // pasted between the two paper passes.
        Scratch s = openScratch(64, 64);
        // The eyes glare at full strength on every fourth frame and sit at 0.3 otherwise.
        table(lift, f % 4 == 3 ? 1.0f : 0.3f);
        outline(ink);
        closeScratch(s);
        paste(s, 0, 0, 64, 64, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        dropScratch(s);
        orbitingPapers(phase, lift, true);
        return;
    }
    // Death: the table cracks down the middle and both halves crash to the floor.
    Scratch s = openScratch(64, 64);
    // The table floats at lift 6 on frames 0 and 1, then drops to the floor from f = 2.
    float lift = f < 2 ? 6.0f : 0.0f, top = tableY - 14.0f - lift;
    table(lift, f < 2 ? 1.0f : 0.0f);
    // The crack down the middle appears from f = 1.
    if (f >= 1) stroke(tableX - 1.0f, top - 8.0f, tableX + 1.0f, top + 10.0f, 1.0f, rgb(30, 16, 10));
    outline(ink);
    closeScratch(s);
    if (f < 2) {
        floorShadow(tableX, tableY, 20.0f, 6.0f);
        // f = 0 is pasted 1 px right of f = 1, a last shudder before the break.
        paste(s, 0, 0, 64, 64, 0.0f, 0.0f, f == 0 ? 1.0f : 0.0f, 0.0f, 0.0f);
    } else {
        // Each half stays on its outer legs while the broken ends drop to the floor.
        float fall = std::min(1.0f, static_cast<float>(f - 2) / 3.0f);
        float tilt = 0.38f * fall;
        // half is 29, so the left slice covers columns 0 to 28 and the right slice 29 to 63 (35
        // wide).
        int half = ix(tableX);
        // Each half is pasted about its outer point 20 px from the centre at top + 3. At full fall
        // that point moves 2 px outward and 2 px down, and the two halves are rotated by opposite
        // tilts.
        paste(s, 0, 0, half, 64, tableX - 20.0f, top + 3.0f, tableX - 20.0f - 2.0f * fall,
              top + 3.0f + 2.0f * fall, tilt);
        paste(s, half, 0, 64 - half, 64, tableX + 20.0f, top + 3.0f, tableX + 20.0f + 2.0f * fall,
              top + 3.0f + 2.0f * fall, -tilt);
    }
    dropScratch(s);
    // Splinters and papers settling around the wreck.
    Ramp wood = pal::wood();
    if (f >= 3) {
        // Fixed splinter segments, shown from f = 3.
        const int splinters[][4] = {{12, 40, 16, 41}, {40, 42, 45, 41}, {26, 46, 29, 47}, {48, 37, 51, 38}};
        for (const auto& p : splinters)
            stroke(static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]),
                   static_cast<float>(p[3]), 1.0f, wood[3]);
    }
    // settle goes from 0 at f = 0 to 1 at f = 6. Each paper moves 60% of the way toward y 46, so
    // the first one ends at 30 + 16 * 0.6 = 39.6, and its spin slows to a stop.
    float settle = std::min(1.0f, static_cast<float>(f) / 6.0f);
    const float papers[][3] = {{6.0f, 30.0f, 0.3f}, {52.0f, 28.0f, -0.7f}, {40.0f, 46.0f, 1.2f}};
    for (const auto& p : papers)
        stamp(paperSheet(), p[0], p[1] + (46.0f - p[1]) * settle * 0.6f,
              p[2] + static_cast<float>(f) * 0.4f * (1.0f - settle));
}

} // namespace

bool generateLargeFixtureSheets(const DataContext& ctx) {
    //                   file                     size  w    h    idle  attack y, n  death y, n
    const FixtureLayout large[] = {
        {"entity-coccoon.png", 64, 576, 192, 6, 64, 9, 128, 9, paintCoccoon},
        {"entity-maw.png", 64, 576, 192, 5, 64, 5, 128, 9, paintMaw},
        {"entity-void.png", 64, 576, 128, 8, 0, 8, 64, 9, paintVoid},
        {"entity-meeting.png", 64, 512, 128, 8, 0, 8, 64, 8, paintMeeting},
    };
    // Each layout is handed to makeFixtureSheet in order. The first failure returns false and the
    // sheets after it are not made. The widths are the largest frame count times 64 (9 x 64 = 576,
    // 8 x 64 = 512), and the heights hold three or two 64 px rows.
    for (const FixtureLayout& l : large)
        if (!makeFixtureSheet(ctx, l)) return false;
    return true;
}
