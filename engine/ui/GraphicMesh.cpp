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
    Rect r = graphic.rectTransform() ? UILayout::LocalRectOf(*graphic.rectTransform()) : Rect{};
    Color32 c = Color32::FromColor(graphic.color());
    vh.AddUIVertexQuad(
        {UIVertex{{r.x, r.yMax(), 0}, c, {0, 1}}, UIVertex{{r.xMax(), r.yMax(), 0}, c, {1, 1}},
         UIVertex{{r.xMax(), r.y, 0}, c, {1, 0}}, UIVertex{{r.x, r.y, 0}, c, {0, 0}}});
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
