/*
 * Tints a mesh by multiplying each vertex colour with a blend chosen from the vertex's height.
 * Changing a colour only marks the graphic's vertices dirty; the new tint shows once ModifyMesh
 * runs on a rebuilt mesh.
 */
#include "engine/ui/Gradient.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine {

void Gradient::Vertex1(const Color& c) {
    m_Vertex1 = c;
    if (auto* g = graphic()) g->SetVerticesDirty();
}

void Gradient::Vertex2(const Color& c) {
    m_Vertex2 = c;
    if (auto* g = graphic()) g->SetVerticesDirty();
}

void Gradient::SetColors(const ColorPair& pair) {
    m_Vertex1 = pair.Vertext1;
    m_Vertex2 = pair.Vertext2;
    if (auto* g = graphic()) g->SetVerticesDirty();
}

void Gradient::ModifyMesh(VertexHelper& vh) {
    const int count = vh.currentVertCount();
    if (!isActiveAndEnabled() || count == 0) return;
    // Starting from a real vertex rather than zero keeps the range right for meshes wholly above
    // or below the origin. The empty mesh has already returned, so front() is valid.
    float bottom = vh.vertices().front().position.y;
    float top = bottom;
    for (const auto& v : vh.vertices()) {
        bottom = std::min(bottom, v.position.y);
        top = std::max(top, v.position.y);
    }
    const float height = top - bottom;
    UIVertex v;
    for (int i = 0; i < count; ++i) {
        vh.PopulateUIVertex(v, i);
        // A flat mesh (no height) takes the top colour everywhere.
        const float t = height > 0.0f ? (v.position.y - bottom) / height : 1.0f;
        // With heights from 0 to 20, a vertex at 5 has t = 0.25 and takes a quarter of m_Vertex1
        // and three quarters of m_Vertex2.
        const Color blend{m_Vertex2.r + (m_Vertex1.r - m_Vertex2.r) * t,
                          m_Vertex2.g + (m_Vertex1.g - m_Vertex2.g) * t,
                          m_Vertex2.b + (m_Vertex1.b - m_Vertex2.b) * t,
                          m_Vertex2.a + (m_Vertex1.a - m_Vertex2.a) * t};
        const Color own = v.color.ToColor();
        v.color = Color32::FromColor(
            {own.r * blend.r, own.g * blend.g, own.b * blend.b, own.a * blend.a});
        vh.SetUIVertex(v, i);
    }
}

}  // namespace engine
