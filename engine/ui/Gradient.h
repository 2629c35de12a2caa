#pragma once
#include "engine/Vector.h"
#include "engine/ui/MeshEffect.h"

namespace engine {

// A two-colour vertical gradient over a graphic: the top edge of the graphic's vertices takes
// Vertex1, the bottom edge Vertex2, and the vertices between blend by their height. The blend
// multiplies the graphic's own vertex colours, so a white graphic shows the pure gradient.
class Gradient : public BaseMeshEffect {
  public:
    // A pair of gradient colours as the display tables keep them (first: top, second: bottom).
    struct ColorPair {
        Color Vertext1 = Color::White();
        Color Vertext2 = Color::White();
        bool operator==(const ColorPair&) const = default;
    };

    Gradient() = default;

    const Color& Vertex1() const { return m_Vertex1; }
    const Color& Vertex2() const { return m_Vertex2; }
    // Each stores the colour and asks the graphic to rebuild its vertices.
    void Vertex1(const Color& c);
    void Vertex2(const Color& c);
    // Both colours of a pair, one rebuild.
    void SetColors(const ColorPair& pair);

    void ModifyMesh(VertexHelper& vh) override;

    Color m_Vertex1 = Color::White();
    Color m_Vertex2 = Color::White();
};

}  // namespace engine
