#include "frontend/Menu.h"

#include "core/Globals.h"

void Menu::draw() {
    if (!buf) return;
    al_set_target_bitmap(buf);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    if (background) al_draw_bitmap(background, (bufW - 400) / 2, 0, 0);
    if (display) {
        al_set_target_backbuffer(display);
        al_draw_scaled_bitmap(buf, 0, 0, bufW, bufH, 0, 0, finalW, finalH, 0);
    }
}
