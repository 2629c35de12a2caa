/*
 * Captures the middle of the screen, stamps watermarks, rescales textures on the CPU or GPU, and
 * saves textures as PNG files. The capture coroutine waits, takes its pixels through a local
 * helper, optionally saves them, then hands the texture to the observer. Both file-writing
 * overloads end in the one that takes a folder, which checks the name before it touches the disk.
 * They share one static path: a capture empties it when it starts, and a completed write fills it.
 * The GPU rescale replaces the active render target for a while, so it remembers the earlier one
 * and puts it back.
 */
#include "utility/utilitys/TextureAndScreenUtility.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/ApplicationPaths.h"
#include "engine/Log.h"
#include "engine/PathResolver.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPipeline.h"
#include "utility/singletons/Yielders.h"
#include "utility/utilitys/TextureScale.h"

namespace QuillbeamGames {

std::string TextureAndScreenUtility::photoFilePath;

namespace {

// Compared with size(), so it counts bytes: a name with multi-byte UTF-8 characters reaches it
// sooner. The longest name on disk is 209 bytes, once ".png.part" is added.
constexpr size_t kMaxFileNameLength = 200;

// A single file name from the caller: one segment that the path resolver accepts.
bool IsPlainFileName(const std::string& name, std::string& why) {
    if (auto safe = engine::PathResolver::IsSafeRelative(name); !safe) {
        why = safe.why();
        return false;
    }
    // A relative path with folders, such as "a/b", is refused here, so the file lands directly in
    // the target folder.
    if (name.find('/') != std::string::npos) {
        why = "a folder in a file name";
        return false;
    }
    if (name.size() > kMaxFileNameLength) {
        why = "file name longer than " + std::to_string(kMaxFileNameLength) + " characters";
        return false;
    }
    return true;
}

// The centre of the screen as the capture rules size it.
std::shared_ptr<engine::Texture2D> CaptureScreen(float yOffect, float ratio) {
    const int H = engine::ScreenPixels::height();
    const int W = engine::ScreenPixels::width();
    if (W <= 0 || H <= 0)
        throw std::invalid_argument("ScreenShotRoutine: the screen has no pixels");
    // H / W is an integer division, so the test asks whether the screen is at least twice as tall
    // as wide. 1080x1920 gives 1 and a width of 1920 / 1.77 = 1084; 1080x2400 gives 2 and the full
    // width, 1080.
    const int cw = H / W < 2 ? static_cast<int>(static_cast<float>(H) / 1.77f) : W;
    const float height = ratio * static_cast<float>(cw);
    // The negated comparison also rejects NaN. The range is checked before the cast because
    // converting an out-of-range float to int is undefined. A value between kMaxSize and kMaxSize
    // + 1 passes, since the cast truncates it to kMaxSize.
    if (!(height >= 1.0f) || height >= static_cast<float>(engine::Texture2D::kMaxSize + 1)) {
        throw std::invalid_argument("ScreenShotRoutine: the capture height is outside 1.." +
                                    std::to_string(engine::Texture2D::kMaxSize));
    }
    const int ch = static_cast<int>(height);
    // std::clamp would let NaN through, as each comparison with it is false, so it becomes no
    // offset.
    if (std::isnan(yOffect)) yOffect = 0;
    auto texture = std::make_shared<engine::Texture2D>(cw, ch, engine::TextureFormat::RGB24, false);
    const int halfH = static_cast<int>(static_cast<float>(H) * 0.5f);
    const float x = static_cast<float>(W) * 0.5f - static_cast<float>(cw) * 0.5f;
    // Half the screen minus half the capture centres it: H = 1920 and ch = 1000 start at row 460,
    // and an offset of 100 moves that to 560.
    const float y = static_cast<float>(H) * 0.5f - static_cast<float>(ch) * 0.5f +
                    std::clamp(yOffect, static_cast<float>(-halfH), static_cast<float>(halfH));
    texture->ReadPixels(engine::Rect(x, y, static_cast<float>(W), static_cast<float>(H)), 0, 0);
    texture->Apply();
    return texture;
}

}  // namespace

engine::Block TextureAndScreenUtility::ScreenShotRoutine(
    std::shared_ptr<engine::IObserver<std::shared_ptr<engine::Texture2D>>> observer,
    std::stop_token, std::string screenShotName, float yOffect, float ratio, float delay,
    engine::Camera* camera, bool writeToDisk) {
    // Emptied before the first wait, so a path left by an earlier write is not taken for this
    // capture's file.
    photoFilePath.clear();
    co_yield Yielders::GetSecondsWait(delay);
    // Requested after the delay but before the end-of-frame wait, so the frame about to finish is
    // the one drawn for the capture. The pointer is only tested for null here, never dereferenced.
    if (camera) engine::RenderPipeline::RequestScreen();
    co_yield Yielders::EndOfFrame();
    std::shared_ptr<engine::Texture2D> texture;
    try {
        texture = CaptureScreen(yOffect, ratio);
    } catch (...) {
        // The error ends the sequence: co_return skips both OnNext and OnCompleted.
        if (observer) observer->OnError(std::current_exception());
        co_return;
    }
    // Saving comes before OnNext, so an observer can already read photoFilePath. A write that
    // returns false does not stop delivery of the texture.
    if (writeToDisk) WriteImageToDisk(screenShotName, *texture);
    if (observer) {
        observer->OnNext(texture);
        observer->OnCompleted();
    }
}

engine::Texture2D& TextureAndScreenUtility::AddWatermark(engine::Texture2D& background,
                                                         const engine::Texture2D& watermark,
                                                         WaterMarkPosition position) {
    const int bw = background.width();
    const int bh = background.height();
    const int ww = watermark.width();
    const int wh = watermark.height();
    // The offsets place the watermark's lower-left pixel in background coordinates, where y grows
    // upwards. A 30x20 mark on a 100x80 background at RightTop gets (0, 60).
    int ox = 0;
    int oy = 0;
    switch (position) {
        case WaterMarkPosition::RightTop:
            ox = 0;
            oy = bh - wh;
            break;
        case WaterMarkPosition::LeftTop:
            ox = bw - ww;
            oy = bh - wh;
            break;
        case WaterMarkPosition::RightBottom:
            ox = 0;
            oy = 0;
            break;
        case WaterMarkPosition::LeftBottom:
            ox = bw - ww;
            oy = 0;
            break;
    }
    // Clips the stamped area to the background. A mark 120 wide on a background 100 wide at
    // LeftTop has ox = -20, so x runs from 0 to 99 and reads mark columns 20 to 119.
    const int x0 = std::max(ox, 0);
    const int y0 = std::max(oy, 0);
    const int x1 = std::min(ox + ww, bw);
    const int y1 = std::min(oy + wh, bh);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const engine::Color bg = background.GetPixel(x, y);
            const engine::Color w = watermark.GetPixel(x - ox, y - oy);
            // A background channel of 0.2 under a mark channel of 1.0 with alpha 0.25 becomes 0.2
            // + 0.8 x 0.25 = 0.4.
            const float t = std::clamp(w.a, 0.0f, 1.0f);
            background.SetPixel(x, y, bg + (w - bg) * t);
        }
    }
    background.Apply();
    return background;
}

engine::Texture2D& TextureAndScreenUtility::ScaleTextureUseMutilThread(engine::Texture2D& src,
                                                                       int width, int height,
                                                                       engine::FilterMode mode) {
    // Trilinear, the default mode, is not Bilinear and therefore takes the nearest-pixel path.
    TextureScale::ThreadedScale(src, width, height, mode == engine::FilterMode::Bilinear);
    return src;
}

std::shared_ptr<engine::RenderTexture> TextureAndScreenUtility::_gpu_scale(
    engine::Texture2D& src, int width, int height, engine::FilterMode fmode) {
    auto target =
        std::make_shared<engine::RenderTexture>(width, height, 32, engine::TextureFormat::ARGB32);
    // The filter mode is changed on the caller's texture and stays changed after the call.
    src.filterMode = fmode;
    src.Apply(true);
    // The target must be active before the matrix, clear and draw calls, which act on it. The
    // matrix maps the unit square to the whole target with y = 0 at the top, so the 1x1 rectangle
    // below fills it at any size.
    engine::RenderTexture::SetActive(target);
    engine::GL::LoadPixelMatrix(0, 1, 1, 0);
    engine::GL::Clear(true, true, engine::Color::Clear());
    engine::Graphics::DrawTexture(engine::Rect(0, 0, 1, 1), src);
    return target;
}

std::shared_ptr<engine::Texture2D> TextureAndScreenUtility::ScaleTextureUseRenderTarget(
    engine::Texture2D& src, int width, int height, engine::FilterMode mode) {
    // Created before the active target changes, so an exception from this constructor leaves the
    // render state alone.
    auto result =
        std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGB24, false);
    // Read before _gpu_scale, which leaves its own target active for the ReadPixels call that
    // follows.
    auto previous = engine::RenderTexture::active();
    _gpu_scale(src, width, height, mode);
    result->ReadPixels(engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0,
                       0, false);
    result->wrapMode = engine::TextureWrapMode::Clamp;
    engine::RenderTexture::SetActive(std::move(previous));
    return result;
}

bool TextureAndScreenUtility::WriteImageToDisk(const std::string& fileName,
                                               const engine::Texture2D& imageOverview) {
    return WriteImageToDisk(engine::ApplicationPaths::temporaryCachePath(), fileName,
                            imageOverview);
}

bool TextureAndScreenUtility::WriteImageToDisk(const std::filesystem::path& folder,
                                               const std::string& fileName,
                                               const engine::Texture2D& imageOverview) {
    std::string why;
    if (!IsPlainFileName(fileName, why)) {
        engine::Log::Error("WriteImageToDisk: refused file name: " + why);
        return false;
    }
    const std::filesystem::path path =
        engine::PathResolver(folder).Resolve(fileName + ".png").value();
    const std::vector<uint8_t> bytes = imageOverview.EncodeToPNG();
    if (bytes.empty()) {
        engine::Log::Error("WriteImageToDisk: the texture could not be encoded as PNG");
        return false;
    }
    std::error_code error;
    // The error is not examined here: if the folder still does not exist, opening the file fails
    // and the stream test below reports it.
    std::filesystem::create_directories(folder, error);
    // The partial file sits in the same folder as the final one, so the rename stays within one
    // directory and readers never find a half-written PNG under the final name.
    const std::filesystem::path aside = folder / (fileName + ".png.part");
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Closed before the test because the flush at closing can fail too, for example on a full
        // disk, and that failure shows only in the stream state.
        out.close();
        if (!out) {
            std::filesystem::remove(aside, error);
            engine::Log::Error("WriteImageToDisk: cannot write " + path.string());
            return false;
        }
    }
    std::filesystem::rename(aside, path, error);
    if (error) {
        // This call overwrites error, which is no longer needed once the branch is taken. The
        // error-code form keeps a failed removal from throwing.
        std::filesystem::remove(aside, error);
        engine::Log::Error("WriteImageToDisk: cannot write " + path.string());
        return false;
    }
    photoFilePath = path.string();
    return true;
}

void TextureAndScreenUtility::ResetForTests() {
    photoFilePath.clear();
}

}  // namespace QuillbeamGames
