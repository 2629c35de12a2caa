#pragma once
#include <memory>
#include <vector>

#include "engine/EngineObject.h"
#include "engine/Texture2D.h"
#include "engine/Vector.h"
#include "engine/render/GpuResource.h"
#include "engine/render/RenderTextureDescriptor.h"

namespace engine {

// A render target: a surface the GPU draws into and ReadPixels reads from. It keeps its pixels
// twice: in memory (as the format stores them; ARGB32 is 8 bits per channel), where GetPixel,
// SetPixel and the CPU drawing work, and on the GPU, where cameras and blits draw. Each side is
// brought up to date from the other when it is used after the other changed. Main thread only.
class RenderTexture : public EngineObject {
  public:
    // Throws std::invalid_argument for a size below 1 or above Texture2D::kMaxSize.
    RenderTexture(int width, int height, int depth, TextureFormat format = TextureFormat::ARGB32);
    explicit RenderTexture(const RenderTextureDescriptor& descriptor);
    ~RenderTexture() override;

    RenderTextureDescriptor descriptor() const { return {m_width, m_height, m_format, m_depth}; }
    FilterMode filterMode = FilterMode::Bilinear;

    // A texture of that shape from the pool of temporaries (a new one when none is free), and
    // back into the pool.
    static std::shared_ptr<RenderTexture> GetTemporary(const RenderTextureDescriptor& descriptor);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    // Temporaries handed out and not given back.
    static int temporariesInUse();

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Bits of the depth buffer (0, 16, 24 or 32); the model keeps no depth values.
    int depth() const { return m_depth; }
    TextureFormat format() const { return m_format; }

    // Outside the target: transparent black.
    Color GetPixel(int x, int y) const;
    // Outside the target: ignored.
    void SetPixel(int x, int y, const Color& color);
    void Fill(const Color& color);

    // The target drawing and ReadPixels use; nullptr means the screen. The active target is kept
    // alive while it is active.
    static std::shared_ptr<RenderTexture> active();
    static void SetActive(std::shared_ptr<RenderTexture> target);
    // No active target. Test fixtures call it.
    static void ResetForTests();

    // The GL back end's side. The GPU copy, made by the back end and owned by the texture.
    std::unique_ptr<GpuResource>& gpu() const { return m_gpu; }
    // The GPU copy was drawn into: the next CPU read fetches it.
    void MarkGpuNewer() const { m_gpuNewer = true; }
    // Whether memory changed since the GPU copy was last brought up to date; clears the mark.
    bool TakeCpuChanges() const;
    // The pixels in memory without fetching (for the upload).
    const std::vector<Color>& cpuPixels() const { return m_pixels; }
    // How the back end fetches the GPU copy into memory (set when a device starts).
    using Download = void (*)(const RenderTexture& texture, std::vector<Color>& pixels);
    static void SetDownload(Download download);

  private:
    void Fetch() const;
    int m_width;
    int m_height;
    int m_depth;
    TextureFormat m_format;
    mutable std::vector<Color> m_pixels;
    mutable std::unique_ptr<GpuResource> m_gpu;
    mutable bool m_gpuNewer = false;
    mutable bool m_cpuChanged = false;
};

// The pixels on the device screen (what was drawn last), 8 bits per channel, sized like
// engine::Screen. The CPU drawing with no active render target writes here, a drawn frame is
// fetched here when first read, and tests set pixels to stand for a drawn frame. A change of
// the screen resolution clears them. Main thread only.
class ScreenPixels {
  public:
    // The GL back end's side: the frame just drawn is fetched by `fetch` on the next read.
    using Fetch = void (*)(std::vector<Color>& pixels, int width, int height);
    static void MarkDrawn(Fetch fetch);

    static int width();
    static int height();
    // Outside the screen: transparent black.
    static Color GetPixel(int x, int y);
    // Outside the screen: ignored.
    static void SetPixel(int x, int y, const Color& color);
    static void Fill(const Color& color);
    // The picture as an 8-bit RGBA PNG file's bytes (empty for an empty screen).
    static std::vector<uint8_t> EncodeToPNG();
    // Every pixel transparent black. Test fixtures call it.
    static void Reset();
};

}  // namespace engine
