#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/EngineObject.h"
#include "engine/Vector.h"
#include "engine/render/GpuResource.h"
#include "engine/ui/Rect.h"

namespace engine {

class TypeRegistry;

// How a texture stores its pixels. 8-bit formats keep each channel as round(clamp01(v) x 255);
// RGB24 keeps no alpha (it reads as 1). RGBAFloat keeps the floats as they are.
enum class TextureFormat { RGB24, RGBA32, ARGB32, RGBAFloat };

// How the GPU samples a texture when it draws it.
enum class FilterMode { Point, Bilinear, Trilinear };

// What a pixel coordinate outside the texture reads: Repeat tiles the texture, Clamp repeats its
// edge pixels.
enum class TextureWrapMode { Repeat, Clamp };

// Bytes per pixel of a format's raw data.
int BytesPerPixel(TextureFormat format);
// The colour as a texture of the format stores it (8-bit rounding, RGB24 alpha 1).
Color Quantize(const Color& color, TextureFormat format);

// A texture with per-pixel access. Pixel coordinates start at the bottom-left corner; pixel
// arrays run row by row from the bottom row. The texture keeps two copies of its pixels: the
// readable one that GetPixel/SetPixel work on, and the uploaded one that drawing samples; Apply
// copies the first into the second. Main thread only.
class Texture2D : public EngineObject {
  public:
    // Largest width or height accepted (also for decoded images).
    static constexpr int kMaxSize = 16384;

    // A texture of width x height pixels, all 0 (transparent black; black for RGB24). Throws
    // std::invalid_argument for a size below 1 or above kMaxSize.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
              bool mipChain = true);

    int width() const { return m_width; }
    int height() const { return m_height; }
    TextureFormat format() const { return m_format; }
    bool mipChain() const { return m_mipChain; }
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    // The pixel at (x, y); coordinates outside the texture read as the wrap mode gives them.
    Color GetPixel(int x, int y) const;
    // Sets one pixel, stored as the format keeps it. Coordinates outside the texture are ignored.
    void SetPixel(int x, int y, const Color& color);
    // Bilinear sample of the readable pixels at normalised coordinates (0..1 across the texture,
    // texel centres at (i + 0.5) / size), wrapped by the wrap mode.
    Color GetPixelBilinear(float u, float v) const;
    std::vector<Color> GetPixels() const;
    // Sets every pixel; throws std::invalid_argument unless there are width x height colours.
    void SetPixels(std::span<const Color> colors);

    // The pixels in the format's own bytes (RGBAFloat: four native floats per pixel).
    const std::vector<uint8_t>& GetRawTextureData() const { return m_data; }
    // Throws std::invalid_argument unless the size is width x height x BytesPerPixel.
    void LoadRawTextureData(std::span<const uint8_t> data);

    // New size (format kept), every pixel 0. Throws std::invalid_argument like the constructor.
    void Resize(int width, int height);

    // Copies the readable pixels into the uploaded copy. `updateMipmaps` is accepted for
    // completeness: the model keeps no mip levels.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    int ApplyCount() const { return m_applyCount; }
    // The uploaded copy in the format's own bytes, and the GPU copy the GL back end makes of it
    // (owned by the texture, made again after each Apply).
    const std::vector<uint8_t>& uploadedData() const { return m_uploaded; }
    std::unique_ptr<GpuResource>& gpu() const { return m_gpu.resource; }
    // The pixel at (x, y) of the uploaded copy, wrapped by the wrap mode.
    Color GetUploadedPixel(int x, int y) const;
    // A GPU sample of the uploaded copy at normalised coordinates with the texture's filter mode
    // (Trilinear samples like Bilinear: there are no mip levels to blend).
    Color SampleUploaded(float u, float v) const;

    // Copies pixels of the active render target (the screen when none is active) from the source
    // rectangle (lower-left corner and size, in the target's pixels) to this texture with the
    // rectangle's corner at (destX, destY). Only the part inside both the target and this texture
    // is copied. `recalculateMipMaps` is accepted for completeness.
    void ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps = true);

    // PNG bytes of the readable pixels (RGB24 as 8-bit RGB, the others as 8-bit RGBA). Empty on
    // failure.
    std::vector<uint8_t> EncodeToPNG() const;
    // Replaces size and pixels with a PNG image (format RGBA32 when the image has alpha, RGB24
    // otherwise) and applies it. Returns false, the texture unchanged, for data that is not a
    // PNG image or an image larger than kMaxSize.
    bool LoadImage(std::span<const uint8_t> data);

  private:
    Color Decode(const uint8_t* p) const;
    void Encode(uint8_t* p, const Color& c) const;
    size_t Offset(int x, int y) const;
    int WrapX(int x) const;
    int WrapY(int y) const;
    Color Sample(const std::vector<uint8_t>& data, float u, float v, bool bilinear) const;

    int m_width;
    int m_height;
    TextureFormat m_format;
    bool m_mipChain;
    std::vector<uint8_t> m_data;
    std::vector<uint8_t> m_uploaded;
    int m_applyCount = 0;
    mutable GpuSlot m_gpu;
};

// Registers Texture2D, RenderTexture and Sprite.
void RegisterTextureTypes(TypeRegistry& registry);

}  // namespace engine
