#pragma once
#include <memory>
#include <vector>

#include "engine/EngineObject.h"
#include "engine/Texture2D.h"
#include "engine/Vector.h"

namespace engine {

// A render target: a surface the GPU draws into and ReadPixels reads from. The model keeps its
// pixels as the format stores them (ARGB32: 8 bits per channel). Main thread only.
class RenderTexture : public EngineObject {
  public:
    // Throws std::invalid_argument for a size below 1 or above Texture2D::kMaxSize.
    RenderTexture(int width, int height, int depth, TextureFormat format = TextureFormat::ARGB32);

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

  private:
    int m_width;
    int m_height;
    int m_depth;
    TextureFormat m_format;
    std::vector<Color> m_pixels;
};

// The pixels on the device screen (what was drawn last), 8 bits per channel, sized like
// engine::Screen. Drawing with no active render target writes here; tests set pixels to stand
// for a drawn frame. A change of the screen resolution clears them. Main thread only.
class ScreenPixels {
  public:
    static int width();
    static int height();
    // Outside the screen: transparent black.
    static Color GetPixel(int x, int y);
    // Outside the screen: ignored.
    static void SetPixel(int x, int y, const Color& color);
    static void Fill(const Color& color);
    // Every pixel transparent black. Test fixtures call it.
    static void Reset();
};

}  // namespace engine
