#pragma once
// Plain files: the user's own files ("userstate", "screenres.txt") and the loose defaults they
// are copied from. A user file is written whole or not at all: the text goes to a temporary file
// beside it, reaches the disk, and is renamed over the old file, so a crash or a kill at any
// moment leaves either the old or the new file.
#include <allegro5/allegro.h>

#include <cstddef>
#include <string>

// While one lives, Allegro's standard file and filesystem interfaces are selected; afterwards the
// ones in use before come back (the data archive's, once it is mounted) and the working directory
// is the data folder again.
class PlainFiles {
  public:
    PlainFiles();
    ~PlainFiles();
    PlainFiles(const PlainFiles&) = delete;
    PlainFiles& operator=(const PlainFiles&) = delete;

  private:
    const ALLEGRO_FILE_INTERFACE* files;
    const ALLEGRO_FS_INTERFACE* fs;
};

// Creates the folder and its parents when missing; true when it exists afterwards.
bool makeFolder(const std::string& path);
// Writes `text` to `target` whole or not at all; false (with the old file untouched) on failure.
bool writeWhole(const std::string& target, const std::string& text);
// Up to `limit` bytes from the start of a file; false when it cannot be read. `whole` tells
// whether the file ended within the limit.
bool readStart(const std::string& path, std::string& text, size_t limit, bool& whole);
// Copies `source` to `target` (whole or not at all); false when the source cannot be read, is
// larger than `limit` bytes, or the target cannot be written.
bool copyWhole(const std::string& source, const std::string& target, size_t limit);

// What is found at a user file's place. Only MISSING is a first run; anything else that is there
// and cannot be opened for reading (no permission, a folder, a pipe) is UNREADABLE, with the reason
// in `why`. The check never blocks.
enum class UserFile { MISSING, READABLE, UNREADABLE };
UserFile probeUserFile(const std::string& path, std::string& why);
// Writes `text` to `target` whole, like writeWhole. When `keepOld` is set, the file at `target`
// (one the game could not read, or read only in part) is first moved to `target` + ".unreadable"
// (".unreadable.2" and on when that name is taken), so that the player can still recover it, and
// `keepOld` is cleared. False, with nothing overwritten, when either step fails.
bool writeKeepingOld(const std::string& target, const std::string& text, bool& keepOld);
