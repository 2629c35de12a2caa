/*
 * Keeps the frame's touches, pointer and keys in one static state, which drivers change and game
 * code queries. BeginFrame has to run before the drivers: it clears the one-frame flags, then
 * delivers the releases held back from the previous frame. After a touch change SyncPointer
 * derives the mouse from the touch list. Nothing here locks, so all callers must share one thread.
 */
#include "engine/Input.h"

#include <algorithm>
#include <set>

namespace engine {

namespace {
struct State {
    std::vector<Touch> touches;
    std::vector<int> pendingUp;         // fingers released in the frame they went down
    std::vector<KeyCode> pendingKeyUp;  // keys tapped: released at the next frame's start
    std::set<KeyCode> held, down, up;
    bool anyBegan = false;
    bool mouseHeld = false, mouseDown = false, mouseUp = false;
    Vector2 mouse;
};
State& S() {
    static State s;
    return s;
}
// Skips finished touches, so a finger that goes down again while its ended touch is still listed
// gets a new entry.
Touch* Find(int fingerId) {
    for (auto& t : S().touches) {
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended &&
            t.phase != TouchPhase::Canceled)
            return &t;
    }
    return nullptr;
}
// The first live touch drives the pointer; with none live, the last ended one sets its position,
// so button-up is seen where the finger left. Down and up come from comparing with the previous
// held state. With fingers 0 and 1 held, ending 0 moves the pointer to finger 1 and raises neither
// flag.
void SyncPointer() {
    auto& s = S();
    bool held = false;
    for (auto& t : s.touches) {
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
            held = true;
            s.mouse = t.position;
            break;
        }
        s.mouse = t.position;
    }
    if (held && !s.mouseHeld) s.mouseDown = true;
    if (!held && s.mouseHeld) s.mouseUp = true;
    s.mouseHeld = held;
}
}  // namespace

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
    return t[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    return S().touches;
}
bool Input::AnyTouchBegan() {
    return S().anyBegan;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && S().mouseHeld;
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && S().mouseDown;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && S().mouseUp;
}
Vector2 Input::mousePosition() {
    return S().mouse;
}
bool Input::GetKey(KeyCode key) {
    return S().held.count(key) > 0;
}
bool Input::GetKeyDown(KeyCode key) {
    return S().down.count(key) > 0;
}
bool Input::GetKeyUp(KeyCode key) {
    return S().up.count(key) > 0;
}

void Input::TouchDown(int fingerId, const Vector2& p) {
    // A second down for a live finger counts as a move, which keeps one live entry per finger.
    if (Find(fingerId)) {
        TouchMove(fingerId, p);
        return;
    }
    S().touches.push_back(Touch{fingerId, p, Vector2::Zero(), TouchPhase::Began});
    S().anyBegan = true;
    SyncPointer();
}

void Input::TouchMove(int fingerId, const Vector2& p) {
    Touch* t = Find(fingerId);
    if (!t) return;
    // Moves within a frame add up: from x 10 to 15 and then to 12 gives a delta of 5 - 3 = 2.
    t->deltaPosition = t->deltaPosition + (p - t->position);
    t->position = p;
    // A touch that began this frame stays Began even when it moves, so game code still sees its
    // start.
    if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
    SyncPointer();
}

void Input::TouchUp(int fingerId) {
    Touch* t = Find(fingerId);
    if (!t) return;
    if (t->phase == TouchPhase::Began) {
        S().pendingUp.push_back(fingerId);  // keep it Began this frame
    } else {
        t->phase = TouchPhase::Ended;
    }
    SyncPointer();
}

void Input::KeyDown(KeyCode key) {
    // The insert fails for a key already held, so repeated downs do not raise GetKeyDown again.
    if (S().held.insert(key).second) S().down.insert(key);
}

void Input::KeyUp(KeyCode key) {
    if (S().held.erase(key)) S().up.insert(key);
}

void Input::PressKey(KeyCode key) {
    KeyDown(key);
    S().pendingKeyUp.push_back(key);
}

std::optional<KeyCode> Input::KeyFromName(const std::string& name) {
    if (name == "escape" || name == "back") return KeyCode::Escape;
    if (name == "space") return KeyCode::Space;
    if (name == "return") return KeyCode::Return;
    if (name == "left") return KeyCode::LeftArrow;
    if (name == "right") return KeyCode::RightArrow;
    if (name == "up") return KeyCode::UpArrow;
    if (name == "down") return KeyCode::DownArrow;
    if (name == "leftshift") return KeyCode::LeftShift;
    if (name == "leftalt") return KeyCode::LeftAlt;
    if (name == "b") return KeyCode::B;
    return std::nullopt;
}

void Input::BeginFrame() {
    auto& s = S();
    // Ended touches must go before the loop below, which would otherwise set them to Stationary
    // and bring them back to life.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended ||
                                              t.phase == TouchPhase::Canceled;
                                   }),
                    s.touches.end());
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::Zero();
    }
    s.anyBegan = false;
    s.down.clear();
    s.up.clear();
    s.mouseDown = s.mouseUp = false;
    // Runs after the phases were reset, or Ended would be overwritten. The touch stays listed for
    // this frame and is erased at the next BeginFrame.
    for (int finger : s.pendingUp) {
        if (Touch* t = Find(finger)) t->phase = TouchPhase::Ended;
    }
    s.pendingUp.clear();
    auto keys = std::move(s.pendingKeyUp);
    s.pendingKeyUp.clear();
    // The up set was cleared above, so these releases remain visible to GetKeyUp for the whole new
    // frame.
    for (KeyCode key : keys) KeyUp(key);
    // A finger ended just above raises mouseUp here, after the flags were cleared.
    SyncPointer();
}

void Input::Reset() {
    S() = State{};
}

}  // namespace engine
