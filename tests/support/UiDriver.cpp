/*
 * Turns a test's taps, key presses and lookups into calls on the engine and reports what a player
 * could not do as a test failure. Taps, presses and Escape are queued on one UIPlayerInput and
 * played out by stepping the engine until it is no longer busy, so these calls advance the game.
 * Click goes to the button directly and steps no frame. The plain lookups and StateOf report a
 * missing element in their result, without failing the test.
 */
#include "support/UiDriver.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "viewsystem/UIPlayerInput.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"

namespace testing_support {

// The engine is held by reference and has to outlive the driver.
UiDriver::UiDriver(engine::Engine& engine, float frameDelta)
    : m_engine(engine),
      m_frameDelta(frameDelta),
      m_hands(std::make_unique<ViewSystem::UIPlayerInput>(engine)) {}

// Defined here because the header just declares UIPlayerInput, and the unique_ptr needs the
// complete type to delete it.
UiDriver::~UiDriver() = default;

void UiDriver::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) m_engine.Step(m_frameDelta);
}

// Rounds up to whole frames: 0.04 s at 1/60 s per frame takes three steps, and zero or less takes
// none.
void UiDriver::StepSeconds(float seconds) {
    float passed = 0.0f;
    while (passed < seconds) {
        m_engine.Step(m_frameDelta);
        passed += m_frameDelta;
    }
}

ViewSystem::ViewElement* UiDriver::FindElement(const std::string& pageOrState,
                                               const std::string& itemName) const {
    return ViewSystem::UIPlayerInput::FindElement(pageOrState, itemName);
}

engine::GameObject* UiDriver::Find(const std::string& pageOrState, const std::string& itemName,
                                   const std::string& childPath) const {
    return ViewSystem::UIPlayerInput::Find(pageOrState, itemName, childPath);
}

bool UiDriver::InputOn() {
    return ViewSystem::UIPlayerInput::InputOn();
}

// Returns at once when nothing is queued. The cap of 100 frames keeps a queue that does not drain
// from hanging the test.
void UiDriver::StepWhileBusy() {
    // One frame per queued step; the click or key is seen in the last of them.
    for (int i = 0; i < 100 && m_hands->Busy(); ++i) m_engine.Step(m_frameDelta);
}

bool UiDriver::Tap(const std::string& pageOrState, const std::string& itemName,
                   const std::string& childPath) {
    const std::string where =
        pageOrState + "/" + itemName + (childPath.empty() ? "" : "/" + childPath);
    auto* go = Find(pageOrState, itemName, childPath);
    if (!go) {
        ADD_FAILURE() << "No element to tap at " << where;
        return false;
    }
    // Asked before anything is queued, so a refused tap steps no frame and leaves the game as it
    // was.
    if (const std::string why = ViewSystem::UIPlayerInput::WhyNotPressable(*go); !why.empty()) {
        ADD_FAILURE() << "The element at " << where << " cannot be tapped: " << why;
        return false;
    }
    m_hands->TapAt(*go);
    StepWhileBusy();
    return true;
}

// The lift is played out before the target is checked, so the check sees the screen without the
// held fingers. Both ways out put the fingers back, and a refused tap therefore still advances the
// game.
bool UiDriver::TapLiftingHeldFingers(const engine::GameObject& target) {
    m_hands->LiftOtherFingers();
    StepWhileBusy();
    if (const std::string why = ViewSystem::UIPlayerInput::WhyNotPressable(target); !why.empty()) {
        ADD_FAILURE() << "The object " << target.GetName() << " cannot be tapped: " << why;
        m_hands->PutBackLiftedFingers();
        StepWhileBusy();
        return false;
    }
    // The tap and the return of the fingers are queued together and played in that order by one
    // wait.
    m_hands->TapAt(target);
    m_hands->PutBackLiftedFingers();
    StepWhileBusy();
    return true;
}

// Unlike Tap, this asks nothing about what lies under the point, so a press that hits nothing does
// not fail the test.
void UiDriver::PressAt(const engine::Vector2& screenPoint) {
    m_hands->Tap(screenPoint);
    StepWhileBusy();
}

void UiDriver::PressAnywhere() {
    PressAt({engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f});
}

void UiDriver::PressEscape() {
    m_hands->PressEscape();
    StepWhileBusy();
}

// A missing object and one without a rectangle on the screen end in the same failure and an empty
// result.
std::optional<engine::Rect> UiDriver::ScreenRect(const std::string& pageOrState,
                                                 const std::string& itemName,
                                                 const std::string& childPath) const {
    auto* go = Find(pageOrState, itemName, childPath);
    auto rect = go ? ViewSystem::UIPlayerInput::ScreenRectOf(*go) : std::nullopt;
    if (!rect) {
        ADD_FAILURE() << "No element on the screen at " << pageOrState << "/" << itemName << "/"
                      << childPath;
    }
    return rect;
}

// The checks run from the object outwards, and the first one that fails names the reason. No
// raycast is made, so a button covered by something else can still be clicked here, while Tap
// would ask whether it is pressable.
bool UiDriver::Click(const std::string& pageOrState, const std::string& itemName,
                     const std::string& childPath) {
    const std::string where =
        pageOrState + "/" + itemName + (childPath.empty() ? "" : "/" + childPath);
    auto* go = Find(pageOrState, itemName, childPath);
    if (!go) {
        ADD_FAILURE() << "No element to click at " << where;
        return false;
    }
    if (!go->activeInHierarchy()) {
        ADD_FAILURE() << "The element to click at " << where << " is inactive";
        return false;
    }
    auto* button = go->GetComponent<engine::Button>();
    if (!button) {
        ADD_FAILURE() << "No button at " << where;
        return false;
    }
    if (!button->IsInteractable()) {
        ADD_FAILURE() << "The button at " << where << " is not interactable";
        return false;
    }
    // The press below bypasses the event system, so whether input is on has to be asked here.
    if (!InputOn()) {
        ADD_FAILURE() << "Input is off: no enabled event system with an enabled input module";
        return false;
    }
    // Press has the last word: its false is passed on without a failure being added here.
    return button->Press();
}

// An empty string alone is ambiguous, since a label may hold no text; the added failure marks the
// missing label.
std::string UiDriver::LabelText(const std::string& pageOrState, const std::string& itemName,
                                const std::string& childPath) const {
    auto* go = Find(pageOrState, itemName, childPath);
    auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    if (!text) {
        ADD_FAILURE() << "No label at " << pageOrState << "/" << itemName << "/" << childPath;
        return "";
    }
    return text->text();
}

UiDriver::ElementState UiDriver::StateOf(const std::string& pageOrState,
                                         const std::string& itemName) const {
    // A missing element returns with its flags still false, so a test can assert absence without
    // failing on the lookup.
    ElementState s;
    auto* e = FindElement(pageOrState, itemName);
    if (!e) return s;
    s.exists = true;
    // An element can exist while its object is gone or inactive; both read as not active.
    s.active = e->gameObject() && e->gameObject()->activeInHierarchy();
    s.showed = e->IsShowed();
    s.leaving = e->OnLeaveWorking();
    return s;
}

}  // namespace testing_support
