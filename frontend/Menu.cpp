#include "frontend/Menu.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include "core/Globals.h"

void Menu::setup(ALLEGRO_BITMAP* bg, const std::string& t) {
    background = bg;
    title = t;
    buttons.clear();
}

void Menu::addButton(int x1, int y1, int x2, int y2, const std::string& text, int id, float value) {
    buttons.push_back(MenuButton{x1, y1, x2, y2, text, id, value});
}

void Menu::cleanup() {
    buttons.clear();
    visible = false;
}

std::pair<float, float> Menu::draw() {
    std::pair<float, float> result{-1.0f, -1.0f};
    if (!buf) return result;
    al_set_target_bitmap(buf);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    if (background) al_draw_bitmap(background, (bufW - 400) / 2, 0, 0);
    if (smallFont && !title.empty())
        al_draw_text(smallFont, al_map_rgb(255, 255, 255), menuX, 20, ALLEGRO_ALIGN_CENTRE, title.c_str());
    for (const MenuButton& b : buttons) {
        bool over = mouseGameX >= b.x1 && mouseGameX <= b.x2 && mouseGameY >= b.y1 && mouseGameY <= b.y2;
        al_draw_filled_rectangle(b.x1, b.y1, b.x2, b.y2,
                                 over ? al_map_rgb(120, 20, 20) : al_map_rgb(30, 30, 40));
        al_draw_rectangle(b.x1 + 0.5f, b.y1 + 0.5f, b.x2 - 0.5f, b.y2 - 0.5f, al_map_rgb(150, 150, 160), 1);
        if (smallFont)
            al_draw_text(smallFont, al_map_rgb(255, 255, 255), b.x1 + 4, b.y1 + 2, 0, b.text.c_str());
        if (over && mouseClicked) result = {static_cast<float>(b.id), b.value};
    }
    if (display) {
        al_set_target_backbuffer(display);
        al_draw_scaled_bitmap(buf, 0, 0, bufW, bufH, 0, 0, finalW, finalH, 0);
    }
    return result;
}
