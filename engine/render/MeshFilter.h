#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// The mesh its object's renderer draws.
class MeshFilter : public Component {
  public:
    std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
