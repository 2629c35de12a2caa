/*
 * Follows one finger at a time and turns its touches into pointer down, drag, up and click calls.
 * Update compares this frame's fingers with the last frame's to find a new one, Press fixes the
 * objects that will get the events, Move starts and feeds the drag, and Release ends everything.
 * Once a finger is followed, others are ignored until it is released.
 */
#include <algorithm>
#include <vector>

#include "engine/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// The first object from `o` up whose behaviours take the event; nullptr when none does.
template <class Handler>
GameObject* ExecuteUp(GameObject* o, const std::function<void(Handler&)>& call) {
    for (; o; o = o->parent()) {
        if (ExecuteEvents::Execute<Handler>(o, call) > 0) return o;
    }
    return nullptr;
}

// The nearest object from `o` up holding a Button or a Toggle.
GameObject* ClickableAbove(GameObject* o) {
    for (; o; o = o->parent()) {
        if (o->GetComponent<Button>() || o->GetComponent<Toggle>()) return o;
    }
    return nullptr;
}

// The nearest object from `o` up with an active, enabled behaviour implementing Handler.
template <class Handler>
GameObject* HandlerAbove(GameObject* o) {
    for (; o; o = o->parent()) {
        if (!o->activeInHierarchy()) continue;
        for (auto* b : o->GetComponents<Behaviour>()) {
            if (dynamic_cast<Handler*>(b) && b->isActiveAndEnabled()) return o;
        }
    }
    return nullptr;
}

void Click(GameObject* o) {
    // A Button takes precedence when the object also holds a Toggle.
    if (auto* button = o->GetComponent<Button>()) {
        button->Press();
    } else if (auto* toggle = o->GetComponent<Toggle>()) {
        toggle->Press();
    }
}

}  // namespace

void StandaloneInputModule::Update() {
    const auto& touches = Input::touches();
    // The finger list is renewed even while the module isn't in charge, so a finger that landed in
    // that time isn't taken for a new one later.
    std::vector<int> seen = std::move(m_seen);
    m_seen.clear();
    for (const Touch& t : touches) m_seen.push_back(t.fingerId);
    auto* es = EventSystem::current();
    if (!es || es->gameObject() != gameObject() || !es->isActiveAndEnabled()) {
        // Losing control ends the gesture without a click, yet the objects still get their
        // end-of-drag and up calls.
        if (m_fingerId >= 0) Release(m_lastPosition, false);
        return;
    }

    if (m_fingerId >= 0) {
        const Touch* followed = nullptr;
        for (const Touch& t : touches) {
            if (t.fingerId == m_fingerId) followed = &t;
        }
        if (!followed) {  // lifted between two frames
            Release(m_lastPosition, true);
        } else if (followed->phase == TouchPhase::Ended) {
            // The drag gets the final position before it ends.
            Move(followed->position);
            Release(followed->position, true);
        } else if (followed->phase == TouchPhase::Canceled) {
            Release(followed->position, false);
        } else {
            Move(followed->position);
        }
        return;
    }
    // A finger that is new this frame goes down (Began, or already further when it went down
    // and moved or lifted before this frame's update).
    for (const Touch& t : touches) {
        const bool isNew = std::find(seen.begin(), seen.end(), t.fingerId) == seen.end();
        if (t.phase != TouchPhase::Began && !isNew) continue;
        // A touch that was cancelled before it was ever followed presses nothing.
        if (t.phase == TouchPhase::Canceled) continue;
        Press(t.fingerId, t.position);
        // A tap that began and ended between two updates still gives a full press and click.
        if (t.phase == TouchPhase::Ended) Release(t.position, true);
        break;
    }
}

void StandaloneInputModule::OnEnable() {
    // Fingers already down stay unfollowed.
    m_seen.clear();
    for (const Touch& t : Input::touches()) m_seen.push_back(t.fingerId);
}

void StandaloneInputModule::OnDisable() {
    if (m_fingerId >= 0) Release(m_lastPosition, false);
}

void StandaloneInputModule::Press(int fingerId, const Vector2& position) {
    m_fingerId = fingerId;
    m_lastPosition = position;
    const auto hits = EventSystem::RaycastAll(position);
    GameObject* target = hits.empty() ? nullptr : hits.front().gameObject;
    PointerEventData data;
    data.pointerId = fingerId;
    data.position = position;
    GameObject* down = ExecuteUp<IPointerDownHandler>(
        target, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    GameObject* clickable = ClickableAbove(target);
    // When no object takes the down event, the clickable one still gets the up event.
    m_pressObject.Reset(down ? down : clickable);
    m_clickObject.Reset(clickable);
    // Found apart from the click target, so a button inside a scrolling view can be clicked while
    // a drag on it moves the view.
    m_dragObject.Reset(HandlerAbove<IDragHandler>(target));
    m_pressPosition = position;
    m_dragging = false;
}

void StandaloneInputModule::Move(const Vector2& position) {
    const Vector2 last = m_lastPosition;
    m_lastPosition = position;
    GameObject* target = m_dragObject.Get();
    if (!target) return;
    PointerEventData data;
    data.pointerId = m_fingerId;
    data.position = position;
    data.pressPosition = m_pressPosition;
    if (!m_dragging) {
        // Small jitter stays a click; only a distance above the threshold starts a drag. Without a
        // drag target this is never reached, so the finger may wander and still click.
        if (Vector2::Distance(position, m_pressPosition) <= m_DragThreshold) return;
        m_dragging = true;
        ExecuteEvents::Execute<IBeginDragHandler>(
            target, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    // The delta covers only the step since the last position, even on the call that begins the
    // drag.
    data.delta = position - last;
    if (data.delta.x == 0 && data.delta.y == 0) return;
    ExecuteEvents::Execute<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(data); });
}

// The followed state is copied and cleared before any handler runs, so a handler that disables
// this module finds no finger to release a second time.
void StandaloneInputModule::Release(const Vector2& position, bool click) {
    GameObject* pressed = m_pressObject.Get();
    GameObject* clickable = m_clickObject.Get();
    GameObject* dragged = m_dragging ? m_dragObject.Get() : nullptr;
    const bool wasDrag = m_dragging;
    const int fingerId = m_fingerId;
    m_fingerId = -1;
    m_pressObject.Reset();
    m_clickObject.Reset();
    m_dragObject.Reset();
    m_dragging = false;
    if (dragged) {
        PointerEventData data;
        data.pointerId = fingerId;
        data.position = position;
        data.pressPosition = m_pressPosition;
        ExecuteEvents::Execute<IEndDragHandler>(dragged,
                                                [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    // A drag rules out the click, even if the dragged object is gone by now.
    if (wasDrag) click = false;
    if (pressed) {
        PointerEventData data;
        data.pointerId = fingerId;
        data.position = position;
        data.pointerPress = pressed;
        ExecuteEvents::Execute<IPointerUpHandler>(
            pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    }
    if (!click || !clickable) return;
    // The click needs the finger to lift over the same control. Both hits are traced up to their
    // clickable object, so pressing a button's label and lifting on its icon still counts.
    const auto hits = EventSystem::RaycastAll(position);
    if (hits.empty() || !hits.front().interactable) return;
    if (ClickableAbove(hits.front().gameObject) == clickable) Click(clickable);
}

}  // namespace engine
