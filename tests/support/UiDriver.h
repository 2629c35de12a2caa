#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/Vector.h"
#include "engine/ui/Rect.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace ViewSystem {
class UIPlayerInput;
class ViewController;
class ViewElement;
}  // namespace ViewSystem

namespace testing_support {

// Drives the page UI of a headless engine the way a player would: steps frames, finds a live
// element by page (or state) and item name plus a child path below it, clicks buttons and reads
// labels and element states. A click that a player could not make (missing target, inactive,
// not interactable, input off) fails the running test. Taps, presses and the Escape key go
// through engine::Input as a player's would (ViewSystem::UIPlayerInput): the event system's
// raycasts decide what they press.
class UiDriver {
  public:
    struct ElementState {
        bool exists = false;   // the item has a live element
        bool active = false;   // its object is active in the hierarchy
        bool showed = false;   // its show has run and no leave finished since
        bool leaving = false;  // its leave is running
    };

    explicit UiDriver(engine::Engine& engine, float frameDelta = 1.0f / 60.0f);
    ~UiDriver();

    void StepFrames(int frames = 1);
    // Steps whole frames until at least `seconds` of frame time have passed.
    void StepSeconds(float seconds);

    // The live element of the item named `itemName` (its display name) on the page or, when no
    // page has that name, the state called `pageOrState`; nullptr when there is none.
    ViewSystem::ViewElement* FindElement(const std::string& pageOrState,
                                         const std::string& itemName) const;
    // The object at `childPath` below that element (the element's own object for an empty path).
    engine::GameObject* Find(const std::string& pageOrState, const std::string& itemName,
                             const std::string& childPath = "") const;

    // Presses the button on that object; false (and a test failure) when the press cannot happen.
    bool Click(const std::string& pageOrState, const std::string& itemName,
               const std::string& childPath = "");
    // The text of the label on that object (empty, and a test failure, when there is none).
    std::string LabelText(const std::string& pageOrState, const std::string& itemName,
                          const std::string& childPath = "") const;
    // A finger's tap at the centre of that object's drawn rectangle, played over the next two
    // frames (down, then up: the click happens in the second). False (and a test failure naming
    // why) when a player could not press it there: missing, hidden, covered, not interactable,
    // off the screen or input off.
    bool Tap(const std::string& pageOrState, const std::string& itemName,
             const std::string& childPath = "");
    // A tap at the centre of `target`'s drawn rectangle by a hand that first lifts the fingers
    // held on the screen (the autoplay player's, a held touch) and puts them back where they were
    // afterwards: four frames (lift, down, up with the click, put back). False (and a test
    // failure naming why) when a player could not press it there.
    bool TapLiftingHeldFingers(const engine::GameObject& target);
    // A tap anywhere on the screen (pixels, origin bottom left), whatever is there; two frames.
    void PressAt(const engine::Vector2& screenPoint);
    // A tap at the screen's centre; two frames.
    void PressAnywhere();
    // The phone's back key, down in one frame and up in the next.
    void PressEscape();
    // Where that object's rectangle is drawn (screen pixels); none (and a test failure) when the
    // object is missing or not on the screen.
    std::optional<engine::Rect> ScreenRect(const std::string& pageOrState,
                                           const std::string& itemName,
                                           const std::string& childPath = "") const;
    ElementState StateOf(const std::string& pageOrState, const std::string& itemName) const;
    // Whether the UI takes input: a current event system, enabled, with an enabled input module.
    static bool InputOn();

  private:
    void StepWhileBusy();
    engine::Engine& m_engine;
    float m_frameDelta;
    std::unique_ptr<ViewSystem::UIPlayerInput> m_hands;
};

}  // namespace testing_support
