#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Block.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/PageNames.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class Routine;
}

namespace Game {

// The short-lived tooltip of the overlay "MessageBubble": a text body with a pointer at a
// target rectangle, kept a few seconds and hidden by a press anywhere, a full page change or
// another overlay leaving ("Loading" and its own excepted). It sits on the page's unique
// element; its parts ("Body", "Body/Text", "Pointer") are found by name when it wakes.
// Positions are in the root canvas's units, its centre the origin. Main thread only.
//
// Its element's transition is Custom, handled by OnShow and OnLeave: the bubble pops in (0.1 s
// of game time after it is placed, its scale from 0 with an overshoot and the canvas group's
// alpha from 0, both over the show time) and fades out over kFadeOutTime when it leaves.
class UI_MessageBubble : public ViewSystem::ViewElementLifeCycle,
                         public ViewSystem::IViewElementInjectable {
  public:
    static constexpr const char* kPage = PageNames::kMessageBubble;
    // How far inside the body's edge the pointer stays when the body leans towards the centre.
    static constexpr float kPointerInset = 50.0f;
    // Game time between the bubble's placing and its pop-in, and the length of its fade-out.
    static constexpr float kPopInDelay = 0.1f;
    static constexpr float kFadeOutTime = 0.2f;

    // Up: the pointer on the body's top edge, the body below the target; Down: the reverse.
    enum class TriPosition : int32_t { Up = 0, Down = 1 };

    bool isProtectedForClickHide = false;
    TriPosition showTriPosition = TriPosition::Up;
    engine::Vector2 showPosition;  // the target's centre
    float objectOffect = 0, extraOffectX = 0, extraOffectY = 0;
    float showDuration = 0.2f, hideDuration = 0.2f, keepDuration = 3.0f;
    // The pop-in while it runs (inactive otherwise).
    engine::Sequence showAnimSeq;

    // False, and nothing shown, without a page controller, bubble or target on a canvas.
    static bool Show(const std::string& msg, engine::RectTransform* target, TriPosition triPosition,
                     float xOffset = 0, float yOffset = 0, float showDuration = 0.2f,
                     float hideDuration = 0.2f, float keepDuration = 3.0f);
    static void Hide();

    void Awake() override;
    void OnDisable() override;
    // The element's Custom transition handlers: the show's completion is not used; the leave
    // completes after its fade.
    void OnShow(const std::function<void()>& onComplete);
    void OnLeave(const std::function<void()>& onComplete);
    void Update() override;

    engine::RectTransform* body() const { return m_body.Get(); }
    engine::RectTransform* pointer() const { return m_pointer.Get(); }
    engine::RectTransform* root() const { return m_root.Get(); }
    engine::CanvasGroup* canvasGroup() const { return m_canvasGroup.Get(); }

  private:
    void Init();
    void Place();
    void AutoHide();
    void StopKeepTimer();
    static engine::Block KeepRoutine(engine::Handle<UI_MessageBubble> self, float seconds);
    static engine::Block UnprotectNextFrame(engine::Handle<UI_MessageBubble> self);
    static engine::Block PopIn(engine::Handle<UI_MessageBubble> self);
    static engine::Block FadeOut(engine::Handle<UI_MessageBubble> self,
                                 std::function<void()> onComplete);
    void StartPopIn();
    void StopMotion();
    void SetAlpha(float alpha);

    bool m_isInit = false;
    engine::Handle<engine::RectTransform> m_root, m_body, m_pointer;
    engine::Handle<engine::Text> m_text;
    engine::Handle<engine::CanvasGroup> m_canvasGroup;
    std::shared_ptr<engine::Routine> m_hideRunner, m_popIn, m_fadeOut;
    engine::Vector3 m_targetScale = engine::Vector3::One();
};

}  // namespace Game
