#include "game/screens/UI_MessageBubble.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"
#include "utility/components/globaltimer/GlobalTimer.h"
#include "viewsystem/ViewController.h"

namespace Game {

using ViewSystem::ViewController;
using ViewSystem::ViewControllerBase;

namespace {
ViewController* Controller() {
    auto* c = ViewController::Instance.Get();
    return c && c->IsReady() ? c : nullptr;
}
engine::RectTransform* CanvasRect(ViewController& c) {
    auto* canvas = c.GetCanvas();
    return canvas ? engine::RectTransform::Of(canvas->gameObject()) : nullptr;
}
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
    ViewElementLifeCycle::Awake();
}

// The page events are static and never unsubscribed: the handle makes a destroyed bubble's
// listeners do nothing.
void UI_MessageBubble::Init() {
    m_isInit = true;
    ViewControllerBase::OnViewPageChange.AddListener(
        [](ViewControllerBase*, const ViewControllerBase::ViewPageEventArgs&) { Hide(); });
    ViewControllerBase::OnOverlayPageLeave.AddListener(
        [](ViewControllerBase*, const ViewControllerBase::ViewPageEventArgs& e) {
            const std::string name = e.currentViewPage ? e.currentViewPage->name : "";
            if (name != kPage && name != "Loading") Hide();
        });
}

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
    const float canvasScale = canvas->localScale().y != 0 ? canvas->localScale().y : 1.0f;
    const float h = r.height / canvasScale * 0.5f;
    const bool up = triPosition == TriPosition::Up;
    bubble->showTriPosition = triPosition;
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
    if (c && c->IsOverPageLive(kPage, false)) c->LeaveOverlayViewPage(kPage, 0.4f);
}

void UI_MessageBubble::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    isProtectedForClickHide = true;
    Place();
    StartCoroutine(UnprotectNextFrame(engine::Handle<UI_MessageBubble>(this)));
}

// The root at the target's edge; the pointer against the body; the body leaning towards the
// screen centre when the target is far to the side, the pointer kept inside its edge.
void UI_MessageBubble::Place() {
    auto* root = m_root.Get();
    auto* body = m_body.Get();
    auto* pointer = m_pointer.Get();
    if (!root || !body || !pointer) return;
    root->SetAnchorMin({0.5f, 0.5f});
    root->SetAnchorMax({0.5f, 0.5f});
    root->SetSizeDelta({0.0f, 0.0f});
    const engine::Vector2 at{showPosition.x + extraOffectX,
                             showPosition.y + objectOffect + extraOffectY};
    root->SetAnchoredPosition(at);
    const bool up = showTriPosition == TriPosition::Up;
    const engine::Vector2 edge{0.5f, up ? 1.0f : 0.0f};
    body->SetAnchorMin(edge);
    body->SetAnchorMax(edge);
    body->SetPivot(edge);
    pointer->SetAnchoredPosition({0.0f, up ? 9.0f : -9.0f});
    pointer->SetLocalScale({1.0f, up ? 1.0f : -1.0f, 1.0f});
    // The screen centre is the canvas's origin: seen from the root it lies at -at.x.
    const float x = -at.x;
    const float w = body->sizeDelta().x;
    const float bodyX = std::fabs(x) > w * 0.5f ? std::copysign(w * 0.5f - kPointerInset, x) : 0.0f;
    body->SetAnchoredPosition({bodyX, up ? -24.0f : 24.0f});
}

void UI_MessageBubble::StopKeepTimer() {
    if (m_hideRunner) StopCoroutine(m_hideRunner);
    m_hideRunner = nullptr;
}

void UI_MessageBubble::AutoHide() {
    StopKeepTimer();
    m_hideRunner =
        StartCoroutine(KeepRoutine(engine::Handle<UI_MessageBubble>(this), keepDuration));
}

engine::Block UI_MessageBubble::KeepRoutine(engine::Handle<UI_MessageBubble> self, float seconds) {
    float left = seconds;
    while (left > 0.0f) {
        co_yield nullptr;
        left -= QuillbeamGames::GlobalTimer::deltaTime();
    }
    if (auto* me = self.Get()) me->m_hideRunner = nullptr;
    Hide();
}

// The press that opened the bubble must not close it: protection ends on a later frame.
engine::Block UI_MessageBubble::UnprotectNextFrame(engine::Handle<UI_MessageBubble> self) {
    co_yield nullptr;
    if (auto* me = self.Get()) me->isProtectedForClickHide = false;
}

void UI_MessageBubble::Update() {
    if (!isProtectedForClickHide && PressBegan()) {
        StopKeepTimer();
        Hide();
    }
}

void UI_MessageBubble::OnDisable() {
    Hide();
}

}  // namespace Game
