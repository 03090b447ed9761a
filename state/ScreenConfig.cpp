/*
 * Builds the list of screen modes the video menu offers, and reads and writes the player's chosen
 * mode, both checked against the size of monitor 0. loadScreenConfig looks the stored choice up in
 * screenModes, so loadScreenModes has to fill the list first for currentScreenMode to be set. Each
 * loader and the saver holds a PlainFiles while it works and switches the working directory to the
 * folder it reads from. The PlainFiles destructor then returns the directory to the data folder.
 * Every desktop check goes through readDesktopSize and the replaceable monitorSource. The loaded
 * choice is cut by fitWindowToDesktop to one pixel less than the desktop each way, which is the
 * size of the full-screen entry.
 */
#include "state/ScreenConfig.h"

#include <allegro5/allegro.h>

#include <iostream>
#include <sstream>

#include "core/Globals.h"
#include "platform/MessageBox.h"
#include "state/UserFiles.h"
#include "world/LineReader.h"

// Called by each readDesktopSize; pointing it at another function changes the desktop that the
// mode list, the window fit and the saver all see.
MonitorSource monitorSource = allegroMonitor;

namespace {
constexpr int LINE_BUFFER = 50;           // the screen files are read 49 characters a line
constexpr int MODE_FILE_MAX_LINES = 1000; // a longer "screen_defaults.txt" is not read further
constexpr size_t READ_LIMIT = 4096;       // the four lines are read from the start of the user's file
constexpr size_t COPY_LIMIT = 64 * 1024;  // a default file larger than this is not copied
const char* const CONFIG_FILE = "screenres.txt";
const char* const DEFAULT_CONFIG_FILE = "DEFAULT_screenres.txt";
const char* const MODES_FILE = "screen_defaults.txt";

// Makes the user's folder the working directory, creating it when it is not there yet.
void enterUserFolder() {
    if (!al_change_directory(userDataPath.c_str())) {
        al_make_directory(userDataPath.c_str());
        al_change_directory(userDataPath.c_str());
    }
}

// Returns the working directory for the log, or an empty string when Allegro gives none; the
// buffer Allegro allocates is released with al_free either way.
std::string currentDirectory() {
    char* cwd = al_get_current_directory();
    std::string s = cwd ? cwd : "";
    al_free(cwd);
    return s;
}

bool isTrue(const std::string& line) {
    return firstWord(line) == "true";
}

// The bounds are inclusive: 800x600 and 4400x4400 pass, while 799x600 does not.
bool sizeAllowed(int32_t w, int32_t h) {
    return w >= SCREEN_MIN_WIDTH && w <= SCREEN_MAX_WIDTH && h >= SCREEN_MIN_HEIGHT && h <= SCREEN_MAX_HEIGHT;
}
} // namespace

// The default monitorSource. It copies the corners of adapter 0 only, and leaves `out` untouched
// when Allegro has no information for it.
bool allegroMonitor(MonitorRect& out) {
    ALLEGRO_MONITOR_INFO info;
    if (!al_get_monitor_info(0, &info)) return false;
    out.x1 = info.x1;
    out.y1 = info.y1;
    out.x2 = info.x2;
    out.y2 = info.y2;
    return true;
}

DesktopSize readDesktopSize() {
    MonitorRect m;
    // On failure m keeps its zero corners, so the sizes below come out as 1 by 1, both checks fail
    // and the desktop counts as unusable.
    if (!monitorSource(m)) std::cout << "no monitor information for adapter 0\n";
    std::cout << "aminfo.x2: " << m.x2 << "\n";
    std::cout << "aminfo.x1: " << m.x1 << "\n";
    std::cout << "aminfo.y2: " << m.y2 << "\n";
    std::cout << "aminfo.y1: " << m.y1 << "\n";
    DesktopSize d;
    // In 64 bits: a scrambled rectangle cannot overflow the size.
    int64_t w = static_cast<int64_t>(m.x2) - m.x1 + 1;
    int64_t h = static_cast<int64_t>(m.y2) - m.y1 + 1;
    // Example: corners 0,0 and 1919,1079 give 1920 by 1080, which is within the limits both ways.
    d.widthOk = w >= SCREEN_MIN_WIDTH && w <= SCREEN_MAX_WIDTH;
    d.heightOk = h >= SCREEN_MIN_HEIGHT && h <= SCREEN_MAX_HEIGHT;
    // A failing dimension is stored as 0, so callers test the flag rather than the size.
    d.width = d.widthOk ? static_cast<int32_t>(w) : 0;
    d.height = d.heightOk ? static_cast<int32_t>(h) : 0;
    if (!d.widthOk) std::cout << "desktop_width error: " << w << " \n";
    if (!d.heightOk) std::cout << "desktop_height error: " << h << " \n";
    return d;
}

// Example: on a 1920 by 1080 desktop the limit is 1919 by 1079. A stored 1920x1080 becomes
// 1919x1079, the full-screen entry's size, while 1280x720 passes unchanged. Each dimension is cut
// on its own.
void fitWindowToDesktop(const DesktopSize& desk, int32_t& width, int32_t& height) {
    // The monitor's own size; an unusable desktop limits as the mode list does.
    int32_t maxW = desk.widthOk ? desk.width - 1 : SCREEN_MIN_WIDTH;
    int32_t maxH = desk.heightOk ? desk.height - 1 : SCREEN_MIN_HEIGHT;
    if (width <= maxW && height <= maxH) return;
    std::cout << "a window of " << width << "x" << height << " does not fit the desktop of " << maxW << "x"
              << maxH << "; ";
    if (width > maxW) width = maxW;
    if (height > maxH) height = maxH;
    std::cout << width << "x" << height << " is used\n";
}

std::string screenConfigText(int32_t width, int32_t height, bool widescreen, bool fullscreen) {
    std::ostringstream s;
    s << width << "\n"
      << height << "\n"
      << (widescreen ? "true" : "false") << "\n"
      << (fullscreen ? "true" : "false") << "\n";
    return s.str();
}

// Fills screenModes from the data folder's mode file. It returns false only when that file does
// not open, and the previous list is then kept because the clear comes after the check.
bool UserState::loadScreenModes() {
    PlainFiles plain;
    // The mode file is opened by its bare name, so the data folder must be the working directory;
    // PlainFiles restores it on return anyway.
    al_change_directory(resourcesPath.c_str());
    std::cout << "Current working directory is " << currentDirectory() << "\n";
    std::cout << "loading screens:\n";
    LineReader in(MODES_FILE, LINE_BUFFER, MODE_FILE_MAX_LINES);
    DesktopSize desk = readDesktopSize();
    // An unusable desktop caps the windowed modes at 800 by 600, so only the smallest allowed size
    // can pass.
    int32_t maxW = desk.widthOk ? desk.width : SCREEN_MIN_WIDTH;
    int32_t maxH = desk.heightOk ? desk.height : SCREEN_MIN_HEIGHT;
    if (!in.isOpen()) {
        std::cout << "screen_defaults.txt file open error.\n";
        return false;
    }
    screenModes.clear();
    while (in.next()) {
        // Only <screen> tags start an entry. An entry whose four values do not all read is dropped
        // without a message.
        if (in.tag() != "<screen>") continue;
        ScreenMode m;
        std::string wide, full;
        if (!in.readNumber("<screen>", m.width) || !in.readNumber("<screen>", m.height) ||
            !in.readText("<screen>", wide) || !in.readText("<screen>", full))
            continue;
        m.widescreen = isTrue(wide);
        m.fullscreen = isTrue(full);
        if (m.fullscreen) continue; // the desktop entry is the only full-screen mode
        if (!sizeAllowed(m.width, m.height)) {
            in.refuse("<screen>", "a size outside 800..4400 by 600..4400");
            continue;
        }
        if (m.width > maxW || m.height > maxH) continue; // larger than the desktop
        // The index is the slot the mode takes in the list, so it stays equal to its position even
        // when earlier entries were dropped.
        m.index = static_cast<int32_t>(screenModes.size());
        screenModes.push_back(m);
    }
    // Only a desktop usable in both dimensions gets the full-screen entry. It always comes last
    // and is one pixel smaller than the desktop each way.
    if (desk.widthOk && desk.heightOk) {
        ScreenMode d;
        d.width = desk.width - 1;
        d.height = desk.height - 1;
        // Example: 1920/1080 is about 1.78, above 1.4, so it is widescreen; 1280/1024 is 1.25, so
        // it is not.
        d.widescreen = static_cast<double>(desk.width) / static_cast<double>(desk.height) > 1.4;
        d.fullscreen = true;
        d.index = static_cast<int32_t>(screenModes.size());
        screenModes.push_back(d);
    }
    return true;
}

// Reads the player's four-line choice into finalW, finalH, isWidescreen and isFullscreen. It takes
// the installation's default text on a first run or when the user's file cannot be read, and
// returns false with an error box when no text can be read at all.
bool UserState::loadScreenConfig() {
    PlainFiles plain;
    enterUserFolder();
    std::string target = userDataPath + CONFIG_FILE;
    std::string source = resourcesPath + DEFAULT_CONFIG_FILE;
    std::cout << "loadintg screen config from: " << target << "\n";
    std::string text, why;
    bool whole = false;
    bool read = false;
    UserFile found = probeUserFile(target, why);
    if (found == UserFile::MISSING) {
        // The first run: start from the installation's default.
        std::string defaults;
        // The default is copied only when it is read whole within 64 KB and written whole. If this
        // fails, the read below fails too and ends in the error box.
        if (readStart(source, defaults, COPY_LIMIT, whole) && whole && writeWhole(target, defaults))
            std::cout << "copied " << source << " to " << target << "\n";
        else
            std::cout << "could not copy " << source << " to " << target << "\n";
        read = readStart(target, text, READ_LIMIT, whole);
    } else if (found == UserFile::READABLE) {
        read = readStart(target, text, READ_LIMIT, whole);
        if (!read) {
            // Marking the file UNREADABLE sends this case through the fallback below.
            found = UserFile::UNREADABLE;
            why = "it does not open";
        }
    }
    if (found == UserFile::UNREADABLE) {
        // The player's file stays where it is; this run takes the installation's default.
        std::cout << "screenres.txt cannot be read (" << why << "): playing on the defaults of " << source
                  << "; the file is kept as " << target << ".unreadable when the game saves\n";
        // The flag makes saveScreenConfig move the old file aside before replacing it.
        keepOldScreenConfig = true;
        read = readStart(source, text, READ_LIMIT, whole);
    }
    if (!read) {
        std::cout << "screen config file open error.";
        std::string box =
            "Failed to load screen resolution configuration file \n\nUser Path: " + userDataPath +
            "\n\nPossible cause is corrupt installation?";
        showErrorBox(nullptr, box.c_str());
        return false;
    }
    // Four lines as the 49-character reader sees them; a missing or unreadable value keeps what
    // main set before.
    std::string lines[4];
    size_t at = 0;
    // Each line keeps its newline and is cut at 49 characters, and the rest of a longer line
    // becomes the next entry. Example: a 60-character first line fills lines[0] with 49
    // characters, and lines[1] with the remaining 11 and the newline.
    for (std::string& line : lines) {
        if (at >= text.size()) break;
        size_t end = text.find('\n', at);
        size_t len = (end == std::string::npos ? text.size() : end + 1) - at;
        if (len > LINE_BUFFER - 1) len = LINE_BUFFER - 1;
        line = text.substr(at, len);
        at += len;
    }
    // Starting from the current values lets an empty line leave the width or height as they were.
    int32_t w = finalW, h = finalH;
    bool damaged = false;
    if (!lines[0].empty() && !parseNumber(lines[0], w)) {
        std::cout << "screenres.txt: no width on line 1\n";
        damaged = true;
    }
    if (!lines[1].empty() && !parseNumber(lines[1], h)) {
        std::cout << "screenres.txt: no height on line 2\n";
        damaged = true;
    }
    // Only a file that was READABLE from the start is marked here. The UNREADABLE case was marked
    // above, and a file just copied from the default is left alone.
    if (damaged && found == UserFile::READABLE) {
        std::cout << "screenres.txt is damaged: the file is kept as " << target
                  << ".unreadable when the game saves\n";
        keepOldScreenConfig = true;
    }
    finalW = w;
    finalH = h;
    // Any first word other than true counts as false.
    if (!lines[2].empty()) isWidescreen = isTrue(lines[2]);
    if (!lines[3].empty()) isFullscreen = isTrue(lines[3]);
    std::cout << "FinalW:" << finalW << " x " << finalH << "\n";
    // A full-screen window takes the desktop's size anyway; fitting it too keeps a window that the
    // size check turns into a windowed one on the desktop.
    fitWindowToDesktop(readDesktopSize(), finalW, finalH);
    // The last mode that matches in size and in both flags wins; with no match, currentScreenMode
    // keeps its earlier value. Example: a saved 1920x1080 full-screen widescreen choice, fitted to
    // 1919x1079, matches the desktop entry of a 1920 by 1080 desktop.
    for (const ScreenMode& m : screenModes)
        if (m.width == finalW && m.height == finalH && m.fullscreen == isFullscreen &&
            m.widescreen == isWidescreen)
            currentScreenMode = m.index;
    return true;
}

// Writes the current choice to the user's folder. When keepOldScreenConfig is set, it first moves
// the old file aside. It returns false with an error box when the write fails.
bool UserState::saveScreenConfig() {
    PlainFiles plain;
    enterUserFolder();
    // A desktop the game cannot use is written as the smallest size; the running game keeps its own.
    DesktopSize desk = readDesktopSize();
    // A dimension is replaced only when its own desktop check failed; the other keeps finalW or
    // finalH.
    int32_t w = desk.widthOk ? finalW : SCREEN_MIN_WIDTH;
    int32_t h = desk.heightOk ? finalH : SCREEN_MIN_HEIGHT;
    std::string target = userDataPath + CONFIG_FILE;
    std::cout << "saving screen config to: " << target << "\n";
    // On success writeKeepingOld clears keepOldScreenConfig, so a later save replaces the file
    // without moving anything.
    if (writeKeepingOld(target, screenConfigText(w, h, isWidescreen, isFullscreen), keepOldScreenConfig))
        return true;
    std::cout << "screen config file open error.";
    std::string box = "Failed to save screen resolution configuration file \n\nUser Path: " + userDataPath;
    showErrorBox(nullptr, box.c_str());
    return false;
}
