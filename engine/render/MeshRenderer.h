#pragma once
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of the MeshFilter on its object.
class MeshRenderer : public Renderer {
  public:
    // Per-vertex data drawn instead of the mesh's own where it has them (its colours today):
    // one mesh's look changed for this renderer alone.
    std::shared_ptr<Mesh> additionalVertexStreams;
};

}  // namespace engine
