#pragma once
#include <filesystem>
#include <memory>
#include <stop_token>
#include <string>

#include "engine/Block.h"
#include "engine/Observer.h"
#include "engine/Texture2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace QuillbeamGames {

// Screen captures, watermarks, rescales and PNG files of textures. Main thread only (the CPU
// rescale runs its own workers inside the call).
class TextureAndScreenUtility {
  public:
    // Where AddWatermark puts the watermark. The names are the historical ones and do not match
    // the corners: RightTop stamps the top-left corner, LeftTop the top-right, RightBottom the
    // bottom-left and LeftBottom the bottom-right.
    enum class WaterMarkPosition { RightTop = 0, LeftTop = 1, RightBottom = 2, LeftBottom = 3 };

    // The PNG file written last; empty until one is written and while a capture runs.
    static std::string photoFilePath;

    // A routine that captures the centre of the screen after `delay` scaled seconds, at the end
    // of that frame: a capture as wide as H / 1.77 (as the screen when it is at least twice as
    // tall as wide) and `ratio` times as tall, moved up by `yOffect` pixels (at most half the
    // screen height either way). The RGB24 texture goes to `observer` (OnNext, then
    // OnCompleted); with `writeToDisk` it is also written to the temporary cache folder as
    // `screenShotName`.png. A capture that cannot be made (an empty screen or capture size)
    // goes to OnError instead. The cancellation token is accepted and not used. With a
    // `camera` the frame the capture reads is drawn for it (a headless engine draws no frame
    // otherwise); without one the screen is read as it stands (a window's last frame, or pixels
    // set by a test).
    static engine::Block ScreenShotRoutine(
        std::shared_ptr<engine::IObserver<std::shared_ptr<engine::Texture2D>>> observer,
        std::stop_token cancellationToken, std::string screenShotName, float yOffect, float ratio,
        float delay, engine::Camera* camera = nullptr, bool writeToDisk = false);

    // Blends `watermark` into `background` in place over the watermark's area at `position`:
    // each pixel moves towards the watermark's by the watermark's alpha (clamped to 0..1), alpha
    // channel included. The part of a watermark larger than the background is left out. Applies
    // the background and returns it.
    static engine::Texture2D& AddWatermark(
        engine::Texture2D& background, const engine::Texture2D& watermark,
        WaterMarkPosition position = WaterMarkPosition::RightTop);

    // Rescales `src` in place on the CPU (TextureScale), bilinear for FilterMode::Bilinear and
    // nearest-pixel for the others. Returns `src`.
    static engine::Texture2D& ScaleTextureUseMutilThread(
        engine::Texture2D& src, int width, int height,
        engine::FilterMode mode = engine::FilterMode::Trilinear);

    // Rescales on the GPU: draws `src` (with filter mode `mode`) over a new width x height
    // render target and reads it back into a new RGB24 texture with clamped wrap mode. The render
    // target is released and the previously active one restored. Throws std::invalid_argument
    // for a size outside the texture limits.
    static std::shared_ptr<engine::Texture2D> ScaleTextureUseRenderTarget(
        engine::Texture2D& src, int width, int height,
        engine::FilterMode mode = engine::FilterMode::Trilinear);
    // The drawing step: sets the filter mode, applies `src`, makes a new width x height target
    // (32-bit depth, 8-bit RGBA) active, clears it to transparent black and draws `src` over
    // it. Returns the target, left active.
    static std::shared_ptr<engine::RenderTexture> _gpu_scale(engine::Texture2D& src, int width,
                                                             int height, engine::FilterMode fmode);

    // Writes the texture as `fileName`.png into the temporary cache folder (or `folder`),
    // creating the folder when missing and replacing an existing file whole (written aside, then
    // renamed over it). `fileName` must be a plain file name: one segment that
    // engine::PathResolver accepts (no "/", "\\", ":", ".", "..", control characters), at most
    // 200 characters. On success sets photoFilePath and returns true; otherwise
    // logs why and returns false, photoFilePath unchanged.
    static bool WriteImageToDisk(const std::string& fileName,
                                 const engine::Texture2D& imageOverview);
    static bool WriteImageToDisk(const std::filesystem::path& folder, const std::string& fileName,
                                 const engine::Texture2D& imageOverview);

    // photoFilePath emptied. Test fixtures call it.
    static void ResetForTests();
};

}  // namespace QuillbeamGames
