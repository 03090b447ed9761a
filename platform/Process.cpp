#include "platform/Process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = searchPath ? posix_spawnp(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ)
                        : posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc == 0) children.push_back(static_cast<int>(pid));
    return rc;
}

SpawnFunction spawnFunction = systemSpawn;

void reapChildren() {
    for (size_t i = 0; i < children.size();) {
        int status = 0;
        pid_t r = waitpid(static_cast<pid_t>(children[i]), &status, WNOHANG);
        if (r == children[i] || (r < 0 && errno == ECHILD)) {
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
    int rc = spawnFunction(exePath, commandLine, false);
    if (rc != 0) {
        std::cout << "could not start a new copy of the game, error " << rc << " (" << std::strerror(rc)
                  << "): " << exePath << "\n";
        return false;
    }
    return true;
}

bool openUrl(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return false;
    return spawnFunction("xdg-open", {"xdg-open", url}, true) == 0;
}
