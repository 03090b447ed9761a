#include "state/UserFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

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
} // namespace

bool writeWhole(const std::string& target, const std::string& text) {
    std::string part = target + ".part";
    int fd = open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, text);
    ok = fsync(fd) == 0 && ok;
    ok = close(fd) == 0 && ok;
    if (ok && std::rename(part.c_str(), target.c_str()) == 0) {
        // The rename itself reaches the disk with the folder.
        int dir = open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            fsync(dir);
            close(dir);
        }
        return true;
    }
    std::remove(part.c_str());
    return false;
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
