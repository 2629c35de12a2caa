#pragma once
#include "engine/ui/VertexHelper.h"

namespace engine {

class Graphic;

// Builds what a graphic would draw: its own vertices (one quad over its rectangle in its colour;
// a rich-text label emits its glyph and underline quads), then every active mesh effect on its
// object rewrites them, in component order. The model draws nothing; tests and effects read the
// result.
class GraphicMesh {
  public:
    static VertexHelper Build(const Graphic& graphic);
    // Only the graphic's own vertices, before the effects.
    static VertexHelper Populate(const Graphic& graphic);
};

}  // namespace engine
