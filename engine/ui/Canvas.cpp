/*
 * Answers a canvas's questions about its place by walking up the game object's parents on each
 * call, so nothing is cached and a reparented canvas gives new answers at once.
 */
#include "engine/ui/Canvas.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
Canvas* CanvasAbove(const GameObject* go) {
    // Starts at the parent, so a canvas never finds itself.
    for (const GameObject* o = go ? go->parent() : nullptr; o; o = o->parent()) {
        if (auto* c = o->GetComponent<Canvas>()) return c;
    }
    return nullptr;
}
}  // namespace

bool Canvas::isRootCanvas() const {
    return CanvasAbove(gameObject()) == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* top = const_cast<Canvas*>(this);
    for (Canvas* c = CanvasAbove(gameObject()); c; c = CanvasAbove(c->gameObject())) top = c;
    return top;
}

RectTransform* Canvas::rectTransform() const {
    return RectTransform::Of(gameObject());
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) return 1.0f;
    auto* scaler = gameObject() ? gameObject()->GetComponent<CanvasScaler>() : nullptr;
    return scaler && scaler->enabled() ? scaler->scaleFactor() : 1.0f;
}

int Canvas::renderOrder() const {
    if (m_overrideSorting || isRootCanvas()) return m_sortingOrder;
    // Not null here, as a root has returned above. The climb ends at the first overriding canvas
    // or the root.
    return CanvasAbove(gameObject())->renderOrder();
}

}  // namespace engine
