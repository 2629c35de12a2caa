/*
 * Keeps the in-memory pixels of render textures and of the screen, and brings back what the GPU
 * drew only when a read or write needs it. A render texture carries two flags: one makes the next
 * pixel access download the GPU copy, the other tells the back end that memory changed. The screen
 * buffer works alike through a pending fetch callback. The active target, the pool of temporaries,
 * the download callback and the screen buffer are function-local statics, one of each for the
 * process.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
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
    ScreenPixels::Fetch pendingFetch = nullptr;
};

RenderTexture::Download& TheDownload() {
    static RenderTexture::Download download = nullptr;
    return download;
}

// Only unused textures sit in the list; those handed out are merely counted, and their holders
// keep them alive.
struct TemporaryPool {
    std::vector<std::shared_ptr<RenderTexture>> free;
    int inUse = 0;
};

TemporaryPool& Temporaries() {
    static TemporaryPool pool;
    return pool;
}

// The buffer at the current screen size; a new size starts from transparent black.
ScreenBuffer& SizedBuffer() {
    static ScreenBuffer buffer;
    // A negative size counts as 0, which leaves an empty pixel list.
    const int w = Screen::width() > 0 ? Screen::width() : 0;
    const int h = Screen::height() > 0 ? Screen::height() : 0;
    // Both sides are compared, not the pixel count: going from 800x600 to 600x800 keeps 480000
    // pixels but changes the row length, which would scramble the old picture.
    if (buffer.width != w || buffer.height != h) {
        buffer.width = w;
        buffer.height = h;
        buffer.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), Color::Clear());
        // A frame marked before the resize is dropped unread, since its fetch would now be called
        // with the new size.
        buffer.pendingFetch = nullptr;
    }
    return buffer;
}

// The same, with a drawn frame fetched.
ScreenBuffer& Buffer() {
    ScreenBuffer& buffer = SizedBuffer();
    if (auto fetch = buffer.pendingFetch) {
        // Cleared before the call, so one mark leads to one fetch and a read made inside the
        // callback does not start it again.
        buffer.pendingFetch = nullptr;
        fetch(buffer.pixels, buffer.width, buffer.height);
    }
    return buffer;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, TextureFormat format)
    : m_width(width), m_height(height), m_depth(depth), m_format(format) {
    // Checked before allocating: a negative side cast to size_t would turn into a huge count.
    if (width < 1 || height < 1 || width > Texture2D::kMaxSize || height > Texture2D::kMaxSize) {
        throw std::invalid_argument("RenderTexture: size " + std::to_string(width) + "x" +
                                    std::to_string(height) + " is outside 1.." +
                                    std::to_string(Texture2D::kMaxSize));
    }
    m_pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color::Clear());
}

// Depth is passed before format here, the reverse of the descriptor's own constructor.
RenderTexture::RenderTexture(const RenderTextureDescriptor& d)
    : RenderTexture(d.width, d.height, d.depthBufferBits, d.colorFormat) {}

RenderTexture::~RenderTexture() = default;

void RenderTexture::Fetch() const {
    if (!m_gpuNewer) return;
    m_gpuNewer = false;
    if (auto download = TheDownload()) download(*this, m_pixels);
}

bool RenderTexture::TakeCpuChanges() const {
    const bool changed = m_cpuChanged;
    m_cpuChanged = false;
    return changed;
}

void RenderTexture::SetDownload(Download download) {
    TheDownload() = download;
}

Color RenderTexture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color::Clear();
    Fetch();
    // Rows are stored one after another: in a texture 4 wide, x 1 and y 2 give index 9.
    return m_pixels[static_cast<size_t>(y) * m_width + x];
}

void RenderTexture::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    // Downloading first keeps the rest of a GPU-drawn picture, and stops a later fetch from
    // overwriting this pixel.
    Fetch();
    m_pixels[static_cast<size_t>(y) * m_width + x] = Quantize(color, m_format);
    m_cpuChanged = true;
}

void RenderTexture::Fill(const Color& color) {
    // Every pixel is replaced, so a GPU picture not yet downloaded is dropped instead of fetched.
    m_gpuNewer = false;
    m_pixels.assign(m_pixels.size(), Quantize(color, m_format));
    m_cpuChanged = true;
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(const RenderTextureDescriptor& d) {
    auto& pool = Temporaries();
    ++pool.inUse;
    for (auto it = pool.free.begin(); it != pool.free.end(); ++it) {
        // Size, depth bits and format must all match: a free 256x256 texture with 24 depth bits
        // does not serve a request with 0. A reused texture keeps its old pixels and filterMode.
        if ((*it)->descriptor() == d) {
            auto texture = std::move(*it);
            pool.free.erase(it);
            return texture;
        }
    }
    return std::make_shared<RenderTexture>(d);
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return;
    auto& pool = Temporaries();
    // Given back twice: already free, and must not be handed out twice.
    if (std::find(pool.free.begin(), pool.free.end(), texture) != pool.free.end()) return;
    // ResetForTests zeroes the count while earlier temporaries may still be held, so their return
    // must not take it below 0.
    if (pool.inUse > 0) --pool.inUse;
    // A few free textures are kept for the next frame; more are dropped.
    if (pool.free.size() < 16) pool.free.push_back(texture);
}

int RenderTexture::temporariesInUse() {
    return Temporaries().inUse;
}

std::shared_ptr<RenderTexture> RenderTexture::active() {
    return ActiveTarget();
}
void RenderTexture::SetActive(std::shared_ptr<RenderTexture> target) {
    ActiveTarget() = std::move(target);
}
void RenderTexture::ResetForTests() {
    ActiveTarget().reset();
    Temporaries() = TemporaryPool{};
}

// Asking for the size may resize the buffer but leaves a pending frame unfetched.
int ScreenPixels::width() {
    return SizedBuffer().width;
}
int ScreenPixels::height() {
    return SizedBuffer().height;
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
    // Buffer runs a pending fetch now, so that it cannot land on top of the fill at the next read.
    auto& b = Buffer();
    b.pixels.assign(b.pixels.size(), Quantize(color, TextureFormat::RGBA32));
}

std::vector<uint8_t> ScreenPixels::EncodeToPNG() {
    const auto& b = Buffer();
    if (b.width <= 0 || b.height <= 0) return {};
    Texture2D picture(b.width, b.height, TextureFormat::RGBA32, false);
    picture.SetPixels(b.pixels);
    return picture.EncodeToPNG();
}

// Replaces an earlier unread mark: of several frames drawn between two reads, only the last is
// fetched.
void ScreenPixels::MarkDrawn(Fetch fetch) {
    SizedBuffer().pendingFetch = fetch;
}

void ScreenPixels::Reset() {
    Buffer().pendingFetch = nullptr;
    Fill(Color::Clear());
}

}  // namespace engine
