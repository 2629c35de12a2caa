#pragma once
#include <memory>

#include "engine/Behaviour.h"
#include "engine/render/Material.h"

namespace engine {

class TypeRegistry;

// Draws its object with a material while enabled. This engine keeps no pixels: the renderer
// records what was set so that game code and tests can read it.
class Renderer : public Behaviour {
  public:
    std::shared_ptr<Material> material;
};

// Registers the renderers, materials and meshes. Safe to call more than once.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
