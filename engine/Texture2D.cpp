/*
 * Stores pixels as raw bytes in the texture's format and converts to and from Color through Decode
 * and Encode. Edits change m_data only; Apply copies it to m_uploaded, which the uploaded-pixel
 * reads use. All addressing goes bottom row first, so the PNG reader and writer flip rows.
 * Replacing the pixels with a new size has to keep m_data's length equal to width x height x bytes
 * per pixel, because Offset does no bounds check.
 */
#include "engine/Texture2D.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

void CheckSize(int width, int height) {
    if (width < 1 || height < 1 || width > Texture2D::kMaxSize || height > Texture2D::kMaxSize) {
        throw std::invalid_argument("Texture2D: size " + std::to_string(width) + "x" +
                                    std::to_string(height) + " is outside 1.." +
                                    std::to_string(Texture2D::kMaxSize));
    }
}

uint8_t ToByte(float v) {
    if (!(v > 0.0f)) return 0;  // NaN reads as 0
    if (v >= 1.0f) return 255;
    return static_cast<uint8_t>(std::lround(v * 255.0f));
}

float FromByte(uint8_t b) {
    return static_cast<float>(b) / 255.0f;
}

// Maps any index into 0..size-1. With size 4, index -1 becomes 3 under Repeat and 0 under Clamp;
// index 5 becomes 1 and 3.
int Wrap(int i, int size, TextureWrapMode mode) {
    if (i >= 0 && i < size) return i;
    if (mode == TextureWrapMode::Clamp) return std::clamp(i, 0, size - 1);
    int m = i % size;
    // The % operator keeps the sign of i (-1 % 4 is -1), so a negative remainder is moved up by
    // one size.
    return m < 0 ? m + size : m;
}

}  // namespace

int BytesPerPixel(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGB24:
            return 3;
        case TextureFormat::RGBA32:
        case TextureFormat::ARGB32:
            return 4;
        case TextureFormat::RGBAFloat:
            return 16;
    }
    return 4;
}

// Sends each 8-bit channel through the same byte conversion as Encode and Decode, so the result
// equals what a SetPixel and GetPixel pair would return: 0.5 comes back as 128/255, about 0.502.
Color Quantize(const Color& c, TextureFormat format) {
    switch (format) {
        case TextureFormat::RGB24:
            return {FromByte(ToByte(c.r)), FromByte(ToByte(c.g)), FromByte(ToByte(c.b)), 1.0f};
        case TextureFormat::RGBA32:
        case TextureFormat::ARGB32:
            return {FromByte(ToByte(c.r)), FromByte(ToByte(c.g)), FromByte(ToByte(c.b)),
                    FromByte(ToByte(c.a))};
        case TextureFormat::RGBAFloat:
            return c;
    }
    return c;
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : m_width(width), m_height(height), m_format(format), m_mipChain(mipChain) {
    // Runs before the allocation, so a negative or huge size throws instead of reaching the
    // multiplication.
    CheckSize(width, height);
    m_data.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * BytesPerPixel(format),
                  0);
    // Gives the uploaded copy its full size at once, so a new texture samples as zeros before any
    // Apply. The apply count stays 0.
    m_uploaded = m_data;
}

// Byte position of an in-range pixel: with width 4 in RGB24, (1, 2) is (2 * 4 + 1) * 3 = 27. The
// product is formed in size_t because the largest RGBAFloat texture takes 2^32 bytes, too many for
// an int.
size_t Texture2D::Offset(int x, int y) const {
    return (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) *
           BytesPerPixel(m_format);
}

int Texture2D::WrapX(int x) const {
    return Wrap(x, m_width, wrapMode);
}
int Texture2D::WrapY(int y) const {
    return Wrap(y, m_height, wrapMode);
}

// Must mirror the channel order in Encode; a format added to one needs the same layout in the
// other.
Color Texture2D::Decode(const uint8_t* p) const {
    switch (m_format) {
        case TextureFormat::RGB24:
            return {FromByte(p[0]), FromByte(p[1]), FromByte(p[2]), 1.0f};
        case TextureFormat::RGBA32:
            return {FromByte(p[0]), FromByte(p[1]), FromByte(p[2]), FromByte(p[3])};
        case TextureFormat::ARGB32:
            return {FromByte(p[1]), FromByte(p[2]), FromByte(p[3]), FromByte(p[0])};
        case TextureFormat::RGBAFloat: {
            float f[4];
            // Copied with memcpy because the byte buffer cannot portably be read through a float
            // pointer.
            std::memcpy(f, p, sizeof f);
            return {f[0], f[1], f[2], f[3]};
        }
    }
    return {};
}

void Texture2D::Encode(uint8_t* p, const Color& c) const {
    switch (m_format) {
        case TextureFormat::RGB24:
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            return;
        case TextureFormat::RGBA32:
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            p[3] = ToByte(c.a);
            return;
        case TextureFormat::ARGB32:
            p[0] = ToByte(c.a);
            p[1] = ToByte(c.r);
            p[2] = ToByte(c.g);
            p[3] = ToByte(c.b);
            return;
        case TextureFormat::RGBAFloat: {
            const float f[4] = {c.r, c.g, c.b, c.a};
            std::memcpy(p, f, sizeof f);
            return;
        }
    }
}

// Both coordinates are wrapped first, so any int is a valid argument.
Color Texture2D::GetPixel(int x, int y) const {
    return Decode(m_data.data() + Offset(WrapX(x), WrapY(y)));
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    // Writes do not wrap as reads do: with Repeat, GetPixel(-1, 0) reads the last column while
    // SetPixel(-1, 0) does nothing.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    Encode(m_data.data() + Offset(x, y), color);
}

// Shared by the readable and uploaded samplers; data must have the layout of the current size and
// format, since Offset uses those.
Color Texture2D::Sample(const std::vector<uint8_t>& data, float u, float v, bool bilinear) const {
    const float fx = u * static_cast<float>(m_width);
    const float fy = v * static_cast<float>(m_height);
    auto at = [&](int x, int y) { return Decode(data.data() + Offset(WrapX(x), WrapY(y))); };
    // Floor rather than a plain cast, which would round -0.5 to texel 0 instead of -1 and break
    // tiling below zero.
    if (!bilinear) return at(static_cast<int>(std::floor(fx)), static_cast<int>(std::floor(fy)));
    // Texel centres lie at half coordinates, so half a texel is taken off to find the left and
    // lower neighbours. With width 4, u = 0.25 gives fx 1 and sx 0.5: texels 0 and 1 weigh half
    // each.
    const float sx = fx - 0.5f;
    const float sy = fy - 0.5f;
    // At u = 0 this is -1 with a weight of 0.5: Repeat blends the last column with the first,
    // Clamp reads the edge column twice.
    const int x0 = static_cast<int>(std::floor(sx));
    const int y0 = static_cast<int>(std::floor(sy));
    const float tx = sx - static_cast<float>(x0);
    const float ty = sy - static_cast<float>(y0);
    const Color bottom = Color::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), tx);
    const Color top = Color::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Always bilinear, whatever filterMode says; only SampleUploaded follows that field.
    return Sample(m_data, u, v, true);
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    out.reserve(static_cast<size_t>(m_width) * static_cast<size_t>(m_height));
    const int bpp = BytesPerPixel(m_format);
    for (size_t i = 0; i < m_data.size(); i += bpp) out.push_back(Decode(m_data.data() + i));
    return out;
}

void Texture2D::SetPixels(std::span<const Color> colors) {
    // Checked before the first write, so a wrong count leaves the pixels untouched.
    if (colors.size() != static_cast<size_t>(m_width) * static_cast<size_t>(m_height)) {
        throw std::invalid_argument("Texture2D::SetPixels: " + std::to_string(colors.size()) +
                                    " colours for " + std::to_string(m_width) + "x" +
                                    std::to_string(m_height) + " pixels");
    }
    const int bpp = BytesPerPixel(m_format);
    for (size_t i = 0; i < colors.size(); ++i) Encode(m_data.data() + i * bpp, colors[i]);
}

void Texture2D::LoadRawTextureData(std::span<const uint8_t> data) {
    // An exact match keeps the buffer length that Offset relies on. The bytes are taken as they
    // are, already in the format's channel order.
    if (data.size() != m_data.size()) {
        throw std::invalid_argument(
            "Texture2D::LoadRawTextureData: " + std::to_string(data.size()) +
            " bytes, the texture holds " + std::to_string(m_data.size()));
    }
    m_data.assign(data.begin(), data.end());
}

void Texture2D::Resize(int width, int height) {
    // Throws before any member changes, so a refused size leaves the texture as it was.
    CheckSize(width, height);
    m_width = width;
    m_height = height;
    m_data.assign(
        static_cast<size_t>(width) * static_cast<size_t>(height) * BytesPerPixel(m_format), 0);
}

// Both flags are ignored: the readable copy remains readable. The counter changes on each call,
// which lets a holder of a derived copy notice that the pixels were applied again.
void Texture2D::Apply(bool, bool) {
    m_uploaded = m_data;
    ++m_applyCount;
}

Color Texture2D::GetUploadedPixel(int x, int y) const {
    // A resize without Apply leaves the uploaded copy at its old size: read it as transparent.
    if (m_uploaded.size() != m_data.size()) return Color::Clear();
    return Decode(m_uploaded.data() + Offset(WrapX(x), WrapY(y)));
}

Color Texture2D::SampleUploaded(float u, float v) const {
    if (m_uploaded.size() != m_data.size()) return Color::Clear();
    return Sample(m_uploaded, u, v, filterMode != FilterMode::Point);
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY, bool) {
    // NaN would pass through the clamps below, and converting it to an integer is undefined.
    if (!std::isfinite(source.x) || !std::isfinite(source.y) || !std::isfinite(source.width) ||
        !std::isfinite(source.height)) {
        return;
    }
    auto target = RenderTexture::active();
    const int surfaceW = target ? target->width() : ScreenPixels::width();
    const int surfaceH = target ? target->height() : ScreenPixels::height();
    // Work in 64 bits: the rectangle may be far larger than either surface.
    const int64_t sx = static_cast<int64_t>(std::floor(std::clamp<double>(source.x, -1e12, 1e12)));
    const int64_t sy = static_cast<int64_t>(std::floor(std::clamp<double>(source.y, -1e12, 1e12)));
    // A negative width or height becomes 0 and copies nothing; a fraction is cut off, so 10.7
    // copies 10 columns.
    const int64_t w = static_cast<int64_t>(std::clamp<double>(source.width, 0, 1e12));
    const int64_t h = static_cast<int64_t>(std::clamp<double>(source.height, 0, 1e12));
    // Offsets i, j into the rectangle that land inside both the surface and this texture.
    const int64_t i0 = std::max<int64_t>({0, -sx, -static_cast<int64_t>(destX)});
    const int64_t j0 = std::max<int64_t>({0, -sy, -static_cast<int64_t>(destY)});
    // Example: source x -2, width 10, destX 3, surface 100 wide, texture 8 wide. i0 is max(0, 2,
    // -3) = 2 and i1 is min(10, 102, 5) = 5, so surface columns 0..2 land in texture columns 5..7.
    const int64_t i1 = std::min<int64_t>({w, surfaceW - sx, m_width - static_cast<int64_t>(destX)});
    const int64_t j1 =
        std::min<int64_t>({h, surfaceH - sy, m_height - static_cast<int64_t>(destY)});
    // When the rectangle misses either area, the end is not above the start and the loops do not
    // run. The clipped ranges also make the casts to int below fit.
    for (int64_t j = j0; j < j1; ++j) {
        for (int64_t i = i0; i < i1; ++i) {
            const int rx = static_cast<int>(sx + i);
            const int ry = static_cast<int>(sy + j);
            SetPixel(static_cast<int>(destX + i), static_cast<int>(destY + j),
                     target ? target->GetPixel(rx, ry) : ScreenPixels::GetPixel(rx, ry));
        }
    }
}

// Reads through GetPixel, so ARGB32 comes out in RGBA order and RGBAFloat is clamped to 0..1 and
// rounded to 8 bits.
std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    const bool alpha = m_format != TextureFormat::RGB24;
    const int channels = alpha ? 4 : 3;
    // PNG rows run from the top; the texture's from the bottom.
    std::vector<uint8_t> rows(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) *
                              channels);
    for (int y = 0; y < m_height; ++y) {
        // With height 3, texture row 0 goes to PNG row 2.
        uint8_t* row = rows.data() + static_cast<size_t>(m_height - 1 - y) * m_width * channels;
        for (int x = 0; x < m_width; ++x) {
            const Color c = GetPixel(x, y);
            row[x * channels + 0] = ToByte(c.r);
            row[x * channels + 1] = ToByte(c.g);
            row[x * channels + 2] = ToByte(c.b);
            if (alpha) row[x * channels + 3] = ToByte(c.a);
        }
    }
    png_image image;
    // libpng's simplified API expects a zeroed structure with the version set before its first
    // call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(m_width);
    image.height = static_cast<png_uint_32>(m_height);
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With a null buffer this call only reports the size needed; the second call writes. A row
    // stride of 0 means tightly packed rows.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rows.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rows.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    // Cut to the number of bytes actually written.
    out.resize(size);
    return out;
}

// Decodes into a local buffer first; members change only after the last step that can fail by
// returning false.
bool Texture2D::LoadImage(std::span<const uint8_t> data) {
    if (data.empty()) return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
        png_image_free(&image);
        return false;
    }
    // Checked from the header, before memory for the pixels is allocated.
    if (image.width < 1 || image.height < 1 || image.width > static_cast<png_uint_32>(kMaxSize) ||
        image.height > static_cast<png_uint_32>(kMaxSize)) {
        png_image_free(&image);
        return false;
    }
    // Has to be read before the next line sets the output format, which itself includes the alpha
    // flag.
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    const int w = static_cast<int>(image.width);
    const int h = static_cast<int>(image.height);
    m_format = alpha ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    m_width = w;
    m_height = h;
    m_data.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * BytesPerPixel(m_format), 0);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = rgba.data() + static_cast<size_t>(h - 1 - y) * w * 4;
        for (int x = 0; x < w; ++x) {
            uint8_t* p = m_data.data() + Offset(x, y);
            // Both target formats begin with R, G, B, so copying 3 bytes drops the alpha for RGB24
            // and 4 keep it for RGBA32.
            std::memcpy(p, row + x * 4, static_cast<size_t>(BytesPerPixel(m_format)));
        }
    }
    // The uploaded copy still has the old image until this call.
    Apply();
    return true;
}

}  // namespace engine
