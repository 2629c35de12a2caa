#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/Texture2D.h"
#include "engine/ui/Rect.h"

namespace engine {

// Pages of glyph pictures for the text drawing: RGBA32 textures, white with alpha = coverage,
// filled row by row (a glyph goes on the current row when it fits, else on a new row below, else
// on a new page), with a one-pixel transparent gap around every glyph so bilinear sampling never
// reads a neighbour. Pixels are written into the pages' readable copies; Apply() uploads the
// pages written since the last Apply. Main thread only.
class GlyphAtlas {
  public:
    // Where a picture went: its page and its pixel rectangle there (lower-left corner and size).
    struct Slot {
        std::shared_ptr<Texture2D> page;
        Rect pixels;
    };

    explicit GlyphAtlas(int pageSize = 512);

    // Stores a coverage picture of width x height bytes, rows from the top (as rasterisers give
    // them), `pitch` bytes apart. A picture larger than a page, or an empty one, gets no slot.
    std::optional<Slot> Add(int width, int height, std::span<const uint8_t> coverage, int pitch);
    void Apply();

    int pageSize() const { return m_pageSize; }
    const std::vector<std::shared_ptr<Texture2D>>& pages() const { return m_pages; }

  private:
    void NewPage();

    int m_pageSize;
    std::vector<std::shared_ptr<Texture2D>> m_pages;
    std::vector<bool> m_dirty;
    int m_penX = 0;       // next free column on the current row
    int m_rowTop = 0;     // top of the current row, counted from the page's top
    int m_rowHeight = 0;  // tallest picture on the current row, gap included
};

}  // namespace engine
