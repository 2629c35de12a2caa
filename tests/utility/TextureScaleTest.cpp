/*
 * Checks the scaling of textures in place, by nearest pixel and by bilinear blending, on one
 * thread and on several. Most tests fill a source whose colours tell their position, scale it and
 * compare each target pixel with values worked out by hand. The threaded test instead uses
 * irregular colours and compares raw bytes with a single-threaded run.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "TextureFixture.h"
#include "utility/utilitys/TextureScale.h"

using engine::Color;
using engine::Texture2D;
using engine::TextureFormat;
using QuillbeamGames::TextureScale;

namespace {

// The processor count is set on the class, not on a texture, so a test that changes it must not
// pass it on to the next.
class TextureScaleTest : public testing::Test {
  protected:
    TextureScaleTest() { testing_support::ResetTextureStatics(); }
    ~TextureScaleTest() override { testing_support::ResetTextureStatics(); }
};

// Red is the column, green ten times the row: bilinear results can be read off directly.
Texture2D Ramp(int w, int h) {
    // Values run past 1 (row 4 has green 40), which needs a float format.
    Texture2D t(w, h, TextureFormat::RGBAFloat);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.SetPixel(x, y, {static_cast<float>(x), 10.0f * static_cast<float>(y), 0, 1});
    return t;
}

// Irregular values, so that a pixel taken from the wrong place shows.
Texture2D Noise(int w, int h) {
    Texture2D t(w, h, TextureFormat::RGBAFloat);
    // A fixed start value: two calls with the same size give the same picture, which the threaded
    // comparison depends on.
    uint32_t s = 12345;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            auto next = [&s] {
                // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same
                // on every platform.
                s = s * 1664525u + 1013904223u;
                // The top 24 bits divided by 2^24 give a value from 0 up to but not including 1,
                // and a float holds it exactly.
                return static_cast<float>(s >> 8) / 16777216.0f;
            };
            // Separate declarators are evaluated from left to right. Calls placed directly as
            // function arguments would have no fixed order.
            const float r = next(), g = next(), b = next(), a = next();
            t.SetPixel(x, y, {r, g, b, a});
        }
    }
    return t;
}

// Checks red against columns and green against rows, so rows holds ten times the source row. The
// size checks come first because the vectors are indexed by pixel; when one fails, only this
// helper returns and the calling test goes on.
void ExpectRamp(const Texture2D& t, const std::vector<float>& columns,
                const std::vector<float>& rows) {
    ASSERT_EQ(t.width(), static_cast<int>(columns.size()));
    ASSERT_EQ(t.height(), static_cast<int>(rows.size()));
    for (int y = 0; y < t.height(); ++y) {
        for (int x = 0; x < t.width(); ++x) {
            EXPECT_NEAR(t.GetPixel(x, y).r, columns[x], 1e-5f) << x << "," << y;
            EXPECT_NEAR(t.GetPixel(x, y).g, rows[y], 1e-4f) << x << "," << y;
        }
    }
}

}  // namespace

TEST_F(TextureScaleTest, NearestPixelDownscaleTakesEveryOtherSourcePixel) {
    Texture2D t(4, 4, TextureFormat::RGBA32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) t.SetPixel(x, y, testing_support::PixelTag(x, y));
    // The ratio is 4 / 2 = 2, so target (1, 1) reads source (2, 2).
    TextureScale::Point(t, 2, 2);
    ASSERT_EQ(t.width(), 2);
    ASSERT_EQ(t.height(), 2);
    EXPECT_EQ(t.GetPixel(0, 0), testing_support::PixelTag(0, 0));
    EXPECT_EQ(t.GetPixel(1, 0), testing_support::PixelTag(2, 0));
    EXPECT_EQ(t.GetPixel(0, 1), testing_support::PixelTag(0, 2));
    EXPECT_EQ(t.GetPixel(1, 1), testing_support::PixelTag(2, 2));
    EXPECT_EQ(t.format(), TextureFormat::RGBA32);
    EXPECT_EQ(t.ApplyCount(), 1);
}

TEST_F(TextureScaleTest, NearestPixelScalesUpAndByUnevenRatios) {
    struct Case {
        int srcW, srcH, newW, newH;
        std::vector<float> columns, rows;
    };
    // The source index is the target index times source size over new size, cut to a whole number.
    // In the first case the ratio is 0.5: 0, 0.5, 1, 1.5 read columns 0, 0, 1, 1.
    const std::vector<Case> cases = {
        {2, 2, 4, 4, {0, 0, 1, 1}, {0, 0, 10, 10}},
        {3, 3, 2, 2, {0, 1}, {0, 10}},           // ratio 1.5: 0, 1.5
        {2, 3, 5, 2, {0, 0, 0, 1, 1}, {0, 10}},  // ratio 0.4: 0, .4, .8, 1.2, 1.6
    };
    for (const auto& c : cases) {
        Texture2D t = Ramp(c.srcW, c.srcH);
        TextureScale::Point(t, c.newW, c.newH);
        ExpectRamp(t, c.columns, c.rows);
    }
}

TEST_F(TextureScaleTest, BilinearStepsAcrossTheSourceByItsWidthLessOneOverTheNewWidth) {
    struct Case {
        int srcW, srcH, newW, newH;
        std::vector<float> columns, rows;
    };
    // The step is (source size - 1) / new size, so the last source column is approached but not
    // reached: 3 columns to 4 give steps of 2 / 4 and end at 1.5. Rows work alike: 2 rows to 2
    // step by 0.5, which is green 5.
    const std::vector<Case> cases = {
        {3, 2, 4, 2, {0, 0.5f, 1, 1.5f}, {0, 5}},            // up: steps 0.5
        {5, 5, 3, 2, {0, 4.0f / 3, 8.0f / 3}, {0, 20}},      // down: steps 4/3 and 2
        {3, 3, 2, 2, {0, 1}, {0, 10}},                       // step 1: source pixels
        {1, 2, 3, 3, {0, 0, 0}, {0, 10.0f / 3, 20.0f / 3}},  // one column: its edge repeats
        {4, 1, 2, 2, {0, 1.5f}, {0, 0}},                     // one row
    };
    for (const auto& c : cases) {
        Texture2D t = Ramp(c.srcW, c.srcH);
        TextureScale::Bilinear(t, c.newW, c.newH);
        ExpectRamp(t, c.columns, c.rows);
    }
}

TEST_F(TextureScaleTest, BilinearBlendsAllFourChannelsOfTheNeighbours) {
    Texture2D t(2, 2, TextureFormat::RGBAFloat);
    t.SetPixel(0, 0, {0, 0, 0, 0});
    t.SetPixel(1, 0, {1, 0, 0, 1});
    t.SetPixel(0, 1, {0, 1, 0, 0});
    t.SetPixel(1, 1, {1, 1, 1, 1});
    TextureScale::Bilinear(t, 2, 2);  // steps 0.5
    // Source position (0.5, 0.5) is the mean of all four pixels: red 2/4, green 2/4, blue 1/4,
    // alpha 2/4. An unchanged size is therefore still resampled, not copied.
    EXPECT_TRUE(engine::ApproxEqual(t.GetPixel(1, 1), Color(0.5f, 0.5f, 0.25f, 0.5f)));
    // Source position (0.5, 0) blends the two lower pixels alone.
    EXPECT_TRUE(engine::ApproxEqual(t.GetPixel(1, 0), Color(0.5f, 0, 0, 0.5f)));
}

TEST_F(TextureScaleTest, ThreadedResultEqualsTheSingleThreadedOne) {
    struct Case {
        int srcW, srcH, newW, newH;
        bool bilinear;
    };
    const std::vector<Case> cases = {
        {37, 23, 50, 41, true}, {37, 23, 50, 41, false}, {64, 48, 17, 9, true},
        {64, 48, 17, 9, false}, {5, 5, 7, 3, true},      {9, 2, 3, 13, false},
    };
    for (const auto& c : cases) {
        // With one processor the calling thread does all the work, so this result is the
        // reference.
        TextureScale::SetProcessorCount(1);
        Texture2D single = Noise(c.srcW, c.srcH);
        TextureScale::ThreadedScale(single, c.newW, c.newH, c.bilinear);
        EXPECT_EQ(TextureScale::LastWorkerCount(), 0);
        for (int processors : {2, 3, 8}) {
            TextureScale::SetProcessorCount(processors);
            Texture2D threaded = Noise(c.srcW, c.srcH);
            TextureScale::ThreadedScale(threaded, c.newW, c.newH, c.bilinear);
            // No slice is without a row: 8 processors and 3 new rows give 3 slices.
            EXPECT_EQ(TextureScale::LastSliceCount(), std::min(processors, c.newH));
            // Bytes are compared without tolerance, so each slice must calculate its rows exactly
            // as the single thread does.
            EXPECT_EQ(threaded.GetRawTextureData(), single.GetRawTextureData())
                << c.srcW << "x" << c.srcH << " -> " << c.newW << "x" << c.newH << " on "
                << processors;
        }
    }
}

TEST_F(TextureScaleTest, EightProcessorsAndThreeRowsMakeThreeSlicesOneOnTheCallingThread) {
    TextureScale::SetProcessorCount(8);
    Texture2D t = Ramp(6, 6);
    TextureScale::Point(t, 4, 3);
    EXPECT_EQ(TextureScale::LastSliceCount(), 3);
    // The calling thread takes one of the three slices, which leaves two workers.
    EXPECT_EQ(TextureScale::LastWorkerCount(), 2);
    // Columns step by 6 / 4 = 1.5: 0, 1.5, 3, 4.5 are cut to 0, 1, 3, 4. Rows step by 2, so green
    // is 0, 20, 40.
    ExpectRamp(t, {0, 1, 3, 4}, {0, 20, 40});
}

TEST_F(TextureScaleTest, RefusesEmptyTargetSizesAndLeavesTheTexture) {
    // Zero width, zero height and a negative width with a valid height, so both sizes are tested.
    for (auto [w, h] : {std::pair{0, 4}, std::pair{4, 0}, std::pair{-2, 3}}) {
        Texture2D t = Ramp(3, 3);
        // Taken before the calls, to show that a refused size is found before any pixel changes.
        const auto before = t.GetRawTextureData();
        EXPECT_THROW(TextureScale::Bilinear(t, w, h), std::invalid_argument);
        EXPECT_THROW(TextureScale::Point(t, w, h), std::invalid_argument);
        EXPECT_EQ(t.width(), 3);
        EXPECT_EQ(t.GetRawTextureData(), before);
    }
}

TEST_F(TextureScaleTest, ColorLerpUnclampedExtrapolates) {
    const Color a(0, 1, 0.5f, 1), b(1, 0, 0.5f, 0);
    // Each channel is a + (b - a) * t: green goes from 1 to 0, so t = 0.25 gives 0.75.
    EXPECT_EQ(TextureScale::ColorLerpUnclamped(a, b, 0.25f), Color(0.25f, 0.75f, 0.5f, 0.75f));
    // Neither t nor the result is limited: green becomes 1 - 2 = -1.
    EXPECT_EQ(TextureScale::ColorLerpUnclamped(a, b, 2.0f), Color(2, -1, 0.5f, -1));
    EXPECT_EQ(TextureScale::ColorLerpUnclamped(a, b, -1.0f), Color(-1, 2, 0.5f, 2));
}
