#pragma once
// Hears the effects the game asks for without an audio device: SoundManager is marked ready with
// stand-in sample handles, and every clip it starts is recorded by name instead of played.
#include <string>
#include <vector>

struct SoundSpy {
    // Installs the stand-ins and clears the rate limits; uninstall() before the test ends.
    static void install();
    static void uninstall();
    static void clear();
    // The effects heard since the last clear, in order, by clip: "glass", "glass-quiet", "car",
    // "alarm", "grey", "wood", "sparks", "molitov", "extinguisher", "squish", "punch", "bball",
    // "blade", "zombie", "zombie-hurt", "zombie-death", "civilian-hurt", "dude-hurt", "swing",
    // "puke", "shotgun", "handgun", "uzi", "empty", "reload", "swap", "heart", "stim", "powerup",
    // "rescue", "chain-start". An effect that starts several clips at once is named once. A
    // zombie's death plays a groan ("zombie") instead when its random draw gives 2 of 3. The rate
    // limits apply: an effect they hold back is not heard.
    static std::vector<std::string> heard();
    // The pan of each effect heard (-1 left .. 1 right), in the same order. Only a zombie's groan
    // and the sounds of hit tiles may come from a side: any other effect heard at a pan other than
    // 0 fails the test that hears it.
    static std::vector<float> pans();
    // Forgets the rate-limit deadlines, so the next effect of every kind is heard.
    static void resetLimits();
};
