#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Vector.h"

namespace engine {

// What the event system hands to the handlers of a pointer event.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;  // screen pixels
    Vector2 scrollDelta;
    GameObject* pointerPress = nullptr;
    // Where the finger went down (screen pixels), and how far it moved since the previous drag
    // event (pixels; zero on OnBeginDrag).
    Vector2 pressPosition;
    Vector2 delta;
};

// Interfaces of the components that receive UI events. A component implements the ones it needs;
// the event system (or a test playing its part) calls them through ExecuteEvents.
class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IScrollHandler {
  public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};
// Drags: a finger that went down on the object (or below it) and moved further than the input
// module's drag threshold. OnBeginDrag comes once, then OnDrag for every frame the finger
// moved, then OnEndDrag when it lifts or the touch is cancelled.
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class ISelectHandler {
  public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
  public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
// Told when a canvas group on its object or above changed (alpha, interactable, parenting).
class ICanvasGroupChangedHandler {
  public:
    virtual ~ICanvasGroupChangedHandler() = default;
    virtual void OnCanvasGroupChanged() = 0;
};

// Sends an event to the components of one object.
class ExecuteEvents {
  public:
    // Calls `call` on every active and enabled behaviour of `target` that implements Handler, in
    // component order; returns how many received it. Nothing for a null or inactive object.
    template <class Handler>
    static int Execute(GameObject* target, const std::function<void(Handler&)>& call) {
        if (!target || !target->activeInHierarchy()) return 0;
        int n = 0;
        for (auto* b : target->GetComponents<Behaviour>()) {
            auto* h = dynamic_cast<Handler*>(b);
            if (!h || !b->isActiveAndEnabled()) continue;
            call(*h);
            ++n;
        }
        return n;
    }

    // Tells every object from `root` down (active ones) that its canvas groups changed.
    static void NotifyCanvasGroupChanged(GameObject* root);
};

}  // namespace engine
