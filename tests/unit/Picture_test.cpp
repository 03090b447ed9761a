// Pictures of the data set: one read whole draws exactly as Allegro's own video-bitmap load drew
// it; one cut short is refused and leaves nothing behind that keeps the window from closing.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <thread>

#include "core/Picture.h"
#include "support/TestSupport.h"

namespace {

const std::string DATA = std::string(TEST_DATA_DIR) + "/";

// The first length bytes of file as a file of its own; its path.
std::string cutShort(const std::string& file, size_t length, const std::string& name) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string path = testTempDir("pictures") + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes.substr(0, length);
    return path;
}

// The first 60 bytes of a picture of the data set, as a file of its own; its path.
std::string truncatedCopy(const std::string& name) {
    return cutShort(DATA + name, 60, std::filesystem::path(name).filename().string());
}

// Runs body in a child process and gives its exit status, or -1 when it has not ended after
// half a minute (it is then killed). The graphics driver leaks once unloaded, so the children end
// with _exit, out of the leak checker's sight.
int runInChild(const std::function<int()>& body) {
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    for (int i = 0; i < 300; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

bool startAllegro() {
    return al_install_system(ALLEGRO_VERSION_INT, nullptr) && al_init_image_addon();
}

TEST(Picture, WithoutADisplayAPictureIsAMemoryBitmapAndABrokenOneIsRefused) {
    const std::string cut = truncatedCopy("floor_00.png");
    for (int flags : {ALLEGRO_MEMORY_BITMAP, ALLEGRO_VIDEO_BITMAP, ALLEGRO_CONVERT_BITMAP}) {
        int status = runInChild([&] {
            if (!startAllegro()) return 10;
            al_set_new_bitmap_flags(flags);
            ALLEGRO_BITMAP* b = loadPicture(DATA + "UI.png");
            if (!b || al_get_bitmap_width(b) != 256 || !(al_get_bitmap_flags(b) & ALLEGRO_MEMORY_BITMAP))
                return 11;
            if (al_get_new_bitmap_flags() != flags) return 12;
            if (loadPicture(cut) || loadPicture(DATA + "no-such-picture.png")) return 13;
            return 0;
        });
        EXPECT_EQ(status, 0) << "new-bitmap flags " << flags;
    }
}

// A picture made here and saved as a PNG (a gradient, so it does not compress to nothing); its path.
std::string savedPicture(const std::string& name) {
    ALLEGRO_BITMAP* b = al_create_bitmap(300, 200);
    al_set_target_bitmap(b);
    al_lock_bitmap(b, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_WRITEONLY);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            al_put_pixel(x, y, al_map_rgb(x * 7, y * 13, (x * y) % 256));
    al_unlock_bitmap(b);
    al_set_target_bitmap(nullptr);
    const std::string path = testTempDir("pictures") + "/" + name;
    const bool saved = al_save_bitmap(path.c_str(), b);
    al_destroy_bitmap(b);
    return saved ? path : "";
}

size_t sizeOf(const std::string& file) {
    return static_cast<size_t>(std::filesystem::file_size(file));
}

// These run in the test process itself, so a sanitizer build's leak check sees what Allegro keeps.
TEST(Picture, APngCutShortAnywhereIsRefusedLikeAMissingPicture) {
    ASSERT_TRUE(startAllegro());
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    const std::string whole = savedPicture("whole.png");
    ASSERT_FALSE(whole.empty());
    const size_t size = sizeOf(whole);
    const std::string missingLog =
        captureStdout([] { EXPECT_EQ(loadPicture("no-such-picture.png"), nullptr); });
    struct Cut {
        const char* where;
        size_t length;
    };
    const Cut cuts[] = {{"empty", 0},
                        {"in the signature", 5},
                        {"in the first chunk's header", 12},
                        {"in the middle of the pixels", size / 2},
                        {"right before IEND", size - 12},
                        {"in IEND's CRC", size - 2}};
    for (const Cut& cut : cuts) {
        const std::string file = cutShort(whole, cut.length, "cut.png");
        ALLEGRO_BITMAP* b = nullptr;
        EXPECT_EQ(captureStdout([&] { b = loadPicture(file); }), missingLog) << cut.where;
        EXPECT_EQ(b, nullptr) << cut.where;
        if (b) al_destroy_bitmap(b);
    }
    ALLEGRO_BITMAP* b = loadPicture(whole);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(al_get_bitmap_width(b), 300);
    EXPECT_EQ(al_get_bitmap_height(b), 200);
    EXPECT_EQ(pixelAt(b, 299, 199), (Rgba{299 * 7 % 256, 199 * 13 % 256, 299 * 199 % 256, 255}));
    al_destroy_bitmap(b);
    al_uninstall_system();
}

TEST(Picture, AFloorCutShortLoadedAgainAndAgainLeavesNothingBehind) {
    ASSERT_TRUE(startAllegro());
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    const std::string floor = DATA + "floor_00.png";
    const std::string cut = cutShort(floor, sizeOf(floor) / 2, "floor_00.png");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(loadPicture(cut), nullptr) << "load " << i + 1;
    al_uninstall_system();
}

TEST(Picture, WithADisplayAPictureIsTheBitmapKindAskedFor) {
    REQUIRE_DISPLAY();
    for (int kind : {ALLEGRO_MEMORY_BITMAP, ALLEGRO_VIDEO_BITMAP}) {
        int status = runInChild([&] {
            if (!startAllegro()) return 10;
            al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
            ALLEGRO_DISPLAY* d = al_create_display(320, 240);
            if (!d) return 11;
            al_set_new_bitmap_flags(kind);
            for (const char* name : {"UI.png", "icon.bmp"}) {
                ALLEGRO_BITMAP* b = loadPicture(DATA + name);
                if (!b) return 12;
                const int got = al_get_bitmap_flags(b) & (ALLEGRO_MEMORY_BITMAP | ALLEGRO_VIDEO_BITMAP);
                al_destroy_bitmap(b);
                if (got != kind) {
                    std::cerr << name << ": bitmap flags " << got << "\n";
                    return 13;
                }
            }
            al_destroy_display(d);
            return 0;
        });
        EXPECT_EQ(status, 0) << "asked for bitmap flags " << kind;
    }
}

TEST(Picture, ABrokenPictureLeavesTheWindowFreeToClose) {
    REQUIRE_DISPLAY();
    // One picture cut short of each kind the game loads: a level icon, a cut-scene picture, a floor.
    for (const char* name : {"icons/lvl_01.png", "cutscenes/mon_01.png", "floor_00.png"}) {
        const std::string cut = truncatedCopy(name);
        int status = runInChild([&] {
            if (!startAllegro()) return 10;
            al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
            ALLEGRO_DISPLAY* d = al_create_display(320, 240);
            if (!d) return 11;
            if (loadPicture(cut)) return 12;
            al_destroy_display(d);
            return 0;
        });
        ASSERT_NE(status, -1) << name << ": closing the window never ended";
        EXPECT_EQ(status, 0) << name;
    }
}

// Every pixel of a target after the game's drawing of picture at 1:1 and stretched.
std::vector<Rgba> drawn(ALLEGRO_BITMAP* picture) {
    ALLEGRO_BITMAP* target = al_create_bitmap(700, 700);
    al_set_target_bitmap(target);
    al_clear_to_color(al_map_rgb(40, 80, 120));
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
    const float w = static_cast<float>(al_get_bitmap_width(picture));
    const float h = static_cast<float>(al_get_bitmap_height(picture));
    al_draw_bitmap(picture, 3, 5, 0);
    al_draw_tinted_scaled_bitmap(picture, al_map_rgba_f(1, 1, 1, 0.5f), 0, 0, w, h, 41.5f, 17.25f, w * 1.5f,
                                 h * 1.25f, ALLEGRO_FLIP_HORIZONTAL);
    std::vector<Rgba> pixels;
    al_lock_bitmap(target, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 700; ++x)
            pixels.push_back(pixelAt(target, x, y));
    al_unlock_bitmap(target);
    al_destroy_bitmap(target);
    return pixels;
}

TEST(Picture, APictureReadWholeDrawsAsAVideoBitmapLoadedDirectly) {
    REQUIRE_DISPLAY();
    int status = runInChild([] {
        if (!startAllegro()) return 10;
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
        ALLEGRO_DISPLAY* d = al_create_display(320, 240);
        if (!d) return 11;
        for (const char* name : {"UI.png", "icon.bmp", "cutscenes/mon_01.png"}) {
            ALLEGRO_BITMAP* direct = al_load_bitmap((DATA + name).c_str());
            ALLEGRO_BITMAP* ours = loadPicture(DATA + name);
            const char* wrong = !direct || !ours                                    ? "not loaded"
                                : al_get_bitmap_flags(ours) & ALLEGRO_MEMORY_BITMAP ? "a memory bitmap"
                                : drawn(ours) != drawn(direct)                      ? "drawn differently"
                                                                                    : nullptr;
            if (wrong) {
                std::cerr << name << ": " << wrong << "\n";
                return 12;
            }
            al_destroy_bitmap(direct);
            al_destroy_bitmap(ours);
        }
        al_destroy_display(d);
        return 0;
    });
    EXPECT_EQ(status, 0);
}

} // namespace
