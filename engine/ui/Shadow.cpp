/*
 * Doubles a graphic's triangles into a shifted, tinted copy drawn beneath them; the colour and
 * distance setters mark the graphic's vertices dirty.
 */
#include "engine/ui/Shadow.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Shadow::SetEffectColor(const Color& c) {
    m_effectColor = c;
    if (auto* g = graphic()) g->SetVerticesDirty();
}

void Shadow::SetEffectDistance(const Vector2& d) {
    m_effectDistance = d;
    if (auto* g = graphic()) g->SetVerticesDirty();
}

void Shadow::ModifyMesh(VertexHelper& vh) {
    if (!isActiveAndEnabled() || vh.currentVertCount() == 0) return;
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    std::vector<UIVertex> out;
    out.reserve(stream.size() * 2);
    for (const auto& v : stream) {
        UIVertex s = v;
        s.position = {v.position.x + m_effectDistance.x, v.position.y + m_effectDistance.y,
                      v.position.z};
        Color tint = m_effectColor;
        // A vertex alpha of 128 halves an effect alpha of 0.5 to about 0.25.
        if (m_useGraphicAlpha) tint.a *= v.color.a / 255.0f;
        s.color = Color32::FromColor(tint);
        out.push_back(s);
    }
    // The originals go last, because later triangles are drawn over earlier ones.
    out.insert(out.end(), stream.begin(), stream.end());
    vh.AddUIVertexTriangleStream(out);
}

}  // namespace engine
