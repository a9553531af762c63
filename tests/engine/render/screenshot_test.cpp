// The smoke test of the real renderer: the program draws the showcase in a window under Xvfb
// (software GL) and writes the 60th frame; the picture must show the 3D scene and the UI.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace {

struct Pixels {
    int width = 0, height = 0;
    unsigned char* data = nullptr;
    ~Pixels() { stbi_image_free(data); }
    const unsigned char* At(int x, int y) const { return data + (y * width + x) * 3; }
    // How many pixels of the rectangle pass the test.
    template <class Test>
    int Count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = At(x, y);
                n += test(p[0], p[1], p[2]) ? 1 : 0;
            }
        return n;
    }
};

bool Have(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(Screenshot, showcase_frame_shows_the_scene_a_label_and_a_sprite) {
    if (!Have("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps.sh)";
    testing_support::TempDir dir;
    const std::string png = dir.Path("showcase.png");
    const std::string command = "BULWARK_DATA_DIR='" + dir.Path("data") +
                                "' xvfb-run -a -s '-screen 0 1280x720x24' '" BULWARK_PROGRAM
                                "' --scene Showcase --screenshot '" +
                                png + "' --frames 60 > '" + dir.Path("log") + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "see the program's output: " << command;

    Pixels img;
    int channels = 0;
    img.data = stbi_load(png.c_str(), &img.width, &img.height, &channels, 3);
    ASSERT_NE(img.data, nullptr) << png;
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);

    const int all = img.width * img.height;
    const int black =
        img.Count(0, 0, img.width, img.height, [](int r, int g, int b) { return r + g + b < 30; });
    EXPECT_LT(black, all / 10) << "the frame is mostly black";
    // Sky above the trees, grass below: the 3D scene with its lights.
    EXPECT_GT(
        img.Count(120, 100, 260, 180, [](int r, int, int b) { return b > r + 20 && b > 150; }),
        140 * 80 * 9 / 10)
        << "no sky";
    EXPECT_GT(
        img.Count(40, 520, 300, 700, [](int r, int g, int b) { return g > r + 20 && g > b + 30; }),
        260 * 180 * 9 / 10)
        << "no grass";
    // The red monster in the middle of the path.
    EXPECT_GT(img.Count(640, 250, 740, 360,
                        [](int r, int g, int b) { return r > 140 && g < 90 && b < 90; }),
              1500)
        << "no monster";
    // The yellow "WAVE 3" label at the top centre.
    EXPECT_GT(img.Count(440, 18, 840, 82,
                        [](int r, int g, int b) { return r > 200 && g > 160 && b < 110; }),
              1000)
        << "no label";
    // The gold coin sprite at the top right.
    EXPECT_GT(img.Count(1036, 26, 1086, 76,
                        [](int r, int g, int b) { return r > 190 && g > 130 && b < 90; }),
              600)
        << "no coin sprite";
    // The orange fire button at the bottom right.
    EXPECT_GT(img.Count(1075, 595, 1235, 675,
                        [](int r, int g, int b) { return r > 200 && g > 90 && g < 200 && b < 90; }),
              4000)
        << "no button";
}

}  // namespace
