/*
 * Turns a graphic into its final vertices in two steps, Populate and then ApplyEffects on the same
 * helper. Each effect sees what the previous one left, so component order can change the result.
 */
#include "engine/ui/GraphicMesh.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UILayout.h"

namespace engine {

VertexHelper GraphicMesh::Populate(const Graphic& graphic) {
    VertexHelper vh;
    if (auto* label = dynamic_cast<const RichTextLabel*>(&graphic)) {
        label->PopulateMesh(vh);
        return vh;
    }
    // Without a RectTransform the quad is built over a default Rect instead of a laid-out one.
    Rect r = graphic.rectTransform() ? UILayout::LocalRectOf(*graphic.rectTransform()) : Rect{};
    graphic.OnPopulateMesh(vh, r);
    return vh;
}

void GraphicMesh::ApplyEffects(const Graphic& graphic, VertexHelper& vh) {
    if (auto* go = graphic.gameObject()) {
        for (auto* effect : go->GetComponents<BaseMeshEffect>()) {
            if (effect->isActiveAndEnabled()) effect->ModifyMesh(vh);
        }
    }
}

VertexHelper GraphicMesh::Build(const Graphic& graphic) {
    VertexHelper vh = Populate(graphic);
    ApplyEffects(graphic, vh);
    return vh;
}

}  // namespace engine
