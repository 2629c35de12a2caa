/*
 * Opens a font with FreeType and serves metrics and glyph pictures at a requested pixel size. One
 * FreeType face is shared by all sizes, so Metrics and Glyph set the size before they read from
 * it. Rasterised glyphs go into the atlas and a map, and later requests are answered from the map.
 * The default font is opened at most once until it is reset.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/ApplicationPaths.h"
#include "engine/Log.h"

namespace engine {

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int currentSize = 0;
    // The face belongs to the library, so it is released first. Either may still be null when
    // loading stopped halfway.
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    void SetSize(int pixelSize) {
        // The initial 0 is below the smallest clamped size, so the first call does set the face.
        if (currentSize == pixelSize) return;
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
        currentSize = pixelSize;
    }
};

namespace {
struct DefaultFont {
    std::shared_ptr<Font> font;
    bool tried = false;
};
DefaultFont& Defaults() {
    static DefaultFont state;
    return state;
}
float FromFixed(FT_Pos v) {
    // FreeType gives these distances in 64ths of a pixel: 96 is 1.5 pixels.
    return static_cast<float>(v) / 64.0f;
}
}  // namespace

Font::Font(std::unique_ptr<Face> face) : m_face(std::move(face)) {}
Font::~Font() = default;

Result<std::shared_ptr<Font>> Font::Load(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return Fail("no font file at " + file.string(), ErrorKind::NotFound);
    // Owned from here on, so the early returns below release whatever FreeType had opened.
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0) return Fail("FreeType could not start");
    if (FT_New_Face(face->library, file.c_str(), 0, &face->face) != 0)
        return Fail(file.string() + " is not a font FreeType reads", ErrorKind::Malformed);
    if (!FT_IS_SCALABLE(face->face))
        return Fail(file.string() + " is not a scalable font", ErrorKind::Malformed);
    // The constructor is private, which std::make_shared could not call.
    return std::shared_ptr<Font>(new Font(std::move(face)));
}

std::shared_ptr<Font> Font::Default() {
    auto& d = Defaults();
    if (d.tried) return d.font;
    // Set before loading, so a font that fails to open is neither tried nor logged again for the
    // labels that follow.
    d.tried = true;
    const auto root = ApplicationPaths::contentRoot();
    auto font = Load(root.path / kDefaultFontPath);
    if (!font) {
        Log::Error("UI text: the font cannot be opened (" + font.why() +
                   "); labels draw no text. The content root comes from " + root.from + ".");
        return nullptr;
    }
    d.font = *font;
    return d.font;
}

void Font::ResetDefault() {
    Defaults() = DefaultFont{};
}

int Font::ClampSize(int pixelSize) {
    return std::clamp(pixelSize, 1, kMaxPixelSize);
}

FontMetrics Font::Metrics(int pixelSize) const {
    m_face->SetSize(ClampSize(pixelSize));
    const auto& m = m_face->face->size->metrics;
    return {FromFixed(m.ascender), FromFixed(m.descender), FromFixed(m.height)};
}

int Font::PixelSizeForHeight(float height) const {
    const FT_Face f = m_face->face;
    const float em = static_cast<float>(f->units_per_EM);
    // The descender is negative, so the subtraction adds the two parts. With an em of 1000, a span
    // of 1250 and a height of 20, the size is 16; rounding down keeps the text from outgrowing the
    // height.
    const float span = static_cast<float>(f->ascender - f->descender);
    if (!(span > 0) || !(em > 0) || !(height > 0)) return 1;
    return ClampSize(static_cast<int>(std::floor(height * em / span)));
}

const FontGlyph& Font::Glyph(char32_t codePoint, int pixelSize) {
    pixelSize = ClampSize(pixelSize);
    const auto key = std::make_pair(pixelSize, codePoint);
    // The returned reference stays good while more glyphs are added, because std::map does not
    // move its entries.
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return it->second;

    FontGlyph glyph;
    m_face->SetSize(pixelSize);
    const FT_Face f = m_face->face;
    // Gives index 0 for a code point the font lacks, which is the font's missing-glyph picture.
    const FT_UInt index = FT_Get_Char_Index(f, static_cast<FT_ULong>(codePoint));
    if (FT_Load_Glyph(f, index, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot g = f->glyph;
        glyph.advance = FromFixed(g->advance.x);
        glyph.bearing = {static_cast<float>(g->bitmap_left), static_cast<float>(g->bitmap_top)};
        const FT_Bitmap& b = g->bitmap;
        const int w = static_cast<int>(b.width), h = static_cast<int>(b.rows);
        if (w > 0 && h > 0 && b.pixel_mode == FT_PIXEL_MODE_GRAY && b.pitch > 0) {
            // Rows may be padded, so the data spans pitch times height bytes rather than width
            // times height.
            std::span<const uint8_t> data(b.buffer, static_cast<size_t>(b.pitch) * h);
            if (auto slot = m_atlas.Add(w, h, data, b.pitch)) {
                glyph.page = slot->page;
                glyph.pixels = slot->pixels;
            }
        }
    }
    // Stored even when loading or the atlas failed, so the attempt is not repeated; such a glyph
    // has no page and draws nothing, though it keeps any advance already read.
    return m_glyphs.emplace(key, glyph).first->second;
}

}  // namespace engine
