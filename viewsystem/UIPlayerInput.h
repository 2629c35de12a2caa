#pragma once
#include <deque>
#include <functional>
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

class ViewElement;

// A player's hands on the page UI: finds live elements by page (or state) and item name, says
// where an element is drawn and whether a player could press it, and sends taps and the Escape
// key through engine::Input, so that the event system's raycasts decide what is pressed. Each
// move is queued and played in the engine's input phase of the coming frames: a tap goes down in
// the first frame and lifts in the second, Escape goes down and up the same way. The caller steps
// the frames. Main thread only.
class UIPlayerInput {
  public:
    // The finger of the taps; autoplay and touch scripts use lower ids.
    static constexpr int kFinger = 20;
    // Frames a move takes from its first frame to the frame its effect is seen.
    static constexpr int kFramesPerMove = 2;

    // Adds this player's input driver to `engine`; the driver outlives this object harmlessly.
    explicit UIPlayerInput(engine::Engine& engine);
    ~UIPlayerInput();
    UIPlayerInput(const UIPlayerInput&) = delete;
    UIPlayerInput& operator=(const UIPlayerInput&) = delete;

    // The live element of the item named `itemName` on the page or, when no page has that name,
    // the state called `pageOrState`; nullptr when there is none or no controller.
    static ViewElement* FindElement(const std::string& pageOrState, const std::string& itemName);
    // The object at `childPath` below that element (the element's own object for an empty path).
    static engine::GameObject* Find(const std::string& pageOrState, const std::string& itemName,
                                    const std::string& childPath = "");
    // Where the object's rectangle is drawn: screen pixels, lower-left corner and size; none when
    // it has no rectangle or no canvas holds it.
    static std::optional<engine::Rect> ScreenRectOf(const engine::GameObject& object);
    // Why a player could not press the object with a tap at its rectangle's centre: it is
    // inactive, holds no button or toggle (on it or above it), is not interactable, is not on the
    // screen, the UI takes no input, another finger is down (the input module follows one), or
    // something else is drawn over its centre. Empty when a tap there would press it. With
    // `Fingers::Ignore` the fingers down are left out: empty then means a tap would press it
    // once the hand is off the screen.
    enum class Fingers { Count, Ignore };
    static std::string WhyNotPressable(const engine::GameObject& object,
                                       Fingers fingers = Fingers::Count);
    // Whether the UI takes input: a current event system, enabled, with an enabled input module.
    static bool InputOn();

    // Queues a tap at a screen point (pixels, origin bottom left).
    void Tap(const engine::Vector2& screenPoint);
    // Queues a tap at the centre of the object's drawn rectangle; false (nothing queued) when it
    // is not on the screen.
    bool TapAt(const engine::GameObject& object);
    // Queues a press of the Escape key (the phone's back key).
    void PressEscape();
    // Queues the lift of every other finger that is down (a player's hand leaving the screen to
    // press a button: the input module follows one finger at a time). Their positions are kept
    // for PutBackLiftedFingers.
    void LiftOtherFingers();
    // Queues putting the lifted fingers down again where they were lifted.
    void PutBackLiftedFingers();
    // How many fingers the last LiftOtherFingers lifted once it has run (and not been put back).
    int liftedFingers() const;
    // Whether a queued move has not finished yet.
    bool Busy() const;

  private:
    struct Queue;
    std::shared_ptr<Queue> m_queue;
};

}  // namespace ViewSystem
