#pragma once
#include "engine/Vector.h"
#include "engine/ui/MeshEffect.h"

namespace engine {

// A drop shadow: draws a copy of the graphic's vertices, moved by effectDistance and tinted with
// effectColor, under the graphic.
class Shadow : public BaseMeshEffect {
  public:
    Shadow() = default;

    const Color& effectColor() const { return m_effectColor; }
    // Stores the colour and asks the graphic to rebuild its vertices.
    void SetEffectColor(const Color& c);
    const Vector2& effectDistance() const { return m_effectDistance; }
    void SetEffectDistance(const Vector2& d);
    bool useGraphicAlpha() const { return m_useGraphicAlpha; }
    void SetUseGraphicAlpha(bool v) { m_useGraphicAlpha = v; }

    void ModifyMesh(VertexHelper& vh) override;

    Color m_effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 m_effectDistance{1.0f, -1.0f};
    bool m_useGraphicAlpha = true;
};

}  // namespace engine
