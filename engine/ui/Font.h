#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <utility>

#include "engine/Result.h"
#include "engine/ui/FontGlyph.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {

// A TrueType font rasterised with FreeType. Glyphs are rasterised on first use at the pixel size
// asked for (clamped to [1, kMaxPixelSize]) into the font's glyph atlas and kept there for the
// font's life. Main thread only.
class Font {
  public:
    static constexpr int kMaxPixelSize = 256;
    // The UI's font, below the content root.
    static constexpr const char* kDefaultFontPath = "Fonts/DejaVuSans.ttf";

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Opens a font file; why not when it is missing or not a font.
    static Result<std::shared_ptr<Font>> Load(const std::filesystem::path& file);
    // The font at kDefaultFontPath below ApplicationPaths::contentRoot(), opened on first use.
    // nullptr (logged once) when it cannot be opened; text then draws nothing.
    static std::shared_ptr<Font> Default();
    // Forgets the default font (it is opened again on next use). Test fixtures call it.
    static void ResetDefault();

    FontMetrics Metrics(int pixelSize) const;
    // The glyph of a code point (the font's missing-glyph box when it has none).
    const FontGlyph& Glyph(char32_t codePoint, int pixelSize);
    // The pixel size at which the font's ascender-to-descender height is `height` pixels.
    int PixelSizeForHeight(float height) const;

    GlyphAtlas& atlas() { return m_atlas; }
    // Uploads the atlas pages that new glyphs went to.
    void ApplyAtlas() { m_atlas.Apply(); }

  private:
    struct Face;
    explicit Font(std::unique_ptr<Face> face);
    static int ClampSize(int pixelSize);

    std::unique_ptr<Face> m_face;
    GlyphAtlas m_atlas;
    std::map<std::pair<int, char32_t>, FontGlyph> m_glyphs;
};

}  // namespace engine
