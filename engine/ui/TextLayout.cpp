/*
 * Builds the quads that draw plain and rich labels, grouped by the texture they sample. Plain text
 * is decoded, wrapped and aligned here; rich text already has its cells, and only the glyphs are
 * fitted into them. Glyph sizes are worked out in pixels, then divided by the scale to give the
 * label's local units. Before a quad is added, ClipQuad trims it and its texture area to the
 * label, or drops it.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/TextSpriteSet.h"

namespace engine {

namespace {

// UTF-8 to code points; a malformed byte reads as itself.
std::vector<char32_t> Decode(const std::string& s) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        // A sequence cut off by the end of the string falls to the single-byte branch, so nothing
        // is read past the end.
        if (extra > 0 && i + static_cast<size_t>(extra) < s.size()) {
            // The mask keeps the lead byte's payload bits. For C3 A9, extra is 1 and the mask
            // 0x1F, leaving 3; then 3 << 6 | 0x29 gives 0xE9.
            char32_t cp = b & (0x3F >> extra);
            for (int k = 1; k <= extra; ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
            out.push_back(cp);
            i += static_cast<size_t>(extra) + 1;
        } else {
            out.push_back(b);
            ++i;
        }
    }
    return out;
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t';
}

// Finds or adds the mesh for a page, so quads sharing a texture share a mesh. Use the reference at
// once, since adding another page may move the meshes.
VertexHelper& PartFor(TextMesh& mesh, const std::shared_ptr<Texture2D>& page) {
    for (auto& p : mesh.glyphs) {
        if (p.page == page) return p.mesh;
    }
    mesh.glyphs.push_back({page, {}});
    return mesh.glyphs.back().mesh;
}

// Corners run top left, top right, bottom right, bottom left, with y pointing up.
void AddQuad(VertexHelper& vh, const Rect& q, const Rect& uv, Color32 c) {
    vh.AddUIVertexQuad({UIVertex{{q.x, q.yMax(), 0}, c, {uv.x, uv.yMax()}},
                        UIVertex{{q.xMax(), q.yMax(), 0}, c, {uv.xMax(), uv.yMax()}},
                        UIVertex{{q.xMax(), q.y, 0}, c, {uv.xMax(), uv.y}},
                        UIVertex{{q.x, q.y, 0}, c, {uv.x, uv.y}}});
}

// Turns the glyph's pixel area into fractions of its page; the page must not be null, which
// callers check first.
Rect UvOf(const FontGlyph& g) {
    const float w = static_cast<float>(g.page->width());
    const float h = static_cast<float>(g.page->height());
    return {g.pixels.x / w, g.pixels.y / h, g.pixels.width / w, g.pixels.height / h};
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), x1 = std::min(a.xMax(), b.xMax());
    const float y0 = std::max(a.y, b.y), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that don't meet give a size of 0 instead of a negative one, which ClipQuad then
    // rejects.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Breaks a paragraph into lines no wider than maxWidth pixels.
void Wrap(Font& font, int px, const std::vector<char32_t>& para, float maxWidth,
          std::vector<std::vector<char32_t>>& lines) {
    std::vector<char32_t> line;
    float lineWidth = 0;
    auto advance = [&](char32_t c) { return font.Glyph(IsSpace(c) ? U' ' : c, px).advance; };
    auto flush = [&] {
        while (!line.empty() && IsSpace(line.back())) line.pop_back();
        // An empty line is stored too, so a blank paragraph keeps its height.
        lines.push_back(line);
        line.clear();
        lineWidth = 0;
    };
    size_t i = 0;
    while (i < para.size()) {
        if (IsSpace(para[i])) {
            // Spaces at the start of a line are dropped, and flush strips those at its end, so
            // neither shifts the alignment.
            if (!line.empty()) {
                line.push_back(para[i]);
                lineWidth += advance(para[i]);
            }
            ++i;
            continue;
        }
        size_t end = i;
        float wordWidth = 0;
        while (end < para.size() && !IsSpace(para[end])) wordWidth += advance(para[end++]);
        // A word that doesn't fit moves down whole: with a limit of 100, a line at 70 and a word
        // of 40 make 110, so a new line starts.
        if (!line.empty() && lineWidth + wordWidth > maxWidth) flush();
        for (size_t k = i; k < end; ++k) {
            const float a = advance(para[k]);
            // Only a word wider than a full line is split: 25 glyphs of 10 at a limit of 100
            // become 10, 10 and 5. A line takes at least one glyph, so even a width of 0 makes
            // progress.
            if (!line.empty() && lineWidth + a > maxWidth && wordWidth > maxWidth) flush();
            line.push_back(para[k]);
            lineWidth += a;
        }
        i = end;
    }
    flush();
}

}  // namespace

bool TextLayout::ClipQuad(Rect& quad, Rect& uv, const Rect& clip) {
    if (!(quad.width > 0) || !(quad.height > 0)) return false;
    const Rect cut = Intersect(quad, clip);
    if (!(cut.width > 0) || !(cut.height > 0)) return false;
    // The texture area is cut in the same proportion as the quad: for a quad from 0 to 10 clipped
    // at 4, with u from 0 to 0.5, u0 becomes 0.2. This needs the old quad, so it is replaced only
    // afterwards.
    const float u0 = uv.x + (cut.x - quad.x) / quad.width * uv.width;
    const float u1 = uv.x + (cut.xMax() - quad.x) / quad.width * uv.width;
    const float v0 = uv.y + (cut.y - quad.y) / quad.height * uv.height;
    const float v1 = uv.y + (cut.yMax() - quad.y) / quad.height * uv.height;
    quad = cut;
    uv = {u0, v0, u1 - u0, v1 - v0};
    return true;
}

TextMesh TextLayout::LayOutText(Font& font, const Text& label, const Rect& local, float scale,
                                const Vector2& shift) {
    TextMesh out;
    if (!(scale > 0) || label.m_fontSize <= 0 || label.text().empty()) return out;
    // Rasterising at the scaled size, not stretching a smaller glyph, keeps text sharp; tiny
    // labels still get one pixel.
    const int px = std::max(1, static_cast<int>(std::lround(label.m_fontSize * scale)));
    const float inv = 1.0f / scale;
    // Whole pixels, so lines stay on the pixel grid.
    FontMetrics m = font.Metrics(px);
    m.ascender = std::ceil(m.ascender);
    m.lineHeight = std::round(m.lineHeight);
    const Color32 color = Color32::FromColor(label.color());

    std::vector<std::vector<char32_t>> lines;
    std::vector<char32_t> para;
    for (char32_t c : Decode(label.text())) {
        if (c == '\r') continue;
        if (c == '\n') {
            Wrap(font, px, para, local.width * scale, lines);
            para.clear();
        } else {
            para.push_back(c);
        }
    }
    // The last paragraph has no line break to close it; a text ending in one gets an empty last
    // line.
    Wrap(font, px, para, local.width * scale, lines);

    // The block runs from the first line's ascender to the last line's descender; the free
    // height above it and the free width before each line are shared out by the alignment, in
    // whole pixels.
    const float blockHeight =
        m.ascender + static_cast<float>(lines.size() - 1) * m.lineHeight - m.descender;
    // With 100 pixels of height, a block of 60 and a share of 0.5, the block starts 20 below the
    // top. A block that is too tall gives a negative drop and sticks out above for any share over
    // 0.
    const float drop = std::round((local.height * scale - blockHeight) * label.VerticalShare());
    for (size_t n = 0; n < lines.size(); ++n) {
        const float baseline = local.yMax() + shift.y -
                               (drop + m.ascender + static_cast<float>(n) * m.lineHeight) * inv;
        if (baseline + m.ascender * inv < local.y) break;  // this line and the rest are below
        float lineWidth = 0;
        for (char32_t c : lines[n]) lineWidth += font.Glyph(IsSpace(c) ? U' ' : c, px).advance;
        float pen = std::round((local.width * scale - lineWidth) * label.HorizontalShare());
        for (char32_t c : lines[n]) {
            const FontGlyph& g = font.Glyph(IsSpace(c) ? U' ' : c, px);
            // A glyph without a page draws nothing but still moves the pen.
            if (g.page) {
                Rect q(local.x + shift.x + (pen + g.bearing.x) * inv,
                       baseline + (g.bearing.y - g.pixels.height) * inv, g.pixels.width * inv,
                       g.pixels.height * inv);
                Rect uv = UvOf(g);
                // The clip is the unshifted rectangle, so shifted text is cut at the label's own
                // edges.
                if (ClipQuad(q, uv, local)) AddQuad(PartFor(out, g.page), q, uv, color);
            }
            pen += g.advance;
        }
    }
    return out;
}

TextMesh TextLayout::LayOutRichText(Font& font, const RichTextLabel& label, const Rect& local,
                                    float scale) {
    TextMesh out;
    if (!(scale > 0) || label.m_fontSize <= 0) return out;
    const TextInfo& info = label.textInfo();
    if (info.meshInfo.empty()) return out;
    const auto& vertices = info.meshInfo[0].vertices;
    const auto& colors = info.meshInfo[0].colors32;
    const float inv = 1.0f / scale;
    int metricsPx = -1;  // the pixel size `m` was read for; cells of one size share it
    FontMetrics m{};
    // Falls back to the label's colour when the vertex has no entry in the colour list.
    auto colorAt = [&](int v) {
        return v >= 0 && static_cast<size_t>(v) < colors.size() ? colors[static_cast<size_t>(v)]
                                                                : Color32::FromColor(label.color());
    };

    for (const auto& ci : info.characterInfo) {
        if (!ci.isVisible) continue;
        const Rect cell(ci.bottomLeft.x, ci.bottomLeft.y, ci.topRight.x - ci.bottomLeft.x,
                        ci.topRight.y - ci.bottomLeft.y);
        // Each glyph is rasterised for its own cell's height (a <size> run has smaller cells
        // than the label's font size), so it fits its cell instead of being cut at its top.
        const float cellHeight = cell.height * scale;  // pixels
        const int px = font.PixelSizeForHeight(cellHeight);
        const FontGlyph& g = font.Glyph(ci.character, px);
        if (!g.page) continue;
        if (px != metricsPx) {
            m = font.Metrics(px);
            metricsPx = px;
        }
        // The glyphs' ascender-to-descender band is centred in the cell.
        const float baseFromBottom =
            -m.descender + (cellHeight - (m.ascender - m.descender)) * 0.5f;
        const float cellWidth = cell.width * scale;
        float boxLeft = (cellWidth - g.advance) * 0.5f + g.bearing.x;
        float boxWidth = g.pixels.width;
        if (boxWidth > cellWidth) {  // a wide glyph is narrowed to its cell
            boxLeft = 0;
            boxWidth = cellWidth;
        } else {
            // Keeps a glyph whose bearing would push it over the side within its cell, where the
            // clip below would otherwise cut it.
            boxLeft = std::clamp(boxLeft, 0.0f, cellWidth - boxWidth);
        }
        Rect q(cell.x + boxLeft * inv,
               cell.y + (baseFromBottom + g.bearing.y - g.pixels.height) * inv, boxWidth * inv,
               g.pixels.height * inv);
        Rect uv = UvOf(g);
        if (ClipQuad(q, uv, Intersect(cell, local)))
            AddQuad(PartFor(out, g.page), q, uv, colorAt(ci.vertexIndex));
    }

    // Inline pictures, in the squares the layout gave them, untinted but for the label's alpha.
    if (!info.spriteInfo.empty()) {
        auto set = TextSpriteSet::Named(label.m_SpriteAsset);
        if (set && set->texture()) {
            const Color32 tint = Color32::FromColor({1, 1, 1, label.color().a});
            for (const auto& si : info.spriteInfo) {
                // A sprite index of 0 or more wins over the name.
                const auto* entry = si.index >= 0 ? set->Find(si.index) : set->Find(si.name);
                if (!entry) continue;
                Rect q(si.bottomLeft.x, si.bottomLeft.y, si.topRight.x - si.bottomLeft.x,
                       si.topRight.y - si.bottomLeft.y);
                Rect uv = set->UvOf(*entry);
                if (ClipQuad(q, uv, local)) AddQuad(PartFor(out, set->texture()), q, uv, tint);
            }
        }
    }

    // Underlines: the quads after the characters' ones.
    for (size_t v = static_cast<size_t>(info.characterCount) * 4; v + 3 < vertices.size(); v += 4) {
        // Each character owns four vertices, so the underlines start at four times the character
        // count. Two opposite corners are enough to rebuild each rectangle.
        const Vector3& tl = vertices[v];
        const Vector3& br = vertices[v + 2];
        Rect q(tl.x, br.y, br.x - tl.x, tl.y - br.y);
        // Solid quads use no glyph page; the full range only gives ClipQuad an area to cut.
        Rect uv(0, 0, 1, 1);
        if (ClipQuad(q, uv, local)) AddQuad(out.solid, q, uv, colorAt(static_cast<int>(v)));
    }
    return out;
}

}  // namespace engine
