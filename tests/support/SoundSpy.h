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
    // The effects heard since the last clear, in order ("glass", "glass-quiet", "car", "alarm",
    // "grey", "wood", "sparks", "molitov", "extinguisher", "squish", ...); an effect that starts
    // several clips at once is named once.
    static std::vector<std::string> heard();
    // Forgets the rate-limit deadlines, so the next effect of every kind is heard.
    static void resetLimits();
};
