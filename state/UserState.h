#pragma once
// Options, key bindings, progress and the chosen screen mode, kept in the user's folder.
//
// "userstate" (in userDataPath) holds tag and value lines: the volumes, the story index, the
// options, the seventeen key codes and one "<unlocked_level>" pair per story entry reached. It is
// copied from the data folder's "DEFAULT_userstate.txt" on the first run (only when there is no
// file at all), read once at start-up and rewritten whole after every story step and when the
// sound, game-options or controls menus are confirmed.
//
// A user file that is there but cannot be read, or is damaged, is never lost: the game plays on
// the installation's defaults (or on what it could read), and the first save moves the old file
// to "<name>.unreadable" before writing its own.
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
    // Set by the readers when the user's file is there but could not be taken in whole: the next
    // write moves it aside first.
    bool keepOldUserState = false;
    bool keepOldScreenConfig = false;
    // Screen configuration (state/ScreenConfig.cpp). Each leaves the working directory at the
    // data folder and the file interface as it found it.
    bool loadScreenModes();  // fills screenModes; false when "screen_defaults.txt" cannot be opened
    bool loadScreenConfig(); // the stored mode into finalW, finalH, isWidescreen, isFullscreen
    bool saveScreenConfig(); // writes them back, whole or not at all; false when not written
    // Reads "userstate" into the options, the volumes, the story index, the key codes and the
    // unlocked entries (after the story list is loaded). Unknown lines are skipped; a bad value
    // keeps what the target held, a volume outside 0..1 is brought into it, a key code outside
    // 1..226 takes its default and a difficulty outside 0..3 becomes Normal, each with a log line.
    // Only the first 64 KB are read. A file that cannot be read is replaced in memory by the
    // installation's default; one that cannot be read, is cut at 64 KB or holds no tag at all is
    // marked to be kept (keepOldUserState). Without any readable file: an error box and the values
    // stay as they were.
    void Load();
    // Writes the whole state to "userstate", creating the folder; the old file stays when the
    // new one cannot be written completely (then an error box), and one marked to be kept is
    // moved aside first.
    void save();
    // The text save writes.
    std::string fileText() const;
};

// The first white-space-delimited word of s ("" when none); s is left holding that word.
std::string trimToken(std::string& s);
// Appends the line's text and "\n" to `out` and empties the line.
void writeLine(std::string& out, std::ostringstream& line);
