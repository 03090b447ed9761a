/*
 * Runs the game headless for fuzz targets. fuzzStart installs Allegro with memory bitmaps, gives
 * the game a clock that only moves when told to, makes a scratch folder that is removed at exit,
 * and mounts the data archive through PhysicsFS. MountedInput builds a one-entry zip image in
 * memory and mounts it through its own PhysicsFS reader, so an input takes the place of the data
 * file with its name while the object lives. fuzzStart must come first, because the other helpers
 * use the scratch folder, the archive, buf and the fonts it sets up.
 */
#include "FuzzSupport.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_physfs.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>
#include <physfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include "core/Globals.h"
#include "platform/MessageBox.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {
// Empty until makeScratch runs; afterwards it holds the folder path with a trailing slash.
std::string scratch;
// The fake clock in milliseconds; every run starts at the same value and only fuzzAdvanceClock
// moves it.
int64_t clockMs = 1000000;
ALLEGRO_BITMAP* menuImage = nullptr; // stands in for the four menu backgrounds

// A stream buffer that drops everything.
class NullBuffer : public std::streambuf {
  protected:
    // Returning not_eof(c) reports success, so std::cout never enters a failed state and later
    // writes keep being dropped.
    int overflow(int c) override { return traits_type::not_eof(c); }
    // Claims all n characters were written, so bulk writes succeed without storing anything.
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};
NullBuffer nullBuffer;

// Answers every message box at once with 1 instead of showing it.
int answerBox(ALLEGRO_DISPLAY*, const char*, const char*, const char*, int) {
    return 1;
}

// Splits the counter into whole seconds and microseconds: 1,000,250 ms gives {1000, 250000}.
ClockReading fuzzClock() {
    return ClockReading{clockMs / 1000, (clockMs % 1000) * 1000};
}

// Errors go into ec rather than being thrown, so clean-up at exit cannot throw; nothing is removed
// if no folder was made.
void removeScratch() {
    std::error_code ec;
    if (!scratch.empty()) fs::remove_all(scratch, ec);
}

// Prefers /dev/shm when it is a writable folder, then TMPDIR, then /tmp; mkdtemp rewrites the
// XXXXXX inside pattern's own buffer.
void makeScratch() {
    const char* shm = "/dev/shm";
    const char* tmp = std::getenv("TMPDIR");
    std::string base = fs::is_directory(shm) && access(shm, W_OK) == 0 ? shm : (tmp ? tmp : "/tmp");
    std::string pattern = base + "/morvane-fuzz.XXXXXX";
    if (!mkdtemp(&pattern[0])) fuzzFail("cannot make the scratch folder in " + base);
    scratch = pattern + "/";
    fs::create_directories(scratch + "user");
    fs::create_directories(scratch + "cutscenes");
    std::atexit(removeScratch);
}
} // namespace

// Flushes std::cerr first so earlier messages come before the report; abort makes the fuzzer
// record a crash.
void fuzzFail(const std::string& what) {
    std::cerr.flush();
    std::fprintf(stderr, "fuzz target: %s\n", what.c_str());
    std::abort();
}

const std::string& fuzzScratch() {
    return scratch;
}

std::string fuzzDataDir() {
    return std::string(FUZZ_DATA_DIR) + "/";
}

// trunc replaces any earlier file at that path; a failed open or write leaves out failed and ends
// the run.
void fuzzWriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) fuzzFail("cannot write " + path);
}

// name may include folders: "cutscenes/a.txt" creates the scratch cutscenes folder if needed, then
// writes the file.
void fuzzPutFile(const std::string& name, const uint8_t* data, size_t size) {
    fs::path path = fs::path(scratch) / name;
    fs::create_directories(path.parent_path());
    fuzzWriteFile(path.string(), data, size);
}

namespace {
// The table is built on the first call, detected by entry 1 still being zero, since entry 1 is
// nonzero once built.
uint32_t crc32(const uint8_t* data, size_t size) {
    static uint32_t table[256];
    if (table[1] == 0) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
    }
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Little-endian, as zip fields are: 0x1234 appends 0x34, then 0x12.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// Low half first, so all four bytes come out least significant first.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Shared by every reader; each MountedInput rebuilds it, which changes the bytes that any reader
// still mounted will see.
std::vector<uint8_t> zipImage; // the archive mounted last
const char* const INPUT_ARCHIVE = "fuzz-input.zip";

// A PhysicsFS reader of zipImage. (PhysicsFS's own memory reader outlives its unmounting.)
struct ImageReader {
    // io.opaque points back at the enclosing ImageReader, so each callback can find its own
    // position.
    PHYSFS_Io io;
    uint64_t at = 0;
};

PHYSFS_Io* newReader();

ImageReader* readerOf(PHYSFS_Io* io) {
    return static_cast<ImageReader*>(io->opaque);
}

PHYSFS_sint64 readImage(PHYSFS_Io* io, void* out, PHYSFS_uint64 len) {
    ImageReader* r = readerOf(io);
    // Copies at most what remains: with 100 bytes, position 90 and len 50 it returns 10; at the
    // end it returns 0, which PhysicsFS reads as end of file.
    uint64_t n = std::min<uint64_t>(len, zipImage.size() - r->at);
    std::memcpy(out, zipImage.data() + r->at, n);
    r->at += n;
    return static_cast<PHYSFS_sint64>(n);
}

int seekImage(PHYSFS_Io* io, PHYSFS_uint64 to) {
    // Positions past the end fail with 0; seeking exactly to the end is allowed.
    if (to > zipImage.size()) return 0;
    readerOf(io)->at = to;
    return 1;
}

PHYSFS_sint64 tellImage(PHYSFS_Io* io) {
    return static_cast<PHYSFS_sint64>(readerOf(io)->at);
}

PHYSFS_sint64 imageLength(PHYSFS_Io*) {
    return static_cast<PHYSFS_sint64>(zipImage.size());
}

PHYSFS_Io* duplicateImage(PHYSFS_Io*) {
    // A fresh reader over the same zipImage, starting at position 0.
    return newReader();
}

void destroyImage(PHYSFS_Io* io) {
    // Frees the whole ImageReader, io included, because io is one of its members.
    delete readerOf(io);
}

PHYSFS_Io* newReader() {
    ImageReader* r = new ImageReader();
    // Fields in PHYSFS_Io order: version 0, opaque, read, no write, seek, tell, length, duplicate,
    // no flush, destroy.
    r->io = PHYSFS_Io{0,         r,           readImage,      nullptr, seekImage,
                      tellImage, imageLength, duplicateImage, nullptr, destroyImage};
    return &r->io;
}
} // namespace

MountedInput::MountedInput(const std::string& name, const uint8_t* data, size_t size) {
    // One stored (uncompressed) entry: local header, data, central directory, end record.
    const uint32_t crc = crc32(data, size), length = static_cast<uint32_t>(size);
    const uint16_t nameLength = static_cast<uint16_t>(name.size());
    std::vector<uint8_t>& z = zipImage;
    z.clear();
    put32(z, 0x04034b50);
    for (uint32_t v : {10u, 0u, 0u, 0u, 0x21u}) // version, flags, method, time, date
        put16(z, v);
    put32(z, crc);
    put32(z, length);
    // A stored entry has equal compressed and uncompressed sizes, so length is written twice.
    put32(z, length);
    put16(z, nameLength);
    put16(z, 0);
    z.insert(z.end(), name.begin(), name.end());
    z.insert(z.end(), data, data + size);
    // The central directory begins right after the data, and the end record points back to it by
    // this offset.
    const uint32_t directoryAt = static_cast<uint32_t>(z.size());
    put32(z, 0x02014b50);
    for (uint32_t v : {10u, 10u, 0u, 0u, 0u, 0x21u}) // made by, needed, flags, method, time, date
        put16(z, v);
    put32(z, crc);
    put32(z, length);
    put32(z, length);
    for (uint32_t v : {uint32_t{nameLength}, 0u, 0u, 0u, 0u}) // name, extra, comment, disk, attributes
        put16(z, v);
    put32(z, 0); // external attributes
    put32(z, 0); // local header at 0
    z.insert(z.end(), name.begin(), name.end());
    const uint32_t directorySize = static_cast<uint32_t>(z.size()) - directoryAt;
    put32(z, 0x06054b50);
    // Disk numbers 0 and 0, then one entry on this disk and one in total.
    for (uint32_t v : {0u, 0u, 1u, 1u})
        put16(z, v);
    put32(z, directorySize);
    put32(z, directoryAt);
    // No archive comment.
    put16(z, 0);
    PHYSFS_Io* io = newReader();
    // Mounted with append 0, so PhysicsFS searches it ahead of the data archive; a failed mount
    // ends the run.
    if (!PHYSFS_mountIo(io, INPUT_ARCHIVE, nullptr, 0))
        fuzzFail(std::string("cannot mount the input: ") + PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()));
}

MountedInput::~MountedInput() {
    // Unmounts by the same name, after which PhysicsFS disposes of the reader through
    // destroyImage.
    if (!PHYSFS_unmount(INPUT_ARCHIVE)) fuzzFail("cannot unmount the input");
}

void fuzzAdvanceClock(int32_t ms) {
    // A negative ms moves the clock back.
    clockMs += ms;
}

void fuzzStart() {
    const char* log = std::getenv("MORVANE_FUZZ_LOG");
    // Any value other than exactly "1" drops std::cout's output.
    if (!log || std::string(log) != "1") std::cout.rdbuf(&nullBuffer);
    // No window and no box may ever wait for a person.
    unsetenv("DISPLAY");
    messageBoxFunction = answerBox;
    clockSource = fuzzClock;
    // Read after clockSource is switched, so game time counts from the fake clock.
    startMs = clockSourceMs();
    makeScratch();

    al_set_app_name("morvane");
    if (!al_install_system(ALLEGRO_VERSION_INT, nullptr)) fuzzFail("no Allegro");
    al_init_image_addon();
    al_init_font_addon();
    al_init_ttf_addon();
    al_init_primitives_addon();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);

    resourcesPath = fuzzDataDir();
    userDataPath = scratch + "user/";
    al_change_directory(resourcesPath.c_str());
    headlessScreen(); // the unit tests' screen without a window, with the game's font below
    scaleX = static_cast<float>(finalW) / static_cast<float>(bufW);
    scaleY = static_cast<float>(finalH) / static_cast<float>(bufH);
    // The headless screen's small font is replaced by the game's TTF at size 10.
    al_destroy_font(smallFont);
    smallFont = al_load_font((resourcesPath + "MDTHA___.TTF").c_str(), 10, 0);
    bigFont = al_load_font((resourcesPath + "MDTHA___.TTF").c_str(), 30, 0);
    if (!buf || !smallFont || !bigFont) fuzzFail("the data set at " + resourcesPath + " is not usable");
    // One blank bitmap the size of the back buffer serves as every menu background.
    menuImage = al_create_bitmap(bufW, bufH);

    // The archive, as the game mounts it.
    if (!PHYSFS_init(nullptr)) fuzzFail("no PhysicsFS");
    // Appended (last argument 1), so an input mounted later with append 0 is found first.
    if (!PHYSFS_mount((resourcesPath + "data._g").c_str(), nullptr, 1))
        fuzzFail("cannot mount the data archive");
    usePhysfs = true;
    al_set_physfs_file_interface();
}

void fuzzDrawMenu(int id) {
    // Clears the mouse state before the update so that no click left over from earlier triggers a
    // menu action, then hides the menu so each call leaves none shown.
    menuManager.show(id);
    mouseClicked = false;
    mouseDown = false;
    al_set_target_bitmap(buf);
    menuManager.update();
    menuManager.hide();
}

void fuzzBuildMenus(std::initializer_list<int> drawn) {
    // Cleans up before setting up, so repeated calls rebuild the menus rather than stacking them.
    menuManager.cleanup();
    menuManager.setup(menuImage, menuImage, menuImage, menuImage);
    for (int id : drawn)
        fuzzDrawMenu(id);
}
