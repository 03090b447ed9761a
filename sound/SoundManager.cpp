/*
 * Loads and plays the game's audio through Allegro. init installs audio, reserves the voices and
 * loads the rescue clip; setup must follow it, loading every other sample in a fixed order while
 * drawing a progress overlay. play looks each SoundId up in the EFFECTS table, which gives the
 * family or single sample, any rate-limit deadline, the speed, the gain cut and how many clips
 * start. Looping sounds (chainsaw, torch, score tally, flame) keep their own sample ids and flags,
 * and music uses two streams: the level stream and the menu stream. cleanup stops and releases
 * everything and clears the flags, so init can start over.
 */
#include "sound/SoundManager.h"

#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_memfile.h>
#include <allegro5/allegro_primitives.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "core/GameClock.h"
#include "core/Globals.h"
#include "core/Random.h"

// Every playClip call, and each stream loaded by name in playStream and playMenuMusic, goes
// through these pointers. Any function with the same signature can replace them.
PlaySampleFunction playSampleFunction = al_play_sample;
LoadStreamFunction loadStreamFunction = al_load_audio_stream;

namespace {

// Single samples loaded by setup(), in load order, with the line logged when one is missing.
struct SingleSample {
    // A pointer to a member, so one table row can fill any single-sample field through
    // this->*slot.
    ALLEGRO_SAMPLE* SoundManager::*slot;
    const char* path;
    const char* missing;
};
// Loaded first. Each file counts as one loading step, even when it fails to load.
const SingleSample FIRST_SINGLES[] = {
    {&SoundManager::sample_flame, "ogg/flame.ogg", "Audio clip sample (ogg/flame.ogg) not loaded!"},
    {&SoundManager::sample_chain_full, "ogg/chainsaw_full.ogg",
     "Audio clip sample (ogg/chainsaw_full.ogg) not loaded!"},
    {&SoundManager::sample_chain_idle, "ogg/chainsaw_idle.ogg",
     "Audio clip sample (ogg/chainsaw_idle.ogg) not loaded!"},
    {&SoundManager::sample_chain_start, "ogg/chainsaw_start.ogg",
     "Audio clip sample (ogg/chainsaw_start.ogg) not loaded!"},
    {&SoundManager::sample_chain_stop, "ogg/chainsaw_stop.ogg",
     "Audio clip sample (ogg/chainsaw_stop.ogg) not loaded!"},
    {&SoundManager::sample_shotgun, "ogg/shotgun.ogg", "Audio clip sample (ogg/shotgun.ogg) not loaded!"},
    {&SoundManager::sample_handgun, "ogg/handgun.ogg", "Audio clip sample (ogg/handgun.ogg) not loaded!"},
    {&SoundManager::sample_reload, "ogg/reload.ogg", "Audio clip sample (ogg/reload..ogg) not loaded!"},
    {&SoundManager::sample_scoretally, "ogg/scoretally.ogg",
     "Audio clip sample (ogg/scoretally.ogg) not loaded!"},
    {&SoundManager::sample_extinguisher, "ogg/extinguisher.ogg",
     "Audio clip sample (ogg/extinguisher.ogg) not loaded!"},
    {&SoundManager::sample_molitov, "ogg/molitov.ogg", "Audio clip sample (ogg/molitov.ogg) not loaded!"},
    {&SoundManager::sample_torch, "ogg/torch.ogg", "Audio clip sample (ogg/torch.ogg) not loaded!"},
    {&SoundManager::sample_uzi, "ogg/uzi.ogg", "Audio clip sample (ogg/uzi.ogg) not loaded!"},
    {&SoundManager::sample_swap, "ogg/swap.ogg", "Audio clip sample (ogg/swap.ogg) not loaded!"},
    {&SoundManager::sample_empty, "ogg/empty.ogg", "Audio clip sample (ogg/empty.ogg) not loaded!"},
};
// Loaded after the families; a missing one logs its path like a family clip.
ALLEGRO_SAMPLE* SoundManager::*const LAST_SINGLES[] = {
    &SoundManager::sample_stim, &SoundManager::sample_heart, &SoundManager::sample_powerup};
// Runs parallel to LAST_SINGLES: entry i is the file for slot i.
const char* const LAST_SINGLE_PATHS[] = {"ogg/stim.ogg", "ogg/heart.ogg", "ogg/powerup.ogg"};

// Sample families in load order. Clip n is prefix + n (padded to `digits`, 0 = no padding) + ".ogg".
enum Family {
    // The order of this enum is the load order, the row order of FAMILIES and the numbering that
    // familySlots maps to the arrays.
    FAM_ALARM,
    FAM_CIVILIAN_HURT,
    FAM_DUDE_HURT,
    FAM_DUDE_SWING,
    FAM_DUDE_PUKE,
    FAM_ZOMBIE,
    FAM_ZOMBIE_HURT,
    FAM_ZOMBIE_DEATH,
    FAM_CAR,
    FAM_HIT_PUNCH,
    FAM_HIT_BBALL,
    FAM_HIT_SQUISH,
    FAM_BLADE,
    FAM_GLASS,
    FAM_WOOD,
    FAM_GREY,
    FAM_SPARKS,
    FAMILY_COUNT
};
// count is the length of the family's sample array; setup and destroySamples touch exactly slots 0
// to count - 1.
struct FamilyFiles {
    const char* prefix;
    int digits;
    int count;
    // Only the dudepuke row is false, so its clips load without moving the progress bar.
    bool counted; // counts as a step of the loading screen
};
// clang-format off
const FamilyFiles FAMILIES[FAMILY_COUNT] = {
    // prefix                digits  count                                counted
    {"ogg/alarm",               0, SoundManager::max_alarm,          true},
    {"ogg/civilian_hurt_",      2, SoundManager::max_civilian_hurt,  true},
    {"ogg/dudehurt_",           3, SoundManager::max_dude_hurt,      true},
    {"ogg/dudeswing_",          3, SoundManager::max_dude_swing,     true},
    {"ogg/dudepuke_",           3, SoundManager::max_dude_puke,      false},
    {"ogg/zombie_",             3, SoundManager::max_zombie,         true},
    {"ogg/zombiehurt_",         3, SoundManager::max_zombie_hurt,    true},
    {"ogg/zombie_death_",       3, SoundManager::max_zombie_death,   true},
    {"ogg/car",                 2, SoundManager::max_car,            true},
    {"ogg/punch_",              3, SoundManager::max_hit_punch,      true},
    {"ogg/bball_",              3, SoundManager::max_hit_bball,      true},
    {"ogg/squish_",             3, SoundManager::max_hit_squish,     true},
    {"ogg/blade_",              3, SoundManager::max_blade,          true},
    {"ogg/glass_",              3, SoundManager::max_glass,          true},
    {"ogg/wood_",               3, SoundManager::max_wood,           true},
    {"ogg/grey_",               3, SoundManager::max_grey,           true},
    {"ogg/sparks_",             3, SoundManager::max_sparks,         true},
};
// clang-format on

// Effects that play one single sample instead of a family, numbered after the families.
enum SingleClip {
    // The numbering continues after FAMILY_COUNT so that EffectRule::clips can hold either kind in
    // one int. Values below FAMILY_COUNT are families; the rest index SINGLE_CLIPS at clips -
    // FAMILY_COUNT.
    ONE_SHOTGUN = FAMILY_COUNT,
    ONE_HANDGUN,
    ONE_MOLITOV,
    ONE_RESCUE,
    ONE_CHAIN_START,
    ONE_UZI,
    ONE_RELOAD,
    ONE_HEART,
    ONE_STIM,
    ONE_POWERUP,
    ONE_SWAP,
    ONE_EMPTY,
    ONE_EXTINGUISHER,
};
// Must stay in SingleClip order. ONE_EXTINGUISHER is FAMILY_COUNT + 12, so it reads entry 12,
// sample_extinguisher.
ALLEGRO_SAMPLE* SoundManager::*const SINGLE_CLIPS[] = {
    &SoundManager::sample_shotgun,      &SoundManager::sample_handgun,     &SoundManager::sample_molitov,
    &SoundManager::sample_rescue,       &SoundManager::sample_chain_start, &SoundManager::sample_uzi,
    &SoundManager::sample_reload,       &SoundManager::sample_heart,       &SoundManager::sample_stim,
    &SoundManager::sample_powerup,      &SoundManager::sample_swap,        &SoundManager::sample_empty,
    &SoundManager::sample_extinguisher,
};

// What play() does for each SoundId.
struct EffectRule {
    int clips;                       // a Family, or a SingleClip
    // Several effects share one deadline: the three hit sounds share nextHitMs, both glass effects
    // share nextGlassMs, and swap and empty share nextSwapMs. Whichever plays silences the others
    // for the gap.
    int32_t SoundManager::*deadline; // rate limit, or nullptr
    int32_t gapMs;                   // the deadline moves this far on when the effect plays
    bool untilAfter;                 // silent until now is after the deadline (not just at it)
    // The zombie row, 0.75 and 0.25, gives speeds from 0.75 up to 1.0.
    float speedBase, speedSpan;      // speed = base + span * u from its own draw; span 0 = 1.0
    // For example, the handgun at effects_vol 0.03 plays at gain 0, never at a negative gain.
    float gainCut;                   // taken off effects_vol, not below 0
    int count;                       // clips started together, each drawn on its own
    // The quiet glass row always plays glass clip 5, so max_glass must stay above 5.
    int fixedClip;                   // this clip of the family instead of a draw, or -1
};
using SM = SoundManager;
// clang-format off
const EffectRule EFFECTS[SOUND_ID_COUNT] = { // one row per SoundId, in order
    // clips, deadline, gap ms, until after, speed base and span, gain cut, clips at once, fixed clip
    {FAM_ZOMBIE,        &SM::nextZombieVoiceMs, 1000, false, 0.75f, 0.25f, 0.0f,  1, -1}, // 0
    {FAM_ZOMBIE_HURT,   &SM::nextZombieHurtMs,  300,  false, 0.65f, 0.35f, 0.0f,  1, -1}, // 1
    {FAM_DUDE_SWING,    nullptr,                0,    false, 1.0f,  0.0f,  0.0f,  1, -1}, // 2
    {FAM_DUDE_HURT,     nullptr,                0,    false, 1.0f,  0.0f,  0.0f,  1, -1}, // 3
    {FAM_HIT_BBALL,     &SM::nextHitMs,         100,  false, 1.0f,  0.0f,  0.0f,  1, -1}, // 4
    {FAM_HIT_PUNCH,     &SM::nextHitMs,         100,  false, 1.0f,  0.0f,  0.0f,  1, -1}, // 5
    {FAM_HIT_SQUISH,    &SM::nextHitMs,         100,  false, 1.0f,  0.0f,  0.0f,  1, -1}, // 6
    {ONE_SHOTGUN,       nullptr,                0,    false, 1.0f,  0.0f,  0.0f,  1, -1}, // 7
    {ONE_HANDGUN,       nullptr,                0,    false, 1.0f,  0.0f,  0.05f, 1, -1}, // 8
    {FAM_BLADE,         nullptr,                0,    false, 1.0f,  0.0f,  0.0f,  1, -1}, // 9
    {FAM_GLASS,         &SM::nextGlassMs,       200,  false, 1.0f,  0.0f,  0.0f,  2, -1}, // 10
    {FAM_WOOD,          &SM::nextWoodMs,        200,  false, 1.0f,  0.0f,  0.0f,  2, -1}, // 11
    {FAM_GREY,          nullptr,                0,    false, 1.0f,  0.0f,  0.0f,  1, -1}, // 12
    {FAM_SPARKS,        nullptr,                0,    false, 1.0f,  0.0f,  0.0f,  1, -1}, // 13
    {ONE_MOLITOV,       nullptr,                0,    false, 1.0f,  0.0f,  0.0f,  1, -1}, // 14
    {ONE_RESCUE,        nullptr,                0,    false, 1.0f,  0.0f,  0.0f,  1, -1}, // 15
    {ONE_CHAIN_START,   nullptr,                0,    false, 1.0f,  0.0f,  0.0f,  1, -1}, // 16
    {ONE_UZI,           nullptr,                0,    false, 1.0f,  0.0f,  0.05f, 1, -1}, // 17
    {ONE_RELOAD,        nullptr,                0,    false, 1.0f,  0.0f,  0.0f,  1, -1}, // 18
    {FAM_CAR,           &SM::nextCarMs,         100,  false, 1.0f,  0.0f,  0.0f,  1, -1}, // 19
    {ONE_HEART,         nullptr,                0,    false, 1.0f,  0.0f,  0.0f,  1, -1}, // 20
    {ONE_STIM,          nullptr,                0,    false, 1.0f,  0.0f,  0.0f,  1, -1}, // 21
    {ONE_POWERUP,       nullptr,                0,    false, 1.0f,  0.0f,  0.0f,  1, -1}, // 22
    {FAM_ZOMBIE_DEATH,  nullptr,                0,    false, 0.75f, 0.25f, 0.0f,  1, -1}, // 23
    {FAM_GLASS,         &SM::nextGlassMs,       200,  false, 1.0f,  0.0f,  0.3f,  1, 5}, // 24
    {FAM_CIVILIAN_HURT, nullptr,                0,    false, 1.0f,  0.0f,  0.0f,  1, -1}, // 25
    {ONE_SWAP,          &SM::nextSwapMs,        200,  true,  1.0f,  0.0f,  0.0f,  1, -1}, // 26
    {ONE_EMPTY,         &SM::nextSwapMs,        200,  true,  1.0f,  0.0f,  0.0f,  1, -1}, // 27
    {ONE_EXTINGUISHER,  nullptr,                0,    false, 1.0f,  0.0f,  0.0f,  1, -1}, // 28
    {FAM_ALARM,         nullptr,                0,    false, 1.0f,  0.0f,  0.0f,  1, -1}, // 29
    {FAM_DUDE_PUKE,     nullptr,                0,    false, 1.0f,  0.0f,  0.0f,  1, -1}, // 30
};
// clang-format on

// A clip index among n from one random draw: trunc(u * n), never beyond n - 1.
int drawClip(int n) {
    // With n = 4: u = 0.6 gives 2.4, so clip 2. A draw of exactly 1.0 gives 4, which is pulled
    // back to clip 3.
    int k = static_cast<int>(randFraction() * static_cast<float>(n));
    return k < n ? k : n - 1;
}

// Whether a rate-limited effect must stay silent: `now` is before its deadline (or, for
// `untilAfter`, not yet past it). A deadline is never set more than `gapMs` ahead, so one that
// lies further ahead is stale: seen across the clock's wrap, or from before the wall clock was
// set back. It has passed.
bool waitingForDeadline(int32_t now, int32_t deadline, int32_t gapMs, bool untilAfter) {
    // Take gap 300 and deadline 1300. At now 1200, ahead is 100, so the effect stays silent. At
    // 1300, ahead is 0, so it plays unless untilAfter is set. A deadline of 5000 seen at 1200 is
    // 3800 ahead, more than 300, so it is treated as passed.
    int32_t ahead = clockSub(deadline, now);
    if (ahead > gapMs) return false;
    return untilAfter ? ahead >= 0 : ahead > 0;
}

// Values outside the range are clamped: -3 becomes -1 and 2.5 becomes 1.
float clampPan(float pan) {
    if (!(pan >= -1.0f)) return pan > 1.0f ? 1.0f : -1.0f; // NaN lands on the left: never refused
    return pan > 1.0f ? 1.0f : pan;
}

float atLeastZero(float v) {
    return v < 0.0f ? 0.0f : v;
}

// Files of the sound and music folders are always loose files under the data folder.
void enterDataFolder() {
    // The standard interfaces replace whatever file interface was set before, so samples and
    // tracks are opened as real files. The folder changes only when resourcesPath is set;
    // otherwise paths are relative to the current folder.
    al_set_standard_file_interface();
    al_set_standard_fs_interface();
    if (!resourcesPath.empty()) al_change_directory(resourcesPath.c_str());
}

std::string familyClipPath(const FamilyFiles& f, int n) {
    std::ostringstream name;
    // A family with digits 0 gets the plain number: alarm clip 2 is "ogg/alarm2.ogg".
    name << f.prefix << (f.digits > 0 ? util.padNumber(n, f.digits) : std::to_string(n)) << ".ogg";
    // Reading one word back keeps only the text up to the first whitespace, so the returned path
    // never contains spaces.
    std::istringstream in(name.str());
    std::string word;
    in >> word;
    return word;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Start-up

int SoundManager::init() {
    // When sound is disabled, init returns -1 without touching Allegro's audio.
    if (!enabled) return -1;
    enterDataFolder();
    std::cout << " about to init audio\n";
    // Each failure up to the reservation returns -1 with audioReady still false, so setup, play
    // and the streams stay silent.
    if (!al_install_audio()) {
        std::cerr << "failed to initialize audio!\n";
        return -1;
    }
    std::cout << " inistialized audio\n";
    if (!al_init_acodec_addon()) {
        std::cerr << "failed to initialize audio codecs!\n";
        return -1;
    }
    std::cout << " inistialized  al_init_acodec_addon()\n";
    if (!al_reserve_samples(VOICES)) {
        std::cerr << "failed to reserve samples!\n";
        return -1;
    }
    // Set before the rescue clip loads. A failed rescue load returns -1 but leaves audio installed
    // and ready, so cleanup still stops the samples and uninstalls audio.
    audioReady = true;
    // The only sample that init loads. setup never touches it, and cleanup destroys it separately
    // from destroySamples.
    if (!loadSlot(sample_rescue, "ogg/rescue.ogg")) {
        std::cout << "Audio clip sample (ogg/rescue.ogg) not loaded!\n";
        return -1;
    }
    std::cout << " Zombie Samples: " << max_zombie << " \n";
    return 0;
}

// An earlier sample in the slot is destroyed first, so loading again replaces it instead of
// keeping both. After a failed load the slot is null.
bool SoundManager::loadSlot(ALLEGRO_SAMPLE*& slot, const std::string& path) {
    if (slot) {
        al_destroy_sample(slot);
        slot = nullptr;
    }
    slot = al_load_sample(path.c_str());
    return slot != nullptr;
}

// Anything that is not a Family gets null, so callers must pass values below FAMILY_COUNT.
ALLEGRO_SAMPLE** SoundManager::familySlots(int family) {
    switch (family) {
    case FAM_ALARM:
        return samples_alarm;
    case FAM_CIVILIAN_HURT:
        return samples_civilian_hurt;
    case FAM_DUDE_HURT:
        return samples_dude_hurt;
    case FAM_DUDE_SWING:
        return samples_dude_swing;
    case FAM_DUDE_PUKE:
        return samples_dude_puke;
    case FAM_ZOMBIE:
        return samples_zombie;
    case FAM_ZOMBIE_HURT:
        return samples_zombie_hurt;
    case FAM_ZOMBIE_DEATH:
        return samples_zombie_death;
    case FAM_CAR:
        return samples_car;
    case FAM_HIT_PUNCH:
        return samples_hit_punch;
    case FAM_HIT_BBALL:
        return samples_hit_bball;
    case FAM_HIT_SQUISH:
        return samples_hit_squish;
    case FAM_BLADE:
        return samples_blade;
    case FAM_GLASS:
        return samples_glass;
    case FAM_WOOD:
        return samples_wood;
    case FAM_GREY:
        return samples_grey;
    case FAM_SPARKS:
        return samples_sparks;
    default:
        return nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Sample loading behind the progress screen

int SoundManager::setup(ALLEGRO_BITMAP* loadingBackground) {
    // The folder is entered even when setup then refuses to load.
    enterDataFolder();
    // init must have succeeded first. The counters below are reset only after this check.
    if (!audioReady) return -1;
    loadingTotal = LOADING_TOTAL;
    loadingCount = 0;
    if (!enabled) return -1;
    createLoadingBitmap();
    std::cout << " loading samples...\n";

    // Every return below releases the overlay first.
    auto fail = [this]() {
        if (loadingBitmap) al_destroy_bitmap(loadingBitmap);
        loadingBitmap = nullptr;
        return -1;
    };
    // The count rises before the redraw, so the bar shows how many samples were attempted,
    // including one that has just failed.
    auto step = [this, loadingBackground]() {
        loadingCount += 1;
        drawLoadingProgress(loadingBackground);
    };

    // step runs before ok is checked, so a missing file still advances the count once before setup
    // gives up.
    for (const SingleSample& s : FIRST_SINGLES) {
        bool ok = loadSlot(this->*s.slot, s.path);
        step();
        if (!ok) {
            std::cout << s.missing << "\n";
            return fail();
        }
    }
    for (int f = 0; f < FAMILY_COUNT; ++f) {
        ALLEGRO_SAMPLE** slots = familySlots(f);
        for (int n = 0; n < FAMILIES[f].count; ++n) {
            // Counted families step before loading each clip, so here too a failing clip is
            // counted.
            if (FAMILIES[f].counted) step();
            std::string path = familyClipPath(FAMILIES[f], n);
            if (!loadSlot(slots[n], path)) {
                std::cout << "Audio clip sample (" << path << ") not loaded!\n";
                return fail();
            }
        }
    }
    // 3 is the length of both LAST_SINGLES and LAST_SINGLE_PATHS.
    for (int i = 0; i < 3; ++i) {
        bool ok = loadSlot(this->*LAST_SINGLES[i], LAST_SINGLE_PATHS[i]);
        step();
        if (!ok) {
            std::cout << "Audio clip sample (" << LAST_SINGLE_PATHS[i] << ") not loaded!\n";
            return fail();
        }
    }

    std::cout << "DONE loading samples...\n";
    // Set only after every load has succeeded. cleanup uses it to decide whether to call stopAll
    // and whether to log the groups.
    samplesLoaded = true;
    // The loop flags are cleared so that the first startChainsaw and playChainsawIdle after
    // loading are not refused.
    chainsawRunning = false;
    chainsawIdlePlaying = false;
    fail(); // releases the overlay
    return 0;
}

// Without a display (tests, tools) the overlay is a memory bitmap that is drawn but never shown.
void SoundManager::createLoadingBitmap() {
    // Created once; an existing overlay is kept.
    if (loadingBitmap) return;
    int flags = al_get_new_bitmap_flags();
    // The caller's bitmap flags are saved and restored, so other code that creates bitmaps keeps
    // its own settings.
    al_set_new_bitmap_flags(display ? (ALLEGRO_VIDEO_BITMAP | ALLEGRO_NO_PRESERVE_TEXTURE)
                                    : ALLEGRO_MEMORY_BITMAP);
    loadingBitmap = al_create_bitmap(bufW, bufH);
    al_set_new_bitmap_flags(flags);
}

void SoundManager::drawLoadingProgress(ALLEGRO_BITMAP* background) {
    if (!audioReady) return;
    // The count is capped at the total, so the text never reads more than "N of N".
    if (loadingCount >= loadingTotal) loadingCount = loadingTotal;
    if (!loadingBitmap) return;

    al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
    al_set_target_bitmap(loadingBitmap);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    if (smallFont) {
        std::ostringstream text;
        text << "Loading " << loadingCount << " of " << loadingTotal << " things... ";
        al_draw_text(smallFont, al_map_rgb(255, 255, 255), static_cast<float>(bufW - 20),
                     static_cast<float>(bufH - 50), ALLEGRO_ALIGN_RIGHT, text.str().c_str());
    }
    if (al_is_primitives_addon_initialized()) {
        al_draw_rectangle(10.0f, static_cast<float>(bufH - 30), static_cast<float>(bufW - 10),
                          static_cast<float>(bufH - 20), al_map_rgba_f(0.7f, 0.7f, 0.7f, 1.0f), 1.0f);
        // The divisor is total - 1, forced to at least 1. With total 50, count 49 and bufW 320,
        // right = 10 + 49 / 49 * 300 = 310, which is then pulled back to 309.
        int total = loadingTotal > 1 ? loadingTotal : 2;
        int right = 10 + static_cast<int>(static_cast<float>(loadingCount) / static_cast<float>(total - 1) *
                                          static_cast<float>(bufW - 20));
        // Keeps the fill inside the outline, whose right edge is at bufW - 10.
        if (right >= bufW - 10) right = bufW - 11;
        al_draw_filled_rectangle(10.0f, static_cast<float>(bufH - 30), static_cast<float>(right),
                                 static_cast<float>(bufH - 21), al_map_rgba_f(0.4f, 0.4f, 0.6f, 1.0f));
    }
    // Without a display the overlay is drawn but never presented.
    if (!display) return;

    al_set_target_backbuffer(display);
    if (background) {
        // On a non-widescreen display, the bufW-wide background is stretched 80 wider and shifted
        // 40 left, so 40 of the stretched width falls off each side.
        float x = isWidescreen ? 0.0f : -40.0f;
        float w = isWidescreen ? static_cast<float>(finalW) : static_cast<float>(finalW + 80);
        al_draw_scaled_bitmap(background, 0, 0, static_cast<float>(bufW), static_cast<float>(bufH), x, 0, w,
                              static_cast<float>(finalH), 0);
    }
    // The overlay is scaled from its own size to the whole finalW by finalH, over the background.
    al_draw_scaled_bitmap(loadingBitmap, 0, 0, static_cast<float>(al_get_bitmap_width(loadingBitmap)),
                          static_cast<float>(al_get_bitmap_height(loadingBitmap)), 0, 0,
                          static_cast<float>(finalW), static_cast<float>(finalH), 0);
    // The display is flipped at each step, so every load shows its progress at once.
    al_flip_display();
}

// ---------------------------------------------------------------------------------------------
// One-shot effects

bool SoundManager::playClip(ALLEGRO_SAMPLE* sample, float gain, float pan, float speed, ALLEGRO_PLAYMODE mode,
                            ALLEGRO_SAMPLE_ID* id) {
    // A null sample, or audio that is not ready, plays nothing and returns false. The looping
    // callers store that result as their started flag.
    if (!sample || !audioReady) return false;
    return playSampleFunction(sample, gain, clampPan(pan), speed, mode, id);
}

void SoundManager::stopClip(ALLEGRO_SAMPLE_ID& id, bool& started) {
    // A sample is stopped only if its id was really started. The flag is cleared either way, so a
    // second call does nothing.
    if (started && audioReady) al_stop_sample(&id);
    started = false;
}

void SoundManager::play(int id, float pan) {
    if (!enabled || !audioReady) return;
    // The clock is read once, so the rate-limit check and the new deadline use the same time.
    int32_t now = readGameClock();
    if (id < 0 || id >= SOUND_ID_COUNT) return;
    const EffectRule& rule = EFFECTS[id];
    // Checked before the deadline, so a groan silenced by the option does not move
    // nextZombieVoiceMs.
    if (id == SND_ZOMBIE && !userState.buzzwordsEnabled) return;
    if (rule.deadline) {
        int32_t& deadline = this->*rule.deadline;
        if (waitingForDeadline(now, deadline, rule.gapMs, rule.untilAfter)) return;
        // The deadline moves only when the effect gets through; silenced calls leave it where it
        // is.
        deadline = clockAdd(now, rule.gapMs);
    }
    // A span of 0 keeps speed 1.0 without drawing, so fixed-speed effects take no number from the
    // random generator.
    float speed = rule.speedSpan > 0.0f ? rule.speedBase + rule.speedSpan * randFraction() : 1.0f;
    float gain = atLeastZero(effects_vol - rule.gainCut);

    // A single clip plays once; rule.count and fixedClip do not apply to it.
    if (rule.clips >= FAMILY_COUNT) {
        playClip(this->*SINGLE_CLIPS[rule.clips - FAMILY_COUNT], gain, pan, speed, ALLEGRO_PLAYMODE_ONCE,
                 nullptr);
        return;
    }
    int family = rule.clips;
    // About one death in three groans instead: trunc(3u) = 2 exactly, so u = 1 (trunc 3) is a death clip.
    if (id == SND_ZOMBIE_DEATH && static_cast<int>(randFraction() * 3.0f) == 2) family = FAM_ZOMBIE;
    // After the swap, the count read here is the zombie family's, so the draw covers the groan
    // clips.
    ALLEGRO_SAMPLE** slots = familySlots(family);
    int count = FAMILIES[family].count;
    for (int i = 0; i < rule.count; ++i) {
        // Each of the clips started together is drawn on its own, so glass and wood may play the
        // same clip twice. A fixed clip plays the same clip every time.
        int clip = rule.fixedClip >= 0 ? rule.fixedClip : drawClip(count);
        playClip(slots[clip], gain, pan, speed, ALLEGRO_PLAYMODE_ONCE, nullptr);
    }
}

// ---------------------------------------------------------------------------------------------
// Shutdown

void SoundManager::destroySamples(bool logGroups) {
    // Writes the group's line only when logGroups is set.
    auto group = [logGroups](const char* line) {
        if (logGroups) std::cout << line;
    };
    // The slot is nulled after destroying, so destroying it again is harmless.
    auto destroy = [](ALLEGRO_SAMPLE*& s) {
        if (s) al_destroy_sample(s);
        s = nullptr;
    };
    auto destroyFamily = [this, &destroy](int f) {
        ALLEGRO_SAMPLE** slots = familySlots(f);
        for (int n = 0; n < FAMILIES[f].count; ++n)
            destroy(slots[n]);
    };
    struct FamilyGroup {
        int family;
        const char* line;
    };
    // This order is only for the log lines; every family is released whatever the order.
    const FamilyGroup groups[] = {
        {FAM_ALARM, "destroying alarm samples...\n"},
        {FAM_CIVILIAN_HURT, "destroying civilian samples...\n"},
        {FAM_ZOMBIE, "destroying zombie samples...\n"},
        {FAM_ZOMBIE_DEATH, "destroying max_zombie_death samples...\n"},
        {FAM_CAR, "destroying max_car samples...\n"},
        {FAM_ZOMBIE_HURT, "destroying max_zombie_hurt samples...\n"},
        {FAM_DUDE_HURT, "destroying max_dude_hurt samples...\n"},
        {FAM_DUDE_SWING, "destroying max_dude_swing samples...\n"},
        {FAM_DUDE_PUKE, "destroying max_dude_puke samples...\n"},
        {FAM_HIT_BBALL, "destroying max_hit_bball samples...\n"},
        {FAM_HIT_PUNCH, "destroying max_hit_punch samples...\n"},
        {FAM_HIT_SQUISH, "destroying max_hit_squish samples...\n"},
        {FAM_BLADE, "destroying max_blade samples...\n"},
        {FAM_GLASS, "destroying max_glass samples...\n"},
        {FAM_WOOD, "destroying max_wood samples...\n"},
        {FAM_GREY, "destroying max_grey samples...\n"},
        {FAM_SPARKS, "destroying max_sparks samples...\n"},
    };
    for (const FamilyGroup& g : groups) {
        group(g.line);
        destroyFamily(g.family);
    }
    group("destroying individual samples sample_flame...\n");
    // The flame instance plays sample_flame, so it is destroyed before that sample.
    if (flameInstance) {
        al_destroy_sample_instance(flameInstance);
        flameInstance = nullptr;
        flamePlaying = false;
        flameFade = 0.0f;
    }
    destroy(sample_flame);
    destroy(sample_extinguisher);
    group("destroying individual samples sample_chain_full...\n");
    // Loops over the fields' addresses, so destroy can null each field in place.
    for (ALLEGRO_SAMPLE** s :
         {&sample_chain_full, &sample_chain_idle, &sample_chain_start, &sample_chain_stop, &sample_shotgun,
          &sample_handgun, &sample_scoretally, &sample_molitov, &sample_uzi})
        destroy(*s);
    group("destroying individual samples sample_reload...\n");
    for (ALLEGRO_SAMPLE** s : {&sample_reload, &sample_stim, &sample_powerup, &sample_heart})
        destroy(*s);
    group("destroying individual samples sample_swap...\n");
    for (ALLEGRO_SAMPLE** s : {&sample_swap, &sample_empty, &sample_torch})
        destroy(*s);
}

void SoundManager::cleanup() {
    // Logged before the check, so the line appears even when sound is disabled.
    std::cout << "SoundManager::cleanup() - check if enabled?\n";
    if (!enabled) return;
    if (audioReady) {
        if (samplesLoaded) {
            std::cout << "stopAll()\n";
            // stopAll runs only after a full load. al_stop_samples runs whenever audio is ready.
            stopAll();
            std::cout << "al_stop_samples()\n";
        }
        al_stop_samples(); // also after a failed load: nothing may play a sample being destroyed
    }
    // The rescue clip comes from init, not setup, so it is released here and not in
    // destroySamples.
    if (sample_rescue) al_destroy_sample(sample_rescue);
    sample_rescue = nullptr;
    // A load that stopped half way leaves handles too: they are released, only without the log lines.
    destroySamples(samplesLoaded && audioReady);
    if (audioReady) {
        if (stream) std::cout << "destroying stream...\n";
        // Streams are released only while audio is ready; this comes after the samples and before
        // audio is uninstalled.
        releaseStream(stream, streamMemory);
        if (menuStream) std::cout << "destroying menuStream...\n";
        releaseStream(menuStream, menuStreamMemory);
        if (al_is_audio_installed()) {
            std::cout << "al_uninstall_audio...\n";
            al_uninstall_audio();
        }
    }
    // Nothing survives: a later init() starts from scratch.
    audioReady = false;
    samplesLoaded = false;
    menuMusicPlaying = false;
    chainsawRunning = chainsawIdlePlaying = torchPlaying = false;
    chainsawFullStarted = chainsawIdleStarted = chainsawStopStarted = torchStarted = scoreTallyStarted =
        false;
    // The due time is cleared, so updateChainsaw after a later init has nothing scheduled.
    chainsawFullDueMs = 0;
}

// ---------------------------------------------------------------------------------------------
// Chainsaw. Holding the attack plays the start clip, then the full-throttle loop once the clip
// has played out; letting go plays the stop clip and falls back to the idle loop.

void SoundManager::startChainsaw() {
    // While the saw runs, further calls do nothing, so holding the attack does not restart the
    // start clip.
    if (!enabled || !audioReady || chainsawRunning) return;
    // If the start clip cannot play, chainsawRunning stays false and no full loop is scheduled.
    if (!playClip(sample_chain_start, effects_vol, 0.0f, 1.0f, ALLEGRO_PLAYMODE_ONCE, nullptr)) return;
    // The length in frames divided by the frequency gives seconds. For example, 22050 frames at
    // 44100 Hz is 0.5 s, so the full loop is due 500 ms later.
    float seconds = static_cast<float>(al_get_sample_length(sample_chain_start)) /
                    static_cast<float>(al_get_sample_frequency(sample_chain_start));
    chainsawFullDueMs = clockAdd(readGameClock(), static_cast<int32_t>(seconds * 1000.0f));
    chainsawRunning = true;
}

void SoundManager::updateChainsaw() {
    if (!enabled || !audioReady) return;
    int32_t now = readGameClock();
    // 0 means nothing scheduled; any other due time, on either side of the clock's wrap, counts.
    if (chainsawFullDueMs != 0 && clockSub(now, chainsawFullDueMs) >= 0) playChainsawFull();
}

void SoundManager::playChainsawFull() {
    if (!enabled || !audioReady) return;
    // Cleared first, so updateChainsaw triggers this only once per start.
    chainsawFullDueMs = 0;
    // Any earlier full loop is stopped, so two full loops never overlap.
    stopClip(chainsawFullId, chainsawFullStarted);
    chainsawFullStarted =
        playClip(sample_chain_full, effects_vol, 0.0f, 1.0f, ALLEGRO_PLAYMODE_LOOP, &chainsawFullId);
    // Full throttle replaces the idle loop.
    stopChainsawIdle();
}

void SoundManager::releaseChainsaw() {
    if (!enabled || !audioReady) return;
    chainsawFullDueMs = 0;
    // The stop clip, and the idle loop after it, play only if the saw was running. The full loop
    // is stopped in any case.
    if (chainsawRunning) playChainsawStop();
    stopClip(chainsawFullId, chainsawFullStarted);
    chainsawRunning = false;
}

void SoundManager::playChainsawStop() {
    if (!enabled || !audioReady) return;
    // The stop clip plays once, and the idle loop starts at the same moment.
    chainsawStopStarted =
        playClip(sample_chain_stop, effects_vol, 0.0f, 1.0f, ALLEGRO_PLAYMODE_ONCE, &chainsawStopId);
    playChainsawIdle();
}

void SoundManager::playChainsawIdle() {
    // The idle flag keeps a second idle loop from starting on top of the first.
    if (!enabled || !audioReady || chainsawIdlePlaying) return;
    chainsawIdlePlaying = true;
    chainsawIdleStarted =
        playClip(sample_chain_idle, effects_vol, 0.0f, 1.0f, ALLEGRO_PLAYMODE_LOOP, &chainsawIdleId);
}

void SoundManager::stopChainsawIdle() {
    if (!enabled || !audioReady) return;
    stopClip(chainsawIdleId, chainsawIdleStarted);
    chainsawIdlePlaying = false;
}

void SoundManager::stopAllChainsaws() {
    if (!enabled || !audioReady) return;
    // Each loop is stopped only if its flag says it is on. The flags and the due time are cleared
    // afterwards whatever their state.
    if (chainsawIdlePlaying) stopClip(chainsawIdleId, chainsawIdleStarted);
    if (chainsawRunning) stopClip(chainsawFullId, chainsawFullStarted);
    chainsawIdlePlaying = false;
    chainsawRunning = false;
    chainsawFullDueMs = 0;
    std::cout << "stopped ALL CHAINSAWS\n";
}

// ---------------------------------------------------------------------------------------------
// Flamethrower, score tally and fire ambience

void SoundManager::playTorch() {
    if (!enabled || !audioReady || torchPlaying) return;
    // The flag guards against a second torch loop while one is on.
    torchPlaying = true;
    torchStarted = playClip(sample_torch, effects_vol, 0.0f, 1.0f, ALLEGRO_PLAYMODE_LOOP, &torchId);
}

void SoundManager::stopTorch() {
    if (!enabled || !audioReady) return;
    // Stopped only when on; the flag is cleared in either case.
    if (torchPlaying) stopClip(torchId, torchStarted);
    torchPlaying = false;
}

void SoundManager::playScoreTally() {
    if (!enabled || !audioReady) return;
    stopClip(scoreTallyId, scoreTallyStarted); // never two tallies at once
    scoreTallyStarted =
        playClip(sample_scoretally, effects_vol, 0.0f, 1.0f, ALLEGRO_PLAYMODE_LOOP, &scoreTallyId);
}

void SoundManager::stopScoreTally() {
    if (!enabled || !audioReady) return;
    stopClip(scoreTallyId, scoreTallyStarted);
}

// Starts silent (the level frame passes gain 0) and fades in by 0.05 a frame; the gain argument
// only counts for the first frame.
void SoundManager::playFlame(float pan, float gain) {
    if (!audioReady) return;
    pan = clampPan(pan);
    if (flamePlaying) {
        // Each frame while playing adds 0.05, so from 0 the flame reaches effects_vol after 20
        // frames. Pan follows every frame.
        flameFade += 0.05f;
        if (flameFade > 1.0f) flameFade = 1.0f;
        al_set_sample_instance_pan(flameInstance, pan);
        al_set_sample_instance_gain(flameInstance, effects_vol * flameFade);
        return;
    }
    if (!sample_flame) return;
    flameInstance = al_create_sample_instance(sample_flame);
    if (!flameInstance) return;
    al_set_sample_instance_playmode(flameInstance, ALLEGRO_PLAYMODE_LOOP);
    // Pan and gain before it starts: the mixer must never catch a fragment at the default full gain.
    al_set_sample_instance_pan(flameInstance, pan);
    // The gain argument counts only here, for the first frame; flameFade keeps its value (0 after
    // a fade or a stop).
    al_set_sample_instance_gain(flameInstance, gain);
    // If the attach fails, the instance is destroyed and flamePlaying stays false, so the next
    // frame tries again.
    if (!al_attach_sample_instance_to_mixer(flameInstance, al_get_default_mixer())) {
        al_destroy_sample_instance(flameInstance);
        flameInstance = nullptr;
        return;
    }
    al_play_sample_instance(flameInstance);
    flamePlaying = true;
}

void SoundManager::fadeFlame(bool stopAtOnce) {
    if (!audioReady || !flamePlaying) return;
    // From full strength, about 20 calls bring the gain to 0. The call after that drops below 0,
    // stops the instance and destroys it.
    flameFade -= 0.05f;
    // stopAtOnce skips the fade, stopping the flame on this call.
    if (flameFade < 0.0f || stopAtOnce) {
        flameFade = 0.0f;
        if (flameInstance) {
            al_stop_sample_instance(flameInstance);
            al_destroy_sample_instance(flameInstance);
        }
        flameInstance = nullptr;
        flamePlaying = false;
        return;
    }
    // Otherwise the gain follows effects_vol, so a volume change during the fade takes effect.
    al_set_sample_instance_gain(flameInstance, effects_vol * flameFade);
}

// ---------------------------------------------------------------------------------------------
// Music streams

bool SoundManager::streamAllowed(bool once) const {
    // A one-off track plays whenever audio is ready, even with sound or music switched off. A
    // looping track needs both enabled and musicEnabled.
    return audioReady && (once || (enabled && musicEnabled));
}

// Track names come from map and cut-scene files: only a bare file name inside "ogg/" is played.
std::string SoundManager::trackPath(const std::string& name) {
    // Only the first whitespace-separated word is kept: "intro.ogg extra" gives "ogg/intro.ogg".
    std::istringstream in("ogg/" + name);
    std::string path;
    in >> path;
    // size > 4 skips the "ogg/" prefix. An empty name gives "ogg/" and is refused, as is
    // "../x.ogg" because of "..".
    std::string file = path.size() > 4 ? path.substr(4) : "";
    if (file.empty() || file.find('/') != std::string::npos || file.find('\\') != std::string::npos ||
        file.find("..") != std::string::npos) {
        std::cout << "could not play: " << path << " (not a track name)\n";
        return "";
    }
    return path;
}

// Gain, play mode, events and mixer for a freshly loaded level or cut-scene stream.
void SoundManager::startStream(ALLEGRO_AUDIO_STREAM* s, bool once, const std::string& path) {
    float gain = music_vol;
    // With music_vol 0.3, a one-off plays at 0.8 and a looping track at 0.3.
    if (once && gain < 0.8f) gain = 0.8f; // jingles stay audible with the music turned down
    al_set_audio_stream_gain(s, gain);
    al_set_audio_stream_playmode(s, once ? ALLEGRO_PLAYMODE_ONCE : ALLEGRO_PLAYMODE_LOOP);
    // The queue hears this stream's events until releaseStream unregisters them.
    if (event_queue) al_register_event_source(event_queue, al_get_audio_stream_event_source(s));
    // A failed attach is only logged; the stream stays set until it is next released.
    if (!al_attach_audio_stream_to_mixer(s, al_get_default_mixer()))
        std::cout << "could not play: " << path << "al_attach_audio_stream_to_mixer failed.\n\n";
}

void SoundManager::releaseStream(ALLEGRO_AUDIO_STREAM*& s, void*& memory) {
    if (s) {
        // Stopped before anything else: a looping track would never drain.
        al_set_audio_stream_playing(s, false);
        if (event_queue) al_unregister_event_source(event_queue, al_get_audio_stream_event_source(s));
        if (al_get_audio_stream_attached(s)) al_detach_audio_stream(s);
        al_destroy_audio_stream(s); // also closes the in-memory file it read from
        s = nullptr;
    }
    // The memory is freed only after the stream that reads from it has been destroyed. Freeing
    // null is harmless.
    std::free(memory);
    memory = nullptr;
}

void SoundManager::playStream(const std::string& name, bool once) {
    if (!streamAllowed(once)) return;
    enterDataFolder();
    std::string path = trackPath(name);
    if (path.empty()) return;
    std::cout << "trying to play: " << path << "\n";
    // The old stream is released before the new one loads, so a failed load leaves no level
    // stream.
    releaseStream(stream, streamMemory);
    // The stream uses 4 buffers of 2048 samples each.
    stream = loadStreamFunction(path.c_str(), 4, 2048);
    if (!stream) {
        std::cout << "could not play: " << path << "\n";
        return;
    }
    startStream(stream, once, path);
}

void SoundManager::playStream_f(const std::string& name, bool once) {
    if (!streamAllowed(once)) return;
    enterDataFolder();
    std::string path = trackPath(name);
    if (path.empty()) return;
    std::cout << "trying to play: " << path << "\n";
    ALLEGRO_FILE* oggFile = al_fopen(path.c_str(), "rb");
    std::cout << " SoundManager::playStream_f open ogg file: " << path << "\n";
    if (!oggFile) {
        std::cout << " SoundManager::playStream_f could not open ogg file: " << path << "\n";
        return;
    }
    int64_t size = al_fsize(oggFile);
    std::cout << " SoundManager::playStream_f allocate memory: " << size << " bytes\n";
    // al_fsize gives -1 when the size is unknown, and this check refuses it. So does a file above
    // MAX_TRACK_BYTES.
    if (size <= 0 || size > MAX_TRACK_BYTES) {
        std::cout << " SoundManager::playStream_f bad ogg file size: " << size << "\n";
        al_fclose(oggFile);
        return;
    }
    void* block = std::calloc(static_cast<size_t>(size), 1);
    if (!block) {
        al_fclose(oggFile);
        std::cout << " SoundManager::playStream_f could not allocate memory: " << size << "\n";
        return;
    }
    std::cout << " SoundManager::playStream_f  al_fread(oggFile, oggMemFile, al_fsize(oggFile))\n";
    // A short read is refused, and the block is freed.
    size_t got = al_fread(oggFile, block, static_cast<size_t>(size));
    std::cout << "      successfully read " << got << " bytes into oggMemFile\n";
    if (got != static_cast<size_t>(size)) {
        std::cout << " SoundManager::playStream_f could not read ogg file: " << path << "\n";
        al_fclose(oggFile);
        std::free(block);
        return;
    }
    std::cout << " SoundManager::playStream_f  al_open_memfile\n";
    // The memory file reads from the block; the disk file is closed once it exists.
    ALLEGRO_FILE* memFile = al_open_memfile(block, size, "rw");
    std::cout << " SoundManager::playStream_f   al_fclose(oggFile);\n";
    al_fclose(oggFile);
    if (!memFile) {
        std::cout << "could not play: " << path << "\n";
        std::free(block);
        return;
    }
    std::cout
        << " SoundManager::playStream_f   stream = al_load_audio_stream_f(oggMemFile, '.ogg', 4, 2048);\n";
    // The old stream is released only once the new track is in memory, so an unreadable file
    // leaves the current track playing.
    releaseStream(stream, streamMemory);
    stream = al_load_audio_stream_f(memFile, ".ogg", 4, 2048);
    if (!stream) {
        std::cout << "could not play: " << path << "\n";
        al_fclose(memFile); // a stream that failed to load leaves its file to us
        std::free(block);
        return;
    }
    // From here the block belongs to streamMemory.
    streamMemory = block; // freed when this stream is released
    startStream(stream, once, path);
}

void SoundManager::stopStream() {
    if (!audioReady) return;
    // The stream is only paused. It is released at the next playStream, playStream_f or cleanup.
    if (stream && al_get_audio_stream_playing(stream)) {
        std::cout << "stream is playing. stopping....\n";
        al_set_audio_stream_playing(stream, false);
    }
}

// The track is chosen when the music starts and kept until it is stopped, whatever menu shows.
void SoundManager::playMenuMusic(int menu) {
    if (!audioReady) return;
    // The gain is updated on every call, even while playing, so a volume change is heard at once.
    if (menuStream) al_set_audio_stream_gain(menuStream, music_vol);
    // While playing, the current track is kept whatever menu is asked for.
    if (menuMusicPlaying) return;
    enterDataFolder();
    releaseStream(menuStream, menuStreamMemory);
    menuStream =
        loadStreamFunction(menu == MENU_PAUSED ? "ogg/menuMusic2.ogg" : "ogg/menuMusic.ogg", 4, 2048);
    // A failed load leaves menuMusicPlaying false, so the next call tries again.
    if (!menuStream) return;
    menuMusicPlaying = true;
    al_set_audio_stream_gain(menuStream, music_vol);
    al_set_audio_stream_playmode(menuStream, ALLEGRO_PLAYMODE_LOOP);
    if (event_queue) al_register_event_source(event_queue, al_get_audio_stream_event_source(menuStream));
    if (!al_attach_audio_stream_to_mixer(menuStream, al_get_default_mixer()))
        std::cout << "could not play menuStream al_attach_audio_stream_to_mixer failed.\n\n";
}

void SoundManager::stopMenuMusic() {
    if (!audioReady) return;
    // The flag is cleared first, so the next playMenuMusic loads a fresh track chosen by the menu
    // it is given then.
    menuMusicPlaying = false;
    std::cout << "check if stream is NULL....\n";
    if (menuStream) {
        std::cout << "check if stream is playing....\n";
        if (al_get_audio_stream_playing(menuStream)) {
            std::cout << "stream is playing. stopping....\n";
            al_set_audio_stream_playing(menuStream, false);
        }
    }
}

// Stops the music, the ambience and every voice. The loop flags stay: their stop calls clear them.
void SoundManager::stopAll() {
    if (!audioReady) return;
    stopStream();
    stopMenuMusic();
    // The flame ambience is cut at once, without fading.
    fadeFlame(true);
    // Ends every sample started with al_play_sample: one-shots and loops alike.
    al_stop_samples();
}
