#pragma once
// Options, key bindings, progress and the chosen screen mode, kept in the user's folder.
//
// "userstate" (in userDataPath) holds tag and value lines: the volumes, the story index, the
// options, the seventeen key codes and one "<unlocked_level>" pair per story entry reached. It is
// copied from the data folder's "DEFAULT_userstate.txt" on the first run, read once at start-up
// and rewritten whole after every story step and when the sound, game-options or controls menus
// are confirmed.
#include <list>
#include <sstream>
#include <string>

#include "state/ScreenConfig.h"

enum Difficulty { DIFFICULTY_EASY = 0, DIFFICULTY_NORMAL, DIFFICULTY_HARD, DIFFICULTY_IMPOSSIBLE };
constexpr int DIFFICULTY_COUNT = 4;
// "Easy", "Normal", "Hard", "Impossible"; a value outside 0..3 reads as "Normal".
const char* difficultyName(int difficulty);

class UserState {
  public:
    virtual ~UserState() {}
    // Options, with their defaults.
    bool fireDamageEnabled = false;    // burning cells hurt the player
    bool molitovDamageEnabled = false; // a molotov blast hurts the player
    bool indicatorsEnabled = true;     // enemy and friendly markers under the actors
    bool camShakeEnabled = true;
    bool autoReloadEnabled = true;
    int difficulty = DIFFICULTY_NORMAL;
    bool buzzwordsEnabled = true; // zombies groan (SND_ZOMBIE)
    // Screen configuration (state/ScreenConfig.cpp). Each leaves the working directory at the
    // data folder and the file interface as it found it.
    bool loadScreenModes();  // fills screenModes; false when "screen_defaults.txt" cannot be opened
    bool loadScreenConfig(); // the stored mode into finalW, finalH, isWidescreen, isFullscreen
    bool saveScreenConfig(); // writes them back, whole or not at all; false when not written
    // Reads "userstate" into the options, the volumes, the story index, the key codes and the
    // unlocked entries (after the story list is loaded). Unknown lines are skipped; a bad value
    // keeps what the target held, a key code outside 1..226 its default and a difficulty outside
    // 0..3 becomes Normal, each with a log line. Without any readable file: an error box and the
    // values stay as they were.
    void Load();
    // Writes the whole state to "userstate", creating the folder; the old file stays when the
    // new one cannot be written completely (then an error box).
    void save();
    // The text save writes.
    std::string fileText() const;
};

// The first white-space-delimited word of s ("" when none); s is left holding that word.
std::string trimToken(std::string& s);
// Appends the line's text and "\n" to `out` and empties the line.
void writeLine(std::string& out, std::ostringstream& line);
