#pragma once
// Starting other programs without a shell: the self-restart and the URL opener.
#include <string>
#include <vector>

// Starts `path` with `args` (args[0] included) and the current environment; never waits.
// `searchPath` looks the program up in PATH. Returns 0 or an errno value.
// Tests replace the spawner to see what would be started.
using SpawnFunction = int (*)(const std::string& path, const std::vector<std::string>& args, bool searchPath);
extern SpawnFunction spawnFunction;
int systemSpawn(const std::string& path, const std::vector<std::string>& args, bool searchPath);

// Collects finished children started by systemSpawn, without blocking. The game calls it every
// frame, so a finished URL opener does not linger as a zombie process.
void reapChildren();
// Children started by systemSpawn and not collected yet.
const std::vector<int>& unreapedChildren();

// Remembers the program's own path and its command line for a later restart.
void rememberCommandLine(const std::string& exePath, int argc, char** argv);
const std::string& savedExePath();
const std::vector<std::string>& savedArgs();

// Starts a fresh copy of the program with the saved command line. Logs a failure; returns
// whether the new process was started.
bool spawnSelf();

// Opens an http or https address, or the "file://" address of an existing folder, with the
// desktop's URL opener. Anything else is refused.
bool openUrl(const std::string& url);
// The "file://" address of an absolute path, with every byte other than letters, digits and
// "/-._~" written as %XX.
std::string folderUrl(const std::string& path);
