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

// The first 60 bytes of a picture of the data set, as a file of its own; its path.
std::string truncatedCopy(const std::string& name) {
    std::ifstream in(DATA + name, std::ios::binary);
    std::string bytes(60, '\0');
    in.read(&bytes[0], 60);
    const char* base = std::getenv("MORVANE_TEST_TMP");
    std::string path = std::string(base ? base : "/tmp") + "/cut-" + std::to_string(getpid()) + "-" +
                       std::filesystem::path(name).filename().string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Runs body in a child process and gives its exit status, or -1 when it has not ended after
// half a minute (it is then killed). A picture Allegro failed to read leaks inside Allegro, and the
// graphics driver leaks once unloaded, so the children end with _exit, out of the leak checker's
// sight.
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
