#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Vector.h"

namespace engine {
class EventSystem;
class GameObject;
}  // namespace engine

namespace Game {

class UI_NavSlideDetecter;
class UI_NavigationBar;

// The page swipe of the five navigation pages: a horizontal drag anywhere on the screen moves
// to the neighbouring page (left: next index, right: previous), while the bar's highlight leans
// the drag's way and the swipe hint shows how far it has gone. Gaps are fractions of the
// screen's 9:16 width (0.5625 x its height, in pixels). While a drag is locked horizontal the UI
// input is off, so buttons and scroll views get none. Lives on the page root; main thread only.
class UI_NavSlide : public engine::Behaviour {
  public:
    enum class LockType { None = 0, X = 1, Y = 2 };

    // The live swipe, set when it wakes.
    static inline engine::Handle<UI_NavSlide> Instance;

    // A drag shorter than this fraction does not count as a drag.
    float _startTransitionGap = 0.05f;
    // A released drag longer than this fraction changes the page.
    float _transitionGap = 0.2f;
    // Largest angle from the horizontal (radians) at which a drag is horizontal: 20 degrees.
    float lockAngle = 0.34906584f;
    bool allowDrag = true;
    bool isNavItemSlideActive = true;

    bool isDraging = false;
    engine::Vector2 startPos;
    engine::Vector2 delta;
    LockType lockType = LockType::None;
    std::vector<engine::Handle<UI_NavSlideDetecter>> detecters;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The horizontal drag length that counts, in pixels; the first read past the start gap
    // fixes the lock.
    float clampedDelta();
    // Gaps in pixels for the current screen.
    float startTransitionGap() const;
    float transitionGap() const;
    // The signed drag ratio in [-1, 1].
    float DragRatio();
    void RegisterDetecter(UI_NavSlideDetecter* detector);
    void UnRegisterDetecter(UI_NavSlideDetecter* detector);
    void ChangePage();

    static float OutCirc(float t);

  private:
    UI_NavigationBar* Bar();
    bool Active();
    // The drag forgotten: no preview, no lock, and the UI input on again.
    void ResetDrag();
    void SetUIInput(bool on);

    engine::Handle<UI_NavigationBar> m_bar;
    // The event system this swipe switched off (the current one is the last enabled one).
    engine::Handle<engine::EventSystem> m_inputOff;
};

}  // namespace Game
