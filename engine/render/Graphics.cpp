/*
 * Draws textures in two ways: Blit hands the work to the GL back end, while DrawTexture computes
 * each pixel on the CPU. DrawTexture and GL::Clear act on the active render texture, or on the
 * screen's pixels when none is active. DrawTexture also reads the matrix last given to
 * LoadPixelMatrix, which is kept in one unlocked static and stays in force until it is replaced or
 * reset.
 */
#include "engine/render/Graphics.h"

#include <optional>

#include "engine/render/RenderTexture.h"
#include "engine/render/detail/GLBackend.h"

namespace engine {

namespace {

struct PixelMatrix {
    float left, right, bottom, top;
};

std::optional<PixelMatrix>& Loaded() {
    static std::optional<PixelMatrix> matrix;
    return matrix;
}

// The active target's size and a pixel writer for it.
struct Surface {
    // Null stands for the screen. Sharing ownership keeps the target alive for the whole draw.
    std::shared_ptr<RenderTexture> target;
    int width() const { return target ? target->width() : ScreenPixels::width(); }
    int height() const { return target ? target->height() : ScreenPixels::height(); }
    void Set(int x, int y, const Color& c) const {
        if (target) {
            target->SetPixel(x, y, c);
        } else {
            ScreenPixels::SetPixel(x, y, c);
        }
    }
};

}  // namespace

void GL::LoadPixelMatrix(float left, float right, float bottom, float top) {
    Loaded() = PixelMatrix{left, right, bottom, top};
}

void GL::Clear(bool, bool clearColor, const Color& backgroundColor, float) {
    // Only colour is acted on, so a call without clearColor changes nothing.
    if (!clearColor) return;
    if (auto target = RenderTexture::active()) {
        target->Fill(backgroundColor);
    } else {
        ScreenPixels::Fill(backgroundColor);
    }
}

void GL::ResetForTests() {
    Loaded().reset();
}

bool Graphics::Blit(const std::shared_ptr<RenderTexture>& source,
                    const std::shared_ptr<RenderTexture>& destination, const Material* material) {
    if (!source || !GLBackend::Ready()) return false;
    const auto& target = destination ? destination : GLBackend::ScreenTarget();
    // A null destination means the screen, which needs the extra finishing step below, taken only
    // after a successful draw.
    if (!GLBackend::Blit(*source, *target, material)) return false;
    if (!destination) GLBackend::FinishScreen();
    return true;
}

void Graphics::DrawTexture(const Rect& screenRect, const Texture2D& texture) {
    const Surface surface{RenderTexture::active()};
    const int w = surface.width();
    const int h = surface.height();
    if (w <= 0 || h <= 0 || screenRect.width <= 0 || screenRect.height <= 0) return;
    // With no matrix loaded, units are pixels with y pointing down: a target 100 high gets bottom
    // 100 and top 0.
    const PixelMatrix m =
        Loaded().value_or(PixelMatrix{0.0f, static_cast<float>(w), static_cast<float>(h), 0.0f});
    const bool yDown = m.top < m.bottom;
    for (int py = 0; py < h; ++py) {
        // Row 0 is the bottom row, and positions are taken at pixel centres. In that 100-high
        // default, row 0 lies at 99.5 and row 99 at 0.5.
        const float v =
            m.bottom + (static_cast<float>(py) + 0.5f) / static_cast<float>(h) * (m.top - m.bottom);
        // The far edge is excluded, so two rectangles that share an edge never both draw the same
        // pixel.
        if (v < screenRect.y || v >= screenRect.yMax()) continue;
        float t = (v - screenRect.y) / screenRect.height;
        // Texture coordinates grow upwards, so t is flipped when y points down: for a rectangle
        // from 0 to 50, row 99 gives 0.01 and becomes 0.99.
        if (yDown) t = 1.0f - t;
        for (int px = 0; px < w; ++px) {
            const float u = m.left + (static_cast<float>(px) + 0.5f) / static_cast<float>(w) *
                                         (m.right - m.left);
            if (u < screenRect.x || u >= screenRect.xMax()) continue;
            const float s = (u - screenRect.x) / screenRect.width;
            surface.Set(px, py, texture.SampleUploaded(s, t));
        }
    }
}

}  // namespace engine
