#pragma once
// What every fuzz target shares: the game without a display, as the unit tests run it, and a
// scratch folder the file layer reads first.
//
// fuzzStart sets up Allegro with memory bitmaps, a 320x240 back buffer, the game's font as the
// small font and the image, font and primitives addons; message boxes are answered at once and
// the game's log is dropped (MORVANE_FUZZ_LOG=1 keeps it). PhysicsFS mounts the generated data
// archive as the game does; fuzzMountInput puts a one-file archive with the input in front of it,
// so that the input replaces the data file of that name. resourcesPath is the generated data
// folder, userDataPath the scratch folder's "user/".
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

void fuzzStart();
// The scratch folder, ending in "/".
const std::string& fuzzScratch();
// While one lives, a zip archive holding only `name` with these bytes is mounted ahead of the data
// archive.
class MountedInput {
  public:
    MountedInput(const std::string& name, const uint8_t* data, size_t size);
    ~MountedInput();
    MountedInput(const MountedInput&) = delete;
    MountedInput& operator=(const MountedInput&) = delete;
};
// Writes `size` bytes to the scratch folder's `name` (folders are made as needed).
void fuzzPutFile(const std::string& name, const uint8_t* data, size_t size);
// Writes a plain file by its full path.
void fuzzWriteFile(const std::string& path, const uint8_t* data, size_t size);
// The generated data folder, ending in "/".
std::string fuzzDataDir();
// The game clock, driven by hand: every target starts at the same time and moves it itself.
void fuzzAdvanceClock(int32_t ms);
// Draws the shown menu into the back buffer once, as a frame of the front end does.
void fuzzDrawMenu(int id);
// Builds every menu from the current state (as start-up does) and draws the ones listed.
void fuzzBuildMenus(std::initializer_list<int> drawn);
// Stops the fuzzer with a report: a property of the game that must hold did not.
[[noreturn]] void fuzzFail(const std::string& what);
