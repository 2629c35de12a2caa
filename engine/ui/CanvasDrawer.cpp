/*
 * Builds the screen's batches by walking the draw items in order. For an item the kind of graphic
 * is picked, its mesh is made in local units, mesh effects rewrite that mesh, and AppendMesh then
 * maps the result to the screen and adds it to the output. AppendMesh compares state with the last
 * batch alone, so merging never changes which graphic lies on top. Text differs from the other
 * kinds: it yields a mesh per atlas page and one of solid parts, and its glyphs may enter the
 * atlas during layout, so the atlas is applied at the end.
 */
#include "engine/ui/CanvasDrawer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/DataAsset.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicMesh.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

namespace {

// Appends a local-space mesh mapped to the screen; `uvRect` maps its 0..1 texture coordinates
// into part of the texture (a sprite's rectangle).
void AppendMesh(std::vector<UIBatch>& out, const VertexHelper& vh, const UIAffine& toScreen,
                float alpha, std::shared_ptr<const Texture2D> texture,
                const std::optional<UIClipRect>& clip, const Rect& uvRect = Rect(0, 0, 1, 1),
                std::shared_ptr<const RenderTexture> target = nullptr) {
    // An empty mesh leaves before the batch test; otherwise it could open a batch with nothing in
    // it and keep its neighbours from merging.
    if (vh.currentVertCount() == 0 || vh.currentIndexCount() == 0) return;
    // Textures A, B, A give three batches: joining the third mesh to the first batch would draw it
    // beneath B.
    if (out.empty() || out.back().texture != texture || out.back().clip != clip ||
        out.back().renderTexture != target)
        out.push_back(UIBatch{std::move(texture), {}, {}, clip, std::move(target)});
    UIBatch& batch = out.back();
    // Mesh indices count from the mesh's own first vertex. With 4 vertices already in the batch,
    // index 2 becomes 6, so the count must be taken before the loop below adds any.
    const auto base = static_cast<uint32_t>(batch.vertices.size());
    for (const UIVertex& v : vh.vertices()) {
        UIBatchVertex bv;
        bv.position = toScreen.Apply({v.position.x, v.position.y});
        // With a uvRect of x 0.25 and width 0.5, a u of 0 becomes 0.25 and a u of 1 becomes 0.75.
        bv.uv = {uvRect.x + v.uv0.x * uvRect.width, uvRect.y + v.uv0.y * uvRect.height};
        bv.color = v.color.ToColor();
        // Multiplied in after the mesh effects have run, so vertices they added fade with the
        // group as well.
        bv.color.a *= alpha;
        batch.vertices.push_back(bv);
    }
    for (int i : vh.indices()) {
        if (i >= 0 && i < vh.currentVertCount())
            batch.indices.push_back(base + static_cast<uint32_t>(i));
    }
}

// The whole screen pixels that hold the placement's rectangle.
UIClipRect ClipOf(const RectPlacement& p) {
    const Rect& r = p.local;
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    // All four corners are mapped, because under a rotation any of them can be the leftmost or the
    // highest.
    for (const Vector2& c : {Vector2{r.x, r.y}, Vector2{r.x, r.yMax()}, Vector2{r.xMax(), r.y},
                             Vector2{r.xMax(), r.yMax()}}) {
        const Vector2 s = p.toScreen.Apply(c);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    // The low edges round down and the high edges up, so pixels the rectangle partly covers stay
    // inside: x from 10.3 to 20.2 gives 10 with a width of 11.
    const int ix = static_cast<int>(std::floor(x0)), iy = static_cast<int>(std::floor(y0));
    return {ix, iy, static_cast<int>(std::ceil(x1)) - ix, static_cast<int>(std::ceil(y1)) - iy};
}

// The graphic's own mesh over its laid-out rectangle, then its mesh effects.
VertexHelper QuadMesh(const UIDrawItem& item) {
    // Effects work in local units, before the mapping to the screen, so an offset they add scales
    // and turns with the graphic.
    VertexHelper vh;
    item.graphic->OnPopulateMesh(vh, item.placement.local);
    GraphicMesh::ApplyEffects(*item.graphic, vh);
    return vh;
}

void AppendRawImage(const UIDrawItem& item, const RawImage& image, std::vector<UIBatch>& out) {
    const VertexHelper vh = QuadMesh(item);
    // Loaded once as the base type, since the name may belong to either kind of texture. When
    // nothing loads, or something of another kind, both casts give null and the quad is drawn
    // untextured.
    std::shared_ptr<EngineObject> named =
        image.m_Texture.empty() ? nullptr : Resources::Load(image.m_Texture);
    auto texture = std::dynamic_pointer_cast<Texture2D>(named);
    // A render texture is drawn as its camera last left it.
    auto target = std::dynamic_pointer_cast<RenderTexture>(named);
    AppendMesh(out, vh, item.placement.toScreen, item.groupAlpha, texture, std::nullopt,
               texture || target ? image.m_UVRect : Rect(0, 0, 1, 1), target);
}

void AppendText(const UIDrawItem& item, const Text& text, std::vector<UIBatch>& out) {
    auto font = Font::Default();
    // Without a font the label's solid parts are left out too, not just its glyphs.
    if (!font) return;
    const float scale = item.placement.toScreen.Scale();
    const Rect& local = item.placement.local;
    const UIAffine& m = item.placement.toScreen;
    // An upright label's lines start on whole pixels, so glyph texels land on screen pixels.
    Vector2 shift = Vector2::Zero();
    // The rounding distance is in pixels while the layout works in local units, hence the
    // division. A corner at x 10.5 under a scale of 2 rounds to 11, so the shift is 0.25 units. A
    // rotated or mirrored label keeps a zero shift.
    if (m.xAxis.y == 0 && m.yAxis.x == 0 && m.xAxis.x > 0 && m.yAxis.y > 0) {
        const Vector2 corner = m.Apply({local.x, local.yMax()});
        shift = {(std::round(corner.x) - corner.x) / m.xAxis.x,
                 (std::round(corner.y) - corner.y) / m.yAxis.y};
    }
    // The pixel shift goes to the plain layout alone; rich text is laid out without it.
    auto* rich = dynamic_cast<const RichTextLabel*>(&text);
    TextMesh mesh = rich ? TextLayout::LayOutRichText(*font, *rich, local, scale)
                         : TextLayout::LayOutText(*font, text, local, scale, shift);
    // The clip takes part in the batch test, so labels with different screen rectangles stay in
    // separate batches even when they share an atlas page.
    const UIClipRect clip = ClipOf(item.placement);
    for (auto& part : mesh.glyphs) {
        GraphicMesh::ApplyEffects(text, part.mesh);
        AppendMesh(out, part.mesh, item.placement.toScreen, item.groupAlpha, part.page, clip);
    }
    // Appended after the glyph pages, so the solid parts lie over the glyphs.
    GraphicMesh::ApplyEffects(text, mesh.solid);
    AppendMesh(out, mesh.solid, item.placement.toScreen, item.groupAlpha, nullptr, clip);
    font->ApplyAtlas();
}

void AppendImage(const UIDrawItem& item, const Image& image, std::vector<UIBatch>& out) {
    const VertexHelper vh = QuadMesh(item);
    std::shared_ptr<Sprite> sprite =
        image.m_sprite.empty() ? nullptr : Resources::Load<Sprite>(image.m_sprite);
    if (sprite && sprite->texture()) {
        const Texture2D& t = *sprite->texture();
        const Rect& r = sprite->rect();
        // The sprite's rectangle is in texture pixels and the batch needs fractions: 64 pixels
        // starting at x 128 in a 256 wide texture become x 0.5 and width 0.25.
        const float w = static_cast<float>(t.width()), h = static_cast<float>(t.height());
        AppendMesh(out, vh, item.placement.toScreen, item.groupAlpha, sprite->texture(),
                   std::nullopt, Rect(r.x / w, r.y / h, r.width / w, r.height / h));
        return;
    }
    AppendMesh(out, vh, item.placement.toScreen, item.groupAlpha, nullptr, std::nullopt);
}

}  // namespace

void CanvasDrawer::AppendItem(const UIDrawItem& item, std::vector<UIBatch>& out) {
    const Graphic* g = item.graphic;
    // The comparisons are negated so that a NaN alpha is turned away along with zero and negative
    // ones.
    if (!g || !(item.groupAlpha > 0) || !(g->color().a > 0)) return;
    if (auto* text = dynamic_cast<const Text*>(g)) {
        AppendText(item, *text, out);
    } else if (auto* image = dynamic_cast<const Image*>(g)) {
        AppendImage(item, *image, out);
    } else if (auto* raw = dynamic_cast<const RawImage*>(g)) {
        AppendRawImage(item, *raw, out);
    } else {
        AppendMesh(out, QuadMesh(item), item.placement.toScreen, item.groupAlpha, nullptr,
                   std::nullopt);
    }
}

std::vector<UIBatch> CanvasDrawer::Collect() {
    std::vector<UIBatch> out;
    for (const UIDrawItem& item : UIDrawList::Build()) AppendItem(item, out);
    return out;
}

}  // namespace engine
