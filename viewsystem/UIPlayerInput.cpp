/*
 * Plays the part of a finger and a key on the page UI. Moves are cut into single steps in a shared
 * queue, and a driver registered with the engine takes one step off the front at each call. The
 * static lookups do not touch the queue: they find an element, measure it and tell whether a press
 * at its centre would reach it at this moment. The finger moves pass their data through the
 * queue's `lifted` list, so a lift has to be queued before the tap it clears the way for, and the
 * putting back after it.
 */
#include "viewsystem/UIPlayerInput.h"

#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UILayout.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"

namespace ViewSystem {

namespace {

// The nearest object from `o` up holding a button or a toggle, as the input module clicks it.
const engine::GameObject* ClickableAbove(const engine::GameObject* o) {
    // The search starts at `o` itself, and a null `o` ends it at once with nullptr.
    // WhyNotPressable relies on that for a raycast hit without an object.
    for (; o; o = o->parent()) {
        if (o->GetComponent<engine::Button>() || o->GetComponent<engine::Toggle>()) return o;
    }
    return nullptr;
}

// When an object has both, the button wins over the toggle. The result is non-null for whatever
// ClickableAbove returned, which is why WhyNotPressable uses it without a check.
const engine::Selectable* ControlOf(const engine::GameObject& o) {
    if (auto* b = o.GetComponent<engine::Button>()) return b;
    return o.GetComponent<engine::Toggle>();
}

}  // namespace

// One move a frame: each entry runs in the input phase of one frame. The state is shared with
// the engine's input driver, which may outlive the owner.
struct UIPlayerInput::Queue {
    std::deque<std::function<void()>> steps;
    bool alive = true;
    // Fingers lifted by LiftOtherFingers and where they were, until they are put back.
    std::vector<std::pair<int, engine::Vector2>> lifted;
};

UIPlayerInput::UIPlayerInput(engine::Engine& engine) : m_queue(std::make_shared<Queue>()) {
    // The driver holds its own share of the queue and no pointer to this object, so it can still
    // be called after the destructor has run.
    engine.AddInputDriver([queue = m_queue] {
        if (!queue->alive || queue->steps.empty()) return;
        // The step is moved out and popped before it runs, so the deque is already consistent if
        // the step itself queues another move.
        auto step = std::move(queue->steps.front());
        queue->steps.pop_front();
        step();
    });
}

UIPlayerInput::~UIPlayerInput() {
    m_queue->alive = false;
    m_queue->steps.clear();
}

ViewElement* UIPlayerInput::FindElement(const std::string& pageOrState,
                                        const std::string& itemName) {
    auto* c = ViewController::Instance.Get();
    if (!c) return nullptr;
    // A page name takes precedence: if the page lacks the item, a state of the same name is not
    // tried.
    if (c->viewPages.count(pageOrState)) return c->GetViewPageElementByName(pageOrState, itemName);
    return c->GetViewStateElementByName(pageOrState, itemName);
}

engine::GameObject* UIPlayerInput::Find(const std::string& pageOrState, const std::string& itemName,
                                        const std::string& childPath) {
    auto* e = FindElement(pageOrState, itemName);
    if (!e || !e->gameObject()) return nullptr;
    return childPath.empty() ? e->gameObject() : e->gameObject()->Find(childPath);
}

std::optional<engine::Rect> UIPlayerInput::ScreenRectOf(const engine::GameObject& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect || !engine::UILayout::PlacementOf(*rect)) return std::nullopt;
    return engine::UILayout::ScreenRectOf(*rect);
}

bool UIPlayerInput::InputOn() {
    auto* es = engine::EventSystem::current();
    if (!es || !es->isActiveAndEnabled()) return false;
    for (auto* module : es->gameObject()->GetComponents<engine::BaseInputModule>()) {
        if (module->isActiveAndEnabled()) return true;
    }
    return false;
}

// The checks run in a fixed order and the first that fails gives the reason. The raycast comes
// last because it needs the rectangle found before it.
std::string UIPlayerInput::WhyNotPressable(const engine::GameObject& object, Fingers fingers) {
    if (!object.activeInHierarchy()) return "it is hidden (inactive)";
    const engine::GameObject* clickable = ClickableAbove(&object);
    if (!clickable) return "it holds no button or toggle";
    const engine::Selectable* control = ControlOf(*clickable);
    if (!control->isActiveAndEnabled() || !control->IsInteractable())
        return "its button is not interactable";
    const auto rect = ScreenRectOf(object);
    if (!rect || rect->width <= 0 || rect->height <= 0) return "it is not on the screen";
    if (!InputOn()) return "the UI takes no input (no enabled event system and input module)";
    // A touch that has ended or been cancelled can still be in the list, but it no longer counts
    // as a finger down.
    for (const engine::Touch& t : engine::Input::touches()) {
        // The input module follows one finger at a time: a tap meanwhile presses nothing.
        if (fingers == Fingers::Count && t.phase != engine::TouchPhase::Ended &&
            t.phase != engine::TouchPhase::Canceled)
            return "finger " + std::to_string(t.fingerId) + " is already down";
    }
    // A rectangle at (100, 200) of size 40 by 20 is tested at (120, 210), the same point TapAt
    // would use.
    const engine::Vector2 centre{rect->x + rect->width / 2, rect->y + rect->height / 2};
    const auto hits = engine::EventSystem::RaycastAll(centre);
    if (hits.empty()) return "nothing under its centre takes a touch";
    // Controls are compared, not objects: a hit on a label inside the button resolves to the same
    // button and passes. A hit with no control above it resolves to nullptr and counts as a cover.
    if (ClickableAbove(hits.front().gameObject) != clickable) {
        return "it is covered by " +
               (hits.front().gameObject ? hits.front().gameObject->GetName() : std::string("?"));
    }
    if (!hits.front().interactable) return "a canvas group turns its interaction off";
    return "";
}

// Press and lift are separate steps so that they fall in different driver calls. The point is
// captured by value because the step runs after this call has returned.
void UIPlayerInput::Tap(const engine::Vector2& screenPoint) {
    m_queue->steps.emplace_back([screenPoint] { engine::Input::TouchDown(kFinger, screenPoint); });
    m_queue->steps.emplace_back([] { engine::Input::TouchUp(kFinger); });
}

// The centre is worked out now, not when the steps run, so an object that moves in between is
// tapped where it was.
bool UIPlayerInput::TapAt(const engine::GameObject& object) {
    const auto rect = ScreenRectOf(object);
    if (!rect) return false;
    Tap({rect->x + rect->width / 2, rect->y + rect->height / 2});
    return true;
}

void UIPlayerInput::PressEscape() {
    m_queue->steps.emplace_back([] { engine::Input::KeyDown(engine::KeyCode::Escape); });
    m_queue->steps.emplace_back([] { engine::Input::KeyUp(engine::KeyCode::Escape); });
}

void UIPlayerInput::LiftOtherFingers() {
    // The step is stored inside the queue it points to, so a shared pointer here would make the
    // queue own itself.
    m_queue->steps.emplace_back([queue = m_queue.get()] {
        // The loop reads a copy, so it does not depend on what TouchUp does to the live list.
        for (const engine::Touch& t : std::vector<engine::Touch>(engine::Input::touches())) {
            if (t.fingerId == kFinger || t.phase == engine::TouchPhase::Ended ||
                t.phase == engine::TouchPhase::Canceled)
                continue;
            queue->lifted.emplace_back(t.fingerId, t.position);
            engine::Input::TouchUp(t.fingerId);
        }
    });
}

void UIPlayerInput::PutBackLiftedFingers() {
    m_queue->steps.emplace_back([queue = m_queue.get()] {
        for (const auto& [finger, position] : queue->lifted)
            engine::Input::TouchDown(finger, position);
        // Emptying the list makes a second put-back without a new lift do nothing.
        queue->lifted.clear();
    });
}

int UIPlayerInput::liftedFingers() const {
    return static_cast<int>(m_queue->lifted.size());
}

// After a Tap two steps wait: one driver call leaves one and this stays true, the second makes it
// false.
bool UIPlayerInput::Busy() const {
    return !m_queue->steps.empty();
}

}  // namespace ViewSystem
