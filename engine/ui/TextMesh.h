#pragma once
#include <memory>
#include <vector>

#include "engine/Texture2D.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

// What a label draws, in its local space: glyph quads grouped by the atlas page they sample,
// and untextured quads (underlines).
struct TextMesh {
    struct Part {
        std::shared_ptr<Texture2D> page;
        VertexHelper mesh;
    };
    std::vector<Part> glyphs;
    VertexHelper solid;
};

}  // namespace engine
