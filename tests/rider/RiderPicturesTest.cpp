// What `rider play --shot` writes, headless and in a window. These runs draw with the OpenGL
// device (headless EGL on Mesa, or the window's context under the test display).
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "RiderProcess.h"

namespace {

namespace fs = std::filesystem;
using rider_test::Count;
using rider_test::Outcome;
using rider_test::RiderProcess;
using rider_test::ScratchFolder;
using rider_test::WriteFile;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // rows from the top, as the file holds them
    // The pixel at (x, y) with y counted from the bottom, as the screen counts it.
    std::array<int, 4> At(int x, int y) const {
        const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

bool ReadPng(const fs::path& file, Picture& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
    if ((image.format & PNG_FORMAT_FLAG_ALPHA) == 0 ||
        PNG_IMAGE_SAMPLE_COMPONENT_SIZE(image.format) != 1) {
        png_image_free(&image);
        return false;  // not 8-bit RGBA as written
    }
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

// Probes over the whole screen: a 9 x 16 grid.
std::vector<std::pair<int, int>> Grid(const Picture& p) {
    std::vector<std::pair<int, int>> at;
    for (int gy = 0; gy < 16; ++gy)
        for (int gx = 0; gx < 9; ++gx)
            at.emplace_back((2 * gx + 1) * p.width / 18, (2 * gy + 1) * p.height / 32);
    return at;
}

class RiderPictures : public ::testing::Test {
  protected:
    RiderProcess Rider(std::vector<std::string> args) const {
        return FreshUser(RIDER_PROGRAM, scratch, std::move(args));
    }
    std::string Data() const { return (scratch.path() / "data").string(); }
    // A finger held at the centre from the start: the same run every time. It cannot play the
    // tutorial's lessons (their notes never come to the centre), so the runs skip them.
    std::string Script() const {
        WriteFile(scratch.path() / "touches.txt", "0 down 0 0.5 0.5\n");
        return (scratch.path() / "touches.txt").string();
    }

    ScratchFolder scratch;
};

TEST_F(RiderPictures, ShotsAreTakenAtTheirTimeOfTheRunsClockAndALateOneIsNotTaken) {
    // The first launch's lobby takes about 5 s before the run's clock starts.
    Outcome o =
        Rider({"play", "--data", Data(), "--input", Script(), "--skip-tutorial", "--max-frames",
               "900", "--shot", "2:two.png", "--shot", "0.5:half.png", "--shot", "999:late.png"})
            .Run();
    EXPECT_EQ(o.exitCode, 1) << o.err;
    const size_t half = o.out.find("rider: wrote shot half.png (1080x1920) at 0.5");
    const size_t two = o.out.find("rider: wrote shot two.png (1080x1920) at 2.0");
    ASSERT_NE(half, std::string::npos) << o.out;
    ASSERT_NE(two, std::string::npos) << o.out;
    EXPECT_LT(half, two) << "in the order of their times";
    EXPECT_NE(o.err.find("rider play: shot late.png at 999 s was not taken: the run stopped at"),
              std::string::npos)
        << o.err;
    EXPECT_FALSE(fs::exists(scratch.path() / "late.png"));
    for (const char* name : {"half.png", "two.png"}) {
        SCOPED_TRACE(name);
        Picture p;
        ASSERT_TRUE(ReadPng(scratch.path() / name, p));
        EXPECT_EQ(p.width, 1080);
        EXPECT_EQ(p.height, 1920);
        std::set<std::array<int, 4>> colours;
        for (auto [x, y] : Grid(p)) {
            EXPECT_EQ(p.At(x, y)[3], 255) << "the screen is opaque at " << x << "," << y;
            colours.insert(p.At(x, y));
        }
        EXPECT_GT(colours.size(), 2u) << "the game's picture, not a cleared screen";
    }
}

TEST_F(RiderPictures, AShotFileThatCannotBeWrittenIsNamedAndTheRunGoesOnUnharmed) {
    fs::create_directory(scratch.path() / "taken.png");  // a folder where the file would go
    Outcome o = Rider({"play", "--data", Data(), "--input", Script(), "--skip-tutorial",
                       "--max-frames", "900", "--shot", "1:taken.png", "--shot", "2:fine.png"})
                    .Run();
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_NE(o.err.find("rider play: shot taken.png at 1.0"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("the file cannot be written"), std::string::npos) << o.err;
    EXPECT_NE(o.out.find("rider: wrote shot fine.png"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("[   5.0 s] score"), std::string::npos) << "the run went on: " << o.out;
    EXPECT_TRUE(fs::is_directory(scratch.path() / "taken.png"));
}

TEST_F(RiderPictures, TheWindowShowsTheSameFrameAsTheHeadlessRun) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no display: DISPLAY is not set (scripts/test runs Xvfb)";
    const std::string script = Script();
    Outcome headless =
        Rider({"play", "--quiet", "--data", Data(), "--input", script, "--skip-tutorial",
               "--max-frames", "420", "--shot", "0.5:headless.png"})
            .Run();
    ASSERT_TRUE(fs::exists(scratch.path() / "headless.png")) << headless.err;
    fs::remove_all(Data());
    RiderProcess windowed = Rider({"play", "--data", Data(), "--input", script, "--skip-tutorial",
                                   "--max-frames", "420", "--window", "--shot", "0.5:window.png"});
    windowed.environment["DISPLAY"] = display;
    windowed.environment["SDL_AUDIODRIVER"] = "dummy";
    Outcome w = windowed.Run();
    ASSERT_TRUE(fs::exists(scratch.path() / "window.png")) << w.err;
    Picture a, b;
    ASSERT_TRUE(ReadPng(scratch.path() / "headless.png", a));
    ASSERT_TRUE(ReadPng(scratch.path() / "window.png", b));
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    for (auto [x, y] : Grid(a)) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(a.At(x, y)[c], b.At(x, y)[c], 1)
                << "channel " << c << " at " << x << "," << y;
        }
    }
    EXPECT_EQ(Count(w.out, "rider: wrote shot window.png"), 1u) << w.out;
}

}  // namespace
