#include "engine/render/RenderTexture.h"

#include <stdexcept>
#include <string>

#include "engine/ui/Screen.h"

namespace engine {

namespace {

std::shared_ptr<RenderTexture>& ActiveTarget() {
    static std::shared_ptr<RenderTexture> target;
    return target;
}

struct ScreenBuffer {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;
};

// The buffer at the current screen size; a new size starts from transparent black.
ScreenBuffer& Buffer() {
    static ScreenBuffer buffer;
    const int w = Screen::width() > 0 ? Screen::width() : 0;
    const int h = Screen::height() > 0 ? Screen::height() : 0;
    if (buffer.width != w || buffer.height != h) {
        buffer.width = w;
        buffer.height = h;
        buffer.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), Color::Clear());
    }
    return buffer;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, TextureFormat format)
    : m_width(width), m_height(height), m_depth(depth), m_format(format) {
    if (width < 1 || height < 1 || width > Texture2D::kMaxSize || height > Texture2D::kMaxSize) {
        throw std::invalid_argument("RenderTexture: size " + std::to_string(width) + "x" +
                                    std::to_string(height) + " is outside 1.." +
                                    std::to_string(Texture2D::kMaxSize));
    }
    m_pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color::Clear());
}

Color RenderTexture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color::Clear();
    return m_pixels[static_cast<size_t>(y) * m_width + x];
}

void RenderTexture::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    m_pixels[static_cast<size_t>(y) * m_width + x] = Quantize(color, m_format);
}

void RenderTexture::Fill(const Color& color) {
    m_pixels.assign(m_pixels.size(), Quantize(color, m_format));
}

std::shared_ptr<RenderTexture> RenderTexture::active() {
    return ActiveTarget();
}
void RenderTexture::SetActive(std::shared_ptr<RenderTexture> target) {
    ActiveTarget() = std::move(target);
}
void RenderTexture::ResetForTests() {
    ActiveTarget().reset();
}

int ScreenPixels::width() {
    return Buffer().width;
}
int ScreenPixels::height() {
    return Buffer().height;
}

Color ScreenPixels::GetPixel(int x, int y) {
    auto& b = Buffer();
    if (x < 0 || y < 0 || x >= b.width || y >= b.height) return Color::Clear();
    return b.pixels[static_cast<size_t>(y) * b.width + x];
}

void ScreenPixels::SetPixel(int x, int y, const Color& color) {
    auto& b = Buffer();
    if (x < 0 || y < 0 || x >= b.width || y >= b.height) return;
    b.pixels[static_cast<size_t>(y) * b.width + x] = Quantize(color, TextureFormat::RGBA32);
}

void ScreenPixels::Fill(const Color& color) {
    auto& b = Buffer();
    b.pixels.assign(b.pixels.size(), Quantize(color, TextureFormat::RGBA32));
}

void ScreenPixels::Reset() {
    Fill(Color::Clear());
}

}  // namespace engine
