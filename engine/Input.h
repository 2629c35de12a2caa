#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Vector.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin bottom left
    Vector2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
    None = 0,
    Escape,
    Space,
    Return,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Mouse0,
    // The problem-report hotkey: Left Shift and Left Alt held, B pressed.
    LeftShift,
    LeftAlt,
    B
};

// The frame's input: touches, the pointer and keys. Input drivers (a scripted input file, the
// autoplay player, tests) report what happens during the engine's input phase; the state then
// holds for the rest of the frame. The pointer follows the first touch, as on a phone.
class Input {
  public:
    // Queries for game code.
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool AnyTouchBegan();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Driver side. A finger that goes down and up within one frame is seen as Began in that frame
    // and Ended in the next.
    static void TouchDown(int fingerId, const Vector2& screenPosition);
    static void TouchMove(int fingerId, const Vector2& screenPosition);
    static void TouchUp(int fingerId);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    // A key tapped: down in this frame (GetKeyDown), up at the start of the next (GetKeyUp there),
    // as a phone's back key arrives. The device's back key is delivered as Escape.
    static void PressKey(KeyCode key);
    // The key of a lower-case name: "escape" (also "back"), "space", "return", "left", "right",
    // "up", "down", "leftshift", "leftalt", "b"; nothing for another name.
    static std::optional<KeyCode> KeyFromName(const std::string& name);

    // Called by the engine at the start of every frame, before the drivers: begun touches become
    // stationary, ended ones go, and the one-frame key and button flags clear.
    static void BeginFrame();
    static void Reset();
};

}  // namespace engine
