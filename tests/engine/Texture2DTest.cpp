/*
 * Checks Texture2D pixel storage, raw bytes, PNG coding, screen and render target readback,
 * drawing, and Sprite creation. Pixels written with SetPixel stay in the texture's own copy until
 * Apply uploads them, and sampling sees just the uploaded copy. ReadPixels takes its source from
 * the active RenderTexture, or from ScreenPixels when none is active. Those sources are static
 * state shared by the tests, so the fixture resets them on both sides of a test. Row 0 is the
 * bottom row throughout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Screen.h"
#include "support/LogCapture.h"

using engine::Color;
using engine::FilterMode;
using engine::Rect;
using engine::RenderTexture;
using engine::ScreenPixels;
using engine::Texture2D;
using engine::TextureFormat;
using engine::TextureWrapMode;

namespace {

class TextureTest : public testing::Test {
  protected:
    // Resetting before as well as after keeps a test independent of what ran earlier in the same
    // process, including other suites.
    TextureTest() { ResetAll(); }
    ~TextureTest() override { ResetAll(); }
    static void ResetAll() {
        RenderTexture::ResetForTests();
        engine::GL::ResetForTests();
        engine::Screen::Reset();
        ScreenPixels::Reset();
    }
    testing_support::LogCapture log;
};

// A colour that names its pixel, exact in 8 bits.
Color Tag(int x, int y) {
    // Coordinates up to 255 land on whole byte values, and 0.2 is 51 / 255, so a tag comes back
    // unchanged from an 8-bit texture and can be compared with plain equality.
    return {static_cast<float>(x) / 255.0f, static_cast<float>(y) / 255.0f, 0.2f, 1.0f};
}

void Paint(Texture2D& t) {
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) t.SetPixel(x, y, Tag(x, y));
}

}  // namespace

TEST_F(TextureTest, StoresEightBitChannelsRoundedAndRgb24WithoutAlpha) {
    Texture2D rgba(2, 2, TextureFormat::RGBA32);
    rgba.SetPixel(1, 0, {0.5f, 1.5f, -0.2f, 0.25f});
    // 0.5 * 255 = 127.5 rounds up to 128, and 0.25 * 255 = 63.75 rounds to 64. 1.5 and -0.2 are
    // clamped to 1 and 0.
    EXPECT_EQ(rgba.GetPixel(1, 0), Color(128 / 255.0f, 1.0f, 0.0f, 64 / 255.0f));

    Texture2D rgb(2, 2, TextureFormat::RGB24);
    rgb.SetPixel(0, 1, {0.0f, 0.0f, 1.0f, 0.0f});
    // The alpha of 0 has nowhere to be stored, so the pixel reads back opaque.
    EXPECT_EQ(rgb.GetPixel(0, 1), Color(0.0f, 0.0f, 1.0f, 1.0f));

    Texture2D floats(1, 1, TextureFormat::RGBAFloat);
    // The float format neither clamps nor rounds: values above 1 and below 0 survive.
    floats.SetPixel(0, 0, {1.25f, -0.5f, 0.3f, 2.0f});
    EXPECT_EQ(floats.GetPixel(0, 0), Color(1.25f, -0.5f, 0.3f, 2.0f));
}

TEST_F(TextureTest, RawDataFollowsTheFormatsByteOrder) {
    Texture2D argb(1, 1, TextureFormat::ARGB32);
    argb.SetPixel(0, 0, {1.0f, 0.0f, 0.0f, 0.0f});
    // Alpha comes first in the bytes, so the red 255 is at index 1.
    EXPECT_EQ(argb.GetRawTextureData(), (std::vector<uint8_t>{0, 255, 0, 0}));
    Texture2D rgb(2, 1, TextureFormat::RGB24);
    rgb.SetPixel(1, 0, {0.0f, 1.0f, 0.0f, 1.0f});
    // Three bytes a pixel with no padding: pixel 1 takes bytes 3 to 5, and its green is byte 4.
    EXPECT_EQ(rgb.GetRawTextureData(), (std::vector<uint8_t>{0, 0, 0, 0, 255, 0}));
    const std::vector<uint8_t> raw{1, 2, 3, 4, 5, 6};
    rgb.LoadRawTextureData(raw);
    EXPECT_EQ(rgb.GetPixel(1, 0), Color(4 / 255.0f, 5 / 255.0f, 6 / 255.0f, 1.0f));
    // A 2 x 1 RGB24 texture needs exactly 6 bytes, so 3 are refused.
    EXPECT_THROW(rgb.LoadRawTextureData(std::vector<uint8_t>{1, 2, 3}), std::invalid_argument);
}

TEST_F(TextureTest, OutsideCoordinatesReadByTheWrapModeAndWritesAreIgnored) {
    Texture2D t(3, 2, TextureFormat::RGBA32);
    Paint(t);
    // A new texture repeats: on a width of 3, x = 3 wraps to 0, and (-1, -1) wraps to (2, 1).
    EXPECT_EQ(t.GetPixel(3, 0), Tag(0, 0));
    EXPECT_EQ(t.GetPixel(-1, -1), Tag(2, 1));
    t.wrapMode = TextureWrapMode::Clamp;
    // Clamping takes the nearest edge pixel instead: (7, 5) becomes (2, 1).
    EXPECT_EQ(t.GetPixel(7, 5), Tag(2, 1));
    EXPECT_EQ(t.GetPixel(-4, 0), Tag(0, 0));
    const auto before = t.GetRawTextureData();
    // The wrap mode serves reads only. A write that followed it would change an edge pixel here,
    // which the comparison of raw bytes would show.
    t.SetPixel(3, 0, Color::White());
    t.SetPixel(0, -1, Color::White());
    EXPECT_EQ(t.GetRawTextureData(), before);
}

TEST_F(TextureTest, PixelArraysRunFromTheBottomRowAndMustMatchTheSize) {
    Texture2D t(2, 2, TextureFormat::RGBA32);
    Paint(t);
    const auto pixels = t.GetPixels();
    ASSERT_EQ(pixels.size(), 4u);
    // The index is y * width + x, so in a 2 x 2 texture index 1 is (1, 0) and index 2 is (0, 1).
    EXPECT_EQ(pixels[1], Tag(1, 0));
    EXPECT_EQ(pixels[2], Tag(0, 1));
    EXPECT_THROW(t.SetPixels(std::vector<Color>(3)), std::invalid_argument);
}

TEST_F(TextureTest, RefusesSizesOutsideTheLimits) {
    EXPECT_THROW(Texture2D(0, 4), std::invalid_argument);
    EXPECT_THROW(Texture2D(4, -1), std::invalid_argument);
    EXPECT_THROW(Texture2D(Texture2D::kMaxSize + 1, 1), std::invalid_argument);
    Texture2D t(2, 2);
    // A refused resize throws before the texture changes, so the old width remains.
    EXPECT_THROW(t.Resize(0, 3), std::invalid_argument);
    EXPECT_EQ(t.width(), 2);
}

TEST_F(TextureTest, DrawingSamplesOnlyWhatWasApplied) {
    Texture2D t(1, 1, TextureFormat::RGBA32);
    t.filterMode = FilterMode::Point;
    t.SetPixel(0, 0, Color::White());
    // The white pixel is set but not uploaded yet, so sampling still gives the clear colour.
    EXPECT_EQ(t.SampleUploaded(0.5f, 0.5f), Color::Clear());
    t.Apply();
    EXPECT_EQ(t.ApplyCount(), 1);
    EXPECT_EQ(t.SampleUploaded(0.5f, 0.5f), Color::White());
}

TEST_F(TextureTest, PngRoundTripKeepsSizePixelsAndOrientation) {
    for (TextureFormat format : {TextureFormat::RGBA32, TextureFormat::RGB24}) {
        Texture2D t(5, 3, format);
        Paint(t);
        // The half alpha tells the formats apart: RGBA32 must bring it back, while RGB24 has
        // already dropped it before encoding.
        t.SetPixel(4, 2, {1.0f, 0.0f, 0.0f, 0.5f});
        const std::vector<uint8_t> png = t.EncodeToPNG();
        ASSERT_GT(png.size(), 8u);
        // A PNG signature is eight bytes, with the letters P, N, G at indexes 1 to 3.
        EXPECT_EQ(png[1], 'P');
        EXPECT_EQ(png[2], 'N');

        // Starts with another size, so the checks below show that LoadImage takes width, height
        // and format from the data. It also uploads the result itself, hence an apply count of 1.
        Texture2D back(1, 1);
        ASSERT_TRUE(back.LoadImage(png));
        EXPECT_EQ(back.width(), 5);
        EXPECT_EQ(back.height(), 3);
        EXPECT_EQ(back.format(),
                  format == TextureFormat::RGB24 ? TextureFormat::RGB24 : TextureFormat::RGBA32);
        EXPECT_EQ(back.GetPixels(), t.GetPixels());
        EXPECT_EQ(back.ApplyCount(), 1);
    }
}

TEST_F(TextureTest, LoadImageRefusesDataThatIsNotAWholePngAndKeepsTheTexture) {
    Texture2D source(4, 4);
    Paint(source);
    std::vector<uint8_t> png = source.EncodeToPNG();
    const std::vector<uint8_t> truncated(png.begin(),
                                         png.begin() + static_cast<long>(png.size() / 2));
    std::vector<uint8_t> corrupt = png;
    // The signature takes 8 bytes and the IHDR chunk 25, so starting at 40 leaves the header
    // readable, and the last 12 bytes, the IEND chunk, stay whole. The damage lies in between, so
    // checking just the start and end of the data would not find it.
    for (size_t i = 40; i < corrupt.size() - 12; ++i) corrupt[i] ^= 0x5A;

    for (const auto& data :
         {std::vector<uint8_t>{}, std::vector<uint8_t>{'n', 'o', 't', ' ', 'p', 'n', 'g'},
          truncated, corrupt}) {
        // The 2 x 1 size differs from the 4 x 4 source, so a load that failed halfway after
        // resizing would be noticed.
        Texture2D t(2, 1, TextureFormat::RGB24);
        t.SetPixel(1, 0, Color::White());
        const auto before = t.GetRawTextureData();
        EXPECT_FALSE(t.LoadImage(data));
        EXPECT_EQ(t.width(), 2);
        EXPECT_EQ(t.format(), TextureFormat::RGB24);
        EXPECT_EQ(t.GetRawTextureData(), before);
    }
}

TEST_F(TextureTest, ReadPixelsCopiesTheOverlapOfTheScreenAndTheTexture) {
    // The resolution must be set before painting, because a new resolution clears the screen
    // pixels.
    engine::Screen::SetResolution(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) ScreenPixels::SetPixel(x, y, Tag(x, y));

    Texture2D t(3, 3, TextureFormat::RGBA32);
    t.ReadPixels(Rect(4, -1, 6, 4), 0, 0);
    // Columns 4 and 5 exist on the screen, row -1 does not.
    EXPECT_EQ(t.GetPixel(0, 0), Color::Clear());
    // The rectangle's corner (4, -1) lands on texel (0, 0), so texel (0, 1) gets screen pixel (4,
    // 0) and (1, 2) gets (5, 1). Texels with no screen pixel behind them keep their old colour.
    EXPECT_EQ(t.GetPixel(0, 1), Tag(4, 0));
    EXPECT_EQ(t.GetPixel(1, 2), Tag(5, 1));
    EXPECT_EQ(t.GetPixel(2, 1), Color::Clear());

    Texture2D shifted(3, 3, TextureFormat::RGBA32);
    // The 2 x 2 block is placed at (1, 2) in a texture 3 high, so its bottom row fits and its
    // second row, at y = 3, is cut off.
    shifted.ReadPixels(Rect(0, 0, 2, 2), 1, 2);
    EXPECT_EQ(shifted.GetPixel(1, 2), Tag(0, 0));
    EXPECT_EQ(shifted.GetPixel(2, 2), Tag(1, 0));
    EXPECT_EQ(shifted.GetPixel(0, 0), Color::Clear());
}

TEST_F(TextureTest, ANewScreenResolutionClearsTheScreenPixels) {
    engine::Screen::SetResolution(2, 2);
    ScreenPixels::SetPixel(1, 1, Color::White());
    EXPECT_EQ(ScreenPixels::GetPixel(1, 1), Color::White());
    engine::Screen::SetResolution(3, 2);
    EXPECT_EQ(ScreenPixels::width(), 3);
    EXPECT_EQ(ScreenPixels::GetPixel(1, 1), Color::Clear());
    EXPECT_EQ(ScreenPixels::GetPixel(5, 0), Color::Clear());
}

TEST_F(TextureTest, ReadPixelsReadsTheActiveRenderTarget) {
    engine::Screen::SetResolution(4, 4);
    // The white screen and the mostly clear target differ at every pixel, so each read shows which
    // source was used.
    ScreenPixels::Fill(Color::White());
    auto target = std::make_shared<RenderTexture>(2, 2, 24);
    target->SetPixel(1, 1, Color(0.0f, 1.0f, 0.0f, 1.0f));
    RenderTexture::SetActive(target);
    Texture2D t(2, 2);
    t.ReadPixels(Rect(0, 0, 2, 2), 0, 0);
    EXPECT_EQ(t.GetPixel(1, 1), Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(t.GetPixel(0, 0), Color::Clear());
    // With no active target, the same call reads the screen again.
    RenderTexture::SetActive(nullptr);
    t.ReadPixels(Rect(0, 0, 2, 2), 0, 0);
    EXPECT_EQ(t.GetPixel(0, 0), Color::White());
}

TEST_F(TextureTest, DrawTextureFillsTheUnitRectangleUprightWithTheFilterMode) {
    Texture2D src(2, 2, TextureFormat::RGBA32);
    const Color bottomLeft(1, 0, 0, 1), bottomRight(0, 1, 0, 1), topLeft(0, 0, 1, 1),
        topRight(1, 1, 1, 1);
    src.SetPixel(0, 0, bottomLeft);
    src.SetPixel(1, 0, bottomRight);
    src.SetPixel(0, 1, topLeft);
    src.SetPixel(1, 1, topRight);
    // Drawing samples the uploaded copy, so the texels need Apply first. The filter mode is set
    // afterwards and takes effect without another upload.
    src.Apply();
    src.filterMode = FilterMode::Point;

    auto target = std::make_shared<RenderTexture>(4, 4, 32);
    RenderTexture::SetActive(target);
    // Left 0, right 1, bottom 1, top 0: y runs downwards in drawing coordinates, yet the texture
    // must still come out upright.
    engine::GL::LoadPixelMatrix(0, 1, 1, 0);
    engine::GL::Clear(true, true, Color::Clear());
    engine::Graphics::DrawTexture(Rect(0, 0, 1, 1), src);
    // Each texel covers a 2 x 2 block of the 4 x 4 target: pixel (1, 1) still shows the bottom
    // left texel, and (2, 2) already the top right.
    EXPECT_EQ(target->GetPixel(0, 0), bottomLeft);
    EXPECT_EQ(target->GetPixel(1, 1), bottomLeft);
    EXPECT_EQ(target->GetPixel(3, 0), bottomRight);
    EXPECT_EQ(target->GetPixel(0, 3), topLeft);
    EXPECT_EQ(target->GetPixel(2, 2), topRight);

    // Bilinear at the centre of a 1 x 1 target is the mean of the four texels.
    src.filterMode = FilterMode::Bilinear;
    // A float target keeps 0.5 as it is; 8 bits would round it to 128 / 255. Red, for instance, is
    // (1 + 0 + 0 + 1) / 4 = 0.5. The pixel matrix loaded above still applies after the switch of
    // target.
    auto one = std::make_shared<RenderTexture>(1, 1, 32, TextureFormat::RGBAFloat);
    RenderTexture::SetActive(one);
    engine::Graphics::DrawTexture(Rect(0, 0, 1, 1), src);
    EXPECT_TRUE(engine::ApproxEqual(one->GetPixel(0, 0), Color(0.5f, 0.5f, 0.5f, 1.0f)));
}

TEST_F(TextureTest, SpritesNeedATextureAndARectangleInsideIt) {
    auto texture = std::make_shared<Texture2D>(8, 4);
    auto sprite = engine::Sprite::Create(texture, Rect(2, 0, 4, 4), {0.5f, 0.25f}, 50.0f);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture(), texture);
    EXPECT_EQ(sprite->rect(), Rect(2, 0, 4, 4));
    // The pivot is given as a fraction of the rectangle and kept in pixels: 0.5 * 4 = 2 and 0.25 *
    // 4 = 1.
    EXPECT_EQ(sprite->pivot(), engine::Vector2(2.0f, 1.0f));
    EXPECT_EQ(sprite->pixelsPerUnit(), 50.0f);

    EXPECT_EQ(engine::Sprite::Create(nullptr, Rect(0, 0, 1, 1), {0, 0}), nullptr);
    // The rectangle would end at 6 + 4 = 10, past the texture's width of 8.
    EXPECT_EQ(engine::Sprite::Create(texture, Rect(6, 0, 4, 4), {0, 0}), nullptr);
    EXPECT_EQ(engine::Sprite::Create(texture, Rect(0, 0, 0, 4), {0, 0}), nullptr);
    EXPECT_EQ(engine::Sprite::Create(texture, Rect(0, 0, 2, 2), {0, 0}, 0.0f), nullptr);
    // The four refusals above log one error each, and the successful Create logs none.
    EXPECT_EQ(log.sink->Messages(engine::LogLevel::Error).size(), 4u);
}

TEST_F(TextureTest, ReadPixelsIgnoresRectanglesThatAreNotFiniteAndClipsHugeOnes) {
    engine::Screen::SetResolution(3, 3);
    ScreenPixels::Fill(Color::White());
    Texture2D t(2, 2, TextureFormat::RGBA32);
    const float nan = std::nanf("");
    t.ReadPixels(Rect(nan, 0, 2, 2), 0, 0);
    t.ReadPixels(Rect(0, 0, std::numeric_limits<float>::infinity(), 2), 0, 0);
    EXPECT_EQ(t.GetPixel(0, 0), Color::Clear());
    t.ReadPixels(Rect(-1e20f, -1e20f, 3e20f, 3e20f), 0, 0);
    EXPECT_EQ(t.GetPixel(0, 0), Color::Clear());  // the rectangle's corner is far off the screen
    // The size is cut down to what exists: texel (1, 1) gets screen pixel (2, 2), the last one of
    // the 3 x 3 screen.
    t.ReadPixels(Rect(1, 1, 1e20f, 1e20f), 0, 0);
    EXPECT_EQ(t.GetPixel(1, 1), Color::White());
}
