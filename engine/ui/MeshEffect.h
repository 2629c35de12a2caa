#pragma once
#include "engine/Behaviour.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Graphic;

// Base of the components that rewrite a graphic's vertices before it is drawn (gradients,
// shadows, outlines). It works on the graphic on its own object; enabling or disabling it asks
// that graphic to rebuild its vertices. GraphicMesh::Build runs the enabled effects of an object
// in their order on the object.
class BaseMeshEffect : public Behaviour {
  public:
    BaseMeshEffect() = default;

    // The graphic on the same object (looked up on every call), or nullptr.
    Graphic* graphic() const;
    virtual void ModifyMesh(VertexHelper& vh) = 0;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
