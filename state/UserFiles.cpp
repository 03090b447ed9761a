#include "state/UserFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

#include "core/Globals.h"

PlainFiles::PlainFiles() : files(al_get_new_file_interface()), fs(al_get_fs_interface()) {
    al_set_standard_file_interface();
    al_set_standard_fs_interface();
}

PlainFiles::~PlainFiles() {
    if (!resourcesPath.empty()) al_change_directory(resourcesPath.c_str());
    al_set_new_file_interface(files);
    al_set_fs_interface(fs);
}

bool makeFolder(const std::string& path) {
    if (path.empty()) return true; // the working directory
    struct stat st;
    if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    std::string partial;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            if (!partial.empty() && mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
        if (i < path.size()) partial += path[i];
    }
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {
// The folder part of a path ("." when there is none).
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes the text to `part` and brings it to the disk; false, with no part file left, on failure.
bool writePart(const std::string& part, const std::string& text) {
    int fd = open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, text);
    ok = fsync(fd) == 0 && ok;
    ok = close(fd) == 0 && ok;
    if (!ok) std::remove(part.c_str());
    return ok;
}

// Renames the part file over `target`; false, with the part file removed, on failure.
bool commitPart(const std::string& part, const std::string& target) {
    if (std::rename(part.c_str(), target.c_str()) != 0) {
        std::remove(part.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    int dir = open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}
} // namespace

bool writeWhole(const std::string& target, const std::string& text) {
    std::string part = target + ".part";
    return writePart(part, text) && commitPart(part, target);
}

UserFile probeUserFile(const std::string& path, std::string& why) {
    // Non-blocking, so that a pipe in the file's place cannot stall start-up.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return UserFile::MISSING;
        why = std::strerror(errno);
        return UserFile::UNREADABLE;
    }
    struct stat st;
    bool plain = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    close(fd);
    if (plain) return UserFile::READABLE;
    why = "not a plain file";
    return UserFile::UNREADABLE;
}

namespace {
constexpr int ASIDE_NAMES = 99; // "<name>.unreadable", then ".unreadable.2" to ".unreadable.99"

// Moves the file at `path` to the first free aside name; true when nothing is left at `path`.
bool moveAside(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 && errno == ENOENT) return true; // gone meanwhile
    for (int n = 1; n <= ASIDE_NAMES; ++n) {
        std::string aside = path + ".unreadable" + (n == 1 ? "" : "." + std::to_string(n));
        if (lstat(aside.c_str(), &st) == 0 || errno != ENOENT) continue;
        if (std::rename(path.c_str(), aside.c_str()) != 0) {
            std::cout << "could not move " << path << " to " << aside << ": " << std::strerror(errno) << "\n";
            return false;
        }
        std::cout << "moved " << path << " to " << aside << ", so that the player can recover it\n";
        return true;
    }
    std::cout << "could not move " << path << " aside: every name up to " << path << ".unreadable."
              << ASIDE_NAMES << " is taken\n";
    return false;
}
} // namespace

bool writeKeepingOld(const std::string& target, const std::string& text, bool& keepOld) {
    // The new file is complete before the old one moves, so a failed write leaves it where it was.
    std::string part = target + ".part";
    if (!writePart(part, text)) return false;
    if (keepOld) {
        if (!moveAside(target)) {
            std::remove(part.c_str());
            return false;
        }
        keepOld = false;
    }
    return commitPart(part, target);
}

bool readStart(const std::string& path, std::string& text, size_t limit, bool& whole) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(limit, '\0');
    in.read(&text[0], static_cast<std::streamsize>(limit));
    text.resize(static_cast<size_t>(in.gcount()));
    whole = in.peek() == std::ifstream::traits_type::eof();
    return !in.bad();
}

bool copyWhole(const std::string& source, const std::string& target, size_t limit) {
    std::string text;
    bool whole = false;
    if (!readStart(source, text, limit, whole) || !whole) return false;
    return writeWhole(target, text);
}
