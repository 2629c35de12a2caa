#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class GameObject;

// The UI's event dispatcher: keeps the current selection and runs its input module. The last
// enabled event system is the current one.
class EventSystem : public Behaviour {
  public:
    EventSystem() = default;

    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return m_selected.Get(); }
    void SetSelectedGameObject(GameObject* selected) { m_selected.Reset(selected); }

    // The graphics under a screen point (pixels, origin bottom-left), the topmost drawn first:
    // raycast targets on their laid-out rectangles, below a canvas with an enabled
    // GraphicRaycaster, with no canvas group reaching them that blocks raycasts. Alpha plays no
    // part. Works without an event system instance.
    static std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);

    void OnEnable() override;
    void OnDisable() override;

  private:
    Handle<GameObject> m_selected;
};

// Base of the modules that turn device input into UI events; switched off by disabling it.
class BaseInputModule : public Behaviour {
  public:
    BaseInputModule() = default;
};

// The standard pointer, touch and key module. While it is enabled on the current event
// system's object it follows the first finger of engine::Input each frame (Update):
// - in the first frame the finger is seen down, the topmost graphic under it (RaycastAll) is
//   hit, and the nearest object from the hit one up with an IPointerDownHandler gets
//   OnPointerDown;
// - when the finger lifts (its Ended frame, or gone by the next frame), that object gets
//   OnPointerUp, and when the topmost graphic under the finger then has the same Button (or
//   Toggle) on its object or above as at the press, and no canvas group reaching it turns
//   interaction off, the button is pressed (Button::Press; a toggle flips). A cancelled touch
//   clicks nothing;
// - the nearest object from the hit one up with an IDragHandler is the drag target: once the
//   finger is further than m_DragThreshold pixels from where it went down, the target gets
//   OnBeginDrag and OnDrag, then OnDrag in every frame the finger moves, and OnEndDrag (before
//   OnPointerUp) when it lifts. A press that became a drag clicks nothing, so a list dragged
//   over its buttons does not press them.
// Other fingers are ignored while one is followed; fingers already down when the module is
// enabled are never followed.
class StandaloneInputModule : public BaseInputModule {
  public:
    StandaloneInputModule() = default;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // Pixels a finger moves from its press before the press becomes a drag.
    float m_DragThreshold = 10.0f;

  private:
    void Press(int fingerId, const Vector2& position);
    void Release(const Vector2& position, bool click);
    // Follows the finger to `position`: begins the drag past the threshold, then drags.
    void Move(const Vector2& position);

    int m_fingerId = -1;  // the finger followed, or -1
    Vector2 m_lastPosition;
    Handle<GameObject> m_pressObject;  // got OnPointerDown (or holds the control pressed)
    Handle<GameObject> m_clickObject;  // holds the Button or Toggle under the press
    Handle<GameObject> m_dragObject;   // takes the drags of this press
    Vector2 m_pressPosition;
    bool m_dragging = false;
    std::vector<int> m_seen;  // the fingers down at the last update
};

}  // namespace engine
