/*
 * Copies the size of a canvas found in the scene onto this object's own rectangle, checked once a
 * frame. The canvas and both rectangles are looked up when first needed, and again once their
 * handle is empty. Start records the canvas size, and Update writes only when the size differs
 * from that record.
 */
#include "viewsystem/ViewElementPool.h"

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace ViewSystem {

engine::Canvas* ViewElementPool::canvas() {
    if (!m_canvas) m_canvas.Reset(engine::Engine::Current().FindObjectOfType<engine::Canvas>());
    return m_canvas.Get();
}

engine::RectTransform* ViewElementPool::canvasUIRect() {
    if (!m_canvasUIRect && canvas()) m_canvasUIRect.Reset(canvas()->rectTransform());
    return m_canvasUIRect.Get();
}

engine::RectTransform* ViewElementPool::uiRect() {
    if (!m_uiRect) m_uiRect.Reset(engine::RectTransform::Of(gameObject()));
    return m_uiRect.Get();
}

void ViewElementPool::Start() {
    if (auto* c = canvasUIRect()) {
        oriX = c->sizeDelta().x;
        oriY = c->sizeDelta().y;
    }
}

void ViewElementPool::Update() {
    SyncSize();
}

void ViewElementPool::SyncSize() {
    auto* c = canvasUIRect();
    auto* own = uiRect();
    // The record stays untouched here, so a size change seen while a rectangle is missing is still
    // applied in a later frame.
    if (!c || !own) return;
    const auto size = c->sizeDelta();
    if (size.x == oriX && size.y == oriY) return;
    own->SetSizeDelta(size);
    oriX = size.x;
    oriY = size.y;
}

}  // namespace ViewSystem
