/*
 * Shows a short message next to a target and takes it away after a set time, on a press or when
 * the page changes. Static Show turns the target's screen rect into canvas coordinates, stores the
 * placement and timings on the injected bubble and requests the overlay page. The element's show
 * event leads to OnShow, which places the bubble and starts PopIn; its leave event leads to
 * OnLeave and FadeOut. The keep timer is separate and starts from the callback given to the page
 * request. Routines and callbacks hold handles and look the bubble up again after waiting, since
 * it may be gone by then.
 */
#include "game/screens/UI_MessageBubble.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Routine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"
#include "game/screens/ScreenParts.h"
#include "utility/components/globaltimer/GlobalTimer.h"
#include "utility/utilitys/TweenEase.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"

namespace Game {

using ViewSystem::ViewController;
using ViewSystem::ViewControllerBase;

namespace {
engine::RectTransform* CanvasRect(ViewController& c) {
    auto* canvas = c.GetCanvas();
    return canvas ? engine::RectTransform::Of(canvas->gameObject()) : nullptr;
}
// The touch count is tested first because GetTouch(0) needs at least one touch. Only the first
// touch is looked at, and only in the frame it begins.
bool PressBegan() {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    return engine::Input::touchCount() > 0 &&
           engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}
}  // namespace

void UI_MessageBubble::Awake() {
    m_root.Reset(engine::RectTransform::Of(gameObject()));
    if (auto* go = gameObject()->Find("Body")) m_body.Reset(engine::RectTransform::Of(go));
    if (auto* go = gameObject()->Find("Pointer")) m_pointer.Reset(engine::RectTransform::Of(go));
    if (auto* go = gameObject()->Find("Body/Text")) m_text.Reset(go->GetComponent<engine::Text>());
    m_canvasGroup.Reset(GetComponent<engine::CanvasGroup>());
    if (auto* element = GetComponent<ViewSystem::ViewElement>()) {
        // The listeners capture a handle instead of this, so an event raised after the component
        // is destroyed finds null and does nothing.
        engine::Handle<UI_MessageBubble> self(this);
        element->OnShowHandle.AddListener([self](std::function<void()> done) {
            if (auto* me = self.Get()) me->OnShow(done);
        });
        element->OnLeaveHandle.AddListener([self](std::function<void()> done) {
            if (auto* me = self.Get()) me->OnLeave(done);
        });
    }
    ViewElementLifeCycle::Awake();
}

// The page events are static and never unsubscribed: the handle makes a destroyed bubble's
// listeners do nothing.
void UI_MessageBubble::Init() {
    // Kept per bubble, so repeated shows do not add the page listeners again.
    m_isInit = true;
    ViewControllerBase::OnViewPageChange.AddListener(
        [](ViewControllerBase*, const ViewControllerBase::ViewPageEventArgs&) { Hide(); });
    ViewControllerBase::OnOverlayPageLeave.AddListener(
        [](ViewControllerBase*, const ViewControllerBase::ViewPageEventArgs& e) {
            // An event without a page counts as one with an empty name and hides the bubble. The
            // bubble's own page is excluded because leaving it is what Hide itself does.
            const std::string name = e.currentViewPage ? e.currentViewPage->name : "";
            if (name != kPage && name != "Loading") Hide();
        });
}

// False, with no page requested, when the controller, the bubble, the canvas or the target is
// missing, or when the target's centre has no canvas position. All placement and timing fields are
// written before the page is requested, since OnShow and AutoHide read them.
bool UI_MessageBubble::Show(const std::string& msg, engine::RectTransform* target,
                            TriPosition triPosition, float xOffset, float yOffset,
                            float showDuration, float hideDuration, float keepDuration) {
    auto* c = Controller();
    auto* bubble = c ? c->GetInjectionInstance<UI_MessageBubble>() : nullptr;
    auto* canvas = c ? CanvasRect(*c) : nullptr;
    if (!bubble || !canvas || !target) return false;
    if (!bubble->m_isInit) bubble->Init();
    const engine::Rect r = engine::UILayout::ScreenRectOf(*target);
    const auto centre =
        engine::UILayout::ScreenToLocal(*canvas, {r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    if (!centre) return false;
    // A scale of 0 is replaced by 1 because the height is divided by it just below.
    const float canvasScale = canvas->localScale().y != 0 ? canvas->localScale().y : 1.0f;
    // Half the target's height in canvas units: 200 screen pixels at a canvas scale of 2 give 50.
    const float h = r.height / canvasScale * 0.5f;
    const bool up = triPosition == TriPosition::Up;
    bubble->showTriPosition = triPosition;
    // Up means the pointer is on top, so the bubble hangs below the target and both vertical
    // offsets turn negative. With the target's centre at y 100, a half height of 50 and a yOffset
    // of 10, Up puts the root at 40 and the other case at 160; a positive yOffset moves it away
    // from the target either way.
    bubble->objectOffect = up ? -h : h;
    bubble->extraOffectX = xOffset;
    bubble->extraOffectY = up ? -yOffset : yOffset;
    bubble->showPosition = *centre;
    bubble->showDuration = showDuration;
    bubble->hideDuration = hideDuration;
    bubble->keepDuration = keepDuration;
    if (auto* t = bubble->m_text.Get()) t->SetText(msg);
    engine::Handle<UI_MessageBubble> self(bubble);
    c->ShowOverlayViewPage(kPage, true, nullptr, [self] {
        if (auto* b = self.Get()) b->AutoHide();
    });
    return true;
}

void UI_MessageBubble::Hide() {
    auto* c = Controller();
    // The live check lets the timer, a press, the page events and OnDisable all call this without
    // knowing whether the bubble is still up.
    if (c && c->IsOverPageLive(kPage, false)) c->LeaveOverlayViewPage(kPage, 0.4f);
}

void UI_MessageBubble::OnShow(const std::function<void()>&) {
    isProtectedForClickHide = true;
    // Has to come before the scale is set to zero: killing a running pop-in calls its settle step,
    // which puts the root at full scale.
    StopMotion();
    Place();
    // Zero scale and zero alpha keep the bubble unseen while PopIn waits for the layout and its
    // delay.
    if (auto* root = m_root.Get()) root->SetLocalScale(engine::Vector3::Zero());
    SetAlpha(0.0f);
    m_popIn = StartCoroutine(PopIn(engine::Handle<UI_MessageBubble>(this)));
    StartCoroutine(UnprotectNextFrame(engine::Handle<UI_MessageBubble>(this)));
}

void UI_MessageBubble::SetAlpha(float alpha) {
    if (auto* group = m_canvasGroup.Get()) group->SetAlpha(alpha);
}

// Stops a pop-in that is waiting or running (its kill leaves the root at its full scale) and a
// fade-out, so that a replayed show or a leave starts from a still bubble.
void UI_MessageBubble::StopMotion() {
    if (m_popIn) StopCoroutine(m_popIn);
    m_popIn = nullptr;
    if (m_fadeOut) StopCoroutine(m_fadeOut);
    m_fadeOut = nullptr;
    if (showAnimSeq) showAnimSeq.Kill();
}

// The placed bubble is laid out at the end of its frame, then pops in after kPopInDelay.
engine::Block UI_MessageBubble::PopIn(engine::Handle<UI_MessageBubble> self) {
    co_yield std::make_shared<engine::WaitForEndOfFrame>();
    auto* me = self.Get();
    if (!me) co_return;
    if (auto* root = me->m_root.Get()) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
        if (auto* body = me->m_body.Get())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(body);
    }
    // The canvas's own scale over the parent's world scale: the bubble keeps the canvas's size
    // whatever the scale of the page it sits on.
    float canvasScale = 1.0f;
    if (auto* c = Controller(); c && CanvasRect(*c)) canvasScale = CanvasRect(*c)->localScale().x;
    auto* parent = me->transform()->parent();
    const float parentScale = parent ? parent->lossyScale().x : 1.0f;
    // For example, a canvas scale of 0.5 under a parent of world scale 0.25 gives a target scale
    // of 2. A parent scale of 0 would divide by zero, so the factor is 1 then.
    me->m_targetScale =
        engine::Vector3::One() * (parentScale != 0 ? canvasScale / parentScale : 1.0f);
    co_yield std::make_shared<engine::WaitForSeconds>(kPopInDelay);
    if (!(me = self.Get())) co_return;
    // The waiting part is over; from here StopMotion ends the pop-in through showAnimSeq instead
    // of this routine.
    me->m_popIn = nullptr;
    me->StartPopIn();
}

void UI_MessageBubble::StartPopIn() {
    // A sequence that is still held is replayed instead of built twice. Settling empties the
    // member, so the next show normally builds a new one with its own duration and scale.
    if (showAnimSeq) {
        showAnimSeq.Restart();
        return;
    }
    auto* root = m_root.Get();
    auto* group = m_canvasGroup.Get();
    if (!root || !group) return;
    engine::Handle<UI_MessageBubble> self(this);
    engine::Handle<engine::CanvasGroup> groupHandle(group);
    auto scale = engine::ScaleTo(*root->transform(), m_targetScale, showDuration)
                     .SetEase(QuillbeamGames::EaseUtility::TweenEase(
                         QuillbeamGames::EaseStyle::BackEaseOut));
    // The fade reaches the group through a handle, so a tween that outlives the group reads 0 and
    // writes nothing.
    auto fade = engine::TweenManager::Current()
                    .To<float>(
                        [groupHandle] {
                            auto* g = groupHandle.Get();
                            return g ? g->alpha() : 0.0f;
                        },
                        [groupHandle](const float& a) {
                            if (auto* g = groupHandle.Get()) g->SetAlpha(a);
                        },
                        1.0f, showDuration)
                    .SetTarget(group);
    // Shared by completion and kill: either way the root ends at exactly m_targetScale, even when
    // stopped halfway or in the overshoot of the back ease, and the sequence is let go.
    auto settle = [self] {
        auto* me = self.Get();
        if (!me) return;
        if (auto* r = me->m_root.Get()) r->SetLocalScale(me->m_targetScale);
        me->showAnimSeq = engine::Sequence();
    };
    showAnimSeq = engine::TweenManager::Current().CreateSequence();
    showAnimSeq.Append(scale).Join(fade);
    showAnimSeq.SetTarget(root);
    showAnimSeq.OnStart([self] {
        auto* me = self.Get();
        if (auto* r = me ? me->m_root.Get() : nullptr) r->SetLocalScale(engine::Vector3::Zero());
    });
    showAnimSeq.OnComplete(settle).OnKill(settle);
}

// Protection goes on first so that a press during the fade does not ask for another hide. FadeOut
// lifts it at the end, or OnDisable does if the object is put away sooner.
void UI_MessageBubble::OnLeave(const std::function<void()>& onComplete) {
    isProtectedForClickHide = true;
    if (!gameObject()->activeInHierarchy()) return;
    StopMotion();
    m_fadeOut = StartCoroutine(FadeOut(engine::Handle<UI_MessageBubble>(this), onComplete));
}

// The alpha to 0 over kFadeOutTime (whatever the hide time holds), then the leave completes.
engine::Block UI_MessageBubble::FadeOut(engine::Handle<UI_MessageBubble> self,
                                        std::function<void()> onComplete) {
    auto* me = self.Get();
    auto* group = me ? me->m_canvasGroup.Get() : nullptr;
    if (group) {
        // Starts from the current alpha, so a leave in the middle of a pop-in fades on from there
        // without a jump.
        const float from = group->alpha();
        engine::Handle<engine::CanvasGroup> groupHandle(group);
        auto fade = engine::TweenManager::Current()
                        .Value(from, 0.0f, kFadeOutTime,
                               [groupHandle](float a) {
                                   if (auto* g = groupHandle.Get()) g->SetAlpha(a);
                               })
                        .SetTarget(group);
        while (fade.IsActive() && !fade.IsComplete()) co_yield nullptr;
    }
    if (!(me = self.Get())) co_return;
    // The state is reset before the callback runs, because that may lead to another show or leave,
    // whose StopMotion should not find this routine still recorded.
    me->m_fadeOut = nullptr;
    me->isProtectedForClickHide = false;
    if (onComplete) onComplete();
}

// The root at the target's edge; the pointer against the body; the body leaning towards the
// screen centre when the target is far to the side, the pointer kept inside its edge.
void UI_MessageBubble::Place() {
    auto* root = m_root.Get();
    auto* body = m_body.Get();
    auto* pointer = m_pointer.Get();
    if (!root || !body || !pointer) return;
    // Equal centre anchors make the anchored position count from the parent's centre, and the zero
    // size turns the root into a point from which the body and the pointer are placed.
    root->SetAnchorMin({0.5f, 0.5f});
    root->SetAnchorMax({0.5f, 0.5f});
    root->SetSizeDelta({0.0f, 0.0f});
    const engine::Vector2 at{showPosition.x + extraOffectX,
                             showPosition.y + objectOffect + extraOffectY};
    root->SetAnchoredPosition(at);
    const bool up = showTriPosition == TriPosition::Up;
    // The body is held by the edge that faces the target, so a taller text grows away from the
    // target: downwards for Up, upwards otherwise.
    const engine::Vector2 edge{0.5f, up ? 1.0f : 0.0f};
    body->SetAnchorMin(edge);
    body->SetAnchorMax(edge);
    body->SetPivot(edge);
    pointer->SetAnchoredPosition({0.0f, up ? 9.0f : -9.0f});
    // A y scale of -1 turns the pointer upside down when the bubble sits above the target.
    pointer->SetLocalScale({1.0f, up ? 1.0f : -1.0f, 1.0f});
    // The screen centre is the canvas's origin: seen from the root it lies at -at.x.
    const float x = -at.x;
    const float w = body->sizeDelta().x;
    // With a body 300 wide and the root at x 400, x is -400 and beyond the half width of 150, so
    // the body's centre moves left by 150 less kPointerInset. Its right edge then lies
    // kPointerInset to the right of the pointer. At x 100 the body stays centred.
    const float bodyX = std::fabs(x) > w * 0.5f ? std::copysign(w * 0.5f - kPointerInset, x) : 0.0f;
    body->SetAnchoredPosition({bodyX, up ? -24.0f : 24.0f});
}

void UI_MessageBubble::StopKeepTimer() {
    if (m_hideRunner) StopCoroutine(m_hideRunner);
    m_hideRunner = nullptr;
}

void UI_MessageBubble::AutoHide() {
    // A replayed show gets its full keep time; a timer left from the earlier one would hide the
    // new message too soon.
    StopKeepTimer();
    m_hideRunner =
        StartCoroutine(KeepRoutine(engine::Handle<UI_MessageBubble>(this), keepDuration));
}

engine::Block UI_MessageBubble::KeepRoutine(engine::Handle<UI_MessageBubble> self, float seconds) {
    float left = seconds;
    while (left > 0.0f) {
        // Waiting comes before subtracting, so the frame in which the timer starts is not counted
        // against the keep time.
        co_yield nullptr;
        left -= QuillbeamGames::GlobalTimer::deltaTime();
    }
    // The handle is dropped so that a later StopKeepTimer does not act on a finished routine.
    if (auto* me = self.Get()) me->m_hideRunner = nullptr;
    Hide();
}

// The press that opened the bubble must not close it: protection ends on a later frame.
engine::Block UI_MessageBubble::UnprotectNextFrame(engine::Handle<UI_MessageBubble> self) {
    co_yield nullptr;
    if (auto* me = self.Get()) me->isProtectedForClickHide = false;
}

void UI_MessageBubble::Update() {
    // A press anywhere counts, on the bubble or beside it. The timer is stopped as well, so it
    // cannot run out later and hide a message shown after this one.
    if (!isProtectedForClickHide && PressBegan()) {
        StopKeepTimer();
        Hide();
    }
}

// The element is put away when its leave time is up, which may be the frame its fade ends in:
// the fade's routine stops with the object, so its unprotecting is done here.
void UI_MessageBubble::OnDisable() {
    // The routine handles are just dropped, not stopped, so that the next StopMotion does not act
    // on routines that ended with the object.
    m_fadeOut = nullptr;
    m_popIn = nullptr;
    isProtectedForClickHide = false;
    // If the object was switched off while its page is still live, this makes the page leave too;
    // otherwise the check in Hide makes it do nothing.
    Hide();
}

}  // namespace Game
