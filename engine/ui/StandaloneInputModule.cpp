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

void Click(GameObject* o) {
    if (auto* button = o->GetComponent<Button>()) {
        button->Press();
    } else if (auto* toggle = o->GetComponent<Toggle>()) {
        toggle->Press();
    }
}

}  // namespace

void StandaloneInputModule::Update() {
    const auto& touches = Input::touches();
    std::vector<int> seen = std::move(m_seen);
    m_seen.clear();
    for (const Touch& t : touches) m_seen.push_back(t.fingerId);
    auto* es = EventSystem::current();
    if (!es || es->gameObject() != gameObject() || !es->isActiveAndEnabled()) {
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
            Release(followed->position, true);
        } else if (followed->phase == TouchPhase::Canceled) {
            Release(followed->position, false);
        } else {
            m_lastPosition = followed->position;
        }
        return;
    }
    // A finger that is new this frame goes down (Began, or already further when it went down
    // and moved or lifted before this frame's update).
    for (const Touch& t : touches) {
        const bool isNew = std::find(seen.begin(), seen.end(), t.fingerId) == seen.end();
        if (t.phase != TouchPhase::Began && !isNew) continue;
        if (t.phase == TouchPhase::Canceled) continue;
        Press(t.fingerId, t.position);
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
    m_pressObject.Reset(down ? down : clickable);
    m_clickObject.Reset(clickable);
}

void StandaloneInputModule::Release(const Vector2& position, bool click) {
    GameObject* pressed = m_pressObject.Get();
    GameObject* clickable = m_clickObject.Get();
    const int fingerId = m_fingerId;
    m_fingerId = -1;
    m_pressObject.Reset();
    m_clickObject.Reset();
    if (pressed) {
        PointerEventData data;
        data.pointerId = fingerId;
        data.position = position;
        data.pointerPress = pressed;
        ExecuteEvents::Execute<IPointerUpHandler>(
            pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    }
    if (!click || !clickable) return;
    const auto hits = EventSystem::RaycastAll(position);
    if (hits.empty() || !hits.front().interactable) return;
    if (ClickableAbove(hits.front().gameObject) == clickable) Click(clickable);
}

}  // namespace engine
