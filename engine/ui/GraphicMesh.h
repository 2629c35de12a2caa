#pragma once
#include "engine/ui/VertexHelper.h"

namespace engine {

class Graphic;

// Builds what a graphic draws: its own vertices (one quad over its laid-out rectangle in its
// colour, texture coordinates 0..1 across it; a rich-text label emits its character-cell and
// underline quads), then every active mesh effect on its object rewrites them, in component
// order. Positions are in the graphic's local space (see UILayout::LocalRectOf).
class GraphicMesh {
  public:
    static VertexHelper Build(const Graphic& graphic);
    // Only the graphic's own vertices, before the effects.
    static VertexHelper Populate(const Graphic& graphic);
    // Runs the graphic's active mesh effects over `vh` (what Build does after Populate).
    static void ApplyEffects(const Graphic& graphic, VertexHelper& vh);
};

}  // namespace engine
