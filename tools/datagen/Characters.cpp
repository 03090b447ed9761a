// Character sheets: the player, zombies, civilians, companions and bosses.
#include "CharacterArt.h"

bool generateCharacters(const DataContext& ctx) {
    bool ok = generatePlayerSheets(ctx);
    ok = generateZombieSheets(ctx) && ok;
    ok = generateCivilianSheet(ctx) && ok;
    ok = generateCompanionSheets(ctx) && ok;
    ok = generateBossSheets(ctx) && ok;
    return ok;
}
