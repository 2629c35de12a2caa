/*
 * Marks the vertices of the graphic beside an effect dirty when the effect is switched on or off.
 */
#include "engine/ui/MeshEffect.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

Graphic* BaseMeshEffect::graphic() const {
    return GetComponent<Graphic>();
}

void BaseMeshEffect::OnEnable() {
    if (auto* g = graphic()) g->SetVerticesDirty();
}

void BaseMeshEffect::OnDisable() {
    if (auto* g = graphic()) g->SetVerticesDirty();
}

}  // namespace engine
