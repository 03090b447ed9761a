#include "frontend/UI.h"

#include <allegro5/allegro_font.h>

#include <string>

#include "core/Globals.h"

namespace {

// Health icons: the lowest health that still shows each column, from full to nearly dead.
const struct {
    int32_t minHealth, column;
} healthIcons[] = {
    {91, 0}, {81, 16}, {71, 32}, {61, 48}, {51, 64}, {41, 80}, {31, 96}, {21, 112}, {11, 128},
};
constexpr int32_t HEALTH_ICON_LAST = 144; // 10 and below

// Timed-pickup icons by PowerupType; any other value shows column 0.
const struct {
    int32_t type, column;
} pickupIcons[] = {
    {PWR_DAMAGE_X2, 16},  {PWR_DAMAGE_X3, 32}, {PWR_DAMAGE_X4, 48}, {PWR_DAMAGE_X10, 64},   {PWR_BERSERK, 80},
    {PWR_BONUS_SHOT, 96}, {PWR_SPEED, 112},    {PWR_GHOST, 127},    {PWR_BONUS_FLAME, 160}, {PWR_SUPER, 208},
};

constexpr int32_t ICON = 16;

void hudBlender() {
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
}

// Texts go into the transparent bars premultiplied, so their soft edges keep their strength; the
// bars are drawn the same way. (With the alpha blender a small anti-aliased text on a transparent
// bar all but vanishes.) Icons are either opaque or clear, and come out the same with both.
void premultipliedBlender() {
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
}

void text(float x, float y, int flags, const std::string& s) {
    if (!smallFont) return;
    premultipliedBlender();
    al_draw_text(smallFont, al_map_rgb(255, 255, 255), x, y, flags, s.c_str());
    hudBlender();
}

} // namespace

const HudLayout UI::layout = {
    5,  5,  // the weapon row
    50, 16, // the ammunition icon, and its count right of it
    16,     // the health icon
    28, 50, // the timed pickup's icon and seconds
    16, 16, // the kill count and the zombie icon
    10,     // the boss's name and health
    10,     // the texts' row
};

int32_t UI::healthColumn(int32_t health) {
    for (const auto& h : healthIcons)
        if (health >= h.minHealth) return h.column;
    return HEALTH_ICON_LAST;
}

int32_t UI::pickupColumn(int32_t powerup) {
    for (const auto& p : pickupIcons)
        if (p.type == powerup) return p.column;
    return 0;
}

void UI::setup(ALLEGRO_BITMAP* uiSheet) {
    cleanup();
    sheet = uiSheet;
    topBar = al_create_bitmap(bufW, HUD_TOP_BAR_H);
    bottomBar = al_create_bitmap(bufW, HUD_BOTTOM_BAR_H);
    if (sheet) cursor = al_create_sub_bitmap(sheet, 0, 96, ICON, ICON);
}

void UI::update() {
    const HudLayout& L = layout;
    ammoIconX = bufW - L.ammoIconFromRight;
    healthIconX = bufW - L.healthIconFromRight;
    if (!topBar || !bottomBar || !sheet) return;
    hudBlender();

    al_set_target_bitmap(topBar);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    auto icon = [this](int32_t sx, int32_t sy, int32_t x, int32_t y) {
        al_draw_bitmap_region(sheet, static_cast<float>(sx), static_cast<float>(sy), ICON, ICON,
                              static_cast<float>(x), static_cast<float>(y), 0);
    };
    const float textY = static_cast<float>(L.textY);
    int32_t x0 = L.rowX;
    if (!dude.drunk) {
        const Inventory& inv = dude.inventory;
        for (int i = 0; i < WEAPON_COUNT; ++i) {
            const InventoryItem& item = inv.items[i];
            int32_t x = L.rowX + ICON * i;
            if (!item.owned) {
                icon(ICON * i, 16, x, L.rowY);
            } else if (i != inv.current) {
                icon(ICON * i, 0, x, L.rowY);
            } else {
                icon(ICON * i, 32, x, L.rowY);
                icon(ICON * i, 0, x, L.rowY);
                if (item.usesAmmo) {
                    icon(ICON * i, 48, ammoIconX, L.rowY);
                    text(static_cast<float>(ammoIconX + L.ammoTextDx), textY, ALLEGRO_ALIGN_LEFT,
                         std::to_string(item.ammo));
                }
            }
        }
        x0 = L.rowX + ICON * WEAPON_COUNT;
    }
    if (dude.powerup != -1) {
        icon(pickupColumn(dude.powerup), 112, x0 + L.pickupIconDx, L.rowY);
        // The clock is not read here: the seconds count from its last reading.
        int32_t left = clockSub(dude.powerupEndMs, nowMs) / 1000;
        text(static_cast<float>(x0 + L.pickupTextDx), textY, ALLEGRO_ALIGN_LEFT, std::to_string(left));
    }
    icon(healthColumn(dude.health), 80, healthIconX, L.rowY);

    al_set_target_bitmap(bottomBar);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    if (boss.active) {
        text(static_cast<float>(bufW - L.bossTextFromRight), textY, ALLEGRO_ALIGN_RIGHT,
             boss.name + " " + std::to_string(boss.health) + "/" + std::to_string(boss.maxHealth));
    } else {
        text(static_cast<float>(bufW - L.killsTextFromRight), textY, ALLEGRO_ALIGN_RIGHT,
             std::to_string(zombieKillCount) + "/" + std::to_string(zombieTotalCount));
        al_draw_bitmap_region(sheet, 160, 0, 16, 20, static_cast<float>(bufW - L.zombieIconFromRight), 0, 0);
    }
}

void UI::draw() {
    if (!buf) return;
    al_set_target_bitmap(buf);
    hudBlender();
    if (cursor)
        al_draw_bitmap(cursor, static_cast<float>(mouseGameX - 8), static_cast<float>(mouseGameY - 8), 0);
    premultipliedBlender();
    if (topBar) al_draw_bitmap(topBar, 0, 0, 0);
    if (bottomBar) al_draw_bitmap(bottomBar, 0, static_cast<float>(bufH - HUD_BOTTOM_BAR_H), 0);
    hudBlender();
}

void UI::drawCursor(ALLEGRO_BITMAP* target) {
    if (!target || !cursor) return;
    al_set_target_bitmap(target);
    hudBlender();
    float sx = scaleX > 0 ? scaleX : 1.0f, sy = scaleY > 0 ? scaleY : 1.0f;
    int32_t x = static_cast<int32_t>(static_cast<float>(mouseX) / sx) - 8;
    int32_t y = static_cast<int32_t>(static_cast<float>(mouseY) / sy) - 8;
    al_draw_bitmap(cursor, static_cast<float>(x), static_cast<float>(y), 0);
}

void UI::cleanup() {
    if (cursor) al_destroy_bitmap(cursor);
    if (topBar) al_destroy_bitmap(topBar);
    if (bottomBar) al_destroy_bitmap(bottomBar);
    cursor = topBar = bottomBar = nullptr;
    sheet = nullptr;
}
