/*
 * Packs glyph pictures left to right into rows and stacks the rows down a square page, opening a
 * new page when the current one is full. The pen, row top and row height describe only the newest
 * page, so earlier pages get no more glyphs. Add writes pixels and marks the page dirty, and Apply
 * must run afterwards to pass the dirty pages on.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kGap = 1;
}

GlyphAtlas::GlyphAtlas(int pageSize) : m_pageSize(std::clamp(pageSize, 16, Texture2D::kMaxSize)) {}

void GlyphAtlas::NewPage() {
    auto page = std::make_shared<Texture2D>(m_pageSize, m_pageSize, TextureFormat::RGBA32, false);
    page->filterMode = FilterMode::Bilinear;
    page->wrapMode = TextureWrapMode::Clamp;
    // White everywhere, so bilinear sampling at a glyph's edge fades its alpha, not its colour.
    std::vector<uint8_t> white(static_cast<size_t>(m_pageSize) * m_pageSize * 4, 255);
    // Every fourth byte from index 3 is alpha. It must start at zero because Add skips pixels
    // without coverage.
    for (size_t i = 3; i < white.size(); i += 4) white[i] = 0;
    page->LoadRawTextureData(white);
    m_pages.push_back(std::move(page));
    m_dirty.push_back(true);
    m_penX = kGap;
    m_rowTop = kGap;
    m_rowHeight = 0;
}

std::optional<GlyphAtlas::Slot> GlyphAtlas::Add(int width, int height,
                                                std::span<const uint8_t> coverage, int pitch) {
    // The last row needs only width bytes, not a full pitch, so a buffer without trailing padding
    // is accepted.
    if (width <= 0 || height <= 0 || width + 2 * kGap > m_pageSize ||
        height + 2 * kGap > m_pageSize || pitch < width ||
        coverage.size() < static_cast<size_t>(pitch) * static_cast<size_t>(height - 1) +
                              static_cast<size_t>(width)) {
        return std::nullopt;
    }
    if (m_pages.empty()) NewPage();
    if (m_penX + width + kGap > m_pageSize) {  // next row
        m_rowTop += m_rowHeight;
        m_penX = kGap;
        m_rowHeight = 0;
    }
    if (m_rowTop + height + kGap > m_pageSize) NewPage();

    Texture2D& page = *m_pages.back();
    const int x0 = m_penX;
    // The first 10 x 12 picture on a 512 page has top 1, fills texture rows 510 down to 499, and
    // gets the rectangle (1, 499, 10, 12).
    const int top = m_rowTop;  // from the page's top
    for (int row = 0; row < height; ++row) {
        const int y = m_pageSize - 1 - (top + row);  // texture rows run from the bottom
        for (int col = 0; col < width; ++col) {
            const uint8_t a = coverage[static_cast<size_t>(row) * pitch + col];
            if (a) page.SetPixel(x0 + col, y, Color{1.0f, 1.0f, 1.0f, a / 255.0f});
        }
    }
    m_dirty.back() = true;

    Slot slot{m_pages.back(),
              Rect(static_cast<float>(x0), static_cast<float>(m_pageSize - top - height),
                   static_cast<float>(width), static_cast<float>(height))};
    m_penX += width + kGap;
    m_rowHeight = std::max(m_rowHeight, height + kGap);
    return slot;
}

void GlyphAtlas::Apply() {
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (!m_dirty[i]) continue;
        m_pages[i]->Apply(false);
        m_dirty[i] = false;
    }
}

}  // namespace engine
