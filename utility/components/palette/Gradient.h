#pragma once
#include <cstdint>

#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/ui/MeshEffect.h"

namespace engine {
class Graphic;
}

namespace QuillbeamGames {

// Global: one gradient across the whole graphic; Local: the same gradient on every quad.
enum class GradientMode : int32_t { Global = 0, Local = 1 };
enum class GradientDir : int32_t {
    Vertical = 0,
    Horizontal = 1,
    DiagonalLeftToRight = 2,
    DiagonalRightToLeft = 3
};

// A mesh effect that multiplies the colours of its graphic's vertices by a two-colour gradient.
// Unless every colour is overwritten, only vertices drawn in the graphic's own colour are tinted,
// so spans coloured by rich-text tags keep their colour.
class Gradient : public engine::BaseMeshEffect {
  public:
    struct ColorPair {
        engine::Color Vertext1;
        engine::Color Vertext2;
    };

    Gradient() = default;

    // Setting these asks the graphic to rebuild its vertices.
    QuillbeamGames::GradientMode gradientMode() const { return _gradientMode; }
    void SetGradientMode(QuillbeamGames::GradientMode mode);
    QuillbeamGames::GradientDir gradientDir() const { return _gradientDir; }
    void SetGradientDir(QuillbeamGames::GradientDir dir);
    bool OverwriteAllColor() const { return _overwriteAllColor; }
    void SetOverwriteAllColor(bool value);
    // Setting these asks the graphic for a complete rebuild.
    engine::Color Vertex1() const { return _vertex1; }
    void SetVertex1(engine::Color color);
    engine::Color Vertex2() const { return _vertex2; }
    void SetVertex2(engine::Color color);
    ColorPair colorPair() const { return {Vertex1(), Vertex2()}; }
    // Assigns Vertex1, then Vertex2.
    void SetColorPair(const ColorPair& pair);

    // Asks the graphic for a complete rebuild.
    void Refresh();
    void ModifyMesh(engine::VertexHelper& vh) override;

    // True when red, green, blue and alpha each differ by less than 0.003.
    static bool CompareCarefully(const engine::Color& col1, const engine::Color& col2);

    void Awake() override;

    // Stored settings (editor values).
    QuillbeamGames::GradientMode _gradientMode = QuillbeamGames::GradientMode::Global;
    QuillbeamGames::GradientDir _gradientDir = QuillbeamGames::GradientDir::Vertical;
    bool _overwriteAllColor = false;
    engine::Color _vertex1{1, 1, 1, 1};
    engine::Color _vertex2{0, 0, 0, 1};
    // The graphic on the same object, found when the component wakes.
    engine::Handle<engine::Graphic> targetGraphic;

  private:
    engine::Graphic* Target() const;
    void ModifyGlobal(engine::VertexHelper& vh, const engine::Color& graphicColor);
    void ModifyLocal(engine::VertexHelper& vh, const engine::Color& graphicColor) const;
};

}  // namespace QuillbeamGames
