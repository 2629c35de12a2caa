#pragma once
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Game {

// Gives one renderer's mesh a single vertex colour without touching the shared mesh: the colours
// go into a mesh of its own that the renderer draws as an additional vertex stream. A colour is
// applied at most once per frame and only when it differs from the one applied last. Main
// thread only.
class VertexColorOverride : public engine::Behaviour {
  public:
    // Of its object; taken from it when missing.
    engine::Handle<engine::MeshFilter> meshFilter;
    engine::Handle<engine::MeshRenderer> meshRenderer;
    engine::Color vertexColor = engine::Color::White();

    // Made when enabled: the shared mesh's vertices with one colour per vertex.
    std::shared_ptr<engine::Mesh> meshEdited;
    std::vector<engine::Color> colorsEdited;
    // The frame of the last applied colour; -1 before any, so a colour can apply on frame 0.
    int lastFrameCount = -1;
    // White at construction: a white colour applies nothing until another one was applied.
    engine::Color lastApplyColor = engine::Color::White();

    // Applies `color` to `vco` when this frame has applied none yet and the colour differs from
    // the last applied one (squared RGBA distance of at least 1e-10). Before the component was
    // enabled, only `vertexColor` is set, for the enable to apply.
    static void SetVertexColor(VertexColorOverride* vco, const engine::Color& color);

    // What the editor does when the component is added: the filter and renderer of its object.
    void Reset();
    void OnEnable() override;
};

}  // namespace Game
