/*
 * Loads and saves the player's progress and settings as a text file of tag lines, each followed by
 * one value line. Two tables, KEY_FIELDS and OPTION_FIELDS, drive both readPairs and fileText, so
 * each key code and option is read under the tag it is written with. Load checks the user's file
 * and copies the installation default on a first run. It reads the default instead when the user's
 * file cannot be opened. It sets keepOldUserState for a damaged or unreadable file, so that save
 * moves that file aside before writing. Values go straight into soundManager, levelManager, the
 * key globals and the UserState. A bad value is logged and then kept as before, clamped, or
 * replaced by a default.
 */
#include "state/UserState.h"

#include <cmath>
#include <iostream>
#include <locale>

#include "core/Globals.h"
#include "platform/MessageBox.h"
#include "state/UserFiles.h"
#include "world/LineReader.h"

namespace {
const char* const USER_STATE_FILE = "userstate";
const char* const DEFAULT_USER_STATE_FILE = "DEFAULT_userstate.txt";
constexpr int LINE_BUFFER = 50;           // lines are read 49 characters at a time
constexpr int MAX_LINES = 1 << 20;        // a longer file is not read further
constexpr size_t READ_LIMIT = 64 * 1024;  // ten times any real file: the rest is not read
constexpr size_t COPY_LIMIT = READ_LIMIT; // a larger default file is not copied
constexpr int32_t KEY_CODE_MIN = 1;       // the key codes Allegro can name
// Key codes outside 1 to ALLEGRO_KEY_MAX - 1 are replaced by the binding's fallback when read.
constexpr int32_t KEY_CODE_MAX = ALLEGRO_KEY_MAX - 1;

const char* const DIFFICULTY_NAMES[DIFFICULTY_COUNT] = {"Easy", "Normal", "Hard", "Impossible"};

// The key bindings in the order they are written, with their defaults.
struct KeyField {
    const char* tag;
    // Points at the global that reading fills and writing reads.
    int32_t* code;
    // Used when a stored code is out of range, not when the tag is absent.
    int32_t fallback;
};
const KeyField KEY_FIELDS[] = {
    // tag         variable     default
    {"<key_up>", &key_up, 23},      {"<key_left>", &key_left, 1}, {"<key_down>", &key_down, 19},
    {"<key_right>", &key_right, 4}, {"<key_run>", &key_run, 215}, {"<key_reload>", &key_reload, 18},
    {"<key_jump>", &key_jump, 75},  {"<key_w1>", &key_w1, 28},    {"<key_w2>", &key_w2, 29},
    {"<key_w3>", &key_w3, 30},      {"<key_w4>", &key_w4, 31},    {"<key_w5>", &key_w5, 32},
    {"<key_w6>", &key_w6, 33},      {"<key_w7>", &key_w7, 34},    {"<key_w8>", &key_w8, 35},
    {"<key_w9>", &key_w9, 36},      {"<key_w10>", &key_w10, 27},
};

// The options in the order they are written.
struct OptionField {
    const char* tag;
    // A member pointer, so one table serves us.*flag in readPairs and this->*flag in fileText.
    bool UserState::*flag;
};
const OptionField OPTION_FIELDS[] = {
    {"<fireDamageEnabled>", &UserState::fireDamageEnabled},
    {"<molitovDamageEnabled>", &UserState::molitovDamageEnabled},
    {"<indicatorsEnabled>", &UserState::indicatorsEnabled},
    {"<camShakeEnabled>", &UserState::camShakeEnabled},
    {"<buzzwordsEnabled>", &UserState::buzzwordsEnabled},
    {"<autoReloadEnabled>", &UserState::autoReloadEnabled},
};

// The classic locale keeps a dot as the decimal point whatever the program's global locale is,
// which matches what fileText writes.
std::istringstream valueStream(const std::string& line) {
    std::istringstream in(line);
    in.imbue(std::locale::classic());
    return in;
}

bool parseFloat(const std::string& line, float& out) {
    std::istringstream in = valueStream(line);
    float v = 0;
    // A failed parse, or an infinite or NaN result, leaves `out` unchanged.
    if (!(in >> v) || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool parseFlag(const std::string& line, bool& out) {
    int32_t v = 0;
    // Only 0 and 1 are accepted; a value such as 2 leaves `out` unchanged.
    if (!parseNumber(line, v) || (v != 0 && v != 1)) return false;
    out = v == 1;
    return true;
}

// Only logs; the caller's value stays as it was.
void refuse(const LineReader& in, const char* tag) {
    std::cout << "userstate line " << in.lineNumber << ": value of " << tag << " is not usable: \""
              << firstWord(in.line) << "\"; the previous value is kept\n";
}

// A volume: a number, brought into 0..1.
void readVolume(const LineReader& in, const char* tag, float& volume) {
    float v = 0;
    if (!parseFloat(in.line, v)) {
        refuse(in, tag);
        return;
    }
    // Example: 1.5 becomes 1 and -0.2 becomes 0, each with a log line.
    if (v < 0.0f || v > 1.0f) {
        float kept = v < 0.0f ? 0.0f : 1.0f;
        std::cout << "userstate line " << in.lineNumber << ": " << tag << " " << v << " is outside 0 to 1; "
                  << kept << " is used\n";
        v = kept;
    }
    volume = v;
}

// What reading one file found.
struct ReadResult {
    bool opened = false;
    bool cut = false;     // the file goes on past READ_LIMIT
    bool anyText = false; // a line with a word on it
    int tagsMatched = 0;
};

// Reads one value line into its target. The tag lines are compared in this order; after a match
// the comparison goes on with the value line, which matches no tag.
void readPairs(UserState& us, LineReader& in, ReadResult& result) {
    // Example: the lines <difficulty> and 2 take one pass. The checks before <difficulty> fail,
    // and its nextValue moves on to 2. The option and key checks then compare 2 with their tags
    // and fail.
    while (in.next()) {
        std::string word = in.line;
        trimToken(word);
        // Only the first line of each pass is tested, so value lines do not set it. Load uses it
        // to tell a tagless file from an empty one.
        if (!word.empty()) result.anyText = true;
        auto nextValue = [&](const char* tag) -> bool {
            if (word != tag) return false;
            // Counted before the value is read, so a tag on the file's last line still counts as
            // matched.
            ++result.tagsMatched;
            // With no value line left, the handler for this tag is skipped.
            if (!in.next()) return false;
            word = in.line;
            trimToken(word);
            return true;
        };
        if (nextValue("<effects_vol>")) readVolume(in, "<effects_vol>", soundManager.effects_vol);
        if (nextValue("<music_vol>")) readVolume(in, "<music_vol>", soundManager.music_vol);
        int32_t n = 0;
        if (nextValue("<current_level>")) {
            // Not range-checked here; Load resets a level past maxLoadedLevels afterwards.
            if (parseNumber(in.line, n))
                levelManager.current_level = n;
            else
                refuse(in, "<current_level>");
        }
        if (nextValue("<unlocked_level>")) {
            // Each <unlocked_level> pair unlocks one entry, matching the one pair per unlocked
            // entry that fileText writes.
            if (parseNumber(in.line, n) && n >= 0 && n < STORY_SLOTS)
                levelManager.unlock(n);
            else
                std::cout << "userstate line " << in.lineNumber << ": no story entry \"" << firstWord(in.line)
                          << "\" to unlock\n";
        }
        if (nextValue("<difficulty>")) {
            if (parseNumber(in.line, n) && n >= 0 && n < DIFFICULTY_COUNT) {
                us.difficulty = n;
            } else {
                std::cout << "userstate line " << in.lineNumber << ": difficulty \"" << firstWord(in.line)
                          << "\" is not 0 to 3; Normal is used\n";
                // Unlike most fields, a bad difficulty is not kept but reset to DIFFICULTY_NORMAL.
                us.difficulty = DIFFICULTY_NORMAL;
            }
        }
        for (const OptionField& o : OPTION_FIELDS)
            if (nextValue(o.tag) && !parseFlag(in.line, us.*o.flag)) refuse(in, o.tag);
        for (const KeyField& k : KEY_FIELDS) {
            if (!nextValue(k.tag)) continue;
            // A bad key code falls back to the binding's default instead of keeping the previous
            // code.
            if (parseNumber(in.line, n) && n >= KEY_CODE_MIN && n <= KEY_CODE_MAX) {
                *k.code = n;
            } else {
                std::cout << "userstate line " << in.lineNumber << ": key code \"" << firstWord(in.line)
                          << "\" of " << k.tag << " is not 1 to 226; the default " << k.fallback
                          << " is used\n";
                *k.code = k.fallback;
            }
        }
    }
    // Load treats a file cut at READ_LIMIT as damaged.
    result.cut = in.oversized;
}

// Reads the pairs of the file at `path` (its first READ_LIMIT bytes).
ReadResult readFile(UserState& us, const std::string& path) {
    ReadResult result;
    // Lines are limited to 49 characters, the line count to 1 << 20, and the bytes read to
    // READ_LIMIT.
    LineReader in(path, LINE_BUFFER, MAX_LINES, static_cast<int64_t>(READ_LIMIT));
    result.opened = in.isOpen();
    if (result.opened) readPairs(us, in, result);
    return result;
}

void showUserStateBox(const char* what) {
    std::string text = std::string("Failed to ") + what +
                       " user state configuration file  \n\nUser Path: " + userDataPath +
                       "\n\nPossible cause is corrupt installation?";
    showErrorBox(nullptr, text.c_str());
}
} // namespace

const char* difficultyName(int difficulty) {
    // An out-of-range value is replaced by DIFFICULTY_NORMAL before the lookup.
    if (difficulty < 0 || difficulty >= DIFFICULTY_COUNT) difficulty = DIFFICULTY_NORMAL;
    return DIFFICULTY_NAMES[difficulty];
}

// Shortens `s` to its first word in place and also returns that word.
std::string trimToken(std::string& s) {
    s = firstWord(s);
    return s;
}

// Emptying the text and clearing the state flags lets one stream build every line.
void writeLine(std::string& out, std::ostringstream& line) {
    line << "\n";
    out += line.str();
    line.str("");
    line.clear();
}

void UserState::Load() {
    PlainFiles plain;
    // The folder has to exist before the default can be copied into it.
    makeFolder(userDataPath);
    std::cout << " opening userstate\n";
    const std::string path = userDataPath + USER_STATE_FILE;
    const std::string source = resourcesPath + DEFAULT_USER_STATE_FILE;
    std::string why;
    UserFile found = probeUserFile(path, why);
    ReadResult result;
    if (found == UserFile::MISSING) {
        std::cout << "user state file open error - try to copy default userstate as this may be the first "
                     "time app was run...\n";
        // Copied only when the default is read whole within COPY_LIMIT. On failure the read below
        // fails as well and ends in the error box.
        if (copyWhole(source, path, COPY_LIMIT))
            std::cout << "copied " << source << " to " << path << "\n";
        else
            std::cout << "could not copy " << source << " to " << path << "\n";
        result = readFile(*this, path);
    } else if (found == UserFile::READABLE) {
        result = readFile(*this, path);
        if (!result.opened) {
            found = UserFile::UNREADABLE;
            why = "it does not open";
        } else if (result.cut || (result.anyText && result.tagsMatched == 0)) {
            std::cout << "userstate is damaged (" << (result.cut ? "larger than 64 KB" : "no tag in it")
                      << "): what was not read keeps its default; the file is kept as " << path
                      << ".unreadable when the game saves\n";
            keepOldUserState = true;
        }
    }
    if (found == UserFile::UNREADABLE) {
        // The player's file stays where it is; play goes on with the installation's defaults.
        std::cout << "userstate cannot be read (" << why << "): playing on the defaults of " << source
                  << "; the file is kept as " << path << ".unreadable when the game saves\n";
        keepOldUserState = true;
        // This replaces the user file's result, so whether the default opens alone decides the
        // error box.
        result = readFile(*this, source);
    }
    if (!result.opened) {
        std::cout << "user state file open error.";
        showUserStateBox("load");
        return;
    }
    std::cout << "Userstate::Load() -- current story id: " << levelManager.current_level << "\n";
    std::cout << "Userstate::Load() -- maxLoadedLevels: " << levelManager.maxLoadedLevels << "\n";
    // Example: with maxLoadedLevels 10, a stored level of 9 or more is reset to 0.
    if (levelManager.current_level >= levelManager.maxLoadedLevels - 1) {
        std::cout << "current level >= maxLoadedLevels - wtf?\n";
        levelManager.current_level = 0;
    }
}

// Builds the text that save writes: volumes, current level, options, difficulty and key bindings,
// then one pair per unlocked story entry. Example: difficulty 2 gives the lines <difficulty> and
// 2.
std::string UserState::fileText() const {
    std::string out;
    std::ostringstream line;
    // The classic locale writes volumes with a dot, which valueStream reads back.
    line.imbue(std::locale::classic());
    auto pair = [&](const char* tag, auto value) {
        line << tag;
        writeLine(out, line);
        line << value;
        writeLine(out, line);
    };
    pair("<effects_vol>", soundManager.effects_vol);
    pair("<music_vol>", soundManager.music_vol);
    pair("<current_level>", levelManager.current_level);
    for (const OptionField& o : OPTION_FIELDS)
        pair(o.tag, this->*o.flag ? 1 : 0);
    pair("<difficulty>", difficulty);
    for (const KeyField& k : KEY_FIELDS)
        pair(k.tag, *k.code);
    // Entries from 0 up to and including maxLoadedLevels are checked, and never an index at or
    // past STORY_SLOTS.
    for (int i = 0; i <= levelManager.maxLoadedLevels && i < STORY_SLOTS; ++i)
        if (levelManager.entries[i].unlocked) pair("<unlocked_level>", i);
    return out;
}

// Writes fileText whole to the user's folder, and shows the error box when the folder cannot be
// made or the write fails. When keepOldUserState is set, the old file is moved aside first and the
// flag is cleared once it has moved.
void UserState::save() {
    PlainFiles plain;
    std::cout << "saving userstate\n";
    if (makeFolder(userDataPath) &&
        writeKeepingOld(userDataPath + USER_STATE_FILE, fileText(), keepOldUserState))
        return;
    std::cout << "user state file save error.";
    showUserStateBox("save");
}
