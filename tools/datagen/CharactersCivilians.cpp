// "civilians.png", 544 by 576: nine office workers, look L on rows y 64L (seen from behind) and
// 64L + 32 (from the front); walk 0-9 at x 32f, death 0-5 at x 352 + 32f (5 = the corpse).
// Feet on (16, 27), facing right.
#include "CharacterArt.h"

namespace {
const int kCell = 32;

Figure worker(Rgba skin, Rgba hair, int hairStyle, Rgba shirt, Rgba pants, uint32_t seed,
              float height = 22.0f, float width = 1.0f) {
    Figure f = makeFigure(skin, 28.0f, height, width, seed);
    f.look.hair = hair;
    f.look.hairStyle = hairStyle;
    f.look.shirt = shirt;
    f.look.pants = pants;
    return f;
}

std::vector<Figure> civilianLooks() {
    const Rgba pale = rgbc(240, 200, 170), tan = rgbc(214, 164, 120), brown = rgbc(150, 100, 66),
               dark = rgbc(104, 68, 44);
    std::vector<Figure> v;
    { // blue shirt and tie
        Figure f = worker(pale, rgbc(34, 30, 30), HAIR_SHORT, rgbc(120, 160, 220), rgbc(80, 80, 90), 11);
        f.look.tieOn = true, f.look.tie = rgbc(150, 30, 40);
        v.push_back(f);
    }
    { // red skirt, white blouse
        Figure f = worker(tan, rgbc(110, 64, 34), HAIR_LONG, rgbc(240, 236, 230), rgbc(190, 40, 50), 12,
                          21.0f, 0.95f);
        f.look.skirt = true, f.look.shoes = rgbc(150, 20, 30);
        v.push_back(f);
    }
    { // brown jacket, glasses, grey and balding
        Figure f = worker(pale, rgbc(150, 150, 150), HAIR_BALD, rgbc(230, 224, 200), rgbc(196, 180, 140), 13);
        f.look.jacketOn = true, f.look.jacket = rgbc(120, 80, 50), f.look.glasses = true;
        v.push_back(f);
    }
    { // green cardigan, black skirt, blond bun
        Figure f = worker(pale, rgbc(230, 200, 110), HAIR_BUN, rgbc(236, 236, 240), rgbc(36, 36, 44), 14,
                          21.0f, 0.95f);
        f.look.jacketOn = true, f.look.jacket = rgbc(70, 140, 90), f.look.skirt = true;
        v.push_back(f);
    }
    { // purple jumper, jeans, curls
        Figure f = worker(dark, rgbc(30, 24, 20), HAIR_CURLY, rgbc(120, 70, 160), rgbc(60, 80, 130), 15);
        v.push_back(f);
    }
    { // grey trouser suit, glasses
        Figure f = worker(tan, rgbc(24, 22, 26), HAIR_SHORT, rgbc(236, 236, 240), rgbc(110, 110, 120), 16,
                          21.5f, 0.95f);
        f.look.jacketOn = true, f.look.jacket = rgbc(110, 110, 120), f.look.glasses = true;
        v.push_back(f);
    }
    { // old hand: white shirt, white hair, moustache
        Figure f = worker(pale, rgbc(230, 230, 226), HAIR_SHORT, rgbc(246, 246, 240), rgbc(44, 50, 80), 17,
                          21.5f, 1.1f);
        f.look.mustache = true, f.look.belly = 1.0f, f.look.tieOn = true, f.look.tie = rgbc(40, 90, 60);
        v.push_back(f);
    }
    { // yellow blouse, jeans, curls
        Figure f = worker(brown, rgbc(40, 26, 20), HAIR_CURLY, rgbc(240, 210, 60), rgbc(70, 96, 150), 18,
                          21.0f, 0.95f);
        f.look.shortSleeves = true;
        v.push_back(f);
    }
    { // pink shirt, dark tie, slicked hair
        Figure f = worker(tan, rgbc(60, 40, 24), HAIR_SLICK, rgbc(236, 160, 180), rgbc(30, 30, 36), 19);
        f.look.tieOn = true, f.look.tie = rgbc(40, 40, 60);
        v.push_back(f);
    }
    return v;
}
} // namespace

bool generateCivilianSheet(const DataContext& ctx) {
    Canvas sheet(544, 576);
    std::vector<Figure> looks = civilianLooks();
    for (size_t l = 0; l < looks.size(); ++l)
        for (int row = 0; row < 2; ++row) {
            bool back = row == 0;
            int y = static_cast<int>(l) * 64 + row * kCell;
            for (int n = 0; n < 10; ++n)
                sheet.over(drawFigure(looks[l], walkPose(looks[l].build, back, n / 10.0f)), n * kCell, y);
            for (int n = 0; n < 6; ++n)
                sheet.over(dyingFrame(looks[l], back, n, 6), 352 + n * kCell, y);
        }
    return saveCanvas(ctx, "civilians.png", sheet);
}
