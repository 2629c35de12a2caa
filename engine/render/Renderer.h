#pragma once
#include <memory>

#include "engine/Behaviour.h"
#include "engine/render/Material.h"

namespace engine {

class TypeRegistry;

// Draws its object with a material while enabled and its object is active. Which cameras see it
// is decided by its object's layer and their culling masks.
class Renderer : public Behaviour {
  public:
    bool UsesFrameLoop() const override { return false; }
    // nullptr draws with the plain material (white).
    std::shared_ptr<Material> material;
    // Within a render queue, renderers of a higher order draw later (over lower ones when both
    // are transparent).
    int sortingOrder = 0;
};

// Registers the renderers, materials and meshes. Safe to call more than once.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
