#include "DataGen.h"
#include "EffectArt.h"

// The effect pictures of every level: splatter sheets, the particle sheet, the blast and flame
// strips, the screen overlays with the death picture, and the level fixtures.
bool generateEffects(const DataContext& ctx) {
    return generateSplatterSheets(ctx) && generateParticleSheet(ctx) && generateBlastSheets(ctx) &&
           generateOverlays(ctx) && generateFixtureSheets(ctx);
}
