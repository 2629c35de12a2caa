/*
 * Checks the texture and screen helpers: stamping a watermark, scaling, writing PNG files and
 * capturing the screen. The first fixture works on textures alone, so its tests call a helper and
 * read the pixels or files straight back. The second builds on an engine fixture: it paints a
 * known picture on the screen, starts the capture routine and steps frames until a Collector holds
 * the texture or the error. Both rely on static state such as the active render target, the cache
 * path and photoFilePath, so each resets it before and after a test and deletes its temporary
 * folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TextureFixture.h"
#include "UtilityEngineFixture.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "utility/utilitys/TextureAndScreenUtility.h"

using engine::Color;
using engine::FilterMode;
using engine::ScreenPixels;
using engine::Texture2D;
using engine::TextureFormat;
using QuillbeamGames::TextureAndScreenUtility;
using QuillbeamGames::TextureScale;
using testing_support::PixelTag;
using Position = QuillbeamGames::TextureAndScreenUtility::WaterMarkPosition;

namespace {

class TextureUtilityTest : public testing::Test {
  protected:
    TextureUtilityTest() { testing_support::ResetTextureStatics(); }
    ~TextureUtilityTest() override {
        testing_support::ResetTextureStatics();
        // The error_code overload reports a failure instead of throwing, since an exception
        // leaving a destructor would end the whole run. A folder that was not created is no error
        // either.
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    // This only builds the path. The seed and the test name keep tests from meeting in one folder;
    // current_test_info() is set here because the fixture is built while its test runs.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("rider-texture-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    testing_support::LogCapture log;
};

// Apply is not called here, so a test can count the calls a helper makes. The float format keeps
// channel values as given, which lets tests compare colours exactly.
Texture2D Filled(int w, int h, const Color& c, TextureFormat format = TextureFormat::RGBAFloat) {
    Texture2D t(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t.SetPixel(x, y, c);
    return t;
}

// Binary mode keeps the PNG bytes unchanged on platforms that translate line ends. A file that
// cannot be opened gives an empty vector, so the LoadImage check after it is what fails.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Keeps what the capture routine sends, so that a test can look at it after stepping frames.
// Completions are counted rather than flagged, which makes a second one visible; error stays null
// until OnError.
class Collector : public engine::IObserver<std::shared_ptr<Texture2D>> {
  public:
    void OnNext(std::shared_ptr<Texture2D> value) override { values.push_back(std::move(value)); }
    void OnError(std::exception_ptr e) override { error = e; }
    void OnCompleted() override { ++completed; }
    std::vector<std::shared_ptr<Texture2D>> values;
    std::exception_ptr error;
    int completed = 0;
};

}  // namespace

TEST_F(TextureUtilityTest, WatermarkCoversExactlyItsAreaAtEachPosition) {
    struct Case {
        Position position;
        int ox, oy;  // background 8 x 6, watermark 3 x 2
    };
    // The Left positions lie at the high x end, 8 - 3 = 5, and the Right ones at x = 0. Top is the
    // high y end, 6 - 2 = 4, because row 0 is the bottom row.
    const std::vector<Case> cases = {{Position::RightTop, 0, 4},
                                     {Position::LeftTop, 5, 4},
                                     {Position::RightBottom, 0, 0},
                                     {Position::LeftBottom, 5, 0}};
    const Color bg(0.1f, 0.2f, 0.3f, 1.0f);
    const Color mark(1.0f, 1.0f, 1.0f, 1.0f);
    for (const auto& c : cases) {
        Texture2D background = Filled(8, 6, bg);
        Texture2D watermark = Filled(3, 2, mark);
        Texture2D& out = TextureAndScreenUtility::AddWatermark(background, watermark, c.position);
        EXPECT_EQ(&out, &background);
        // One Apply for the whole stamp, not one for each pixel.
        EXPECT_EQ(background.ApplyCount(), 1);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Half-open ranges: for LeftTop the mark covers x 5 to 7 and y 4 to 5. Every other
                // pixel must still have the exact background colour, so a stamp one pixel off
                // fails on both sides.
                const bool inside = x >= c.ox && x < c.ox + 3 && y >= c.oy && y < c.oy + 2;
                EXPECT_EQ(background.GetPixel(x, y), inside ? mark : bg)
                    << "position " << static_cast<int>(c.position) << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(TextureUtilityTest, WatermarkAlphaSetsHowFarEachPixelMoves) {
    Texture2D background = Filled(4, 1, Color(0.2f, 0.4f, 0.6f, 1.0f));
    // A float format is needed for the last pixel, whose alpha of 3 would not fit an 8-bit
    // channel. The watermark is as large as the background, so its pixels line up one to one.
    Texture2D watermark(4, 1, TextureFormat::RGBAFloat);
    watermark.SetPixel(0, 0, {1, 0, 0, 0});     // alpha 0: unchanged
    watermark.SetPixel(1, 0, {1, 0, 0, 1});     // alpha 1: replaced, alpha included
    watermark.SetPixel(2, 0, {1, 0, 0, 0.5f});  // half way on all four channels
    watermark.SetPixel(3, 0, {1, 0, 0, 3.0f});  // alpha above 1 counts as 1
    TextureAndScreenUtility::AddWatermark(background, watermark, Position::RightBottom);
    EXPECT_EQ(background.GetPixel(0, 0), Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(background.GetPixel(1, 0), Color(1, 0, 0, 1));
    // Half way from background to mark: red 0.2 to 1 gives 0.6, green 0.4 to 0 gives 0.2, blue 0.6
    // to 0 gives 0.3 and alpha 1 to 0.5 gives 0.75.
    EXPECT_TRUE(engine::ApproxEqual(background.GetPixel(2, 0), Color(0.6f, 0.2f, 0.3f, 0.75f)));
    // The limit applies to the blend weight, not to the colour written: at full weight the pixel
    // takes the mark's own alpha, 3.
    EXPECT_TRUE(engine::ApproxEqual(background.GetPixel(3, 0), Color(1, 0, 0, 3.0f)));
}

TEST_F(TextureUtilityTest, WatermarkLargerThanTheBackgroundStampsOnlyTheOverlap) {
    Texture2D background = Filled(2, 2, Color::Black());
    Texture2D watermark(3, 3, TextureFormat::RGBAFloat);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) watermark.SetPixel(x, y, {x / 10.0f, y / 10.0f, 0, 1});
    // LeftBottom puts the watermark's origin at x = -1: its columns 1 and 2 land on the background.
    TextureAndScreenUtility::AddWatermark(background, watermark, Position::LeftBottom);
    // The row offset is 0, so the watermark's row 2 falls above the background and is dropped.
    // Background (0, 0) takes watermark (1, 0), and (1, 1) takes (2, 1).
    EXPECT_EQ(background.GetPixel(0, 0), Color(0.1f, 0.0f, 0, 1));
    EXPECT_EQ(background.GetPixel(1, 1), Color(0.2f, 0.1f, 0, 1));
}

TEST_F(TextureUtilityTest, MultiThreadScaleIsBilinearOnlyForTheBilinearMode) {
    // Scaling changes the texture in place, so each run needs a fresh source.
    auto source = [] {
        Texture2D t(4, 4, TextureFormat::RGBAFloat);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                t.SetPixel(x, y, {static_cast<float>(x), static_cast<float>(y), 0, 1});
        return t;
    };
    Texture2D bilinear = source();
    TextureAndScreenUtility::ScaleTextureUseMutilThread(bilinear, 2, 2, FilterMode::Bilinear);
    Texture2D expectedBilinear = source();
    TextureScale::Bilinear(expectedBilinear, 2, 2);
    EXPECT_EQ(bilinear.GetPixels(), expectedBilinear.GetPixels());

    Texture2D expectedPoint = source();
    TextureScale::Point(expectedPoint, 2, 2);
    // The two methods must differ on this source, or the loop below could not tell which one ran.
    // Pixel (1, 1) shows it: nearest-pixel reads source (2, 2), bilinear reads (1.5, 1.5).
    EXPECT_NE(expectedPoint.GetPixels(), expectedBilinear.GetPixels());
    // Trilinear has no method of its own here; it gives the same pixels as Point.
    for (FilterMode mode : {FilterMode::Trilinear, FilterMode::Point}) {
        Texture2D t = source();
        Texture2D& out = TextureAndScreenUtility::ScaleTextureUseMutilThread(t, 2, 2, mode);
        EXPECT_EQ(&out, &t);
        EXPECT_EQ(t.GetPixels(), expectedPoint.GetPixels());
    }
}

TEST_F(TextureUtilityTest, RenderTargetScaleDrawsUprightIntoANewRgbTextureAndRestoresTheTarget) {
    // Four different colours, with red and green in the bottom row, make a flipped or mirrored
    // draw visible. At double width each source column fills two target columns.
    Texture2D src(2, 2, TextureFormat::RGBA32);
    src.SetPixel(0, 0, {1, 0, 0, 1});
    src.SetPixel(1, 0, {0, 1, 0, 1});
    src.SetPixel(0, 1, {0, 0, 1, 0.5f});
    src.SetPixel(1, 1, {1, 1, 1, 1});
    // A target that is already active, so that the checks below can tell restoring it from merely
    // clearing it.
    auto previous = std::make_shared<engine::RenderTexture>(3, 3, 0);
    engine::RenderTexture::SetActive(previous);

    auto scaled =
        TextureAndScreenUtility::ScaleTextureUseRenderTarget(src, 4, 2, FilterMode::Point);
    ASSERT_NE(scaled, nullptr);
    // The mode passed in is set on the source texture and stays there after the call.
    EXPECT_EQ(src.filterMode, FilterMode::Point);
    EXPECT_EQ(scaled->width(), 4);
    EXPECT_EQ(scaled->height(), 2);
    EXPECT_EQ(scaled->format(), TextureFormat::RGB24);
    EXPECT_EQ(scaled->wrapMode, engine::TextureWrapMode::Clamp);
    EXPECT_EQ(scaled->GetPixel(0, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(scaled->GetPixel(3, 0), Color(0, 1, 0, 1));
    EXPECT_EQ(scaled->GetPixel(1, 1), Color(0, 0, 1, 1));  // RGB24 keeps no alpha
    EXPECT_EQ(scaled->GetPixel(2, 1), Color(1, 1, 1, 1));
    EXPECT_EQ(engine::RenderTexture::active(), previous);
    EXPECT_THROW(TextureAndScreenUtility::ScaleTextureUseRenderTarget(src, 0, 2),
                 std::invalid_argument);
    // The refused size leaves the active target alone too, so a caller that catches the exception
    // can go on drawing.
    EXPECT_EQ(engine::RenderTexture::active(), previous);
}

TEST_F(TextureUtilityTest, WritesPngFilesThatReadBackAndReplacesAnOlderOne) {
    // The test does not create this directory itself; the write has to work all the same.
    engine::ApplicationPaths::SetTemporaryCachePath(folder / "cache");
    Texture2D image(3, 2, TextureFormat::RGBA32);
    // Tags of 0, 40 and 80 in red and 0 and 90 in green are whole 8-bit steps, so they pass
    // through RGBA32 and PNG without rounding and can be compared exactly.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) image.SetPixel(x, y, PixelTag(x * 40, y * 90));
    ASSERT_TRUE(TextureAndScreenUtility::WriteImageToDisk(std::string("shot"), image));
    const auto path = folder / "cache" / "shot.png";
    EXPECT_EQ(TextureAndScreenUtility::photoFilePath, path.string());
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(ReadFile(path)));
    EXPECT_EQ(back.GetPixels(), image.GetPixels());

    // Smaller than the first image, so a width of 1 read back proves that the second write
    // replaced the file.
    Texture2D other(1, 1, TextureFormat::RGB24);
    ASSERT_TRUE(TextureAndScreenUtility::WriteImageToDisk(std::string("shot"), other));
    ASSERT_TRUE(back.LoadImage(ReadFile(path)));
    EXPECT_EQ(back.width(), 1);
    // No partial file may stay beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(folder / "cache" / "shot.png.part"));

    ASSERT_TRUE(TextureAndScreenUtility::WriteImageToDisk(folder / "given", "mine", image));
    EXPECT_TRUE(std::filesystem::exists(folder / "given" / "mine.png"));
}

TEST_F(TextureUtilityTest, RefusesFileNamesThatAreNotPlainNames) {
    engine::ApplicationPaths::SetTemporaryCachePath(folder / "cache");
    // A marker value: a refused name must leave the last photo path as it was.
    TextureAndScreenUtility::photoFilePath = "before";
    Texture2D image(1, 1);
    // Covers the empty name, the two dot names, both kinds of slash, a drive colon, a NUL, a line
    // break and an overlong name. The NUL case passes its length, because the plain constructor
    // would stop at "a".
    const std::vector<std::string> names = {"",    ".",    "..",  "../escape",
                                            "a/b", "a\\b", "C:x", std::string("a\0b", 3),
                                            "x\n", "/abs", "a/",  std::string(201, 'a')};
    for (const std::string& name : names) {
        EXPECT_FALSE(TextureAndScreenUtility::WriteImageToDisk(name, image)) << name;
    }
    EXPECT_EQ(TextureAndScreenUtility::photoFilePath, "before");
    // Where "../escape" would have landed, one level above the cache directory.
    EXPECT_FALSE(std::filesystem::exists(folder / "escape.png"));
    // Each refusal logs exactly one error.
    EXPECT_EQ(log.sink->Messages(engine::LogLevel::Error).size(), names.size());
    EXPECT_TRUE(log.sink->Contains("WriteImageToDisk: refused file name: '..' in path"));
    // Dots inside a name are fine.
    EXPECT_TRUE(TextureAndScreenUtility::WriteImageToDisk(std::string("shot..v2"), image));
    EXPECT_TRUE(std::filesystem::exists(folder / "cache" / "shot..v2.png"));
}

namespace {

class ScreenShotTest : public testing_support::UtilityEngineTest {
  protected:
    ScreenShotTest() { testing_support::ResetTextureStatics(); }
    // Runs before the base fixture's destructor, so the statics and files are cleared while the
    // engine fixture still exists.
    ~ScreenShotTest() override {
        testing_support::ResetTextureStatics();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    // Gives each pixel a colour that tells its place. PixelTag moves into blue from row 256 on, so
    // on a 300-row screen row 275 (green 19, blue 1) differs from row 19.
    static void PaintScreen(int w, int h) {
        engine::Screen::SetResolution(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) ScreenPixels::SetPixel(x, y, PixelTag(x, y));
    }
    // Starts a capture without a camera and steps three frames, which is enough when there is no
    // delay. The empty stop token can never request a stop.
    std::shared_ptr<Collector> Run(float yOffect, float ratio, float delay = 0.0f,
                                   bool writeToDisk = false) {
        auto observer = std::make_shared<Collector>();
        E().StartRoutine(TextureAndScreenUtility::ScreenShotRoutine(
            observer, std::stop_token{}, "capture", yOffect, ratio, delay, nullptr, writeToDisk));
        E().StepFrames(3);
        return observer;
    }
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("rider-capture-test-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

}  // namespace

TEST_F(ScreenShotTest, TallScreensGiveAFullWidthCaptureOfTheCentreMovedByTheOffset) {
    PaintScreen(100, 300);  // 300 / 100 = 3: capture width = screen width
    struct Case {
        float yOffect;
        int firstRow;  // screen row of the capture's row 0: 150 - 25 + clamp(offset, -150, 150)
    };
    // The offset -40.5 gives 125 - 40.5 = 84.5, read from row 84. The last two cases run into the
    // clamp and hang over the screen: rows 275 to 324 and -25 to 24.
    for (const Case c :
         {Case{0, 125}, Case{10, 135}, Case{-40.5f, 84}, Case{1000, 275}, Case{-1000, -25}}) {
        // A ratio of 0.5 makes the capture 100 * 0.5 = 50 rows high.
        auto observer = Run(c.yOffect, 0.5f);
        ASSERT_EQ(observer->values.size(), 1u);
        EXPECT_EQ(observer->completed, 1);
        const auto& t = *observer->values[0];
        ASSERT_EQ(t.width(), 100);
        ASSERT_EQ(t.height(), 50);
        EXPECT_EQ(t.format(), TextureFormat::RGB24);
        // Rows 24 and 49 lie on either side of the screen edge in the clamped cases: from 275 they
        // are rows 299 and 324, from -25 they are -1 and 24.
        for (int j : {0, 24, 49}) {
            for (int i : {0, 57, 99}) {
                const int row = c.firstRow + j;
                // Parts of the capture outside the screen come out black.
                const Color expected = row >= 0 && row < 300 ? PixelTag(i, row) : Color::Black();
                EXPECT_EQ(t.GetPixel(i, j), expected)
                    << "offset " << c.yOffect << " at " << i << "," << j;
            }
        }
    }
}

TEST_F(ScreenShotTest, ScreensLessThanTwiceAsTallAsWideCaptureHeightOver177) {
    // 300 / 200 = 1.5 is below 2, so the width comes from the height: 300 / 1.77 = 169.49, cut to
    // 169.
    PaintScreen(200, 300);  // capture 169 wide (300 / 1.77), ratio 1: 169 high
    auto observer = Run(0, 1.0f);
    ASSERT_EQ(observer->values.size(), 1u);
    const auto& t = *observer->values[0];
    ASSERT_EQ(t.width(), 169);
    ASSERT_EQ(t.height(), 169);
    // Lower-left corner at (100 - 84.5, 150 - 84.5), read from whole pixel (15, 65).
    EXPECT_EQ(t.GetPixel(0, 0), PixelTag(15, 65));
    // The far corner: 15 + 168 = 183 and 65 + 168 = 233.
    EXPECT_EQ(t.GetPixel(168, 168), PixelTag(183, 233));
}

TEST_F(ScreenShotTest, CapturesAfterTheDelayAtTheEndOfTheFrame) {
    PaintScreen(10, 30);
    auto observer = std::make_shared<Collector>();
    // A left-over path, so that the clearing checked below is seen to happen when the routine
    // starts and not after the wait.
    TextureAndScreenUtility::photoFilePath = "old.png";
    E().StartRoutine(TextureAndScreenUtility::ScreenShotRoutine(observer, std::stop_token{},
                                                                "capture", 0, 1.0f, 0.5f));
    E().Step(0.25f);
    EXPECT_EQ(TextureAndScreenUtility::photoFilePath, "");
    EXPECT_TRUE(observer->values.empty());
    // What was drawn in the frame the wait ends in is what the capture sees.
    ScreenPixels::Fill(Color(0, 1, 0, 1));
    // 0.25 + 0.3 = 0.55 s passes the delay of 0.5 s, so the capture falls in this frame.
    E().Step(0.3f);
    ASSERT_EQ(observer->values.size(), 1u);
    EXPECT_EQ(observer->values[0]->GetPixel(5, 5), Color(0, 1, 0, 1));
    EXPECT_EQ(observer->completed, 1);
    // Further frames must not deliver a second capture.
    E().StepFrames(2);
    EXPECT_EQ(observer->values.size(), 1u);
}

TEST_F(ScreenShotTest, WritesTheCaptureToTheTemporaryCacheWhenAsked) {
    engine::ApplicationPaths::SetTemporaryCachePath(folder);
    PaintScreen(10, 30);
    // Ratio 2 on a screen 10 wide gives a capture of 10 by 20.
    auto observer = Run(0, 2.0f, 0.0f, true);
    ASSERT_EQ(observer->values.size(), 1u);
    const auto path = folder / "capture.png";
    EXPECT_EQ(TextureAndScreenUtility::photoFilePath, path.string());
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(ReadFile(path)));
    // PNG loses nothing, so the file must hold the same pixels the observer got.
    EXPECT_EQ(back.GetPixels(), observer->values[0]->GetPixels());
}

TEST_F(ScreenShotTest, ACaptureOfNoPixelsOrOfAnUnusableRatioIsReportedAsAnError) {
    PaintScreen(10, 30);
    // Zero and negative ratios leave no rows, NaN gives no usable height, and 10 * 1e30 is far
    // beyond the range of an int.
    for (float ratio : {0.0f, -1.0f, std::nanf(""), 1e30f}) {
        auto observer = Run(0, ratio);
        EXPECT_TRUE(observer->values.empty());
        EXPECT_EQ(observer->completed, 0);
        // Must stop here when no error came: rethrowing a null exception_ptr is undefined.
        ASSERT_TRUE(observer->error) << ratio;
        EXPECT_THROW(std::rethrow_exception(observer->error), std::invalid_argument);
    }
}

TEST_F(ScreenShotTest, ACaptureWithACameraReadsTheFrameDrawnForIt) {
    PaintScreen(10, 30);  // stands for an older picture: the capture must not see it
    auto* cameraObject = engine::GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = Color(0, 0, 1, 1);
    auto observer = std::make_shared<Collector>();
    E().StartRoutine(TextureAndScreenUtility::ScreenShotRoutine(observer, std::stop_token{},
                                                                "capture", 0, 1.0f, 0, camera));
    E().StepFrames(2);
    // Done before the first ASSERT, which would leave the test early and skip the reset.
    engine::RenderPipeline::Reset();
    ASSERT_EQ(observer->values.size(), 1u);
    // Without the camera's frame this pixel would be the painted screen pixel (3, 13), which has
    // no blue.
    EXPECT_EQ(observer->values[0]->GetPixel(3, 3), Color(0, 0, 1, 1));
}
