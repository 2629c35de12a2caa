/*
 * Keeps a static table from canvas to its enabled graphics and supplies the default quad mesh.
 * Enabling a graphic adds it under the canvas found at that moment; disabling or destroying it
 * removes it from every list. The table holds raw pointers and owns nothing, so the destructor's
 * removal is what keeps dead graphics out.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

Graphic::~Graphic() {
    GraphicRegistry::Unregister(this);
}

Canvas* Graphic::canvas() const {
    return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

void Graphic::OnEnable() {
    // A graphic with no canvas at or above its object stays unregistered.
    if (auto* c = canvas()) GraphicRegistry::RegisterGraphicForCanvas(c, this);
}

void Graphic::OnDisable() {
    GraphicRegistry::Unregister(this);
}

std::map<const Canvas*, std::vector<Graphic*>>& GraphicRegistry::Table() {
    static std::map<const Canvas*, std::vector<Graphic*>> table;
    return table;
}

void GraphicRegistry::RegisterGraphicForCanvas(Canvas* canvas, Graphic* graphic) {
    if (!canvas || !graphic) return;
    auto& list = Table()[canvas];
    if (std::find(list.begin(), list.end(), graphic) == list.end()) list.push_back(graphic);
}

void GraphicRegistry::UnregisterGraphicForCanvas(Canvas* canvas, Graphic* graphic) {
    auto it = Table().find(canvas);
    if (it == Table().end()) return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), graphic), list.end());
    if (list.empty()) Table().erase(it);
}

void GraphicRegistry::Unregister(Graphic* graphic) {
    auto& table = Table();
    // Searching every list needs no canvas lookup, so removal works even if the graphic has moved
    // under another canvas since it was enabled.
    for (auto it = table.begin(); it != table.end();) {
        auto& list = it->second;
        list.erase(std::remove(list.begin(), list.end(), graphic), list.end());
        // Erasing returns the next entry, which keeps the loop valid while emptied canvases are
        // dropped.
        it = list.empty() ? table.erase(it) : std::next(it);
    }
}

// The result is a copy, so a caller may enable or disable graphics while walking it.
std::vector<Graphic*> GraphicRegistry::GetGraphicsForCanvas(const Canvas* canvas) {
    auto it = Table().find(canvas);
    return it == Table().end() ? std::vector<Graphic*>{} : it->second;
}

bool GraphicRegistry::IsRegistered(const Graphic* graphic) {
    for (auto& [canvas, list] : Table()) {
        if (std::find(list.begin(), list.end(), graphic) != list.end()) return true;
    }
    return false;
}

void GraphicRegistry::Reset() {
    Table().clear();
}

void Graphic::OnPopulateMesh(VertexHelper& vh, const Rect& r) const {
    const Color32 c = Color32::FromColor(color());
    vh.AddUIVertexQuad(
        {UIVertex{{r.x, r.yMax(), 0}, c, {0, 1}}, UIVertex{{r.xMax(), r.yMax(), 0}, c, {1, 1}},
         UIVertex{{r.xMax(), r.y, 0}, c, {1, 0}}, UIVertex{{r.x, r.y, 0}, c, {0, 0}}});
}

}  // namespace engine
