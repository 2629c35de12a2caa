#pragma once
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "utility/singletons/SceneSingleton.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace Game {

// The swipe hint: a panel that slides up to `scrollDistance` units the drag's way, two side
// bulges that grow with the drag and two arrows that pop when the drag is long enough to change
// the page. Shown only while a drag is held. Its parts are found by name when it wakes
// ("Canvas" holding "Panel", "BobL", "BobR", "ArrowL", "ArrowR"). Main thread only; its tweens
// run on the engine's tween manager.
class UI_NavSlideHint : public QuillbeamGames::SceneSingleton<UI_NavSlideHint> {
  public:
    enum class SlideState { Normal = 0, NotAvaliable = 1 };

    // Active only while the hint shows.
    engine::Handle<engine::GameObject> canvas;
    engine::Handle<engine::RectTransform> rectTransform;
    engine::Handle<engine::RectTransform> bob_Left, bob_Right;
    engine::Handle<engine::CanvasGroup> bobCanvasGroup_Left, bobCanvasGroup_Right;
    engine::Handle<engine::Image> hintArrows_Left, hintArrows_Right;
    engine::Color hintArrowColorFrom{1.0f, 1.0f, 1.0f, 0.0f};
    engine::Color hintArrowColorTo{1.0f, 1.0f, 1.0f, 1.0f};
    // Largest slide of the panel (units).
    float scrollDistance = 20.0f;
    // Seconds of the spring back.
    float tweenBackDuration = 0.25f;
    float lastNormalizedRatio = 0.0f;
    SlideState slideState = SlideState::Normal;

    void Awake() override;
    // Shows the hint for a signed drag ratio in [-1, 1].
    void SetView(float ratio);
    // Springs the hint back and hides it.
    void TweenBack();
    // Hides it at once, where nothing has moved to spring back (a still press).
    void Hide();
    // The number of spring-backs started (the swipe's tests and the UI script read it).
    int tweenBackCount() const { return m_tweenBacks; }

  private:
    void TweenOutArror();
    void TweenBackArror();

    int m_tweenBacks = 0;
};

}  // namespace Game
