/*
 * Starts other programs through the replaceable spawnFunction. By default that calls posix_spawn
 * or posix_spawnp and records each started child's pid, which reapChildren later collects with a
 * non-blocking waitpid. rememberCommandLine has to run before spawnSelf, which restarts the
 * program from the saved path and arguments. openUrl passes web addresses straight on, but accepts
 * a file address only after decoding it to an existing absolute directory; it then hands the
 * address to xdg-open. folderUrl builds such file addresses.
 */
#include "platform/Process.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <iostream>

extern char** environ;

namespace {
std::string exePath;
std::vector<std::string> commandLine;
std::vector<int> children;
} // namespace

int systemSpawn(const std::string& path, const std::vector<std::string>& args, bool searchPath) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    // argv must end with a null pointer. The pointers borrow the strings in args, which outlive
    // the spawn call.
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = searchPath ? posix_spawnp(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ)
                        : posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ);
    // Only a successful start is recorded. A replacement spawner records nothing here.
    if (rc == 0) children.push_back(static_cast<int>(pid));
    return rc;
}

SpawnFunction spawnFunction = systemSpawn;

void reapChildren() {
    for (size_t i = 0; i < children.size();) {
        int status = 0;
        pid_t r = waitpid(static_cast<pid_t>(children[i]), &status, WNOHANG);
        // A child is dropped when waitpid returns its pid (it has ended) or fails with ECHILD (it
        // can no longer be waited for). A result of 0 means it is still running, so it stays.
        if (r == children[i] || (r < 0 && errno == ECHILD)) {
            // i does not advance after erase, because the next pid has moved into slot i.
            children.erase(children.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

const std::vector<int>& unreapedChildren() {
    return children;
}

void rememberCommandLine(const std::string& path, int argc, char** argv) {
    exePath = path;
    commandLine.clear();
    for (int i = 0; i < argc; ++i)
        commandLine.emplace_back(argv[i] ? argv[i] : "");
    // With argc 0 the path stands in as argv[0], so spawnSelf never passes an empty argument list.
    if (commandLine.empty()) commandLine.push_back(path);
}

const std::string& savedExePath() {
    return exePath;
}
const std::vector<std::string>& savedArgs() {
    return commandLine;
}

bool spawnSelf() {
    std::cout << "spawning self:" << exePath << "\n";
    std::cout.flush();
    // searchPath is false, so exePath is used exactly as saved and not looked up in PATH.
    int rc = spawnFunction(exePath, commandLine, false);
    if (rc != 0) {
        // strerror fits here because the spawn functions return the error number instead of
        // setting errno.
        std::cout << "could not start a new copy of the game, error " << rc << " (" << std::strerror(rc)
                  << "): " << exePath << "\n";
        return false;
    }
    return true;
}

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The local path of a "file://" address with its %XX escapes decoded; "" when it has none.
std::string localPathOf(const std::string& url) {
    const std::string scheme = "file://";
    if (url.rfind(scheme, 0) != 0) return "";
    std::string path;
    for (size_t i = scheme.size(); i < url.size(); ++i) {
        if (url[i] == '%' && i + 2 < url.size() && hexDigit(url[i + 1]) >= 0 && hexDigit(url[i + 2]) >= 0) {
            path += static_cast<char>(hexDigit(url[i + 1]) * 16 + hexDigit(url[i + 2]));
            i += 2;
        } else {
            path += url[i];
        }
    }
    return path;
}
} // namespace

std::string folderUrl(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string url = "file://";
    for (char ch : path) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || std::strchr("/-._~", ch)) {
            url += ch;
        } else {
            url += '%';
            // The high four bits and then the low four bits are each written as one upper-case hex
            // digit.
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

bool openUrl(const std::string& url) {
    bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!web) {
        // A local address opens only a folder (in the file manager), never a file the opener
        // might run.
        std::string path = localPathOf(url);
        struct stat st {};
        if (path.empty() || path[0] != '/' || stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return false;
    }
    // argv[0] repeats the program name, and searchPath lets posix_spawnp find xdg-open in PATH.
    // The result only says whether the opener started, not whether it opened anything.
    return spawnFunction("xdg-open", {"xdg-open", url}, true) == 0;
}
